// The inspector's grid from the keyboard alone, and as assistive technology sees it.
#include "InspectorFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QtTest/QTest>

#include <functional>

using namespace inspectortest;
using oi::test::PressKey;
using oi::test::WidgetOf;

namespace {


// The null check comes first, so this can be asked while no editor is active; an editor that
// exists but is hidden counts as not shown.
bool EditorShown(const TFrmProperties* window)
{
    return window->ActiveEditor() && window->ActiveEditor()->Visible();
}

} // namespace

TEST_F(TInspectorTest, TheArrowAndPageKeysMoveTheRowAndPlaceNoEditor)
{
    Grid()->SetFocus();
    // Rows count from 0, so the last one is the count less one. A page is at least one row, which
    // keeps the expected PageUp and PageDown rows apart from the start row even when the grid
    // reports no visible rows.
    const int32_t last = Grid()->RowCount() - 1;
    const int32_t page = std::max(Grid()->VisibleRowCount(), 1);
    struct TCase {
        Qt::Key key;
        int32_t row;
    };
    // The keys run as one sequence with no reset between them, so each expected row depends on the
    // one before, and the first Down needs row 0 selected. With 30 rows and 10 visible, End gives
    // 29, PageUp 19, Home 0 and PageDown 10.
    const TCase cases[] = {
        {Qt::Key_Down, 1},          {Qt::Key_Home, 0},          {Qt::Key_Down, 1},
        {Qt::Key_Down, 2},          {Qt::Key_Up, 1},
        {Qt::Key_End, last},        {Qt::Key_PageUp, std::max(last - page, 0)},
        {Qt::Key_Home, 0},          {Qt::Key_PageDown, std::min(page, last)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.key);
        PressKey(c.key);
        EXPECT_EQ(Grid()->Row(), c.row);
        EXPECT_FALSE(EditorShown(Window()));
        // The status bar follows the selected row although no editor is placed.
        EXPECT_EQ(Window()->StatusBar1->Panels()->Items(0)->Text(),
                  "Property: " + Grid()->Cells(0, c.row) + ", Value:" + Grid()->Cells(1, c.row));
    }
}

TEST_F(TInspectorTest, EnterAndF2PlaceTheEditorEscapeDropsItTabMovesOn)
{
    TFrmProperties* w = Window();
    // Walks down from the first row until the name column matches. Stopping at the last row makes
    // a missing label fail the assertion instead of looping for ever.
    auto goTo = [&](const std::string& label) {
        Grid()->SetFocus();
        PressKey(Qt::Key_Home);
        while (Grid()->Cells(0, Grid()->Row()) != label && Grid()->Row() < Grid()->RowCount() - 1)
            PressKey(Qt::Key_Down);
        ASSERT_EQ(Grid()->Cells(0, Grid()->Row()), label);
    };
    struct TCase {
        const char* name;
        const char* label;
        Qt::Key open;
        // The focused widget is looked up when the case runs, so the typing reaches the editor
        // that the open key has just placed.
        std::function<void()> keys;
        std::function<bool()> written;
        const char* shown;       // the cell afterwards
        int32_t next;            // the row, from the edited one, whose editor has the focus afterwards; 0: none
    };
    // The cases share one Sample and their order matters: the first writes 7 to Level, and the
    // Escape case proves its 9 was dropped by finding that 7 still there. The last case needs
    // Enabled to be True, so that Up moves to False.
    const TCase cases[] = {
        {"Enter, typing, Enter", "Level", Qt::Key_Return, [] { QTest::keyClicks(QApplication::focusWidget(), "7"); PressKey(Qt::Key_Return); },
         [&] { return Sample->Level == 7; }, "7", 0},
        {"F2, typing, Escape", "Level", Qt::Key_F2, [] { QTest::keyClicks(QApplication::focusWidget(), "9"); PressKey(Qt::Key_Escape); },
         [&] { return Sample->Level == 7; }, "7", 0},
        {"Enter, typing, Tab", "Offset", Qt::Key_Return, [] { QTest::keyClicks(QApplication::focusWidget(), "-8"); PressKey(Qt::Key_Tab); },
         [&] { return Sample->Offset == -8; }, "-8", 1},
        {"Enter, typing, Shift+Tab", "Offset", Qt::Key_Return,
         [] { QTest::keyClicks(QApplication::focusWidget(), "4"); PressKey(Qt::Key_Backtab, Qt::ShiftModifier); },
         [&] { return Sample->Offset == 4; }, "4", -1},
        {"Enter on a drop-down (False, True), Up, Enter", "Enabled", Qt::Key_Return,
         [] { PressKey(Qt::Key_Up); PressKey(Qt::Key_Return); }, [&] { return !Sample->Enabled; }, "False", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        goTo(c.label);
        PressKey(c.open);
        ASSERT_TRUE(EditorShown(w));
        EXPECT_EQ(w->EditRow(), RowOf(c.label));
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(w->ActiveEditor()));
        QApplication::processEvents(); // the edit selects its text once it has the focus
        c.keys();
        EXPECT_TRUE(c.written());
        EXPECT_EQ(Shown(c.label), c.shown);
        // Tab and Shift+Tab leave an editor open on the row below or above. Escape closes it, so
        // that the two checks after this block hold for every case.
        if (c.next) {
            ASSERT_TRUE(EditorShown(w));
            EXPECT_EQ(w->EditRow(), RowOf(c.label) + c.next);
            EXPECT_EQ(QApplication::focusWidget(), WidgetOf(w->ActiveEditor()));
            PressKey(Qt::Key_Escape);
        }
        EXPECT_FALSE(EditorShown(w));
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(Grid()));
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TInspectorTest, AltDownOpensADropDownAndCtrlTabSwitchesPages)
{
    TFrmProperties* w = Window();
    Grid()->SetFocus();
    PressKey(Qt::Key_Home);
    while (Grid()->Cells(0, Grid()->Row()) != "Cursor")
        PressKey(Qt::Key_Down);
    // One key press both places the combo editor and drops its list.
    PressKey(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(EditorShown(w));
    EXPECT_EQ(w->ActiveEditor(), w->EditCombo);
    EXPECT_TRUE(w->EditCombo->DroppedDown());
    // The list is closed first, so that Escape has only the placed editor left to drop.
    w->EditCombo->SetDroppedDown(false);
    PressKey(Qt::Key_Escape);

    Grid()->SetFocus();
    // Starting from page 0, the second step goes from page 1 back to 0, which shows that the
    // switch wraps round.
    for (int32_t page : {1, 0, 1}) {
        PressKey(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(w->PageControl1->ActivePageIndex(), page);
    }
    PressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), 0);
}

