// String grids on real widgets: the order of the events of a press, a drag and a release,
// keys, geometry, form files, indexes outside the grid, drawing, and a grid freed by its handler.
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/Forms.h"
#include "platform/controls/grid/Grids.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/typinfo/Publish.h"
#include "support/ControlsTestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace oi;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace gridtest {

// A form with an edit and a grid set up as the inspector's property grid: no border, two
// columns, no fixed cells, rows of 19 pixels, whole-row selection, a vertical scroll bar.
class TGridForm : public TForm {
    // The handlers write into one Log, and the mouse and select entries include the grid's current
    // row at that moment. The tests read from this whether the row changed before or after an
    // event.
    OI_DECLARE_CLASS(TGridForm, TForm)
public:
    using TForm::TForm;
    TEdit* Edit1 = nullptr;
    TStringGrid* PropGrid = nullptr;
    std::vector<std::string> Log;
    // Rows for which GridSelectCell answers no. A test fills it before it presses the mouse.
    std::vector<int32_t> Refused;
    bool FreeOnSelect = false;

    void EditExit(TObject*) { Log.push_back("exit edit"); }
    void GridEnter(TObject*) { Log.push_back("enter grid"); }
    // The grid asks here before it moves, so the logged row is still the old one. The focus is
    // logged too, to show that the grid takes it before it asks.
    void GridSelectCell(TObject*, int32_t col, int32_t row, bool& canSelect)
    {
        Log.push_back("select " + std::to_string(col) + "," + std::to_string(row) + " row=" + Row() +
                      (PropGrid->Focused() ? " focused" : " unfocused"));
        // The answer is given before the grid may be freed below. PropGrid is then set to null,
        // and Row() reads through that pointer, so a mouse or click event reported after the free
        // would fail at once.
        canSelect = std::find(Refused.begin(), Refused.end(), row) == Refused.end();
        if (FreeOnSelect) {
            delete PropGrid;
            PropGrid = nullptr;
        }
    }
    void GridMouseDown(TObject*, TMouseButton button, TShiftState, int32_t x, int32_t y)
    {
        Log.push_back(std::string(button == mbLeft ? "down" : "down right") + " row=" + Row() + " at " +
                      std::to_string(x) + "," + std::to_string(y));
    }
    void GridMouseMove(TObject*, TShiftState shift, int32_t, int32_t)
    {
        // Moves without the left button are left out of the log, so stray pointer motion does not
        // disturb the expected lists.
        if (shift.Contains(ssLeft))
            Log.push_back("move row=" + Row());
    }
    void GridMouseUp(TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Log.push_back("up row=" + Row()); }
    void GridClick(TObject*) { Log.push_back("click row=" + Row()); }
    std::string Row() const { return std::to_string(PropGrid->Row()); }
};

// Reading GridFormText finds its controls and handlers through these names, so both sides have to
// be spelled the same.
OI_PUBLISH(TGridForm, cls)
{
    cls.Field("Edit1", &TGridForm::Edit1)
       .Field("PropGrid", &TGridForm::PropGrid)
       .Method("EditExit", &TGridForm::EditExit)
       .Method("GridEnter", &TGridForm::GridEnter)
       .Method("GridSelectCell", &TGridForm::GridSelectCell)
       .Method("GridMouseDown", &TGridForm::GridMouseDown)
       .Method("GridMouseMove", &TGridForm::GridMouseMove)
       .Method("GridMouseUp", &TGridForm::GridMouseUp)
       .Method("GridClick", &TGridForm::GridClick);
}

// The numbers fit together: 94 + 1 + 187 = 282 fills the width exactly, and a row of 19 with its
// line takes 20 pixels, so 200 pixels show ten rows. The positions used in the tests are worked
// out from this.
const char* const GridFormText = R"(object GridForm: TGridForm
  Width = 320
  Height = 260
  object Edit1: TEdit
    Width = 100
    Height = 21
    OnExit = EditExit
  end
  object PropGrid: TStringGrid
    Top = 30
    Width = 282
    Height = 200
    BorderStyle = bsNone
    Color = clBtnFace
    ColCount = 2
    RowCount = 30
    FixedCols = 0
    FixedRows = 0
    DefaultRowHeight = 19
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
    ScrollBars = ssVertical
    ColWidths = ( 94 187 )
    OnClick = GridClick
    OnEnter = GridEnter
    OnMouseDown = GridMouseDown
    OnMouseMove = GridMouseMove
    OnMouseUp = GridMouseUp
    OnSelectCell = GridSelectCell
  end
end
)";
OI_FORM_FILE(TGridForm, GridFormText)

// A grid of the default design on `form`.
TStringGrid* AddGrid(TForm& form)
{
    // The form owns the grid, so callers keep a borrowed pointer. As the tests below show, a
    // default grid has five columns and rows, one fixed column and row, cells of 64 by 24, and a
    // border.
    auto grid = new TStringGrid(&form);
    grid->SetParent(&form);
    return grid;
}

