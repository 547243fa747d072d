/*
 * Keeps one table for the whole process, keyed by type descriptor, that holds a pair of conversion
 * functions for each registered type. Registering and both lookups take the same mutex, so they
 * may run on different threads.
 */
#include "platform/classes/Filer.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

struct TIntegerConsts {
    TIdentToInt IdentToInt = nullptr;
    TIntToIdent IntToIdent = nullptr;
};

// Registrations may come from start-up code of any module; the table lives until program end.
std::unordered_map<PTypeInfo, TIntegerConsts>& IntegerConsts()
{
    static auto* table = new std::unordered_map<PTypeInfo, TIntegerConsts>();
    return *table;
}

std::mutex& IntegerConstsLock()
{
    static auto* lock = new std::mutex();
    return *lock;
}

// Returns the pair by value, so the caller uses it after the lock is released. An unregistered
// type gives two null pointers.
TIntegerConsts Lookup(PTypeInfo type)
{
    std::lock_guard guard(IntegerConstsLock());
    auto it = IntegerConsts().find(type);
    return it == IntegerConsts().end() ? TIntegerConsts{} : it->second;
}

} // namespace

void RegisterIntegerConsts(PTypeInfo type, TIdentToInt identToInt, TIntToIdent intToIdent)
{
    std::lock_guard guard(IntegerConstsLock());
    // Registering a type again replaces its earlier pair.
    IntegerConsts()[type] = {identToInt, intToIdent};
}

TIdentToInt FindIdentToInt(PTypeInfo type) { return Lookup(type).IdentToInt; }

TIntToIdent FindIntToIdent(PTypeInfo type) { return Lookup(type).IntToIdent; }
