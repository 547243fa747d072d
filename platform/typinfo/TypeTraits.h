#pragma once
// The one trait that turns a C++ type into its type record, and the declarations that
// describe enumerations, sets and named integer types once, next to the type.
//
//   enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
//   OI_DECLARE_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
//   OI_DECLARE_SET(TFontStyles, TFontStyle)
//   enum TColor : int32_t { clBlack = 0, ... };
//   OI_DECLARE_INTEGER(TColor, otSLong, INT32_MIN, INT32_MAX)
#include "platform/typinfo/TypeInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace oi {

// A 64-bit integer kept as a float type.
struct Comp {
    int64_t Value = 0;
    bool operator==(const Comp&) const = default;
};
// A fixed-point amount with four decimals, kept as a float type.
struct Currency {
    int64_t Scaled = 0; // value times 10000
    bool operator==(const Currency&) const = default;
};

// A string of at most N characters; longer texts are cut when assigned.
template <uint8_t N>
class ShortString {
    static_assert(N >= 1, "a short string holds at least one character");

public:
    ShortString() = default;
    ShortString(std::string_view text) : FText(text.substr(0, N)) {}
    const std::string& str() const { return FText; }
    bool operator==(const ShortString&) const = default;

private:
    std::string FText;
};

// Type records made once and kept until program end.
PTypeInfo NewOrdinalType(TTypeKind kind, std::string name, TOrdType ordType, int32_t minValue, int32_t maxValue,
                         TIdentToInt identToInt = nullptr, TIntToIdent intToIdent = nullptr);
// `names` is the comma-separated list of the values first, first+1, ...
// The 64-bit integer kind; an unsigned type says 0 to -1 (all bits).
PTypeInfo NewInt64Type(std::string name, int64_t minValue, int64_t maxValue);
PTypeInfo NewEnumType(std::string name, int32_t first, std::string_view names);
PTypeInfo NewSetType(std::string name, PTypeInfo elementType);
PTypeInfo NewFloatType(std::string name, TFloatType floatType);
PTypeInfo NewStringType(TTypeKind kind, std::string name, uint8_t maxLength);
PTypeInfo NewOpaqueType(TTypeKind kind, std::string name);
PTypeInfo NewMethodType(std::string name, TMethodKind kind, std::vector<TParamInfo> params, std::string resultType);

// TypeInfoOf<T>() is T's type record. It calls TypeInfoFor(TTypeTag<T>), found by
// argument-dependent lookup, so the declarations below work in any namespace. Types
// without one describe themselves with a static StaticTypeInfo() (events do).
template <class T>
struct TTypeTag {};

template <class T>
    requires requires { T::StaticTypeInfo(); }
PTypeInfo TypeInfoFor(TTypeTag<T>) { return T::StaticTypeInfo(); }

// A pointer to a class with a class record is the class kind.
template <class T>
    requires requires { T::StaticClass()->ClassInfo(); }
PTypeInfo TypeInfoFor(TTypeTag<T*>) { return T::StaticClass()->ClassInfo(); }

PTypeInfo TypeInfoFor(TTypeTag<int8_t>);
PTypeInfo TypeInfoFor(TTypeTag<uint8_t>);
PTypeInfo TypeInfoFor(TTypeTag<int16_t>);
PTypeInfo TypeInfoFor(TTypeTag<uint16_t>);
PTypeInfo TypeInfoFor(TTypeTag<int32_t>);
PTypeInfo TypeInfoFor(TTypeTag<uint32_t>);
PTypeInfo TypeInfoFor(TTypeTag<int64_t>);
PTypeInfo TypeInfoFor(TTypeTag<uint64_t>);
PTypeInfo TypeInfoFor(TTypeTag<char>);
PTypeInfo TypeInfoFor(TTypeTag<char16_t>);
PTypeInfo TypeInfoFor(TTypeTag<bool>);
PTypeInfo TypeInfoFor(TTypeTag<float>);
PTypeInfo TypeInfoFor(TTypeTag<double>);
PTypeInfo TypeInfoFor(TTypeTag<long double>);
PTypeInfo TypeInfoFor(TTypeTag<Comp>);
PTypeInfo TypeInfoFor(TTypeTag<Currency>);
PTypeInfo TypeInfoFor(TTypeTag<std::string>);
PTypeInfo TypeInfoFor(TTypeTag<std::u16string>);

