#pragma once
// What the benchmarks of the inspector window share: one shown window for the whole run, and
// rounds that time our side and its peer in turns, so that a change in machine load weighs on
// both sides alike.
#include "inspector/PEdit.h"
#include "platform/controls/Application.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <chrono>
#include <functional>

namespace oi_bench {

using Clock = std::chrono::steady_clock;

QWidget* WidgetOf(const oi::TControl* control);

// Time spent by our side and by the peer over the rounds of one benchmark. The side that
// goes first in a round finds the caches as the untimed work left them, so the sides take
// turns at going first.
class TTurns {
public:
    template <class O, class P>
    void Round(O&& ours, P&& peer)
    {
        if (FPeerFirst)
            FPeer += Timed(peer);
        FOurs += Timed(ours);
        if (!FPeerFirst)
            FPeer += Timed(peer);
        FPeerFirst = !FPeerFirst;
    }
    // Reports both means in milliseconds (or microseconds) and their ratio.
    void Report(benchmark::State& state, bool micro) const;
    // The peer's side opens the next round.
    bool PeerFirst() const { return FPeerFirst; }

private:
    template <class F>
    static Clock::duration Timed(F& step)
    {
        const auto start = Clock::now();
        step();
        return Clock::now() - start;
    }
    Clock::duration FOurs{}, FPeer{};
    bool FPeerFirst = false;
};

// Delivers what an event loop would between two user actions; without it the posted events
// of every round pile up, and each widget freed searches them all.
void DeliverPostedEvents();

// The whole round is ours plus peer; Google Benchmark's own time is left to the counters. A
// handler that raised fails the benchmark.
void RunRounds(benchmark::State& state, TTurns& turns, bool micro, const std::function<void(TTurns&)>& round);

// True once a handler of the platform's application has raised.
bool HandlerRaised();

// One inspector component for the whole run, on a host form of its own, its window shown and
// active; both go with the application.
oi::TPropertiesComponent& Inspector();

// Runs the registered benchmarks inside an offscreen QApplication and the platform's
// application, whose handler exceptions fail the benchmark that raised them.
int RunInspectorBenchmarks(int argc, char** argv);

} // namespace oi_bench
