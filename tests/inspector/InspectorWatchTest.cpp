// What differs and live values, driven as a person does: bold rows, the row menu's "Reset to
// default" and "Revert", values re-read while the window shows them; and freeing the shown
// component in the middle of a refresh.
#include "InspectorFixture.h"

#include "platform/classes/FormWriter.h"
#include "platform/controls/menus/qt/QtMenus.h"
#include "platform/rtl/Conversions.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
#include <QtTest/QTest>

using namespace inspectortest;
using oi::test::WidgetOf;

namespace {

// The regions the grid's widget repaints.
class TPaintLog : public QObject {
public:
    explicit TPaintLog(QWidget* widget) : FWidget(widget) { widget->installEventFilter(this); }
    ~TPaintLog() override
    {
        if (FWidget)
            FWidget->removeEventFilter(this);
    }
    std::vector<QRegion> Regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }

private:
    QPointer<QWidget> FWidget;
};

class TWatchTest : public TInspectorTest {
protected:
    void ShowButton()
    {
        PC->Inspect(Button1);
        QApplication::processEvents();
    }
    // Chooses an entry of the window's own menu, opened over a value cell.
    void ChooseWindowEntry(TMenuItem* item) { ChooseFromPopup(Grid(), CellPoint(0, 1), Window()->PopupMenu1, item); }
    // Opens the row menu with a right click on the name of `label`; the open menu.
    QMenu* OpenRowMenu(const std::string& label)
    {
        const int32_t row = RowOf(label);
        EXPECT_GE(row, 0) << label;
        QTest::mouseClick(WidgetOf(Grid()), Qt::RightButton, {}, CellPoint(row, 0));
        QMenu* menu = Watch()->RowMenu()->Private()->Popup;
        if (!menu || !QTest::qWaitForWindowExposed(menu))
            return nullptr;
        return menu;
    }
    // Through the window, as a person: a 9 typed after Left's value, True chosen for Cancel.
    void ChangeLeftAndCancel()
    {
        PlaceOn("Left");
        Type("9");
        PressEnter();
        ClickAway();
        PlaceOn("Cancel");
        Choose(Window()->EditCombo, "True");
        ClickAway();
    }
    void ClickEntry(QMenu* menu, TMenuItem* item)
    {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item->Private()->Action).center());
        QApplication::processEvents();
    }
    // The pixels of a cell as the grid draws it now.
    QImage CellPicture(int32_t row, int32_t col)
    {
        const TRect cell = Grid()->CellRect(col, row);
        return WidgetOf(Grid())->grab(QRect(cell.Left, cell.Top, cell.Width(), cell.Height())).toImage();
    }
    // Ctrl+<key> in the grid of the active window, as the person's keyboard gives it.
    void Ctrl(Qt::Key key)
    {
        WidgetOf(Window())->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Window())));
        Grid()->SetFocus();
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    }
    // Waits for `ticks` live refreshes.
    static void WaitTicks(int ticks) { QTest::qWait(ticks * 250 + 100); }
};

TEST_F(TWatchTest, AllOffInANewWindowStoredOnlyWhenOn)
{
    EXPECT_FALSE(PC->ShowDiffering());
    EXPECT_FALSE(PC->LiveRefresh());
    EXPECT_FALSE(Grid()->OnDrawCell.Assigned());
    for (int32_t row = 0; row < Grid()->RowCount(); ++row)
        EXPECT_FALSE(Watch()->RowDiffers(row));
    // The entries follow "Always on top" and the entries before them.
    TMenuItem* items = Window()->PopupMenu1->Items();
    const int count = items->Count();
    ASSERT_GE(count, 2);
    EXPECT_EQ(items->Items(count - 2), Watch()->Differs1());
    EXPECT_EQ(items->Items(count - 1), Watch()->Live1());
    EXPECT_EQ(Watch()->Differs1()->Caption(), "What differs");
    EXPECT_EQ(Watch()->Live1()->Caption(), "Live values");
    std::string text = WriteComponent(Host.get());
    EXPECT_EQ(text.find("ShowDiffering"), std::string::npos);
    EXPECT_EQ(text.find("LiveRefresh"), std::string::npos);
    PC->SetShowDiffering(true);
    PC->SetLiveRefresh(true);
    text = WriteComponent(Host.get());
    EXPECT_NE(text.find("ShowDiffering = True"), std::string::npos);
    EXPECT_NE(text.find("LiveRefresh = True"), std::string::npos);
    // A right click on a name opens the window's own menu while the addition is off.
    PC->SetShowDiffering(false);
    QTest::mouseClick(WidgetOf(Grid()), Qt::RightButton, {}, CellPoint(0, 0));
    QMenu* menu = Window()->PopupMenu1->Private()->Popup;
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    menu->close();
    EXPECT_TRUE(!Watch()->RowMenu()->Private()->Popup || !Watch()->RowMenu()->Private()->Popup->isVisible());
}

