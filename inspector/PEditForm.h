#pragma once
// The inspector window's form file, compiled in as text.
#include <string_view>

namespace oi {

extern const std::string_view FrmPropertiesFormText;

} // namespace oi
