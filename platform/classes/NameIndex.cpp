#include "platform/classes/NameIndex.h"

#include "platform/classes/Component.h"
#include "platform/rtl/StrUtils.h"

#include <bit>

namespace oi {

size_t TNameIndex::Home(uint64_t hash) const
{
    // The product's high bits mix every bit of the hash into the table's size.
    return static_cast<size_t>((hash * 0x9E3779B97F4A7C15ull) >> FShift);
}

// Linear probing: the entry of `name`, else the free slot that ends its run.
size_t TNameIndex::SlotOf(std::string_view name, uint64_t hash) const
{
    const size_t mask = FEntries.size() - 1;
    size_t at = Home(hash);
    for (; FEntries[at].Component; at = (at + 1) & mask)
        if (FEntries[at].Hash == hash && SameText(FEntries[at].Component->Name(), name))
            break;
    return at;
}

TComponent* TNameIndex::Find(std::string_view name) const
{
    if (FCount == 0)
        return nullptr;
    return FEntries[SlotOf(name, TextHash(name))].Component;
}

void TNameIndex::Add(TComponent* component)
{
    if ((FCount + 1) * 4 > FEntries.size() * 3)
        Grow();
    const uint64_t hash = TextHash(component->Name());
    TEntry& entry = FEntries[SlotOf(component->Name(), hash)];
    if (!entry.Component)
        ++FCount;
    entry = {component, hash};
}

void TNameIndex::Remove(const TComponent* component)
{
    if (FCount == 0)
        return;
    const size_t mask = FEntries.size() - 1;
    size_t hole = SlotOf(component->Name(), TextHash(component->Name()));
    if (FEntries[hole].Component != component)
        return;
    // An entry after the hole moves into it unless its home lies cyclically in (hole, at]:
    // no tombstone is left to lengthen later searches.
    for (size_t at = (hole + 1) & mask; FEntries[at].Component; at = (at + 1) & mask) {
        const size_t home = Home(FEntries[at].Hash);
        const bool stays = hole < at ? (home > hole && home <= at) : (home > hole || home <= at);
        if (!stays) {
            FEntries[hole] = FEntries[at];
            hole = at;
        }
    }
    FEntries[hole] = TEntry{};
    --FCount;
}

void TNameIndex::Grow()
{
    std::vector<TEntry> old(FEntries.empty() ? 8 : FEntries.size() * 2);
    old.swap(FEntries);
    FShift = 64 - std::countr_zero(FEntries.size());
    for (const TEntry& entry : old)
        if (entry.Component)
            Place(entry);
}

void TNameIndex::Place(const TEntry& entry)
{
    const size_t mask = FEntries.size() - 1;
    size_t at = Home(entry.Hash);
    while (FEntries[at].Component)
        at = (at + 1) & mask;
    FEntries[at] = entry;
}

} // namespace oi
