#pragma once
// The peer every figure is measured beside: what a C++ developer would otherwise write to
// list an object's properties, through Qt's meta-object system.
#include <QPushButton>
#include <QString>

#include <utility>
#include <vector>

// Every property of `button` as (name, text), sorted by name; returns how many.
int QtReadAllProperties(QPushButton& button, std::vector<std::pair<QString, QString>>& rows);

// The loading peer: `count` QObjects under one parent, each with an object name and a
// property, as a form holds its components; destroyed with the tree.
class QtObjectTree {
public:
    explicit QtObjectTree(int count);
    ~QtObjectTree();
    QtObjectTree(const QtObjectTree&) = delete;
    QtObjectTree& operator=(const QtObjectTree&) = delete;
    // Each child's name and property as one line of text; returns the text's length.
    size_t Write() const;

private:
    QObject* FRoot;
};

// Runs the registered benchmarks inside an offscreen QApplication.
int RunBenchmarksWithQt(int argc, char** argv);
