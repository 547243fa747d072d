// The whole layout of an object inspector window from one form file: every control, property
// and event handler, at its stated geometry, written back and read again unchanged.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/typinfo/Publish.h"
#include "support/ControlsTestSupport.h"

#include <QtTest/QTest>

#include <cstdlib>
#include <memory>

using namespace oi;
using oi::test::WidgetOf;

namespace {

class TFrmLayout : public TForm {
    OI_DECLARE_CLASS(TFrmLayout, TForm)
public:
    using TForm::TForm;
    TPanel* Panel1 = nullptr;
    TComboBox* ListComp = nullptr;
    TStringGrid* PropGrid = nullptr;
    TStringGrid* GridMeth = nullptr;
    TImage* PPreview = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    std::vector<std::string> Log;
    void Note(const char* what) { Log.emplace_back(what); }
    void FormCreate(TObject*) { Note("FormCreate"); }
    void FormDestroy(TObject*) {}
    void FormResize(TObject*) { Note("FormResize"); }
    void ListCompChange(TObject*) { Note("ListCompChange"); }
    void PageControl1Change(TObject*) { Note("PageControl1Change"); }
    void H1SectionResize(THeaderControl*, THeaderSection*) { Note("H1SectionResize"); }
    void H2SectionResize(THeaderControl*, THeaderSection*) {}
    void PropGridMouseDown(TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Note("PropGridMouseDown"); }
    void PropGridMouseMove(TObject*, TShiftState, int32_t, int32_t) { Note("PropGridMouseMove"); }
    void PropGridMouseUp(TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Note("PropGridMouseUp"); }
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

OI_PUBLISH(TFrmLayout, cls)
{
    cls.Field("Panel1", &TFrmLayout::Panel1)
       .Field("ListComp", &TFrmLayout::ListComp)
       .Field("PropGrid", &TFrmLayout::PropGrid)
       .Field("GridMeth", &TFrmLayout::GridMeth)
       .Field("PPreview", &TFrmLayout::PPreview)
       .Field("GroupBox1", &TFrmLayout::GroupBox1)
       .Method("FormCreate", &TFrmLayout::FormCreate)
       .Method("FormDestroy", &TFrmLayout::FormDestroy)
       .Method("FormResize", &TFrmLayout::FormResize)
       .Method("ListCompChange", &TFrmLayout::ListCompChange)
       .Method("PageControl1Change", &TFrmLayout::PageControl1Change)
       .Method("H1SectionResize", &TFrmLayout::H1SectionResize)
       .Method("H2SectionResize", &TFrmLayout::H2SectionResize)
       .Method("PropGridMouseDown", &TFrmLayout::PropGridMouseDown)
       .Method("PropGridMouseMove", &TFrmLayout::PropGridMouseMove)
       .Method("PropGridMouseUp", &TFrmLayout::PropGridMouseUp)
       .Method("PropGridSelectCell", &TFrmLayout::PropGridSelectCell)
       .Method("EditorChange", &TFrmLayout::EditorChange)
       .Method("EditorExit", &TFrmLayout::EditorExit)
       .Method("EditTextKeyPress", &TFrmLayout::EditTextKeyPress)
       .Method("EditorExeDblClick", &TFrmLayout::EditorExeDblClick)
       .Method("EditorExeExit", &TFrmLayout::EditorExeExit)
       .Method("Test1Click", &TFrmLayout::Test1Click)
       .Method("Alwaysontop1Click", &TFrmLayout::Alwaysontop1Click)
       .Method("Stretch1Click", &TFrmLayout::Stretch1Click);
}

const char* const LayoutText = R"(object FrmLayout: TFrmLayout
  Left = 124
  Top = 109
  Width = 298
  Height = 463
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSizeToolWin
  Caption = 'Object Inspector [C]'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  PopupMenu = PopupMenu1
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnResize = FormResize
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 290
    Height = 27
    Align = alTop
    BevelOuter = bvNone
    object ListComp: TComboBox
      Left = 2
      Top = 2
      Width = 228
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      OnChange = ListCompChange
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 27
    Width = 290
    Height = 300
    Align = alClient
    BevelOuter = bvNone
    object PageControl1: TPageControl
      Align = alClient
      ActivePage = TabSheet1
      OnChange = PageControl1Change
      object TabSheet1: TTabSheet
        Caption = 'Properties'
        object H1: THeaderControl
          Height = 19
          Align = alTop
          Sections = <
            item
              Text = 'Name'
              Width = 50
            end
            item
              Text = 'Value'
              Width = 50
            end>
          OnSectionResize = H1SectionResize
        end
        object PropGrid: TStringGrid
          Top = 19
          Align = alClient
          BorderStyle = bsNone
          Color = clBtnFace
          ColCount = 2
          DefaultRowHeight = 19
          FixedCols = 0
          FixedRows = 0
          Font.Color = clBlack
          Font.Height = -9
          Font.Name = 'MS Sans Serif'
          Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
          ScrollBars = ssVertical
          OnMouseDown = PropGridMouseDown
          OnMouseMove = PropGridMouseMove
          OnMouseUp = PropGridMouseUp
          OnSelectCell = PropGridSelectCell
        end
        object EditText: TEdit
          Visible = False
          Ctl3D = True
          Font.Color = clBlack
          Font.Height = -9
          OnChange = EditorChange
          OnExit = EditorExit
          OnKeyPress = EditTextKeyPress
        end
        object EditCombo: TComboBox
          Visible = False
          Style = csDropDownList
          ItemHeight = 13
          Font.Color = clBlack
          Font.Height = -9
          OnChange = EditorChange
          OnExit = EditorExit
        end
        object EditButton: TButton
          Width = 16
          Height = 15
          Visible = False
          Caption = '...'
          OnClick = EditorExit
        end
        object EditorExe: TEdit
          Visible = False
          ReadOnly = True
          TabStop = False
          AutoSelect = False
          Font.Color = clBlue
          Font.Height = -9
          OnDblClick = EditorExeDblClick
          OnExit = EditorExeExit
        end
        object CColor: TComboBox
          Visible = False
          Style = csOwnerDrawFixed
          ItemHeight = 16
          Items = (
            'clBlack' 'clMaroon' 'clGreen' 'clOlive' 'clNavy' 'clPurple' 'clTeal' 'clGray'
            'clSilver' 'clRed' 'clLime' 'clYellow' 'clBlue' 'clFuchsia' 'clAqua' 'clSilver'
            'clGray' 'clWhite' 'clNone' )
          OnChange = EditorChange
          OnExit = EditorExit
        end
        object EditList: TListBox
          Visible = False
          MultiSelect = True
          Style = lbOwnerDrawFixed
          ItemHeight = 16
          Font.Height = -11
          OnClick = EditorChange
          OnExit = EditorExit
        end
      end
      object TabSheet2: TTabSheet
        Caption = 'Events'
        object H2: THeaderControl
          Height = 19
          Align = alTop
          Sections = <
            item
              Text = 'Name'
              Width = 50
            end
            item
              Text = 'Value'
              Width = 50
            end>
          OnSectionResize = H2SectionResize
        end
        object GridMeth: TStringGrid
          Top = 19
          Align = alClient
          BorderStyle = bsNone
          Color = clBtnFace
          ColCount = 2
          DefaultColWidth = 200
          DefaultRowHeight = 19
          FixedCols = 0
          FixedRows = 0
          Font.Color = clBlack
          Font.Height = -9
          Font.Name = 'MS Sans Serif'
          Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
          ScrollBars = ssVertical
        end
      end
    end
  end
  object Splitter1: TSplitter
    Left = 0
    Top = 327
    Width = 290
    Height = 3
    Cursor = crVSplit
    Align = alBottom
  end
  object GroupBox1: TGroupBox
    Left = 0
    Top = 330
    Width = 290
    Height = 103
    Align = alBottom
    Caption = 'Image preview'
    Visible = False
    object PPreview: TImage
      Align = alClient
      PopupMenu = PopupMenu2
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 433
    Width = 290
    Height = 19
    Panels = <
      item
        Width = 50
      end>
    SimplePanel = False
  end
  object PopupMenu1: TPopupMenu
    object Test1: TMenuItem
      Caption = 'Image preview'
      OnClick = Test1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Alwaysontop1: TMenuItem
      Caption = 'Always on top'
      OnClick = Alwaysontop1Click
    end
  end
  object PopupMenu2: TPopupMenu
    object Stretch1: TMenuItem
      Caption = 'Stretch'
      OnClick = Stretch1Click
    end
  end
end
)";

TRect BoundsOf(TComponent* root, const char* name) { return static_cast<TControl*>(root->FindComponent(name))->BoundsRect(); }

} // namespace

