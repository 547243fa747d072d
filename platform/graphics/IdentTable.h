#pragma once
// A fixed table of named values (colours, cursors): names in table order, lookups by value
// and by name ignoring ASCII case.
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace oi {

struct TIdentMapEntry {
    int32_t Value;
    const char* Name;
};

template <size_t N>
class TIdentTable {
public:
    explicit TIdentTable(const std::array<TIdentMapEntry, N>& entries) : FEntries(entries)
    {
        for (size_t i = 0; i < N; ++i)
            FByName[i] = i;
        std::sort(FByName.begin(), FByName.end(),
                  [this](size_t a, size_t b) { return CompareText(FEntries[a].Name, FEntries[b].Name) < 0; });
    }

    // Name of the first entry holding `value`; false when none does.
    bool ToIdent(int32_t value, std::string& ident) const
    {
        for (const TIdentMapEntry& entry : FEntries)
            if (entry.Value == value) {
                ident = entry.Name;
                return true;
            }
        return false;
    }

    // Value of the entry named `ident` (ASCII case ignored); false when none is.
    bool ToValue(std::string_view ident, int32_t& value) const
    {
        const auto it = std::lower_bound(FByName.begin(), FByName.end(), ident, [this](size_t i, std::string_view key) {
            return CompareText(FEntries[i].Name, key) < 0;
        });
        if (it == FByName.end() || !SameText(FEntries[*it].Name, ident))
            return false;
        value = FEntries[*it].Value;
        return true;
    }

    // Calls `proc` with each name, in table order.
    template <class F>
    void ForEachName(F&& proc) const
    {
        for (const TIdentMapEntry& entry : FEntries)
            proc(std::string(entry.Name));
    }

private:
    std::array<TIdentMapEntry, N> FEntries;
    std::array<size_t, N> FByName;
};

} // namespace oi
