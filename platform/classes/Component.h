#pragma once
// TComponent: an owned, named, streamable object. An owner frees what it owns; holders of a
// pointer to a component ask for a free notification and learn when it goes.
#include "platform/classes/NameIndex.h"
#include "platform/classes/Persistent.h"
#include "platform/rtl/OrderedList.h"
#include "platform/rtl/ProcRef.h"

#include <string>
#include <vector>

namespace oi {

enum TComponentStateElement { csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating };
OI_DECLARE_ENUM(TComponentStateElement, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating)
OI_DECLARE_SET(TComponentState, TComponentStateElement)

enum TOperation { opInsert, opRemove };

class TComponent;
// What GetChildren calls with each child.
using TGetChildProc = TProcRef<void(TComponent* child)>;

class TComponent : public TPersistent {
    OI_DECLARE_CLASS(TComponent, TPersistent)
public:
    // Constructors of every descendant take the owner first; class records create them so.
    using TOwnerClass = TComponent;

    explicit TComponent(TComponent* owner);
    // Frees the owned components, tells every component that asked for a free notification,
    // then leaves the owner.
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return FComponents.Count(); }
    // Owned component by index, in the order they were inserted.
    TComponent* Components(int index) const;
    // Position in the owner's list, or -1 without owner.
    int ComponentIndex() const;
    // Owned component with this name, ASCII case ignored; null when none (or empty name).
    TComponent* FindComponent(std::string_view name) const;
    // Moves `component` from its owner (if any) into this one's list, keeping its name (refused like SetName's).
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Frees every owned component, last first.
    void DestroyComponents();

    const std::string& Name() const { return FName; }
    // Empty, or a valid identifier, not "object", "end" or "nil", unique among the owner, its components and this
    // one's own (ASCII case ignored); raises EComponentError and changes nothing otherwise.
    virtual void SetName(const std::string& name);

    int32_t Tag() const { return FTag; }
    void SetTag(int32_t tag) { FTag = tag; }

    TComponentState ComponentState() const { return FComponentState; }
    // Marks the component as being destroyed; derived destructors may call it first.
    void Destroying();
    // Reading from form data has started and ended.
    void SetLoading(bool loading);
    void SetDesigning(bool designing, bool includeOwned = true);
    // Called once all components of a form file are read and their references resolved.
    virtual void Loaded();

    // `component` is told through Notification(this, opRemove) when this one is freed;
    // the link is mutual, so this one also learns when `component` goes.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);
    // Another component was inserted into or removed from this one, or was freed.
    virtual void Notification(TComponent* component, TOperation operation);

    // Form files: visual parent, when the controls layer gives components one.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* parent);
    // Form files: the components written nested inside this one, in order.
    virtual void GetChildren(TGetChildProc proc, TComponent* root) const;

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);
    void IndexName(TComponent* component);
    void UnindexName(TComponent* component);
    void RemoveNotification(TComponent* component);

    TComponent* FOwner = nullptr;
    std::string FName;
    int32_t FTag = 0;
    TComponentState FComponentState;
    TOrderedList<TComponent> FComponents;
    TNameIndex FNameIndex;
    TOrderedList<TComponent> FFreeNotifies;
};

// The component whose form file holds the references of `object`: itself, or the one it is
// stored in, found through GetOwner (an item of its collection, a sub-object); null when
// that is not known.
const TComponent* HoldingComponent(const TObject* object);

// Components that form files name from anywhere: a reference "Form2.Button1" in a file of
// another root finds Form2 through these (the controls layer registers the screen's forms).
using TGlobalComponentFinder = TComponent* (*)(std::string_view name);
void RegisterFindGlobalComponent(TGlobalComponentFinder finder);
void UnregisterFindGlobalComponent(TGlobalComponentFinder finder);
// The component the first registered finder that knows `name` gives; null when none does.
TComponent* FindGlobalComponent(std::string_view name);

// The component a form file's reference `path` ("Button1", "Panel1.Inner", "Form2.Button1")
// names in a file of `root`: the first name among the root's components or the root itself,
// else a global component; each later name among the components of the one before.
TComponent* FindReferencedComponent(const TComponent* root, std::string_view path);
// The path by which a file of `root` names `target`, a component outside the root's tree:
// through a global component on its owner chain, every link named. Empty when there is none
// that reads back to `target`.
std::string GlobalReferencePath(const TComponent* root, const TComponent* target);

} // namespace oi