TEST_F(TWatchTest, BoldRowsFollowDefaultsAndTheWritersRule)
{
    ShowButton();
    ChooseWindowEntry(Watch()->Differs1());
    ASSERT_TRUE(PC->ShowDiffering());
    ASSERT_TRUE(Watch()->Differs1()->Checked());
    struct TCase {
        const char* Label;
        bool Differs;
    };
    // Declared defaults (Cancel, Enabled, Cursor, ModalResult) compare with the default;
    // the others differ when a form file holds them (Left always, Hint only when not empty).
    const TCase cases[] = {{"Cancel", false}, {"Enabled", false}, {"Cursor", false}, {"ModalResult", false},
                           {"Hint", false},   {"Left", true},     {"Caption", false},
                           // a form file holds the name in the object's line, not as a property
                           {"Name", false}};
    for (const TCase& c : cases) {
        const int32_t row = RowOf(c.Label);
        ASSERT_GE(row, 0) << c.Label;
        EXPECT_EQ(Watch()->RowDiffers(row), c.Differs) << c.Label;
    }
    // Bold is drawn: the name cell of a differing row changes its pixels, another does not.
    const int32_t left = RowOf("Left"), hint = RowOf("Hint");
    const QImage boldLeft = CellPicture(left, 0), plainHint = CellPicture(hint, 0);
    ChooseWindowEntry(Watch()->Differs1());
    EXPECT_FALSE(PC->ShowDiffering());
    EXPECT_NE(CellPicture(left, 0), boldLeft);
    EXPECT_EQ(CellPicture(hint, 0), plainHint);
    ChooseWindowEntry(Watch()->Differs1());

    // Edits through the window change the look at once.
    struct TEdit {
        const char* Label;
        const char* Typed; // into the text editor; null: chosen in the drop-down
        const char* Chosen;
        bool Differs;
    };
    const TEdit edits[] = {{"Hint", "tip", nullptr, true}, {"Cancel", nullptr, "True", true},
                           {"Cursor", nullptr, "crHelp", true}, {"Cancel", nullptr, "False", false}};
    for (const TEdit& e : edits) {
        ClickAway();
        PlaceOn(e.Label);
        if (e.Typed) {
            Type(e.Typed);
            PressEnter();
        } else {
            Choose(Window()->EditCombo, e.Chosen);
            ClickAway();
        }
        EXPECT_EQ(Watch()->RowDiffers(RowOf(e.Label)), e.Differs) << e.Label;
    }
    EXPECT_EQ(Button1->Hint(), "tip");
    EXPECT_EQ(Button1->Cursor(), crHelp);
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TWatchTest, RowMenuResetsAndRevertsThroughTheCommitPath)
{
    ShowButton();
    PC->SetShowDiffering(true);
    const int32_t startLeft = Button1->Left();
    ChangeLeftAndCancel();
    ASSERT_EQ(Button1->Left(), startLeft * 10 + 9);
    ASSERT_TRUE(Button1->Cancel());

    struct TCase {
        const char* Label;
        bool CanReset;
        bool CanRevert;
        TMenuItem* (TWatchPart::*Chosen)() const; // null: the menu is closed
        const char* Shown;                  // the cell afterwards
    };
    const std::string startText = IntToStr(startLeft);
    const TCase cases[] = {
        {"Enabled", true, false, nullptr, "True"},
        {"Left", false, true, &TWatchPart::Revert1, startText.c_str()},
        {"Left", false, false, nullptr, startText.c_str()},
        {"Cancel", true, true, &TWatchPart::ResetDefault1, "False"},
        {"Cancel", true, false, nullptr, "False"},
    };
    for (const TCase& c : cases) {
        QMenu* menu = OpenRowMenu(c.Label);
        ASSERT_NE(menu, nullptr) << c.Label;
        EXPECT_EQ(Watch()->ResetDefault1()->Enabled(), c.CanReset) << c.Label;
        EXPECT_EQ(Watch()->Revert1()->Enabled(), c.CanRevert) << c.Label;
        if (c.Chosen)
            ClickEntry(menu, (Watch()->*c.Chosen)());
        else
            menu->close();
        EXPECT_EQ(Shown(c.Label), c.Shown) << c.Label;
    }
    EXPECT_EQ(Button1->Left(), startLeft);
    EXPECT_FALSE(Button1->Cancel());
    EXPECT_FALSE(Watch()->RowDiffers(RowOf("Cancel")));
    // A right click on a value still opens the window's own menu.
    QTest::mouseClick(WidgetOf(Grid()), Qt::RightButton, {}, CellPoint(RowOf("Left"), 1));
    QMenu* own = Window()->PopupMenu1->Private()->Popup;
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(own));
    own->close();
    EXPECT_TRUE(Errors->Messages.empty());
}

