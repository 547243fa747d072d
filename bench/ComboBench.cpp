// Filling a sorted combo box with 10,000 entries, each with an object, beside a bare QComboBox
// over a sorted proxy model (QSortFilterProxyModel, case ignored) in the same run. Creating and
// freeing the widgets is not timed; both lists are drop-down lists without an edit field, as the
// inspector's component list is. Argument 0 switches sorting on first and adds the entries
// one by one; argument 1 adds them and then switches sorting on, as the inspector fills its
// component list.
#include "QtPeer.h"
#include "platform/controls/lists/ComboBox.h"
#include "platform/controls/qt/QtControls.h"

#include <QComboBox>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace oi;

namespace {

constexpr int Entries = 10000;

// Entry texts in a shuffled order, in mixed case, as "Name: Class" lines of a form's list.
struct TEntries {
    TEntries()
    {
        static const char* const classes[] = {"TButton", "TEdit", "TPanel", "TLabel"};
        for (int i = 0; i < Entries; ++i) {
            std::string name = (i % 3 == 0 ? "button" : i % 3 == 1 ? "Edit" : "PANEL") + std::to_string(i);
            Texts.push_back(name + ": " + classes[i % 4]);
        }
        std::shuffle(Texts.begin(), Texts.end(), std::mt19937(7));
        for (const std::string& text : Texts)
            QTexts.push_back(QString::fromLatin1(text.c_str()));
    }
    std::vector<std::string> Texts;
    std::vector<QString> QTexts;
    TObject Object;
};

const TEntries& Data()
{
    static const TEntries entries;
    return entries;
}

void SortedComboBoxFill(benchmark::State& state)
{
    const TEntries& data = Data();
    auto* object = const_cast<TObject*>(&data.Object);
    const bool sortAfter = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* combo = new TComboBox(nullptr);
        combo->SetStyle(csDropDownList);
        state.ResumeTiming();
        if (!sortAfter)
            combo->SetSorted(true);
        for (const std::string& text : data.Texts)
            combo->Items()->AddObject(text, object);
        if (sortAfter)
            combo->SetSorted(true);
        combo->SetItemIndex(0);
        benchmark::DoNotOptimize(combo->Items()->Objects(Entries - 1));
        state.PauseTiming();
        delete combo;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Entries);
}
BENCHMARK(SortedComboBoxFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The peer: the object rides in each item's user data, as a Qt program would keep it.
void QtSortedProxyComboFill(benchmark::State& state)
{
    const TEntries& data = Data();
    auto* object = const_cast<TObject*>(&data.Object);
    const bool sortAfter = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* combo = new QComboBox;
        auto* source = new QStandardItemModel(combo);
        auto* proxy = new QSortFilterProxyModel(combo);
        proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy->setSourceModel(source);
        combo->setModel(proxy);
        state.ResumeTiming();
        if (!sortAfter)
            proxy->sort(0);
        for (const QString& text : data.QTexts) {
            auto* item = new QStandardItem(text);
            item->setData(QVariant::fromValue(static_cast<void*>(object)), Qt::UserRole);
            source->appendRow(item);
        }
        if (sortAfter)
            proxy->sort(0);
        combo->setCurrentIndex(0);
        benchmark::DoNotOptimize(combo->itemData(Entries - 1, Qt::UserRole));
        state.PauseTiming();
        delete combo;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Entries);
}
BENCHMARK(QtSortedProxyComboFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksWithQt(argc, argv); }
