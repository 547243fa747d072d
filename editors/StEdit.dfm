object StringEditor: TStringEditor
  Left = 696
  Top = 206
  BorderStyle = bsDialog
  Caption = 'String Editor'
  ClientHeight = 280
  ClientWidth = 494
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 494
    Height = 248
    Align = alClient
    BorderWidth = 5
    Caption = 'Panel1'
    TabOrder = 0
    object Editor: TMemo
      Left = 6
      Top = 6
      Width = 482
      Height = 236
      Align = alClient
      TabOrder = 0
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 248
    Width = 494
    Height = 32
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 1
    object BitBtn1: TBitBtn
      Left = 313
      Top = 4
      Width = 86
      Height = 25
      Caption = 'OK'
      ModalResult = 1
      TabOrder = 0
      NumGlyphs = 2
    end
    object BitBtn2: TBitBtn
      Left = 402
      Top = 4
      Width = 86
      Height = 25
      Kind = bkCancel
      TabOrder = 1
    end
  end
end
