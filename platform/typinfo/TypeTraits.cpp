/*
 * Builds the run-time type records that the type trait hands out, and defines the lookups for the
 * built-in integer, character, boolean, float and string types. Each maker takes a fresh record
 * from one shared store, fills in the data fields its kind reads and returns a pointer to it.
 * Making a record does not search for an earlier one of the same name, so the one-record-per-type
 * rule rests on the callers, which keep the pointer in a function-local static.
 */
#include "platform/typinfo/TypeTraits.h"

#include "platform/rtl/StrUtils.h"

#include <cctype>
#include <deque>
#include <limits>

namespace oi {

namespace {

// Type records live until program end; the store is reachable, never destroyed.
TTypeInfo& NewType(TTypeKind kind, std::string name)
{
    // A deque leaves existing elements where they are when it grows at the end, so pointers
    // already handed out stay valid; a vector would move the records.
    static auto* store = new std::deque<TTypeInfo>();
    TTypeInfo& info = store->emplace_back();
    info.Kind = kind;
    info.Name = std::move(name);
    return info;
}

// Cuts at commas, trims each piece and drops empty ones. "False, True" gives "False" from 0 to 5,
// then " True" from 6 on, trimmed to "True".
std::vector<std::string> SplitNames(std::string_view text)
{
    std::vector<std::string> names;
    size_t start = 0;
    // The bound includes size() because a text ending in a comma leaves start there, where substr
    // still yields an empty piece; one further it would throw.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        std::string name = Trim(text.substr(start, comma - start));
        if (!name.empty())
            names.push_back(std::move(name));
        start = comma + 1;
    }
    return names;
}

} // namespace

PTypeInfo NewOrdinalType(TTypeKind kind, std::string name, TOrdType ordType, int32_t minValue, int32_t maxValue,
                         TIdentToInt identToInt, TIntToIdent intToIdent)
{
    TTypeInfo& info = NewType(kind, std::move(name));
    info.Data.IdentToInt = identToInt;
    info.Data.IntToIdent = intToIdent;
    info.Data.OrdType = ordType;
    info.Data.MinValue = minValue;
    info.Data.MaxValue = maxValue;
    return &info;
}

// The limits are stored as given: 0 and -1 make the minimum exceed the maximum, which is the test
// IsUnsignedInt64 applies.
PTypeInfo NewInt64Type(std::string name, int64_t minValue, int64_t maxValue)
{
    TTypeInfo& info = NewType(tkInt64, std::move(name));
    info.Data.MinInt64Value = minValue;
    info.Data.MaxInt64Value = maxValue;
    return &info;
}

// The maximum follows from the number of names, so the values must run without gaps: first 0 with
// "False, True" gives 0 to 1. An empty list gives a maximum one below first.
PTypeInfo NewEnumType(std::string name, int32_t first, std::string_view names)
{
    TTypeInfo& info = NewType(tkEnumeration, std::move(name));
    info.Data.NameList = SplitNames(names);
    int32_t count = static_cast<int32_t>(info.Data.NameList.size());
    info.Data.MinValue = first;
    info.Data.MaxValue = first + count - 1;
    // A negative first value or a maximum above 255 selects the signed 32-bit form instead of the
    // unsigned byte.
    bool fitsByte = first >= 0 && info.Data.MaxValue <= 255;
    info.Data.OrdType = fitsByte ? otUByte : otSLong;
    return &info;
}

// Keeps the element record by pointer, so that record must live as long as this one.
PTypeInfo NewSetType(std::string name, PTypeInfo elementType)
{
    TTypeInfo& info = NewType(tkSet, std::move(name));
    info.Data.CompType = elementType;
    info.Data.OrdType = otULong;
    return &info;
}

PTypeInfo NewFloatType(std::string name, TFloatType floatType)
{
    TTypeInfo& info = NewType(tkFloat, std::move(name));
    info.Data.FloatType = floatType;
    return &info;
}

PTypeInfo NewStringType(TTypeKind kind, std::string name, uint8_t maxLength)
{
    TTypeInfo& info = NewType(kind, std::move(name));
    info.Data.MaxLength = maxLength;
    return &info;
}

// Sets only kind and name; the type data keeps its defaults.
PTypeInfo NewOpaqueType(TTypeKind kind, std::string name)
{
    return &NewType(kind, std::move(name));
}

PTypeInfo NewMethodType(std::string name, TMethodKind kind, std::vector<TParamInfo> params, std::string resultType)
{
    TTypeInfo& info = NewType(tkMethod, std::move(name));
    info.Data.MethodKind = kind;
    info.Data.ParamList = std::move(params);
    info.Data.ResultType = std::move(resultType);
    return &info;
}

// The static runs make on the first call only, so later calls return the same pointer and records
// can be compared by address. Commas inside make are harmless because its call parentheses enclose
// them.
#define OI_DEFINE_TYPE(T, make)        \
    PTypeInfo TypeInfoFor(TTypeTag<T>)        \
    {                                         \
        static const PTypeInfo info = make;   \
        return info;                          \
    }

OI_DEFINE_TYPE(int8_t, NewOrdinalType(tkInteger, "ShortInt", otSByte, -128, 127))
OI_DEFINE_TYPE(uint8_t, NewOrdinalType(tkInteger, "Byte", otUByte, 0, 255))
OI_DEFINE_TYPE(int16_t, NewOrdinalType(tkInteger, "SmallInt", otSWord, -32768, 32767))
OI_DEFINE_TYPE(uint16_t, NewOrdinalType(tkInteger, "Word", otUWord, 0, 65535))
OI_DEFINE_TYPE(int32_t, NewOrdinalType(tkInteger, "Integer", otSLong, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()))
// Cardinal's range does not fit the 32-bit signed limits; its record says 0 to -1 (all bits).
OI_DEFINE_TYPE(uint32_t, NewOrdinalType(tkInteger, "Cardinal", otULong, 0, -1))
OI_DEFINE_TYPE(int64_t, NewInt64Type("Int64", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()))
OI_DEFINE_TYPE(uint64_t, NewInt64Type("UInt64", 0, -1))
OI_DEFINE_TYPE(char, NewOrdinalType(tkChar, "Char", otUByte, 0, 255))
OI_DEFINE_TYPE(char16_t, NewOrdinalType(tkWChar, "WideChar", otUWord, 0, 65535))
OI_DEFINE_TYPE(bool, NewEnumType("Boolean", 0, "False, True"))
OI_DEFINE_TYPE(float, NewFloatType("Single", ftSingle))
OI_DEFINE_TYPE(double, NewFloatType("Double", ftDouble))
OI_DEFINE_TYPE(long double, NewFloatType("Extended", ftExtended))
OI_DEFINE_TYPE(Comp, NewFloatType("Comp", ftComp))
OI_DEFINE_TYPE(Currency, NewFloatType("Currency", ftCurr))
OI_DEFINE_TYPE(std::string, NewStringType(tkLString, "String", 0))
OI_DEFINE_TYPE(std::u16string, NewStringType(tkWString, "WideString", 0))

} // namespace oi
