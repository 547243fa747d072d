#include "platform/rtl/OrderedList.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace oi {

namespace {
size_t LowBit(size_t i) { return i & (~i + 1); }
} // namespace

// ---- the slot table: linear probing, and removal that moves the entries after a freed one
// back, so that no tombstone lengthens later searches.

TPointerList::TSlotTable::TSlotTable(size_t count)
{
    size_t capacity = 16;
    while (capacity * 3 < count * 4 + 4)
        capacity *= 2;
    FEntries.resize(capacity);
    FShift = 64 - std::countr_zero(capacity);
}

size_t TPointerList::TSlotTable::Home(const void* item) const
{
    // Fibonacci hashing: the high bits of the product mix every bit of the address, so
    // entries a few bytes apart spread over the whole table.
    return static_cast<size_t>((reinterpret_cast<uint64_t>(item) * 0x9E3779B97F4A7C15ull) >> FShift);
}

size_t TPointerList::TSlotTable::Find(const void* item) const
{
    const size_t mask = FEntries.size() - 1;
    for (size_t at = Home(item);; at = (at + 1) & mask) {
        const TEntry& entry = FEntries[at];
        if (entry.Item == item)
            return entry.Slot;
        if (!entry.Item)
            return npos;
    }
}

void TPointerList::TSlotTable::Insert(const void* item, size_t slot)
{
    if ((FCount + 1) * 4 > FEntries.size() * 3)
        Grow();
    const size_t mask = FEntries.size() - 1;
    size_t at = Home(item);
    while (FEntries[at].Item)
        at = (at + 1) & mask;
    FEntries[at] = {item, slot};
    ++FCount;
}

size_t TPointerList::TSlotTable::Erase(const void* item)
{
    const size_t mask = FEntries.size() - 1;
    size_t hole = Home(item);
    while (FEntries[hole].Item != item) {
        if (!FEntries[hole].Item)
            return npos;
        hole = (hole + 1) & mask;
    }
    const size_t slot = FEntries[hole].Slot;
    // An entry after the hole moves into it unless its home lies cyclically in (hole, at].
    for (size_t at = (hole + 1) & mask; FEntries[at].Item; at = (at + 1) & mask) {
        const size_t home = Home(FEntries[at].Item);
        const bool stays = hole < at ? (home > hole && home <= at) : (home > hole || home <= at);
        if (!stays) {
            FEntries[hole] = FEntries[at];
            hole = at;
        }
    }
    FEntries[hole] = TEntry{};
    --FCount;
    return slot;
}

void TPointerList::TSlotTable::Grow()
{
    std::vector<TEntry> old(FEntries.size() * 2);
    old.swap(FEntries);
    --FShift;
    FCount = 0;
    for (const TEntry& entry : old)
        if (entry.Item)
            Insert(entry.Item, entry.Slot);
}

const void* TPointerList::At(int index) const
{
    if (FSlots.size() == static_cast<size_t>(FLive))
        return FSlots[static_cast<size_t>(index)];
    return FSlots[SlotOfIndex(index)];
}

int TPointerList::IndexOf(const void* item) const
{
    if (!FIndex) {
        auto it = std::find(FSlots.begin(), FSlots.end(), item);
        return it == FSlots.end() ? -1 : static_cast<int>(it - FSlots.begin());
    }
    const size_t slot = FIndex->SlotOf.Find(item);
    return slot == TSlotTable::npos ? -1 : LiveBefore(slot);
}

bool TPointerList::Contains(const void* item) const
{
    if (!FIndex)
        return std::find(FSlots.begin(), FSlots.end(), item) != FSlots.end();
    return FIndex->SlotOf.Find(item) != TSlotTable::npos;
}

void TPointerList::Add(const void* item)
{
    FSlots.push_back(item);
    ++FLive;
    if (!FIndex) {
        if (FSlots.size() > kIndexFrom)
            Rebuild(std::move(FSlots));
        return;
    }
    const size_t position = FSlots.size(); // 1-based node of the new slot
    FIndex->SlotOf.Insert(item, position - 1);
    // The node covers slots (position - LowBit(position), position]; all but the new one exist.
    FIndex->LiveTree.push_back(1 + LiveBefore(position - 1) - LiveBefore(position - LowBit(position)));
}

void TPointerList::Insert(int index, const void* item)
{
    if (index == FLive) {
        Add(item);
        return;
    }
    std::vector<const void*> entries;
    entries.reserve(static_cast<size_t>(FLive) + 1);
    for (const void* p : FSlots)
        if (p)
            entries.push_back(p);
    entries.insert(entries.begin() + index, item);
    Rebuild(std::move(entries));
}

bool TPointerList::Remove(const void* item)
{
    if (!FIndex) {
        auto it = std::find(FSlots.begin(), FSlots.end(), item);
        if (it == FSlots.end())
            return false;
        FSlots.erase(it);
        --FLive;
        return true;
    }
    const size_t slot = FIndex->SlotOf.Erase(item);
    if (slot == TSlotTable::npos)
        return false;
    FSlots[slot] = nullptr;
    --FLive;
    for (size_t node = slot + 1; node <= FIndex->LiveTree.size(); node += LowBit(node))
        --FIndex->LiveTree[node - 1];
    // Trailing holes go at once, so Back is always an entry; a node only covers slots
    // before it, so the tree shrinks with the slots.
    while (!FSlots.empty() && !FSlots.back()) {
        FSlots.pop_back();
        FIndex->LiveTree.pop_back();
    }
    const size_t holes = FSlots.size() - static_cast<size_t>(FLive);
    if (holes > kIndexFrom && holes > static_cast<size_t>(FLive))
        Rebuild(std::move(FSlots));
    return true;
}

int TPointerList::LiveBefore(size_t slot) const
{
    int live = 0;
    for (size_t node = slot; node > 0; node -= LowBit(node))
        live += FIndex->LiveTree[node - 1];
    return live;
}

size_t TPointerList::SlotOfIndex(int index) const
{
    // Descend the tree for the slot holding the (index + 1)-th live entry.
    size_t node = 0;
    int remaining = index + 1;
    size_t step = 1;
    while (step * 2 <= FIndex->LiveTree.size())
        step *= 2;
    for (; step > 0; step /= 2)
        if (node + step <= FIndex->LiveTree.size() && FIndex->LiveTree[node + step - 1] < remaining) {
            node += step;
            remaining -= FIndex->LiveTree[node - 1];
        }
    return node;
}

void TPointerList::Rebuild(std::vector<const void*> entries)
{
    entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
    FSlots = std::move(entries);
    FLive = static_cast<int>(FSlots.size());
    if (FSlots.size() <= kIndexFrom) {
        FIndex.reset();
        return;
    }
    FIndex = std::make_unique<TIndex>(FSlots.size());
    for (size_t i = 0; i < FSlots.size(); ++i)
        FIndex->SlotOf.Insert(FSlots[i], i);
    FIndex->LiveTree.assign(FSlots.size(), 1);
    for (size_t node = 1; node <= FIndex->LiveTree.size(); ++node)
        if (size_t parent = node + LowBit(node); parent <= FIndex->LiveTree.size())
            FIndex->LiveTree[parent - 1] += FIndex->LiveTree[node - 1];
}

} // namespace oi