template <uint8_t N>
PTypeInfo TypeInfoFor(TTypeTag<ShortString<N>>)
{
    static const PTypeInfo info = NewStringType(tkString, N == 255 ? std::string("ShortString") : "String" + std::to_string(N), N);
    return info;
}

template <class T>
concept HasTypeRecord = requires { TypeInfoFor(TTypeTag<T>{}); };

template <class>
inline constexpr bool kNoTypeRecord = false;

// A type without a record stops the build here with one message that names the cure,
// instead of listing every TypeInfoFor overload.
template <class T>
PTypeInfo TypeInfoOf()
{
    using U = std::remove_cv_t<T>;
    if constexpr (HasTypeRecord<U>) {
        return TypeInfoFor(TTypeTag<U>{});
    } else {
        if constexpr (std::is_enum_v<U>)
            static_assert(kNoTypeRecord<U>, "this enumeration has no type record: declare it next to the type with "
                                            "OI_DECLARE_ENUM(E, names...), or OI_DECLARE_INTEGER for a named integer type");
        else if constexpr (std::is_same_v<U, wchar_t>)
            static_assert(kNoTypeRecord<U>, "wchar_t has no type record: publish char16_t (WideChar) or char (Char)");
        else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>)
            static_assert(kNoTypeRecord<U>, "this integer type has no type record: publish int8_t, int16_t, int32_t or int64_t");
        else if constexpr (std::is_integral_v<U>)
            static_assert(kNoTypeRecord<U>, "this integer type has no type record: publish uint8_t, uint16_t, uint32_t or uint64_t");
        else if constexpr (std::is_pointer_v<U>)
            static_assert(kNoTypeRecord<U>, "a pointer property must point to a class declared with OI_DECLARE_CLASS; "
                                            "publish text as std::string");
        else if constexpr (std::is_class_v<U>)
            static_assert(kNoTypeRecord<U>, "this class type has no type record: publish a pointer to a class declared "
                                            "with OI_DECLARE_CLASS (lists as TStrings* or TCollection*), an event type "
                                            "(OI_DECLARE_EVENT), or declare the type with OI_DECLARE_OPAQUE");
        else
            static_assert(kNoTypeRecord<U>, "this type has no type record: publish an integer, float, string, "
                                            "enumeration (OI_DECLARE_ENUM), set (OI_DECLARE_SET) or class pointer");
        return nullptr;
    }
}

} // namespace oi

#define OI_TYPE_RECORD(T, make)                   \
    inline ::oi::PTypeInfo TypeInfoFor(::oi::TTypeTag<T>)        \
    {                                                    \
        static const ::oi::PTypeInfo info = make;         \
        return info;                                     \
    }

// An enumeration whose values are 0, 1, ... in the order named.
#define OI_DECLARE_ENUM(E, ...) OI_DECLARE_ENUM_FROM(E, 0, __VA_ARGS__)
// An enumeration whose values are First, First+1, ... in the order named.
#define OI_DECLARE_ENUM_FROM(E, First, ...) OI_TYPE_RECORD(E, ::oi::NewEnumType(#E, (First), #__VA_ARGS__))
// A set type named S of the enumeration E (elements 0 to 31).
#define OI_DECLARE_SET(S, E) \
    using S = ::oi::TSet<E>;\
    OI_TYPE_RECORD(S, ::oi::NewSetType(#S, ::oi::TypeInfoOf<E>()))
// A named integer type (usually `enum T : int32_t { constants }`).
#define OI_DECLARE_INTEGER(T, OrdType, Min, Max) OI_TYPE_RECORD(T, ::oi::NewOrdinalType(::oi::tkInteger, #T, (OrdType), (Min), (Max)))
// A named integer type some of whose values have names, spelled by the two functions.
#define OI_DECLARE_INTEGER_IDENTS(T, OrdType, Min, Max, IdentToInt, IntToIdent) \
    OI_TYPE_RECORD(T, ::oi::NewOrdinalType(::oi::tkInteger, #T, (OrdType), (Min), (Max), (IdentToInt), (IntToIdent)))
// A type published without value access: variant, array, record or interface kinds.
#define OI_DECLARE_OPAQUE(T, Kind) OI_TYPE_RECORD(T, ::oi::NewOpaqueType((Kind), #T))
