// The window's undo list: every write it makes is recorded in one place (WriteProperty), and
// Ctrl+Z and Ctrl+Y write the recorded values back through that same place.
#include "inspector/PEdit.h"

#include "inspector/PEditHistory.h"
#include "platform/rtl/FlagScope.h"

namespace oi {

namespace {

// What `prop` holds now; nothing to keep when its getter raises, so the write goes unrecorded.
TKeptValue ReadKept(TPersistent* instance, PPropInfo prop)
{
    try {
        return TKeptValue::Read(instance, prop);
    } catch (const std::exception&) {
        return {};
    }
}

// "Button1.Left" of an edit.
std::string EditName(const TEditHistory::TEdit& edit)
{
    TComponent* component = TEditHistory::Whole(edit.Target);
    return (component ? component->Name() : std::string()) + "." + edit.Prop->Name;
}

} // namespace

void TFrmProperties::CreateHistoryTools()
{
    if (!PopupMenu1)
        return;
    // Owned by the menu, not the window: the window's own components, which it lists when it
    // inspects itself, stay those it had without these additions.
    auto item = [this](const char* name, const char* caption, void (TFrmProperties::*click)(TObject*)) {
        return AddMenuEntry(PopupMenu1, PopupMenu1, name, caption, click);
    };
    N3 = item("N3", "-", nullptr);
    UndoList1 = item("UndoList1", "Undo list", &TFrmProperties::UndoList1Click);
    Undo1 = item("Undo1", "Undo", &TFrmProperties::Undo1Click);
    Redo1 = item("Redo1", "Redo", &TFrmProperties::Redo1Click);
    Changes1 = item("Changes1", "Changes page", &TFrmProperties::Changes1Click);
    // Undo and Redo show while the list is on.
    Undo1->SetVisible(false);
    Redo1->SetVisible(false);
    FUndoList1 = UndoList1;
    FUndo1 = Undo1;
    FRedo1 = Redo1;
    FChanges1 = Changes1;
}

void TFrmProperties::SetUndoList(bool On)
{
    FUndoOn = On;
    if (TMenuItem* item = Live(FUndoList1))
        item->SetChecked(On);
    for (TMenuItem* entry : {Live(FUndo1), Live(FRedo1)})
        if (entry)
            entry->SetVisible(On);
    HistoryChanged();
}

void TFrmProperties::WriteProperty(TComponent* instance, const std::string& label, const std::string& text,
                                   PPropInfo prop, std::string& shown)
{
    // A component not shown is written as a plain snapshot writes it, without host hooks.
    std::unique_ptr<TComponentProperties> plain;
    TComponentProperties* snapshot = FSnapshot.get();
    if (!snapshot || FInstance.Get() != instance) {
        plain = std::make_unique<TComponentProperties>(nullptr);
        snapshot = plain.get();
    }
    if (!FHistory) {
        snapshot->SetValue(instance, label, text, prop, shown);
        return;
    }
    TKeptValue before = ReadKept(instance, prop);
    TWeakLink<TComponent> written(instance);
    // Raises before anything is recorded.
    snapshot->SetValue(instance, label, text, prop, shown);
    // A hook or a class editor's dialog may have freed the component, or the window's records.
    TComponent* still = written.Get();
    if (!still || still->ComponentState().Contains(csDestroying) || !FHistory)
        return;
    FHistory->Note(still, prop, label, std::move(before), ReadKept(still, prop), FUndoOn && !FReplaying);
}

bool TFrmProperties::Undo() { return Replay(true); }

bool TFrmProperties::Redo() { return Replay(false); }

bool TFrmProperties::Replay(bool back)
{
    if (!FHistory || !FUndoOn)
        return false;
    HideEditors();
    const TEditHistory::TEdit* next = FHistory->Next(back);
    if (!next)
        return false;
    // Copied: the write may change the records.
    const TEditHistory::TEdit edit = *next;
    const TKeptValue& value = back ? edit.Before : edit.After;
    SelectComponent(TEditHistory::Whole(edit.Target));
    // Showing it runs the host's filters, which may free it.
    TComponent* component = TEditHistory::Whole(edit.Target);
    if (!component || !FHistory)
        return false;
    std::string shown;
    {
        TFlagScope replaying(FReplaying);
        if (value.Kind() == TKeptValue::TKind::State) {
            // A font, string list or picture gets the kept state copied in, never another object.
            auto* live = dynamic_cast<TPersistent*>(GetObjectProp(component, edit.Prop));
            if (!live)
                return false;
            TKeptValue before = TKeptValue::Read(component, edit.Prop);
            live->Assign(value.State());
            shown = PropertyText(component, edit.Prop);
            FHistory->Note(component, edit.Prop, edit.Label, std::move(before), TKeptValue::Read(component, edit.Prop),
                           false);
        } else {
            WriteProperty(component, edit.Label, value.WriteText(), edit.Prop, shown);
        }
    }
    if (!FHistory)
        return true;
    FHistory->Replayed(back, edit.Id);
    if (TEditHistory::Whole(edit.Target) == component)
        ShowRowValue(component, edit.Prop, shown);
    return true;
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

void TFrmProperties::ShowRowValue(TComponent* component, PPropInfo prop, const std::string& shown)
{
    if (!FSnapshot || FInstance.Get() != component)
        return;
    // The entry takes the value even while a search leaves its row out.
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

std::string TFrmProperties::UndoCaption() const
{
    const TEditHistory::TEdit* next = FHistory ? FHistory->Next(true) : nullptr;
    return next ? "Undo " + EditName(*next) : "Undo";
}

std::string TFrmProperties::RedoCaption() const
{
    const TEditHistory::TEdit* next = FHistory ? FHistory->Next(false) : nullptr;
    return next ? "Redo " + EditName(*next) : "Redo";
}

void TFrmProperties::HistoryChanged()
{
    if (TMenuItem* undo = Live(FUndo1)) {
        undo->SetCaption(UndoCaption());
        undo->SetEnabled(FHistory && FHistory->Next(true));
    }
    if (TMenuItem* redo = Live(FRedo1)) {
        redo->SetCaption(RedoCaption());
        redo->SetEnabled(FHistory && FHistory->Next(false));
    }
    FillChanges();
}

bool TFrmProperties::HistoryKey(uint16_t key, TShiftState shift)
{
    if (!FUndoOn || !shift.Contains(ssCtrl) || shift.Contains(ssAlt) || shift.Contains(ssShift) ||
        (key != 'Z' && key != 'Y'))
        return false;
    // A text being typed keeps its own undo.
    TWinControl* focused = ActiveControl();
    if (focused && (focused == Live(FEditText) || focused == Live(FSearchEdit)))
        return false;
    if (key == 'Z')
        Undo();
    else
        Redo();
    return true;
}

void TFrmProperties::UndoList1Click(TObject*) { SetUndoList(!FUndoOn); }

void TFrmProperties::Undo1Click(TObject*) { Undo(); }

void TFrmProperties::Redo1Click(TObject*) { Redo(); }

} // namespace oi
