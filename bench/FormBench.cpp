// A form file of N placed controls read into a shown form, beside the same widgets built with
// plain Qt code in the same run:
//   ReadForm/N   ReadComponent of the file, Show, and the events that follow until the window
//                is laid out; freeing the form is not timed
//   QtBuild/N    the peer: the same widgets (buttons, edits, labels, panels) created under one
//                window with their geometry and text, shown, events processed
//   FreeForm/N   freeing the shown form read from that file; reading it is not timed
//   QtDelete/N   the peer: deleting the same widget tree built by plain Qt code
// Times are the process's CPU time, which other work on a shared machine does not inflate.
//   Summary      growth of each series per doubling of N, from the 1,000/2,000 and the
//                10,000/20,000 pairs (goal <= 2.2; linear is 2.0), ReadForm's time as a
//                multiple of QtBuild's and FreeForm's as a multiple of QtDelete's at each N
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

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>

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

void Record(benchmark::State& state, const char* series, double total)
{
    double each = total / static_cast<double>(state.iterations());
    gSeconds[series][static_cast<int>(state.range(0))] = each;
    state.counters["us_per_control"] = each * 1e6 / static_cast<double>(state.range(0));
}

// One window, made and freed each iteration; only the making or only the freeing is timed.
enum class TTimed { Making, Freeing };

template <class TMake>
void MakeAndFree(benchmark::State& state, const char* series, TTimed timed, TMake make)
{
    double total = 0;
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
        total += seconds;
    }
    Record(state, series, total);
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

#define OI_SIZES Arg(1000)->Arg(2000)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)
BENCHMARK(ReadForm)->OI_SIZES;
BENCHMARK(QtBuildAndShow)->OI_SIZES;
BENCHMARK(FreeForm)->OI_SIZES;
BENCHMARK(QtDelete)->OI_SIZES;

// Growth per doubling from each pair of sizes; the ratio to Qt at each size.
void Summary(benchmark::State& state)
{
    for (auto _ : state) {
    }
    for (const auto& [series, runs] : gSeconds) {
        for (int small : {1000, 10000}) {
            auto a = runs.find(small), b = runs.find(2 * small);
            if (a != runs.end() && b != runs.end() && a->second > 0)
                state.counters[series + "_per_doubling_" + std::to_string(small / 1000) + "k"] = b->second / a->second;
        }
    }
    for (const auto& [series, peerSeries] : {std::pair{"ReadForm", "QtBuild"}, std::pair{"FreeForm", "QtDelete"}}) {
        const auto& ours = gSeconds[series];
        const auto& qt = gSeconds[peerSeries];
        for (const auto& [n, seconds] : ours)
            if (auto peer = qt.find(n); peer != qt.end() && peer->second > 0)
                state.counters[std::string(series) + "_to_Qt_" + std::to_string(n)] = seconds / peer->second;
    }
}
BENCHMARK(Summary)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Referring to the classes links their modules, which makes them known to form files.
    (void)TForm::StaticClass();
    (void)TButton::StaticClass();
    return RunBenchmarksWithQt(argc, argv);
}
