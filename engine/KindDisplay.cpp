// Sections: shared checks; integer; 64-bit integer; character; enumeration; float; string;
// set; class; kinds without texts; the table; typed text.
#include "engine/KindDisplay.h"

#include "engine/PropUni.h"

#include "platform/classes/Component.h"
#include "platform/classes/KindOps.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/TypeTraits.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace oi {

namespace {

// ---- Shared checks ---------------------------------------------------------------------

void RequireWritable(PPropInfo prop)
{
    if (!prop->Writable())
        throw EPropertyError(FormatMessage("Property %s is read-only", {prop->Name}));
}

// Writes an integer, character or enumeration value that fits the type's range; the range
// message names `shown`, the value as the caller gave it.
void StoreRanged(TObject* instance, PPropInfo prop, int64_t value, const std::string& shown)
{
    CheckOrdinalRange(prop, value, shown);
    SetOrdProp(instance, prop, value);
}

bool SetRangedOrdinal(TObject* instance, PPropInfo prop, int64_t value)
{
    RequireWritable(prop);
    StoreRanged(instance, prop, value, IntToStr(value));
    return true;
}

// ---- Integer ---------------------------------------------------------------------------

std::string IntegerText(const TObject* instance, PPropInfo prop, const TTextStyle& style)
{
    const int64_t value = GetOrdProp(instance, prop);
    return style.Names ? style.Names->ToText(value) : IntToStr(value);
}

bool SetIntegerText(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle& style)
{
    RequireWritable(prop);
    int64_t value = 0;
    if (style.Names)
        value = style.Names->FromText(text);
    else if (GetTypeData(prop->PropType)->OrdType == otULong)
        value = StrToInt64(text);
    else
        value = StrToInt(text);
    StoreRanged(instance, prop, value, text);
    return true;
}

// The length of the longest text of each ordinal width's range.
uint16_t IntegerMaxLength(TOrdType ordType)
{
    switch (ordType) {
    case otSByte:
        return 4;
    case otUByte:
        return 3;
    case otSWord:
        return 6;
    case otUWord:
        return 5;
    case otSLong:
        return 11;
    default:
        return 0;
    }
}

TValueLimits IntegerLimits(PPropInfo prop, const TTextStyle& style)
{
    if (style.Names)
        return {};
    const TTypeData* data = GetTypeData(prop->PropType);
    return {IntegerMaxLength(data->OrdType), data->MinValue, data->MaxValue};
}

// ---- 64-bit integer --------------------------------------------------------------------

std::string Int64Text(const TObject* instance, PPropInfo prop, const TTextStyle&)
{
    return GetEnumName(prop->PropType, GetOrdProp(instance, prop));
}

bool SetInt64Text(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle&)
{
    RequireWritable(prop);
    SetOrdProp(instance, prop, Int64FromText(prop, text));
    return true;
}

// An unsigned type takes any 64 bits: its values past 2^63 - 1 arrive as negative ordinals.
bool SetInt64Ordinal(TObject* instance, PPropInfo prop, int64_t value)
{
    RequireWritable(prop);
    const TTypeData* data = GetTypeData(prop->PropType);
    if (!IsUnsignedInt64(prop->PropType) && (value < data->MinInt64Value || value > data->MaxInt64Value))
        throw EConvertError(OutOfRangeMessage(prop, IntToStr(value)));
    SetOrdProp(instance, prop, value);
    return true;
}

// The row's 32-bit limits reach as far as they can: the sign of the lowest value is what
// the text editor's key filter asks of them.
TValueLimits Int64Limits(PPropInfo prop, const TTextStyle&)
{
    const TTypeData* data = GetTypeData(prop->PropType);
    if (IsUnsignedInt64(prop->PropType))
        return {20, 0, INT32_MAX};
    auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return {20, clamp(data->MinInt64Value), clamp(data->MaxInt64Value)};
}

// ---- Character -------------------------------------------------------------------------

std::string CharText(const TObject* instance, PPropInfo prop, const TTextStyle&)
{
    const int64_t code = GetOrdProp(instance, prop);
    if (code < 32 || code > 127)
        return "#" + IntToStr(code);
    return std::string(1, static_cast<char>(code));
}

// Blanks are dropped; "" is 0 and "#n" the code n, else the first character's code. A
// lone blank is kept as 32, so committing a shown blank unchanged keeps it.
bool SetCharText(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle&)
{
    RequireWritable(prop);
    int64_t code = ' ';
    if (text != " ") {
        std::string s = text;
        std::erase(s, ' ');
        if (s.empty())
            code = 0;
        else if (s[0] == '#')
            code = StrToInt(std::string_view(s).substr(1));
        else
            code = static_cast<unsigned char>(s[0]);
    }
    StoreRanged(instance, prop, code, text);
    return true;
}

TValueLimits CharLimits(PPropInfo, const TTextStyle&) { return {4, 0, 0}; }

// ---- Enumeration -----------------------------------------------------------------------

bool IsBooleanType(PTypeInfo type)
{
    static const PTypeInfo boolean = TypeInfoOf<bool>();
    return type == boolean || SameText(type->Name, "BOOLEAN");
}

std::string EnumText(const TObject* instance, PPropInfo prop, const TTextStyle&)
{
    if (IsBooleanType(prop->PropType))
        return GetOrdProp(instance, prop) != 0 ? "True" : "False";
    return GetEnumName(prop->PropType, GetOrdProp(instance, prop));
}

bool SetEnumText(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle&)
{
    RequireWritable(prop);
    PTypeInfo type = prop->PropType;
    int value = text == "True" ? 1 : 0;
    if (!IsBooleanType(type)) {
        value = GetEnumValue(type, text);
        if (value < 0)
            throw EConvertError(FormatMessage("'%s' is not a valid %s value", {text, type->Name}));
    }
    SetOrdProp(instance, prop, value);
    return true;
}

TValueLimits EnumLimits(PPropInfo prop, const TTextStyle&)
{
    if (IsBooleanType(prop->PropType))
        return {};
    const TTypeData* data = GetTypeData(prop->PropType);
    return {0, data->MinValue, data->MaxValue};
}

// ---- Float -----------------------------------------------------------------------------

TFloatType FloatTypeOf(PPropInfo prop) { return GetTypeData(prop->PropType)->FloatType; }

// Significant digits of the inspector's display (18 at most are ever shown).
int DisplayPrecision(TFloatType type)
{
    switch (type) {
    case ftSingle:
        return 8;
    case ftDouble:
        return 16;
    default:
        return 20;
    }
}

long double LargestOf(TFloatType type)
{
    switch (type) {
    case ftSingle:
        return std::numeric_limits<float>::max();
    case ftDouble:
        return std::numeric_limits<double>::max();
    case ftExtended:
        return std::numeric_limits<long double>::max();
    case ftComp:
        return static_cast<long double>(std::numeric_limits<int64_t>::max());
    case ftCurr:
        break;
    }
    return static_cast<long double>(std::numeric_limits<int64_t>::max()) / 10000;
}

std::string FloatText(const TObject* instance, PPropInfo prop, const TTextStyle& style)
{
    // Formatted as read: narrowing extended, comp and currency to double first would
    // print rounding noise in their 18 digits (a currency 12.3456 as 12.3455999999999992).
    const long double value = GetFloatProp(instance, prop);
    if (style.ShortFloats)
        return FloatToStr(value);
    return FloatToStrF(value, ffGeneral, DisplayPrecision(FloatTypeOf(prop)), 0);
}

// A display text of the largest or lowest value (in the inspector's precision or in the 15
// digits shown after a write) is rounded past it; it stands for that value, so an end shown
// for one value can be committed where another is held. The lowest Comp and Currency lie
// one unit past minus the largest: the same display.
bool ShowsEnd(TFloatType type, std::string_view trimmed)
{
    const std::string sign = !trimmed.empty() && trimmed[0] == '-' ? "-" : "";
    return SameText(trimmed, sign + FloatToStrF(LargestOf(type), ffGeneral, DisplayPrecision(type), 0)) ||
           SameText(trimmed, sign + FloatToStr(LargestOf(type)));
}

bool SetFloatText(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle&)
{
    RequireWritable(prop);
    StoreFloatText(instance, prop, text, ShowsEnd);
    return true;
}

TValueLimits FloatLimits(PPropInfo, const TTextStyle&) { return {22, 0, 0}; }

// ---- String ----------------------------------------------------------------------------

std::string StringText(const TObject* instance, PPropInfo prop, const TTextStyle&)
{
    return GetStrProp(instance, prop);
}

bool SetStringText(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle&)
{
    RequireWritable(prop);
    SetStrProp(instance, prop, text);
    return true;
}

TValueLimits StringLimits(PPropInfo prop, const TTextStyle&)
{
    TValueLimits limits;
    if (prop->PropType->Kind == tkString)
        limits.MaxLength = GetTypeData(prop->PropType)->MaxLength;
    if (prop->Name == "Name")
        limits.MaxLength = 63;
    return limits;
}

// ---- Set -------------------------------------------------------------------------------

PTypeInfo ElementOf(PPropInfo prop) { return GetTypeData(prop->PropType)->CompType; }

std::string SetText(const TObject* instance, PPropInfo prop, const TTextStyle&)
{
    PTypeInfo element = ElementOf(prop);
    const TTypeData* data = GetTypeData(element);
    const auto bits = static_cast<uint32_t>(GetOrdProp(instance, prop));
    std::string text = "[";
    for (int32_t v = std::max(data->MinValue, 0); v <= std::min(data->MaxValue, 31); ++v)
        if (bits & (uint32_t{1} << v)) {
            if (text.size() != 1)
                text += ',';
            text += GetEnumName(element, v);
        }
    text += ']';
    return text;
}

// "[a,b]" or "a,b": brackets anywhere are dropped, parts that name no element ignored.
bool SetSetText(TObject* instance, PPropInfo prop, const std::string& value, const TTextStyle&)
{
    RequireWritable(prop);
    PTypeInfo element = ElementOf(prop);
    std::string text = value;
    std::erase(text, '[');
    std::erase(text, ']');
    uint32_t bits = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const int v = GetEnumValue(element, std::string_view(text).substr(start, comma - start));
        if (v >= 0 && v <= 31)
            bits |= uint32_t{1} << v;
        start = comma + 1;
    }
    SetOrdProp(instance, prop, bits);
    return true;
}

