#pragma once
// TCallback<R(Args...)>: a stored hook that takes any callable (a plain function, a capturing
// lambda, a member function bound with std::bind_front, a std::function). It is a
// std::function that still compares equal to the plain function it holds, so code written for
// hooks that were plain function pointers keeps working. A callable that would take one of the
// hook's out-parameters (a non-const reference, such as bool& Skip) by value does not compile:
// it would compile otherwise and what it writes would be lost.
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace oi {

namespace callback_detail {

template <class... P>
struct TList {};
struct TUnseen {};

// The parameters of a callable whose call operator can be seen (a function, a lambda or other
// function object with one non-template operator(), a std::function); TUnseen for a template
// (a generic lambda, std::bind_front) or an overload set.
template <class M>
struct TMemberParameters {
    using Type = TUnseen;
};
template <class R, class C, class... P>
struct TMemberParameters<R (C::*)(P...)> {
    using Type = TList<P...>;
};
template <class R, class C, class... P>
struct TMemberParameters<R (C::*)(P...) const> : TMemberParameters<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct TMemberParameters<R (C::*)(P...) noexcept> : TMemberParameters<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct TMemberParameters<R (C::*)(P...) const noexcept> : TMemberParameters<R (C::*)(P...)> {};

template <class F, class = void>
struct TParameters {
    using Type = TUnseen;
};
template <class R, class... P>
struct TParameters<R (*)(P...)> {
    using Type = TList<P...>;
};
template <class R, class... P>
struct TParameters<R (*)(P...) noexcept> : TParameters<R (*)(P...)> {};
template <class F>
struct TParameters<F, std::void_t<decltype(&F::operator())>> : TMemberParameters<decltype(&F::operator())> {};

template <class List>
constexpr std::size_t CountOf = std::size_t(-1);
template <class... P>
constexpr std::size_t CountOf<TList<P...>> = sizeof...(P);

template <std::size_t I, class List>
struct TParameterAt;
template <std::size_t I, class... P>
struct TParameterAt<I, TList<P...>> {
    using Type = std::tuple_element_t<I, std::tuple<P...>>;
};

// Whether F can be called with a temporary in place of argument I.
template <class F, std::size_t I, class... Args, std::size_t... J>
constexpr bool TakesTemporaryAt(std::index_sequence<J...>)
{
    return std::is_invocable_v<F, std::conditional_t<J == I, std::remove_reference_t<Args>&&, Args>...>;
}

// Whether F keeps argument I a reference where the hook hands over an out-parameter. A seen
// parameter must be a reference (a const one reads only). An unseen one is asked whether a
// temporary would do; that is only decisive for a scalar (bool& Skip): a class type taken by
// const reference to be read binds a temporary too.
template <class F, class Params, std::size_t I, class... Args>
constexpr bool KeepsOutParameter()
{
    using Arg = std::tuple_element_t<I, std::tuple<Args...>>;
    if constexpr (!std::is_lvalue_reference_v<Arg> || std::is_const_v<std::remove_reference_t<Arg>>)
        return true;
    else if constexpr (!std::is_same_v<Params, TUnseen>)
        return std::is_reference_v<typename TParameterAt<I, Params>::Type>;
    else if constexpr (std::is_class_v<std::remove_reference_t<Arg>>)
        return true;
    else
        return !TakesTemporaryAt<F, I, Args...>(std::index_sequence_for<Args...>{});
}

// Instantiated once per argument, so that a refusal names the argument (from 1) and its type.
template <std::size_t Argument, class OutParameter, bool Kept>
constexpr void RequireOutParameterByReference()
{
    static_assert(Kept, "this hook takes an out-parameter by value, so what it writes is lost: take it by "
                        "reference as the hook's type declares it (bool& Skip, or auto& Skip; a const reference "
                        "only reads)");
}

template <class F, class... Args, std::size_t... I>
constexpr void CheckOutParameters(std::index_sequence<I...>)
{
    using Seen = typename TParameters<F>::Type;
    // A call operator of another arity (default arguments, C varargs) counts as unseen.
    using Params = std::conditional_t<CountOf<Seen> == sizeof...(Args), Seen, TUnseen>;
    (RequireOutParameterByReference<I + 1, Args, KeepsOutParameter<F, Params, I, Args...>()>(), ...);
}

} // namespace callback_detail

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
        callback_detail::CheckOutParameters<std::decay_t<F>, Args...>(std::index_sequence_for<Args...>{});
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
