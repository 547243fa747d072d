#pragma once
// Classes known by name, for form files. Every published class is known from start-up on
// (OI_PUBLISH makes its record then); RegisterClass remains for choosing between published
// classes of one name and for callers that register explicitly.
#include "platform/typinfo/TypeInfo.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace oi {

// Makes `cls` findable by its name, ahead of any other published class of that name;
// registering the same class again does nothing, another class under a registered name
// raises EComponentError.
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
// Makes `cls` unknown to GetClass, published or registered.
void UnRegisterClass(TClass cls);
// Known class by name, ASCII case ignored: the registered one, else the one published class of
// that name; null when none, or when several published classes share the name.
TClass GetClass(std::string_view name);
// As GetClass; raises EClassNotFound with ClassNotFoundMessage when none.
TClass FindClass(std::string_view name);
// "Class X not found", with what makes a class known (or which classes share the name).
std::string ClassNotFoundMessage(std::string_view name);

} // namespace oi
