// The whole layout of the object inspector window from its own form file (inspector/core/PEdit.dfm),
// read through the window's own class: every control, property and event handler, at its
// stated geometry, written back and read again unchanged.
#include "inspector/PEdit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/graphics/qt/QtPicture.h"
#include "support/ControlsTestSupport.h"

#include <QtTest/QTest>

#include <cstdlib>
#include <memory>

using namespace oi;
using oi::test::WidgetOf;

namespace {

// The name must belong to a control the root can find: the lookup result is cast without a check
// and used at once. The rectangle is in the parent's coordinates.
TRect BoundsOf(TComponent* root, const char* name) { return static_cast<TControl*>(root->FindComponent(name))->BoundsRect(); }

} // namespace

// One form goes through all the stages, so their order matters: the geometry is checked as loaded,
// before the preview box, the rows and the column widths are changed, and the round trip at the
// end writes the form as those changes left it.
TEST(InspectorLayout, TheWholeWindowLoadsAtItsGeometryAndRoundTrips)
{
    RegisterClass(TFrmProperties::StaticClass());
    std::unique_ptr<TFrmProperties> form(NewForm<TFrmProperties>(nullptr));
    EXPECT_TRUE(form->KeyPreview() && form->OnKeyDown.Assigned()) << "FormCreate ran: the window previews keys for its parts";
    EXPECT_EQ(form->BoundsRect(), Rect(124, 109, 124 + 298, 109 + 463));
    EXPECT_EQ(form->BorderStyle(), bsSizeToolWin);
    EXPECT_EQ(form->Font()->Height(), -11);
    ASSERT_NE(form->ListComp, nullptr);
    EXPECT_EQ(form->ListComp->BoundsRect(), Rect(2, 2, 230, 23));
    EXPECT_EQ(BoundsOf(form.get(), "Panel1"), Rect(0, 0, 298, 27));
    EXPECT_EQ(BoundsOf(form.get(), "StatusBar1"), Rect(0, 463 - 19, 298, 463));
    // A hidden box takes no room, so the splitter lies directly on the status bar, from 441 to
    // 444, and Panel2 ends at 441.
    EXPECT_EQ(BoundsOf(form.get(), "Splitter1"), Rect(0, 463 - 19 - 3, 298, 463 - 19)) << "the preview box is hidden";
    EXPECT_EQ(BoundsOf(form.get(), "Panel2"), Rect(0, 27, 298, 463 - 19 - 3));

    // Both grids fill their page below the header strip, with the design's look and handlers.
    struct TGridCase {
        TStringGrid* Grid;
        const char* Page;
        int32_t ColWidth;
        bool Handlers;
    };
    // The two grids share one look and differ in column width and in handlers: the mouse and cell
    // selection events are assigned on PropGrid and must be unassigned on GridMeth.
    for (const TGridCase& c : {TGridCase{form->PropGrid, "TabSheet1", 64, true},
                               TGridCase{form->GridMeth, "TabSheet2", 200, false}}) {
        ASSERT_NE(c.Grid, nullptr);
        SCOPED_TRACE(c.Grid->Name());
        auto page = static_cast<TControl*>(form->FindComponent(c.Page));
        EXPECT_EQ(c.Grid->Parent(), page);
        // The top 19 pixels are left to the header strip. The right and bottom edges come from the
        // page's own client size, so the check holds whatever height the tabs take.
        EXPECT_EQ(c.Grid->BoundsRect(), Rect(0, 19, page->ClientWidth(), page->ClientHeight()));
        EXPECT_GT(c.Grid->Height(), 300);
        EXPECT_EQ(c.Grid->BorderStyle(), TBorderStyle::bsNone);
        EXPECT_EQ(c.Grid->Color(), clBtnFace);
        EXPECT_EQ(c.Grid->ColCount(), 2);
        EXPECT_EQ(c.Grid->FixedCols(), 0);
        EXPECT_EQ(c.Grid->FixedRows(), 0);
        EXPECT_EQ(c.Grid->DefaultRowHeight(), 19);
        EXPECT_EQ(c.Grid->DefaultColWidth(), c.ColWidth);
        EXPECT_EQ(c.Grid->ColWidths(1), c.ColWidth);
        EXPECT_EQ(c.Grid->Options(), (TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect}));
        EXPECT_EQ(c.Grid->ScrollBars(), ssVertical);
        EXPECT_EQ(c.Grid->Font()->Color(), clBlack);
        EXPECT_EQ(c.Grid->Font()->Height(), -9);
        EXPECT_EQ(c.Grid->Font()->Name(), "MS Sans Serif");
        EXPECT_EQ(c.Grid->OnMouseDown.Assigned(), c.Handlers);
        EXPECT_EQ(c.Grid->OnMouseMove.Assigned(), c.Handlers);
        EXPECT_EQ(c.Grid->OnMouseUp.Assigned(), c.Handlers);
        EXPECT_EQ(c.Grid->OnSelectCell.Assigned(), c.Handlers);
    }

    // Showing the box lays the window out again: it takes 103 pixels above the status bar, 341 to
    // 444, and pushes the splitter up to 338 to 341.
    form->GroupBox1->Show();
    EXPECT_EQ(BoundsOf(form.get(), "GroupBox1"), Rect(0, 463 - 19 - 103, 298, 463 - 19));
    EXPECT_EQ(BoundsOf(form.get(), "Splitter1"), Rect(0, 463 - 19 - 103 - 3, 298, 463 - 19 - 103));
    QImage preview(40, 30, QImage::Format_RGB32);
    preview.fill(Qt::red);
    // The result is dropped on purpose: the call is made so that the picture holds a graphic,
    // which the next line dereferences.
    form->PPreview->Picture()->Bitmap();
    SetGraphicImage(*form->PPreview->Picture()->Graphic(), preview);

    const char* const rows[][2] = {{"Align", "alNone"}, {"Caption", "Form1"}, {"Color", "clBtnFace"},
                                   {"Enabled", "True"}, {"Height", "463"}, {"Menu", "MainMenu1"}};
    // The rows are plain text put straight into the cells, with no component inspected. The count
    // comes first so that each row exists before it is filled.
    form->PropGrid->SetRowCount(std::size(rows));
    for (int32_t r = 0; r < form->PropGrid->RowCount(); ++r) {
        form->PropGrid->SetCells(0, r, rows[r][0]);
        form->PropGrid->SetCells(1, r, rows[r][1]);
    }
    // The columns under the header's sections, as the window sizes them.
    auto h1 = static_cast<THeaderControl*>(form->FindComponent("H1"));
    // The second section takes the remainder rather than two thirds, so integer division loses no
    // pixel: a width of 100 gives 33 and 67, and column 1 then becomes 66, one less than its
    // section.
    h1->Sections()->Items(0)->SetWidth(h1->Width() / 3);
    h1->Sections()->Items(1)->SetWidth(h1->Width() - h1->Width() / 3);
    form->PropGrid->SetColWidths(0, h1->Sections()->Items(0)->Width());
    form->PropGrid->SetColWidths(1, h1->Sections()->Items(1)->Width() - 1);

    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    // The design's handlers run for a press, a drag and a release on the property grid: the
    // press arms the placement, the drag places row 1's editor, the cell choice fills the status.
    QWidget* grid = WidgetOf(form->PropGrid);
    // The press is at y 46, in row 2, and the release at y 27, in row 1. Expecting row 1 below
    // therefore proves that the editor follows the drag and not the press.
    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(150, 19 * 2 + 8));
    QTest::mouseMove(grid, QPoint(150, 19 * 1 + 8));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(150, 19 * 1 + 8));
    EXPECT_EQ(form->EditRow(), 1);
    EXPECT_EQ(form->StatusBar1->Panels()->Items(0)->Text(), "Property: Caption, Value:Form1");
    EXPECT_EQ(form->PropGrid->Row(), 1);
    QImage image = WidgetOf(form.get())->grab().toImage();
    // The grab covers the whole window, so the point inside the preview has to be mapped to window
    // coordinates before its pixel is read.
    QPoint inPreview = WidgetOf(form->PPreview)->mapTo(WidgetOf(form.get()), QPoint(10, 10));
    EXPECT_EQ(image.pixelColor(inPreview), QColor(Qt::red)) << "the image shows its picture";
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        image.save(QString(dir) + "/inspector.png");

    // Puts the box back to hidden, as it was loaded, before the form is written.
    form->GroupBox1->Hide();
    std::string written = WriteComponent(form.get());
    // Built with the plain constructor and filled from the written text by LoadForm, so the second
    // text reflects what was read back. The comparison is between the two texts, not between the
    // two forms.
    auto again = std::make_unique<TFrmProperties>(nullptr);
    LoadForm(again.get(), written);
    EXPECT_EQ(WriteComponent(again.get()), written);
}