// Reset and Revert are writes of the window like a typed one: they join the undo list.
TEST_F(TWatchTest, ResetAndRevertJoinTheUndoList)
{
    ShowButton();
    PC->SetShowDiffering(true);
    PC->SetUndoList(true);
    const int32_t startLeft = Button1->Left();
    ChangeLeftAndCancel();
    ASSERT_EQ(Button1->Left(), startLeft * 10 + 9);
    ASSERT_TRUE(Button1->Cancel());
    QMenu* menu = OpenRowMenu("Left");
    ASSERT_NE(menu, nullptr);
    ClickEntry(menu, Watch()->Revert1());
    menu = OpenRowMenu("Cancel");
    ASSERT_NE(menu, nullptr);
    ClickEntry(menu, Watch()->ResetDefault1());
    ASSERT_EQ(Button1->Left(), startLeft);
    ASSERT_FALSE(Button1->Cancel());
    EXPECT_EQ(History()->UndoCaption(), "Undo Button1.Cancel");

    Ctrl(Qt::Key_Z); // the reset
    EXPECT_TRUE(Button1->Cancel());
    EXPECT_EQ(Shown("Cancel"), "True");
    Ctrl(Qt::Key_Z); // the revert
    EXPECT_EQ(Button1->Left(), startLeft * 10 + 9);
    Ctrl(Qt::Key_Y);
    EXPECT_EQ(Button1->Left(), startLeft);
    EXPECT_EQ(Shown("Left"), IntToStr(startLeft));
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TWatchTest, RowMenuWritesThroughTheHooksAndReportsTheirErrors)
{
    ShowButton();
    PC->SetShowDiffering(true);
    PlaceOn("Cancel");
    Choose(Window()->EditCombo, "True");
    ClickAway();
    std::vector<std::string> written;
    bool refuse = true;
    Window()->Snapshot()->OnCanSet = [](TPersistent*, const std::string&, const std::string&, PPropInfo) {
        return true;
    };
    Window()->Snapshot()->OnSetValue = [&](TPersistent* instance, const std::string& name, const std::string& value,
                                           PPropInfo prop, std::string& result) {
        written.push_back(name + "=" + value);
        if (refuse)
            throw Exception("refused by the host");
        AssignPropertyText(instance, name, value, prop, result);
    };
    QMenu* menu = OpenRowMenu("Cancel");
    ASSERT_NE(menu, nullptr);
    ClickEntry(menu, Watch()->ResetDefault1());
    EXPECT_EQ(written, (std::vector<std::string>{"Cancel=False"}));
    ASSERT_EQ(Errors->Messages.size(), 1u);
    EXPECT_EQ(Errors->Messages[0], "refused by the host");
    EXPECT_EQ(Shown("Cancel"), "True");
    EXPECT_TRUE(Button1->Cancel());
    refuse = false;
    menu = OpenRowMenu("Cancel");
    ASSERT_NE(menu, nullptr);
    ClickEntry(menu, Watch()->Revert1());
    EXPECT_EQ(written.back(), "Cancel=False");
    EXPECT_EQ(Shown("Cancel"), "False");
    EXPECT_FALSE(Button1->Cancel());
}

