object FrmMenu: TFrmMenu
  Left = 270
  Top = 186
  BorderStyle = bsDialog
  Caption = 'Menu editor'
  ClientHeight = 335
  ClientWidth = 454
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnClose = FormClose
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 9
    Top = 6
    Width = 36
    Height = 13
    Caption = 'Caption'
  end
  object MenuEdit: TTreeView
    Left = 214
    Top = 17
    Width = 237
    Height = 316
    HideSelection = False
    Indent = 19
    TabOrder = 0
    OnClick = MenuEditClick
  end
  object BitBtn1: TBitBtn
    Left = 9
    Top = 50
    Width = 83
    Height = 25
    Caption = 'Add menu'
    Enabled = False
    TabOrder = 1
    OnClick = BitBtn1Click
  end
  object Edit1: TEdit
    Left = 9
    Top = 22
    Width = 196
    Height = 21
    TabOrder = 2
    OnChange = Edit1Change
  end
  object BitBtn2: TBitBtn
    Left = 9
    Top = 80
    Width = 83
    Height = 25
    Caption = 'Add sub item'
    Enabled = False
    TabOrder = 3
    OnClick = BitBtn2Click
  end
  object PComp: TPropertiesComponent
    AutoShow = False
  end
end