// Bits of elements the set type lacks are refused, not dropped: they name no value.
bool SetSetOrdinal(TObject* instance, PPropInfo prop, int64_t bits)
{
    RequireWritable(prop);
    const TTypeData* element = GetTypeData(ElementOf(prop));
    uint64_t known = 0;
    for (int32_t v = std::max(element->MinValue, 0); v <= std::min(element->MaxValue, 31); ++v)
        known |= uint64_t{1} << v;
    if ((static_cast<uint64_t>(bits) & ~known) != 0)
        throw EConvertError(OutOfRangeMessage(prop, IntToStr(bits)));
    SetOrdProp(instance, prop, bits);
    return true;
}

TValueLimits SetLimits(PPropInfo prop, const TTextStyle&)
{
    const TTypeData* element = GetTypeData(ElementOf(prop));
    return {0, element->MinValue, element->MaxValue};
}

// ---- Class -----------------------------------------------------------------------------

std::string ClassText(const TObject*, PPropInfo prop, const TTextStyle&) { return "(" + prop->PropType->Name + ")"; }

int64_t AddressOf(const TObject* object) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(object)); }

bool OwnsDeep(const TComponent* owner, int64_t reference)
{
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        const TComponent* c = owner->Components(i);
        if (AddressOf(c) == reference || OwnsDeep(c, reference))
            return true;
    }
    return false;
}