TEST_F(TWatchTest, LiveValuesRepaintOnlyChangedCellsAndKeepEditors)
{
    ShowButton();
    // Off: the window shows a snapshot.
    Button1->SetLeft(61);
    WaitTicks(2);
    EXPECT_NE(Shown("Left"), "61");
    ChooseWindowEntry(Watch()->Live1());
    ASSERT_TRUE(PC->LiveRefresh());
    WaitTicks(1);
    EXPECT_EQ(Shown("Left"), "61");
    Grid()->SetRow(RowOf("Caption"));
    const int32_t selected = Grid()->Row(), top = Grid()->TopRow();
    // Until the mark of that change has faded.
    WaitTicks(5);

    TPaintLog paints(WidgetOf(Grid()));
    // Nothing changed: nothing is drawn.
    WaitTicks(3);
    EXPECT_TRUE(paints.Regions.empty());

    struct TCase {
        const char* Label;
        std::function<void()> Change;
        const char* Shown;
    };
    const TCase cases[] = {
        {"Left", [&] { Button1->SetLeft(17); }, "17"},
        {"Hint", [&] { Button1->SetHint("live"); }, "live"},
        {"ModalResult", [&] { Button1->SetModalResult(mrCancel); }, "mrCancel"},
    };
    // The value cells changed so far (with their lines): the marks of earlier ones fade meanwhile.
    QRegion allowed;
    for (const TCase& c : cases) {
        paints.Regions.clear();
        c.Change();
        WaitTicks(1);
        const int32_t row = RowOf(c.Label);
        EXPECT_EQ(Shown(c.Label), c.Shown) << c.Label;
        EXPECT_TRUE(Watch()->CellMarked(Grid(), row)) << c.Label;
        const TRect cell = Grid()->CellRect(1, row);
        allowed += QRect(cell.Left, cell.Top, cell.Width() + 1, cell.Height() + 1);
        ASSERT_FALSE(paints.Regions.empty()) << c.Label;
        for (const QRegion& region : paints.Regions)
            EXPECT_TRUE(allowed.intersected(region) == region) << c.Label;
        EXPECT_EQ(Grid()->Row(), selected);
        EXPECT_EQ(Grid()->TopRow(), top);
    }
    // Marks fade.
    WaitTicks(5);
    EXPECT_FALSE(Watch()->CellMarked(Grid(), RowOf("Left")));

    // An open editor the user changed keeps its text; an unchanged one takes the new value.
    ClickAway();
    PlaceOn("Width");
    Button1->SetWidth(88);
    WaitTicks(1);
    EXPECT_EQ(Window()->EditText->Text(), "88");
    Type("5");
    Button1->SetWidth(44);
    WaitTicks(1);
    EXPECT_EQ(Window()->EditText->Text(), "885");
    EXPECT_TRUE(Window()->EditText->Visible());
    PressEnter();
    EXPECT_EQ(Button1->Width(), 885);
    EXPECT_TRUE(Errors->Messages.empty());
}

