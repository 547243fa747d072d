/*
 * Holds the part of typed property access that needs no template: lookup by name, the bounds of
 * integer properties and the raising of errors. A typed write finds the property, checks its type,
 * then checks its range, and a step that fails raises EPropertyError before anything is written.
 */
#include "platform/typinfo/TypedAccess.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"

namespace oi {

int GetPropList(PTypeInfo typeInfo, TTypeKinds kinds, std::span<PPropInfo> list)
{
    const int count = GetPropList(typeInfo, kinds, nullptr);
    // The filling call below gets a bare pointer and no length, so this check alone keeps it
    // within the list.
    if (static_cast<size_t>(count) > list.size())
        throw EPropertyError(FormatMessage("%s has %s properties; the list holds %s",
                                           {typeInfo->Name, IntToStr(count), IntToStr(static_cast<int64_t>(list.size()))}));
    return GetPropList(typeInfo, kinds, list.data());
}

PPropInfo FindProp(const TObject* instance, std::string_view name)
{
    if (!instance)
        throw EPropertyError(FormatMessage("Property %s needs an instance", {std::string(name)}));
    PPropInfo prop = GetPropInfo(instance, name);
    if (!prop)
        throw EPropertyError(FormatMessage("%s has no property %s", {instance->ClassName(), std::string(name)}));
    return prop;
}

namespace typed_detail {

void RaiseWrongType(PPropInfo prop, std::string_view wanted)
{
    throw EPropertyError(FormatMessage("Property %s is of type %s, not %s",
                                       {prop->Name, prop->PropType->Name, std::string(wanted)}));
}

void RaiseDoesNotFit(PPropInfo prop, const std::string& text)
{
    throw EPropertyError(FormatMessage("Value %s of property %s does not fit the integer type asked for",
                                       {text, prop->Name}));
}

void RaiseOutOfRange(PPropInfo prop, const std::string& text)
{
    throw EPropertyError(OutOfRangeMessage(prop, text));
}

int64_t LowestOf(PPropInfo prop)
{
    switch (GetTypeData(prop->PropType)->OrdType) {
    case otSByte: return INT8_MIN;
    case otSWord: return INT16_MIN;
    case otSLong: return INT32_MIN;
    default: return 0;
    }
}

// SetProp handles tkInt64 apart, so 32 bits is the widest case here and the default stands for
// unsigned 32-bit. For otUByte the bounds are 0 and 255: 300 and -1 both raise.
int64_t HighestOf(PPropInfo prop)
{
    switch (GetTypeData(prop->PropType)->OrdType) {
    case otSByte: return INT8_MAX;
    case otUByte: return UINT8_MAX;
    case otSWord: return INT16_MAX;
    case otUWord: return UINT16_MAX;
    case otSLong: return INT32_MAX;
    default: return UINT32_MAX;
    }
}

} // namespace typed_detail

} // namespace oi
