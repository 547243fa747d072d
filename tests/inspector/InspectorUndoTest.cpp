// The undo list and the changes page, driven as a person does: edits by typing and choosing,
// Ctrl+Z and Ctrl+Y, the popup entries, the page's lines and its form text read back into
// a fresh form; and freeing a component that has records.
#include "InspectorFixture.h"

#include "engine/PropUni.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/extras/Clipbrd.h"
#include "support/Pictures.h"

#include <QApplication>
#include <QtTest/QTest>

#include <functional>

using namespace inspectortest;
using oi::test::SavePictureOnRequest;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace inspectorundotest {

class TUndoTest : public TInspectorTest {
public:
    void SetUp() override
    {
        TInspectorTest::SetUp();
        Button1->SetLeft(208);
        PC->SetUndoList(true);
        PC->Inspect(Sample);
        FocusGrid();
    }
    void FocusGrid()
    {
        WidgetOf(Window())->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Window())));
        // Nothing shown, the list has the keys.
        if (Grid()->Visible())
            Grid()->SetFocus();
        else
            Window()->ListComp->SetFocus();
    }
    // Ctrl+<key> in the grid, as the person's keyboard gives it.
    void Ctrl(Qt::Key key)
    {
        FocusGrid();
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    }
    // Types `text` into the row's text editor and presses Enter.
    void TypeInto(const std::string& label, const std::string& text)
    {
        PlaceOn(label);
        QApplication::processEvents(); // the edit selects its text once it has the focus
        Type(text);
        PressEnter();
    }
    void ChooseFor(const std::string& label, const std::string& entry)
    {
        PlaceOn(label);
        Choose(static_cast<TCustomComboBox*>(Window()->ActiveEditor()), entry);
        ClickAway();
    }
    void Show(const std::string& entry) { Choose(Window()->ListComp, entry); }
    void PopupEntry(TMenuItem* item)
    {
        ChooseFromPopup(Window()->Panel1, QPoint(Window()->Panel1->Width() - 3, 12), Window()->PopupMenu1, item);
    }
};

// Each kind of edit is undone and redone by the keys, newest first, and the cells follow.
TEST_F(TUndoTest, CtrlZAndCtrlYReplayEveryKindOfWrite)
{
    struct TCase {
        const char* label;
        std::function<void(TUndoTest&)> edit;
        std::function<std::string()> value; // what the sample holds
        std::string before, after;
    };
    TSample* s = Sample;
    const TCase cases[] = {
        {"Level", [](TUndoTest& t) { t.TypeInto("Level", "9"); }, [s] { return std::to_string(s->Level); }, "5", "9"},
        {"Caption", [](TUndoTest& t) { t.TypeInto("Caption", "Other"); }, [s] { return s->Caption; }, "Sample", "Other"},
        {"Enabled", [](TUndoTest& t) { t.ChooseFor("Enabled", "False"); }, [s] { return std::string(s->Enabled ? "T" : "F"); },
         "T", "F"},
        {"Color", [](TUndoTest& t) { t.ChooseFor("Color", "clRed"); }, [s] { return std::to_string(s->Color); },
         std::to_string(clBtnFace), std::to_string(clRed)},
        {"Partner", [](TUndoTest& t) { t.ChooseFor("Partner", "Button1"); },
         [s] { return s->Partner() ? s->Partner()->Name() : "nil"; }, "nil", "Button1"},
    };
    std::vector<std::string> shownBefore;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(c.value(), c.before);
        shownBefore.push_back(Shown(c.label));
        c.edit(*this);
        ASSERT_EQ(c.value(), c.after);
        EXPECT_EQ(History()->UndoCaption(), std::string("Undo Sample1.") + c.label);
    }
    for (size_t i = std::size(cases); i-- > 0;) {
        SCOPED_TRACE(cases[i].label);
        Ctrl(Qt::Key_Z);
        EXPECT_EQ(cases[i].value(), cases[i].before);
        EXPECT_EQ(Shown(cases[i].label), shownBefore[i]);
    }
    EXPECT_EQ(History()->UndoCaption(), "Undo");
    Ctrl(Qt::Key_Z); // nothing left: nothing changes
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        Ctrl(Qt::Key_Y);
        EXPECT_EQ(c.value(), c.after);
    }
    EXPECT_EQ(History()->RedoCaption(), "Redo");
    // A new edit after an undo empties the redo list.
    Ctrl(Qt::Key_Z);
    TypeInto("Level", "7");
    EXPECT_EQ(History()->RedoCaption(), "Redo");
    EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
}

