#pragma once
// TProcRef<void(Args...)>: any callable, borrowed for the duration of one call that takes
// it. A callback parameter without std::function and its header; never store one.
#include <type_traits>
#include <utility>

namespace oi {

template <class Signature>
class TProcRef;

template <class... Args>
class TProcRef<void(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, TProcRef> && std::is_invocable_v<F&, Args...>)
    TProcRef(F&& proc)
        : FProc(const_cast<void*>(static_cast<const void*>(&proc))), FCall([](void* p, Args... args) {
              (*static_cast<std::remove_reference_t<F>*>(p))(std::forward<Args>(args)...);
          })
    {
    }
    // Calls the borrowed callable.
    void operator()(Args... args) const { FCall(FProc, std::forward<Args>(args)...); }

private:
    void* FProc;
    void (*FCall)(void* proc, Args... args);
};

} // namespace oi
