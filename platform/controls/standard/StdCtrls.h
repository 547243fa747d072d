#pragma once
// Standard controls: button, one-line edit, panel, group box, label.
#include "platform/classes/WeakLink.h"
#include "platform/controls/Controls.h"

namespace oi {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
OI_DECLARE_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
OI_DECLARE_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
OI_DECLARE_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)

enum TTextLayout { tlTop, tlCenter, tlBottom };
OI_DECLARE_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
OI_DECLARE_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

class TButton : public TWinControl {
    OI_DECLARE_CLASS(TButton, TWinControl)
public:
    explicit TButton(TComponent* owner);

    void SetText(const std::string& text) override;
    // Enter anywhere on the form clicks the default button.
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    // Escape anywhere on the form clicks the cancel button.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // A click sets the form's ModalResult to this value (when not mrNone).
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }

    // Passes ModalResult to the form, then runs OnClick.
    void Click() override;
    // Pressed as by the mouse: on Return when focused or default, on Escape when cancel.
    bool PressAsDialogButton(uint16_t key, bool focused) override;

private:
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
};

class TEdit : public TWinControl {
    OI_DECLARE_CLASS(TEdit, TWinControl)
public:
    explicit TEdit(TComponent* owner);

    std::string Text() const override;
    void SetText(const std::string& text) override;
    // The text whole, every UTF-16 unit as typed; Text holds it only when it is all Latin-1.
    std::u16string WideText() const;
    // 0: no limit.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t length);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    // Selects all text when the edit gets the focus.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    // #0 shows the text; another character hides every character behind it.
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char value);
    int32_t SelStart() const;
    void SetSelStart(int32_t value);
    int32_t SelLength() const;
    void SetSelLength(int32_t value);
    std::string SelText() const;
    void SetSelText(const std::string& text);
    void SelectAll();

    // After every change of the text, by the user or by code.
    TNotifyEvent OnChange;

    void DoEnter() override;
    void KeyPress(char& key) override;

private:
    void TextChanged();

    int32_t FMaxLength = 0;
    bool FAutoSelect = true;
    TEditCharCase FCharCase = ecNormal;
    char FPasswordChar = 0;
};

class TPanel : public TWinControl {
    OI_DECLARE_CLASS(TPanel, TWinControl)
public:
    explicit TPanel(TComponent* owner);

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    int32_t BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int32_t value);
    // Space between the bevels, kept free of children.
    int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int32_t value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    void SetText(const std::string& text) override;

private:
    void UpdateFrame();

    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int32_t FBevelWidth = 1;
    int32_t FBorderWidth = 0;
    TAlignment FAlignment = taCenter;
};

// A frame with a caption around its child controls.
class TGroupBox : public TWinControl {
    OI_DECLARE_CLASS(TGroupBox, TWinControl)
public:
    explicit TGroupBox(TComponent* owner);
    void SetText(const std::string& text) override;
};

// A caption drawn on its parent's surface; it never takes the focus. With ShowAccelChar, "&x" in
// the caption underlines x and Alt+x focuses FocusControl ("&&" shows one "&").
class TLabel : public TControl {
    OI_DECLARE_CLASS(TLabel, TControl)
public:
    explicit TLabel(TComponent* owner);
    ~TLabel() override;

    void SetText(const std::string& text) override;
    // Fits the size to the caption after each change of caption, font or wrapping, and once a
    // form file is read: the file's size fits the font it was made with, not necessarily ours.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // Vertical place of the text in the label.
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    // Breaks the caption into lines at the label's width; AutoSize then fits only the height.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // The parent shows through instead of Color.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    // The control the caption's accelerator focuses; null when none or once it is freed.
    TWinControl* FocusControl() const { return FFocusControl.Get(); }
    void SetFocusControl(TWinControl* control) { FFocusControl = control; }
    // Sets the size the caption needs (see AutoSize), whatever AutoSize says.
    void AdjustBounds();

protected:
    void Loaded() override;
    void FontChanged() override;
    void ColorChanged() override;

private:
    void Changed();
    int DrawFlags() const;
    void UpdateAccelerator();
    void Accelerate();

    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    TWeakLink<TWinControl> FFocusControl;
};

} // namespace oi
