/*
 * Resolves a class name to its class record from two sources: a table of explicitly registered
 * classes and the published classes of that name, less the withdrawn ones. A lookup tries the
 * table first and falls back to the published classes only when exactly one candidate is left. The
 * throwing lookup and its message builder rest on the same candidate list, so the message can tell
 * an ambiguous name from an unknown one.
 */
#include "platform/classes/ClassRegistry.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace oi {

namespace {

struct TRegistry {
    // Keyed by the upper-cased name, which is what makes lookups ignore case.
    std::unordered_map<std::string, TClass> Registered;
    // Holds classes rather than names, so withdrawing one leaves another published class of the
    // same name findable.
    std::unordered_set<TClass> Withdrawn;
};

TRegistry& Registry()
{
    // Built on first use and never deleted, so it works during static initialization and
    // destruction in whatever order files run.
    static auto* registry = new TRegistry();
    return *registry;
}

std::vector<TClass> PublishedCandidates(std::string_view name)
{
    std::vector<TClass> classes = PublishedClassesNamed(name);
    std::erase_if(classes, [](TClass cls) { return Registry().Withdrawn.contains(cls); });
    return classes;
}

} // namespace

void RegisterClass(TClass cls)
{
    auto [it, added] = Registry().Registered.emplace(UpperCase(cls->ClassName()), cls);
    // emplace keeps an existing entry, so a refused class leaves the earlier registration in
    // place.
    if (!added && it->second != cls)
        throw EComponentError(FormatMessage("A class named %s is already registered", {cls->ClassName()}));
    Registry().Withdrawn.erase(cls);
}

void RegisterClasses(std::initializer_list<TClass> classes)
{
    for (TClass cls : classes)
        RegisterClass(cls);
}

void UnRegisterClass(TClass cls)
{
    auto it = Registry().Registered.find(UpperCase(cls->ClassName()));
    if (it != Registry().Registered.end() && it->second == cls)
        Registry().Registered.erase(it);
    // Erasing the table entry is not enough: a published class would still be found through the
    // fallback.
    Registry().Withdrawn.insert(cls);
}

TClass GetClass(std::string_view name)
{
    auto it = Registry().Registered.find(UpperCase(name));
    if (it != Registry().Registered.end())
        return it->second;
    std::vector<TClass> published = PublishedCandidates(name);
    return published.size() == 1 ? published.front() : nullptr;
}

TClass FindClass(std::string_view name)
{
    TClass cls = GetClass(name);
    if (!cls)
        throw EClassNotFound(ClassNotFoundMessage(name));
    return cls;
}

std::string ClassNotFoundMessage(std::string_view name)
{
    const std::string shown(name);
    if (PublishedCandidates(name).size() > 1)
        return FormatMessage("Class %s not found: several published classes have that name; register the one form "
                             "files should make with RegisterClass",
                             {shown});
    return FormatMessage("Class %s not found: a class is known to form files once its .cpp file publishes it "
                         "(OI_PUBLISH) and is linked into the program, or after RegisterClass",
                         {shown});
}

} // namespace oi
