// Adding N entries one by one to a list box, beside a bare QListWidget in the same run:
//   ListBoxAdd/N   Items()->Add N times on a list box of a shown form, then the events that
//                  follow until it is laid out; making and freeing the form is not timed
//   QtListAdd/N    the peer: QListWidget::addItem N times, the same way
//   Summary        growth of each series per doubling of N, from the 1,000/2,000 and the
//                  10,000/20,000 pairs (linear is 2.0)
#include "platform/controls/Forms.h"
#include "platform/controls/lists/ListBox.h"

#include "QtPeer.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

using namespace oi;

namespace {

using Clock = std::chrono::steady_clock;

std::map<std::string, std::map<int, double>> gSeconds;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Record(benchmark::State& state, const char* series, double total)
{
    double each = total / static_cast<double>(state.iterations());
    gSeconds[series][static_cast<int>(state.range(0))] = each;
    state.counters["ns_per_entry"] = each * 1e9 / static_cast<double>(state.range(0));
}

void ListBoxAdd(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 300);
        auto* list = new TListBox(form.get());
        list->SetParent(form.get());
        list->SetAlign(alClient);
        form->Show();
        QApplication::processEvents();
        auto t0 = Clock::now();
        for (int i = 0; i < count; ++i)
            list->Items()->Add("Entry " + std::to_string(i));
        QApplication::processEvents();
        auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        total += Seconds(t1 - t0);
    }
    Record(state, "ListBoxAdd", total);
}

void QtListAdd(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        QListWidget list;
        list.resize(300, 300);
        list.show();
        QApplication::processEvents();
        auto t0 = Clock::now();
        for (int i = 0; i < count; ++i)
            list.addItem(QString::fromStdString("Entry " + std::to_string(i)));
        QApplication::processEvents();
        auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        total += Seconds(t1 - t0);
    }
    Record(state, "QtListAdd", total);
}

#define OI_SIZES Arg(1000)->Arg(2000)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)
BENCHMARK(ListBoxAdd)->OI_SIZES;
BENCHMARK(QtListAdd)->OI_SIZES;

void Summary(benchmark::State& state)
{
    for (auto _ : state) {
    }
    for (const auto& [series, runs] : gSeconds)
        for (int small : {1000, 10000}) {
            auto a = runs.find(small), b = runs.find(2 * small);
            if (a != runs.end() && b != runs.end() && a->second > 0)
                state.counters[series + "_per_doubling_" + std::to_string(small / 1000) + "k"] = b->second / a->second;
        }
}
BENCHMARK(Summary)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksWithQt(argc, argv); }
