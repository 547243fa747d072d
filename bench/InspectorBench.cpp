// The inspector window against its peers, each pair timed in turns within one benchmark so a
// change in machine load weighs on both sides alike:
//   InspectForm/N      Inspect on a form owning N controls (list filled and sorted, the
//                      component selected, both grids filled) beside a bare QComboBox over a
//                      sorted QSortFilterProxyModel filled with the same N + 1 entry texts
//                      (goal: ratio <= 1.0 at N = 10,000)
//   SwitchComponent    a user's choice of another ListComp entry (a Down or Up key on the
//                      combo box) beside the engine's snapshot of the chosen control alone
//   CommitEdit         Enter in the placed text editor, committing to the object and the grid
//                      cell, beside the engine's SetValue of the same text alone
//   FreeForm/N         freeing a form owning N controls listed in the inspector beside freeing
//                      the same form when not listed; the controls are not placed on the form,
//                      whose end would else be ruled by Qt's unparenting of N widgets
//   SearchKeystroke    a key typed into the search strip that filters the grid of a control
//                      with about 60 properties ("" to "e"), beside the key that empties the
//                      text again, which refills the same grid with every row and no search
//                      (goal: ratio <= 1.5)
//   PickNested         the click of a pick on the innermost control of a form of 1,000 nested
//                      controls until both grids are filled, beside Inspect of that control
//   UndoEdit           Ctrl+Z undoing one typed edit (the old value written back and shown),
//                      beside the Enter that committed that edit
//   UndoList10000      10,000 typed edits with the undo list on: the heap each entry keeps
//                      (bytes_per_entry), beside the same edits with it off (peer time)
//   LiveRefreshIdle    a live refresh of 200 unchanged rows beside one snapshot (goal: ratio
//                      <= 1.0, and no repaint)
// Building forms and widgets, placing the editor and typing happen outside the timed parts.
#include "InspectorRounds.h"
#include "inspector/PEdit.h"
#include "platform/controls/Application.h"
#include "platform/controls/qt/QtControls.h"
#include "platform/typinfo/Publish.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest/QTest>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace oi;
using namespace oi_bench;

