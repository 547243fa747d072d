// What the window offers beyond its lists and editors, driven as a person does: the search
// strip, picking a control with the mouse, the frame around the shown control, the grid's
// keys and what a screen reader is told; and freeing anything at any of those moments.
#include "InspectorFixture.h"

#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/StrUtils.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>

#include <functional>
#include <utility>

using namespace inspectortest;
using oi::test::PressKey;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace inspectortoolstest {

using TRows = std::vector<std::pair<std::string, std::string>>;

// The rows a grid shows: none while it is hidden.
TRows RowsOf(const TStringGrid* grid)
{
    TRows rows;
    if (grid->Visible())
        for (int32_t row = 0; row < grid->RowCount(); ++row)
            rows.emplace_back(grid->Cells(0, row), grid->Cells(1, row));
    return rows;
}

// The rows of `all` whose label or value contains `text`, ignoring case.
TRows Matching(const TRows& all, const std::string& text)
{
    TRows kept;
    // Both sides are upper-cased, so "CLred" becomes "CLRED" and finds a cell holding "clRed". An
    // empty `text` would keep every row, because find("") gives 0.
    const std::string key = UpperCase(text);
    for (const auto& row : all)
        if (UpperCase(row.first).find(key) != std::string::npos || UpperCase(row.second).find(key) != std::string::npos)
            kept.push_back(row);
    return kept;
}

// A left click in the middle of a control (or at `at`), the way the mouse gives it.
void ClickOn(TControl* control, QPoint at = {})
{
    QWidget* widget = WidgetOf(control);
    // `at` is in the widget's own coordinates. QPoint(0, 0) counts as null, so the exact top-left
    // corner cannot be asked for: such a click lands in the middle.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

QRect ScreenRectOf(TControl* control)
{
    // Frames and controls sit in different parents, so both are compared in screen coordinates.
    // The origin goes through mapToGlobal; the size needs no conversion.
    QWidget* widget = WidgetOf(control);
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QRect FrameRectOf(const THighlightFrame* frame)
{
    // Built from width and height, not from the right and bottom edges: QRect's right() is left +
    // width - 1, so passing corners across would be off by one.
    const TRect r = frame->ScreenRect();
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

QRect Around(const QRect& bounds)
{
    // The frame lies outside the control, one line width on each side. A control of 80 by 25 gives
    // a rectangle of 80 + 2 * line by 25 + 2 * line, with its corner moved up and left by `line`.
    const int line = THighlightFrame::LineWidth;
    return bounds.adjusted(-line, -line, line, line);
}

// The host shown, with a panel holding a button: nested controls to pick and to outline.
class TToolsTest : public TInspectorTest {
protected:
    void SetUp() override
    {
        TInspectorTest::SetUp();
        // The positions matter to the tests below. Inner starts at (20, 20) within the panel,
        // which leaves the panel's corner free to click, and nothing placed here starts left of x
        // = 10 on the form.
        Host->SetBounds(40, 40, 320, 220);
        Button1->SetBounds(10, 10, 80, 25);
        Button2->SetBounds(10, 45, 80, 25);
        Panel = new TPanel(Host.get());
        Panel->SetName("Panel1");
        Panel->SetParent(Host.get());
        Panel->SetBounds(120, 10, 150, 100);
        Inner = new TButton(Host.get());
        Inner->SetName("Inner");
        Inner->SetParent(Panel);
        Inner->SetBounds(20, 20, 80, 25);
        Host->Show();
        // Clicks and screen positions need a window that is really on screen, so the setup waits
        // here before any test maps a coordinate.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Host.get())));
        PC->Inspect(Sample);
        FocusGrid();
        for (TButton* button : {Button1, Button2, Inner}) {
            auto* widget = static_cast<QPushButton*>(WidgetOf(button));
            // `button` is captured by value because the loop variable changes. operator[] creates
            // the counter at the first signal, so an empty map means that no button was clicked at
            // all, which the tests rely on.
            QObject::connect(widget, &QPushButton::clicked, [this, button] { ++Clicks[button]; });
            // Counted apart from clicks: pressed comes at mouse down, clicked only after the
            // release. A press that leaked through would show here even if the click never
            // completed.
            QObject::connect(widget, &QPushButton::pressed, [this, button] { ++Presses[button]; });
        }
    }
    // The inspector window made the active one, its grid focused, as a click on it does.
    void FocusGrid()
    {
        WidgetOf(Window())->activateWindow();
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with
        // the keys going to another window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Window())));
        Grid()->SetFocus();
    }
    void PopupEntry(TMenuItem* item)
    {
        // Opens the popup near the right end of Panel1 and picks the item as the mouse would. For
        // the checkable entries each call flips the state, so calling it twice puts a switch back.
        ChooseFromPopup(Window()->Panel1, QPoint(Window()->Panel1->Width() - 3, 12), Window()->PopupMenu1, item);
    }
    std::string Status() const { return Window()->StatusBar1->Panels()->Items(0)->Text(); }
    std::string Listed() const { return Window()->ListComp->Text(); }

    // Raw pointers to objects that their form owns. A test that deletes one must also null the
    // pointer, as the freeing test does, since it rebuilds whatever is null.
    TPanel* Panel = nullptr;
    TButton* Inner = nullptr;
    std::map<TButton*, int> Clicks;
    std::map<TButton*, int> Presses;
};

// ---- search ----------------------------------------------------------------------------------

TEST_F(TToolsTest, SearchFiltersTheRowsAtEveryKeystrokeAndEscapeBringsAllBack)
{
    TFrmProperties* w = Window();
    // Taken before the search opens: the expected rows and the total in the status text are both
    // worked out from this unfiltered list.
    const TRows all = RowsOf(Grid());
    const int32_t pageTop = w->PageControl1->Top(), pageBottom = w->PageControl1->Top() + w->PageControl1->Height();
    const TRect listBounds = w->ListComp->BoundsRect();
    const std::string of = " of " + IntToStr(static_cast<int64_t>(all.size())) + " properties";

    PressKey(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(w->Part<TFindPart>()->SearchPanel()->Visible());
    EXPECT_TRUE(w->Part<TFindPart>()->Search1()->Checked());
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(w->Part<TFindPart>()->SearchEdit()));
    // The strip takes its room from the top of the page control: the top moves down by the strip's
    // height while the bottom edge, checked next, stays where it was.
    EXPECT_EQ(w->PageControl1->Top(), pageTop + w->Part<TFindPart>()->SearchPanel()->Height()) << "the page control shrinks";
    EXPECT_EQ(w->PageControl1->Top() + w->PageControl1->Height(), pageBottom);
    EXPECT_EQ(w->ListComp->BoundsRect(), listBounds) << "nothing else moves";

    // Typed key by key; each keystroke filters (labels and values, any case).
    struct TCase {
        const char* typed;
    };
    // "zzz" empties the grid and "e" follows it, so the rows must also come back after a filter
    // that matched nothing.
    const TCase cases[] = {{"co"}, {"CLred"}, {"zzz"}, {"e"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        w->Part<TFindPart>()->SearchEdit()->SetText("");
        std::string typed;
        for (char ch : std::string(c.typed)) {
            typed += ch;
            Type(std::string(1, ch));
            // Expected afresh for each prefix: "CLred" is checked as "C", "CL", "CLr", "CLre" and
            // "CLred", so a filter that waited for the whole word would fail.
            const TRows expected = Matching(all, typed);
            EXPECT_EQ(RowsOf(Grid()), expected) << typed;
            EXPECT_EQ(Status(), IntToStr(static_cast<int64_t>(expected.size())) + of);
        }
    }
    // Guards the loop above against passing for nothing: without a row holding "clred", it would
    // only have compared one empty list with another.
    EXPECT_FALSE(Matching(all, "clred").empty()) << "a value matched";
    EXPECT_TRUE(Matching(all, "zzz").empty());

    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(w->Part<TFindPart>()->SearchPanel()->Visible());
    EXPECT_FALSE(w->Part<TFindPart>()->Search1()->Checked());
    EXPECT_EQ(w->Part<TFindPart>()->SearchText(), "");
    EXPECT_EQ(RowsOf(Grid()), all);
    EXPECT_EQ(w->PageControl1->Top(), pageTop);
    EXPECT_EQ(Status().find(" of "), std::string::npos);
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TToolsTest, SearchStaysThroughRefillsOtherComponentsAndPagesAndIsNeverStale)
{
    TFrmProperties* w = Window();
    PopupEntry(w->Part<TFindPart>()->Search1());
    ASSERT_TRUE(w->Part<TFindPart>()->SearchPanel()->Visible());
    // Typed without setting the focus first, so this also needs the popup entry to have put the
    // focus into the search edit.
    Type("77");
    EXPECT_EQ(RowOf("Offset"), -1);
    // Set on the object directly, behind the window's back; the Inspect call that follows refills
    // the grid. "177" contains "77", so the row passes the filter that hid it before.
    Sample->Offset = 177;
    PC->Inspect(Sample);
    EXPECT_EQ(RowsOf(Grid()), (TRows{{"Offset", "177"}})) << "a value that came to match shows at the refill";
    Sample->Offset = 3;
    PC->Inspect(Sample);
    EXPECT_FALSE(Grid()->Visible()) << "and one that stopped matching goes";
    EXPECT_EQ(Status(), "0 of " + IntToStr(w->Snapshot()->PropertyCount) + " properties");

    // Another component, then the events page: the same text filters both grids.
    w->Part<TFindPart>()->SearchEdit()->SetText("");
    Type("en");
    PC->Inspect(Button1);
    const TRows shown = RowsOf(Grid());
    ASSERT_FALSE(shown.empty());
    // Filtering the shown rows again must drop none, so each of them matches. The count check
    // after it shows that the filter did leave something out.
    EXPECT_EQ(shown, Matching(shown, "en"));
    EXPECT_LT(static_cast<int32_t>(shown.size()), w->Snapshot()->PropertyCount);
    EXPECT_EQ(Status(), IntToStr(static_cast<int64_t>(shown.size())) + " of " + IntToStr(w->Snapshot()->PropertyCount) +
                            " properties");
    // The focus is still in the search edit; it goes back to the grid so that Ctrl+Tab is pressed
    // there.
    FocusGrid();
    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(w->PageControl1->ActivePageIndex(), 1);
    const TRows events = RowsOf(w->GridMeth);
    EXPECT_EQ(events, Matching(events, "en"));
    EXPECT_EQ(Status(), IntToStr(static_cast<int64_t>(events.size())) + " of " + IntToStr(w->Snapshot()->EventCount) +
                            " events");
    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), 0);

    // The popup entry clears and hides it.
    PopupEntry(w->Part<TFindPart>()->Search1());
    EXPECT_FALSE(w->Part<TFindPart>()->SearchPanel()->Visible());
    EXPECT_EQ(static_cast<int32_t>(RowsOf(Grid()).size()), w->Snapshot()->PropertyCount);
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TToolsTest, OnAFilteredGridTheRowUnderThePointerIsTheRowEdited)
{
    TFrmProperties* w = Window();
    const int32_t unfiltered = RowOf("Level");
    PressKey(Qt::Key_F, Qt::ControlModifier);
    Type("l");
    // If the row kept its index, an editor that used the unfiltered index would pass too, and the
    // test would prove nothing.
    ASSERT_NE(RowOf("Level"), unfiltered) << "the row moved";
    struct TCase {
        const char* label;
        const char* typed;
        std::function<bool()> written;
    };
    // Both rows must still match "l" after the write, or Shown could not find them. Level matches
    // by its label, whatever its value; Caption has no "l" in its label and stays because
    // "Filtered" has one.
    const TCase cases[] = {
        {"Level", "9", [&] { return Sample->Level == 9; }},
        {"Caption", "Filtered", [&] { return Sample->Caption == "Filtered"; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        PlaceOn(c.label);
        EXPECT_EQ(w->EditRow(), RowOf(c.label));
        // The editor selects its text once it has the focus; without this the typed text could be
        // added to the old value instead of replacing it.
        QApplication::processEvents();
        Type(c.typed);
        PressEnter();
        EXPECT_TRUE(c.written());
        EXPECT_EQ(Shown(c.label), c.typed);
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST(InspectorTools, SearchTextAndHighlightAreStoredOnlyWhenSet)
{
    struct TCase {
        const char* settings;
        bool searching;
        bool highlight;
    };
    // Each setting is a complete line with its indent and line break, because the same string is
    // put into the form text and later searched for in the written text.
    const TCase cases[] = {
        {"", false, false},
        {"    SearchText = 'but'\n", true, false},
        {"    Highlight = True\n", false, true},
        {"    SearchText = 'but'\n    Highlight = True\n", true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::string text = std::string("object HostForm: TForm\n"
                                             "  object Button1: TButton\n"
                                             "  end\n"
                                             "  object PC1: TPropertiesComponent\n") +
                                 c.settings + "  end\nend\n";
        std::unique_ptr<TForm> host = ReadComponent<TForm>(text);
        auto* pc = static_cast<TPropertiesComponent*>(host->FindComponent("PC1"));
        TFrmProperties* window = pc->Inspector;
        EXPECT_EQ(window->Part<TFindPart>()->SearchShown(), c.searching);
        EXPECT_EQ(window->Part<TFindPart>()->SearchPanel()->Visible(), c.searching);
        EXPECT_EQ(window->Part<TFindPart>()->SearchEdit()->Text(), c.searching ? "but" : "");
        EXPECT_EQ(window->Part<TFindPart>()->Highlight1()->Checked(), c.highlight);
        if (c.searching) {
            // The three are the form, the button and PC1. Only the button's entry contains "but",
            // so a search that also filtered the list would leave one.
            EXPECT_EQ(window->ListComp->Items()->Count(), 3) << "the list is not filtered";
        }
        const std::string written = WriteComponent(host.get());
        // The settings must stand directly between PC1's header and its end. With no settings the
        // header is followed at once by "end", so a default written out would break the match, as
        // would a lost or reordered line.
        EXPECT_NE(written.find("  object PC1: TPropertiesComponent\n" + std::string(c.settings) + "  end\n"),
                  std::string::npos)
            << written;
    }
}

// ---- pick -------------------------------------------------------------------------------------

TEST_F(TToolsTest, APickInspectsTheInnermostControlUnderTheClickAndTheClickGoesNoFurther)
{
    struct TCase {
        const char* name;
        TControl* clicked;
        QPoint at; // null: the middle
        TComponent* picked;
    };
    // The panel is clicked at (3, 3), clear of Inner, which starts at (20, 20). The form is
    // clicked at x = 5, left of the buttons at x = 10, and 8 above its bottom edge.
    const TCase cases[] = {
        {"a button", Button1, {}, Button1},
        {"a button in a panel", Inner, {}, Inner},
        {"the panel around it", Panel, QPoint(3, 3), Panel},
        {"the form's empty area", Host.get(), QPoint(5, WidgetOf(Host.get())->height() - 8), Host.get()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The click of the previous case may have made the host the active window, and the
        // shortcut has to be pressed in the inspector.
        FocusGrid();
        PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(Find()->Picking());
        EXPECT_TRUE(Find()->Pick1()->Checked());
        ClickOn(c.clicked, c.at);
        EXPECT_FALSE(Find()->Picking());
        EXPECT_FALSE(Find()->Pick1()->Checked());
        EXPECT_EQ(Window()->Instance(), c.picked);
        EXPECT_EQ(PC->Inspected(), c.picked);
        EXPECT_EQ(Listed(), c.picked->Name() + ": " + c.picked->ClassName());
        EXPECT_TRUE(Grid()->Visible());
        // Goes back to the sample, so that the next case starts from something other than the
        // control it is about to pick.
        PC->Inspect(Sample);
    }
    EXPECT_TRUE(Clicks.empty()) << "no picked button was clicked";
    EXPECT_TRUE(Presses.empty()) << "nor pressed";
    // The popup entry starts one too; the next click is an ordinary one again.
    PopupEntry(Find()->Pick1());
    ClickOn(Button2);
    EXPECT_EQ(Window()->Instance(), Button2);
    // The first click was used up by the pick and left no count; this second one reaches the
    // button, so the total is 1 and not 2.
    ClickOn(Button2);
    EXPECT_EQ(Clicks[Button2], 1);
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TToolsTest, ACancelledPickChangesNothing)
{
    struct TCase {
        const char* name;
        std::function<void()> cancel;
    };
    const TCase cases[] = {
        {"Escape", [] { PressKey(Qt::Key_Escape); }},
        {"a click on the inspector window", [this] { QTest::mouseClick(WidgetOf(Grid()), Qt::LeftButton, {}, CellPoint(RowOf("Level"))); }},
        {"Escape with the focus on the host", [this] {
             Button1->SetFocus();
             PressKey(Qt::Key_Escape);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        FocusGrid();
        // Read before the pick starts: a cancelling click on Level's cell must neither move the
        // selection nor open an editor.
        const int32_t row = Grid()->Row();
        PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(Find()->Picking());
        c.cancel();
        EXPECT_FALSE(Find()->Picking());
        EXPECT_FALSE(Find()->Pick1()->Checked());
        EXPECT_EQ(Window()->Instance(), Sample);
        EXPECT_EQ(Listed(), "Sample1: TSample");
        EXPECT_EQ(Grid()->Row(), row) << "the cancelling click reached nothing";
        EXPECT_FALSE(Window()->ActiveEditor() && Window()->ActiveEditor()->Visible());
        ClickOn(Button1);
        EXPECT_EQ(Clicks[Button1], 1) << "the next click is the host's";
        EXPECT_EQ(Window()->Instance(), Sample);
        // Each case expects exactly one click, so the count has to start from nothing again.
        Clicks.clear();
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

// ---- highlight ----------------------------------------------------------------------------------

TEST_F(TToolsTest, TheHighlightFrameFollowsTheShownControl)
{
    TFrmProperties* w = Window();
    EXPECT_EQ(w->Part<TFindPart>()->HighlightFrame(), nullptr) << "off in a new window";
    PopupEntry(w->Part<TFindPart>()->Highlight1());
    ASSERT_TRUE(w->Part<TFindPart>()->Highlight1()->Checked());
    PC->Inspect(Inner);
    // Fetched once and used for all the cases, so the frame object has to outlive being hidden,
    // switched off and moved to another control.
    THighlightFrame* frame = w->Part<TFindPart>()->HighlightFrame();
    ASSERT_NE(frame, nullptr);
    struct TCase {
        const char* name;
        std::function<void()> change;
        TControl* outlined; // null: no frame on screen
    };
    // The cases build on each other and their order matters. "its panel moved" shifts Inner on
    // screen by 20, from a panel left of 120 to 100, without touching Inner's own bounds.
    // "switched on" expects Button2 because that was inspected while the frame was off.
    const TCase cases[] = {
        {"shown", [] {}, Inner},
        {"moved", [&] { Inner->SetBounds(30, 40, 80, 25); }, Inner},
        {"resized", [&] { Inner->SetBounds(30, 40, 100, 50); }, Inner},
        {"its panel moved", [&] { Panel->SetLeft(100); }, Inner},
        {"hidden", [&] { Inner->Hide(); }, nullptr},
        {"shown again", [&] { Inner->Show(); }, Inner},
        {"its panel hidden", [&] { Panel->Hide(); }, nullptr},
        {"its panel shown", [&] { Panel->Show(); }, Inner},
        {"a non-visual component shown", [&] { PC->Inspect(Sample); }, nullptr},
        {"another control shown", [&] { PC->Inspect(Button1); }, Button1},
        {"the form shown", [&] { PC->Inspect(Host.get()); }, Host.get()},
        {"switched off", [&] { PopupEntry(w->Part<TFindPart>()->Highlight1()); }, nullptr},
        {"another control while off", [&] { PC->Inspect(Button2); }, nullptr},
        {"switched on", [&] { PopupEntry(w->Part<TFindPart>()->Highlight1()); }, Button2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        QApplication::processEvents();
        EXPECT_EQ(frame->Showing(), c.outlined != nullptr);
        if (c.outlined == Host.get()) {
            // The form is outlined along its own edge, without the extra line width: the frame is
            // a child of the form's window, and a child widget is clipped to its parent.
            EXPECT_EQ(FrameRectOf(frame), QRect(WidgetOf(Host.get())->mapToGlobal(QPoint(0, 0)), WidgetOf(Host.get())->size()));
        } else if (c.outlined) {
            EXPECT_EQ(FrameRectOf(frame), Around(ScreenRectOf(c.outlined)));
        }
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

// ---- freeing at any moment ------------------------------------------------------------------------

// Frames the inspector put on a form's window (made or not shown).
int FramesOn(TControl* form)
{
    // Recognises a frame by its letting mouse events through, not by its type. Hidden children
    // count as well, and only direct ones are looked at, since the frame is put on the form's
    // window even for a nested control.
    int frames = 0;
    for (QWidget* child : WidgetOf(form)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        frames += child->testAttribute(Qt::WA_TransparentForMouseEvents) ? 1 : 0;
    return frames;
}

TEST_F(TToolsTest, FreeingAnythingAtAnyMomentLeavesNoFrameAndNoDanglingPointer)
{
    // Keeps the address of the deleted object for comparison only; it must never be dereferenced
    // after `free` has run.
    TComponent* freed = nullptr;
    struct TCase {
        const char* name;
        bool search, highlight, pick;
        std::function<void()> free;
        bool shownFreed;
    };
    // Each `free` nulls the members it made invalid, and the loop rebuilds Panel and Inner from
    // that. Button2 is not rebuilt, so only one case may delete it. Deleting the panel reaches
    // Inner through its parent, although the form owns it; the last case reaches it through its
    // owner.
    const TCase cases[] = {
        {"the shown, outlined control, with a search", true, true, false,
         [&] { freed = Inner; delete Inner; Inner = nullptr; }, true},
        {"the shown control during a pick", false, true, true, [&] { freed = Inner; delete Inner; Inner = nullptr; }, true},
        {"a listed control during a pick, with a search", true, true, true,
         [&] { freed = Button2; delete Button2; Button2 = nullptr; }, false},
        {"the panel around the outlined control", true, true, false,
         [&] { freed = Inner; delete Panel; Panel = nullptr; Inner = nullptr; }, true},
        {"a whole other form with the shown control", true, true, true, [&] {
             freed = Inner;
             delete Inner->Owner();
             Inner = nullptr;
             Panel = nullptr;
         }, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TForm* owner = Host.get();
        // The extra form is chosen by the words "other form" in the case's name, so renaming that
        // case would make its `free` delete the host instead.
        if (std::string(c.name).find("other form") != std::string::npos) {
            owner = new TForm(nullptr);
            owner->SetName("Other");
            owner->SetBounds(400, 300, 200, 150);
            Panel = nullptr;
            Inner = nullptr;
        }
        if (!Panel) {
            Panel = new TPanel(owner);
            Panel->SetName("Panel1");
            Panel->SetParent(owner);
            Panel->SetBounds(120, 10, 150, 100);
        }
        if (!Inner) {
            Inner = new TButton(owner);
            Inner->SetName("Inner");
            Inner->SetParent(Panel);
            Inner->SetBounds(20, 20, 80, 25);
        }
        owner->Show();
        PC->Inspect(Inner);
        Find()->SetHighlight(c.highlight);
        if (c.search)
            Find()->SetSearchText("e");
        if (c.pick)
            Find()->StartPick();
        if (c.highlight) {
            // The frame has to be on screen before the free, or finding it gone afterwards would
            // say nothing.
            ASSERT_TRUE(Find()->HighlightFrame()->Showing());
        }
        c.free();
        QApplication::processEvents();
        // Read again after the free and not kept from before. Null is accepted when the shown
        // control was freed; otherwise the frame must still be there around Inner.
        THighlightFrame* frame = Find()->HighlightFrame();
        EXPECT_EQ(Window()->ListComp->Items()->IndexOfObject(freed), -1);
        if (c.shownFreed) {
            EXPECT_EQ(Window()->Instance(), nullptr);
            EXPECT_EQ(Window()->Snapshot(), nullptr);
            if (frame) {
                EXPECT_FALSE(frame->Showing());
                EXPECT_EQ(frame->Control(), nullptr);
            }
        } else {
            EXPECT_EQ(Window()->Instance(), Inner);
            EXPECT_TRUE(frame && frame->Showing());
        }
        EXPECT_EQ(Find()->Picking(), c.pick) << "a pick goes on";
        if (c.pick) {
            // Completes the pick that outlived the free. The click is used up by it, which is why
            // Clicks is still empty after the loop although Button1 was clicked on.
            ClickOn(Button1);
            EXPECT_EQ(Window()->Instance(), Button1);
        }
        // Search and highlight are cleared so that the next case gets only what its own flags
        // switch on.
        Find()->ShowSearch(false);
        Find()->SetHighlight(false);
    }
    EXPECT_TRUE(Clicks.empty());

    // The inspector itself freed during a pick with its frame showing: the frame leaves the
    // host's window, and the next click is the host's.
    PC->Inspect(Button1);
    Find()->SetHighlight(true);
    ASSERT_TRUE(Find()->HighlightFrame()->Showing());
    // Shows that FramesOn does find the frame, so the 0 expected after the delete means that it
    // was removed and not merely overlooked.
    EXPECT_EQ(FramesOn(Host.get()), 1);
    Find()->StartPick();
    delete PC;
    PC = nullptr;
    QApplication::processEvents();
    EXPECT_EQ(FramesOn(Host.get()), 0);
    // A pick takes clicks away from the host's controls. This one has to arrive as an ordinary
    // click, so the interception must have ended together with the inspector.
    ClickOn(Button1);
    EXPECT_EQ(Clicks[Button1], 1);
    EXPECT_TRUE(Errors->Messages.empty());
}

} // namespace inspectortoolstest
