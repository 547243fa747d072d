// Choosing the in-place editor of a property row and placing it over the row's value cell.
#include "inspector/PEdit.h"

#include "platform/graphics/Colors.h"
#include "platform/graphics/Cursors.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/StrUtils.h"

namespace oi {

// Puts the editor that suits a property over the value cell of the grid's current row. A left
// press right of the name column sets FMouseDown; while it is set, moving onto a row other than
// FEditRow runs PlaceEditor, and the release clears it and focuses a visible FActiveEditor.
// PlaceEditor picks one of a few shared controls, testing special cases before general kinds, then
// fills it and lays it over EditorRect. The helpers that fill it rely on state PlaceEditor has
// checked or set: EGetStrs on FActiveEditor, the others on a non-null FInstance.
void TFrmProperties::PropGridMouseDown(TObject*, TMouseButton Button, TShiftState, int32_t X, int32_t)
{
    if (Button == mbLeft && X >= PropGrid->ColWidths(0))
        FMouseDown = true;
}

void TFrmProperties::PropGridMouseMove(TObject*, TShiftState, int32_t, int32_t)
{
    // The grid has already made the row under the pointer its current one.
    if (FMouseDown && PropGrid->Row() != FEditRow)
        PlaceEditor();
}

void TFrmProperties::PropGridMouseUp(TObject*, TMouseButton, TShiftState, int32_t, int32_t)
{
    FMouseDown = false;
    if (FActiveEditor && FActiveEditor->Visible())
        FActiveEditor->SetFocus();
}

void TFrmProperties::EGetStrs(const std::string& S)
{
    // The cast is unchecked, so FActiveEditor must already be a combo box; PlaceEditor sets it
    // before it asks for colour or cursor names.
    static_cast<TCustomComboBox*>(FActiveEditor)->Items()->Add(S);
}

// The value cell with the grid lines above and to the left of it, in the tab sheet's
// coordinates: the grid's own position in the sheet turns cell coordinates into the sheet's.
TRect TFrmProperties::EditorRect() const
{
    const TRect cell = PropGrid->CellRect(1, PropGrid->Row());
    const int32_t top = PropGrid->Top() + cell.Top;
    // With the grid at 0, 0, a cell from 80, 34 to a right edge of 200 and rows 16 high, the
    // result is 79, 33 to 200, 50.
    return Rect(PropGrid->Left() + cell.Left - 1, top - 1, PropGrid->Left() + cell.Right,
                top + PropGrid->DefaultRowHeight());
}

void TFrmProperties::LoadPreview(PPropInfo propInfo)
{
    const std::string typeName = UpperCase(propInfo->PropType->Name);
    // Compared by exact type name, so a property declared with a descendant class gets no preview.
    if (typeName != "TICON" && typeName != "TBITMAP" && typeName != "TPICTURE") {
        PPreview->Hide();
        return;
    }
    PPreview->Show();
    PPreview->Picture()->Assign(dynamic_cast<TPersistent*>(GetObjectProp(FInstance.Get(), propInfo)));
}

void TFrmProperties::PlaceEditor()
{
    // For a row with its own property editor FActiveEditor holds EditButton, not this control, so
    // it has to be hidden separately.
    if (EditorExe->Visible())
        EditorExe->Hide();
    TRect rect = EditorRect();
    // Recorded before the test for an entry, so dragging within a row that has none does not run
    // this method at every move.
    FEditRow = PropGrid->Row();
    FEditProp = static_cast<TEProperty*>(PropGrid->Objects(0, FEditRow));
    if (!FEditProp || !FInstance)
        return;
    if (FActiveEditor)
        FActiveEditor->Hide();
    // Stays null when no branch below fits the property, and then nothing is placed.
    FActiveEditor = nullptr;
    PPropInfo propInfo = FEditProp->PropInfo;
    const std::string typeName = UpperCase(propInfo->PropType->Name);
    LoadPreview(propInfo);
    // EditCombo is shared between rows, and the filter branch turns sorting off; this turns it
    // back on for the others.
    EditCombo->SetSorted(true);

    const TTypeKind kind = propInfo->PropType->Kind;
    // Tested first, so a property with its own editor gets the "..." button whatever its type.
    // EditorExe shows the text across the cell, and the button covers its right end.
    if (FEditProp->PropertyEdit) {
        EditorExe->SetText(PropGrid->Cells(1, FEditRow));
        EditorExe->SetBoundsRect(rect);
        EditorExe->Show();
        EditorExe->BringToFront();
        FActiveEditor = EditButton;
        // A rect of 79, 33 to 200, 50 becomes 184, 34 to 200, 49: 16 pixels wide and one pixel in
        // at top and bottom.
        rect = Rect(rect.Right - 16, rect.Top + 1, rect.Right, rect.Bottom - 1);
    } else if (typeName == "TCOLOR") {
        FActiveEditor = CColor;
        CColor->Items()->BeginUpdate();
        CColor->Items()->Clear();
        GetColorValues([this](const std::string& name) { EGetStrs(name); });
        CColor->Items()->EndUpdate();
        CColor->SetItemIndex(CColor->Items()->IndexOf(FEditProp->Value));
    } else if (typeName == "TCURSOR") {
        FActiveEditor = EditCombo;
        EditCombo->Items()->Clear();
        GetCursorValues([this](const std::string& name) { EGetStrs(name); });
        EditCombo->SetItemIndex(EditCombo->Items()->IndexOf(FEditProp->Value));
    } else if (const TFilteredProp* filter = FEditProp->Filter) {
        FActiveEditor = EditCombo;
        EditCombo->Items()->Clear();
        // The index set below is worked out from the value, so the names must stay in the order
        // they are added.
        EditCombo->SetSorted(false);
        std::string name;
        // The 64-bit counter lets the loop end even when MaxValue is the largest 32-bit number.
        for (int64_t i = filter->MinValue; i <= filter->MaxValue; ++i) {
            name.clear();
            filter->NameFunc(static_cast<int32_t>(i), filter, name);
            EditCombo->Items()->Add(name);
        }
        // With MinValue 2 and the value "5", item 3 is selected. The value must be the number as
        // text, not its name.
        EditCombo->SetItemIndex(StrToInt(FEditProp->Value) - filter->MinValue);
    } else if (kind == tkInteger || kind == tkInt64 || kind == tkChar || kind == tkFloat || kind == tkString ||
               kind == tkWChar || kind == tkLString || kind == tkWString) {
        FActiveEditor = EditText;
        EditText->SetMaxLength(FEditProp->MaxLength);
        EditText->SetText(FEditProp->Value);
    } else if (typeName == "BOOLEAN" || typeName == "WORDBOOL") {
        FActiveEditor = EditCombo;
        EditCombo->Items()->Clear();
        EditCombo->Items()->Add("True");
        EditCombo->Items()->Add("False");
        // Looked up by text, since sorting puts "False" ahead of "True".
        EditCombo->SetItemIndex(EditCombo->Items()->IndexOf(FEditProp->Value));
    } else if (kind == tkSet) {
        FActiveEditor = EditList;
        FillSetList(FEditProp);
        // The list grows down over the rows below: for elements 0 to 3 it gains three item heights
        // beyond the cell.
        rect.Bottom += EditList->ItemHeight() * FEditProp->MaxValue;
    } else if (kind == tkEnumeration) {
        FActiveEditor = EditCombo;
        EditCombo->Items()->Clear();
        for (int64_t i = FEditProp->MinValue; i <= FEditProp->MaxValue; ++i)
            EditCombo->Items()->Add(GetEnumName(propInfo->PropType, i));
        EditCombo->SetItemIndex(EditCombo->Items()->IndexOf(FEditProp->Value));
    } else if (kind == tkClass) {
        FActiveEditor = EditCombo;
        FillComponentList(FEditProp);
    }
    if (!FActiveEditor)
        return;
    FActiveEditor->SetBoundsRect(rect);
    FActiveEditor->Show();
    FActiveEditor->BringToFront();
    // Done after the filling, so the editor starts out as unchanged; EditorKey sets the same mark
    // before Escape hides an editor.
    FActiveEditor->SetTag(0);
}

void TFrmProperties::FillSetList(TEProperty* entry)
{
    PTypeInfo elements = GetTypeData(entry->PropInfo->PropType)->CompType;
    TStrings* items = EditList->Items();
    items->BeginUpdate();
    items->Clear();
    for (int64_t i = entry->MinValue; i <= entry->MaxValue; ++i)
        items->Add(GetEnumName(elements, i));
    items->EndUpdate();
    const int64_t bits = GetOrdProp(FInstance.Get(), entry->PropInfo);
    // A value of 5 has bits 0 and 2 set, so with MinValue 0 the first and third items are
    // selected. The limits keep the shift within bits 0 to 31, and a negative shift would be
    // undefined.
    for (int32_t i = entry->MinValue; i <= entry->MaxValue && i <= 31; ++i)
        if (i >= 0 && (bits >> i) & 1)
            EditList->SetSelected(i - entry->MinValue, true);
}

// The components of the shown object's form that fit the property's class, by name. The
// current reference is read from the live object: one the snapshot took may have been freed.
void TFrmProperties::FillComponentList(TEProperty* entry)
{
    TComponent* instance = FInstance.Get();
    // A form offers the components it owns, any other component those of its owner. Without an
    // owner the list stays empty.
    TComponent* owner = instance->Is<TForm>() ? instance : instance->Owner();
    TClass propertyClass = GetTypeData(entry->PropInfo->PropType)->ClassType;
    TStrings* items = EditCombo->Items();
    items->BeginUpdate();
    items->Clear();
    if (owner)
        for (int i = 0; i < owner->ComponentCount(); ++i) {
            TComponent* candidate = owner->Components(i);
            if (candidate->InheritsFrom(propertyClass) && candidate->Name() != "StHandle") {
                items->AddObject(candidate->Name(), candidate);
                WatchOffered(candidate);
            }
        }
    items->EndUpdate();
    auto* current = dynamic_cast<TComponent*>(GetObjectProp(instance, entry->PropInfo));
    // Searched only after the filling, because sorting decides the positions. A nil reference, or
    // one whose name is not listed, selects nothing.
    EditCombo->SetItemIndex(current ? items->IndexOf(current->Name()) : -1);
}

} // namespace oi
