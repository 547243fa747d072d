#pragma once
// Typed access to published properties by name, beside the descriptor-based calls of
// PropAccess: GetProp<int32_t>(lamp, "Watts"), SetProp(lamp, "Watts", 75).
//
// The C++ type must fit the property: an integer type for integer properties (the value
// must fit both), float types for floats, std::string (or text) for strings, a class pointer
// for class-typed properties; bool, char, char16_t, enumerations, sets and events need the
// property's own type. An unknown name, a type that does not fit or a value out of range
// raises EPropertyError and changes nothing.
#include "platform/typinfo/PropAccess.h"

#include <concepts>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace oi {

// Fills `list` with the descriptors GetPropList(typeInfo, kinds, nullptr) counts and returns
// that count; raises EPropertyError, writing nothing, when `list` is too short.
int GetPropList(PTypeInfo typeInfo, TTypeKinds kinds, std::span<PPropInfo> list);

// The property `name` of `instance` (ASCII case ignored); unlike GetPropInfo, raises
// EPropertyError naming the class and the name when there is none.
PPropInfo FindProp(const TObject* instance, std::string_view name);

namespace typed_detail {

[[noreturn]] void RaiseWrongType(PPropInfo prop, std::string_view wanted);
// Value `text` read from `prop` does not fit the integer type asked for.
[[noreturn]] void RaiseDoesNotFit(PPropInfo prop, const std::string& text);
// Value `text` is outside what `prop` stores.
[[noreturn]] void RaiseOutOfRange(PPropInfo prop, const std::string& text);
// Lowest and highest value an integer property stores.
int64_t LowestOf(PPropInfo prop);
int64_t HighestOf(PPropInfo prop);

template <class T>
concept Closure = requires(const T& t) { t.Method(); typename T::Signature; };
template <class T>
concept ClassPointer = std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>> &&
                       std::is_base_of_v<TObject, std::remove_pointer_t<T>>;
template <class T>
concept PlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                       !std::is_same_v<T, char16_t>;
template <class T>
concept Text = std::is_convertible_v<const T&, std::string_view> && !ClassPointer<T>;
// Types that need the property's own type record.
template <class T>
concept OwnType = std::is_same_v<T, bool> || std::is_same_v<T, char> || std::is_same_v<T, char16_t> ||
                  std::is_enum_v<T> || Closure<T> || requires(const T& t) { T::FromBits(t.Bits()); };

// Raises unless a value of C++ type T can stand for `prop`'s value.
template <class T>
void CheckType(PPropInfo prop)
{
    const TTypeKind kind = prop->PropType->Kind;
    if constexpr (OwnType<T>) {
        if (TypeInfoOf<T>() != prop->PropType)
            RaiseWrongType(prop, TypeInfoOf<T>()->Name);
    } else if constexpr (PlainInteger<T>) {
        if (kind != tkInteger && kind != tkInt64)
            RaiseWrongType(prop, "an integer");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (kind != tkFloat)
            RaiseWrongType(prop, "a float");
    } else if constexpr (ClassPointer<T>) {
        if (kind != tkClass)
            RaiseWrongType(prop, "an object");
    } else if constexpr (Text<T> || std::is_same_v<T, std::string>) {
        if (kind != tkString && kind != tkLString && kind != tkWString)
            RaiseWrongType(prop, "a string");
    } else {
        static_assert(sizeof(T) == 0, "GetProp/SetProp take integers, floats, strings, class pointers, "
                                      "bool, characters, enumerations, sets and events");
    }
}

} // namespace typed_detail

// The value of `instance`'s property `name` as T.
template <class T>
T GetProp(const TObject* instance, std::string_view name)
{
    using namespace typed_detail;
    PPropInfo prop = FindProp(instance, name);
    CheckType<T>(prop);
    if constexpr (Closure<T>) {
        T closure;
        closure.SetMethod(GetMethodProp(instance, prop));
        return closure;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return GetStrProp(instance, prop);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(GetFloatProp(instance, prop));
    } else if constexpr (ClassPointer<T>) {
        TObject* object = GetObjectProp(instance, prop);
        auto typed = dynamic_cast<T>(object);
        if (object && !typed)
            RaiseWrongType(prop, std::remove_pointer_t<T>::StaticClass()->ClassName());
        return typed;
    } else if constexpr (PlainInteger<T>) {
        const int64_t value = GetOrdProp(instance, prop);
        if (IsUnsignedInt64(prop->PropType)) {
            const auto bits = static_cast<uint64_t>(value);
            if (!std::in_range<T>(bits))
                RaiseDoesNotFit(prop, std::to_string(bits));
            return static_cast<T>(bits);
        }
        if (!std::in_range<T>(value))
            RaiseDoesNotFit(prop, std::to_string(value));
        return static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return GetOrdProp(instance, prop) != 0;
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        return static_cast<T>(GetOrdProp(instance, prop));
    } else {
        return T::FromBits(static_cast<uint32_t>(GetOrdProp(instance, prop)));
    }
}

// Writes `value` to `instance`'s property `name`.
template <class V>
void SetProp(TObject* instance, std::string_view name, const V& value)
{
    using namespace typed_detail;
    using T = std::conditional_t<Text<V> && !std::is_same_v<V, std::string>, std::string_view, V>;
    PPropInfo prop = FindProp(instance, name);
    CheckType<T>(prop);
    if constexpr (Closure<T>) {
        SetMethodProp(instance, prop, value.Method());
    } else if constexpr (Text<T>) {
        SetStrProp(instance, prop, std::string(std::string_view(value)));
    } else if constexpr (std::is_floating_point_v<T>) {
        SetFloatProp(instance, prop, static_cast<long double>(value));
    } else if constexpr (ClassPointer<T>) {
        SetObjectProp(instance, prop, value);
    } else if constexpr (PlainInteger<T>) {
        if (prop->PropType->Kind == tkInt64) {
            // Unsigned values travel as their 64 bits.
            if (IsUnsignedInt64(prop->PropType) ? !std::in_range<uint64_t>(value) : !std::in_range<int64_t>(value))
                RaiseOutOfRange(prop, std::to_string(value));
            SetOrdProp(instance, prop, static_cast<int64_t>(value));
        } else {
            if (!std::in_range<int64_t>(value) || static_cast<int64_t>(value) < LowestOf(prop) ||
                static_cast<int64_t>(value) > HighestOf(prop))
                RaiseOutOfRange(prop, std::to_string(value));
            SetOrdProp(instance, prop, static_cast<int64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, char>) {
        SetOrdProp(instance, prop, static_cast<unsigned char>(value));
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        SetOrdProp(instance, prop, static_cast<int64_t>(value));
    } else {
        SetOrdProp(instance, prop, static_cast<int64_t>(value.Bits()));
    }
}

} // namespace oi
