#include "platform/classes/Component.h"

#include "platform/classes/FormParser.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/PropAccess.h"
#include "platform/typinfo/Publish.h"

#include <algorithm>

namespace oi {

OI_PUBLISH(TComponent, cls)
{
    cls.Property("Name", &TComponent::Name, &TComponent::SetName).Stored(false)
       .Property("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
}

namespace {

// The name a message gives a component.
std::string Who(const TComponent* component)
{
    return component->Name().empty() ? "a " + component->ClassName() : component->Name();
}

// How many owner levels `component` lies below `root`: 0 for the root itself, -1 outside.
int LevelsBelow(const TComponent* component, const TComponent* root)
{
    int levels = 0;
    for (; component; component = component->Owner(), ++levels)
        if (component == root)
            return levels;
    return -1;
}

// A form file holding `holder` is written from the holder itself or from its owner, and
// names its root, what the root owns directly, and the components of other roots that it
// can name globally ("Form2.Button1"); one the root owns through another component is
// refused by the writer. A reference that no such file could hold is refused when it is
// set, the old value kept. The reader sets what a file names while the holder is loading.
void CheckReference(TObject* instance, PPropInfo prop, TObject* value)
{
    const TComponent* holder = HoldingComponent(instance);
    auto target = dynamic_cast<const TComponent*>(value);
    if (!holder || !target || holder->ComponentState().Contains(csLoading) || GetObjectProp(instance, prop) == value)
        return;
    // A holder of a class no form file knows (a record made at run time) is never written to one.
    const std::vector<TClass> known = PublishedClassesNamed(holder->ClassName());
    if (std::find(known.begin(), known.end(), holder->ClassType()) == known.end())
        return;
    const TComponent* owner = holder->Owner();
    const int belowHolder = LevelsBelow(target, holder);
    const int belowOwner = owner ? LevelsBelow(target, owner) : -1;
    if (belowHolder == 0 || belowHolder == 1 || belowOwner == 0 || belowOwner == 1)
        return;
    const TComponent* root = belowHolder > 1 || !owner ? holder : owner;
    if (belowHolder < 0 && !GlobalReferencePath(root, target).empty())
        return;
    if (LevelsBelow(target, root) > 1)
        throw EPropertyError(FormatMessage("Cannot set %s of %s to %s: it is owned by %s, not by %s, so no form file could refer to it",
                                           {prop->Name, Who(holder), Who(target), Who(target->Owner()), Who(root)}));
    throw EPropertyError(FormatMessage("Cannot set %s of %s to %s: it is outside %s and of no form that form files can name",
                                       {prop->Name, Who(holder), Who(target), Who(root)}));
}

std::vector<TGlobalComponentFinder>& GlobalFinders()
{
    static std::vector<TGlobalComponentFinder> finders;
    return finders;
}

} // namespace

const TComponent* HoldingComponent(const TObject* object)
{
    auto persistent = dynamic_cast<const TPersistent*>(object);
    for (int guard = 0; persistent && guard < 1000; ++guard, persistent = persistent->GetOwner())
        if (auto component = dynamic_cast<const TComponent*>(persistent))
            return component;
    return nullptr;
}

void RegisterFindGlobalComponent(TGlobalComponentFinder finder)
{
    if (std::find(GlobalFinders().begin(), GlobalFinders().end(), finder) == GlobalFinders().end())
        GlobalFinders().push_back(finder);
}

void UnregisterFindGlobalComponent(TGlobalComponentFinder finder) { std::erase(GlobalFinders(), finder); }

TComponent* FindGlobalComponent(std::string_view name)
{
    for (TGlobalComponentFinder finder : GlobalFinders())
        if (TComponent* found = finder(name))
            return found;
    return nullptr;
}

TComponent* FindReferencedComponent(const TComponent* root, std::string_view path)
{
    size_t dot = path.find('.');
    const std::string_view first = path.substr(0, dot);
    TComponent* found = root->FindComponent(first);
    if (!found && !root->Name().empty() && SameText(first, root->Name()))
        found = const_cast<TComponent*>(root);
    if (!found)
        found = FindGlobalComponent(first);
    while (found && dot != std::string_view::npos) {
        path.remove_prefix(dot + 1);
        dot = path.find('.');
        found = found->FindComponent(path.substr(0, dot));
    }
    return found;
}

std::string GlobalReferencePath(const TComponent* root, const TComponent* target)
{
    std::string path;
    for (const TComponent* c = target; c && c != root && !c->Name().empty(); c = c->Owner()) {
        path = path.empty() ? c->Name() : c->Name() + "." + path;
        if (FindGlobalComponent(c->Name()) == c)
            return FindReferencedComponent(root, path) == target ? path : std::string();
    }
    return {};
}

TComponent::TComponent(TComponent* owner)
{
    // Installed with the first component: no reference to one is set before.
    static const bool checking = (SetReferenceCheck(&CheckReference), true);
    (void)checking;
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Destroying();
    // Last linked first; each is taken off before it is told, since a notified component
    // may drop other links to us while we walk the list.
    while (TComponent* other = FFreeNotifies.Back()) {
        FFreeNotifies.Remove(other);
        other->RemoveNotification(this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        RaiseListIndexError(index);
    return FComponents.At(index);
}

int TComponent::ComponentIndex() const
{
    return FOwner ? FOwner->FComponents.IndexOf(this) : -1;
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    return FNameIndex.Find(name);
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component || component == this)
        throw EComponentError("A component cannot own itself");
    for (const TComponent* o = this; o; o = o->FOwner)
        if (o == component)
            throw EComponentError(FormatMessage("%s cannot own one of its owners", {component->ClassName()}));
    if (!component->FName.empty() && (FindComponent(component->FName) || SameText(component->FName, FName)))
        throw EComponentError(FormatMessage(SDuplicateComponentName, {component->FName}));
    if (component->FOwner)
        component->FOwner->RemoveComponent(component);
    Insert(component);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    if (!component || component->FOwner != this)
        return;
    Notification(component, opRemove);
    Remove(component);
}

void TComponent::DestroyComponents()
{
    while (TComponent* last = FComponents.Back()) {
        Remove(last);
        delete last;
    }
}

void TComponent::Insert(TComponent* component)
{
    FComponents.Add(component);
    component->FOwner = this;
    IndexName(component);
}

void TComponent::Remove(TComponent* component)
{
    UnindexName(component);
    FComponents.Remove(component);
    component->FOwner = nullptr;
}

// Named owned components are indexed for FindComponent, and a published field of this
// class with the same name follows them; during this owner's own destruction its class is
// TComponent again, so no field of a destroyed derived part is touched.
void TComponent::IndexName(TComponent* component)
{
    if (component->FName.empty())
        return;
    FNameIndex.Add(component);
    if (const TPublishedField* field = ClassType()->FindField(component->FName))
        field->Assign(this, component);
}

void TComponent::UnindexName(TComponent* component)
{
    if (component->FName.empty())
        return;
    FNameIndex.Remove(component);
    if (const TPublishedField* field = ClassType()->FindField(component->FName))
        field->Assign(this, nullptr);
}

void TComponent::SetName(const std::string& name)
{
    if (name == FName)
        return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError(FormatMessage("'%s' is not a valid component name", {name}));
    // Form files could not write these back: the reserved words, and an owner sharing a
    // name with what it owns, which would make references to the root ambiguous.
    if (IsReservedName(name))
        throw EComponentError(FormatMessage("'%s' is reserved and cannot name a component", {name}));
    if (!name.empty()) {
        TComponent* other = FOwner ? FOwner->FindComponent(name) : nullptr;
        if ((other && other != this) || (FOwner && SameText(name, FOwner->FName)) || FindComponent(name))
            throw EComponentError(FormatMessage(SDuplicateComponentName, {name}));
    }
    if (FOwner)
        FOwner->UnindexName(this);
    FName = name;
    if (FOwner)
        FOwner->IndexName(this);
}

void TComponent::Destroying()
{
    if (FComponentState.Contains(csDestroying))
        return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents)
        c->Destroying();
}

void TComponent::SetLoading(bool loading)
{
    if (loading)
        FComponentState.Include(csLoading).Include(csReading);
    else
        FComponentState.Exclude(csReading);
}

void TComponent::SetDesigning(bool designing, bool includeOwned)
{
    if (designing)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    if (includeOwned)
        for (TComponent* c : FComponents)
            c->SetDesigning(designing, true);
}

void TComponent::Loaded()
{
    FComponentState.Exclude(csLoading);
}

void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this)
        return;
    if (!FFreeNotifies.Contains(component)) {
        FFreeNotifies.Add(component);
        component->FreeNotification(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    RemoveNotification(component);
    if (component)
        component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component)
{
    FFreeNotifies.Remove(component);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::GetChildren(TGetChildProc, TComponent*) const {}

} // namespace oi
