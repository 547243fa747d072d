// The key filter of the text editor, the changed-mark, and committing an edit: the editor's
// content becomes a value text, written through the snapshot and shown as read back. Every
// write of the window goes through WriteProperty, and the parts hear of it there; the parts'
// dispatch, keys and drawing are here too.
#include "inspector/core/InspectorWindow.h"

#include "inspector/core/RowEditors.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/FlagScope.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace oi {

void TFrmProperties::EditTextKeyPress(TObject* Sender, char& Key)
{
    if (Key == '\r') {
        EditorExit(Sender);
        return;
    }
    TEdit* edit = Live(FEditText);
    if (!FEditProp || !edit)
        return;
    if (!AcceptsKey(RowEditorOf(*FEditProp).Keys, *FEditProp, edit->Text(), Key))
        Key = 0;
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
    // The row's class editor takes the whole edit; the display field keeps its text.
    CommitRow(FEditRow, FEditProp, TEditValue::OfText(""), TCellText::Keep);
}

void TFrmProperties::EditorExeExit(TObject*)
{
    HideVisibleDisplay();
    if (TWinControl* editor = Live(FActiveEditor))
        editor->Hide();
}

TEditValue TFrmProperties::EditedValue() const
{
    TWinControl* editor = Live(FActiveEditor);
    const TResultText result = RowEditorOf(*FEditProp).Result;
    if (!editor || editor == Live(FEditButton) || result == TResultText::None)
        return TEditValue::OfText("");
    // Typed text arrives whole: a wide row keeps every character, another refuses what it cannot hold.
    if (editor == Live(FEditText))
        return TEditValue::OfText(EditedValueText(FEditProp->PropInfo, static_cast<TEdit*>(editor)->WideText()));
    if (auto* list = dynamic_cast<TListBox*>(editor)) {
        std::string text = "[";
        for (int i = 0; i < list->Items()->Count(); ++i)
            if (list->Selected(i))
                text += list->Items()->Strings(i) + ",";
        if (text.back() == ',')
            text.pop_back();
        return TEditValue::OfText(text + "]");
    }
    auto* combo = static_cast<TCustomComboBox*>(editor);
    const int32_t chosen = combo->ItemIndex();
    switch (result) {
    case TResultText::Ordinal:
        // A named value is its number: its position in the list is no value of the property.
        return TEditValue::OfOrdinal(int64_t{FEditProp->Filter->MinValue} + chosen);
    case TResultText::Reference:
        if (chosen >= 0)
            return TEditValue::OfObject(combo->Items()->Objects(chosen));
        break;
    default:
        break;
    }
    return TEditValue::OfText(EditedValueText(FEditProp->PropInfo, combo->WideText()));
}

bool TFrmProperties::WriteRow(int32_t row, TEProperty* entry, const TEditValue& value, TWriteReport& report)
{
    TComponent* instance = FInstance.Get();
    if (!FSnapshot || !entry || !instance || instance->ComponentState().Contains(csDestroying))
        return false;
    const uint64_t listing = FListing;
    // The label as the grid shows it (a host's filter may have changed it).
    TStringGrid* grid = Live(FPropGrid);
    const std::string label = grid ? grid->Cells(0, row) : entry->PropInfo->Name;
    report = WriteProperty(instance, label, value, entry->PropInfo, entry);
    // A class editor's dialog may have led to another listing, or to none.
    return listing == FListing && !report.InstanceFreed;
}

void TFrmProperties::CommitRow(int32_t row, TEProperty* entry, const TEditValue& value, TCellText cell)
{
    TWriteReport report;
    if (WriteRow(row, entry, value, report))
        ShowWritten(row, entry, report.TextAfter, cell);
}