// Undoing an edit of another component shows that component first; the popup entries name
// the edit and replay it as the keys do.
TEST_F(TUndoTest, UndoShowsTheComponentFirstAndThePopupNamesTheEdit)
{
    Show("Button1: TButton");
    TypeInto("Left", "30");
    ASSERT_EQ(Button1->Left(), 30);
    Show("Sample1: TSample");
    ASSERT_EQ(Window()->Instance(), Sample);
    EXPECT_TRUE(History()->Undo1()->Visible());
    EXPECT_EQ(History()->Undo1()->Caption(), "Undo Button1.Left");
    EXPECT_FALSE(History()->Redo1()->Enabled());
    PopupEntry(History()->Undo1());
    EXPECT_EQ(Window()->Instance(), Button1);
    EXPECT_EQ(Window()->ListComp->Text(), "Button1: TButton");
    EXPECT_EQ(Button1->Left(), 208);
    EXPECT_EQ(Shown("Left"), "208");
    EXPECT_EQ(History()->Redo1()->Caption(), "Redo Button1.Left");
    Show("Sample1: TSample");
    Ctrl(Qt::Key_Y);
    EXPECT_EQ(Window()->Instance(), Button1);
    EXPECT_EQ(Button1->Left(), 30);
    EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
}

// A failed write is not recorded; an undo the component refuses shows the error and keeps
// the edit where it was, to be undone once the component takes it.
TEST_F(TUndoTest, FailuresLeaveTheListConsistent)
{
    TypeInto("Ratio", "1..2");
    EXPECT_EQ(Errors->Messages.size(), 1u);
    EXPECT_EQ(History()->UndoCaption(), "Undo") << "a failed write is no edit";
    TypeInto("Level", "9");
    bool refuse = true;
    Window()->Snapshot()->OnCanSet = [&](TPersistent*, const std::string&, const std::string&, PPropInfo) {
        return refuse;
    };
    Window()->Snapshot()->OnSetValue = [](TPersistent*, const std::string&, const std::string&, PPropInfo,
                                          std::string&) { throw EConvertError("Level is locked"); };
    Ctrl(Qt::Key_Z);
    ASSERT_EQ(Errors->Messages.size(), 2u);
    EXPECT_EQ(Errors->Messages.back(), "Level is locked");
    EXPECT_EQ(Sample->Level, 9);
    EXPECT_EQ(Shown("Level"), "9");
    EXPECT_EQ(History()->UndoCaption(), "Undo Sample1.Level");
    EXPECT_EQ(History()->RedoCaption(), "Redo");
    refuse = false;
    Ctrl(Qt::Key_Z);
    EXPECT_EQ(Sample->Level, 5);
    EXPECT_EQ(History()->RedoCaption(), "Redo Sample1.Level");
}

// A freed component takes its records along, whichever page shows; what is left still works.
TEST_F(TUndoTest, AFreedComponentDropsItsEditsAndChanges)
{
    PC->SetChangesPage(true);
    for (bool changesShown : {false, true}) {
        SCOPED_TRACE(changesShown);
        auto* doomed = new TButton(Host.get());
        doomed->SetName("Doomed");
        doomed->SetParent(Host.get());
        PC->Inspect(doomed);
        FocusGrid();
        TypeInto("Caption", "Gone soon");
        Show("Sample1: TSample");
        TypeInto("Level", "9");
        TypeInto("Caption", "Late");
        Show("Doomed: TButton");
        TypeInto("Tag", "4");
        if (changesShown)
            Window()->PageControl1->SetActivePage(History()->TabSheet3());
        EXPECT_EQ(History()->UndoCaption(), "Undo Doomed.Tag");
        ASSERT_EQ(History()->ChangeLines().size(), 4u);
        delete doomed;
        EXPECT_EQ(History()->UndoCaption(), "Undo Sample1.Caption");
        EXPECT_EQ(History()->Undo1()->Caption(), "Undo Sample1.Caption");
        const std::vector<std::string> left{"Sample1.Level  5 -> 9", "Sample1.Caption  Sample -> Late"};
        EXPECT_EQ(History()->ChangeLines(), left);
        EXPECT_EQ(Entries(History()->ChangeList()->Items()), left);
        Ctrl(Qt::Key_Z);
        Ctrl(Qt::Key_Z);
        Ctrl(Qt::Key_Z); // the freed one's edit is gone: nothing more to do
        EXPECT_EQ(Sample->Level, 5);
        EXPECT_EQ(Sample->Caption, "Sample");
        EXPECT_TRUE(History()->ChangeLines().empty());
        Window()->PageControl1->SetActivePageIndex(0);
    }
    EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
}

