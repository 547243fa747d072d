// Rows that show only what is there: a referred component freed or replaced, a getter that
// raises, and the changes page's reason for a change the copied text leaves out.
#include "InspectorFixture.h"

#include "platform/controls/extras/Clipbrd.h"
#include "platform/rtl/Conversions.h"

#include <QApplication>
#include <QImage>
#include <QtTest/QTest>

using namespace inspectortest;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace rowstest {

class TRowsTest : public TInspectorTest {
protected:
    void FocusGrid()
    {
        WidgetOf(Window())->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Window())));
        Grid()->SetFocus();
    }
    void Ctrl(Qt::Key key)
    {
        FocusGrid();
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    }
    std::string Status() const { return Window()->StatusBar1->Panels()->Items(0)->Text(); }
    // The row's entry in the window's snapshot.
    TEProperty* Entry(const std::string& name) const { return Window()->Snapshot()->PropertyRows().Find(name); }
    // Ctrl+F and `text` typed into the search strip.
    void Search(const std::string& text)
    {
        FocusGrid();
        oi::test::PressKey(Qt::Key_F, Qt::ControlModifier);
        Find()->SearchEdit()->SetText("");
        Type(text);
    }
    void EndSearch() { oi::test::PressKey(Qt::Key_Escape); }
};

// The darkest pixel of a grid cell: its text's colour.
int Darkest(TStringGrid* grid, int32_t row)
{
    const TRect cell = grid->CellRect(1, row);
    const QImage image =
        WidgetOf(grid)->grab(QRect(cell.Left, cell.Top, cell.Width(), cell.Height())).toImage();
    int darkest = 255 * 3;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            darkest = std::min(darkest, c.red() + c.green() + c.blue());
        }
    return darkest;
}

