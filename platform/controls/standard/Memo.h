#pragma once
// TMemo: a multi-line text edit whose Lines follow the text both ways.
#include "platform/classes/Strings.h"
#include "platform/controls/standard/StdCtrls.h"

#include <memory>

namespace oi {

class TMemo : public TWinControl {
    OI_DECLARE_CLASS(TMemo, TWinControl)
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;

    // The text as a list of lines: changing the list changes the text shown, and each edit
    // of the text refills the list (objects attached to entries are then dropped). Each line
    // shown is one entry, an empty line after a final line break too; an empty text has no
    // entries. The text shown for the lines is the entries joined by line breaks, so a list
    // of one empty entry shows as an empty text (and keeps its entry until the text is edited).
    TStrings* Lines() const;
    void SetLines(TStrings* lines);
    // The text shown, lines separated by "\n".
    std::string Text() const override;
    void SetText(const std::string& text) override;
    // The text whole, every UTF-16 unit as typed; Text holds it only when it is all Latin-1.
    std::u16string WideText() const;
    // Breaks lines at the memo's width; a horizontal scroll bar turns it off.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    // Return starts a new line; when off it goes to the form (its default button), and
    // Ctrl+Return starts a new line.
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    // Tab types a tab character; when off it moves the focus.
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    // Most characters the user can type or paste, a line break counting one; 0: no limit.
    // Text set by code is not cut.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t value) { FMaxLength = std::max(value, 0); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // After every change of the text, by the user or by code.
    TNotifyEvent OnChange;

private:
    void LinesChanged(TObject* sender);
    void TextChanged();
    void ApplyWrap();

    std::unique_ptr<TStringList> FLines;
    bool FWordWrap = true;
    TScrollStyle FScrollBars = ssNone;
    bool FWantReturns = true;
    bool FWantTabs = false;
    int32_t FMaxLength = 0;
    TAlignment FAlignment = taLeftJustify;
    // Set while the list and the text are being brought in step, so neither echoes back.
    bool FSyncing = false;
};

} // namespace oi
