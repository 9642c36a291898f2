object fProba: TfProba
  Left = 252
  Top = 194
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Próba'
  ClientHeight = 59
  ClientWidth = 326
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  PrintScale = poNone
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 326
    Height = 59
    Align = alClient
    TabOrder = 0
    object Bevel1: TBevel
      Left = 6
      Top = 6
      Width = 313
      Height = 47
    end
    object Image1: TImage
      Left = 15
      Top = 13
      Width = 32
      Height = 32
      AutoSize = True
      Picture.Data = {
      07544269746D61704E000000424D4E0000000000000036000000280000000400
      0000020000000100180000000000180000000000000000000000000000000000
      0000D8E9ECC80000C80000D8E9ECC80000D8E9ECD8E9ECC80000}
      Transparent = True
    end
    object Label1: TLabel
      Left = 55
      Top = 30
      Width = 162
      Height = 15
      Caption = 'Trwa aktualizacja sk'#322'adnika ...'
      Font.Charset = EASTEUROPE_CHARSET
      Font.Color = clWindowText
      Font.Height = -12
      Font.Name = 'Arial'
      Font.Style = [fsBold, fsItalic]
      ParentFont = False
    end
    object L_NazwaSkl: TLabel
      Left = 55
      Top = 13
      Width = 255
      Height = 15
      AutoSize = False
      Caption = 'Zażółć.exe'
      Font.Charset = EASTEUROPE_CHARSET
      Font.Color = clWindowText
      Font.Height = -12
      Font.Name = 'Arial'
      Font.Style = []
      ParentFont = False
    end
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 250
  end
end
