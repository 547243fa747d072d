#pragma once
// TCollection / TCollectionItem: a list that owns items of one item class, such as header
// sections or status bar panels; form files store it as < item ... end >.
#include "platform/classes/Persistent.h"
#include "platform/rtl/OrderedList.h"

namespace oi {

class TCollection;

class TCollectionItem : public TPersistent {
    OI_DECLARE_CLASS(TCollectionItem, TPersistent)
public:
    // Constructors of every item class take the collection first; class records create them so.
    using TOwnerClass = TCollection;

    // Joins `collection`, when given, as its last item (Add reports the change once the
    // item is fully built).
    explicit TCollectionItem(TCollection* collection);
    // Leaves its collection.
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    TPersistent* GetOwner() const override;
    // Leaves the current collection and joins `collection` (when given) as its last item.
    void SetCollection(TCollection* collection);
    // Position in the collection; -1 outside any.
    int Index() const;
    // Moves the item to `index` within its collection; raises EListError outside 0..Count-1.
    void SetIndex(int index);
    // Copies the published properties of an item of this class or a descendant: values,
    // events and references directly, owned persistent objects through their Assign.
    void Assign(const TPersistent* source) override;

protected:
    // Reports a change of this item (or, with `allItems`, of the whole collection).
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

class TCollection : public TPersistent {
    OI_DECLARE_CLASS(TCollection, TPersistent)
public:
    // Items will be of `itemClass`, which must be TCollectionItem or a descendant; `owner`
    // is the object that holds the collection (a component, or an item of another collection).
    explicit TCollection(TClass itemClass, TPersistent* owner = nullptr);
    // Frees the items.
    ~TCollection() override;

    TClass ItemClass() const { return FItemClass; }
    TPersistent* GetOwner() const override { return FOwner; }
    int Count() const { return FItems.Count(); }
    // Item by position; raises EListError outside 0..Count-1.
    TCollectionItem* Items(int index) const;
    // A new item of the item class at the end.
    TCollectionItem* Add();
    // A new item of the item class at `index` (0..Count).
    TCollectionItem* Insert(int index);
    // Frees the item at `index`; raises EListError outside 0..Count-1.
    void Delete(int index);
    // Frees every item.
    void Clear();
    // Replaces the items with copies of another collection's items.
    void Assign(const TPersistent* source) override;

    // Grouped changes: Update runs once, at the outermost EndUpdate.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

protected:
    // Called after each change outside BeginUpdate/EndUpdate: `item` changed, or (null)
    // items were added, removed, moved or all changed.
    virtual void Update(TCollectionItem* item);

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    void Changed(TCollectionItem* item);

    TClass FItemClass;
    TPersistent* FOwner;
    TOrderedList<TCollectionItem> FItems;
    int FUpdateCount = 0;
};

} // namespace oi