// An object reference as the inspector passes it: the decimal text of 0, of the property's
// current object, or of a component of the owner tree of the instance (or of the component
// it is stored in). Any other number is not known to name a live object, and turning it into
// a pointer could crash.
bool SetClassText(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle&)
{
    RequireWritable(prop);
    const int64_t reference = StrToInt64(text);
    bool known = reference == 0 || reference == GetOrdProp(instance, prop);
    if (const TComponent* component = HoldingComponent(instance); component && !known) {
        const TComponent* root = component;
        while (root->Owner())
            root = root->Owner();
        known = AddressOf(root) == reference || OwnsDeep(root, reference);
    }
    if (!known)
        throw EConvertError(FormatMessage("'%s' is not a valid object reference", {text}));
    SetOrdProp(instance, prop, reference);
    return true;
}

// ---- Kinds without texts ---------------------------------------------------------------

std::string NoText(const TObject*, PPropInfo, const TTextStyle&) { return {}; }
bool NoSetText(TObject*, PPropInfo, const std::string&, const TTextStyle&) { return false; }
bool NoOrdinal(TObject*, PPropInfo, int64_t) { return false; }
TValueLimits NoLimits(PPropInfo, const TTextStyle&) { return {}; }

// ---- The table -------------------------------------------------------------------------