// With nothing switched on, the keys and the popup are as before and nothing is recorded;
// the switches are stored in form files only when on.
TEST_F(TInspectorTest, UndoListAndChangesPageAreOffUntilSwitchedOn)
{
    EXPECT_FALSE(PC->UndoList());
    EXPECT_FALSE(PC->ChangesPage());
    EXPECT_EQ(Window()->PageControl1->PageCount(), 2);
    EXPECT_FALSE(History()->Undo1()->Visible());
    EXPECT_FALSE(History()->Redo1()->Visible());
    PlaceOn("Level");
    QApplication::processEvents();
    Type("9");
    PressEnter();
    ASSERT_EQ(Sample->Level, 9);
    Grid()->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Sample->Level, 9);
    PC->SetChangesPage(true);
    EXPECT_EQ(Window()->PageControl1->PageCount(), 3);
    EXPECT_EQ(Window()->PageControl1->Pages(2)->Text(), "Changes");
    // The page lists what was changed before it was switched on, too.
    EXPECT_EQ(History()->ChangeLines(), std::vector<std::string>{"Sample1.Level  5 -> 9"});
    EXPECT_EQ(Entries(History()->ChangeList()->Items()), History()->ChangeLines());
    PC->SetChangesPage(false);
    EXPECT_EQ(Window()->PageControl1->PageCount(), 2);
    EXPECT_EQ(History()->TabSheet3(), nullptr);

    const std::string off = WriteComponent(Host.get());
    EXPECT_EQ(off.find("UndoList"), std::string::npos);
    EXPECT_EQ(off.find("ChangesPage"), std::string::npos);
    PC->SetUndoList(true);
    PC->SetChangesPage(true);
    const std::string on = WriteComponent(Host.get());
    EXPECT_NE(on.find("UndoList = True"), std::string::npos);
    EXPECT_NE(on.find("ChangesPage = True"), std::string::npos);
}

// `changes` pasted into `original` as a developer does: each property line replaces the one
// of the same name in the block of the same name, or joins it.
void Paste(TFormObject& original, const TFormObject& changes)
{
    for (const TFormProperty& line : changes.Properties) {
        std::erase_if(original.Properties, [&](const TFormProperty& p) { return p.Name == line.Name; });
        original.Properties.push_back(line);
    }
    for (const TFormObject& child : changes.Children) {
        auto it = std::find_if(original.Children.begin(), original.Children.end(),
                               [&](const TFormObject& o) { return o.Name == child.Name; });
        ASSERT_NE(it, original.Children.end()) << child.Name << " nested where the form does not nest it";
        Paste(*it, child);
    }
}

