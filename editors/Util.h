#pragma once
// Component name search and unique names for components added at run time.
#include <string>
#include <string_view>

namespace oi {

class TComponent;

// The component named `name` (ASCII case ignored) owned by `owner`, or else owned through a
// chain of windowed controls that `owner` owns, searched in ownership order; null when none.
TComponent* FindComponentDeep(const TComponent* owner, std::string_view name);

// The first of base1, base2, ... that FindComponentDeep on `owner` does not find.
std::string UniqueComponentName(const TComponent* owner, std::string_view base);

} // namespace oi
