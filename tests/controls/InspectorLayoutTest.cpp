// The whole layout of the object inspector window from its own form file (inspector/core/PEdit.dfm,
// embedded by the build): every control, property and event handler, at its stated geometry,
// written back and read again unchanged. Stand-ins carry the inspector's class names, as this
// layer's test does not link the inspector.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/extras/ComCtrls.h"
#include "platform/controls/lists/ComboBox.h"
#include "platform/controls/extras/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/grid/Grids.h"
#include "platform/controls/lists/ListBox.h"
#include "platform/controls/menus/Menus.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/typinfo/Publish.h"
#include "support/ControlsTestSupport.h"

#include <QtTest/QTest>

#include <cstdlib>
#include <memory>

#include "PEdit.dfm.h"

using namespace oi;
using oi::test::WidgetOf;

namespace {

// The colour list is an owner-drawn combo box of one item height, whatever style it is given.
class TColorCombo : public TComboBox {
    OI_DECLARE_CLASS(TColorCombo, TComboBox)
public:
    // The style is set after the base constructor has run, so every new instance starts as
    // csOwnerDrawFixed without the form text having to say so.
    explicit TColorCombo(TComponent* owner) : TComboBox(owner) { SetStyle(csOwnerDrawFixed); }
};

// The empty body adds no published members beyond those of TComboBox.
OI_PUBLISH(TColorCombo, cls) {}

class TFrmProperties : public TForm {
    OI_DECLARE_CLASS(TFrmProperties, TForm)
public:
    using TForm::TForm;
    // These fields start null, so a non-null value after loading shows that the loader matched the
    // name. Components without a field here, such as Splitter1 or H1, are reached through
    // FindComponent instead.
    TPanel* Panel1 = nullptr;
    TComboBox* ListComp = nullptr;
    TStringGrid* PropGrid = nullptr;
    TStringGrid* GridMeth = nullptr;
    TImage* PPreview = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    // Entries are appended in call order. The test reads the first one after loading, then clears
    // the log before it sends mouse input.
    std::vector<std::string> Log;
    void Note(const char* what) { Log.emplace_back(what); }
    void FormCreate(TObject*) { Note("FormCreate"); }
    // Handlers with an empty body leave no trace in the log, so an event that reaches one of them
    // never shows up in an expected list.
    void FormDestroy(TObject*) {}
    void FormResize(TObject*) { Note("FormResize"); }
    void ListCompChange(TObject*) { Note("ListCompChange"); }
    void PageControl1Change(TObject*) { Note("PageControl1Change"); }
    void H1SectionResize(THeaderControl*, THeaderSection*) { Note("H1SectionResize"); }
    void H2SectionResize(THeaderControl*, THeaderSection*) {}
    void PropGridMouseDown(TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Note("PropGridMouseDown"); }
    void PropGridMouseMove(TObject*, TShiftState, int32_t, int32_t) { Note("PropGridMouseMove"); }
    void PropGridMouseUp(TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Note("PropGridMouseUp"); }
    // The bool reference is left as it came in, so this handler does not veto the move to the new
    // cell.
    void PropGridSelectCell(TObject*, int32_t, int32_t, bool&) { Note("PropGridSelectCell"); }
    void EditorChange(TObject*) {}
    void EditorExit(TObject*) {}
    void EditTextKeyPress(TObject*, char&) {}
    void EditorExeDblClick(TObject*) {}
    void EditorExeExit(TObject*) {}
    void Test1Click(TObject*) { Note("Test1Click"); }
    void Alwaysontop1Click(TObject*) {}
    void Stretch1Click(TObject*) {}
};

// The strings are the names used in the form text, so each must match it exactly. Renaming a C++
// member is harmless only while its string stays the same.
OI_PUBLISH(TFrmProperties, cls)
{
    cls.Field("Panel1", &TFrmProperties::Panel1)
       .Field("ListComp", &TFrmProperties::ListComp)
       .Field("PropGrid", &TFrmProperties::PropGrid)
       .Field("GridMeth", &TFrmProperties::GridMeth)
       .Field("PPreview", &TFrmProperties::PPreview)
       .Field("GroupBox1", &TFrmProperties::GroupBox1)
       .Method("FormCreate", &TFrmProperties::FormCreate)
       .Method("FormDestroy", &TFrmProperties::FormDestroy)
       .Method("FormResize", &TFrmProperties::FormResize)
       .Method("ListCompChange", &TFrmProperties::ListCompChange)
       .Method("PageControl1Change", &TFrmProperties::PageControl1Change)
       .Method("H1SectionResize", &TFrmProperties::H1SectionResize)
       .Method("H2SectionResize", &TFrmProperties::H2SectionResize)
       .Method("PropGridMouseDown", &TFrmProperties::PropGridMouseDown)
       .Method("PropGridMouseMove", &TFrmProperties::PropGridMouseMove)
       .Method("PropGridMouseUp", &TFrmProperties::PropGridMouseUp)
       .Method("PropGridSelectCell", &TFrmProperties::PropGridSelectCell)
       .Method("EditorChange", &TFrmProperties::EditorChange)
       .Method("EditorExit", &TFrmProperties::EditorExit)
       .Method("EditTextKeyPress", &TFrmProperties::EditTextKeyPress)
       .Method("EditorExeDblClick", &TFrmProperties::EditorExeDblClick)
       .Method("EditorExeExit", &TFrmProperties::EditorExeExit)
       .Method("Test1Click", &TFrmProperties::Test1Click)
       .Method("Alwaysontop1Click", &TFrmProperties::Alwaysontop1Click)
       .Method("Stretch1Click", &TFrmProperties::Stretch1Click);
}


// The name must belong to a TControl that root can find, because the result is cast and used
// without a check. The rectangle is relative to the control's parent, not to the screen.
TRect BoundsOf(TComponent* root, const char* name) { return static_cast<TControl*>(root->FindComponent(name))->BoundsRect(); }

} // namespace