void TFrmProperties::ShowWritten(int32_t row, TEProperty* entry, const std::string& shown, TCellText cell)
{
    // The write through the row has set its text and object; a copied-in state has not.
    if (entry->Value != shown || !entry->ReadError.empty()) {
        entry->Value = shown;
        entry->ReadError.clear();
        if (TComponent* instance = FInstance.Get(); instance && entry->PropInfo->PropType->Kind == tkClass) {
            try {
                entry->ObjectValue = GetObjectProp(instance, entry->PropInfo);
            } catch (const std::exception&) {
                entry->ObjectValue = nullptr;
            }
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
    ShowRowStatus();
}

void TFrmProperties::Commit()
{
    if (!FSnapshot || !FEditProp)
        return;
    // Taken before the write: it may rename or free the window's own controls.
    const bool named = Live(FActiveEditor) && RowEditorOf(*FEditProp).Result == TResultText::Ordinal;
    CommitRow(FEditRow, FEditProp, EditedValue(), named ? TCellText::Named : TCellText::Plain);
}

// ---- the one write path -------------------------------------------------------------------

template <class W>
TWriteReport TFrmProperties::ReportedWrite(TComponent* instance, const std::string& label, PPropInfo prop,
                                           bool readable, W write)
{
    TWeakLink<TComponent> written(instance);
    EachPart([&](TInspectorPart& part) { part.Writing(instance, prop); });
    if (!written.Get())
        return {};
    // A hook or a class editor's dialog may show another component: the snapshot written
    // through stays until the write is over.
    TDepthScope writing(FWriting, [this] { FRetired.clear(); });
    TWriteReport report = write();
    // A hook or a class editor's dialog may have freed the component.
    TComponent* still = written.Get();
    if (report.InstanceFreed || !still || still->ComponentState().Contains(csDestroying))
        return report;
    const TWriteDone heard{still, prop, label, report, readable};
    EachPart([&](TInspectorPart& part) { part.Written(heard); });
    return report;
}

TWriteReport TFrmProperties::WriteProperty(TComponent* instance, const std::string& label, const TEditValue& value,
                                           PPropInfo prop, TEProperty* entry)
{
    // The shown component is written through its snapshot's row, with the host's hooks.
    if (!entry && FSnapshot && FInstance.Get() == instance)
        for (TEProperty* candidate : FSnapshot->PropertyRows())
            if (candidate->PropInfo == prop)
                entry = candidate;
    TComponentProperties* snapshot = FSnapshot.get();
    const bool shown = entry && snapshot && FInstance.Get() == instance;
    const bool readable = !shown || entry->ReadError.empty();
    return ReportedWrite(instance, label, prop, readable, [&] {
        // A component not shown is written as a plain snapshot writes it, without host hooks.
        return shown ? snapshot->Write(instance, *entry, value, label) : oi::WriteProperty(instance, prop, value);
    });
}

std::string TFrmProperties::WriteState(TComponent* instance, const std::string& label, const TPersistent* state,
                                       PPropInfo prop)
{
    return ReportedWrite(instance, label, prop, true, [&] {
               TWriteReport report;
               report.PropInfo = prop;
               auto* live = dynamic_cast<TPersistent*>(GetObjectProp(instance, prop));
               if (!live)
                   throw EPropertyError("The property " + prop->Name + " holds no object to copy into");
               report.ObjectBefore = report.ObjectAfter = live;
               report.TextBefore = PropertyText(instance, prop);
               live->Assign(state);
               report.TextAfter = PropertyText(instance, prop);
               report.Changed = true;
               return report;
           })
        .TextAfter;
}

void TFrmProperties::ShowRowValue(TComponent* component, PPropInfo prop, const std::string& shown)
{
    if (!FSnapshot || FInstance.Get() != component)
        return;
    // The entry takes the value even while a part leaves its row out.
    TEProperty* entry = nullptr;
    for (TEProperty* candidate : FSnapshot->PropertyRows())
        if (candidate->PropInfo == prop)
            entry = candidate;
    if (!entry)
        return;
    int32_t row = -1;
    if (TStringGrid* grid = Live(FPropGrid))
        for (int32_t r = 0; r < grid->RowCount() && row < 0; ++r)
            if (grid->Objects(0, r) == entry)
                row = r;
    ShowWritten(row, entry, shown, TCellText::Shown);
}

void TFrmProperties::SelectComponent(TComponent* component)
{
    if (!component || component == FInstance.Get())
        return;
    TComboBox* list = Live(FListComp);
    const int32_t index = list ? list->Items()->IndexOfObject(component) : -1;
    if (index < 0) {
        InspectComponent(component);
        return;
    }
    list->SetItemIndex(index);
    ListCompChange(list);
}

// ---- parts -----------------------------------------------------------------------------------

TInspectorPart::~TInspectorPart() = default;

TComponent* FileRootOf(TComponent* component)
{
    return component->Is<TForm>() || !component->Owner() ? component : component->Owner();
}

TMenuItem* TInspectorPart::AddEntry(TMenu* menu, TComponent* owner, const char* name, const char* caption,
                                    TNotifyEvent click)
{
    auto* entry = new TMenuItem(owner);
    entry->SetName(name);
    entry->SetCaption(caption);
    entry->OnClick = click;
    menu->Items()->Add(entry);
    return entry;
}

void TFrmProperties::AttachPart(std::unique_ptr<TInspectorPart> part)
{
    if (!part || part->FWindow)
        throw EComponentError("A part is attached to one window, once");
    TInspectorPart* attached = part.get();
    attached->FWindow = this;
    FParts.push_back(std::move(part));
    attached->Attached();
    // It takes part from the next filling on; rows it may leave out are shown until then.
    UpdateDrawHook();
}

void TFrmProperties::Detach(TInspectorPart* part)
{
    auto found = std::find_if(FParts.begin(), FParts.end(), [part](const auto& p) { return p.get() == part; });
    if (!part || found == FParts.end())
        return;
    part->Detaching();
    std::unique_ptr<TInspectorPart> detached = std::move(*found);
    if (FDispatching > 0) {
        FDetached.push_back(std::move(detached));
    } else {
        FParts.erase(found);
        detached.reset();
    }
    UpdateDrawHook();
    if (TStringGrid* grid = Live(FPropGrid); grid && grid->Visible())
        grid->Repaint();
}

void TFrmProperties::DetachAll()
{
    while (!FParts.empty()) {
        std::unique_ptr<TInspectorPart> last = std::move(FParts.back());
        FParts.pop_back();
        if (last) {
            last->Detaching();
            FDetached.push_back(std::move(last));
        }
    }
    if (FDispatching == 0)
        FDetached.clear();
}

void TFrmProperties::ValuesRefreshed()
{
    EachPart([](TInspectorPart& part) { part.ValuesRefreshed(); });
}

void TFrmProperties::FormKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    bool taken = false;
    const uint16_t key = Key;
    EachPart([&](TInspectorPart& part) { taken = taken || part.KeyDown(key, Shift); });
    if (taken)
        Key = 0;
}

// ---- drawing ---------------------------------------------------------------------------------

bool TFrmProperties::Greyed(const TEProperty* entry)
{
    // A value that could not be read shows the error, and one only shown its text, greyed.
    return !entry->ReadError.empty() || (entry->PropInfo->Access && entry->PropInfo->Access->ShownOnly());
}

void TFrmProperties::UpdateDrawHook()
{
    bool draws = false;
    if (FSnapshot)
        for (const TEProperty* entry : FSnapshot->PropertyRows())
            draws = draws || Greyed(entry);
    EachPart([&](const TInspectorPart& part) { draws = draws || part.DrawsCells(); });
    for (TStringGrid* grid : {Live(FPropGrid), Live(FGridMeth)}) {
        if (!grid)
            continue;
        if (draws)
            grid->OnDrawCell = TDrawCellEvent(this, &TFrmProperties::GridDrawCell);
        else
            grid->OnDrawCell.Clear();
    }
}

void TFrmProperties::GridDrawCell(TObject* Sender, int32_t ACol, int32_t ARow, TRect Rect, TGridDrawState State)
{
    auto* grid = static_cast<TStringGrid*>(Sender);
    TCellLook look;
    EachPart([&](const TInspectorPart& part) { part.CellLook(grid, ACol, ARow, look); });
    const auto* entry = grid == Live(FPropGrid) ? static_cast<const TEProperty*>(grid->Objects(0, ARow)) : nullptr;
    const bool unreadable = ACol == 1 && entry && Greyed(entry);
    if (!look.Bold && !look.Marked && !unreadable)
        return;
    TCanvas* canvas = grid->Canvas();
    if (look.Marked && !State.Contains(gdSelected))
        canvas->Brush()->SetColor(clInfoBk);
    canvas->FillRect(Rect);
    if (unreadable)
        canvas->Font()->SetColor(clGrayText);
    if (look.Bold) {
        TFontStyles style = canvas->Font()->Style();
        style.Include(fsBold);
        canvas->Font()->SetStyle(style);
    }
    canvas->TextOut(Rect.Left + 2, Rect.Top + 2, FitCellText(*canvas, grid->Cells(ACol, ARow), Rect.Width() - 4));
}

} // namespace oi