struct TGridFixture : ::testing::Test {
    // The focus is put on the edit after showing, so that the first press on the grid yields "exit
    // edit" and "enter grid". The log is cleared last, which keeps this preparation out of it.
    void SetUp() override
    {
        Form.reset(NewForm<TGridForm>(nullptr));
        Grid = Form->PropGrid;
        for (int32_t r = 0; r < Grid->RowCount(); ++r) {
            Grid->SetCells(0, r, "Name" + std::to_string(r));
            Grid->SetCells(1, r, "Value" + std::to_string(r));
        }
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form.get())));
        Form->Edit1->SetFocus();
        Form->Log.clear();
    }
    // The fixture's grid has no border, so positions on this widget equal the grid's client
    // coordinates. Grids with a border need an offset.
    QWidget* Surface() const { return WidgetOf(Grid); }
    // The middle of a row, in the value column.
    static QPoint AtRow(int row) { return QPoint(150, row * 20 + 10); }

    // Form owns the grid; Grid is a shortcut that becomes stale if a handler frees the grid.
    std::unique_ptr<TGridForm> Form;
    TStringGrid* Grid = nullptr;
};

TEST_F(TGridFixture, APressSelectsTheRowBeforeItIsReportedAndADragMovesTheRowBeforeEachMove)
{
    ASSERT_EQ(Grid->Row(), 0);
    QTest::mousePress(Surface(), Qt::LeftButton, {}, AtRow(3));
    QTest::mouseMove(Surface(), AtRow(5));
    // Two pixels further down is still row 5, so the grid reports a move but does not ask for a
    // selection again.
    QTest::mouseMove(Surface(), AtRow(5) + QPoint(0, 2));
    QTest::mouseMove(Surface(), AtRow(4));
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, AtRow(4));
    // The column is 1 because x = 150 lies right of the first column, and y = 70 falls into row 3,
    // which spans 60 to 79. At the end, the click is reported before the release.
    EXPECT_EQ(Form->Log, (std::vector<std::string>{
                             "exit edit", "enter grid", "select 1,3 row=0 focused", "down row=3 at 150,70",
                             "select 1,5 row=3 focused", "move row=5", "move row=5", "select 1,4 row=5 focused",
                             "move row=4", "click row=4", "up row=4"}));
    EXPECT_TRUE(Grid->Focused());

    // Moves after the release select nothing; a right press reports without selecting.
    Form->Log.clear();
    QTest::mouseMove(Surface(), AtRow(7));
    QTest::mousePress(Surface(), Qt::RightButton, {}, AtRow(8));
    QTest::mouseRelease(Surface(), Qt::RightButton, {}, AtRow(8));
    // The right press at y = 170 is over row 8, yet the row stays 4. Only its press and release
    // are reported, with no selection and no click.
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"down right row=4 at 150,170", "up row=4"}));
}

TEST_F(TGridFixture, ARefusedCellStaysUnselectedAndTheDragGoesOnPastIt)
{
    // The press on row 2 is asked about and refused, so "down" still reports row 0. The drag has
    // started all the same, and the move to row 6 selects there.
    Form->Refused = {2};
    QTest::mousePress(Surface(), Qt::LeftButton, {}, AtRow(2));
    EXPECT_EQ(Grid->Row(), 0);
    QTest::mouseMove(Surface(), AtRow(6));
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, AtRow(6));
    EXPECT_EQ(Grid->Row(), 6);
    ASSERT_GE(Form->Log.size(), 4u);
    EXPECT_EQ(Form->Log[2], "select 1,2 row=0 focused");
    EXPECT_EQ(Form->Log[3], "down row=0 at 150,50");
}

TEST_F(TGridFixture, DraggingPastTheBottomScrollsOneRowAtATime)
{
    ASSERT_EQ(Grid->VisibleRowCount(), 10);
    QTest::mousePress(Surface(), Qt::LeftButton, {}, AtRow(8));
    // y = 230 lies below the grid's 200 pixels. By position it would be row 11, but the grid goes
    // just one row past the last visible one, 9, to row 10, and scrolls by one.
    QTest::mouseMove(Surface(), QPoint(150, 230));
    EXPECT_EQ(Grid->Row(), 10);
    EXPECT_EQ(Grid->TopRow(), 1);
    QTest::mouseMove(Surface(), QPoint(150, 240));
    EXPECT_EQ(Grid->Row(), 11);
    EXPECT_EQ(Grid->TopRow(), 2);
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, QPoint(150, 240));
    // The row under the pointer now is two rows further down.
    int32_t col = -1, row = -1;
    // Client row 0 now shows TopRow, so y = 10 gives row 2. The variables start at -1, which makes
    // a missing result visible.
    Grid->MouseToCell(150, 10, col, row);
    EXPECT_EQ(row, 2);
    // Row 11 stands nine rows below the top row 2, and 9 * 20 = 180.
    EXPECT_EQ(Grid->CellRect(1, 11), Rect(95, 180, 282, 199));
    EXPECT_EQ(Grid->CellRect(1, 1), TRect{}) << "scrolled away";
}

