#pragma once
// The components an owner holds, found by name with ASCII case ignored, in one open-addressed
// table of the components themselves (see TProbedTable): an owner of many thousands (a wrapped
// tree of Qt objects) adds and finds a name without a node or an upper-cased copy per name,
// and an owner of none holds no table. A component's name is read from it, so it must not
// change while the component is indexed.
#include "platform/rtl/ProbedTable.h"

#include <cstdint>
#include <string_view>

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
        bool Empty() const { return !Component; }
        uint64_t HashCode() const { return Hash; }
    };
    // The table position of the entry named `name`, else the free one ending its run (npos
    // while there is no table).
    size_t PositionOf(std::string_view name, uint64_t hash) const;

    TProbedTable<TEntry> FEntries;
};

} // namespace oi
