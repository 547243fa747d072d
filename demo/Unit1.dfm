object Form1: TForm1
  Left = 167
  Top = 151
  Width = 477
  Height = 384
  Caption = 'Properties editor demo'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Hint = 'Spy me'
  Menu = MainMenu1
  OnClick = Button1Click
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 224
    Top = 16
    Width = 35
    Height = 13
    Caption = 'Spy me'
    OnClick = Button1Click
  end
  object Button1: TButton
    Left = 208
    Top = 96
    Width = 138
    Height = 50
    Caption = 'Spy me'
    TabOrder = 0
    OnClick = Button1Click
  end
  object Animate1: TAnimate
    Left = 94
    Top = 187
    Width = 48
    Height = 45
    Hint = 'Spy me'
    Active = False
    CommonAVI = aviFindComputer
    StopFrame = 8
  end
  object ComboBox1: TComboBox
    Left = 210
    Top = 54
    Width = 185
    Height = 21
    ItemHeight = 13
    Items.Strings = (
      'Spy me')
    TabOrder = 2
    Text = 'ComboBox1'
    OnClick = Button1Click
  end
  object Button2: TButton
    Left = 215
    Top = 204
    Width = 113
    Height = 44
    Caption = 'Spy menu'
    TabOrder = 3
    OnClick = Button2Click
  end
  object PC1: TPropertiesComponent
  end
  object MainMenu1: TMainMenu
    object Spyme1: TMenuItem
      Caption = 'Spy me'
      OnClick = Button1Click
    end
  end
end