TEST_F(TGridFixture, ArrowKeysMoveTheRowThroughOnSelectCell)
{
    // Taking the focus writes entries of its own, so the log is cleared before the keys are sent.
    Grid->SetFocus();
    Form->Log.clear();
    struct TCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int32_t Row;
    };
    // The cases form one walk, each starting from the row reached before. A page is ten rows, so
    // PageDown leads from 1 to 11 and PageUp from 29 to 19. Right changes nothing while whole rows
    // are selected.
    const TCase cases[] = {
        {Qt::Key_Down, {}, 1},          {Qt::Key_Down, {}, 2},       {Qt::Key_Up, {}, 1},
        {Qt::Key_Right, {}, 1},         {Qt::Key_PageDown, {}, 11},  {Qt::Key_End, {}, 29},
        {Qt::Key_Down, {}, 29},         {Qt::Key_PageUp, {}, 19},    {Qt::Key_Home, {}, 0},
        {Qt::Key_Up, {}, 0},
    };
    for (const TCase& c : cases) {
        QTest::keyClick(Surface(), c.Key, c.Modifiers);
        EXPECT_EQ(Grid->Row(), c.Row) << QTest::toString(c.Key);
    }
    EXPECT_EQ(Form->Log.front(), "select 0,1 row=0 focused");
    // Ten keys are sent, but Right, Down on the last row and Up on the first lead nowhere.
    // OnSelectCell is asked only for the seven that change the row.
    EXPECT_EQ(std::count_if(Form->Log.begin(), Form->Log.end(), [](const std::string& s) { return s.starts_with("select"); }), 7);
    EXPECT_EQ(Grid->TopRow(), 0) << "Home scrolls back to the top";

    // A key taken by OnKeyDown does not move the row.
    struct TEater {
        // Setting the key to 0 tells the grid that the key has been dealt with.
        void KeyDown(TObject*, uint16_t& key, TShiftState) { key = 0; }
    } eater;
    Grid->OnKeyDown = TKeyEvent(&eater, &TEater::KeyDown);
    QTest::keyClick(Surface(), Qt::Key_Down);
    EXPECT_EQ(Grid->Row(), 0);
}

TEST(StringGrid, CellKeysWithoutRowSelectMoveTheColumnAndTabsWalkTheCells)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto grid = AddGrid(form);
    grid->SetOptions(grid->Options().Include(goTabs));
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&form)));
    grid->SetFocus();
    // The first column and row are fixed, so the current cell starts at 1,1 and not at 0,0.
    ASSERT_EQ(grid->Col(), 1);
    ASSERT_EQ(grid->Row(), 1);
    QTest::keyClick(WidgetOf(grid), Qt::Key_Right);
    QTest::keyClick(WidgetOf(grid), Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 3);
    QTest::keyClick(WidgetOf(grid), Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 4);
    QTest::keyClick(WidgetOf(grid), Qt::Key_Tab);
    // Column 4 is the last of five, so Tab goes on to the next row and starts at column 1,
    // skipping the fixed column.
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->Focused()) << "goTabs keeps the focus in the grid";
    QTest::keyClick(WidgetOf(grid), Qt::Key_Down, Qt::ShiftModifier);
    // The corners are given as left, top, right, bottom: the block starts at the old cell 1,2 and
    // now reaches row 3.
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 1, 3})) << "goRangeSelect grows the block with Shift";
}

TEST(StringGrid, GeometryFollowsWidthsHeightsLinesAndFixedCells)
{
    TForm form(nullptr);
    auto grid = AddGrid(form);
    grid->SetBorderStyle(TBorderStyle::bsNone);
    grid->SetScrollBars(ssNone);
    grid->SetBounds(0, 0, 300, 200);
    // Three sizes differ from the default, so an error in adding up columns or rows can't cancel
    // itself out in the rectangles below.
    grid->SetColWidths(0, 30);
    grid->SetColWidths(2, 100);
    grid->SetRowHeights(1, 40);
    // Columns 30, 64, 100, 64, 64 wide and rows 24, 40, 24, ... high, each with a 1-pixel line.
    EXPECT_EQ(grid->CellRect(0, 0), Rect(0, 0, 30, 24));
    // Column 2 begins after 30 + 1 + 64 + 1 = 96 pixels and row 1 after 24 + 1 = 25. The right and
    // bottom edges exclude the line.
    EXPECT_EQ(grid->CellRect(2, 1), Rect(96, 25, 196, 65));
    EXPECT_EQ(grid->CellRect(4, 4), Rect(262, 116, 326, 140)) << "a cell partly shown keeps its whole size";
    EXPECT_EQ(grid->CellRect(5, 0), TRect{}) << "outside the grid";
    struct TCase {
        int32_t X, Y, Col, Row;
    };
    // A line belongs to the cell before it: x = 30 is still column 0 and x = 196 still column 2.
    // Below the last row the row is -1, and left or right of the client area the column is -1
    // while the row is still found.
    for (const TCase& c : std::initializer_list<TCase>{
             {0, 0, 0, 0}, {29, 23, 0, 0}, {30, 24, 0, 0}, {31, 25, 1, 1}, {196, 65, 2, 1}, {197, 66, 3, 2},
             {299, 199, 4, -1}, {-1, 5, -1, 0}, {300, 5, -1, 0}}) {
        int32_t col = 99, row = 99;
        grid->MouseToCell(c.X, c.Y, col, row);
        EXPECT_EQ(col, c.Col) << c.X << "," << c.Y;
        EXPECT_EQ(row, c.Row) << c.X << "," << c.Y;
    }
    // Without any line option the cells touch.
    grid->SetOptions({});
    // Without lines the two pixels for the lines before column 2 and the one before row 1 are
    // gone: 30 + 64 = 94 and 24.
    EXPECT_EQ(grid->CellRect(2, 1), Rect(94, 24, 194, 64));
    grid->SetOptions({goVertLine});
    // Vertical lines add to the horizontal positions only, so x returns to 96 while y stays at 24.
    EXPECT_EQ(grid->CellRect(2, 1), Rect(96, 24, 196, 64));
    // Scrolling keeps the fixed row and column in place.
    grid->SetBounds(0, 0, 150, 70);
    grid->SetTopRow(3);
    grid->SetLeftCol(2);
    EXPECT_EQ(grid->CellRect(0, 0), Rect(0, 0, 30, 24));
    // The first scrolled cell follows the fixed ones directly: after column 0 and its line at x =
    // 31, and after row 0, which has no line here, at y = 24.
    EXPECT_EQ(grid->CellRect(2, 3), Rect(31, 24, 131, 48));
    EXPECT_EQ(grid->CellRect(1, 1), TRect{});
    // Sizes past what a screen can hold are taken as the largest size the grid keeps.
    grid->SetColWidths(3, INT32_MAX);
    EXPECT_EQ(grid->ColWidths(3), 1 << 24);
    int32_t col = -1, row = -1;
    // Column 2 ends at 131 and its line takes that pixel, so column 3 begins at 132 and holds x =
    // 149. A sum that overflowed on the huge width would give a wrong column here.
    grid->MouseToCell(149, 30, col, row);
    EXPECT_EQ(col, 3);
    // A new default size applies to every column.
    grid->SetDefaultColWidth(50);
    // Setting the default discards the widths given one by one, 30 for column 0 and 100 for column
    // 2.
    EXPECT_EQ(grid->ColWidths(0), 50);
    EXPECT_EQ(grid->ColWidths(2), 50);
}

