// Form files at scale, beside Qt in the same run:
//   Load/N, Write/N, Free/N                 a form of N components, each with two values and a
//                                           reference to its neighbour (a free-notification link)
//   CollectionLoad/N, CollectionWrite/N,
//   CollectionFree/N                        one component holding a collection of N items
//   QtBuild/N, QtWrite/N, QtFree/N          the peer: N QObjects with a parent, an object name
//                                           and one property; listing them; destroying them
//   Summary                                 growth of each series per doubling of N, from the
//                                           N = 10,000 and N = 100,000 runs (goal <= 2.3; linear
//                                           is 2.0, n log n slightly above)
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/typinfo/Publish.h"

#include "QtPeer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>

using namespace oi;

namespace {

// The unit of the form benchmarks: two plain values and a reference to another part, so that
// loading also has a link between components to restore.
class TLoadPart : public TComponent {
    OI_DECLARE_CLASS(TLoadPart, TComponent)
public:
    using TComponent::TComponent;
    int32_t Left = 0;
    std::string Caption;
    TComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TComponent* value)
    {
        FBuddy = value;
        // Asks value to tell this part when it is destroyed. An earlier buddy is not unsubscribed;
        // Notification ignores its notice because it no longer equals FBuddy.
        if (value)
            value->FreeNotification(this);
    }
    void Notification(TComponent* component, TOperation operation) override
    {
        // Clears the reference when the buddy goes first; without this FBuddy would point at a
        // freed component while the form is being torn down.
        if (operation == opRemove && component == FBuddy)
            FBuddy = nullptr;
    }

private:
    TComponent* FBuddy = nullptr;
};

OI_PUBLISH(TLoadPart, cls)
{
    // The 0 repeats Left's member initialiser, as 50 does for Width in TLoadItem; change each pair
    // together.
    cls.Property("Left", &TLoadPart::Left, 0)
       .Property("Caption", &TLoadPart::Caption)
       .Property("Buddy", &TLoadPart::Buddy, &TLoadPart::SetBuddy);
}

class TLoadItem : public TCollectionItem {
    OI_DECLARE_CLASS(TLoadItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    std::string Caption;
    int32_t Width = 50;
};

OI_PUBLISH(TLoadItem, cls)
{
    cls.Property("Caption", &TLoadItem::Caption).Property("Width", &TLoadItem::Width, 50);
}

class TLoadList : public TComponent {
    OI_DECLARE_CLASS(TLoadList, TComponent)
public:
    // The collection is given its item class here. That is why Add yields TLoadItem objects and
    // the downcast in MakeCollectionForm holds.
    explicit TLoadList(TComponent* owner) : TComponent(owner), FItems(TLoadItem::StaticClass()) {}
    // The getter is const but hands out a mutable pointer, hence the cast. The collection is a
    // member of the component, so callers fill it in place and must not delete it.
    TCollection* Items() const { return const_cast<TCollection*>(&FItems); }

private:
    TCollection FItems;
};

OI_PUBLISH(TLoadList, cls) { cls.ReadOnly("Items", &TLoadList::Items); }

class TLoadForm : public TComponent {
    OI_DECLARE_CLASS(TLoadForm, TComponent)
public:
    using TComponent::TComponent;
};

OI_PUBLISH(TLoadForm, cls) {}

// ReadComponent has to find these classes by the names in the text, so the series that read call
// this first. WriteSeries only writes and does without it. TLoadItem is not listed, since its
// collection already knows it.
void RegisterLoadClasses()
{
    RegisterClasses({TLoadPart::StaticClass(), TLoadList::StaticClass(), TLoadForm::StaticClass()});
}

// Builds a chain of parts, each pointing at the one before. With parts = 3, Part1 has no buddy,
// Part2 points at Part1 and Part3 at Part2, with Left 0, 1 and 2. The form owns the parts, so the
// raw pointers need no delete.
std::unique_ptr<TComponent> MakeForm(int parts)
{
    auto form = std::make_unique<TLoadForm>(nullptr);
    form->SetName("Form1");
    TLoadPart* previous = nullptr;
    for (int i = 0; i < parts; ++i) {
        auto* part = new TLoadPart(form.get());
        part->SetName("Part" + std::to_string(i + 1));
        part->Left = i;
        part->Caption = "Part";
        part->SetBuddy(previous);
        previous = part;
    }
    return form;
}

std::unique_ptr<TComponent> MakeCollectionForm(int items)
{
    auto form = std::make_unique<TLoadForm>(nullptr);
    form->SetName("Form1");
    auto* list = new TLoadList(form.get());
    list->SetName("List1");
    for (int i = 0; i < items; ++i) {
        auto* item = static_cast<TLoadItem*>(list->Items()->Add());
        item->Caption = "Item" + std::to_string(i);
        // Widths run from 0 up, so only the item at index 50 holds the published default.
        item->Width = i;
    }
    return form;
}

using Clock = std::chrono::steady_clock;
using Maker = std::unique_ptr<TComponent> (*)(int);

// Seconds per run of each series, by N.
std::map<std::string, std::map<int, double>> gSeconds;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Record(benchmark::State& state, const char* series, double total)
{
    double each = total / static_cast<double>(state.iterations());
    // Google Benchmark may call a benchmark several times while it settles the iteration count;
    // each call overwrites the entry, so Summary sees the last one.
    gSeconds[series][static_cast<int>(state.range(0))] = each;
    // Seconds per run become nanoseconds per object: 0.05 s at N = 10,000 is 5,000 ns.
    state.counters["ns_per_object"] = each * 1e9 / static_cast<double>(state.range(0));
}

void LoadSeries(benchmark::State& state, const char* series, Maker make)
{
    RegisterLoadClasses();
    // The form made here is a temporary that dies at the end of this statement, so only its text
    // is left when timing starts.
    const std::string text = WriteComponent(make(static_cast<int>(state.range(0))).get());
    double total = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // The loaded form is freed at the end of the loop body, after t1 is taken, so its
        // destruction stays out of the load time.
        std::unique_ptr<TComponent> read(ReadComponent(text));
        auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        total += Seconds(t1 - t0);
    }
    Record(state, series, total);
}