// After every kind of change the status line shows the current row's current text, never
// the text the row had when it was selected.
TEST_F(TWatchTest, TheStatusLineFollowsEveryChangeOfTheCurrentRow)
{
    ShowButton();
    PC->SetShowDiffering(true);
    PC->SetUndoList(true);
    PC->SetLiveRefresh(true);
    auto status = [&] { return Window()->StatusBar1->Panels()->Items(0)->Text(); };
    // The row's name clicked (which places nothing), then its menu entry chosen.
    auto fromRowMenu = [&](const char* label, TMenuItem* (TWatchPart::*entry)() const) {
        QTest::mouseClick(WidgetOf(Grid()), Qt::LeftButton, {}, CellPoint(RowOf(label), 0));
        QMenu* menu = OpenRowMenu(label);
        ASSERT_NE(menu, nullptr) << label;
        ClickEntry(menu, (Watch()->*entry)());
    };
    const std::string left = IntToStr(Button1->Left());
    struct TCase {
        const char* name;
        const char* label;
        std::function<void()> change;
        std::function<std::string()> now;
    };
    const TCase cases[] = {
        {"a form's colour chosen and Enter", "Color", [&] {
             PC->Inspect(Host.get());
             PlaceOn("Color");
             Choose(Window()->CColor, "clYellow");
             oi::test::PressKey(Qt::Key_Return);
         }, [] { return std::string("clYellow"); }},
        {"a number typed and Enter", "Left", [&] {
             ShowButton();
             PlaceOn("Left");
             QApplication::processEvents();
             Type("7");
             PressEnter();
         }, [&] { return IntToStr(Button1->Left()); }},
        {"undo", "Left", [&] { Ctrl(Qt::Key_Z); }, [&] { return left; }},
        {"redo", "Left", [&] { Ctrl(Qt::Key_Y); }, [&] { return IntToStr(Button1->Left()); }},
        {"revert", "Left", [&] { fromRowMenu("Left", &TWatchPart::Revert1); }, [&] { return left; }},
        {"a live change", "Left", [&] {
             Button1->SetLeft(123);
             WaitTicks(1);
         }, [] { return std::string("123"); }},
        {"reset", "Tag", [&] {
             Button1->SetTag(4);
             WaitTicks(1);
             fromRowMenu("Tag", &TWatchPart::ResetDefault1);
         }, [] { return std::string("0"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        ASSERT_EQ(Grid()->Row(), RowOf(c.label)) << "the row changed is the current one";
        EXPECT_EQ(Shown(c.label), c.now());
        EXPECT_EQ(status(), "Property: " + std::string(c.label) + ", Value:" + c.now());
    }
    EXPECT_EQ(Button1->Tag(), 0);
    EXPECT_TRUE(Errors->Messages.empty());
}

// Undo and redo are writes like any other: the bold marks follow them.
TEST_F(TWatchTest, UndoAndRedoRefreshWhatDiffers)
{
    ShowButton();
    PC->SetShowDiffering(true);
    PC->SetUndoList(true);
    Button1->SetCancel(true);
    ShowButton();
    PlaceOn("Cursor");
    Choose(Window()->EditCombo, "crHandPoint");
    ClickAway();
    QMenu* menu = OpenRowMenu("Cancel");
    ASSERT_NE(menu, nullptr);
    ClickEntry(menu, Watch()->ResetDefault1());
    ASSERT_EQ(Button1->Cursor(), crHandPoint);
    ASSERT_FALSE(Button1->Cancel());
    struct TCase {
        const char* name;
        Qt::Key key;
        bool cursorBold, cancelBold;
    };
    const TCase cases[] = {
        {"the reset undone", Qt::Key_Z, true, true},
        {"the cursor undone", Qt::Key_Z, false, true},
        {"the cursor redone", Qt::Key_Y, true, true},
        {"the reset redone", Qt::Key_Y, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ctrl(c.key);
        EXPECT_EQ(Watch()->RowDiffers(RowOf("Cursor")), c.cursorBold);
        EXPECT_EQ(Watch()->RowDiffers(RowOf("Cancel")), c.cancelBold);
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TWatchTest, FreeingTheShownComponentDuringARefreshLeavesNothingBehind)
{
    ShowButton();
    PC->SetShowDiffering(true);
    PC->SetLiveRefresh(true);
    // A host filter that frees the shown button while a refresh shows its new Left.
    bool freeNow = false;
    Window()->SetPropertyFilter([&](std::string&, std::string& value, TPersistent*, PPropInfo prop, bool&) {
        if (freeNow && prop->Name == "Left" && value == "55") {
            freeNow = false;
            delete Button1;
            Button1 = nullptr;
        }
    });
    ShowButton();
    freeNow = true;
    Button1->SetLeft(55);
    WaitTicks(2);
    EXPECT_EQ(Button1, nullptr);
    EXPECT_EQ(Window()->Instance(), nullptr);
    EXPECT_EQ(Window()->Snapshot(), nullptr);
    // Freed while its row menu is open, between two refreshes: the menu's entry writes nothing.
    PC->Inspect(Button2);
    PlaceOn("Left");
    Type("1");
    PressEnter();
    const int32_t before = Sample->Grade;
    QMenu* menu = OpenRowMenu("Left");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Watch()->Revert1()->Enabled());
    delete Button2;
    Button2 = nullptr;
    WaitTicks(1);
    if (menu->isVisible())
        ClickEntry(menu, Watch()->Revert1());
    EXPECT_EQ(Sample->Grade, before);
    EXPECT_EQ(Window()->Instance(), nullptr);
    EXPECT_TRUE(Errors->Messages.empty());
}

} // namespace