TEST(StringGrid, IndexesOutsideTheGridAreHarmlessOrRaise)
{
    TStringGrid grid(nullptr);
    grid.SetColCount(2);
    grid.SetRowCount(3);
    // Cells past the counts keep what is written and show once the grid grows.
    grid.SetCells(5, 7, "far");
    // Any object will do as the stored pointer, since the test just compares the address.
    grid.SetObjects(5, 7, &grid);
    EXPECT_EQ(grid.Cells(5, 7), "far");
    EXPECT_EQ(grid.Objects(5, 7), &grid);
    // Reading a cell that was not written gives an empty text or null, even far beyond the counts.
    // Only a negative index raises on reading here.
    EXPECT_EQ(grid.Cells(1, 100), "");
    EXPECT_EQ(grid.Objects(100, 1), nullptr);
    grid.SetRowCount(8);
    grid.SetColCount(6);
    EXPECT_EQ(grid.Rows(7)->Strings(5), "far");

    // Turns an action into the message it raises, so one comparison covers both the fact and the
    // wording. Other exception types are not caught and fail the test.
    auto raises = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const EInvalidGridOperation& e) {
            return e.Message();
        }
        return std::string("nothing raised");
    };
    EXPECT_EQ(raises([&] { (void)grid.Cells(-1, 0); }), "Grid index out of range (-1)");
    EXPECT_EQ(raises([&] { grid.SetCells(0, -2, "x"); }), "Grid index out of range (-2)");
    EXPECT_EQ(raises([&] { grid.SetObjects(-1, 0, nullptr); }), "Grid index out of range (-1)");
    // Widths are stricter than cells: with six columns, index 6 is refused, while a cell out there
    // could be written.
    EXPECT_EQ(raises([&] { (void)grid.ColWidths(6); }), "Grid index out of range (6)");
    EXPECT_EQ(raises([&] { grid.SetRowHeights(-1, 5); }), "Grid index out of range (-1)");
    EXPECT_EQ(raises([&] { grid.SetRow(8); }), "Grid index out of range (8)");
    EXPECT_EQ(raises([&] { grid.SetRow(0); }), "Grid index out of range (0)") << "the fixed row cannot be current";
    EXPECT_EQ(raises([&] { grid.SetCol(-3); }), "Grid index out of range (-3)");
    EXPECT_EQ(raises([&] { grid.SetFixedRows(8); }), "Fixed row count must be less than row count");
    // Room beyond the counts has an end too. 1 << 20 is 1048576, the number that the message
    // repeats.
    EXPECT_EQ(raises([&] { grid.SetCells(1 << 20, 0, "x"); }), "Grid index out of range (1048576)");
    EXPECT_EQ(raises([&] { grid.Rows(8); }), "Grid index out of range (8)");
    // Column 0 has eight rows, so index 8 is an ordinary list error. Delete is a different matter:
    // the number of lines follows from the grid, so the list can't drop one.
    EXPECT_THROW(grid.Cols(0)->Strings(8), EListError);
    EXPECT_THROW(grid.Cols(0)->Delete(0), EInvalidGridOperation);

    // Counts never drop below one, and the current cell follows a shrinking grid.
    grid.SetRow(6);
    grid.SetRowCount(0);
    EXPECT_EQ(grid.RowCount(), 1);
    // The fixed rows must stay below the row count, so with one row left none can be fixed. The
    // current row 6 no longer exists and becomes 0.
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Cells(5, 7), "far") << "cells beyond a shrunk grid are kept";

    // A handler that shrinks the grid under the cell being selected leaves a cell of the grid current.
    struct TShrinker {
        TStringGrid* Grid;
        // Runs while the grid is in the middle of selecting row 5 and takes that row away. The
        // grid has to check the target again after the event, or the current row would lie outside
        // its two rows.
        void Select(TObject*, int32_t, int32_t, bool&) { Grid->SetRowCount(2); }
    } shrinker{&grid};
    grid.SetRowCount(8);
    grid.OnSelectCell = TSelectCellEvent(&shrinker, &TShrinker::Select);
    grid.SetRow(5);
    EXPECT_EQ(grid.RowCount(), 2);
    // The row stays at 0, where the earlier shrink to one row had put it.
    EXPECT_EQ(grid.Row(), 0);
}