TEST_F(TInspectorTest, AScreenReaderReadsTheSelectedRowAsNameAndValue)
{
    // Set before Inspect, so that the grid is filled with a known value for the text read at the
    // end.
    Button1->SetLeft(208);
    PC->Inspect(Button1);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(WidgetOf(Grid()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), Grid()->RowCount());
    EXPECT_EQ(cells->columnCount(), 2);
    // Each row contributes two children, its name cell and its value cell; no header cells are
    // counted.
    EXPECT_EQ(table->childCount(), Grid()->RowCount() * 2);

    Grid()->SetFocus();
    PressKey(Qt::Key_Home);
    while (Grid()->Cells(0, Grid()->Row()) != "Left")
        PressKey(Qt::Key_Down);
    // The focused child is a cell of the selected row. The checks below take its column from the
    // cell itself, so they hold for either column.
    QAccessibleInterface* focus = table->focusChild();
    ASSERT_NE(focus, nullptr);
    QAccessibleTableCellInterface* cell = focus->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rowIndex(), Grid()->Row());
    EXPECT_TRUE(focus->state().focused);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cells->selectedRows(), QList<int>{Grid()->Row()});
    const QString read = cells->cellAt(cell->rowIndex(), 0)->text(QAccessible::Name) + ", " +
                         cells->cellAt(cell->rowIndex(), 1)->text(QAccessible::Name);
    EXPECT_EQ(read.toStdString(), "Left, 208");
    // Children are numbered row by row: the cell in row 3, column 1 is child 3 * 2 + 1 = 7.
    EXPECT_EQ(table->indexOfChild(focus), cell->rowIndex() * 2 + cell->columnIndex());
    // The cell is where the grid draws it, and the point finds it again.
    const QRect where = focus->rect();
    // Both rect and childAt use screen coordinates, so the centre needs no conversion. Comparing
    // pointers also requires the table to hand out the same interface for the same cell.
    ASSERT_FALSE(where.isEmpty());
    EXPECT_EQ(table->childAt(where.center().x(), where.center().y()), focus);

    // Rows that leave take their cells with them; the table follows the grid.
    PC->Inspect(Sample);
    // The table interface obtained before the second Inspect is used again and must report the new
    // rows. The cell pointers taken earlier belong to the old rows and are not touched from here
    // on.
    EXPECT_EQ(cells->rowCount(), Grid()->RowCount());
    EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Name).toStdString(), Grid()->Cells(0, 0));
}
