/*
 * Finds an owner's components by name through a probed hash table. Find, Add and Remove hash the
 * name and share PositionOf, which gives the matching entry, a free one or npos.
 */
#include "platform/classes/NameIndex.h"

#include "platform/classes/Component.h"
#include "platform/rtl/StrUtils.h"

namespace oi {

size_t TNameIndex::PositionOf(std::string_view name, uint64_t hash) const
{
    return FEntries.Probe(hash, [&](const TEntry& entry) {
        // The stored hash is compared first, sparing the text comparison where it differs.
        return entry.Hash == hash && SameText(entry.Component->Name(), name);
    });
}

TComponent* TNameIndex::Find(std::string_view name) const
{
    if (FEntries.Count() == 0)
        return nullptr;
    // A miss lands on a free entry, whose Component is null.
    return FEntries[PositionOf(name, TextHash(name))].Component;
}

void TNameIndex::Add(TComponent* component)
{
    const uint64_t hash = TextHash(component->Name());
    const size_t at = PositionOf(component->Name(), hash);
    if (at != FEntries.npos && !FEntries[at].Empty())
        FEntries.Replace(at, {component, hash});
    else
        FEntries.Insert({component, hash});
}

void TNameIndex::Remove(const TComponent* component)
{
    if (FEntries.Count() == 0)
        return;
    const size_t at = PositionOf(component->Name(), TextHash(component->Name()));
    if (FEntries[at].Component == component)
        FEntries.Erase(at);
}

} // namespace oi