TEST(StringGrid, ColumnsAndRowsAreStringListsOverTheCells)
{
    TStringGrid grid(nullptr);
    grid.SetColCount(3);
    TStringList source;
    source.AddObject("a", &grid);
    source.Add("b");
    // Line n of the list goes to column n of the row, text and object together. The list has two
    // lines for three columns, so the last cell stays empty for the Add below.
    grid.SetRows(2, &source);
    EXPECT_EQ(grid.Cells(0, 2), "a");
    EXPECT_EQ(grid.Objects(0, 2), &grid);
    EXPECT_EQ(grid.Cells(1, 2), "b");
    EXPECT_EQ(grid.Cols(1)->Strings(2), "b");
    grid.Rows(2)->Add("c");
    EXPECT_EQ(grid.Cells(2, 2), "c") << "Add fills the first empty cell";
    // The row has no more empty cells, and a list tied to the columns can't grow, so the call
    // raises.
    EXPECT_THROW(grid.Rows(2)->Add("d"), EInvalidGridOperation);
    EXPECT_EQ(grid.Rows(2)->Text(), "a\nb\nc\n");
    grid.Rows(2)->Clear();
    EXPECT_EQ(grid.Cells(0, 2), "");
    EXPECT_EQ(grid.Objects(0, 2), nullptr);
    // Clear empties the cells but removes none, so the count is still the number of columns.
    EXPECT_EQ(grid.Rows(2)->Count(), 3);
}

