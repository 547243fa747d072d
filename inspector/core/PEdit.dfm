object FrmProperties: TFrmProperties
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
        object CColor: TColorCombo
          Visible = False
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
          ExtendedSelect = False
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
