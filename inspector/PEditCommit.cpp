// The key filter of the text editor, the changed-mark, and committing an edit: the editor's
// content becomes a value text, written through the snapshot and shown as read back.
#include "inspector/PEdit.h"

#include "platform/rtl/Conversions.h"

namespace oi {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Clears the flag however the scope is left.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

} // namespace

void TFrmProperties::EditTextKeyPress(TObject* Sender, char& Key)
{
    if (Key == '\r') {
        EditorExit(Sender);
        return;
    }
    if (!FEditProp)
        return;
    const std::string text = EditText->Text();
    switch (FEditProp->PropInfo->PropType->Kind) {
    case tkInteger:
    case tkInt64:
        if (!IsDigit(Key) && !(Key == '-' && FEditProp->MinValue < 0))
            Key = 0;
        break;
    case tkChar:
        // Digits only in the character-code form "#65".
        if (IsDigit(Key) && text.find('#') == std::string::npos)
            Key = 0;
        break;
    case tkFloat:
        if (!IsDigit(Key) && Key != '-' && !(Key == '.' && !text.empty()))
            Key = 0;
        break;
    default:
        // Strings take every character: a caption such as "Button2" holds digits.
        break;
    }
}

void TFrmProperties::EditorChange(TObject* Sender)
{
    static_cast<TComponent*>(Sender)->SetTag(1);
}

void TFrmProperties::EditorExit(TObject* Sender)
{
    // Hiding the focused editor raises its exit once more: that one writes nothing.
    if (FExiting)
        return;
    TFlagScope exiting(FExiting);
    auto* editor = static_cast<TWinControl*>(Sender);
    editor->Hide();
    if (EditorExe->Visible())
        EditorExe->Hide();
    if (FActiveEditor != EditButton && editor->Tag() == 0)
        return;
    Commit();
}

void TFrmProperties::EditorExeDblClick(TObject*)
{
    std::string shown;
    if (WriteEditRow("", shown))
        FEditProp->Value = shown;
}

void TFrmProperties::EditorExeExit(TObject*)
{
    EditorExe->Hide();
    if (FActiveEditor)
        FActiveEditor->Hide();
}

std::string TFrmProperties::ResultText() const
{
    if (FActiveEditor == EditButton)
        return "";
    if (FActiveEditor == EditText)
        return EditText->Text();
    if (FActiveEditor == EditList) {
        std::string text = "[";
        for (int i = 0; i < EditList->Items()->Count(); ++i)
            if (EditList->Selected(i))
                text += EditList->Items()->Strings(i) + ",";
        if (text.back() == ',')
            text.pop_back();
        return text + "]";
    }
    auto* combo = static_cast<TCustomComboBox*>(FActiveEditor);
    const int32_t chosen = combo->ItemIndex();
    // A colour commits its name: its position in the colour list is no value of the property.
    if (FActiveEditor == EditCombo && FEditProp->Filter)
        return IntToStr(int64_t{FEditProp->Filter->MinValue} + chosen);
    if (FEditProp->PropInfo->PropType->Kind == tkClass && chosen >= 0)
        return IntToStr(reinterpret_cast<intptr_t>(combo->Items()->Objects(chosen)));
    return combo->Text();
}

bool TFrmProperties::WriteEditRow(const std::string& text, std::string& shown)
{
    TComponent* instance = FInstance.Get();
    if (!FSnapshot || !FEditProp || !instance || instance->ComponentState().Contains(csDestroying))
        return false;
    const uint64_t listing = FListing;
    FSnapshot->SetValue(instance, PropGrid->Cells(0, FEditRow), text, FEditProp->PropInfo, shown);
    // A class editor's dialog may have led to another listing, or to none.
    return listing == FListing;
}

void TFrmProperties::Commit()
{
    if (!FSnapshot || !FEditProp)
        return;
    std::string shown;
    if (!WriteEditRow(ResultText(), shown))
        return;
    FEditProp->Value = shown;
    std::string cell = shown;
    if (FActiveEditor == EditCombo && FEditProp->Filter) {
        cell.clear();
        FEditProp->Filter->NameFunc(StrToInt(shown), FEditProp->Filter, cell);
    }
    PropGrid->SetCells(1, FEditRow, cell);
}

} // namespace oi