OI_FORM_FILE(TFrmLayout, LayoutText)

TEST(InspectorLayout, TheWholeWindowLoadsAtItsGeometryAndRoundTrips)
{
    RegisterClass(TFrmLayout::StaticClass());
    std::unique_ptr<TFrmLayout> form(NewForm<TFrmLayout>(nullptr));
    EXPECT_EQ(form->Log.front(), "FormCreate");
    EXPECT_EQ(form->BoundsRect(), Rect(124, 109, 124 + 298, 109 + 463));
    EXPECT_EQ(form->BorderStyle(), bsSizeToolWin);
    EXPECT_EQ(form->Font()->Height(), -11);
    ASSERT_NE(form->ListComp, nullptr);
    EXPECT_EQ(form->ListComp->BoundsRect(), Rect(2, 2, 230, 23));
    EXPECT_EQ(BoundsOf(form.get(), "Panel1"), Rect(0, 0, 298, 27));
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
        SCOPED_TRACE(c.Grid->Name());
        auto page = static_cast<TControl*>(form->FindComponent(c.Page));
        EXPECT_EQ(c.Grid->Parent(), page);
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

    form->GroupBox1->Show();
    EXPECT_EQ(BoundsOf(form.get(), "GroupBox1"), Rect(0, 463 - 19 - 103, 298, 463 - 19));
    EXPECT_EQ(BoundsOf(form.get(), "Splitter1"), Rect(0, 463 - 19 - 103 - 3, 298, 463 - 19 - 103));
    QImage preview(40, 30, QImage::Format_RGB32);
    preview.fill(Qt::red);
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
    h1->Sections()->Items(0)->SetWidth(h1->Width() / 3);
    h1->Sections()->Items(1)->SetWidth(h1->Width() - h1->Width() / 3);
    form->PropGrid->SetColWidths(0, h1->Sections()->Items(0)->Width());
    form->PropGrid->SetColWidths(1, h1->Sections()->Items(1)->Width() - 1);

    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    // The design's handlers run for a press, a drag and a release on the property grid.
    QWidget* grid = WidgetOf(form->PropGrid);
    form->Log.clear();
    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(150, 19 * 2 + 8));
    QTest::mouseMove(grid, QPoint(150, 19 * 1 + 8));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(150, 19 * 1 + 8));
    EXPECT_EQ(form->Log, (std::vector<std::string>{"PropGridSelectCell", "PropGridMouseDown", "PropGridSelectCell",
                                                   "PropGridMouseMove", "PropGridMouseUp"}));
    EXPECT_EQ(form->PropGrid->Row(), 1);
    QImage image = WidgetOf(form.get())->grab().toImage();
    QPoint inPreview = WidgetOf(form->PPreview)->mapTo(WidgetOf(form.get()), QPoint(10, 10));
    EXPECT_EQ(image.pixelColor(inPreview), QColor(Qt::red)) << "the image shows its picture";
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        image.save(QString(dir) + "/inspector.png");

    form->GroupBox1->Hide();
    std::string written = WriteComponent(form.get());
    auto again = std::make_unique<TFrmLayout>(nullptr);
    LoadForm(again.get(), written);
    EXPECT_EQ(WriteComponent(again.get()), written);
}
