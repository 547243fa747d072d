#pragma once
// TCallback<R(Args...)>: a stored hook that takes any callable (a plain function, a capturing
// lambda, a member function bound with std::bind_front, a std::function). It is a
// std::function that still compares equal to the plain function it holds, so code written for
// hooks that were plain function pointers keeps working.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace oi {

template <class Signature>
class TCallback;

template <class R, class... Args>
class TCallback<R(Args...)> : public std::function<R(Args...)> {
public:
    using Function = R (*)(Args...);
    TCallback() = default;
    // Anything a std::function takes, a std::function itself and null among them.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, TCallback> &&
                 std::is_constructible_v<std::function<R(Args...)>, F>)
    TCallback(F&& callable) : std::function<R(Args...)>(std::forward<F>(callable))
    {
    }

    // The plain function held; null when empty or holding any other callable.
    Function Plain() const
    {
        const Function* held = this->template target<Function>();
        return held ? *held : nullptr;
    }

    friend bool operator==(const TCallback& hook, std::nullptr_t) { return !hook; }
    // Equal when `hook` holds `function` (null: when empty).
    friend bool operator==(const TCallback& hook, Function function)
    {
        return function ? hook.Plain() == function : !hook;
    }
    // Two hooks are equal when both are empty or both hold the same plain function; other
    // callables cannot be compared and are never equal.
    friend bool operator==(const TCallback& a, const TCallback& b)
    {
        return !a ? !b : a.Plain() && a.Plain() == b.Plain();
    }
};

} // namespace oi
