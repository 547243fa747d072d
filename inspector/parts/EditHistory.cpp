/*
 * Records writes to component properties so that they can be undone, redone and listed as changes.
 * A value is captured as a TKeptValue before and after a write, and Note files the pair in the
 * list of changes and, when undoable, on the undo stack. Next offers the edit to replay, and
 * Replayed moves it to the other stack. Records of one component share a TTarget, which hears of
 * the component's end and has the history drop them through Prune. The functions that print
 * properties as form lines also serve to compare kept states.
 */
#include "inspector/parts/EditHistory.h"

#include "engine/PropUni.h"
#include "platform/classes/DefinedProperties.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/KindOps.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/Conversions.h"

#include <algorithm>

namespace oi {

namespace {

void PersistentLines(TPersistent* object, const std::string& prefix, std::vector<TFormProperty>& out,
                     std::vector<const TObject*>& path);

// A string list's lines as a form-file list.
TFormValue LinesOf(const TStrings* strings)
{
    TFormValue list = FormScalar(TFormValueKind::List, "");
    for (int i = 0; i < strings->Count(); ++i)
        list.Elements.push_back(FormScalar(TFormValueKind::String, strings->Strings(i)));
    return list;
}

// Appends the form lines of one property: none, one, or several for a nested persistent. `path`
// holds the objects being written, from the outermost in, and guards against endless recursion.
void PropertyLines(TPersistent* object, PPropInfo prop, const std::string& prefix, std::vector<TFormProperty>& out,
                   std::vector<const TObject*>& path)
{
    if (!IsStoredProp(object, prop))
        return;
    const std::string name = prefix + prop->Name;
    const TKindOps& ops = KindOps(prop->PropType->Kind);
    // Kinds with a ToForm operation finish here, and may still yield no value. Of the rest only
    // class properties give lines.
    if (ops.ToForm) {
        if (!prop->Writable())
            return;
        if (std::optional<TFormValue> value = ops.ToForm(object, prop))
            out.push_back({name, {}, std::move(*value)});
        return;
    }
    if (prop->PropType->Kind != tkClass)
        return;
    TObject* value = GetObjectProp(object, prop);
    if (auto* component = dynamic_cast<TComponent*>(value)) {
        // A component is written as a reference by name, so one without a name gives no line. Its
        // own properties are never entered.
        if (prop->Writable() && !component->Name().empty())
            out.push_back({name, {}, FormScalar(TFormValueKind::Ident, component->Name())});
    } else if (auto* strings = dynamic_cast<TStrings*>(value)) {
        // Must be tested before TPersistent, which a string list also is: the general branch would
        // look for published properties instead of the lines.
        out.push_back({name, {}, LinesOf(strings)});
    } else if (auto* persistent = dynamic_cast<TPersistent*>(value)) {
        // The prefix grows with each level: Size inside Font is written as "Font.Size".
        PersistentLines(persistent, name + ".", out, path);
    }
}

void PersistentLines(TPersistent* object, const std::string& prefix, std::vector<TFormProperty>& out,
                     std::vector<const TObject*>& path)
{
    // Only objects on the current chain are refused. As each is popped at the end, an object
    // reached through two sibling properties is written under both names.
    if (std::find(path.begin(), path.end(), object) != path.end())
        return;
    path.push_back(object);
    for (PPropInfo prop : object->ClassType()->DeclaredProperties())
        PropertyLines(object, prop, prefix, out, path);
    TDefinedProperties filer(nullptr, prefix, out);
    // Adds the data an object defines for itself beyond its published properties, under the same
    // prefix.
    object->DefineProperties(filer);
    path.pop_back();
}

// The printed lines of a persistent's state: equal texts, equal states.
std::string StateText(TPersistent* object)
{
    TFormObject form;
    form.ClassName = object->ClassName();
    // A string list's lines are its state, though no property publishes them.
    if (auto* strings = dynamic_cast<TStrings*>(object))
        form.Properties.push_back({"Strings", {}, LinesOf(strings)});
    PersistentForm(object, "", form.Properties);
    return PrintForm(form);
}

} // namespace

void PersistentForm(TPersistent* object, const std::string& prefix, std::vector<TFormProperty>& out)
{
    std::vector<const TObject*> path;
    PersistentLines(object, prefix, out, path);
}

void PropertyForm(TPersistent* object, PPropInfo prop, std::vector<TFormProperty>& out)
{
    // The path starts with the object itself, so a property that leads back to it gives no lines.
    std::vector<const TObject*> path{object};
    PropertyLines(object, prop, "", out, path);
}

// ---- kept values ---------------------------------------------------------------------------

TKeptValue TKeptValue::Read(TPersistent* instance, PPropInfo prop)
{
    try {
        return ReadValue(instance, prop);
    } catch (const Exception&) {
        // A value that cannot be read (a getter that raises) is not kept: the write goes on,
        // unrecorded.
        return TKeptValue();
    }
}

// Captures by kind of property: text for whatever is not a class, a reference for a component, and
// a copied state for another persistent. A result of kind None means the value cannot be kept, and
// Note then ignores the write.
TKeptValue TKeptValue::ReadValue(TPersistent* instance, PPropInfo prop)
{
    TKeptValue kept;
    if (prop->PropType->Kind != tkClass) {
        kept.FKind = TKind::Text;
        kept.FText = PropertyText(instance, prop);
        return kept;
    }
    TObject* value = GetObjectProp(instance, prop);
    auto* persistent = dynamic_cast<TPersistent*>(value);
    // Null counts as a nil reference whatever class the property has, since there is no object to
    // copy.
    if (!value || dynamic_cast<TComponent*>(value)) {
        return OfReference(static_cast<TComponent*>(value));
    }
    if (!persistent || !persistent->ClassType()->CanCreate())
        return kept;
    try {
        std::shared_ptr<TPersistent> copy(dynamic_cast<TPersistent*>(persistent->ClassType()->CreateInstance(nullptr)));
        if (!copy)
            return kept;
        // The copy is needed because the live object goes on changing in place; holding its
        // pointer would make "before" and "after" the same object.
        copy->Assign(persistent);
        kept.FState = std::move(copy);
        // This text is what Same compares, while the shown text is kept apart for display.
        kept.FText = StateText(persistent);
        kept.FShown = PropertyText(instance, prop);
        kept.FKind = TKind::State;
    } catch (const Exception&) {
        // A class that cannot copy itself is not kept: its writes are not recorded.
        return TKeptValue();
    }
    return kept;
}

TKeptValue TKeptValue::OfText(std::string text)
{
    TKeptValue kept;
    kept.FKind = TKind::Text;
    kept.FText = std::move(text);
    return kept;
}

TKeptValue TKeptValue::OfReference(TComponent* component)
{
    TKeptValue kept;
    kept.FKind = TKind::Reference;
    // Remembers that the value was nil when captured, so that Same can tell it from a reference
    // whose component has gone since.
    kept.FNil = !component;
    kept.FRef.Reset(component);
    // A button without a name is shown as "(TButton)".
    kept.FText = component ? (component->Name().empty() ? "(" + component->ClassName() + ")" : component->Name())
                           : "nil";
    return kept;
}

TEditValue TKeptValue::WriteValue() const
{
    if (FKind == TKind::Reference)
        return TEditValue::OfObject(FRef.Get());
    return TEditValue::OfText(FText);
}

// Values of different kinds are never the same. States are compared by their printed text, not by
// object, so two separate copies with equal content match.
bool TKeptValue::Same(const TKeptValue& other) const
{
    if (FKind != other.FKind)
        return false;
    if (FKind == TKind::Reference)
        return FNil == other.FNil && FRef.Get() == other.FRef.Get();
    return FText == other.FText;
}

// ---- the history ---------------------------------------------------------------------------

// Hears of its component's end while the component is still addressable, so that the records
// go before anything could reach it.
class TEditHistory::TTarget final : public TComponent {
public:
    TTarget(TEditHistory* history, TComponent* component) : TComponent(nullptr), FHistory(history), FComponent(component)
    {
        FreeNotification(component);
    }
    TComponent* Whole() const
    {
        // A component already being destroyed counts as gone, even before its removal has been
        // notified.
        return FComponent && !FComponent->ComponentState().Contains(csDestroying) ? FComponent : nullptr;
    }
    void Detach() { FHistory = nullptr; }

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        // Removal notices can arrive for other components too; only the watched one ends the
        // records.
        if (operation != opRemove || component != FComponent)
            return;
        FComponent = nullptr;
        if (FHistory)
            FHistory->Dropped();
    }

private:
    TEditHistory* FHistory;
    TComponent* FComponent;
};

