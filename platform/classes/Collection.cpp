/*
 * Keeps an owning, ordered list of items and reports changes to it through the virtual Update.
 * Items and collection work as a pair: an item joins through InsertItem in its constructor and
 * leaves through RemoveItem in its destructor, so deleting an item is also what takes it off the
 * list. Changes are funnelled through Changed, which stays silent while FUpdateCount is above
 * zero; EndUpdate then makes one call for the whole group.
 */
#include "platform/classes/Collection.h"

#include "platform/classes/Component.h"
#include "platform/classes/KindOps.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/PropAccess.h"
#include "platform/typinfo/Publish.h"

namespace oi {

OI_PUBLISH(TCollectionItem, cls) {}
OI_PUBLISH(TCollection, cls) {}

TCollectionItem::TCollectionItem(TCollection* collection)
{
    // The collection hears of the new item from Add, once the item is fully built.
    if (collection)
        collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem()
{
    if (FCollection)
        FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* collection)
{
    if (collection == FCollection)
        return;
    if (FCollection)
        FCollection->RemoveItem(this);
    if (collection) {
        // InsertItem reports nothing itself because it also runs from the base constructor, before
        // a derived item is complete; hence the separate Changed call.
        collection->InsertItem(this);
        collection->Changed(nullptr);
    }
}

int TCollectionItem::Index() const
{
    return FCollection ? FCollection->FItems.IndexOf(this) : -1;
}

void TCollectionItem::SetIndex(int index)
{
    if (!FCollection)
        return;
    auto& items = FCollection->FItems;
    if (index < 0 || index >= items.Count())
        RaiseListIndexError(index);
    if (Index() == index)
        return;
    // Works on the list directly, not through RemoveItem, so FCollection stays set and one change
    // is reported. Moving A in A, B, C to index 2 leaves B, C and then gives B, C, A.
    items.Remove(this);
    items.Insert(index, this);
    FCollection->Changed(nullptr);
}

void TCollectionItem::Changed(bool allItems)
{
    if (FCollection)
        FCollection->Changed(allItems ? nullptr : this);
}

void TCollectionItem::Assign(const TPersistent* source)
{
    // The source must be of this item's actual class or a descendant, so that each property copied
    // below exists in it too.
    if (!source || !source->InheritsFrom(ClassType())) {
        TPersistent::Assign(source);
        return;
    }
    for (PPropInfo prop : ClassType()->DeclaredProperties())
        KindOps(prop->PropType->Kind).Copy(source, this, prop);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

TCollection::TCollection(TClass itemClass, TPersistent* owner) : FItemClass(itemClass), FOwner(owner)
{
    if (!itemClass || !itemClass->InheritsFrom(TCollectionItem::StaticClass()))
        throw Exception(FormatMessage("%s is not a collection item class",
                                      {itemClass ? itemClass->ClassName() : std::string("nil")}));
}

TCollection::~TCollection()
{
    // No Update calls while the collection itself goes.
    ++FUpdateCount;
    Clear();
}

TCollectionItem* TCollection::Items(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems.At(index);
}

TCollectionItem* TCollection::Add()
{
    TObject* created = FItemClass->CreateInstance(this);
    auto item = dynamic_cast<TCollectionItem*>(created);
    // The item class's constructor must pass the collection on to the base; an object that did not
    // join is freed here, since no list owns it.
    if (!item || item->FCollection != this) {
        delete created;
        throw Exception(FormatMessage("%s did not join its collection", {FItemClass->ClassName()}));
    }
    Changed(nullptr);
    return item;
}

TCollectionItem* TCollection::Insert(int index)
{
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    // The item is appended first and then moved. With three items, Insert(3) puts it at index 3 at
    // once and SetIndex has nothing to do.
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(int index)
{
    delete Items(index);
}

void TCollection::Clear()
{
    if (FItems.Empty())
        return;
    WithinUpdate(*this, [this] {
        // Each delete removes the item from FItems through its destructor, which is what ends this
        // loop.
        while (TCollectionItem* last = FItems.Back())
            delete last;
    });
}

void TCollection::Assign(const TPersistent* source)
{
    auto other = dynamic_cast<const TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Without this check, assigning a collection to itself would clear the items before they were
    // copied.
    if (other == this)
        return;
    WithinUpdate(*this, [this, other] {
        Clear();
        for (TCollectionItem* from : other->FItems)
            Add()->Assign(from);
    });
}

void TCollection::EndUpdate()
{
    // Nested groups count down, 2 to 1 without a call and 1 to 0 with one; a call at zero is
    // ignored.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::InsertItem(TCollectionItem* item)
{
    FItems.Add(item);
    item->FCollection = this;
}

void TCollection::RemoveItem(TCollectionItem* item)
{
    // The item is off the list and detached before Changed runs, so Update sees the collection
    // without it.
    FItems.Remove(item);
    item->FCollection = nullptr;
    Changed(nullptr);
}

void TCollection::Changed(TCollectionItem* item)
{
    if (FUpdateCount == 0)
        Update(item);
}

} // namespace oi
