// Building a shown tree of N nodes (roots with nine children each, as a menu editor adds items,
// or N roots alone), expanding it all and letting the view lay it out, beside a QTreeWidget
// built the same way in the same run. Creating, showing and freeing the widgets is not timed.
// Two sizes show how the cost grows; the tree also reads every node back by its depth-first
// position. Arguments: N, children per root.
#include "QtPeer.h"
#include "platform/controls/tree/TreeView.h"
#include "platform/controls/qt/QtControls.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace oi;

namespace {

void TreeViewBuild(benchmark::State& state)
{
    const int nodes = static_cast<int>(state.range(0));
    const int children = static_cast<int>(state.range(1));
    std::vector<std::string> texts;
    for (int i = 0; i < nodes; ++i)
        texts.push_back("Menu" + std::to_string(i));
    int payload = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* tree = new TTreeView(nullptr);
        tree->SetBounds(0, 0, 300, 400);
        tree->Show();
        QApplication::processEvents();
        state.ResumeTiming();
        TTreeNodes* items = tree->Items();
        for (int i = 0; i < nodes;) {
            TTreeNode* root = items->AddObject(nullptr, texts[static_cast<size_t>(i++)], &payload);
            for (int c = 0; c < children && i < nodes; ++c)
                items->AddChildObject(root, texts[static_cast<size_t>(i++)], &payload);
        }
        tree->FullExpand();
        QApplication::processEvents();
        size_t length = 0;
        for (int32_t i = 0; i < items->Count(); ++i)
            length += items->Item(i)->Text().size();
        benchmark::DoNotOptimize(length);
        state.PauseTiming();
        delete tree;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(TreeViewBuild)->ArgsProduct({{1000, 10000}, {9, 0}})->Unit(benchmark::kMillisecond);

// The peer: the payload rides in each item's user data, as a Qt program would keep it.
void QtTreeWidgetBuild(benchmark::State& state)
{
    const int nodes = static_cast<int>(state.range(0));
    const int children = static_cast<int>(state.range(1));
    std::vector<QString> texts;
    for (int i = 0; i < nodes; ++i)
        texts.push_back(QStringLiteral("Menu%1").arg(i));
    int payload = 0;
    const QVariant data = QVariant::fromValue(static_cast<void*>(&payload));
    for (auto _ : state) {
        state.PauseTiming();
        auto* tree = new QTreeWidget;
        tree->setHeaderHidden(true);
        tree->setUniformRowHeights(true);
        tree->resize(300, 400);
        tree->show();
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < nodes;) {
            auto* root = new QTreeWidgetItem(QStringList{texts[static_cast<size_t>(i++)]});
            root->setData(0, Qt::UserRole, data);
            tree->addTopLevelItem(root);
            for (int c = 0; c < children && i < nodes; ++c) {
                auto* child = new QTreeWidgetItem(QStringList{texts[static_cast<size_t>(i++)]});
                child->setData(0, Qt::UserRole, data);
                root->addChild(child);
            }
        }
        tree->expandAll();
        QApplication::processEvents();
        benchmark::DoNotOptimize(tree->topLevelItemCount());
        state.PauseTiming();
        delete tree;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(QtTreeWidgetBuild)->ArgsProduct({{1000, 10000}, {9, 0}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksWithQt(argc, argv); }