// The menu row shows the name of the menu the form holds now, whichever way it changed, and no
// row keeps a freed menu: its link is empty, and searching, refilling, undoing and switching
// pages show the form's menu as it is.
TEST_F(TRowsTest, AReferenceRowFollowsAReplacedMenuAndLetsGoOfAFreedOne)
{
    auto* menu2 = new TMainMenu(Host.get());
    menu2->SetName("MainMenu2");
    PC->SetUndoList(true);
    PC->Inspect(Host.get());
    ASSERT_EQ(Shown("Menu"), "MainMenu1");

    PlaceOn("Menu");
    Choose(Window()->EditCombo, "MainMenu2");
    ClickAway();
    ASSERT_EQ(Host->Menu(), menu2);
    EXPECT_EQ(Shown("Menu"), "MainMenu2");
    EXPECT_EQ(Entry("Menu")->ObjectValue.Get(), menu2) << "a commit refreshes the row's object";
    Search("men");
    EXPECT_EQ(Shown("Menu"), "MainMenu2");
    EndSearch();

    Ctrl(Qt::Key_Z);
    ASSERT_EQ(Host->Menu(), MainMenu1);
    EXPECT_EQ(Shown("Menu"), "MainMenu1");
    EXPECT_EQ(Entry("Menu")->ObjectValue.Get(), MainMenu1) << "an undo refreshes the row's object";

    // Freed by the host while the window shows it, then while a search shows it.
    struct TCase {
        const char* name;
        bool searching;
    };
    const TCase cases[] = {{"shown", false}, {"during a search", true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMainMenu* doomed = Host->Menu();
        ASSERT_NE(doomed, nullptr);
        if (c.searching)
            Search("men");
        delete doomed;
        ASSERT_EQ(Host->Menu(), nullptr);
        EXPECT_EQ(Entry("Menu")->ObjectValue.Get(), nullptr) << "no row keeps the freed menu";
        EXPECT_EQ(Shown("Menu"), "(TMainMenu)");
        Search("menu");
        EXPECT_EQ(Shown("Menu"), "(TMainMenu)");
        EndSearch();
        Window()->PageControl1->SetActivePageIndex(1);
        Window()->PageControl1->SetActivePageIndex(0);
        EXPECT_EQ(Shown("Menu"), "(TMainMenu)");
        // Undo finds nothing of the freed menu to write back.
        Ctrl(Qt::Key_Z);
        EXPECT_EQ(Host->Menu(), nullptr);
        EXPECT_EQ(Shown("Menu"), "(TMainMenu)");
        if (!c.searching) {
            Host->SetMenu(menu2);
            PC->Inspect(Host.get());
            ASSERT_EQ(Shown("Menu"), "MainMenu2");
        }
    }
    EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
}

// A getter that raises costs its own row only: the other rows show and edit as ever, the failing
// one shows the error greyed, refuses an editor with that message and shows it in the status
// line; once the getter reads again, the row is whole.
TEST_F(TRowsTest, AGetterThatRaisesCostsItsRowOnly)
{
    TSample::FragileRaises = true;
    PC->Inspect(Button1);
    Choose(Window()->ListComp, "Sample1: TSample");
    EXPECT_TRUE(Errors->Messages.empty());
    ASSERT_EQ(Window()->Instance(), Sample);
    EXPECT_EQ(Grid()->RowCount(), Window()->Snapshot()->PropertyCount);
    EXPECT_EQ(Shown("Fragile"), "Fragile cannot be read");
    EXPECT_EQ(Shown("Level"), "5");
    EXPECT_GT(Darkest(Grid(), RowOf("Fragile")), Darkest(Grid(), RowOf("Level")) + 60) << "greyed";

    struct TCase {
        const char* name;
        std::function<void()> open;
    };
    const TCase cases[] = {
        {"a click", [&] { PlaceOn("Fragile"); }},
        {"F2", [&] {
             FocusGrid();
             Grid()->SetRow(RowOf("Fragile"));
             oi::test::PressKey(Qt::Key_F2);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceOn("Level");
        ClickAway();
        Errors->Messages.clear();
        c.open();
        ASSERT_EQ(Errors->Messages.size(), 1u);
        EXPECT_EQ(Errors->Messages[0], "Fragile cannot be read");
        EXPECT_FALSE(Window()->EditText->Visible());
        EXPECT_EQ(Status(), "Property: Fragile, Value:Fragile cannot be read");
    }
    Errors->Messages.clear();
    PlaceOn("Level");
    QApplication::processEvents();
    Type("9");
    PressEnter();
    EXPECT_EQ(Sample->Level, 9);

    // The getter reads again: a live refresh makes the row whole and editable.
    TSample::FragileRaises = false;
    PC->SetLiveRefresh(true);
    QTest::qWait(400);
    EXPECT_EQ(Shown("Fragile"), "1");
    EXPECT_EQ(Entry("Fragile")->ReadError, "");
    PlaceOn("Fragile");
    EXPECT_TRUE(Window()->EditText->Visible());
    EXPECT_TRUE(Errors->Messages.empty());
}

// A reference change the copied text leaves out says why on its page line, also when the
// referred component moved out of the form's reach after the line was made.
TEST_F(TRowsTest, TheChangesPageSaysWhyACopiedTextLeavesAReferenceOut)
{
    auto* partner = new TButton(Host.get());
    partner->SetName("Partner2");
    PC->SetChangesPage(true);
    PC->Inspect(Sample);
    PlaceOn("Partner");
    Choose(Window()->EditCombo, "Partner2");
    ClickAway();
    ASSERT_EQ(Sample->Partner(), partner);
    Window()->PageControl1->SetActivePage(History()->TabSheet3());
    const std::vector<std::string> inReach{"Sample1.Partner  nil -> Partner2"};
    ASSERT_EQ(Entries(History()->ChangeList()->Items()), inReach);

    // Moved under the panel's ownership: the form's text cannot name it any more.
    Host->RemoveComponent(partner);
    Button2->InsertComponent(partner);
    WidgetOf(Window())->activateWindow();
    QTest::mouseClick(WidgetOf(History()->CopyChanges()), Qt::LeftButton);
    EXPECT_EQ(ClipboardText().find("Partner"), std::string::npos);
    const std::vector<std::string> lines = Entries(History()->ChangeList()->Items());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Sample1.Partner  nil -> Partner2  (not in the form text: Partner2 is not owned by Host)");
    Button2->RemoveComponent(partner);
    Host->InsertComponent(partner);
    EXPECT_TRUE(Errors->Messages.empty());
}

} // namespace rowstest
