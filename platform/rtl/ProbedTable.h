#pragma once
// TProbedTable<TEntry>: an open-addressed hash table with linear probing, for indexes that
// may hold many thousands of entries (an ordered list's slots, an owner's names): one array,
// so that a lookup costs no cache miss per node as a node-based map's would. Removal moves the
// entries after a freed one back, so that no tombstone lengthens later searches.
//
// TEntry is a small value type: a default-constructed one is free (Empty() true), and
// HashCode() gives a used one's hash, which the table mixes itself.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace oi {

template <class TEntry>
class TProbedTable {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // Room for `count` entries without growing.
    explicit TProbedTable(size_t count = 0)
    {
        if (count > 0)
            Resize(CapacityFor(count));
    }

    size_t Count() const { return FCount; }
    const TEntry& operator[](size_t slot) const { return FEntries[slot]; }

    // The slot of the first entry of `hash`'s run that `match` accepts, else the free slot
    // that ends the run; npos while the table holds no array.
    template <class TMatch>
    size_t Probe(uint64_t hash, TMatch match) const
    {
        if (FEntries.empty())
            return npos;
        const size_t mask = FEntries.size() - 1;
        size_t at = Home(hash);
        while (!FEntries[at].Empty() && !match(FEntries[at]))
            at = (at + 1) & mask;
        return at;
    }
    // Adds `entry`, which no entry of the table stands for yet.
    void Insert(const TEntry& entry)
    {
        if ((FCount + 1) * 4 > FEntries.size() * 3)
            Resize(FEntries.empty() ? 16 : FEntries.size() * 2);
        Place(entry);
        ++FCount;
    }
    // Puts `entry` into the used slot `slot`; its hash must be the one there.
    void Replace(size_t slot, const TEntry& entry) { FEntries[slot] = entry; }
    // Frees the used slot `slot`.
    void Erase(size_t slot)
    {
        const size_t mask = FEntries.size() - 1;
        size_t hole = slot;
        // An entry after the hole moves into it unless its home lies cyclically in (hole, at].
        for (size_t at = (hole + 1) & mask; !FEntries[at].Empty(); at = (at + 1) & mask) {
            const size_t home = Home(FEntries[at].HashCode());
            const bool stays = hole < at ? (home > hole && home <= at) : (home > hole || home <= at);
            if (!stays) {
                FEntries[hole] = FEntries[at];
                hole = at;
            }
        }
        FEntries[hole] = TEntry{};
        --FCount;
    }

private:
    // A power of two, never more than 3/4 full.
    static size_t CapacityFor(size_t count)
    {
        size_t capacity = 16;
        while (capacity * 3 < count * 4 + 4)
            capacity *= 2;
        return capacity;
    }
    // Fibonacci hashing: the product's high bits mix every bit of the hash, so that entries
    // whose hashes differ only in low bits (addresses a few bytes apart) spread over the table.
    size_t Home(uint64_t hash) const { return static_cast<size_t>((hash * 0x9E3779B97F4A7C15ull) >> FShift); }
    void Place(const TEntry& entry)
    {
        const size_t mask = FEntries.size() - 1;
        size_t at = Home(entry.HashCode());
        while (!FEntries[at].Empty())
            at = (at + 1) & mask;
        FEntries[at] = entry;
    }
    void Resize(size_t capacity)
    {
        std::vector<TEntry> old(capacity);
        old.swap(FEntries);
        FShift = 64 - std::countr_zero(capacity);
        for (const TEntry& entry : old)
            if (!entry.Empty())
                Place(entry);
    }

    std::vector<TEntry> FEntries;
    size_t FCount = 0;
    int FShift = 63;
};

} // namespace oi