namespace {

// A form owning `count` controls of four classes, with mixed-case names in a shuffled order;
// `placed` puts them on the form as a designed form holds them.
TForm* NewCrowdedForm(int count, bool placed = true)
{
    auto* form = new TForm(nullptr);
    form->SetName("Form1");
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (int i : order) {
        TControl* control;
        switch (i % 4) {
        case 0:
            control = new TButton(form);
            break;
        case 1:
            control = new TEdit(form);
            break;
        case 2:
            control = new TPanel(form);
            break;
        default:
            control = new TLabel(form);
            break;
        }
        control->SetName((i % 3 == 0 ? "button" : i % 3 == 1 ? "Edit" : "PANEL") + std::to_string(i));
        if (placed)
            control->SetParent(form);
    }
    return form;
}

// The entry texts the inspector lists for `form`, in owner order.
std::vector<QString> EntryTexts(TComponent* form)
{
    std::vector<QString> texts;
    auto add = [&](TComponent* c) { texts.push_back(QString::fromStdString(c->Name() + ": " + c->ClassName())); };
    add(form);
    for (int i = 0; i < form->ComponentCount(); ++i)
        add(form->Components(i));
    return texts;
}

void InspectForm(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<TForm> form(NewCrowdedForm(count));
    TComponent* target = form->Components(count / 2);
    const std::vector<QString> texts = EntryTexts(form.get());
    TPropertiesComponent& pc = Inspector();
    TTurns turns;
    RunRounds(state, turns, false, [&](TTurns& t) {
        pc.Inspect(nullptr);
        auto* combo = new QComboBox;
        auto* source = new QStandardItemModel(combo);
        auto* proxy = new QSortFilterProxyModel(combo);
        proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy->setSourceModel(source);
        combo->setModel(proxy);
        t.Round([&] { pc.Inspect(target); },
                [&] {
                    for (const QString& text : texts) {
                        auto* item = new QStandardItem(text);
                        item->setData(QVariant::fromValue(static_cast<void*>(target)), Qt::UserRole);
                        source->appendRow(item);
                    }
                    proxy->sort(0);
                    combo->setCurrentIndex(count / 2);
                });
        delete combo;
        if (pc.Inspector->Instance() != target || pc.Inspector->ListComp->Items()->Count() != count + 1)
            state.SkipWithError("the form was not listed with the target shown");
    });
    pc.Inspect(nullptr);
    state.counters["entries"] = count + 1;
}
BENCHMARK(InspectForm)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Two string grids, the control of the platform with the most published properties, side by
// side in the list; each round the user moves from one to the other with the arrow keys.
void SwitchComponent(benchmark::State& state)
{
    std::unique_ptr<TForm> form(NewCrowdedForm(20));
    auto* first = new TStringGrid(form.get());
    first->SetName("Grid1");
    auto* second = new TStringGrid(form.get());
    second->SetName("Grid2");
    TPropertiesComponent& pc = Inspector();
    pc.Inspect(first);
    TFrmProperties* window = pc.Inspector;
    QWidget* list = WidgetOf(window->ListComp);
    {
        TComponentProperties rows(first);
        state.counters["properties"] = rows.PropertyCount;
        state.counters["events"] = rows.EventCount;
    }
    TTurns turns;
    bool down = true;
    RunRounds(state, turns, true, [&](TTurns& t) {
        TComponent* chosen = down ? second : first;
        t.Round([&] { QTest::keyClick(list, down ? Qt::Key_Down : Qt::Key_Up); },
                [&] {
                    TComponentProperties snapshot(chosen);
                    benchmark::DoNotOptimize(snapshot.Properties);
                });
        if (window->Instance() != chosen)
            state.SkipWithError("the key did not choose the other grid");
        down = !down;
    });
    pc.Inspect(nullptr);
}
BENCHMARK(SwitchComponent)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Press, move and release in the value cell of `label`: the row's editor is placed and focused.
void PlaceEditorOn(TFrmProperties* window, const std::string& label)
{
    TStringGrid* grid = window->PropGrid;
    int32_t row = 0;
    while (row < grid->RowCount() && grid->Cells(0, row) != label)
        ++row;
    if (grid->CellRect(1, row).Width() == 0)
        grid->SetTopRow(row);
    const TRect cell = grid->CellRect(1, row);
    const QPoint at(cell.Left + 6, (cell.Top + cell.Bottom) / 2);
    QWidget* widget = WidgetOf(grid);
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseMove(widget, at + QPoint(4, 0));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at + QPoint(4, 0));
}