void WriteSeries(benchmark::State& state, const char* series, Maker make)
{
    auto form = make(static_cast<int>(state.range(0)));
    double total = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::string text = WriteComponent(form.get());
        // Marks the text as used so that the work cannot be optimised away. The string itself is
        // freed after t1.
        benchmark::DoNotOptimize(text.data());
        auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        total += Seconds(t1 - t0);
    }
    Record(state, series, total);
}

void FreeSeries(benchmark::State& state, const char* series, Maker make)
{
    RegisterLoadClasses();
    const std::string text = WriteComponent(make(static_cast<int>(state.range(0))).get());
    double total = 0;
    for (auto _ : state) {
        // Deleting uses the form up, so each iteration loads a fresh one before the clock starts.
        TComponent* read = ReadComponent(text);
        auto t0 = Clock::now();
        delete read;
        auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        total += Seconds(t1 - t0);
    }
    Record(state, series, total);
}

void Load(benchmark::State& state) { LoadSeries(state, "Load", MakeForm); }
void Write(benchmark::State& state) { WriteSeries(state, "Write", MakeForm); }
void Free(benchmark::State& state) { FreeSeries(state, "Free", MakeForm); }
void CollectionLoad(benchmark::State& state) { LoadSeries(state, "CollectionLoad", MakeCollectionForm); }
void CollectionWrite(benchmark::State& state) { WriteSeries(state, "CollectionWrite", MakeCollectionForm); }
void CollectionFree(benchmark::State& state) { FreeSeries(state, "CollectionFree", MakeCollectionForm); }

void QtBuild(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // The tree is destroyed at the end of the body, outside the measured span; QtFree measures
        // that part.
        QtObjectTree tree(static_cast<int>(state.range(0)));
        auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        total += Seconds(t1 - t0);
    }
    Record(state, "QtBuild", total);
}

void QtWrite(benchmark::State& state)
{
    QtObjectTree tree(static_cast<int>(state.range(0)));
    double total = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(tree.Write());
        auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        total += Seconds(t1 - t0);
    }
    Record(state, "QtWrite", total);
}

void QtFree(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        // Held by pointer so that reset can destroy the tree exactly between the two clock reads.
        auto tree = std::make_unique<QtObjectTree>(static_cast<int>(state.range(0)));
        auto t0 = Clock::now();
        tree.reset();
        auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        total += Seconds(t1 - t0);
    }
    Record(state, "QtFree", total);
}

// With UseManualTime the library goes by the values given to SetIterationTime; otherwise the
// untimed loading and freeing in the loop bodies would count too.
#define OI_SIZES Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)
BENCHMARK(Load)->OI_SIZES;
BENCHMARK(QtBuild)->OI_SIZES;
BENCHMARK(Write)->OI_SIZES;
BENCHMARK(QtWrite)->OI_SIZES;
BENCHMARK(Free)->OI_SIZES;
BENCHMARK(QtFree)->OI_SIZES;
BENCHMARK(CollectionLoad)->OI_SIZES;
BENCHMARK(CollectionWrite)->OI_SIZES;
BENCHMARK(CollectionFree)->OI_SIZES;

// Growth per doubling g from the two sizes: t(100k) / t(10k) = g ^ log2(10).
void Summary(benchmark::State& state)
{
    // The library expects its loop to be run even though there is nothing to measure; the work is
    // on the stored results below.
    for (auto _ : state) {
    }
    for (const auto& [series, runs] : gSeconds) {
        auto small = runs.find(10000), large = runs.find(100000);
        // A benchmark filter can leave a size out, and a zero time cannot be divided by; such a
        // series gets no counter.
        if (small == runs.end() || large == runs.end() || small->second <= 0)
            continue;
        // log2(10) is about 3.32 doublings. A tenfold time gives 10^(1/3.32) = 2.0, and a
        // sixteenfold one about 2.3, the edge of the goal.
        state.counters[series + "_per_doubling"] = std::pow(large->second / small->second, 1.0 / std::log2(10.0));
    }
}
// Registered last because benchmarks run in order of registration and this one reads what the
// others left in gSeconds.
BENCHMARK(Summary)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksWithQt(argc, argv); }
