/*
 * Reads a button's properties as sorted text through the meta-object, builds and walks a tree of
 * QObjects, and runs the registered benchmarks. RunBenchmarksWithQt creates the QApplication
 * before a benchmark body runs, and a body that makes a QPushButton depends on that order. The
 * button reader and the tree share no state.
 */
#include "QtPeer.h"

#include <QApplication>
#include <QMetaProperty>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>

int QtReadAllProperties(QPushButton& button, std::vector<std::pair<QString, QString>>& rows)
{
    const QMetaObject* meta = button.metaObject();
    const int count = meta->propertyCount();
    rows.clear();
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        QMetaProperty property = meta->property(i);
        // A value with no text form still gets a row, with empty text, so rows.size() equals the
        // returned count.
        rows.emplace_back(QString::fromLatin1(property.name()), property.read(&button).toString());
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(rows.data());
    return count;
}

QtObjectTree::QtObjectTree(int count) : FRoot(new QObject)
{
    FRoot->setObjectName(QStringLiteral("Form1"));
    for (int i = 0; i < count; ++i) {
        auto* child = new QObject(FRoot);
        child->setObjectName(QStringLiteral("Part") + QString::number(i + 1));
        child->setProperty("Left", i);
    }
}

QtObjectTree::~QtObjectTree() { delete FRoot; }

size_t QtObjectTree::Write() const
{
    QString text;
    for (const QObject* child : FRoot->children()) {
        text += child->objectName();
        text += QStringLiteral(" Left = ");
        text += child->property("Left").toString();
        text += QLatin1Char('\n');
    }
    return static_cast<size_t>(text.size());
}

int RunBenchmarksWithQt(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform on construction; the 0 keeps a value
    // already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
