// Editing in place: the editor each row gets, where it is placed, the key filter, and what a
// commit writes into the live object and shows in the grid.
#include "InspectorFixture.h"

#include "platform/rtl/Conversions.h"

#include <QApplication>
#include <QListView>
#include <QtTest/QTest>

#include <functional>

using namespace inspectortest;
using oi::test::WidgetOf;

namespace {

// A running count that CountWrites bumps. The test that uses it sets it back to 0 before each
// case, so a reading covers one case only.
int SetValueCalls = 0;
// Goes into the snapshot's OnCanSet hook to count the writes that reach it. Returning false does
// not stop the write: the test that installs it ends with Caption reading "Changed".
bool CountWrites(TPersistent*, const std::string&, const std::string&, PPropInfo)
{
    ++SetValueCalls;
    return false;
}

// Clicks the middle of an entry as a user would, so the list's own selection handling runs.
// visualRect gives viewport coordinates, which is why the click goes to the viewport and not to
// the view itself. The cast is unchecked, so the list's widget has to be a QListView.
void ClickListEntry(TListBox* list, int index)
{
    auto view = static_cast<QListView*>(WidgetOf(list));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(index, 0)).center());
}

} // namespace

// Walks one window through all the rows in turn. The editors are shared between rows, so each
// placing has to refill, resize and refocus a control that an earlier row may have used.
TEST_F(TInspectorTest, EachRowGetsTheEditorOfTheFirstRuleThatFits)
{
    // Set before Inspect so that the rows are read with these values: the 2 comes back as the
    // entry mrCancel, and the two sides as two selected list entries.
    Sample->ModalResult = 2;
    Sample->Sides = TSides{sdLeft, sdBottom};
    Sample->Parts = everykind::TParts{everykind::ptOne};
    Sample->SetPartner(Button2);
    PC->Inspect(Sample);
    TFrmProperties* w = Window();
    struct TCase {
        const char* label;
        TWinControl* editor;
        std::vector<std::string> entries; // empty: not checked
        std::string selected;             // the chosen text; for sets the selected entries joined
    };
    // Some rows fit more than one rule and so pin the order. ShadeColor has the value names pale
    // and deep registered, yet gets the colour list. Dial is an integer type, yet its registered
    // editor gives it the button. Grade has only its registered names, and its value 1 selects
    // "mid".
    const TCase cases[] = {
        {"Dial", w->EditButton, {}, ""},
        {"Note", w->EditButton, {}, ""},
        {"Color", w->CColor, {}, "clBtnFace"},
        {"ShadeColor", w->CColor, {}, "clRed"},
        {"Cursor", w->EditCombo, {}, "crDefault"},
        {"ModalResult", w->EditCombo, {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore", "mrYes", "mrNo",
                                       "mrAll", "mrNoToAll", "mrYesToAll"}, "mrCancel"},
        {"Grade", w->EditCombo, {"low", "mid", "high"}, "mid"},
        {"Level", w->EditText, {}, "5"},
        {"Offset", w->EditText, {}, "-3"},
        {"Distance", w->EditText, {}, "-5000000000"},
        {"Serial", w->EditText, {}, "0"},
        {"Key", w->EditText, {}, "A"},
        {"Ratio", w->EditText, {}, "0.5"},
        {"Caption", w->EditText, {}, "Sample"},
        {"Enabled", w->EditCombo, {"False", "True"}, "True"},
        {"Sides", w->EditList, {"sdLeft", "sdTop", "sdRight", "sdBottom"}, "sdLeft,sdBottom"},
        {"Parts", w->EditList, {"ptOne", "ptTwo", "ptThree"}, "ptOne"},
        {"Shade", w->EditCombo, {"shDark", "shLight", "shMedium"}, "shMedium"},
        {"Partner", w->EditCombo, {"Button1", "Button2"}, "Button2"},
        {"Lines", w->EditCombo, {}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        PlaceOn(c.label);
        ASSERT_EQ(w->ActiveEditor(), c.editor);
        EXPECT_TRUE(c.editor->Visible());
        EXPECT_TRUE(c.editor->Focused()) << "the release gives it the focus";
        // A Tag of 1 marks a change made by the user. Filling the editor and selecting the current
        // value must leave it at 0, or merely leaving the row would write.
        EXPECT_EQ(c.editor->Tag(), 0);
        EXPECT_EQ(w->EditRow(), RowOf(c.label));
        // Over the value cell and the lines above and left of it, in the sheet's coordinates.
        const TRect cell = Grid()->CellRect(1, RowOf(c.label));
        // Only the grid's Top is added to move from grid to sheet coordinates. With Grid()->Top()
        // at 30 and cell.Top at 40, the editor runs from 69 to 89, so it is 20 pixels high.
        TRect expected = Rect(cell.Left - 1, Grid()->Top() + cell.Top - 1, cell.Right, Grid()->Top() + cell.Top + 19);
        // The list keeps its top edge on the cell and grows downwards, by 16 pixels for each unit
        // of the row's MaxValue; a MaxValue of 3 would add 48.
        if (c.editor == w->EditList)
            expected.Bottom += 16 * static_cast<int32_t>(Window()->Snapshot()->PropertyRows().Find(c.label)->MaxValue);
        // This kind shows two controls. The display field EditorExe takes the whole rectangle, and
        // the button covers its last 16 pixels, one pixel in from top and bottom, so 18 high in a
        // field of 20. Replacing expected lets the shared check below test the button.
        if (c.editor == w->EditButton) {
            EXPECT_EQ(w->EditorExe->BoundsRect(), expected);
            EXPECT_TRUE(w->EditorExe->Visible());
            EXPECT_EQ(w->EditorExe->Text(), Shown(c.label));
            expected = Rect(expected.Right - 16, expected.Top + 1, expected.Right, expected.Bottom - 1);
        }
        EXPECT_EQ(c.editor->BoundsRect(), expected);
        if (c.editor == w->EditText) {
            EXPECT_EQ(w->EditText->Text(), c.selected);
        }
        // EditCombo and CColor are handled through their common base class, so one block can read
        // the entries and the choice of both.
        if (c.editor == w->EditCombo || c.editor == w->CColor) {
            auto combo = static_cast<TCustomComboBox*>(c.editor);
            if (!c.entries.empty()) {
                EXPECT_EQ(Entries(combo->Items()), c.entries);
            }
            // An ItemIndex below 0 means nothing is chosen and is compared as an empty string, as
            // the Lines row expects. Without that test Strings would be asked for entry -1.
            EXPECT_EQ(combo->ItemIndex() < 0 ? "" : combo->Items()->Strings(combo->ItemIndex()), c.selected);
        }
        if (c.editor == w->EditList) {
            EXPECT_EQ(Entries(w->EditList->Items()), c.entries);
            // Joined in list order, whatever order the entries were selected in, so a set has just
            // one expected text: sdLeft and sdBottom give "sdLeft,sdBottom".
            std::string selected;
            for (int i = 0; i < w->EditList->Items()->Count(); ++i)
                if (w->EditList->Selected(i))
                    selected += (selected.empty() ? "" : ",") + w->EditList->Items()->Strings(i);
            EXPECT_EQ(selected, c.selected);
        }
    }
    // The loop has already filled CColor for Color and again for ShadeColor, and EditCombo for
    // many rows. A fill that appended would therefore show here as a count above 42 or 20.
    PlaceOn("Color");
    EXPECT_EQ(w->CColor->Items()->Count(), 42) << "refilled, not appended";
    PlaceOn("Cursor");
    EXPECT_EQ(w->EditCombo->Items()->Count(), 20);
    EXPECT_EQ(w->EditCombo->Items()->Strings(0), "crAppStart") << "sorted";
}

// In a window short enough for the grid's scroll bar, every editor kind writes in the grid's
// font and ends before the scroll bar.
TEST_F(TInspectorTest, PlacedEditorsUseTheGridsFontAndEndBeforeItsScrollBar)
{
    Window()->SetHeight(300);
    TFrmProperties* w = Window();
    // ClientWidth leaves out the scroll bar, so this is the first x the bar may cover, in the same
    // coordinates as the editors' bounds.
    const int32_t clientRight = Grid()->Left() + Grid()->ClientWidth();
    // Without a visible scroll bar the right-edge checks below would pass for editors that ignore
    // it, so the test stops here.
    ASSERT_LT(Grid()->ClientWidth(), Grid()->Width()) << "the scroll bar shows";
    const std::pair<const char*, TWinControl*> cases[] = {
        {"Caption", w->EditText}, {"Color", w->CColor}, {"Cursor", w->EditCombo},
        {"Sides", w->EditList},   {"Dial", w->EditButton},
    };
    for (const auto& [label, editor] : cases) {
        SCOPED_TRACE(label);
        PlaceOn(label);
        ASSERT_EQ(w->ActiveEditor(), editor);
        // The button's row puts up the display field as well, and both have to meet the same
        // limits.
        std::vector<TControl*> shown{editor};
        if (editor == w->EditButton)
            shown.push_back(w->EditorExe);
        for (TControl* control : shown) {
            EXPECT_LE(control->BoundsRect().Right, clientRight) << control->Name();
            EXPECT_EQ(control->Font()->Height(), Grid()->Font()->Height()) << control->Name();
            EXPECT_EQ(control->Font()->Name(), Grid()->Font()->Name()) << control->Name();
        }
    }
    EXPECT_EQ(w->EditorExe->Font()->Color(), clBlue) << "each keeps its own colour";
}

// A still click (press and release with no move between, as a person clicks) places the
// editor as a move after the press does.
TEST_F(TInspectorTest, ALeftPressInTheValueColumnOnANewRowPlacesAnEditorOnTheMoveOrTheRelease)
{
    QWidget* grid = WidgetOf(Grid());
    const int32_t level = RowOf("Level");
    const QPoint value = CellPoint(level);
    const int32_t nameWidth = Grid()->ColWidths(0);
    // Presses, optionally moves one pixel down, and releases where the pointer then is. The small
    // move stays inside the cell, so only the presence of the move differs between the cases, not
    // the row that is hit.
    auto click = [&](Qt::MouseButton button, QPoint at, bool move) {
        QTest::mousePress(grid, button, {}, at);
        if (move)
            QTest::mouseMove(grid, at + QPoint(0, 1));
        QTest::mouseRelease(grid, button, {}, at + QPoint(0, move ? 1 : 0));
    };
    // The two sides of the column border. With a name column 100 pixels wide, x = 99 is still a
    // name and x = 100 is the first pixel of a value.
    const QPoint nameEdge(nameWidth - 1, value.y());
    const QPoint valueEdge(nameWidth, value.y());
    struct TCase {
        const char* name;
        const char* before; // the row whose editor was placed last
        std::function<void()> act;
        bool placed;
    };
    // The clicks all go to Level or its name. Most cases start from Key, which makes Level a new
    // row. The last starts from Level itself, and there a still click must not bring the editor
    // back.
    const TCase cases[] = {
        {"a still click", "Key", [&] { click(Qt::LeftButton, value, false); }, true},
        {"a press, a move and a release", "Key", [&] { click(Qt::LeftButton, value, true); }, true},
        {"a right press with a move", "Key", [&] { click(Qt::RightButton, value, true); }, false},
        {"a still right click", "Key", [&] { click(Qt::RightButton, value, false); }, false},
        {"a press one pixel left of the value column", "Key", [&] { click(Qt::LeftButton, nameEdge, true); }, false},
        {"a still click one pixel left of the value column", "Key", [&] { click(Qt::LeftButton, nameEdge, false); },
         false},
        {"a still click on the first pixel of the value column", "Key",
         [&] { click(Qt::LeftButton, valueEdge, false); }, true},
        {"a still click on the same row again", "Level", [&] { click(Qt::LeftButton, value, false); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Key and Level share EditText, so an editor left over from this step would make the
        // visibility check below pass by itself. Clicking away and then hiding whatever remains
        // ensures that a visible EditText comes from the act.
        PlaceOn(c.before);
        ClickAway();
        if (Window()->ActiveEditor())
            Window()->ActiveEditor()->Hide();
        c.act();
        EXPECT_EQ(Window()->EditText->Visible(), c.placed);
        if (c.placed) {
            EXPECT_TRUE(Window()->EditText->Focused()) << "the release gives the focus";
            EXPECT_EQ(Window()->EditText->Text(), "5");
        }
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

// One press carries through several rows: the editor follows the pointer while the button is held,
// and the focus is checked after the release. Key was passed over without typing, so its value has
// to stay 'A'.
TEST_F(TInspectorTest, DraggingOverRowsMovesTheEditorAndFocusesTheLastOne)
{
    QWidget* grid = WidgetOf(Grid());
    QTest::mousePress(grid, Qt::LeftButton, {}, CellPoint(RowOf("Key")));
    // The press alone does not place an editor; this two-pixel move within the row does.
    QTest::mouseMove(grid, CellPoint(RowOf("Key")) + QPoint(2, 0));
    EXPECT_TRUE(Window()->EditText->Visible());
    // Enabled uses a different control, so the change of row can be seen as EditText hiding and
    // EditCombo appearing.
    QTest::mouseMove(grid, CellPoint(RowOf("Enabled")));
    EXPECT_FALSE(Window()->EditText->Visible());
    EXPECT_TRUE(Window()->EditCombo->Visible());
    QTest::mouseRelease(grid, Qt::LeftButton, {}, CellPoint(RowOf("Enabled")));
    EXPECT_TRUE(Window()->EditCombo->Focused());
    EXPECT_EQ(Sample->Key, 'A');
    EXPECT_TRUE(Errors->Messages.empty());
}

// Follows a typed value through its three places: the live object, the grid cell and the
// snapshot's row. All three have to agree after the commit.
TEST_F(TInspectorTest, TypedTextIsWrittenOnEnterOrOnLeavingAndShownAsReadBack)
{
    struct TCase {
        const char* label;
        const char* typed;
        bool enter; // else a click on the grid
        std::function<bool()> written;
        const char* shown;
    };
    // The two 64-bit rows take the lowest signed and the highest unsigned value, which would not
    // survive a narrower type, a change of sign or a trip through a double. "#66" is a character
    // code and reads back as B. 1.25 is exact in binary, so == is enough.
    const TCase cases[] = {
        {"Level", "12", true, [&] { return Sample->Level == 12; }, "12"},
        {"Offset", "-42", false, [&] { return Sample->Offset == -42; }, "-42"},
        {"Distance", "-9223372036854775808", true, [&] { return Sample->Distance == INT64_MIN; }, "-9223372036854775808"},
        {"Serial", "18446744073709551615", false, [&] { return Sample->Serial == UINT64_MAX; }, "18446744073709551615"},
        {"Key", "#66", true, [&] { return Sample->Key == 'B'; }, "B"},
        {"Ratio", "1.25", false, [&] { return Sample->Ratio == 1.25; }, "1.25"},
        {"Caption", "Button2", true, [&] { return Sample->Caption == "Button2"; }, "Button2"},
        {"Name", "Renamed3", false, [&] { return Sample->Name() == "Renamed3"; }, "Renamed3"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        PlaceOn(c.label);
        QApplication::processEvents(); // the edit selects its text once it has the focus
        Type(c.typed);
        // The cases alternate between the two ways to commit, and both have to hide the editor as
        // well as write.
        c.enter ? PressEnter() : ClickAway();
        EXPECT_FALSE(Window()->EditText->Visible());
        EXPECT_TRUE(c.written());
        EXPECT_EQ(Shown(c.label), c.shown);
        EXPECT_EQ(Window()->Snapshot()->PropertyRows().Find(c.label)->Value, c.shown);
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

// Typed text reaches the row whole: a wide row keeps every character (a pair of surrogates
// too), an 8-bit row refuses a character it cannot hold and keeps its value.
TEST_F(TInspectorTest, TypedTextKeepsEveryCharacterOrIsRefused)
{
    // Owned by Host, so the fixture's TearDown frees it along with the form.
    auto* every = new everykind::TEveryKind(Host.get());
    every->SetName("Every1");
    every->Long = "long";
    every->Short = std::string_view("short");
    PC->Inspect(every);
    const std::string notLatin1 = "The text holds U+20AC, a character an 8-bit string cannot hold (it holds U+0000 to U+00FF)";
    struct TCase {
        const char* label;
        std::u16string typed;
        std::function<bool()> written;
        const char* shown;
        std::string message; // empty: written
    };
    // The cases share one object and their order matters: the refused WCh case expects the U+00E9
    // written just before it, and the first Long case expects the starting text that the last one
    // replaces. U+20AC shows as #8364; and the semicolon keeps a following 1 out of the code.
    // U+1F600 is the surrogate pair 55357 and 56832.
    const TCase cases[] = {
        {"Wide", u"\u20ac1", [&] { return every->Wide == u"\u20ac1"; }, "#8364;1", ""},
        {"Long", u"x\u20ac", [&] { return every->Long == "long"; }, "long", notLatin1},
        {"Wide", u"a\U0001F600", [&] { return every->Wide == u"a\U0001F600"; }, "a#55357;#56832;", ""},
        // The row shows codes for such characters, and a code typed reads as its character.
        {"Wide", u"caf\u00e9 #8364;", [&] { return every->Wide == u"caf\u00e9 \u20ac"; }, "caf\xe9 #8364;", ""},
        {"WCh", u"\u20ac", [&] { return every->WCh == u'\u20ac'; }, "#8364", ""},
        {"WCh", u"\u00e9", [&] { return every->WCh == u'\u00e9'; }, "#233", ""},
        {"WCh", u"\U0001F600", [&] { return every->WCh == u'\u00e9'; }, "#233",
         "The text holds a character past U+FFFF, which a WideChar cannot hold"},
        {"Short", u"\u20ac", [&] { return every->Short.str() == "short"; }, "short", notLatin1},
        {"Ch", u"\u20ac", [&] { return every->Ch == 'A'; }, "A", notLatin1},
        {"Long", u"caf\u00e9", [&] { return every->Long == "caf\xe9"; }, "caf\xe9", ""},
    };
    for (const TCase& c : cases) {
        // Several cases share a label, so the trace adds the case's position. The subtraction
        // works because c is a reference into the array, not a copy.
        SCOPED_TRACE(c.label + (" case " + std::to_string(&c - cases)));
        Errors->Messages.clear();
        PlaceOn(c.label);
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete); // the selected text goes
        test::TypeText(c.typed);
        PressEnter();
        // For a refused case this checks that the old value is still there, not that something was
        // written.
        EXPECT_TRUE(c.written());
        EXPECT_EQ(Shown(c.label), c.shown);
        if (c.message.empty())
            EXPECT_TRUE(Errors->Messages.empty());
        else
            EXPECT_EQ(Errors->Messages, std::vector<std::string>{c.message});
        PlaceOn("Name"); // another row, so that the next case can come back
        Window()->ActiveEditor()->Hide();
    }
}

// Tests the filter one key at a time, with the start text already in the edit, since some keys are
// judged by what stands before them.
TEST_F(TInspectorTest, TheKeyFilterFollowsTheKindOfTheRow)
{
    struct TCase {
        const char* label;
        const char* start; // typed first, accepted
        char key;
        bool accepted;
    };
    // Key refuses a lone 6 but takes it after #, where it is part of a code. Ratio refuses a dot
    // in an empty edit but takes one after "1" and even after "1."; such text is left for the
    // commit to reject. Backspace is refused on Level and accepted on Caption.
    const TCase cases[] = {
        {"Level", "", '7', true},       {"Level", "", '-', false},   {"Level", "1", 'x', false},
        {"Level", "12", '\b', false},   {"Offset", "3", '-', true},  {"Key", "", '6', false},
        {"Distance", "3", '-', true},   {"Distance", "", 'x', false}, {"Serial", "", '-', false},
        {"Serial", "1", '9', true},
        {"Key", "#", '6', true},        {"Key", "", 'z', true},      {"Ratio", "", '.', false},
        {"Ratio", "1", '.', true},      {"Ratio", "1.", '.', true},  {"Ratio", "", '-', true},
        {"Ratio", "1", 'e', false},     {"Caption", "", '2', true},  {"Caption", "Ab", '\b', true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " after '" + c.start + "' typing " + std::to_string(int(c.key)));
        PlaceOn(c.label);
        QApplication::processEvents();
        QWidget* edit = WidgetOf(Window()->EditText);
        QTest::keyClick(edit, Qt::Key_Delete); // the selected text goes
        QTest::keyClicks(edit, c.start);
        // The start text passes through the same filter. If part of it were refused, the expected
        // text below would be built on a wrong base.
        ASSERT_EQ(Window()->EditText->Text(), c.start);
        if (c.key == '\b')
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, QString(QChar(c.key)));
        // A refused key leaves the start text, an accepted backspace drops its last character
        // ("Ab" becomes "A"), and another accepted key is appended ("1" and '9' give "19"). An
        // accepted backspace needs a start text that is not empty, or the length minus one would
        // wrap around.
        const std::string expected =
            !c.accepted ? c.start : c.key == '\b' ? std::string(c.start).substr(0, std::strlen(c.start) - 1)
                                                    : c.start + std::string(1, c.key);
        EXPECT_EQ(Window()->EditText->Text(), expected);
        Window()->EditText->Hide();
        PlaceOn("Name"); // another row, so that the next case can come back
        Window()->ActiveEditor()->Hide();
    }
}

TEST_F(TInspectorTest, ChoicesAreWrittenWhenTheEditorIsLeft)
{
    struct TCase {
        const char* label;
        const char* choice;
        std::function<bool()> written;
        const char* shown;
        const char* value; // the row's Value afterwards
    };
    // Each choice has to differ from the value the sample starts with, or the check that nothing
    // is written early would fail. ModalResult and Grade show a name in the grid while the row's
    // Value keeps the number, here "2" for both. Partner shows only its class, whichever button it
    // refers to.
    const TCase cases[] = {
        {"Enabled", "False", [&] { return !Sample->Enabled; }, "False", "False"},
        {"Shade", "shDark", [&] { return Sample->Shade == everykind::shDark; }, "shDark", "shDark"},
        {"Cursor", "crHandPoint", [&] { return Sample->Cursor == crHandPoint; }, "crHandPoint", "crHandPoint"},
        {"ModalResult", "mrCancel", [&] { return Sample->ModalResult == 2; }, "mrCancel", "2"},
        {"Grade", "high", [&] { return Sample->Grade == 2; }, "high", "2"},
        {"Color", "clRed", [&] { return Sample->Color == clRed; }, "clRed", "clRed"},
        // The colour's name, although a value-name list is registered under the property's name.
        {"ShadeColor", "clBlue", [&] { return Sample->ShadeColor == clBlue; }, "clBlue", "clBlue"},
        {"Partner", "Button2", [&] { return Sample->Partner() == Button2; }, "(TButton)", "(TButton)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        PlaceOn(c.label);
        // The active editor is EditCombo for most rows and CColor for the colours; the cast needs
        // a row that gets one of these two.
        auto combo = static_cast<TCustomComboBox*>(Window()->ActiveEditor());
        Choose(combo, c.choice);
        EXPECT_EQ(combo->Tag(), 1);
        EXPECT_FALSE(c.written()) << "not before the editor is left";
        ClickAway();
        EXPECT_TRUE(c.written());
        EXPECT_EQ(Shown(c.label), c.shown);
        EXPECT_EQ(Window()->Snapshot()->PropertyRows().Find(c.label)->Value, c.value);
    }
    // The reference's whole 64-bit value went through the text and came back.
    PlaceOn("Caption");
    // The visit to Caption makes Partner a new row again, so the combo is filled afresh and its
    // selection has to come from the object.
    PlaceOn("Partner");
    EXPECT_EQ(Window()->EditCombo->Text(), "Button2") << "the live reference is preselected";
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TInspectorTest, SetEntriesClickedAreWrittenAsASetText)
{
    struct TCase {
        std::vector<int> clicks;
        TSides written;
        const char* shown;
    };
    // The cases build on each other, because a click toggles an entry. The set starts as sdTop,
    // and clicks on 0 and 3 add sdLeft and sdBottom. A click on 1 then removes sdTop, and clicks
    // on 0 and 3 remove the rest, which leaves "[]".
    const TCase cases[] = {
        {{0, 3}, TSides{sdLeft, sdTop, sdBottom}, "[sdLeft,sdTop,sdBottom]"},
        {{1}, TSides{sdLeft, sdBottom}, "[sdLeft,sdBottom]"},
        {{0, 3}, TSides{}, "[]"},
    };
    for (const TCase& c : cases) {
        PlaceOn("Sides");
        for (int index : c.clicks)
            ClickListEntry(Window()->EditList, index);
        EXPECT_EQ(Window()->EditList->Tag(), 1);
        ClickAway();
        EXPECT_EQ(Sample->Sides, c.written);
        EXPECT_EQ(Shown("Sides"), c.shown);
        // Moves the last placed row off Sides, so that the next case gets a newly filled list.
        PlaceOn("Name");
    }
}

TEST_F(TInspectorTest, AnUnchangedEditorWritesNothingAndEveryChangeWritesOnce)
{
    // The hook belongs to this snapshot. Nothing in the test inspects again, so it stays in place
    // for all the cases.
    Window()->Snapshot()->OnCanSet = &CountWrites;
    struct TCase {
        const char* name;
        std::function<void()> act;
        int writes;
    };
    // What counts is whether the user changed the edit, not whether the text differs: typing x and
    // deleting it still writes once. After an Enter the editor also hides and loses the focus, and
    // that must not write a second time.
    const TCase cases[] = {
        {"left unchanged", [&] { ClickAway(); }, 0},
        {"Enter unchanged", [&] { PressEnter(); }, 0},
        {"typed and deleted", [&] {
             // End drops the selection and puts the caret last. Without it the x would replace the
             // selected text, and Backspace would leave the edit empty.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
             Type("x");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
             ClickAway();
         }, 1},
        {"one Enter", [&] {
             Type("Changed");
             PressEnter();
         }, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetValueCalls = 0;
        PlaceOn("Caption");
        QApplication::processEvents();
        c.act();
        EXPECT_EQ(SetValueCalls, c.writes);
        EXPECT_FALSE(Window()->EditText->Visible());
        PlaceOn("Name");
        Window()->ActiveEditor()->Hide();
    }
    EXPECT_EQ(Sample->Caption, "Changed");
}

TEST_F(TInspectorTest, AFailedWriteKeepsTheOldTextAndReportsOnce)
{
    struct TCase {
        const char* label;
        const char* typed;
        const char* message;
    };
    // Each text passes the key filter and fails only when it is converted. "#" leaves no digits
    // after the sign, hence the empty quotes in its message. 9223372036854775808 is one more than
    // the largest signed 64-bit value.
    const TCase cases[] = {
        {"Ratio", "1.2.3", "'1.2.3' is not a valid floating point value"},
        {"Key", "#", "'' is not a valid integer value"},
        {"Distance", "9223372036854775808", "'9223372036854775808' is not a valid integer value"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        Errors->Messages.clear();
        // Read before the edit, so the old text can be compared with both the cell and the row's
        // Value after the failure.
        const std::string before = Shown(c.label);
        PlaceOn(c.label);
        QApplication::processEvents();
        Type(c.typed);
        PressEnter();
        // Hiding the editor after Enter also takes the focus from it, which must not try the write
        // again. The size is asserted because the next line reads the first message.
        ASSERT_EQ(Errors->Messages.size(), 1u) << "one Enter, one report";
        EXPECT_EQ(Errors->Messages[0], c.message);
        EXPECT_EQ(Shown(c.label), before);
        EXPECT_EQ(Window()->Snapshot()->PropertyRows().Find(c.label)->Value, before);
        EXPECT_FALSE(Window()->EditText->Visible());
    }
    EXPECT_EQ(Sample->Ratio, 0.5);
    EXPECT_EQ(Sample->Key, 'A');
    EXPECT_EQ(Sample->Distance, -5000000000);
}

TEST_F(TInspectorTest, TheButtonOfARowWithARegisteredEditorAlwaysReachesIt)
{
    struct TCase {
        const char* label;
        std::function<int()> calls;
        const char* shown;
        const char* error;
    };
    // Each call count starts at 0 because SetUp clears them. Dial's editor sets 9, so the cell
    // must be read again afterwards. Trap's editor raises, and the button and display field still
    // have to hide while its message reaches the log.
    const TCase cases[] = {
        {"Dial", [] { return EditorCalls().Dial; }, "9", ""},          // an integer type
        {"Note", [] { return EditorCalls().Note; }, "(TNote)", ""},    // a class
        {"Trap", [] { return EditorCalls().Trap; }, "(TTrap)", "The trap snapped"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        Errors->Messages.clear();
        PlaceOn(c.label);
        ASSERT_TRUE(Window()->EditButton->Focused());
        QTest::mouseClick(WidgetOf(Window()->EditButton), Qt::LeftButton);
        EXPECT_EQ(c.calls(), 1);
        EXPECT_FALSE(Window()->EditButton->Visible());
        EXPECT_FALSE(Window()->EditorExe->Visible());
        EXPECT_EQ(Shown(c.label), c.shown);
        // An empty error text stands for no message at all, so the comparison is with an empty
        // list, not with a list holding an empty string.
        EXPECT_EQ(Errors->Messages, c.error[0] ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    }
    EXPECT_EQ(Sample->Dial, TDial{9});
    EXPECT_EQ(Sample->Note->Edits, 1);

    // A double click on the display field runs the editor and leaves the pair in place.
    PlaceOn("Name");
    PlaceOn("Note");
    QTest::mouseDClick(WidgetOf(Window()->EditorExe), Qt::LeftButton);
    // The first edit came from the button in the loop, the second from this double click. The
    // count is checked again after the field is left, where it must still be 2.
    EXPECT_EQ(Sample->Note->Edits, 2);
    EXPECT_TRUE(Window()->EditorExe->Visible());
    EXPECT_TRUE(Window()->EditButton->Visible());
    // Leaving the display field hides both and writes nothing.
    ClickAway();
    EXPECT_FALSE(Window()->EditorExe->Visible());
    EXPECT_FALSE(Window()->EditButton->Visible());
    EXPECT_EQ(Sample->Note->Edits, 2);
}

TEST_F(TInspectorTest, ListingAnotherComponentFirstCommitsWhatWasTyped)
{
    struct TCase {
        const char* name;
        std::function<void()> relist;
    };
    const TCase cases[] = {
        {"the host inspects another component", [&] { PC->Inspect(Button1); }},
        {"the user picks another entry", [&] { Choose(Window()->ListComp, "Button1: TButton"); }},
    };
    // Both cases end on Button1, so each begins by inspecting the sample again.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        PC->Inspect(Sample);
        // The fifth character of the case name picks the row: 'h' for the host takes Caption, and
        // 'u' for the user takes Level. Renaming a case can therefore change what it edits.
        PlaceOn(c.name[4] == 'h' ? "Caption" : "Level");
        QApplication::processEvents();
        Type(c.name[4] == 'h' ? "Typed" : "77");
        c.relist();
        EXPECT_EQ(Window()->Instance(), Button1);
        EXPECT_FALSE(Window()->EditText->Visible());
    }
    // Checked after the loop, as the two cases write to different rows. The values have to land in
    // the sample, although the window already lists Button1 by the time each case ends.
    EXPECT_EQ(Sample->Caption, "Typed");
    EXPECT_EQ(Sample->Level, 77);
    EXPECT_TRUE(Errors->Messages.empty());
}

// A hook that raises can leave a fill half done. The window must then show nothing, rather than
// some rows of the new component or the old rows of the previous one.
TEST_F(TInspectorTest, ARaisingHookWhileFillingLeavesBothGridsEmptyAndHidden)
{
    struct TCase {
        const char* name;
        std::function<void()> arm;
    };
    const TCase cases[] = {
        {"a property filter", [&] {
             PC->SetPropertyFilter([](std::string& name, std::string&, TPersistent*, PPropInfo, bool&) {
                 if (name == "Level")
                     throw EConvertError("filter failed");
             });
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Inspected before the filter is armed, so the grids hold real rows that the failed fill
        // has to clear.
        PC->Inspect(Button1);
        c.arm();
        Errors->Messages.clear();
        Choose(Window()->ListComp, "Sample1: TSample"); // the user's choice: the error goes to the box
        EXPECT_EQ(Errors->Messages.size(), 1u);
        EXPECT_EQ(Window()->Snapshot(), nullptr);
        EXPECT_EQ(Window()->Instance(), nullptr);
        // An emptied grid keeps one row, so its first cell and the object attached to it have to
        // be blank too, or an old entry would linger there.
        for (TStringGrid* grid : {Window()->PropGrid, Window()->GridMeth}) {
            EXPECT_FALSE(grid->Visible());
            EXPECT_EQ(grid->RowCount(), 1);
            EXPECT_EQ(grid->Cells(0, 0), "");
            EXPECT_EQ(grid->Objects(0, 0), nullptr);
        }
        // The host's call gets the error itself, with the same outcome.
        EXPECT_THROW(PC->Inspect(Sample), EConvertError);
        EXPECT_FALSE(Window()->PropGrid->Visible());
        EXPECT_EQ(Window()->Snapshot(), nullptr);
        // Left in place, this filter would also raise in the next Inspect of the sample, before
        // the component filter could be tested.
        PC->SetPropertyFilter(nullptr);
    }
    // A component filter that raises while the list is filled leaves it empty, nothing shown.
    PC->Inspect(Sample);
    // Raises at one component only, so the list can already hold others when the error comes; they
    // have to go as well.
    PC->SetComponentFilter([](TComponent* component, bool&) {
        if (component->Name() == "Button2")
            throw EConvertError("component filter failed");
    });
    EXPECT_THROW(PC->Inspect(Sample), EConvertError);
    EXPECT_EQ(Window()->ListComp->Items()->Count(), 0);
    EXPECT_EQ(Window()->Snapshot(), nullptr);
    EXPECT_FALSE(Window()->PropGrid->Visible());
    PC->SetComponentFilter(nullptr);
    delete Button1; // no longer watched: nothing calls back
    // The member must not keep pointing at the deleted button.
    Button1 = nullptr;
}

TEST_F(TInspectorTest, PictureRowsShowTheirImageInThePreview)
{
    // The images are filled after SetUp has inspected the sample, so the preview has to take them
    // from the live objects. Icon and Picture are copied from the bitmap, so one width of 12 fits
    // all three rows.
    Sample->Bitmap->SetSize(12, 8);
    Sample->Icon->Assign(Sample->Bitmap);
    Sample->Picture->Assign(Sample->Bitmap);
    PC->SetShowImagePreview(true);
    for (const char* label : {"Bitmap", "Icon", "Picture"}) {
        SCOPED_TRACE(label);
        PlaceOn(label);
        EXPECT_TRUE(Window()->PPreview->Visible());
        EXPECT_EQ(Window()->PPreview->Picture()->Width(), 12);
        // Caption has no image, so the preview has to hide here, and the next picture row has to
        // bring it back.
        PlaceOn("Caption");
        EXPECT_FALSE(Window()->PPreview->Visible());
        EXPECT_TRUE(Window()->GroupBox1->Visible()) << "the box keeps its visibility";
    }
}
