// The window as a core with parts: the core alone edits as the window always did and takes
// none of the additions' keys; parts attached late take part from then on; parts detached
// during an edit or from inside a hook leave the window whole; every write reaches the parts
// before and after, a refused one only before.
#include "InspectorFixture.h"

#include <QApplication>
#include <QtTest/QTest>

#include <memory>
#include <string>
#include <vector>

namespace partstest {

using namespace inspectortest;
using oi::test::WidgetOf;

// Hears every write; may detach a part (itself included) from inside its Written hook.
class TRecordingPart : public TInspectorPart {
public:
    struct TCall {
        bool Done; // Written (else Writing)
        TComponent* Instance;
        std::string Prop;
        std::string Shown;
    };
    std::vector<TCall>* Calls = nullptr;
    TInspectorPart* DetachOnWrite = nullptr;

protected:
    void Writing(TComponent* instance, PPropInfo prop) override { Calls->push_back({false, instance, prop->Name, ""}); }
    void Written(const TWriteDone& done) override
    {
        Calls->push_back({true, done.Instance, done.Prop->Name, done.Report.TextAfter});
        if (TInspectorPart* part = std::exchange(DetachOnWrite, nullptr))
            Window().Detach(part);
    }
};

class TPartsTest : public TInspectorTest {
protected:
    // Types `text` into the text editor of `label` and commits it with Enter.
    void TypeInto(const std::string& label, const std::string& text, const TFrmProperties* window = nullptr)
    {
        PlaceOn(label, window);
        QApplication::processEvents(); // the edit selects its text once it has the focus
        Type(text);
        PressEnter();
    }
};

TEST_F(TPartsTest, TheCoreWithoutPartsEditsAndTakesNoAdditionKey)
{
    std::unique_ptr<TFrmProperties> window(NewForm<TFrmProperties>(nullptr));
    window->SetBounds(300, 0, 320, 760);
    window->InspectComponent(Sample);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(window.get())));
    EXPECT_EQ(window->Part<TFindPart>(), nullptr);

    TypeInto("Offset", "42", window.get());
    EXPECT_EQ(Sample->Offset, 42) << "the core writes straight into the object";
    EXPECT_EQ(Shown("Offset", window.get()), "42");

    const int32_t rows = GridOf(window.get())->RowCount();
    QTest::keyClick(WidgetOf(GridOf(window.get())), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(WidgetOf(GridOf(window.get())), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->FindComponent("SearchPanel"), nullptr) << "no part, no search strip";
    EXPECT_EQ(Sample->Offset, 42) << "no part, no undo";
    EXPECT_EQ(GridOf(window.get())->RowCount(), rows);
    EXPECT_EQ(window->PopupMenu1->Items()->Count(), 3) << "the layout's own entries only";
    EXPECT_FALSE(GridOf(window.get())->OnDrawCell.Assigned()) << "nothing draws cells of its own";
    window->BeforeDestruction();
}

TEST_F(TPartsTest, APartAttachedAfterAFillTakesPartFromThen)
{
    Window()->Detach(History());
    Window()->Detach(Find());
    ASSERT_EQ(History(), nullptr);
    EXPECT_EQ(Window()->FindComponent("Search1"), nullptr) << "a detached part takes out its entries";
    TypeInto("Level", "11");
    ASSERT_EQ(Sample->Level, 11);

    // Attached while Sample1 shows: the next filling is already its own.
    auto* history = Window()->Attach(std::make_unique<THistoryPart>());
    auto* find = Window()->Attach(std::make_unique<TFindPart>());
    EXPECT_EQ(History(), history);
    EXPECT_TRUE(history->ChangeLines().empty()) << "a write before the part came is not its record";
    history->SetUndoList(true);
    TypeInto("Offset", "12");
    EXPECT_EQ(history->ChangeLines(), std::vector<std::string>{"Sample1.Offset  -3 -> 12"});
    QTest::keyClick(WidgetOf(Grid()), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Sample->Offset, -3) << "the late part's undo takes its own edit back";
    EXPECT_EQ(Shown("Offset"), "-3");
    EXPECT_EQ(Sample->Level, 11);
    find->SetSearchText("offs");
    EXPECT_EQ(Grid()->RowCount(), 1);
    EXPECT_EQ(Grid()->Cells(0, 0), "Offset");
}

TEST_F(TPartsTest, APartDetachedDuringAnEditLosesNothingTyped)
{
    PC->SetShowDiffering(true);
    PC->Find()->SetSearchText("e");
    PlaceOn("Offset");
    QApplication::processEvents();
    Type("7");
    // The watch goes mid-edit: the edit goes on, and nothing draws cells any more.
    Window()->Detach(Watch());
    EXPECT_FALSE(Grid()->OnDrawCell.Assigned());
    ASSERT_TRUE(Window()->EditText->Visible());
    PressEnter();
    EXPECT_EQ(Sample->Offset, 7);
    EXPECT_FALSE(PC->ShowDiffering()) << "a detached part reads as off";
    PC->SetLiveRefresh(true);
    EXPECT_FALSE(PC->LiveRefresh());

    // The find part goes mid-edit: its rows come back, and what was typed is written as a
    // changed search writes it.
    PlaceOn("Level");
    QApplication::processEvents();
    Type("9");
    Window()->Detach(Find());
    EXPECT_EQ(Sample->Level, 9);
    EXPECT_GT(RowOf("Cursor"), -1) << "the rows the search left out come back";
    EXPECT_EQ(Window()->FindComponent("SearchEdit"), nullptr);
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TPartsTest, EveryWriteReachesThePartsAndAHookMayDetachParts)
{
    std::vector<TRecordingPart::TCall> calls;
    auto* recorder = Window()->Attach(std::make_unique<TRecordingPart>());
    recorder->Calls = &calls;
    PC->SetUndoList(true);

    TypeInto("Caption", "Hello");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].Done);
    EXPECT_EQ(calls[0].Prop, "Caption");
    EXPECT_TRUE(calls[1].Done);
    EXPECT_EQ(calls[1].Instance, Sample);
    EXPECT_EQ(calls[1].Prop, "Caption");
    EXPECT_EQ(calls[1].Shown, "Hello");
    // An undo writes through the same path.
    QTest::keyClick(WidgetOf(Grid()), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].Shown, "Sample");

    // A refused write is heard of before, never as done.
    calls.clear();
    TypeInto("Level", "999");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].Done);
    EXPECT_EQ(Sample->Level, 5);
    EXPECT_EQ(Errors->Messages.size(), 1u);
    Errors->Messages.clear();

    // The recorder detaches the history and then itself from inside the write's hook: the
    // write still lands, and the parts left go on.
    calls.clear();
    recorder->DetachOnWrite = History();
    TypeInto("Offset", "8");
    EXPECT_EQ(Sample->Offset, 8);
    EXPECT_EQ(History(), nullptr);
    recorder->DetachOnWrite = recorder;
    TypeInto("Level", "9");
    EXPECT_EQ(Sample->Level, 9);
    EXPECT_EQ(Window()->Part<TRecordingPart>(), nullptr);
    TypeInto("Offset", "10");
    EXPECT_EQ(Sample->Offset, 10);
    EXPECT_EQ(calls.size(), 4u) << "a detached part hears nothing more";
    EXPECT_NE(Find(), nullptr);
}

} // namespace partstest