// The editor goes to two integer rows in turns; each commit writes a new number. Argument 1:
// with the undo list, what differs and the changes page on (0: every addition off).
void CommitEdit(benchmark::State& state)
{
    std::unique_ptr<TForm> form(NewCrowdedForm(20));
    auto* grid = new TStringGrid(form.get());
    grid->SetName("Grid1");
    TPropertiesComponent& pc = Inspector();
    const bool additions = state.range(0) != 0;
    pc.SetUndoList(additions);
    pc.SetShowDiffering(additions);
    pc.SetChangesPage(additions);
    pc.Inspect(grid);
    TFrmProperties* window = pc.Inspector;
    const char* const rows[] = {"DefaultColWidth", "DefaultRowHeight"};
    TComponentProperties engine(grid);
    const PPropInfo infos[] = {GetPropInfo(grid, rows[0]), GetPropInfo(grid, rows[1])};
    TTurns turns;
    int round = 0;
    RunRounds(state, turns, true, [&](TTurns& t) {
        // The first movement places an editor only on another row than the last one edited.
        const int which = window->EditRow() >= 0 && window->PropGrid->Cells(0, window->EditRow()) == rows[0] ? 1 : 0;
        const std::string text = std::to_string(20 + round % 10);
        ++round;
        PlaceEditorOn(window, rows[which]);
        if (window->ActiveEditor() != window->EditText)
            state.SkipWithError("no text editor was placed");
        window->EditText->SetText(text);
        window->EditText->SetTag(1);
        std::string shown;
        t.Round([&] { QTest::keyClick(WidgetOf(window->EditText), Qt::Key_Return); },
                [&] { engine.SetValue(grid, rows[which], text, infos[which], shown); });
        benchmark::DoNotOptimize(shown.data());
        if (window->PropGrid->Cells(1, window->EditRow()) != text)
            state.SkipWithError("the commit did not reach the grid cell");
    });
    pc.SetUndoList(false);
    pc.SetShowDiffering(false);
    pc.SetChangesPage(false);
    pc.Inspect(nullptr);
}
BENCHMARK(CommitEdit)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What any window pays for the same commit in plain Qt: Return in a shown line edit, whose
// handler hides it, gives the focus back to the widget below and writes through SetValue.
// Beside CommitEdit it shows how much of a commit is Qt's key delivery and focus change.
void CommitInPlainQt(benchmark::State& state)
{
    std::unique_ptr<TForm> form(NewCrowdedForm(20));
    auto* grid = new TStringGrid(form.get());
    grid->SetName("Grid1");
    TComponentProperties engine(grid);
    const PPropInfo info = GetPropInfo(grid, "DefaultColWidth");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* below = new QLineEdit(&window);
    auto* edit = new QLineEdit(&window);
    layout->addWidget(below);
    layout->addWidget(edit);
    std::string shown;
    QObject::connect(edit, &QLineEdit::returnPressed, [&] {
        edit->hide();
        below->setFocus();
        engine.SetValue(grid, "DefaultColWidth", edit->text().toStdString(), info, shown);
    });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        state.SkipWithError("the window was not shown");
    TTurns turns;
    int round = 0;
    RunRounds(state, turns, true, [&](TTurns& t) {
        const std::string text = std::to_string(20 + round++ % 10);
        edit->setText(QString::fromStdString(text));
        edit->show();
        edit->setFocus();
        std::string peerShown;
        t.Round([&] { QTest::keyClick(edit, Qt::Key_Return); },
                [&] { engine.SetValue(grid, "DefaultColWidth", text, info, peerShown); });
        if (shown != text)
            state.SkipWithError("the commit did not write");
    });
}
BENCHMARK(CommitInPlainQt)->UseManualTime()->Unit(benchmark::kMicrosecond);

