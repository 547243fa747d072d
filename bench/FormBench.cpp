// A form file of N placed controls read into a shown form, beside the same widgets built with
// plain Qt code in the same run:
//   ReadForm/N   ReadComponent of the file, Show, and the events that follow until the window
//                is laid out; freeing the form is not timed
//   QtBuild/N    the peer: the same widgets (buttons, edits, labels, panels) created under one
//                window with their geometry and text, shown, events processed
//   FreeForm/N   freeing the shown form read from that file; reading it is not timed
//   QtDelete/N   the peer: deleting the same widget tree built by plain Qt code
// Times are the process's CPU time, which other work on a shared machine does not inflate,
// the median of each size's iterations.
// N doubles from 1,250 to 20,000. After the run a table gives, at each N, every series' growth
// from N/2 (time(N) / time(N/2); goal <= 2.2, linear is 2.0), ReadForm's time as a multiple
// of QtBuild's (goal <= 2) and FreeForm's as a multiple of QtDelete's (goal <= 1.5). The
// Summary entry holds the same figures as counters.
// Every 25th control is a panel aligned to the top or the left edge, so the form's alignment
// runs over a share of the controls that grows with N.
#include "platform/classes/FormReader.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/StdCtrls.h"

#include "QtPeer.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

using namespace oi;

namespace {

enum class TPart { Button, Edit, Label, TopPanel, LeftPanel };

TPart PartAt(int i)
{
    if (i % 25 == 0)
        return (i / 25) % 2 == 0 ? TPart::TopPanel : TPart::LeftPanel;
    switch (i % 3) {
    case 0: return TPart::Button;
    case 1: return TPart::Edit;
    default: return TPart::Label;
    }
}

// Placed on a grid of 20 columns; aligned panels are 2 pixels thick.
int LeftAt(int i) { return 8 + (i % 20) * 44; }
int TopAt(int i) { return 8 + (i / 20) * 24; }

std::string FormText(int count)
{
    std::string text = "object BigForm: TForm\n  Left = 0\n  Top = 0\n  Width = 900\n  Height = 600\n"
                       "  Caption = 'Big form'\n";
    int tabOrder = 0;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i + 1);
        auto place = [&](int width, int height) {
            text += "    Left = " + std::to_string(LeftAt(i)) + "\n    Top = " + std::to_string(TopAt(i)) +
                    "\n    Width = " + std::to_string(width) + "\n    Height = " + std::to_string(height) + "\n";
        };
        switch (PartAt(i)) {
        case TPart::Button:
            text += "  object Button" + n + ": TButton\n";
            place(40, 22);
            text += "    Caption = 'B" + n + "'\n    TabOrder = " + std::to_string(tabOrder++) + "\n";
            break;
        case TPart::Edit:
            text += "  object Edit" + n + ": TEdit\n";
            place(40, 21);
            text += "    Text = 'E" + n + "'\n    TabOrder = " + std::to_string(tabOrder++) + "\n";
            break;
        case TPart::Label:
            text += "  object Label" + n + ": TLabel\n";
            place(40, 13);
            text += "    Caption = 'L" + n + "'\n";
            break;
        case TPart::TopPanel:
        case TPart::LeftPanel:
            text += "  object Panel" + n + ": TPanel\n";
            place(2, 2);
            text += std::string("    Align = ") + (PartAt(i) == TPart::TopPanel ? "alTop" : "alLeft") +
                    "\n    BevelOuter = bvNone\n    TabOrder = " + std::to_string(tabOrder++) + "\n";
            break;
        }
        text += "  end\n";
    }
    return text + "end\n";
}

// The peer lays the panels out as the form's alignment would: the top ones stacked under each
// other across the window, the left ones side by side in the room left under them.
QWidget* QtBuild(int count)
{
    auto* window = new QWidget;
    window->setGeometry(0, 0, 900, 600);
    window->setWindowTitle(QStringLiteral("Big form"));
    int tops = 0, top = 0, left = 0;
    for (int i = 0; i < count; ++i)
        tops += PartAt(i) == TPart::TopPanel ? 1 : 0;
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i + 1);
        QWidget* widget = nullptr;
        switch (PartAt(i)) {
        case TPart::Button:
            widget = new QPushButton(QStringLiteral("B") + n, window);
            widget->setGeometry(LeftAt(i), TopAt(i), 40, 22);
            break;
        case TPart::Edit:
            widget = new QLineEdit(QStringLiteral("E") + n, window);
            widget->setGeometry(LeftAt(i), TopAt(i), 40, 21);
            break;
        case TPart::Label:
            widget = new QLabel(QStringLiteral("L") + n, window);
            widget->setGeometry(LeftAt(i), TopAt(i), 40, 13);
            break;
        case TPart::TopPanel:
            widget = new QFrame(window);
            widget->setGeometry(0, 2 * top++, 900, 2);
            break;
        case TPart::LeftPanel:
            widget = new QFrame(window);
            widget->setGeometry(2 * left++, 2 * tops, 2, 600 - 2 * tops);
            break;
        }
        widget->show();
    }
    return window;
}

struct Clock {
    using duration = std::chrono::nanoseconds;
    static std::chrono::time_point<Clock, duration> now()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return std::chrono::time_point<Clock, duration>(duration(int64_t{t.tv_sec} * 1000000000 + t.tv_nsec));
    }
};

