// Plain Qt objects seen through the inspector, beside what Qt code does for the same, each pair
// timed in turns within one benchmark:
//   QtSnapshot/Button  the engine's snapshot of the proxy of a QPushButton placed on a parent
//                      widget, beside reading the same properties through QMetaProperty::read
//                      and QVariant::toString into (name, text) pairs sorted by name, as the
//                      snapshot lists them (goal: ratio <= 1.5)
//   QtSnapshot/Widget  the same for a plain QWidget
//   QtListTree/N       the window's component list filled for a flat tree of N QObjects (the
//                      tree's proxies listed, one child chosen and its grids filled), beside a
//                      QStandardItemModel filled with the same "objectName: ClassName" entries
//                      (goal: ratio <= 1.0 at N = 10,000); wrap_ms is the Wrap of the tree
//                      that comes before the listing, and wrap_ratio (Wrap and listing) / peer
// Building the objects and freeing the proxies and models happen outside the timed parts.
#include "InspectorRounds.h"
#include "engine/PropUni.h"
#include "inspector/core/InspectorWindow.h"
#include "qtobjects/QtObject.h"

#include <QMetaProperty>
#include <QPushButton>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace oi;
using namespace oi_bench;

namespace {

// The meta-property indexes of the rows a snapshot of `proxy` shows; Name is the objectName,
// and a row of the platform's own (Tag) has none.
std::vector<int> PropertiesShown(TQtObject* proxy)
{
    const QMetaObject* meta = proxy->Object()->metaObject();
    std::vector<int> shown;
    TComponentProperties snapshot(proxy);
    for (TEProperty* row : snapshot.PropertyRows()) {
        const std::string name = row->PropInfo->Name == "Name" ? "objectName" : row->PropInfo->Name;
        const int index = meta->indexOfProperty(name.c_str());
        if (index >= 0 && std::find(shown.begin(), shown.end(), index) == shown.end())
            shown.push_back(index);
    }
    return shown;
}

// The peer: each property's name and text, sorted by name.
void ReadThroughQt(const QObject& object, const std::vector<int>& indexes, std::vector<std::pair<QString, QString>>& rows)
{
    const QMetaObject* meta = object.metaObject();
    rows.clear();
    rows.reserve(indexes.size());
    for (int index : indexes) {
        const QMetaProperty property = meta->property(index);
        rows.emplace_back(QString::fromLatin1(property.name()), property.read(&object).toString());
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(rows.data());
}

void QtSnapshot(benchmark::State& state, bool button)
{
    QWidget parent;
    parent.setObjectName(QStringLiteral("Form1"));
    QWidget* object = button ? new QPushButton(QStringLiteral("Press"), &parent) : &parent;
    object->setObjectName(button ? QStringLiteral("Button1") : QStringLiteral("Form1"));
    std::unique_ptr<TQtObject> tree(TQtObject::Wrap(&parent));
    TQtObject* proxy = button ? static_cast<TQtObject*>(tree->Components(0)) : tree.get();
    const std::vector<int> indexes = PropertiesShown(proxy);
    std::vector<std::pair<QString, QString>> rows;
    int32_t shown = 0;
    TTurns turns;
    RunRounds(state, turns, true, [&](TTurns& t) {
        t.Round(
            [&] {
                TComponentProperties snapshot(proxy);
                shown = snapshot.PropertyCount;
                benchmark::DoNotOptimize(snapshot.Properties);
            },
            [&] { ReadThroughQt(*object, indexes, rows); });
    });
    state.counters["rows"] = shown;
    state.counters["peer_properties"] = static_cast<double>(indexes.size());
}
BENCHMARK_CAPTURE(QtSnapshot, Button, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(QtSnapshot, Widget, false)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The way into the window for a tree of Qt objects, the one place to change when the window
// gets an entry point of its own for Qt trees: the proxies made (timed into `wrapTime`) and
// the tree listed with `chosen` shown. Returns the root's proxy, which the caller frees.
TQtObject* ListQtTree(TFrmProperties* window, QObject* root, QObject* chosen, Clock::duration& wrapTime)
{
    const auto start = Clock::now();
    TQtObject* tree = TQtObject::Wrap(root);
    wrapTime += Clock::now() - start;
    for (int i = 0; i < tree->ComponentCount(); ++i)
        if (auto* proxy = static_cast<TQtObject*>(tree->Components(i)); proxy->Object() == chosen) {
            window->InspectComponent(proxy);
            break;
        }
    return tree;
}

// The peer fills a model with an entry per object, the object in its user data.
void FillModel(QStandardItemModel& model, QObject* root)
{
    auto add = [&](QObject* object) {
        auto* item = new QStandardItem(object->objectName() + QStringLiteral(": ") +
                                       QString::fromLatin1(object->metaObject()->className()));
        item->setData(QVariant::fromValue(static_cast<void*>(object)), Qt::UserRole);
        model.appendRow(item);
    };
    add(root);
    for (QObject* child : root->children())
        add(child);
}

void QtListTree(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QObject root;
    root.setObjectName(QStringLiteral("Program1"));
    for (int i = 0; i < count; ++i) {
        auto* child = new QObject(&root);
        child->setObjectName(QStringLiteral("Part") + QString::number(i + 1));
    }
    QObject* chosen = root.children().at(count / 2);
    TPropertiesComponent& pc = Inspector();
    TFrmProperties* window = pc.Inspector;
    Clock::duration wrapTime{};
    TTurns turns;
    RunRounds(state, turns, false, [&](TTurns& t) {
        std::unique_ptr<TQtObject> tree;
        QStandardItemModel model;
        t.Round([&] { tree.reset(ListQtTree(window, &root, chosen, wrapTime)); }, [&] { FillModel(model, &root); });
        auto* shown = dynamic_cast<TQtObject*>(window->Instance());
        if (!shown || shown->Object() != chosen || window->ListComp->Items()->Count() != count + 1 ||
            model.rowCount() != count + 1)
            state.SkipWithError("the tree was not listed with the chosen object shown");
        window->InspectComponent(nullptr);
        tree.reset();
    });
    const double rounds = static_cast<double>(state.iterations());
    const double wrapMs = std::chrono::duration<double, std::milli>(wrapTime).count() / rounds;
    state.counters["wrap_ms"] = wrapMs;
    const double oursMs = state.counters["ours_ms"];
    const double peerMs = state.counters["peer_ms"];
    // The listing alone beside the peer, and Wrap with the listing.
    state.counters["list_ms"] = oursMs - wrapMs;
    state.counters["ratio"] = peerMs > 0 ? (oursMs - wrapMs) / peerMs : 0;
    state.counters["wrap_ratio"] = peerMs > 0 ? oursMs / peerMs : 0;
    state.counters["entries"] = count + 1;
}
BENCHMARK(QtListTree)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunInspectorBenchmarks(argc, argv); }