TEST(StringGrid, WhatAFormFileStoresRoundTrips)
{
    // The values differ from the defaults so that they have to be written out. The size lists name
    // every column and row, also those equal to the default, such as the 40 in ColWidths.
    const char* text = R"(object F: TForm
  object G: TStringGrid
    Left = 3
    Top = 4
    Width = 200
    Height = 150
    BorderStyle = bsNone
    ColCount = 3
    RowCount = 12
    DefaultColWidth = 40
    DefaultRowHeight = 19
    FixedColor = clYellow
    FixedCols = 2
    FixedRows = 3
    GridLineWidth = 2
    Options = [goFixedVertLine, goVertLine, goRowSelect, goThumbTracking]
    ScrollBars = ssHorizontal
    ColWidths = ( 40 60 41 )
    RowHeights = ( 19 19 30 19 19 19 19 19 19 19 19 19 )
  end
end
)";
    std::unique_ptr<TComponent> form(ReadComponent(text));
    auto grid = static_cast<TStringGrid*>(form->FindComponent("G"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->FixedRows(), 3);
    EXPECT_EQ(grid->ColWidths(1), 60);
    EXPECT_EQ(grid->RowHeights(2), 30);
    EXPECT_EQ(grid->BorderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(grid->Options(), (TGridOptions{goFixedVertLine, goVertLine, goRowSelect, goThumbTracking}));
    std::string written = WriteComponent(form.get());
    std::unique_ptr<TComponent> again(ReadComponent(written));
    // Equal texts alone would not notice a property missing from both writes, so the grid read
    // back is also checked value by value below.
    EXPECT_EQ(WriteComponent(again.get()), written);
    auto reread = static_cast<TStringGrid*>(again->FindComponent("G"));
    EXPECT_EQ(reread->ColWidths(2), 41);
    EXPECT_EQ(reread->RowHeights(2), 30);
    EXPECT_EQ(reread->RowHeights(3), 19);
    EXPECT_EQ(reread->FixedCols(), 2);
    EXPECT_EQ(reread->FixedColor(), clYellow);
    EXPECT_EQ(reread->GridLineWidth(), 2);
    EXPECT_EQ(reread->ScrollBars(), ssHorizontal);
    EXPECT_EQ(reread->Options(), grid->Options());

    // Defaults are left out; sizes equal to the default are not written.
    TForm plain(nullptr);
    auto fresh = new TStringGrid(&plain);
    fresh->SetName("G");
    fresh->SetParent(&plain);
    std::string defaults = WriteComponent(fresh);
    EXPECT_EQ(defaults.find("ColWidths"), std::string::npos);
    EXPECT_EQ(defaults.find("Options"), std::string::npos);

    // Bad sizes fail with the place in the file and free what the load made.
    for (const char* bad : {"ColWidths = ( 1 2 3 4 )", "ColWidths = 5", "RowHeights = ( 'x' )", "FixedCols = 3"}) {
        std::string file = std::string("object F: TForm\n  object G: TStringGrid\n    ColCount = 3\n    ") + bad + "\n  end\nend\n";
        try {
            // If the text is read after all, the result is freed before the failure is recorded.
            delete ReadComponent(file);
            ADD_FAILURE() << bad << " was read";
        } catch (const Exception& e) {
            EXPECT_TRUE(std::string(e.Message()).starts_with("Line 4")) << e.Message();
        }
    }
}

TEST_F(TGridFixture, TheFormFileBindsTheGridsEventsAndWritesThemBack)
{
    std::string written = WriteComponent(Form.get());
    // Both directions are covered: events and sizes must appear in the written text, and the
    // checks after the loop show that reading had set them.
    for (const char* line : {"OnSelectCell = GridSelectCell", "OnMouseMove = GridMouseMove", "ColWidths = (",
                             "Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
    EXPECT_TRUE(Grid->OnSelectCell.Assigned());
    EXPECT_EQ(Grid->ColWidths(0), 94);
    EXPECT_EQ(Grid->DefaultRowHeight(), 19);
}

TEST_F(TGridFixture, AGridFreedByItsOwnHandlerLeavesNothingDangling)
{
    Form->FreeOnSelect = true;
    // Taken before the press, because Grid is stale once the handler has freed the grid. The
    // widget lives on until its deferred delete.
    QPointer<QWidget> widget = Surface();
    QTest::mousePress(widget, Qt::LeftButton, {}, AtRow(3));
    EXPECT_EQ(Form->PropGrid, nullptr);
    // The press would normally be followed by a "down" entry. Its absence shows that the grid
    // stops after the select handler instead of going on with a freed object.
    EXPECT_EQ(Form->Log.back(), "select 1,3 row=0 focused") << "nothing is reported after the grid is gone";
    // The widget still gets the release although its grid is gone, and has to ignore it.
    QTest::mouseRelease(widget, Qt::LeftButton, {}, AtRow(3));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(Form->FindComponent("PropGrid"), nullptr);
}

struct TPainter {
    // Draws a red bar over column 1 of row 2 on top of the grid's own drawing.
    void DrawCell(TObject* sender, int32_t col, int32_t row, TRect rect, TGridDrawState)
    {
        // In the test grid the cell begins at x = 95 and y = 40, so the bar covers 195 to 204
        // across the row. The pixel checked at 200,45 lies inside it.
        if (col == 1 && row == 2) {
            TCanvas* canvas = static_cast<TStringGrid*>(sender)->Canvas();
            canvas->Brush()->SetColor(clRed);
            canvas->FillRect(Rect(rect.Left + 100, rect.Top, rect.Left + 110, rect.Bottom));
        }
        ++Calls;
    }
    int Calls = 0;
};

TEST_F(TGridFixture, DrawingShowsFixedCellsLinesTheSelectedRowAndOwnerDrawing)
{
    TPainter painter;
    Grid->OnDrawCell = TDrawCellEvent(&painter, &TPainter::DrawCell);
    Grid->SetRow(3);
    // grab draws the widget into a picture at once, so the test need not wait for a paint event.
    QImage image = Surface()->grab().toImage();
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        image.save(QString(dir) + "/grid.png");
    // The lambda captures image by reference, so after each new grab it reads the new picture.
    auto pixel = [&](int x, int y) { return FromQColor(image.pixelColor(x, y)); };
    EXPECT_GT(painter.Calls, 0);
    EXPECT_EQ(pixel(50, 30), FromQColor(ToQColor(clBtnFace))) << "an unselected cell in the grid's colour";
    EXPECT_EQ(pixel(94, 30), clSilver) << "vertical line after column 0";
    EXPECT_EQ(pixel(50, 19), clSilver) << "horizontal line after row 0";
    // Row 3 spans y = 60 to 78. The checks at x = 50 and x = 200 hit both columns, which shows
    // that the highlight covers the whole row.
    EXPECT_EQ(pixel(50, 65), FromQColor(ToQColor(clHighlight))) << "the current row is highlighted whole";
    EXPECT_EQ(pixel(200, 75), FromQColor(ToQColor(clHighlight)));
    EXPECT_EQ(pixel(200, 45), clRed) << "OnDrawCell draws over the cell";

    // Fixed cells in the fixed colour with black lines.
    Grid->SetFixedRows(1);
    // The picture does not follow the grid, so each change needs a new grab before its pixels are
    // checked.
    image = Surface()->grab().toImage();
    EXPECT_EQ(pixel(50, 10), FromQColor(ToQColor(clBtnFace)));
    EXPECT_EQ(pixel(94, 10), clBlack);
    Grid->SetFixedColor(clYellow);
    image = Surface()->grab().toImage();
    EXPECT_EQ(pixel(50, 10), clYellow);
}

// Changes between two paints ask Qt once; every change after a paint, and a change made
// while the grid was hidden, is painted.
TEST(StringGrid, EachChangeIsPaintedAfterThePaintBefore)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* grid = new TStringGrid(&form);
    grid->SetParent(&form);
    TPainter painter;
    grid->OnDrawCell = TDrawCellEvent(&painter, &TPainter::DrawCell);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));
    QApplication::processEvents();
    struct TStep {
        const char* name;
        std::function<void()> change;
    };
    // The first step makes four changes before one paint. The second shows that a request joined
    // to an earlier paint does not block the next one, and the last changes a cell while no paint
    // can happen.
    const TStep steps[] = {
        {"several cells", [&] { for (int row = 0; row < 4; ++row) grid->SetCells(1, row, "text"); }},
        {"one cell right after", [&] { grid->SetCells(2, 2, "more"); }},
        {"the row count", [&] { grid->SetRowCount(8); }},
        {"a cell while hidden, then shown", [&] {
             grid->Hide();
             QApplication::processEvents();
             grid->SetCells(1, 1, "while hidden");
             QApplication::processEvents();
             grid->Show();
         }},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.name);
        // The first wait lets outstanding paints finish before the counter is zeroed, and the
        // second shows that the grid is quiet. A late paint from the step before would otherwise
        // pass for the effect of this one.
        QTest::qWait(20);
        painter.Calls = 0;
        QTest::qWait(20);
        ASSERT_EQ(painter.Calls, 0) << "nothing to paint";
        step.change();
        EXPECT_TRUE(QTest::qWaitFor([&] { return painter.Calls > 0; }, 1000));
    }
}