// The page lists each changed property once, newest last, and drops one changed back; the
// copied text, pasted into the unchanged form's file, reads back into a form holding the
// changed values; a reference to a component of another form is listed but left out.
TEST_F(TUndoTest, ChangesPageAndItsFormTextReadBackIntoAFreshForm)
{
    PC->SetAutoShow(false);
    auto* panel = new TPanel(Host.get());
    panel->SetName("Panel1");
    panel->SetParent(Host.get());
    auto* inner = new TButton(Host.get());
    inner->SetName("Inner");
    inner->SetParent(panel);
    inner->SetCaption("Inner");
    const std::string original = WriteComponent(Host.get());
    auto stranger = std::make_unique<TForm>(nullptr);
    stranger->SetName("Stranger");
    auto* foreign = new TButton(stranger.get());
    foreign->SetName("Foreign");

    PC->SetChangesPage(true);
    PC->Inspect(Host.get());
    FocusGrid();
    Show("Button1: TButton");
    TypeInto("Left", "30");
    TypeInto("Caption", "Go 'now'");
    Show("Inner: TButton");
    TypeInto("Top", "17");
    ChooseFor("Visible", "False");
    Show("Host: TForm");
    TypeInto("Caption", "Tuned");
    Show("Button1: TButton");
    TypeInto("Left", "31");
    Show("Sample1: TSample");
    TypeInto("Level", "9");
    PlaceOn("Offset"); // the same row takes an editor again after another one
    ClickAway();
    TypeInto("Level", "5"); // back to where it was: no change any more
    // Button1.Left, changed again last, is the newest line.
    const std::vector<std::string> lines{"Button1.Caption   -> Go 'now'", "Inner.Top  0 -> 17",
                                         "Inner.Visible  True -> False", "Host.Caption   -> Tuned",
                                         "Button1.Left  208 -> 31"};
    EXPECT_EQ(History()->ChangeLines(), lines);
    EXPECT_EQ(Entries(History()->ChangeList()->Items()), lines);

    // A reference to a component the form does not own.
    auto* partner = new TButton(Host.get());
    partner->SetName("Partner2");
    Sample->SetPartner(partner);
    PC->Inspect(Sample);
    FocusGrid();
    // The drop-down offers the form's buttons only; the host sets the foreign one through
    // the window's write path as a host hook would.
    Window()->Snapshot()->OnCanSet = [](TPersistent*, const std::string&, const std::string&, PPropInfo p) {
        return p->Name == "Partner";
    };
    Window()->Snapshot()->OnSetValue = [&](TPersistent*, const std::string&, const std::string&, PPropInfo,
                                           std::string& shown) {
        Sample->SetPartner(foreign);
        shown = "(TButton)";
    };
    ChooseFor("Partner", "Button2");
    ASSERT_EQ(Sample->Partner(), foreign);
    ASSERT_EQ(History()->ChangeLines().size(), lines.size() + 1);
    EXPECT_EQ(History()->ChangeLines().back(),
              "Sample1.Partner  Partner2 -> Foreign  (not in the form text: Foreign is not owned by Host)");

    WidgetOf(Window())->activateWindow();
    Window()->PageControl1->SetActivePage(History()->TabSheet3());
    QTest::mouseClick(WidgetOf(History()->CopyChanges()), Qt::LeftButton);
    const std::string text = ClipboardText();
    EXPECT_EQ(text, History()->ChangesFormText());
    EXPECT_EQ(text.find("Partner"), std::string::npos);
    EXPECT_NE(text.find("  object Panel1: TPanel\n    object Inner: TButton\n      Top = 17\n"), std::string::npos) << text;

    // Read by the reader on its own, then pasted into the unchanged form's file.
    TFormObject changes = ParseForm(text);
    TFormObject form = ParseForm(original);
    Paste(form, changes);
    std::unique_ptr<TForm> fresh = ReadComponent<TForm>(PrintForm(form));
    ASSERT_NE(fresh, nullptr);
    struct TCompared {
        TComponent* live;
        const char* prop;
    };
    const TCompared compared[] = {{Button1, "Left"}, {Button1, "Caption"}, {inner, "Top"}, {inner, "Visible"},
                                  {Host.get(), "Caption"}, {Sample, "Level"}};
    for (const TCompared& c : compared) {
        SCOPED_TRACE(c.prop);
        TComponent* read = c.live == Host.get() ? fresh.get() : fresh->FindComponent(c.live->Name());
        ASSERT_NE(read, nullptr);
        PPropInfo prop = c.live->ClassType()->FindProperty(c.prop);
        EXPECT_EQ(PropertyText(read, prop), PropertyText(c.live, prop));
    }
    EXPECT_EQ(static_cast<TSample*>(fresh->FindComponent("Sample1"))->Partner(), nullptr);
    // The README's picture of the page.
    Window()->SetBounds(300, 0, 420, 330);
    QApplication::processEvents();
    SavePictureOnRequest(WidgetOf(Window())->grab().toImage(), "changes.png");
    PC->Inspect(Button1);
}

} // namespace inspectorundotest
