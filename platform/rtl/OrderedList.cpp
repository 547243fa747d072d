/*
 * Keeps pointers in slots that hold an entry or, once the list is indexed, a hole left by a
 * removal. Positions count live entries only, so the prefix tree translates between position and
 * slot, while the hash table leads from a pointer to its slot. Add and Remove must keep slots,
 * table, tree and live count in step; Rebuild recreates them from a plain vector and decides
 * whether an index is kept.
 */
#include "platform/rtl/OrderedList.h"

#include <algorithm>

namespace oi {

namespace {
// Lowest set bit, as 12 (binary 1100) gives 4; also the number of slots that tree node i covers.
size_t LowBit(size_t i) { return i & (~i + 1); }
} // namespace

size_t TPointerList::IndexPosition(const void* item) const
{
    const auto& table = FIndex->SlotOf;
    const size_t at = table.Probe(reinterpret_cast<uintptr_t>(item), [item](const TSlotEntry& e) { return e.Item == item; });
    // Probe ends on a free slot when the item is absent; npos must be tested first, since it
    // cannot index the table.
    return at == table.npos || table[at].Empty() ? table.npos : at;
}

const void* TPointerList::At(int index) const
{
    // Without holes, position and slot coincide; lists without an index always take this path, as
    // SlotOfIndex needs the tree.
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
    const size_t at = IndexPosition(item);
    return at == FIndex->SlotOf.npos ? -1 : LiveBefore(FIndex->SlotOf[at].Slot);
}

bool TPointerList::Contains(const void* item) const
{
    if (!FIndex)
        return std::find(FSlots.begin(), FSlots.end(), item) != FSlots.end();
    return IndexPosition(item) != FIndex->SlotOf.npos;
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
    FIndex->SlotOf.Insert({item, position - 1});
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
    const size_t at = IndexPosition(item);
    if (at == FIndex->SlotOf.npos)
        return false;
    const size_t slot = FIndex->SlotOf[at].Slot;
    FIndex->SlotOf.Erase(at);
    FSlots[slot] = nullptr;
    --FLive;
    // Every node covering the slot loses one: slot 4 is node 5, then come 6, 8, 16 and so on.
    for (size_t node = slot + 1; node <= FIndex->LiveTree.size(); node += LowBit(node))
        --FIndex->LiveTree[node - 1];
    // Trailing holes go at once, so Back is always an entry; a node only covers slots
    // before it, so the tree shrinks with the slots.
    while (!FSlots.empty() && !FSlots.back()) {
        FSlots.pop_back();
        FIndex->LiveTree.pop_back();
    }
    // Compacting is linear, so it waits for holes to outnumber entries: 20 live entries tolerate
    // 20 holes, not 21.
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
    // Skips a block only if it holds fewer live entries than remain, so node ends as the number of
    // slots before the target. With slots A, hole, B, C and index 1, remaining is 2: step 4 (3
    // live) is refused, step 2 (1 live) taken, step 1 refused, giving slot 2, B.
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
        FIndex->SlotOf.Insert({FSlots[i], i});
    FIndex->LiveTree.assign(FSlots.size(), 1);
    // Ascending order completes each node's count before its parent receives it, so one linear
    // pass suffices.
    for (size_t node = 1; node <= FIndex->LiveTree.size(); ++node)
        if (size_t parent = node + LowBit(node); parent <= FIndex->LiveTree.size())
            FIndex->LiveTree[parent - 1] += FIndex->LiveTree[node - 1];
}

} // namespace oi
