// Choosing the in-place editor of a property row and placing it over the row's value cell.
#include "inspector/core/InspectorWindow.h"

#include "inspector/core/RowEditors.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Cursors.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

namespace oi {

void TFrmProperties::PropGridMouseDown(TObject*, TMouseButton Button, TShiftState, int32_t X, int32_t Y)
{
    TStringGrid* grid = Live(FPropGrid);
    if (grid && Button == mbLeft && X >= grid->ColWidths(0))
        FMouseDown = true;
    EachPart([&](TInspectorPart& part) { part.GridPress(Button, X, Y); });
}

void TFrmProperties::PropGridMouseMove(TObject*, TShiftState, int32_t, int32_t)
{
    // The grid has already made the row under the pointer its current one.
    if (TStringGrid* grid = Live(FPropGrid); FMouseDown && grid && grid->Row() != FEditRow)
        PlaceEditor();
}

void TFrmProperties::PropGridMouseUp(TObject*, TMouseButton Button, TShiftState, int32_t, int32_t)
{
    // A person's click seldom reports a move between press and release: the release places
    // what a move would have placed.
    const bool armed = FMouseDown && Button == mbLeft;
    FMouseDown = false;
    if (TStringGrid* grid = Live(FPropGrid); armed && grid && grid->Row() != FEditRow)
        PlaceEditor();
    if (TWinControl* editor = Live(FActiveEditor); editor && editor->Visible())
        editor->SetFocus();
}

void TFrmProperties::EGetStrs(const std::string& text)
{
    if (auto* combo = dynamic_cast<TCustomComboBox*>(Live(FActiveEditor)))
        combo->Items()->Add(text);
}

// The value cell with the grid lines above and to the left of it, in the coordinates of
// `editor`'s parent: the grid's position in its own parent turns cell coordinates into that
// parent's, which the screen maps into the editor's parent should a host have moved either.
TRect TFrmProperties::EditorRect(const TStringGrid* grid, const TControl* editor) const
{
    TPoint origin{grid->Left(), grid->Top()};
    const TWinControl* gridParent = grid->Parent();
    const TWinControl* editorParent = editor->Parent();
    if (gridParent && editorParent && gridParent != editorParent)
        origin = editorParent->ScreenToClient(gridParent->ClientToScreen(origin));
    const TRect cell = grid->CellRect(1, grid->Row());
    const int32_t top = origin.Y + cell.Top;
    // The value column may run on under the grid's scroll bar: the editor ends before it.
    const int32_t right = std::min(cell.Right, grid->ClientWidth());
    return Rect(origin.X + cell.Left - 1, top - 1, origin.X + right, top + grid->DefaultRowHeight());
}

void TFrmProperties::LoadPreview(PPropInfo propInfo)
{
    TImage* preview = Live(FPPreview);
    if (!preview)
        return;
    const std::string typeName = UpperCase(propInfo->PropType->Name);
    if (typeName != "TICON" && typeName != "TBITMAP" && typeName != "TPICTURE") {
        preview->Hide();
        return;
    }
    preview->Show();
    preview->Picture()->Assign(dynamic_cast<TPersistent*>(GetObjectProp(FInstance.Get(), propInfo)));
}

void TFrmProperties::PlaceEditor()
{
    HideVisibleDisplay();
    TStringGrid* grid = Live(FPropGrid);
    if (!grid)
        return;
    FEditRow = grid->Row();
    FEditProp = static_cast<TEProperty*>(grid->Objects(0, FEditRow));
    if (!FEditProp || !FInstance)
        return;
    if (TWinControl* editor = Live(FActiveEditor))
        editor->Hide();
    FActiveEditor.Reset();
    // A value that could not be read cannot be edited from what is shown.
    if (!FEditProp->ReadError.empty())
        throw EPropertyError(FEditProp->ReadError);
    PPropInfo propInfo = FEditProp->PropInfo;
    LoadPreview(propInfo);
    TComboBox* combo = Live(FEditCombo);
    if (combo)
        combo->SetSorted(true);

    // Each kind names its editor; one a host has freed leaves the row without an editor.
    TWinControl* chosen = nullptr;
    TEdit* display = Live(FEditorExe);
    switch (RowEditorOf(*FEditProp).Editor) {
    case TRowEditor::None:
        break;
    case TRowEditor::Dialog:
        chosen = display ? Live(FEditButton) : nullptr;
        break;
    case TRowEditor::Colours:
        if (TColorCombo* colours = Live(FCColor)) {
            chosen = colours;
            FActiveEditor = colours;
            colours->Items()->BeginUpdate();
            colours->Items()->Clear();
            GetColorValues([this](const std::string& name) { EGetStrs(name); });
            colours->Items()->EndUpdate();
            colours->SetItemIndex(colours->Items()->IndexOf(FEditProp->Value));
        }
        break;
    case TRowEditor::Cursors:
        if ((chosen = combo)) {
            FActiveEditor = combo;
            combo->Items()->Clear();
            GetCursorValues([this](const std::string& name) { EGetStrs(name); });
            combo->SetItemIndex(combo->Items()->IndexOf(FEditProp->Value));
        }
        break;
    case TRowEditor::Names:
        if ((chosen = combo)) {
            const TFilteredProp* filter = FEditProp->Filter;
            combo->Items()->Clear();
            combo->SetSorted(false);
            std::string name;
            for (int64_t i = filter->MinValue; i <= filter->MaxValue; ++i) {
                name.clear();
                filter->NameFunc(static_cast<int32_t>(i), filter, name);
                combo->Items()->Add(name);
            }
            combo->SetItemIndex(StrToInt(FEditProp->Value) - filter->MinValue);
        }
        break;
    case TRowEditor::Text:
        if (TEdit* edit = Live(FEditText)) {
            chosen = edit;
            edit->SetMaxLength(FEditProp->MaxLength);
            edit->SetText(FEditProp->Value);
        }
        break;
    case TRowEditor::Boolean:
        if ((chosen = combo)) {
            combo->Items()->Clear();
            combo->Items()->Add("True");
            combo->Items()->Add("False");
            combo->SetItemIndex(combo->Items()->IndexOf(FEditProp->Value));
        }
        break;
    case TRowEditor::Enumeration:
        if ((chosen = combo)) {
            combo->Items()->Clear();
            for (int64_t i = FEditProp->MinValue; i <= FEditProp->MaxValue; ++i)
                combo->Items()->Add(GetEnumName(propInfo->PropType, i));
            combo->SetItemIndex(combo->Items()->IndexOf(FEditProp->Value));
        }
        break;
    case TRowEditor::Set:
        if (TListBox* list = Live(FEditList)) {
            chosen = list;
            FillSetList(list, FEditProp);
        }
        break;
    case TRowEditor::Reference:
        if ((chosen = combo))
            FillComponentList(combo, FEditProp);
        break;
    }
    FActiveEditor = chosen;
    if (!chosen)
        return;
    TRect rect = EditorRect(grid, chosen);
    if (chosen == Live(FEditButton)) {
        display->SetText(grid->Cells(1, FEditRow));
        display->SetBoundsRect(EditorRect(grid, display));
        display->Show();
        display->BringToFront();
        rect = Rect(rect.Right - 16, rect.Top + 1, rect.Right, rect.Bottom - 1);
    } else if (chosen == Live(FEditList)) {
        rect.Bottom += static_cast<TListBox*>(chosen)->ItemHeight() * FEditProp->MaxValue;
    }
    chosen->SetBoundsRect(rect);
    chosen->Show();
    chosen->BringToFront();
    chosen->SetTag(0);
}

void TFrmProperties::HideVisibleDisplay()
{
    if (TEdit* display = Live(FEditorExe); display && display->Visible())
        display->Hide();
}

void TFrmProperties::FillSetList(TListBox* list, TEProperty* entry)
{
    PTypeInfo elements = GetTypeData(entry->PropInfo->PropType)->CompType;
    TStrings* items = list->Items();
    items->BeginUpdate();
    items->Clear();
    for (int64_t i = entry->MinValue; i <= entry->MaxValue; ++i)
        items->Add(GetEnumName(elements, i));
    items->EndUpdate();
    const int64_t bits = GetOrdProp(FInstance.Get(), entry->PropInfo);
    for (int32_t i = entry->MinValue; i <= entry->MaxValue && i <= 31; ++i)
        if (i >= 0 && (bits >> i) & 1)
            list->SetSelected(i - entry->MinValue, true);
}

// The components of the shown object's form that fit the property's class, by name. The
// current reference is read from the live object: one the snapshot took may have been freed.
void TFrmProperties::FillComponentList(TComboBox* combo, TEProperty* entry)
{
    TComponent* instance = FInstance.Get();
    // What the list lists for the instance, its root left out: the components of its form.
    const TComponentListing& rule = ListingRule();
    TComponent* root = rule.RootOf(instance);
    TClass propertyClass = GetTypeData(entry->PropInfo->PropType)->ClassType;
    TStrings* items = combo->Items();
    items->BeginUpdate();
    items->Clear();
    if (root)
        rule.Members(root, [&](TComponent* candidate) {
            if (candidate != root && candidate->InheritsFrom(propertyClass) && candidate->Name() != "StHandle") {
                items->AddObject(candidate->Name(), candidate);
                WatchOffered(candidate);
            }
        });
    items->EndUpdate();
    auto* current = dynamic_cast<TComponent*>(GetObjectProp(instance, entry->PropInfo));
    combo->SetItemIndex(current ? items->IndexOfObject(current) : -1);
}

} // namespace oi
