// Filling a string grid with 1,000 rows (two cells and an object each), beside the same work on
// a bare QTableWidget in the same run. Creating and freeing the widgets is not timed: each
// round fills a fresh grid, as the inspector does when it lists a component. Argument 0 fills a
// hidden widget; argument 1 fills a shown one and paints it once, as a window shows the result.
#include "QtPeer.h"
#include "platform/controls/grid/Grids.h"
#include "platform/controls/qt/QtControls.h"

#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace oi;

namespace {

constexpr int Rows = 1000;

struct TTexts {
    TTexts()
    {
        for (int r = 0; r < Rows; ++r) {
            Names.push_back("Property" + std::to_string(r));
            Values.push_back("Value of " + std::to_string(r));
            QNames.push_back(QString::fromLatin1(Names.back().c_str()));
            QValues.push_back(QString::fromLatin1(Values.back().c_str()));
        }
    }
    std::vector<std::string> Names, Values;
    std::vector<QString> QNames, QValues;
    TObject Object;
};

const TTexts& Texts()
{
    static const TTexts texts;
    return texts;
}

void StringGridFill(benchmark::State& state)
{
    const TTexts& texts = Texts();
    auto* object = const_cast<TObject*>(&texts.Object);
    for (auto _ : state) {
        state.PauseTiming();
        auto* grid = new TStringGrid(nullptr);
        grid->SetColCount(2);
        grid->SetFixedCols(0);
        grid->SetFixedRows(0);
        grid->SetBounds(0, 0, 300, 400);
        QWidget* widget = grid->Private()->Widget;
        if (state.range(0))
            widget->show();
        state.ResumeTiming();
        grid->SetRowCount(Rows);
        for (int32_t r = 0; r < Rows; ++r) {
            grid->SetCells(0, r, texts.Names[static_cast<size_t>(r)]);
            grid->SetObjects(0, r, object);
            grid->SetCells(1, r, texts.Values[static_cast<size_t>(r)]);
        }
        if (state.range(0))
            widget->repaint();
        benchmark::DoNotOptimize(grid->Objects(0, Rows - 1));
        state.PauseTiming();
        delete grid;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(StringGridFill)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The peer: the object rides in the first item's user data, as a Qt program would keep it.
void QtTableWidgetFill(benchmark::State& state)
{
    const TTexts& texts = Texts();
    auto* object = const_cast<TObject*>(&texts.Object);
    for (auto _ : state) {
        state.PauseTiming();
        auto* table = new QTableWidget;
        table->setColumnCount(2);
        table->resize(300, 400);
        if (state.range(0))
            table->show();
        state.ResumeTiming();
        table->setRowCount(Rows);
        for (int r = 0; r < Rows; ++r) {
            auto* name = new QTableWidgetItem(texts.QNames[static_cast<size_t>(r)]);
            name->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(object)));
            table->setItem(r, 0, name);
            table->setItem(r, 1, new QTableWidgetItem(texts.QValues[static_cast<size_t>(r)]));
        }
        if (state.range(0))
            table->viewport()->repaint();
        benchmark::DoNotOptimize(table->item(Rows - 1, 0));
        state.PauseTiming();
        delete table;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(QtTableWidgetFill)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksWithQt(argc, argv); }
