#pragma once
// TOrderedList<T>: distinct pointers in insertion order, for lists that may grow to hundreds
// of thousands of entries (a form's components, a collection's items, free notifications).
// Adding at the end, removing any entry, finding an entry's position and reading the entry at
// a position each take constant or logarithmic time; moving an entry within the list is linear.
#include "platform/rtl/ProbedTable.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace oi {

// The untyped list TOrderedList wraps.
class TPointerList {
public:
    int Count() const { return FLive; }
    // Entry at `index`, 0..Count-1 (not checked).
    const void* At(int index) const;
    // Position of `item`, or -1 when absent.
    int IndexOf(const void* item) const;
    bool Contains(const void* item) const;
    // Appends `item`, which must not be in the list yet.
    void Add(const void* item);
    // Puts `item`, not in the list yet, at `index` (0..Count); linear unless at the end.
    void Insert(int index, const void* item);
    // Takes `item` out; false when it was not in the list.
    bool Remove(const void* item);
    // Last entry, null when empty.
    const void* Back() const { return FSlots.empty() ? nullptr : FSlots.back(); }
    // The entries in order, with null where an entry was removed.
    const std::vector<const void*>& Slots() const { return FSlots; }

private:
    // Short lists are scanned; longer ones keep an index of each entry's slot and a count of
    // live slots by prefix (a Fenwick tree) so removal leaves a hole instead of shifting.
    static constexpr size_t kIndexFrom = 16;
    int LiveBefore(size_t slot) const;
    size_t SlotOfIndex(int index) const;
    void Rebuild(std::vector<const void*> entries);
    // The table position of `item` in the index; npos when absent.
    size_t IndexPosition(const void* item) const;

    // Where an entry stands in FSlots.
    struct TSlotEntry {
        const void* Item = nullptr; // null: free
        size_t Slot = 0;
        bool Empty() const { return !Item; }
        uint64_t HashCode() const { return reinterpret_cast<uintptr_t>(Item); }
    };
    struct TIndex {
        explicit TIndex(size_t count) : SlotOf(count) {}
        TProbedTable<TSlotEntry> SlotOf;
        std::vector<int> LiveTree;
    };
    std::vector<const void*> FSlots;
    std::unique_ptr<TIndex> FIndex; // only for long lists
    int FLive = 0;
};

template <class T>
class TOrderedList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        Iterator(const void* const* at, const void* const* end) : FAt(at), FEnd(end) { Skip(); }
        T* operator*() const { return static_cast<T*>(const_cast<void*>(*FAt)); }
        Iterator& operator++()
        {
            ++FAt;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return FAt == other.FAt; }

    private:
        void Skip()
        {
            while (FAt != FEnd && !*FAt)
                ++FAt;
        }
        const void* const* FAt;
        const void* const* FEnd;
    };

    int Count() const { return FList.Count(); }
    bool Empty() const { return FList.Count() == 0; }
    // Entry at `index`, 0..Count-1 (not checked).
    T* At(int index) const { return Cast(FList.At(index)); }
    // Position of `item`, or -1 when absent.
    int IndexOf(const T* item) const { return FList.IndexOf(item); }
    bool Contains(const T* item) const { return FList.Contains(item); }
    // Appends `item`, which must not be in the list yet.
    void Add(T* item) { FList.Add(item); }
    // Puts `item`, not in the list yet, at `index` (0..Count).
    void Insert(int index, T* item) { FList.Insert(index, item); }
    // Takes `item` out; false when it was not in the list.
    bool Remove(const T* item) { return FList.Remove(item); }
    // Last entry, null when empty.
    T* Back() const { return Cast(FList.Back()); }

    Iterator begin() const { return {FList.Slots().data(), FList.Slots().data() + FList.Slots().size()}; }
    Iterator end() const
    {
        const void* const* last = FList.Slots().data() + FList.Slots().size();
        return {last, last};
    }

private:
    static T* Cast(const void* p) { return static_cast<T*>(const_cast<void*>(p)); }
    TPointerList FList;
};

} // namespace oi
