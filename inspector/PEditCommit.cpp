// The key filter of the text editor, the changed-mark, and committing an edit: the editor's
// content becomes a value text, written through the snapshot and shown as read back.
#include "inspector/PEdit.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/FlagScope.h"

namespace oi {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

void TFrmProperties::EditTextKeyPress(TObject* Sender, char& Key)
{
    if (Key == '\r') {
        EditorExit(Sender);
        return;
    }
    TEdit* edit = Live(FEditText);
    if (!FEditProp || !edit)
        return;
    const std::string text = edit->Text();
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
    HideVisibleDisplay();
    if ((!Live(FActiveEditor) || Live(FActiveEditor) != Live(FEditButton)) && editor->Tag() == 0)
        return;
    Commit();
}

void TFrmProperties::EditorExeDblClick(TObject*)
{
    std::string shown;
    if (WriteEditRow("", shown))
        ShowWritten(FEditRow, FEditProp, shown, TCellText::Keep);
}

void TFrmProperties::EditorExeExit(TObject*)
{
    HideVisibleDisplay();
    if (TWinControl* editor = Live(FActiveEditor))
        editor->Hide();
}

std::string TFrmProperties::ResultText() const
{
    TWinControl* editor = Live(FActiveEditor);
    if (!editor || editor == Live(FEditButton))
        return "";
    // Typed text arrives whole: a wide row keeps every character, another refuses what it cannot hold.
    if (editor == Live(FEditText))
        return EditedValueText(FEditProp->PropInfo, static_cast<TEdit*>(editor)->WideText());
    if (auto* list = dynamic_cast<TListBox*>(editor)) {
        std::string text = "[";
        for (int i = 0; i < list->Items()->Count(); ++i)
            if (list->Selected(i))
                text += list->Items()->Strings(i) + ",";
        if (text.back() == ',')
            text.pop_back();
        return text + "]";
    }
    auto* combo = static_cast<TCustomComboBox*>(editor);
    const int32_t chosen = combo->ItemIndex();
    // A colour commits its name: its position in the colour list is no value of the property.
    if (editor == Live(FEditCombo) && FEditProp->Filter)
        return IntToStr(int64_t{FEditProp->Filter->MinValue} + chosen);
    if (FEditProp->PropInfo->PropType->Kind == tkClass && chosen >= 0)
        return IntToStr(reinterpret_cast<intptr_t>(combo->Items()->Objects(chosen)));
    return EditedValueText(FEditProp->PropInfo, combo->WideText());
}

bool TFrmProperties::WriteEditRow(const std::string& text, std::string& shown)
{
    return WriteRow(FEditRow, FEditProp, text, shown);
}

bool TFrmProperties::WriteRow(int32_t row, TEProperty* entry, const std::string& text, std::string& shown)
{
    TComponent* instance = FInstance.Get();
    if (!FSnapshot || !entry || !instance || instance->ComponentState().Contains(csDestroying))
        return false;
    const uint64_t listing = FListing;
    // The label as the grid shows it (a host's filter may have changed it).
    TStringGrid* grid = Live(FPropGrid);
    const std::string label = grid ? grid->Cells(0, row) : entry->PropInfo->Name;
    WriteProperty(instance, label, text, entry->PropInfo, shown);
    // A class editor's dialog may have led to another listing, or to none.
    return listing == FListing;
}

void TFrmProperties::CommitRow(int32_t row, TEProperty* entry, const std::string& text, bool named)
{
    std::string shown;
    if (WriteRow(row, entry, text, shown))
        ShowWritten(row, entry, shown, named ? TCellText::Named : TCellText::Plain);
}

void TFrmProperties::ShowWritten(int32_t row, TEProperty* entry, const std::string& shown, TCellText cell)
{
    entry->Value = shown;
    entry->ReadError.clear();
    // The row follows the object the property now refers to, never the one it referred to.
    if (TComponent* instance = FInstance.Get(); instance && entry->PropInfo->PropType->Kind == tkClass) {
        try {
            entry->ObjectValue = GetObjectProp(instance, entry->PropInfo);
        } catch (const std::exception&) {
            entry->ObjectValue = nullptr;
        }
    }
    TStringGrid* grid = Live(FPropGrid);
    if (grid && row >= 0 && row < grid->RowCount() && cell != TCellText::Keep) {
        std::string text;
        if (cell == TCellText::Named)
            entry->Filter->NameFunc(StrToInt(shown), entry->Filter, text);
        else if (cell == TCellText::Shown)
            text = ShownValue(entry, shown);
        else
            text = ReferenceName(entry, shown);
        grid->SetCells(1, row, text);
    }
    UpdateDiffering();
    ShowRowStatus();
}

void TFrmProperties::Commit()
{
    if (!FSnapshot || !FEditProp)
        return;
    // Taken before the write: it may rename or free the window's own controls.
    const bool named = Live(FActiveEditor) && Live(FActiveEditor) == Live(FEditCombo) && FEditProp->Filter;
    CommitRow(FEditRow, FEditProp, ResultText(), named);
}

} // namespace oi
