#include "platform/classes/ClassRegistry.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <string>
#include <unordered_map>

namespace oi {

namespace {

std::unordered_map<std::string, TClass>& Registry()
{
    static auto* registry = new std::unordered_map<std::string, TClass>();
    return *registry;
}

} // namespace

void RegisterClass(TClass cls)
{
    auto [it, added] = Registry().emplace(UpperCase(cls->ClassName()), cls);
    if (!added && it->second != cls)
        throw EComponentError(FormatMessage("A class named %s is already registered", {cls->ClassName()}));
}

void RegisterClasses(std::initializer_list<TClass> classes)
{
    for (TClass cls : classes)
        RegisterClass(cls);
}

void UnRegisterClass(TClass cls)
{
    auto it = Registry().find(UpperCase(cls->ClassName()));
    if (it != Registry().end() && it->second == cls)
        Registry().erase(it);
}

TClass GetClass(std::string_view name)
{
    auto it = Registry().find(UpperCase(name));
    return it == Registry().end() ? nullptr : it->second;
}

TClass FindClass(std::string_view name)
{
    TClass cls = GetClass(name);
    if (!cls)
        throw EClassNotFound(FormatMessage("Class %s not found", {std::string(name)}));
    return cls;
}

} // namespace oi
