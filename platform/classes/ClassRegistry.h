#pragma once
// Classes known by name, for form files.
#include "platform/typinfo/TypeInfo.h"

#include <initializer_list>
#include <string_view>

namespace oi {

// Makes `cls` findable by its name; registering the same class again does nothing, another
// class under a taken name raises EComponentError.
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass cls);
// Registered class by name, ASCII case ignored; null when none.
TClass GetClass(std::string_view name);
// As GetClass; raises EClassNotFound "Class %s not found" when none.
TClass FindClass(std::string_view name);

} // namespace oi