TEditHistory::TEditHistory(std::function<void()> changed) : FChanged(std::move(changed)) {}

TEditHistory::~TEditHistory()
{
    // A target can outlive the history if someone still holds a copy of a record. Detaching keeps
    // its later notification from calling a history that is gone.
    for (auto& [component, target] : FTargets)
        if (std::shared_ptr<TTarget> held = target.lock())
            held->Detach();
}

TComponent* TEditHistory::Whole(const std::shared_ptr<TTarget>& target) { return target ? target->Whole() : nullptr; }

std::shared_ptr<TEditHistory::TTarget> TEditHistory::TargetOf(TComponent* component)
{
    // The map holds targets weakly: records own them, and the raw pointer serves as a key only and
    // is never followed.
    std::weak_ptr<TTarget>& slot = FTargets[component];
    std::shared_ptr<TTarget> target = slot.lock();
    // A freed component's address may come back for another one.
    if (!target || target->Whole() != component) {
        target = std::make_shared<TTarget>(this, component);
        slot = target;
    }
    return target;
}

// Files one write. Nothing is recorded when either value could not be kept or when both are the
// same. A write that is not undoable updates the list of changes but leaves both stacks alone.
void TEditHistory::Note(TComponent* component, PPropInfo prop, const std::string& label, TKeptValue before,
                        TKeptValue after, bool undoable)
{
    Prune();
    if (!component || before.Kind() == TKeptValue::TKind::None || after.Kind() == TKeptValue::TKind::None ||
        before.Same(after))
        return;
    std::shared_ptr<TTarget> target = TargetOf(component);
    auto change = std::find_if(FChanges.begin(), FChanges.end(), [&](const TChange& c) {
        return c.Prop == prop && c.Target == target;
    });
    if (change == FChanges.end()) {
        // Copies the values, since they are moved onto the undo stack further down.
        FChanges.push_back({target, prop, before, after});
    } else if (change->Original.Same(after)) {
        // Writing A to B and then B to C leaves one line, A to C. Writing A again brings back the
        // original, so the line goes.
        FChanges.erase(change);
    } else {
        // Newest last: a line changed again moves to the end.
        TChange moved = std::move(*change);
        moved.Now = after;
        FChanges.erase(change);
        FChanges.push_back(std::move(moved));
    }
    if (undoable) {
        FUndo.push_back({std::move(target), prop, label, std::move(before), std::move(after), FNextId++});
        // A new edit starts from a different state, so the undone ones no longer apply.
        FRedo.clear();
    }
    if (FChanged)
        FChanged();
}