TEST(StringGrid, DraggingALineInTheFixedCellsSizesAColumnOrRowWhenTheOptionsAllowIt)
{
    // Width1 and Height1 are the sizes that column 1 and row 1 should have after the drag. 64 and
    // 24 mean that nothing changed.
    struct TCase {
        const char* Name;
        TGridOptions Options;
        QPoint Press, Release;
        int32_t Width1, Height1;
    };
    // Column 1 ends at client x 129 (its line), row 1 at client y 49.
    const TCase cases[] = {
        {"column line", {goColSizing}, {129, 10}, {150, 10}, 85, 24},
        {"row line", {goRowSizing}, {10, 49}, {10, 60}, 64, 35},
        {"column line without goColSizing", {goRowSizing}, {129, 10}, {150, 10}, 64, 24},
        {"fixed cell away from the lines", {goColSizing, goRowSizing}, {100, 10}, {150, 10}, 64, 24},
    };
    for (const TCase& c : cases) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 400, 300);
        auto grid = AddGrid(form);
        grid->SetOptions(c.Options);
        std::vector<std::string> log;
        // A local struct can't use the local variables around it, so it gets a pointer to the log.
        // Both handlers write there, which keeps their order.
        struct TRecorder {
            std::vector<std::string>* Log;
            void Select(TObject*, int32_t, int32_t, bool&) { Log->push_back("select"); }
            void Down(TObject*, TMouseButton, TShiftState, int32_t x, int32_t y)
            {
                Log->push_back("down " + std::to_string(x) + "," + std::to_string(y));
            }
        } recorder{&log};
        grid->OnSelectCell = TSelectCellEvent(&recorder, &TRecorder::Select);
        grid->OnMouseDown = TMouseEvent(&recorder, &TRecorder::Down);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));
        // Inside the border: the grid reports client coordinates.
        QPoint origin = WidgetOf(grid)->contentsRect().topLeft();
        ASSERT_GT(origin.x(), 0) << "the default grid has a border";
        // Press and Release are client positions, while Qt Test expects widget positions, so the
        // border's offset is added to all three events.
        QTest::mousePress(WidgetOf(grid), Qt::LeftButton, {}, c.Press + origin);
        QTest::mouseMove(WidgetOf(grid), c.Release + origin);
        QTest::mouseRelease(WidgetOf(grid), Qt::LeftButton, {}, c.Release + origin);
        // The drag adds its length to the size: 64 + (150 - 129) = 85 for the column and 24 + (60
        // - 49) = 35 for the row.
        EXPECT_EQ(grid->ColWidths(1), c.Width1) << c.Name;
        EXPECT_EQ(grid->RowHeights(1), c.Height1) << c.Name;
        EXPECT_EQ(log, std::vector<std::string>{"down " + std::to_string(c.Press.x()) + "," + std::to_string(c.Press.y())})
            << c.Name << ": a press on fixed cells selects nothing";
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Col(), 1);
    }
}

TEST(StringGrid, ADefaultGridDrawsItsFixedCellsAndTheFocusedCell)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 360, 160);
    auto grid = AddGrid(form);
    for (int32_t c = 0; c < grid->ColCount(); ++c)
        grid->SetCells(c, 0, "Col " + std::to_string(c));
    // Starts at 1 because the loop above has already filled the corner cell 0,0 with "Col 0".
    for (int32_t r = 1; r < grid->RowCount(); ++r)
        grid->SetCells(0, r, "Row " + std::to_string(r));
    grid->SetCells(2, 2, "text");
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&form)));
    grid->SetFocus();
    // Moves the current cell to 2,2, away from cell 1,1, where the plain background is sampled at
    // 100,40.
    grid->SetCol(2);
    grid->SetRow(2);
    QImage image = WidgetOf(grid)->grab().toImage();
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        image.save(QString(dir) + "/grid-default.png");
    QPoint origin = WidgetOf(grid)->contentsRect().topLeft();
    // The picture includes the border, so its offset is added and the checks can use client
    // positions.
    auto pixel = [&](int x, int y) { return FromQColor(image.pixelColor(origin.x() + x, origin.y() + y)); };
    EXPECT_EQ(pixel(30, 20), FromQColor(ToQColor(clBtnFace))) << "fixed cell";
    // Column 0 covers x = 0 to 63 and its line is at 64. Column 1 follows from 65 to 128, with its
    // line at 129, in the colour used between scrolling cells.
    EXPECT_EQ(pixel(64, 10), clBlack) << "fixed line";
    EXPECT_EQ(pixel(100, 40), FromQColor(ToQColor(clWindow))) << "scrolling cell";
    EXPECT_EQ(pixel(129, 40), clSilver) << "line between scrolling cells";
    EXPECT_TRUE(grid->VisibleRowCount() < grid->RowCount() - grid->FixedRows()) << "rows that do not fit";
    EXPECT_TRUE(WidgetOf(grid)->findChild<QScrollBar*>() != nullptr);
}

