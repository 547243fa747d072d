// The window's undo list: every write the window makes reaches the part through its write
// hooks, and Ctrl+Z and Ctrl+Y write the recorded values back through the window's one write
// path.
#include "inspector/parts/HistoryPart.h"

#include "inspector/parts/EditHistory.h"
#include "platform/rtl/FlagScope.h"

#include <algorithm>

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

struct THistoryPart::TPending {
    TWeakLink<TComponent> Instance;
    PPropInfo Prop;
    TKeptValue Before;
};

THistoryPart::THistoryPart() = default;

THistoryPart::~THistoryPart() = default;

void THistoryPart::Attached()
{
    // Every write is recorded from now on: the changes page lists what was changed before it
    // was switched on, too.
    FHistory = std::make_unique<TEditHistory>([this] { HistoryChanged(); });
    TFrmProperties& window = Window();
    TPopupMenu* menu = window.PopupMenu1;
    if (!menu)
        return;
    // Owned by the menu, not the window: the window's own components, which it lists when it
    // inspects itself, stay those it had without these additions.
    auto item = [&](const char* name, const char* caption, void (THistoryPart::*click)(TObject*)) {
        return AddMenuEntry(menu, menu, name, caption, this, click);
    };
    FN3 = item("N3", "-", nullptr);
    FUndoList1 = item("UndoList1", "Undo list", &THistoryPart::UndoList1Click);
    FUndo1 = item("Undo1", "Undo", &THistoryPart::Undo1Click);
    FRedo1 = item("Redo1", "Redo", &THistoryPart::Redo1Click);
    FChanges1 = item("Changes1", "Changes page", &THistoryPart::Changes1Click);
    // Undo and Redo show while the list is on.
    Undo1()->SetVisible(false);
    Redo1()->SetVisible(false);
}

void THistoryPart::Detaching()
{
    ShowChanges(false);
    for (TComponent* made : {FChanges1.Get(), FRedo1.Get(), FUndo1.Get(), FUndoList1.Get(), FN3.Get()})
        delete made;
    FHistory.reset();
    FPending.clear();
}

void THistoryPart::SetUndoList(bool on)
{
    FUndoOn = on;
    if (TMenuItem* item = FUndoList1.Get())
        item->SetChecked(on);
    for (TMenuItem* entry : {FUndo1.Get(), FRedo1.Get()})
        if (entry)
            entry->SetVisible(on);
    HistoryChanged();
}

void THistoryPart::Writing(TComponent* instance, PPropInfo prop)
{
    // An object held by value (a font, a list) is copied before the write; every other value
    // comes with the write's report.
    if (!FHistory || prop->PropType->Kind != tkClass)
        return;
    // A write that raised leaves its entry behind; writes nest only through a dialog, a few deep.
    constexpr size_t MostPending = 8;
    if (FPending.size() >= MostPending)
        FPending.erase(FPending.begin());
    FPending.push_back({TWeakLink<TComponent>(instance), prop, ReadKept(instance, prop)});
}

namespace {

// The value a report gives for one side of a write; None when it holds no value to keep.
TKeptValue KeptOf(const std::string& text, const TRowObject& object, PPropInfo prop)
{
    if (prop->PropType->Kind != tkClass)
        return TKeptValue::OfText(text);
    if (!object || object.Component())
        return TKeptValue::OfReference(object.Component());
    return {};
}

} // namespace

void THistoryPart::Written(const TWriteDone& done)
{
    if (!FHistory)
        return;
    const TWriteReport& report = done.Report;
    TKeptValue before;
    if (done.Prop->PropType->Kind == tkClass) {
        // The latest pending write of the property is this one; any after it raised.
        auto found = std::find_if(FPending.rbegin(), FPending.rend(), [&](const TPending& pending) {
            return pending.Prop == done.Prop && pending.Instance.Get() == done.Instance;
        });
        if (found == FPending.rend())
            return;
        before = std::move(found->Before);
        FPending.erase(std::prev(found.base()), FPending.end());
    } else if (done.BeforeReadable) {
        before = KeptOf(report.TextBefore, report.ObjectBefore, done.Prop);
    }
    TKeptValue after = before.Kind() == TKeptValue::TKind::State ? ReadKept(done.Instance, done.Prop)
                                                                   : KeptOf(report.TextAfter, report.ObjectAfter, done.Prop);
    // A hook or a class editor's dialog may have freed the window's records.
    if (FHistory)
        FHistory->Note(done.Instance, done.Prop, done.Label, std::move(before), std::move(after),
                       FUndoOn && !FReplaying);
}

bool THistoryPart::Undo() { return Replay(true); }

bool THistoryPart::Redo() { return Replay(false); }

bool THistoryPart::Replay(bool back)
{
    if (!FHistory || !FUndoOn)
        return false;
    TFrmProperties& window = Window();
    window.HideEditors();
    const TEditHistory::TEdit* next = FHistory->Next(back);
    if (!next)
        return false;
    // Copied: the write may change the records.
    const TEditHistory::TEdit edit = *next;
    const TKeptValue& value = back ? edit.Before : edit.After;
    window.SelectComponent(TEditHistory::Whole(edit.Target));
    // Showing it runs the host's filters, which may free it.
    TComponent* component = TEditHistory::Whole(edit.Target);
    if (!component || !FHistory)
        return false;
    std::string shown;
    {
        TFlagScope replaying(FReplaying);
        // A font, string list or picture gets the kept state copied in, never another object.
        if (value.Kind() == TKeptValue::TKind::State)
            shown = window.WriteState(component, edit.Label, value.State(), edit.Prop);
        else
            shown = window.WriteProperty(component, edit.Label, value.WriteValue(), edit.Prop).TextAfter;
    }
    if (!FHistory)
        return true;
    FHistory->Replayed(back, edit.Id);
    if (TEditHistory::Whole(edit.Target) == component)
        window.ShowRowValue(component, edit.Prop, shown);
    return true;
}

std::string THistoryPart::UndoCaption() const
{
    const TEditHistory::TEdit* next = FHistory ? FHistory->Next(true) : nullptr;
    return next ? "Undo " + EditName(*next) : "Undo";
}

std::string THistoryPart::RedoCaption() const
{
    const TEditHistory::TEdit* next = FHistory ? FHistory->Next(false) : nullptr;
    return next ? "Redo " + EditName(*next) : "Redo";
}

void THistoryPart::HistoryChanged()
{
    if (TMenuItem* undo = FUndo1.Get()) {
        undo->SetCaption(UndoCaption());
        undo->SetEnabled(FHistory && FHistory->Next(true));
    }
    if (TMenuItem* redo = FRedo1.Get()) {
        redo->SetCaption(RedoCaption());
        redo->SetEnabled(FHistory && FHistory->Next(false));
    }
    FillChanges();
}

bool THistoryPart::KeyDown(uint16_t key, TShiftState shift)
{
    if (!FUndoOn || !shift.Contains(ssCtrl) || shift.Contains(ssAlt) || shift.Contains(ssShift) ||
        (key != 'Z' && key != 'Y'))
        return false;
    // A text being typed keeps its own undo.
    if (auto* edit = dynamic_cast<TEdit*>(Window().ActiveControl()); edit && !edit->ReadOnly())
        return false;
    if (key == 'Z')
        Undo();
    else
        Redo();
    return true;
}

void THistoryPart::UndoList1Click(TObject*) { SetUndoList(!FUndoOn); }

void THistoryPart::Undo1Click(TObject*) { Undo(); }

void THistoryPart::Redo1Click(TObject*) { Redo(); }

} // namespace oi