std::map<std::string, std::map<int, double>> gSeconds;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The median of the iterations' times: a neighbour's burst on a shared machine moves it less
// than the mean.
void Record(benchmark::State& state, const char* series, std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    const size_t n = seconds.size();
    const double median = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
    gSeconds[series][static_cast<int>(state.range(0))] = median;
    state.counters["us_per_control"] = median * 1e6 / static_cast<double>(state.range(0));
}

// One window, made and freed each iteration; only the making or only the freeing is timed.
enum class TTimed { Making, Freeing };

template <class TMake>
void MakeAndFree(benchmark::State& state, const char* series, TTimed timed, TMake make)
{
    std::vector<double> times;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto window = make();
        QApplication::processEvents();
        auto t1 = Clock::now();
        window.reset();
        QApplication::processEvents();
        auto t2 = Clock::now();
        const double seconds = Seconds(timed == TTimed::Making ? t1 - t0 : t2 - t1);
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    Record(state, series, std::move(times));
}

// The form read from the file and shown.
auto FormMaker(const benchmark::State& state)
{
    return [text = FormText(static_cast<int>(state.range(0)))] {
        std::unique_ptr<TForm> form(static_cast<TForm*>(ReadComponent(text)));
        form->Show();
        return form;
    };
}

// The peer: the same widget tree built and shown by plain Qt code.
auto QtMaker(const benchmark::State& state)
{
    return [count = static_cast<int>(state.range(0))] {
        std::unique_ptr<QWidget> window(QtBuild(count));
        window->show();
        return window;
    };
}

void ReadForm(benchmark::State& state) { MakeAndFree(state, "ReadForm", TTimed::Making, FormMaker(state)); }
void QtBuildAndShow(benchmark::State& state) { MakeAndFree(state, "QtBuild", TTimed::Making, QtMaker(state)); }
void FreeForm(benchmark::State& state) { MakeAndFree(state, "FreeForm", TTimed::Freeing, FormMaker(state)); }
void QtDelete(benchmark::State& state) { MakeAndFree(state, "QtDelete", TTimed::Freeing, QtMaker(state)); }

constexpr int kSizes[] = {1250, 2500, 5000, 10000, 20000};

void Sizes(benchmark::internal::Benchmark* bench)
{
    for (int n : kSizes)
        bench->Arg(n);
    // Several iterations even of the largest form, for the median.
    bench->UseManualTime()->MinTime(1.5)->Unit(benchmark::kMillisecond);
}
BENCHMARK(ReadForm)->Apply(Sizes);
BENCHMARK(QtBuildAndShow)->Apply(Sizes);
BENCHMARK(FreeForm)->Apply(Sizes);
BENCHMARK(QtDelete)->Apply(Sizes);

constexpr std::pair<const char*, const char*> kPeers[] = {{"ReadForm", "QtBuild"}, {"FreeForm", "QtDelete"}};
constexpr const char* kSeries[] = {"ReadForm", "QtBuild", "FreeForm", "QtDelete"};

// Time at `n` over time at `n` / 2, or at `n` of `series` over `peer`; 0 when one is missing.
double Growth(const std::string& series, int n)
{
    const auto& runs = gSeconds[series];
    auto a = runs.find(n / 2), b = runs.find(n);
    return a != runs.end() && b != runs.end() && a->second > 0 ? b->second / a->second : 0;
}

double ToPeer(const std::string& series, const std::string& peer, int n)
{
    auto a = gSeconds[series].find(n), b = gSeconds[peer].find(n);
    return a != gSeconds[series].end() && b != gSeconds[peer].end() && b->second > 0 ? a->second / b->second : 0;
}

// The same figures as the table printed after the run, as counters.
void Summary(benchmark::State& state)
{
    for (auto _ : state) {
    }
    for (int n : kSizes) {
        for (const char* series : kSeries)
            if (double growth = Growth(series, n); growth > 0)
                state.counters[std::string(series) + "_per_doubling_" + std::to_string(n)] = growth;
        for (const auto& [series, peer] : kPeers)
            if (double ratio = ToPeer(series, peer, n); ratio > 0)
                state.counters[std::string(series) + "_to_Qt_" + std::to_string(n)] = ratio;
    }
}
BENCHMARK(Summary)->Iterations(1);

// A figure, or a dash where it is missing (the smallest N has no N/2).
void PrintFigure(const char* format, double value)
{
    if (value > 0)
        std::printf(format, value);
    else
        std::printf("%*s", std::snprintf(nullptr, 0, format, 1.0), "-");
}

void PrintTable()
{
    if (gSeconds.empty())
        return;
    std::printf("\n%6s |%9s%9s%9s%9s |%7s%7s%7s%7s |%8s%8s\n", "N", "read", "Qt build", "free", "Qt del",
                "read", "Qt bld", "free", "Qt del", "read", "free");
    std::printf("%6s |%36s |%28s |%16s\n", "", "time, ms", "growth from N/2", "to Qt");
    for (int n : kSizes) {
        std::printf("%6d |", n);
        for (const char* series : kSeries) {
            auto at = gSeconds[series].find(n);
            PrintFigure("%9.1f", at != gSeconds[series].end() ? at->second * 1e3 : 0);
        }
        std::printf(" |");
        for (const char* series : kSeries)
            PrintFigure("%7.2f", Growth(series, n));
        std::printf(" |");
        for (const auto& [series, peer] : kPeers)
            PrintFigure("%8.2f", ToPeer(series, peer, n));
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Referring to the classes links their modules, which makes them known to form files.
    (void)TForm::StaticClass();
    (void)TButton::StaticClass();
    const int result = RunBenchmarksWithQt(argc, argv);
    PrintTable();
    return result;
}