// A shown 5 x 5 grid with goEditing that records the texts OnSetEditText reports.
struct TEditFixture : ::testing::Test {
    // Leaves the current cell at its starting place 1,1 with the text "old", and the grid focused,
    // so that a test can begin typing at once.
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        Grid = AddGrid(*Form);
        Grid->SetOptions(Grid->Options().Include(goEditing));
        Grid->SetCells(1, 1, "old");
        Grid->OnSetEditText = TSetEditEvent(this, &TEditFixture::SetEditText);
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form.get())));
        Grid->SetFocus();
    }
    void SetEditText(TObject*, int32_t col, int32_t row, const std::string& value)
    {
        Reported.push_back(std::to_string(col) + "," + std::to_string(row) + "=" + value);
    }
    QWidget* Surface() const { return WidgetOf(Grid); }

    std::unique_ptr<TForm> Form;
    TStringGrid* Grid = nullptr;
    std::vector<std::string> Reported;
};

TEST_F(TEditFixture, TypingOpensTheEditorAndTheCellFollowsIt)
{
    // The first character replaces "old" instead of being added to it, and the second is added:
    // "a", then "ab".
    QTest::keyClicks(Surface(), "ab");
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "ab");
    // With the editor open, Left puts the caret between 'a' and 'b', so the X lands in the middle.
    QTest::keyClick(Surface(), Qt::Key_Left);
    QTest::keyClicks(Surface(), "X");
    EXPECT_EQ(Grid->Col(), 1) << "Left moves the caret, not the cell";
    EXPECT_EQ(Grid->Cells(1, 1), "aXb");
    // The event comes once per character with the full new text, not just at the end of the
    // editing.
    EXPECT_EQ(Reported, (std::vector<std::string>{"1,1=a", "1,1=ab", "1,1=aXb"}));
    EXPECT_TRUE(Grid->Focused()) << "the grid keeps the focus while editing";
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        Surface()->grab().save(QString(dir) + "/grid-editor.png");
    QTest::keyClick(Surface(), Qt::Key_Return);
    EXPECT_FALSE(Grid->EditorMode());

    // F2 opens the editor with the cell's text selected; Escape brings the text back.
    QTest::keyClick(Surface(), Qt::Key_F2);
    ASSERT_TRUE(Grid->EditorMode());
    // The selected text is replaced by 'z' and the cell takes that over at once. Escape therefore
    // has to restore a text remembered from when the editor was opened.
    QTest::keyClicks(Surface(), "z");
    EXPECT_EQ(Grid->Cells(1, 1), "z");
    QTest::keyClick(Surface(), Qt::Key_Escape);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "aXb");

    // Moving to another cell closes the editor.
    QTest::keyClick(Surface(), Qt::Key_F2);
    // Unlike Left, Down is not kept by the editor but moves the current cell.
    QTest::keyClick(Surface(), Qt::Key_Down);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Row(), 2);
}

TEST_F(TEditFixture, TheOptionsDecideWhetherAndWhenTheEditorShows)
{
    // A character refused by OnKeyPress opens nothing.
    struct TRefuser {
        // Refuses all characters. The key must be dropped before the editor opens, or an empty
        // editor would remain and "old" would be lost.
        void KeyPress(TObject*, char& key) { key = 0; }
    } refuser;
    Grid->OnKeyPress = TKeyPressEvent(&refuser, &TRefuser::KeyPress);
    QTest::keyClicks(Surface(), "q");
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "old");
    // Takes the refusing handler off, so that the following steps depend on the options alone.
    Grid->OnKeyPress.Clear();

    // Whole-row selection edits nothing.
    Grid->SetOptions(Grid->Options().Include(goRowSelect));
    QTest::keyClick(Surface(), Qt::Key_F2);
    EXPECT_FALSE(Grid->EditorMode());

    // goAlwaysShowEditor keeps an editor open on the current cell while the grid has the focus.
    Grid->SetOptions(Grid->Options().Exclude(goRowSelect).Include(goAlwaysShowEditor));
    auto edit = new TEdit(Form.get());
    edit->SetParent(Form.get());
    edit->SetTop(250);
    // Gives the focus to another control first, because the test needs the moment at which the
    // grid gets it back.
    edit->SetFocus();
    EXPECT_FALSE(Grid->EditorMode());
    Grid->SetFocus();
    EXPECT_TRUE(Grid->EditorMode());
    QTest::keyClick(Surface(), Qt::Key_Down);
    EXPECT_TRUE(Grid->EditorMode());
    // The editor is still open, but now on row 2: with this option a move takes the editor along
    // instead of closing it.
    EXPECT_EQ(Grid->Row(), 2);
    // A double click opens the editor too (without goAlwaysShowEditor).
    Grid->SetOptions(Grid->Options().Exclude(goAlwaysShowEditor));
    EXPECT_TRUE(Grid->EditorMode()) << "switching the option off leaves an open editor open";
    Grid->SetEditorMode(false);
    // Cell 2,3 is not the current one, which is 1,2. The first click therefore has to select it
    // before the double click can open the editor there.
    TRect cell = Grid->CellRect(2, 3);
    QPoint at = QPoint(cell.Left + 5, cell.Top + 5) + Surface()->contentsRect().topLeft();
    // As a person double-clicks: press, release, the second press (a double click), release.
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, at);
    // A single click on another cell selects it and opens nothing, so the editor seen below comes
    // from the double click.
    EXPECT_FALSE(Grid->EditorMode());
    QTest::mouseDClick(Surface(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->Col(), 2);
}

} // namespace gridtest
