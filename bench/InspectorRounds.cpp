/*
 * Sets up the process for the inspector benchmarks and times their rounds by hand.
 * RunInspectorBenchmarks builds Qt's application and then the platform's, and hooks handler
 * exceptions before a benchmark runs. Inspector depends on that order, because it creates its host
 * form under the global Application on its first call. RunRounds times each round, checks the
 * shared error flag, and finally lets TTurns turn the two sums into counters.
 */
#include "InspectorRounds.h"

#include "platform/controls/qt/QtControls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QtTest/QTest>

#include <cstdio>
#include <cstdlib>

using namespace oi;

namespace oi_bench {

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A handler's exception fails the benchmark that raised it instead of opening a message box.
struct TErrorLog {
    void Record(TObject*, const Exception& error)
    {
        std::fprintf(stderr, "handler raised: %s\n", error.Message().c_str());
        Raised = true;
    }
    bool Raised = false;
} Errors;

} // namespace

QWidget* WidgetOf(const TControl* control) { return control->Private()->Widget; }

bool HandlerRaised() { return Errors.Raised; }

void TTurns::Report(benchmark::State& state, bool micro) const
{
    // Ms gives milliseconds, so micro multiplies by 1000: 50 ms over 100 rounds reads 0.5 as
    // ours_ms or 500 as ours_us.
    const double scale = micro ? 1e3 : 1.0;
    const double rounds = static_cast<double>(state.iterations());
    const double ours = Ms(FOurs) * scale / rounds;
    const double peer = Ms(FPeer) * scale / rounds;
    state.counters[micro ? "ours_us" : "ours_ms"] = ours;
    state.counters[micro ? "peer_us" : "peer_ms"] = peer;
    state.counters["ratio"] = peer > 0 ? ours / peer : 0;
}

void DeliverPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    // Qt holds back deleteLater requests made at the current loop level unless DeferredDelete is
    // asked for by type, so the call above does not cover them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void RunRounds(benchmark::State& state, TTurns& turns, bool micro, const std::function<void(TTurns&)>& round)
{
    for (auto _ : state) {
        DeliverPostedEvents();
        // The clock starts after the posted events are delivered, which keeps the previous round's
        // leftovers out of this one.
        const auto start = Clock::now();
        round(turns);
        if (HandlerRaised())
            state.SkipWithError("a handler raised");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    turns.Report(state, micro);
}

TPropertiesComponent& Inspector()
{
    static TForm* host = [] {
        auto* form = new TForm(Application);
        form->SetName("Host");
        return form;
    }();
    static TPropertiesComponent* component = [] {
        auto* pc = new TPropertiesComponent(host);
        pc->Inspector->SetBounds(0, 0, 320, 700);
        pc->ShowInspector();
        // Keys reach the focused editor only in the active window.
        QWidget* window = WidgetOf(pc->Inspector);
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            std::fprintf(stderr, "the inspector window did not become active\n");
        return pc;
    }();
    return *component;
}

int RunInspectorBenchmarks(int argc, char** argv)
{
    // The final 0 keeps a platform the caller has already set. QApplication reads the variable, so
    // this has to come first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    Application = new TApplication(nullptr);
    Application->Initialize();
    Application->OnException = TExceptionEvent(&Errors, &TErrorLog::Record);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The forms go with their owner here, while the QApplication their widgets need still exists.
    delete Application;
    return 0;
}

} // namespace oi_bench
