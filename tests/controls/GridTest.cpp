// The string grid: the order of its mouse events, keyboard moves, geometry and bad indexes.
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/StdCtrls.h"
#include "support/ControlsTestSupport.h"

#include <QtTest/QTest>

#include <memory>

using namespace oi;
using oi::test::WidgetOf;

namespace {

// A grid laid out as the inspector's property list, with every event logged with Row.
struct TGridFixture : ::testing::Test {
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 300, 300);
        Edit = new TEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetName("Edit");
        Edit->OnExit = TNotifyEvent(this, &TGridFixture::Exit);
        Grid = new TStringGrid(Form.get());
        Grid->SetName("Grid");
        Grid->SetParent(Form.get());
        Grid->SetBounds(0, 30, 250, 200);
        Grid->SetBorderStyle(bsNone);
        Grid->SetColCount(2);
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        Grid->SetRowCount(20);
        Grid->SetDefaultRowHeight(19);
        Grid->SetColWidths(0, 80);
        Grid->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect});
        Grid->SetScrollBars(ssVertical);
        for (int r = 0; r < 20; ++r)
            Grid->SetCells(0, r, "Prop" + std::to_string(r));
        Grid->OnSelectCell = TSelectCellEvent(this, &TGridFixture::SelectCell);
        Grid->OnMouseDown = TMouseEvent(this, &TGridFixture::Down);
        Grid->OnMouseMove = TMouseMoveEvent(this, &TGridFixture::Move);
        Grid->OnMouseUp = TMouseEvent(this, &TGridFixture::Up);
        Grid->OnEnter = TNotifyEvent(this, &TGridFixture::Enter);
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form.get())));
        Edit->SetFocus();
        Log.clear();
    }
    std::string At(const char* what) { return std::string(what) + " row " + std::to_string(Grid->Row()); }
    void SelectCell(TObject*, int32_t, int32_t row, bool& can)
    {
        Log.push_back("select " + std::to_string(row) + " (focused " + (Grid->Focused() ? "yes" : "no") + ")");
        can = row != Refused;
    }
    void Down(TObject*, TMouseButton, TShiftState, int32_t x, int32_t y)
    {
        Log.push_back(At("down") + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    void Move(TObject*, TShiftState shift, int32_t, int32_t)
    {
        if (shift.Contains(ssLeft))
            Log.push_back(At("move"));
    }
    void Up(TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Log.push_back(At("up")); }
    void Enter(TObject*) { Log.push_back("enter grid"); }
    void Exit(TObject*) { Log.push_back("exit edit"); }
    QPoint CellCenter(int col, int row)
    {
        TRect r = Grid->CellRect(col, row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }

    std::unique_ptr<TForm> Form;
    TEdit* Edit = nullptr;
    TStringGrid* Grid = nullptr;
    std::vector<std::string> Log;
    int Refused = -1;
};

} // namespace

TEST_F(TGridFixture, APressTakesTheFocusSelectsTheRowThenReportsThePress)
{
    QWidget* surface = WidgetOf(Grid);
    QPoint press = CellCenter(1, 3);
    std::string down = "down row 3 at " + std::to_string(press.x()) + "," + std::to_string(press.y());
    QTest::mousePress(surface, Qt::LeftButton, {}, CellCenter(1, 3));
    QTest::mouseMove(surface, CellCenter(1, 4));
    QTest::mouseMove(surface, CellCenter(1, 6));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, CellCenter(1, 6));
    EXPECT_EQ(Log, (std::vector<std::string>{"exit edit", "enter grid", "select 3 (focused yes)",
                                             down, "select 4 (focused yes)", "move row 4",
                                             "select 6 (focused yes)", "move row 6", "up row 6"}));
    EXPECT_EQ(Grid->Row(), 6);
    EXPECT_EQ(press, QPoint((81 + 145) / 2, (60 + 79) / 2)) << "no border: grid and widget coordinates agree";
}

TEST_F(TGridFixture, ARefusedCellKeepsTheRowAndArrowKeysMoveIt)
{
    Refused = 2;
    QTest::mouseClick(WidgetOf(Grid), Qt::LeftButton, {}, CellCenter(0, 2));
    EXPECT_EQ(Grid->Row(), 0);
    QTest::keyClick(WidgetOf(Grid), Qt::Key_Down);
    EXPECT_EQ(Grid->Row(), 1);
    QTest::keyClick(WidgetOf(Grid), Qt::Key_Down);
    EXPECT_EQ(Grid->Row(), 1) << "OnSelectCell refused row 2";
    QTest::keyClick(WidgetOf(Grid), Qt::Key_End);
    EXPECT_EQ(Grid->Row(), 19);
    EXPECT_GT(Grid->TopRow(), 0) << "the current row scrolls into view";
    EXPECT_EQ(Grid->CellRect(1, 19).Bottom <= 200, true);
    EXPECT_EQ(Grid->CellRect(1, 0), TRect{}) << "a row scrolled out has no rectangle";
    QTest::keyClick(WidgetOf(Grid), Qt::Key_Home);
    EXPECT_EQ(Grid->Row(), 0);
    EXPECT_EQ(Grid->TopRow(), 0);
}

TEST_F(TGridFixture, CellGeometryAndBadIndexes)
{
    EXPECT_EQ(Grid->CellRect(0, 0), Rect(0, 0, 80, 19));
    EXPECT_EQ(Grid->CellRect(1, 2), Rect(81, 40, 81 + 64, 59));
    int32_t col, row;
    Grid->MouseToCell(85, 45, col, row);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 2);
    Grid->MouseToCell(400, 45, col, row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);

    EXPECT_THROW(Grid->SetRow(20), EInvalidGridOperation);
    EXPECT_THROW(Grid->SetRow(-1), EInvalidGridOperation);
    EXPECT_THROW(Grid->Cells(2, 0), EInvalidGridOperation);
    EXPECT_THROW(Grid->SetObjects(0, 20, nullptr), EInvalidGridOperation);
    EXPECT_THROW(Grid->ColWidths(-1), EInvalidGridOperation);

    Grid->SetObjects(0, 5, Edit);
    EXPECT_EQ(Grid->Cols(0)->Objects(5), Edit);
    EXPECT_EQ(Grid->Rows(5)->Strings(0), "Prop5");
    Grid->Rows(5)->SetStrings(1, "value");
    EXPECT_EQ(Grid->Cells(1, 5), "value");
    Grid->SetRowCount(0);
    EXPECT_EQ(Grid->RowCount(), 1);
    EXPECT_EQ(Grid->Row(), 0);
}

TEST(GridFormFile, PropertiesRoundTrip)
{
    const char* text = "object F: TForm\n"
                       "  object PropGrid: TStringGrid\n"
                       "    Width = 200\n    Height = 100\n    BorderStyle = bsNone\n    Color = clBtnFace\n"
                       "    ColCount = 2\n    DefaultRowHeight = 19\n    FixedCols = 0\n    FixedRows = 0\n"
                       "    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]\n"
                       "    ScrollBars = ssVertical\n  end\nend\n";
    std::unique_ptr<TComponent> form(ReadComponent(text));
    auto grid = static_cast<TStringGrid*>(form->FindComponent("PropGrid"));
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->FixedRows(), 0);
    EXPECT_TRUE(grid->Options().Contains(goRowSelect));
    std::string written = WriteComponent(form.get());
    std::unique_ptr<TComponent> again(ReadComponent(written));
    EXPECT_EQ(WriteComponent(again.get()), written);
}