void FreeForm(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TPropertiesComponent& pc = Inspector();
    TTurns turns;
    RunRounds(state, turns, false, [&](TTurns& t) {
        TForm* listed = NewCrowdedForm(count, false);
        TForm* unlisted = NewCrowdedForm(count, false);
        pc.Inspect(listed->Components(count / 2));
        DeliverPostedEvents();
        t.Round([&] { delete listed; }, [&] { delete unlisted; });
        if (pc.Inspector->ListComp->Items()->Count() != 0 || pc.Inspector->Snapshot())
            state.SkipWithError("the freed form is still listed");
    });
}
BENCHMARK(FreeForm)->Arg(10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A string grid, the platform's control with the most published properties, with 24 more:
// about 60 rows, as a host's own control may have.
class TWideGrid : public TStringGrid {
    OI_DECLARE_CLASS(TWideGrid, TStringGrid)
public:
    using TStringGrid::TStringGrid;
    int32_t Margin1 = 0;
    int32_t Margin2 = 7;
    int32_t Margin3 = 14;
    int32_t Margin4 = 21;
    int32_t Margin5 = 28;
    int32_t Margin6 = 35;
    int32_t Margin7 = 42;
    int32_t Margin8 = 49;
    int32_t Spacing1 = 56;
    int32_t Spacing2 = 63;
    int32_t Spacing3 = 70;
    int32_t Spacing4 = 77;
    int32_t Spacing5 = 84;
    int32_t Spacing6 = 91;
    int32_t Spacing7 = 98;
    int32_t Spacing8 = 105;
    int32_t Offset1 = 112;
    int32_t Offset2 = 119;
    int32_t Offset3 = 126;
    int32_t Offset4 = 133;
    int32_t Offset5 = 140;
    int32_t Offset6 = 147;
    int32_t Offset7 = 154;
    int32_t Offset8 = 161;
};

OI_PUBLISH(TWideGrid, cls)
{
    cls.Property("Margin1", &TWideGrid::Margin1)
       .Property("Margin2", &TWideGrid::Margin2)
       .Property("Margin3", &TWideGrid::Margin3)
       .Property("Margin4", &TWideGrid::Margin4)
       .Property("Margin5", &TWideGrid::Margin5)
       .Property("Margin6", &TWideGrid::Margin6)
       .Property("Margin7", &TWideGrid::Margin7)
       .Property("Margin8", &TWideGrid::Margin8)
       .Property("Spacing1", &TWideGrid::Spacing1)
       .Property("Spacing2", &TWideGrid::Spacing2)
       .Property("Spacing3", &TWideGrid::Spacing3)
       .Property("Spacing4", &TWideGrid::Spacing4)
       .Property("Spacing5", &TWideGrid::Spacing5)
       .Property("Spacing6", &TWideGrid::Spacing6)
       .Property("Spacing7", &TWideGrid::Spacing7)
       .Property("Spacing8", &TWideGrid::Spacing8)
       .Property("Offset1", &TWideGrid::Offset1)
       .Property("Offset2", &TWideGrid::Offset2)
       .Property("Offset3", &TWideGrid::Offset3)
       .Property("Offset4", &TWideGrid::Offset4)
       .Property("Offset5", &TWideGrid::Offset5)
       .Property("Offset6", &TWideGrid::Offset6)
       .Property("Offset7", &TWideGrid::Offset7)
       .Property("Offset8", &TWideGrid::Offset8);
}

// The wide grid in the strip.
void SearchKeystroke(benchmark::State& state)
{
    std::unique_ptr<TForm> form(NewCrowdedForm(20));
    auto* grid = new TWideGrid(form.get());
    grid->SetName("Grid1");
    TPropertiesComponent& pc = Inspector();
    TFrmProperties* window = pc.Inspector;
    pc.Inspect(grid);
    window->Part<TFindPart>()->ShowSearch(true);
    QWidget* strip = WidgetOf(window->Part<TFindPart>()->SearchEdit());
    const int32_t all = window->PropGrid->RowCount();
    int32_t filtered = 0;
    TTurns turns;
    RunRounds(state, turns, true, [&](TTurns& t) {
        // Each side finds the text the other leaves: "" before the filtering key, "e" before
        // the emptying one.
        window->Part<TFindPart>()->SearchEdit()->SetText(t.PeerFirst() ? "e" : "");
        t.Round(
            [&] {
                QTest::keyClick(strip, Qt::Key_E);
                filtered = window->PropGrid->RowCount();
            },
            [&] { QTest::keyClick(strip, Qt::Key_Backspace); });
        if (window->Part<TFindPart>()->SearchEdit()->Text().size() > 1 || filtered >= all || filtered == 0)
            state.SkipWithError(("the keys did not filter and refill the grid: " + std::to_string(filtered) + " of " +
                                 std::to_string(all)).c_str());
    });
    window->Part<TFindPart>()->ShowSearch(false);
    pc.Inspect(nullptr);
    state.counters["properties"] = all;
    state.counters["kept"] = filtered;
}
BENCHMARK(SearchKeystroke)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 250 chains of a panel in a panel in a panel holding a button, side by side on a shown form.
TForm* NewNestedForm()
{
    auto* form = new TForm(nullptr);
    form->SetName("Nested");
    form->SetBounds(0, 0, 820, 560);
    for (int chain = 0; chain < 250; ++chain) {
        TWinControl* parent = form;
        for (int depth = 0; depth < 4; ++depth) {
            TControl* control = depth < 3 ? static_cast<TControl*>(new TPanel(form)) : new TButton(form);
            control->SetName((depth < 3 ? "Panel" : "Button") + std::to_string(chain) + "_" + std::to_string(depth));
            control->SetParent(parent);
            if (depth == 0)
                control->SetBounds(2 + chain % 20 * 40, 2 + chain / 20 * 40, 38, 38);
            else
                control->SetBounds(3, 3, 32 - 6 * depth, 32 - 6 * depth);
            parent = dynamic_cast<TWinControl*>(control);
        }
    }
    return form;
}

void PickNested(benchmark::State& state)
{
    std::unique_ptr<TForm> form(NewNestedForm());
    form->Show();
    if (!QTest::qWaitForWindowExposed(WidgetOf(form.get())))
        state.SkipWithError("the form did not show");
    auto* target = static_cast<TControl*>(form->FindComponent("Button125_3"));
    QWidget* widget = WidgetOf(target);
    TPropertiesComponent& pc = Inspector();
    TFrmProperties* window = pc.Inspector;
    TTurns turns;
    RunRounds(state, turns, false, [&](TTurns& t) {
        // Both sides start from an empty window; the pick runs until the click.
        window->Part<TFindPart>()->StartPick();
        TComponent* picked = nullptr;
        t.Round(
            [&] {
                pc.Inspect(nullptr);
                QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
                picked = window->Instance();
            },
            [&] {
                pc.Inspect(nullptr);
                pc.Inspect(target);
            });
        if (picked != target || window->Instance() != target || window->Part<TFindPart>()->Picking())
            state.SkipWithError("the click did not pick the innermost control");
    });
    pc.Inspect(nullptr);
    state.counters["controls"] = form->ComponentCount();
}
BENCHMARK(PickNested)->UseManualTime()->Unit(benchmark::kMillisecond);

// Types `text` into the editor of the row not edited last of `rows` and commits it with Enter;
// returns the time of the Enter.
Clock::duration CommitTyped(TFrmProperties* window, const char* const rows[2], const std::string& text,
                            benchmark::State& state)
{
    const int which = window->EditRow() >= 0 && window->PropGrid->Cells(0, window->EditRow()) == rows[0] ? 1 : 0;
    PlaceEditorOn(window, rows[which]);
    if (window->ActiveEditor() != window->EditText)
        state.SkipWithError("no text editor was placed");
    window->EditText->SetText(text);
    window->EditText->SetTag(1);
    const auto start = Clock::now();
    QTest::keyClick(WidgetOf(window->EditText), Qt::Key_Return);
    return Clock::now() - start;
}

void UndoEdit(benchmark::State& state)
{
    std::unique_ptr<TForm> form(NewCrowdedForm(20));
    auto* grid = new TStringGrid(form.get());
    grid->SetName("Grid1");
    TPropertiesComponent& pc = Inspector();
    pc.SetUndoList(true);
    pc.Inspect(grid);
    TFrmProperties* window = pc.Inspector;
    const char* const rows[] = {"DefaultColWidth", "DefaultRowHeight"};
    Clock::duration ours{}, peer{};
    int round = 0;
    for (auto _ : state) {
        DeliverPostedEvents();
        const int32_t before = grid->DefaultColWidth() + grid->DefaultRowHeight();
        peer += CommitTyped(window, rows, std::to_string(30 + round++ % 10), state);
        window->PropGrid->SetFocus();
        const auto start = Clock::now();
        QTest::keyClick(WidgetOf(window->PropGrid), Qt::Key_Z, Qt::ControlModifier);
        const auto took = Clock::now() - start;
        ours += took;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        if (grid->DefaultColWidth() + grid->DefaultRowHeight() != before || HandlerRaised())
            state.SkipWithError("the undo did not write the old value back");
    }
    const double rounds = static_cast<double>(state.iterations());
    const auto us = [&](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / rounds; };
    state.counters["ours_us"] = us(ours);
    state.counters["peer_us"] = us(peer);
    state.counters["ratio"] = us(peer) > 0 ? us(ours) / us(peer) : 0;
    pc.SetUndoList(false);
    pc.Inspect(nullptr);
}
BENCHMARK(UndoEdit)->UseManualTime()->Unit(benchmark::kMicrosecond);

void UndoList10000(benchmark::State& state)
{
    constexpr int kEdits = 10000;
    const char* const rows[] = {"DefaultColWidth", "DefaultRowHeight"};
    Clock::duration ours{}, peer{};
    double perEntry = 0;
    for (auto _ : state) {
        for (bool on : {false, true}) {
            std::unique_ptr<TForm> form(NewCrowdedForm(20));
            auto* grid = new TStringGrid(form.get());
            grid->SetName("Grid1");
            TPropertiesComponent& pc = Inspector();
            pc.SetUndoList(on);
            pc.Inspect(grid);
            DeliverPostedEvents();
            const size_t heap = mallinfo2().uordblks;
            const auto start = Clock::now();
            for (int i = 0; i < kEdits; ++i)
                CommitTyped(pc.Inspector, rows, std::to_string(20 + i % 50), state);
            (on ? ours : peer) += Clock::now() - start;
            DeliverPostedEvents();
            if (on)
                perEntry = (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heap)) / kEdits;
            if (on && pc.Inspector->Part<THistoryPart>()->UndoCaption().rfind("Undo Grid1.Default", 0) != 0)
                state.SkipWithError("the edits did not reach the undo list");
            // Freeing the component drops its entries.
            pc.Inspect(nullptr);
            form.reset();
            pc.SetUndoList(false);
        }
        state.SetIterationTime(std::chrono::duration<double>(ours).count());
    }
    state.counters["bytes_per_entry"] = perEntry;
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(ours).count();
    state.counters["peer_ms"] = std::chrono::duration<double, std::milli>(peer).count();
}
BENCHMARK(UndoList10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// 200 integer properties, A00 to B99: the rows a live refresh reads again.
#define OI_BENCH_D10(X, p) X(p##0) X(p##1) X(p##2) X(p##3) X(p##4) X(p##5) X(p##6) X(p##7) X(p##8) X(p##9)
#define OI_BENCH_D100(X, p)                                                                                \
    OI_BENCH_D10(X, p##0) OI_BENCH_D10(X, p##1) OI_BENCH_D10(X, p##2) OI_BENCH_D10(X, p##3)                \
    OI_BENCH_D10(X, p##4) OI_BENCH_D10(X, p##5) OI_BENCH_D10(X, p##6) OI_BENCH_D10(X, p##7)                \
    OI_BENCH_D10(X, p##8) OI_BENCH_D10(X, p##9)
#define OI_BENCH_FIELD(name) int32_t name = 0;
#define OI_BENCH_PUBLISH(name) cls.Property(#name, &TManyValues::name);

class TManyValues : public TComponent {
    OI_DECLARE_CLASS(TManyValues, TComponent)
public:
    using TComponent::TComponent;
    OI_BENCH_D100(OI_BENCH_FIELD, A)
    OI_BENCH_D100(OI_BENCH_FIELD, B)
};

OI_PUBLISH(TManyValues, cls)
{
    OI_BENCH_D100(OI_BENCH_PUBLISH, A)
    OI_BENCH_D100(OI_BENCH_PUBLISH, B)
}

// Counts the paints a widget gets.
class TPaintCount : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

//   LiveRefreshIdle    one live refresh of a component whose 200 shown rows did not change,
//                      beside one snapshot of the same component (goal: ratio <= 1.0); the
//                      grid's paints after the rounds are counted (goal: none)
void LiveRefreshIdle(benchmark::State& state)
{
    std::unique_ptr<TForm> form(NewCrowdedForm(20));
    auto* values = new TManyValues(form.get());
    values->SetName("Values1");
    TPropertiesComponent& pc = Inspector();
    TFrmProperties* window = pc.Inspector;
    pc.Inspect(values);
    window->Part<TWatchPart>()->SetLiveRefresh(true);
    // The filling's own repaint goes first; the timer is stopped so that only the rounds refresh.
    QTest::qWait(300);
    window->Part<TWatchPart>()->SetLiveRefresh(false);
    TPaintCount paints;
    WidgetOf(window->PropGrid)->installEventFilter(&paints);
    TTurns turns;
    RunRounds(state, turns, true, [&](TTurns& t) {
        t.Round([&] { window->Part<TWatchPart>()->RefreshValues(); },
                [&] {
                    TComponentProperties snapshot(values);
                    benchmark::DoNotOptimize(snapshot.PropertyCount);
                });
    });
    QTest::qWait(100);
    WidgetOf(window->PropGrid)->removeEventFilter(&paints);
    state.counters["rows"] = window->PropGrid->RowCount();
    state.counters["repaints"] = paints.Paints;
    if (paints.Paints != 0)
        state.SkipWithError("an idle refresh repainted the grid");
    pc.Inspect(nullptr);
}
BENCHMARK(LiveRefreshIdle)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunInspectorBenchmarks(argc, argv); }