// Gives the edit to undo (`back`) or redo, or null when none is left. It stays on its stack until
// Replayed is called with its id. The pointer leads into the vector, so it must not be used after
// the stack has changed.
const TEditHistory::TEdit* TEditHistory::Next(bool back)
{
    Prune();
    // A reference's component may have gone without telling: such an edit leaves once it is
    // the next one.
    std::vector<TEdit>& list = back ? FUndo : FRedo;
    while (!list.empty() && (!Whole(list.back().Target) || !list.back().Before.Valid() || !list.back().After.Valid()))
        list.pop_back();
    return list.empty() ? nullptr : &list.back();
}

void TEditHistory::Replayed(bool back, uint64_t id)
{
    std::vector<TEdit>& from = back ? FUndo : FRedo;
    std::vector<TEdit>& to = back ? FRedo : FUndo;
    // Searched by id, as the stack may have changed since Next. An edit that was dropped meanwhile
    // is ignored.
    auto it = std::find_if(from.begin(), from.end(), [id](const TEdit& e) { return e.Id == id; });
    if (it == from.end())
        return;
    // The two stacks are separate vectors, so appending to one leaves the iterator into the other
    // valid.
    to.push_back(std::move(*it));
    from.erase(it);
    if (FChanged)
        FChanged();
}

const std::vector<TEditHistory::TChange>& TEditHistory::Changes()
{
    Prune();
    return FChanges;
}

void TEditHistory::Prune()
{
    // A target whose component is ending is inside its own notification: it is kept until
    // the window next calls in from outside.
    if (!FNotifying)
        FDropped.clear();
    // Only a component's end, which marks the records, makes a pass over them all.
    if (!FDirty)
        return;
    FDirty = false;
    auto dead = [this](const auto& record, bool valuesThere) {
        if (Whole(record.Target) && valuesThere)
            return false;
        // The record about to be erased may be the last owner, and this can run inside the
        // target's own Notification, so a second owner is taken first.
        FDropped.push_back(record.Target);
        return true;
    };
    std::erase_if(FUndo, [&](const TEdit& e) { return dead(e, e.Before.Valid() && e.After.Valid()); });
    std::erase_if(FRedo, [&](const TEdit& e) { return dead(e, e.Before.Valid() && e.After.Valid()); });
    // Unlike an edit, a change stays when a component it refers to has been freed: the value
    // really was written, and the changes page can say why it is left out.
    std::erase_if(FChanges, [&](const TChange& c) { return dead(c, true); });
    // Comes last, once the records have let go. Targets still held in the dropped list have not
    // expired and keep their slots, which is why TargetOf checks the component again.
    std::erase_if(FTargets, [](const auto& entry) { return entry.second.expired(); });
}

void TEditHistory::Dropped()
{
    FDirty = true;
    FNotifying = true;
    try {
        Prune();
        if (FChanged)
            FChanged();
    } catch (...) {
        FNotifying = false;
        throw;
    }
}

} // namespace oi
