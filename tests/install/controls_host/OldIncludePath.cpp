// One of the controls' old include paths, compiled on its own: it must still bring the classes
// a host included it for (OLD_HEADER and OLD_CLASSES come from OldIncludePaths.cmake).
#include OLD_HEADER

#include <type_traits>

namespace oi {

template <class... Classes>
constexpr bool AllComponents = (std::is_base_of_v<TComponent, Classes> && ...);
static_assert(AllComponents<OLD_CLASSES>, "an old include path no longer brings its classes");

} // namespace oi
