#pragma once
// Private to the inspector window: the state of what differs and of live values.
#include "inspector/PEdit.h"
#include "platform/controls/extras/Timer.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace oi {

struct TFrmProperties::TWatch {
    // ---- what differs
    // Entries of the snapshot of listing DifferingListing whose values differ.
    std::unordered_set<const TEProperty*> Differing;
    uint64_t DifferingListing = 0;
    bool DifferingKnown = false;

    // The values of a component when this window first showed it, by property name.
    struct TFirstValue {
        std::string Text;
        // Rows that refer to a component compare the reference, held weakly.
        bool Reference = false;
        bool Nil = false;
        TWeakLink<TComponent> Object;
    };
    struct TFirstShown {
        TWeakLink<TComponent> Component;
        std::unordered_map<std::string, TFirstValue> Values;
    };
    std::vector<TFirstShown> First;

    // The row the row menu was opened on, valid while the listing is the same.
    int32_t MenuRow = -1;
    const TEProperty* MenuEntry = nullptr;
    uint64_t MenuListing = 0;

    // ---- live values
    std::unique_ptr<TTimer> Timer;
    struct TMark {
        bool Events;
        int32_t Row;
        int32_t Ticks;
    };
    std::vector<TMark> Marks;
};

} // namespace oi
