#pragma once
// The components an owner holds, found by name with ASCII case ignored. One open-addressed
// table of pointers: an owner of many thousands of components (a wrapped tree of Qt objects)
// finds and adds a name without a cache miss per node, and an owner of none holds no table.
// A component's name is read from it, so it must not change while the component is indexed.
#include <cstdint>
#include <string_view>
#include <vector>

namespace oi {

class TComponent;

class TNameIndex {
public:
    // The component indexed under `name`; null when none.
    TComponent* Find(std::string_view name) const;
    // Indexes `component` under its name, in place of any other indexed under that name.
    void Add(TComponent* component);
    // Takes `component` out; another indexed under the same name stays.
    void Remove(const TComponent* component);

private:
    struct TEntry {
        TComponent* Component = nullptr; // null: free
        uint64_t Hash = 0;
    };
    size_t Home(uint64_t hash) const;
    size_t SlotOf(std::string_view name, uint64_t hash) const;
    void Grow();
    void Place(const TEntry& entry);

    std::vector<TEntry> FEntries; // empty or a power of two, never more than 3/4 full
    size_t FCount = 0;
    int FShift = 64;
};

} // namespace oi
