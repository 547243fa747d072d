// Sections: shared checks; integer; 64-bit integer; character; enumeration; float; string;
// set; class and method; kinds without values; the table.
#include "platform/classes/KindOps.h"

#include "platform/classes/Component.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"
#include "platform/typinfo/TypeTraits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace oi {

namespace {

// ---- Shared checks ---------------------------------------------------------------------

TFormValue IntegerValue(int64_t number)
{
    TFormValue value;
    value.Kind = TFormValueKind::Integer;
    value.Integer = number;
    return value;
}

// The text a form value is named by in range messages: the number as written.
std::string FormText(const TFormValue& value)
{
    if (value.Kind == TFormValueKind::Unsigned)
        return std::to_string(static_cast<uint64_t>(value.Integer));
    return value.Kind == TFormValueKind::Integer ? IntToStr(value.Integer) : value.Text;
}

[[noreturn]] void WrongKind(PPropInfo prop, const TFormValue& value)
{
    throw EFormValueError(value.Pos, FormatMessage("Property %s of type %s cannot take %s",
                                                   {prop->Name, prop->PropType->Name, DescribeFormValue(value)}));
}

void RequireWritable(PPropInfo prop)
{
    if (!prop->Writable())
        throw EPropertyError(FormatMessage("Property %s is read-only", {prop->Name}));
}

// Integer and character types: the record's limits, a Cardinal's being 0 to 2^32 - 1.
bool OrdinalFits(PPropInfo prop, int64_t value)
{
    const TTypeData* data = GetTypeData(prop->PropType);
    if (data->OrdType == otULong)
        return value >= 0 && value <= std::numeric_limits<uint32_t>::max();
    return value >= data->MinValue && value <= data->MaxValue;
}

void CheckOrdinal(PPropInfo prop, int64_t value, const std::string& shown)
{
    if (!OrdinalFits(prop, value))
        throw EConvertError(OutOfRangeMessage(prop, shown));
}

void CopyOrdinal(const TObject* from, TObject* to, PPropInfo prop)
{
    if (prop->Writable())
        SetOrdProp(to, prop, GetOrdProp(from, prop));
}

bool OrdinalIsDefault(const TObject* instance, PPropInfo prop)
{
    return prop->HasDefault && GetOrdProp(instance, prop) == prop->Default;
}

bool NeverDefault(const TObject*, PPropInfo) { return false; }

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
    CheckOrdinal(prop, value, text);
    SetOrdProp(instance, prop, value);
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

std::optional<TFormValue> IntegerToForm(const TObject* instance, PPropInfo prop)
{
    const int64_t value = GetOrdProp(instance, prop);
    if (TIntToIdent intToIdent = GetTypeData(prop->PropType)->IntToIdent) {
        std::string ident;
        if (value >= INT32_MIN && value <= INT32_MAX && intToIdent(static_cast<int32_t>(value), ident))
            return FormScalar(TFormValueKind::Ident, std::move(ident));
    }
    return IntegerValue(value);
}

void IntegerFromForm(TObject* instance, PPropInfo prop, const TFormValue& value)
{
    TIdentToInt identToInt = GetTypeData(prop->PropType)->IdentToInt;
    int32_t named = 0;
    int64_t number = 0;
    if (value.Kind == TFormValueKind::Integer)
        number = value.Integer;
    else if (value.Kind == TFormValueKind::Ident && identToInt && identToInt(value.Text, named))
        number = named;
    else if (value.Kind == TFormValueKind::Unsigned)
        throw EConvertError(OutOfRangeMessage(prop, FormText(value)));
    else
        WrongKind(prop, value);
    CheckOrdinal(prop, number, FormText(value));
    SetOrdProp(instance, prop, number);
}

// ---- 64-bit integer --------------------------------------------------------------------

std::string Int64Text(const TObject* instance, PPropInfo prop, const TTextStyle&)
{
    return GetEnumName(prop->PropType, GetOrdProp(instance, prop));
}

// `text` as the type's 64 bits: a number outside the type's range raises the range message,
// a text that is no number the platform's conversion error.
int64_t Int64Of(PPropInfo prop, const std::string& text)
{
    const TTypeData* data = GetTypeData(prop->PropType);
    if (IsUnsignedInt64(prop->PropType)) {
        uint64_t value = 0;
        if (TryStrToUInt64(text, value))
            return static_cast<int64_t>(value);
        int64_t negative = 0;
        if (TryStrToInt64(text, negative))
            throw EConvertError(OutOfRangeMessage(prop, text));
        return StrToInt64(text);
    }
    const int64_t value = StrToInt64(text);
    if (value < data->MinInt64Value || value > data->MaxInt64Value)
        throw EConvertError(OutOfRangeMessage(prop, text));
    return value;
}

bool SetInt64Text(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle&)
{
    RequireWritable(prop);
    SetOrdProp(instance, prop, Int64Of(prop, text));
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

std::optional<TFormValue> Int64ToForm(const TObject* instance, PPropInfo prop)
{
    TFormValue value = IntegerValue(GetOrdProp(instance, prop));
    if (IsUnsignedInt64(prop->PropType) && value.Integer < 0)
        value.Kind = TFormValueKind::Unsigned;
    return value;
}

void Int64FromForm(TObject* instance, PPropInfo prop, const TFormValue& value)
{
    if (value.Kind != TFormValueKind::Integer && value.Kind != TFormValueKind::Unsigned)
        WrongKind(prop, value);
    SetOrdProp(instance, prop, Int64Of(prop, FormText(value)));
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
    CheckOrdinal(prop, code, text);
    SetOrdProp(instance, prop, code);
    return true;
}

TValueLimits CharLimits(PPropInfo, const TTextStyle&) { return {4, 0, 0}; }

std::optional<TFormValue> CharToForm(const TObject* instance, PPropInfo prop)
{
    const int64_t code = GetOrdProp(instance, prop);
    if (code >= 0 && code <= 255)
        return FormScalar(TFormValueKind::String, std::string(1, static_cast<char>(code)));
    return IntegerValue(code);
}

void CharFromForm(TObject* instance, PPropInfo prop, const TFormValue& value)
{
    int64_t code = 0;
    if (value.Kind == TFormValueKind::String && value.WideText.empty() && value.Text.size() == 1)
        code = static_cast<unsigned char>(value.Text[0]);
    else if (value.Kind == TFormValueKind::String && value.WideText.size() == 1)
        code = value.WideText[0];
    else if (value.Kind == TFormValueKind::Integer)
        code = value.Integer;
    else
        WrongKind(prop, value);
    CheckOrdinal(prop, code, value.WideText.empty() ? FormText(value) : "#" + IntToStr(code));
    SetOrdProp(instance, prop, code);
}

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

std::optional<TFormValue> EnumToForm(const TObject* instance, PPropInfo prop)
{
    std::string ident = GetEnumName(prop->PropType, GetOrdProp(instance, prop));
    if (ident.empty())
        return std::nullopt;
    return FormScalar(TFormValueKind::Ident, std::move(ident));
}

// The value of one of `type`'s names, ASCII case ignored; false when none matches.
bool EnumNamed(PTypeInfo type, std::string_view name, int64_t& value)
{
    if (!type)
        return false;
    const TTypeData* data = GetTypeData(type);
    for (size_t i = 0; i < data->NameList.size(); ++i)
        if (SameText(data->NameList[i], name)) {
            value = int64_t{data->MinValue} + static_cast<int64_t>(i);
            return true;
        }
    return false;
}

void EnumFromForm(TObject* instance, PPropInfo prop, const TFormValue& value)
{
    if (value.Kind != TFormValueKind::Ident)
        WrongKind(prop, value);
    int64_t number = 0;
    if (!EnumNamed(prop->PropType, value.Text, number))
        throw EFormValueError(value.Pos, FormatMessage("Property %s of type %s has no value %s",
                                                       {prop->Name, prop->PropType->Name, value.Text}));
    SetOrdProp(instance, prop, number);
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

// Reads `text` into the property: the number rounded once to the property's own type, or
// for Comp and Currency the exact count of units. A number past the type's range is
// refused, except a display text of the largest or lowest value itself (in the inspector's
// precision or in the 15 digits shown after a write), which is rounded past it and stores
// that value: an end shown for one value can be committed where another is held. NAN, INF
// and -INF are the texts of the special values. `shown` names the value in messages.
void StoreFloat(TObject* instance, PPropInfo prop, const std::string& text, const std::string& shown)
{
    const TFloatType type = FloatTypeOf(prop);
    const std::string trimmed = Trim(text);
    auto outOfRange = [&] { throw EConvertError(OutOfRangeMessage(prop, shown)); };
    const bool negative = !trimmed.empty() && trimmed[0] == '-';
    // The lowest Comp and Currency lie one unit past minus the largest: the same display.
    auto shownLargest = [&] {
        const std::string sign = negative ? "-" : "";
        return SameText(trimmed, sign + FloatToStrF(LargestOf(type), ffGeneral, DisplayPrecision(type), 0)) ||
               SameText(trimmed, sign + FloatToStr(LargestOf(type)));
    };
    long double special = 0;
    if (SameText(trimmed, "NAN"))
        special = std::numeric_limits<long double>::quiet_NaN();
    else if (SameText(trimmed, "INF") || SameText(trimmed, "-INF"))
        special = std::copysign(std::numeric_limits<long double>::infinity(), negative ? -1.0L : 1.0L);
    if (std::isnan(special) || std::isinf(special)) {
        if (type == ftComp || type == ftCurr)
            outOfRange();
        SetFloatProp(instance, prop, special);
        return;
    }
    if (type == ftComp || type == ftCurr) {
        int64_t units = 0;
        bool overflow = false;
        if (!ReadScaledText(trimmed, type == ftCurr ? 4 : 0, units, overflow))
            (void)StrToFloat(text); // raises the platform's message for the text
        if (overflow) {
            if (!shownLargest())
                outOfRange();
            units = negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
        }
        SetScaledProp(instance, prop, units);
        return;
    }
    auto store = [&](auto number) {
        using T = decltype(number);
        if (!ReadFloatText(trimmed, number))
            (void)StrToFloat(text); // raises the platform's message for the text
        if (std::isinf(number)) {
            if (!shownLargest())
                outOfRange();
            number = negative ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
        }
        SetFloatProp(instance, prop, number);
    };
    if (type == ftSingle)
        store(0.0f);
    else if (type == ftDouble)
        store(0.0);
    else
        store(0.0L);
}

bool SetFloatText(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle&)
{
    RequireWritable(prop);
    StoreFloat(instance, prop, text, text);
    return true;
}

TValueLimits FloatLimits(PPropInfo, const TTextStyle&) { return {22, 0, 0}; }

// Exact: the shortest text that reads back as the same bits, Comp as its integer and
// Currency as its exact decimal.
std::optional<TFormValue> FloatToForm(const TObject* instance, PPropInfo prop)
{
    const TFloatType type = FloatTypeOf(prop);
    if (type == ftComp)
        return IntegerValue(GetScaledProp(instance, prop));
    const long double value = GetFloatProp(instance, prop);
    std::string text;
    switch (type) {
    case ftSingle:
        text = FloatToExactStr(static_cast<float>(value), 15);
        break;
    case ftDouble:
        text = FloatToExactStr(static_cast<double>(value), 15);
        break;
    case ftCurr:
        text = ScaledToStr(GetScaledProp(instance, prop), 4);
        break;
    default:
        text = FloatToExactStr(value, 18);
        break;
    }
    if (std::isnan(value) || std::isinf(value))
        return FormScalar(TFormValueKind::Ident, std::move(text));
    TFormValue result = FormScalar(TFormValueKind::Float, std::move(text));
    result.Float = value;
    return result;
}

void FloatFromForm(TObject* instance, PPropInfo prop, const TFormValue& value)
{
    const bool special = value.Kind == TFormValueKind::Ident &&
                         (SameText(value.Text, "NAN") || SameText(value.Text, "INF") || SameText(value.Text, "-INF"));
    if (value.Kind != TFormValueKind::Integer && value.Kind != TFormValueKind::Unsigned &&
        value.Kind != TFormValueKind::Float && !special)
        WrongKind(prop, value);
    const std::string text = FormText(value);
    StoreFloat(instance, prop, text, text);
}

void CopyFloat(const TObject* from, TObject* to, PPropInfo prop)
{
    if (!prop->Writable())
        return;
    const TFloatType type = FloatTypeOf(prop);
    if (type == ftComp || type == ftCurr)
        SetScaledProp(to, prop, GetScaledProp(from, prop));
    else
        SetFloatProp(to, prop, GetFloatProp(from, prop));
}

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

// A wide string is written with its characters above U+00FF as codes, so the file carries
// it exactly rather than in the 8-bit text GetStrProp gives.
std::optional<TFormValue> StringToForm(const TObject* instance, PPropInfo prop)
{
    TFormValue value = FormScalar(TFormValueKind::String, GetStrProp(instance, prop));
    if (prop->PropType->Kind != tkWString)
        return value;
    std::u16string wide = publish_detail::NarrowToWide(value.Text);
    value.Text.clear();
    if (std::any_of(wide.begin(), wide.end(), [](char16_t c) { return c > 0xFF; }))
        value.WideText = std::move(wide);
    else
        for (char16_t c : wide)
            value.Text += static_cast<char>(c);
    return value;
}

void StringFromForm(TObject* instance, PPropInfo prop, const TFormValue& value)
{
    if (value.Kind != TFormValueKind::String)
        WrongKind(prop, value);
    if (prop->PropType->Kind != tkWString) {
        SetStrProp(instance, prop, NarrowFormText(value));
        return;
    }
    std::u16string wide = value.WideText;
    if (wide.empty())
        for (char c : value.Text)
            wide += static_cast<unsigned char>(c);
    SetStrProp(instance, prop, publish_detail::WideToNarrow(wide));
}

bool StringIsDefault(const TObject* instance, PPropInfo prop) { return GetStrProp(instance, prop).empty(); }

void CopyString(const TObject* from, TObject* to, PPropInfo prop)
{
    if (prop->Writable())
        SetStrProp(to, prop, GetStrProp(from, prop));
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

TValueLimits SetLimits(PPropInfo prop, const TTextStyle&)
{
    const TTypeData* element = GetTypeData(ElementOf(prop));
    return {0, element->MinValue, element->MaxValue};
}

// None when a member has no name: the reader could not read it back.
std::optional<TFormValue> SetToForm(const TObject* instance, PPropInfo prop)
{
    const int64_t value = GetOrdProp(instance, prop);
    TFormValue set = FormScalar(TFormValueKind::Set, "");
    PTypeInfo element = ElementOf(prop);
    for (int bit = 0; bit < 32; ++bit)
        if (value & (int64_t{1} << bit)) {
            std::string ident = element ? GetEnumName(element, bit) : std::string();
            if (ident.empty())
                return std::nullopt;
            set.Elements.push_back(FormScalar(TFormValueKind::Ident, std::move(ident)));
        }
    return set;
}

void SetFromForm(TObject* instance, PPropInfo prop, const TFormValue& value)
{
    if (value.Kind != TFormValueKind::Set)
        WrongKind(prop, value);
    uint32_t bits = 0;
    for (const TFormValue& name : value.Elements) {
        int64_t v = 0;
        if (!EnumNamed(ElementOf(prop), name.Text, v))
            throw EFormValueError(name.Pos, FormatMessage("Property %s of type %s has no value %s",
                                                          {prop->Name, prop->PropType->Name, name.Text}));
        if (v < 0 || v > 31)
            throw EFormValueError(name.Pos, OutOfRangeMessage(prop, name.Text));
        bits |= uint32_t{1} << v;
    }
    SetOrdProp(instance, prop, bits);
}

// ---- Class and method ------------------------------------------------------------------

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
// current object, or of a component of the instance's owner tree. Any other number is not
// known to name a live object, and turning it into a pointer could crash.
bool SetClassText(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle&)
{
    RequireWritable(prop);
    const int64_t reference = StrToInt64(text);
    bool known = reference == 0 || reference == GetOrdProp(instance, prop);
    if (auto* component = dynamic_cast<const TComponent*>(instance); component && !known) {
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

// An object that is not a component belongs to its holder: copied into the other's own
// object. A component is shared: the reference is copied.
void CopyClass(const TObject* from, TObject* to, PPropInfo prop)
{
    TObject* source = GetObjectProp(from, prop);
    TObject* target = GetObjectProp(to, prop);
    auto ownedSource = dynamic_cast<const TPersistent*>(source);
    auto ownedTarget = dynamic_cast<TPersistent*>(target);
    if (ownedSource && ownedTarget && !source->Is<TComponent>() && !target->Is<TComponent>())
        ownedTarget->Assign(ownedSource);
    else if (prop->Writable())
        SetObjectProp(to, prop, source);
}

void CopyMethod(const TObject* from, TObject* to, PPropInfo prop)
{
    if (prop->Writable())
        SetMethodProp(to, prop, GetMethodProp(from, prop));
}

// ---- Kinds without values --------------------------------------------------------------

std::string NoText(const TObject*, PPropInfo, const TTextStyle&) { return {}; }
bool NoSetText(TObject*, PPropInfo, const std::string&, const TTextStyle&) { return false; }
TValueLimits NoLimits(PPropInfo, const TTextStyle&) { return {}; }
std::optional<TFormValue> NoForm(const TObject*, PPropInfo) { return std::nullopt; }
void NoCopy(const TObject*, TObject*, PPropInfo) {}

void NotFromForm(TObject*, PPropInfo prop, const TFormValue& value)
{
    throw EFormValueError(value.Pos, FormatMessage("Property %s of type %s cannot be read from form data",
                                                   {prop->Name, prop->PropType->Name}));
}

// ---- The table -------------------------------------------------------------------------

constexpr TKindOps kInteger{IntegerText, SetIntegerText, IntegerLimits, IntegerToForm,
                            IntegerFromForm, OrdinalIsDefault, CopyOrdinal};
constexpr TKindOps kInt64{Int64Text,     SetInt64Text,     Int64Limits, Int64ToForm,
                          Int64FromForm, OrdinalIsDefault, CopyOrdinal};
constexpr TKindOps kChar{CharText, SetCharText, CharLimits, CharToForm, CharFromForm, OrdinalIsDefault, CopyOrdinal};
constexpr TKindOps kEnum{EnumText, SetEnumText, EnumLimits, EnumToForm, EnumFromForm, OrdinalIsDefault, CopyOrdinal};
constexpr TKindOps kFloat{FloatText, SetFloatText, FloatLimits, FloatToForm, FloatFromForm, NeverDefault, CopyFloat};
constexpr TKindOps kString{StringText,     SetStringText,   StringLimits, StringToForm,
                           StringFromForm, StringIsDefault, CopyString};
constexpr TKindOps kSetOps{SetText, SetSetText, SetLimits, SetToForm, SetFromForm, OrdinalIsDefault, CopyOrdinal};
constexpr TKindOps kClass{ClassText, SetClassText, NoLimits, nullptr, nullptr, NeverDefault, CopyClass};
constexpr TKindOps kMethod{NoText, NoSetText, NoLimits, nullptr, nullptr, NeverDefault, CopyMethod};
constexpr TKindOps kNone{NoText, NoSetText, NoLimits, NoForm, NotFromForm, NeverDefault, NoCopy};

} // namespace

const TKindOps& KindOps(TTypeKind kind)
{
    switch (kind) {
    case tkInteger:
        return kInteger;
    case tkInt64:
        return kInt64;
    case tkChar:
    case tkWChar:
        return kChar;
    case tkEnumeration:
        return kEnum;
    case tkFloat:
        return kFloat;
    case tkString:
    case tkLString:
    case tkWString:
        return kString;
    case tkSet:
        return kSetOps;
    case tkClass:
        return kClass;
    case tkMethod:
        return kMethod;
    default:
        return kNone;
    }
}

const std::string& NarrowFormText(const TFormValue& value)
{
    if (!value.WideText.empty())
        throw EFormValueError(value.WidePos, "Character code out of range");
    return value.Text;
}

TFormValue FormScalar(TFormValueKind kind, std::string text)
{
    TFormValue value;
    value.Kind = kind;
    value.Text = std::move(text);
    return value;
}

std::string DescribeFormValue(const TFormValue& value)
{
    switch (value.Kind) {
    case TFormValueKind::Integer:
    case TFormValueKind::Unsigned:
        return "the number " + FormText(value);
    case TFormValueKind::Float:
        return "the number " + value.Text;
    case TFormValueKind::String:
        return "a string";
    case TFormValueKind::Ident:
        return "the identifier " + value.Text;
    case TFormValueKind::Set:
        return "a set";
    case TFormValueKind::List:
        return "a list";
    case TFormValueKind::Collection:
        return "a collection";
    case TFormValueKind::Item:
        return "an item";
    case TFormValueKind::Binary:
        break;
    }
    return "binary data";
}

} // namespace oi
