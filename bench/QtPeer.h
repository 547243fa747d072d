#pragma once
// The peer every figure is measured beside: what a C++ developer would otherwise write to
// list an object's properties, through Qt's meta-object system.
#include <QPushButton>
#include <QString>

#include <utility>
#include <vector>

// Every property of `button` as (name, text), sorted by name; returns how many.
int QtReadAllProperties(QPushButton& button, std::vector<std::pair<QString, QString>>& rows);

// Runs the registered benchmarks inside an offscreen QApplication.
int RunBenchmarksWithQt(int argc, char** argv);
