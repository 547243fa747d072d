#include "platform/rtl/OrderedList.h"

#include <algorithm>

namespace oi {

namespace {
size_t LowBit(size_t i) { return i & (~i + 1); }
} // namespace

const void* TPointerList::At(int index) const
{
    if (FSlots.size() == static_cast<size_t>(FLive))
        return FSlots[static_cast<size_t>(index)];
    return FSlots[SlotOfIndex(index)];
}

int TPointerList::IndexOf(const void* item) const
{
    if (!FIndexed) {
        auto it = std::find(FSlots.begin(), FSlots.end(), item);
        return it == FSlots.end() ? -1 : static_cast<int>(it - FSlots.begin());
    }
    auto it = FSlotOf.find(item);
    return it == FSlotOf.end() ? -1 : LiveBefore(it->second);
}

bool TPointerList::Contains(const void* item) const
{
    if (!FIndexed)
        return std::find(FSlots.begin(), FSlots.end(), item) != FSlots.end();
    return FSlotOf.count(item) != 0;
}

void TPointerList::Add(const void* item)
{
    FSlots.push_back(item);
    ++FLive;
    if (!FIndexed) {
        if (FSlots.size() > kIndexFrom)
            Rebuild(std::move(FSlots));
        return;
    }
    const size_t position = FSlots.size(); // 1-based node of the new slot
    FSlotOf.emplace(item, position - 1);
    // The node covers slots (position - LowBit(position), position]; all but the new one exist.
    FLiveTree.push_back(1 + LiveBefore(position - 1) - LiveBefore(position - LowBit(position)));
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
    if (!FIndexed) {
        auto it = std::find(FSlots.begin(), FSlots.end(), item);
        if (it == FSlots.end())
            return false;
        FSlots.erase(it);
        --FLive;
        return true;
    }
    auto it = FSlotOf.find(item);
    if (it == FSlotOf.end())
        return false;
    const size_t slot = it->second;
    FSlotOf.erase(it);
    FSlots[slot] = nullptr;
    --FLive;
    for (size_t node = slot + 1; node <= FLiveTree.size(); node += LowBit(node))
        --FLiveTree[node - 1];
    // Trailing holes go at once, so Back is always an entry; a node only covers slots
    // before it, so the tree shrinks with the slots.
    while (!FSlots.empty() && !FSlots.back()) {
        FSlots.pop_back();
        FLiveTree.pop_back();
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
        live += FLiveTree[node - 1];
    return live;
}

size_t TPointerList::SlotOfIndex(int index) const
{
    // Descend the tree for the slot holding the (index + 1)-th live entry.
    size_t node = 0;
    int remaining = index + 1;
    size_t step = 1;
    while (step * 2 <= FLiveTree.size())
        step *= 2;
    for (; step > 0; step /= 2)
        if (node + step <= FLiveTree.size() && FLiveTree[node + step - 1] < remaining) {
            node += step;
            remaining -= FLiveTree[node - 1];
        }
    return node;
}

void TPointerList::Rebuild(std::vector<const void*> entries)
{
    entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
    FSlots = std::move(entries);
    FLive = static_cast<int>(FSlots.size());
    FSlotOf.clear();
    FLiveTree.clear();
    FIndexed = FSlots.size() > kIndexFrom;
    if (!FIndexed)
        return;
    FSlotOf.reserve(FSlots.size());
    for (size_t i = 0; i < FSlots.size(); ++i)
        FSlotOf.emplace(FSlots[i], i);
    FLiveTree.assign(FSlots.size(), 1);
    for (size_t node = 1; node <= FLiveTree.size(); ++node)
        if (size_t parent = node + LowBit(node); parent <= FLiveTree.size())
            FLiveTree[parent - 1] += FLiveTree[node - 1];
}

} // namespace oi