// Ties the embedded form text to the class, which is what lets NewForm build the populated window
// below.
OI_FORM_FILE(TFrmProperties, PEditFormText)

TEST(InspectorLayout, TheWholeWindowLoadsAtItsGeometryAndRoundTrips)
{
    RegisterClass(TFrmProperties::StaticClass());
    // No owner is passed, so the unique_ptr alone is responsible for deleting the form.
    std::unique_ptr<TFrmProperties> form(NewForm<TFrmProperties>(nullptr));
    EXPECT_EQ(form->Log.front(), "FormCreate");
    // Rect takes edges, not sizes: left 124 plus width 298 gives right 422, and top 109 plus
    // height 463 gives bottom 572.
    EXPECT_EQ(form->BoundsRect(), Rect(124, 109, 124 + 298, 109 + 463));
    EXPECT_EQ(form->BorderStyle(), bsSizeToolWin);
    EXPECT_EQ(form->Font()->Height(), -11);
    ASSERT_NE(form->ListComp, nullptr);
    EXPECT_EQ(form->ListComp->BoundsRect(), Rect(2, 2, 230, 23));
    EXPECT_EQ(BoundsOf(form.get(), "Panel1"), Rect(0, 0, 298, 27));
    // The bottom edge is stacked upwards from 463: the status bar takes 19 pixels (444 to 463),
    // the splitter 3 (441 to 444), and Panel2 gets what is left below the 27-pixel top panel (27
    // to 441).
    EXPECT_EQ(BoundsOf(form.get(), "StatusBar1"), Rect(0, 463 - 19, 298, 463));
    EXPECT_EQ(BoundsOf(form.get(), "Splitter1"), Rect(0, 463 - 19 - 3, 298, 463 - 19)) << "the preview box is hidden";
    EXPECT_EQ(BoundsOf(form.get(), "Panel2"), Rect(0, 27, 298, 463 - 19 - 3));

    // Both grids fill their page below the header strip, with the design's look and handlers.
    struct TGridCase {
        TStringGrid* Grid;
        const char* Page;
        int32_t ColWidth;
        bool Handlers;
    };
    for (const TGridCase& c : {TGridCase{form->PropGrid, "TabSheet1", 64, true},
                               TGridCase{form->GridMeth, "TabSheet2", 200, false}}) {
        ASSERT_NE(c.Grid, nullptr);
        // The same checks run for both grids, so the grid's name is added to any failure message.
        SCOPED_TRACE(c.Grid->Name());
        auto page = static_cast<TControl*>(form->FindComponent(c.Page));
        EXPECT_EQ(c.Grid->Parent(), page);
        EXPECT_EQ(c.Grid->BoundsRect(), Rect(0, 19, page->ClientWidth(), page->ClientHeight()));
        // The exact height depends on how much the page control takes for its tabs, so only a
        // lower bound is checked.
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
        // Compared with the flag rather than just expected true, so GridMeth must have none of
        // these four handlers.
        EXPECT_EQ(c.Grid->OnMouseDown.Assigned(), c.Handlers);
        EXPECT_EQ(c.Grid->OnMouseMove.Assigned(), c.Handlers);
        EXPECT_EQ(c.Grid->OnMouseUp.Assigned(), c.Handlers);
        EXPECT_EQ(c.Grid->OnSelectCell.Assigned(), c.Handlers);
    }

    // Showing the box makes the layout run again: its 103 pixels go directly above the status bar
    // (341 to 444) and push the splitter up to 338 to 341.
    form->GroupBox1->Show();
    EXPECT_EQ(BoundsOf(form.get(), "GroupBox1"), Rect(0, 463 - 19 - 103, 298, 463 - 19));
    EXPECT_EQ(BoundsOf(form.get(), "Splitter1"), Rect(0, 463 - 19 - 103 - 3, 298, 463 - 19 - 103));
    QImage preview(40, 30, QImage::Format_RGB32);
    preview.fill(Qt::red);
    // The result is dropped; the call is there so that the picture holds a graphic before the next
    // line dereferences it.
    form->PPreview->Picture()->Bitmap();
    SetGraphicImage(*form->PPreview->Picture()->Graphic(), preview);

    const char* const rows[][2] = {{"Align", "alNone"}, {"Caption", "Form1"}, {"Color", "clBtnFace"},
                                   {"Enabled", "True"}, {"Height", "463"}, {"Menu", "MainMenu1"}};
    form->PropGrid->SetRowCount(std::size(rows));
    for (int32_t r = 0; r < form->PropGrid->RowCount(); ++r) {
        form->PropGrid->SetCells(0, r, rows[r][0]);
        form->PropGrid->SetCells(1, r, rows[r][1]);
    }
    // The columns under the header's sections, as the window sizes them.
    auto h1 = static_cast<THeaderControl*>(form->FindComponent("H1"));
    // Integer division rounds down, and the second section takes the remainder so no pixel is
    // lost. A header 290 wide would give 96 and 194, and the grid columns below 96 and 193.
    h1->Sections()->Items(0)->SetWidth(h1->Width() / 3);
    h1->Sections()->Items(1)->SetWidth(h1->Width() - h1->Width() / 3);
    form->PropGrid->SetColWidths(0, h1->Sections()->Items(0)->Width());
    form->PropGrid->SetColWidths(1, h1->Sections()->Items(1)->Width() - 1);

    form->Show();
    // The mouse events and the grab need a window that is really on screen, so the test stops here
    // if it never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    // The design's handlers run for a press, a drag and a release on the property grid.
    QWidget* grid = WidgetOf(form->PropGrid);
    // Drops what loading and showing logged, leaving only the mouse events to compare.
    form->Log.clear();
    // With rows 19 high, y is 46 for the press, inside row 2, and 27 for the move and release,
    // inside row 1.
    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(150, 19 * 2 + 8));
    QTest::mouseMove(grid, QPoint(150, 19 * 1 + 8));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(150, 19 * 1 + 8));
    // Selection comes before the mouse handler for both press and drag. The release stays in row
    // 1, so it selects nothing new.
    EXPECT_EQ(form->Log, (std::vector<std::string>{"PropGridSelectCell", "PropGridMouseDown", "PropGridSelectCell",
                                                   "PropGridMouseMove", "PropGridMouseUp"}));
    EXPECT_EQ(form->PropGrid->Row(), 1);
    QImage image = WidgetOf(form.get())->grab().toImage();
    // The grab covers the whole form, so a point inside the preview must be mapped to form
    // coordinates before its pixel is read.
    QPoint inPreview = WidgetOf(form->PPreview)->mapTo(WidgetOf(form.get()), QPoint(10, 10));
    EXPECT_EQ(image.pixelColor(inPreview), QColor(Qt::red)) << "the image shows its picture";
    // Saves the picture only when the variable names a directory; the test result does not depend
    // on it.
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        image.save(QString(dir) + "/inspector.png");

    // The box goes back to its hidden state from loading before the form is written. The text
    // still carries the changes made above, so it is compared with its own rewrite and not with
    // the original form text.
    form->GroupBox1->Hide();
    std::string written = WriteComponent(form.get());
    auto again = std::make_unique<TFrmProperties>(nullptr);
    LoadForm(again.get(), written);
    // Exact string equality also catches a changed order or number format, not just a lost
    // property.
    EXPECT_EQ(WriteComponent(again.get()), written);
}