constexpr TKindDisplay kInteger{IntegerText, SetIntegerText, SetRangedOrdinal, IntegerLimits};
constexpr TKindDisplay kInt64{Int64Text, SetInt64Text, SetInt64Ordinal, Int64Limits};
constexpr TKindDisplay kChar{CharText, SetCharText, SetRangedOrdinal, CharLimits};
constexpr TKindDisplay kEnum{EnumText, SetEnumText, SetRangedOrdinal, EnumLimits};
constexpr TKindDisplay kFloat{FloatText, SetFloatText, NoOrdinal, FloatLimits};
constexpr TKindDisplay kString{StringText, SetStringText, NoOrdinal, StringLimits};
constexpr TKindDisplay kSetDisplay{SetText, SetSetText, SetSetOrdinal, SetLimits};
constexpr TKindDisplay kClass{ClassText, SetClassText, NoOrdinal, NoLimits};
constexpr TKindDisplay kNone{NoText, NoSetText, NoOrdinal, NoLimits};

// In the order of TKindFamily: events show their signature, built by the engine itself.
constexpr const TKindDisplay* kByFamily[] = {&kNone,  &kInteger, &kInt64,      &kChar,  &kEnum,
                                             &kFloat, &kString,  &kSetDisplay, &kClass, &kNone};
static_assert(std::size(kByFamily) == static_cast<size_t>(TKindFamily::Method) + 1);

} // namespace

// ---- Typed text ------------------------------------------------------------------------

std::string EditedValueText(PPropInfo PropInfo, std::u16string_view typed)
{
    const TTypeKind kind = PropInfo->PropType->Kind;
    if (kind != tkWString && kind != tkWChar)
        return Latin1Of(typed);
    std::string text;
    for (size_t i = 0; i < typed.size(); ++i) {
        const char16_t c = typed[i];
        if (c <= 0xFF) {
            text.push_back(static_cast<char>(c));
            continue;
        }
        if (kind == tkWString) {
            text += "#" + IntToStr(c) + ";";
            continue;
        }
        // A character row reads its first non-blank character; one past U+FFFF takes two
        // units, and the first alone would be another value.
        if (c >= 0xD800 && c < 0xE000)
            throw EConvertError("The text holds a character past U+FFFF, which a WideChar cannot hold");
        if (text.find_first_not_of(' ') == std::string::npos)
            return "#" + IntToStr(c);
        // Later characters are not read: any stand-in that keeps the text invalid where it was.
        text += "#" + IntToStr(c) + ";";
    }
    return text;
}

const TKindDisplay& KindDisplay(TTypeKind kind) { return *kByFamily[static_cast<size_t>(KindFamily(kind))]; }

} // namespace oi
