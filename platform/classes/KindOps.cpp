// Sections: shared checks; integer; 64-bit integer; character; enumeration; float; string;
// set; class and method; kinds without values; the table; readings shared with edited texts.
#include "platform/classes/KindOps.h"

#include "platform/classes/Component.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"
#include "platform/typinfo/TypeTraits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace oi {

namespace {

// ---- Shared checks ---------------------------------------------------------------------

TFormValue IntegerValue(int64_t number)
{
    // Text stays unset for numbers made here, so code that names the number later goes through
    // FormText.
    TFormValue value;
    value.Kind = TFormValueKind::Integer;
    value.Integer = number;
    return value;
}

// The text a form value is named by in range messages: the number as written.
std::string FormText(const TFormValue& value)
{
    // An Unsigned value keeps its 64 bits in the signed Integer field, so the cast restores the
    // number: a stored -1 gives 18446744073709551615.
    if (value.Kind == TFormValueKind::Unsigned)
        return std::to_string(static_cast<uint64_t>(value.Integer));
    return value.Kind == TFormValueKind::Integer ? IntToStr(value.Integer) : value.Text;
}

// Callers put this last in an if chain and carry on without a return. That works because it throws
// on each call, so the lines after the chain run only with a value of an accepted kind.
[[noreturn]] void WrongKind(PPropInfo prop, const TFormValue& value)
{
    throw EFormValueError(value.Pos, FormatMessage("Property %s of type %s cannot take %s",
                                                   {prop->Name, prop->PropType->Name, DescribeFormValue(value)}));
}

// Integer and character types: the record's limits, a Cardinal's being 0 to 2^32 - 1.
bool OrdinalFits(PPropInfo prop, int64_t value)
{
    // The comparison is made in 64 bits, before any narrowing. For a Cardinal, 4294967295 passes
    // and 4294967296 is refused instead of wrapping to 0.
    const TTypeData* data = GetTypeData(prop->PropType);
    if (data->OrdType == otULong)
        return value >= 0 && value <= std::numeric_limits<uint32_t>::max();
    return value >= data->MinValue && value <= data->MaxValue;
}

// Goes straight from getter to setter with no form value between, so an enumeration or set value
// that has no name, and so no form text, is still copied. A read-only property is skipped without
// an error.
void CopyOrdinal(const TObject* from, TObject* to, PPropInfo prop)
{
    if (prop->Writable())
        SetOrdProp(to, prop, GetOrdProp(from, prop));
}

// Without a declared default the answer is false whatever the value, so even a 0 then counts as a
// value to keep.
bool OrdinalIsDefault(const TObject* instance, PPropInfo prop)
{
    return prop->HasDefault && GetOrdProp(instance, prop) == prop->Default;
}

bool NeverDefault(const TObject*, PPropInfo) { return false; }

// ---- Integer ---------------------------------------------------------------------------

std::optional<TFormValue> IntegerToForm(const TObject* instance, PPropInfo prop)
{
    const int64_t value = GetOrdProp(instance, prop);
    // A type may name some of its numbers. The name function takes 32 bits, hence the range test
    // before the cast: a Cardinal of 4294967295 would otherwise be looked up as -1 and could get
    // that number's name. A number without a name is written as digits.
    if (TIntToIdent intToIdent = GetTypeData(prop->PropType)->IntToIdent) {
        std::string ident;
        if (value >= INT32_MIN && value <= INT32_MAX && intToIdent(static_cast<int32_t>(value), ident))
            return FormScalar(TFormValueKind::Ident, std::move(ident));
    }
    return IntegerValue(value);
}

// An identifier counts only if the type has a name function and that function knows it; otherwise
// it is a wrong kind. An Unsigned value lies above the signed 64-bit range, so it is reported as
// out of range and not as a wrong kind.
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
    // Named numbers pass the same check as digits, and the message shows the name as written. The
    // check comes before the setter, so a refused value leaves the property as it was.
    CheckOrdinalRange(prop, number, FormText(value));
    SetOrdProp(instance, prop, number);
}

// ---- 64-bit integer --------------------------------------------------------------------

std::optional<TFormValue> Int64ToForm(const TObject* instance, PPropInfo prop)
{
    TFormValue value = IntegerValue(GetOrdProp(instance, prop));
    // The upper half of the unsigned range reads as negative in int64_t. Marking it Unsigned makes
    // 2^64 - 1 come out as 18446744073709551615 and not -1; smaller numbers need no mark.
    if (IsUnsignedInt64(prop->PropType) && value.Integer < 0)
        value.Kind = TFormValueKind::Unsigned;
    return value;
}

void Int64FromForm(TObject* instance, PPropInfo prop, const TFormValue& value)
{
    if (value.Kind != TFormValueKind::Integer && value.Kind != TFormValueKind::Unsigned)
        WrongKind(prop, value);
    // The number is turned back into text so that form files and edited texts share the range
    // rules of Int64FromText.
    SetOrdProp(instance, prop, Int64FromText(prop, FormText(value)));
}

// ---- Character -------------------------------------------------------------------------

std::optional<TFormValue> CharToForm(const TObject* instance, PPropInfo prop)
{
    const int64_t code = GetOrdProp(instance, prop);
    // Codes up to 255 fit one byte and become a one-character string. A larger one, such as 8364
    // (U+20AC), is written as a plain number, which CharFromForm also accepts.
    if (code >= 0 && code <= 255)
        return FormScalar(TFormValueKind::String, std::string(1, static_cast<char>(code)));
    return IntegerValue(code);
}

void CharFromForm(TObject* instance, PPropInfo prop, const TFormValue& value)
{
    // The code comes from a string of exactly one character, narrow or wide, or from a number; an
    // empty or longer string is a wrong kind. The cast through unsigned char makes byte E9 give
    // 233 and not a negative code.
    int64_t code = 0;
    if (value.Kind == TFormValueKind::String && value.WideText.empty() && value.Text.size() == 1)
        code = static_cast<unsigned char>(value.Text[0]);
    else if (value.Kind == TFormValueKind::String && value.WideText.size() == 1)
        code = value.WideText[0];
    else if (value.Kind == TFormValueKind::Integer)
        code = value.Integer;
    else
        WrongKind(prop, value);
    // A wide character has nothing in Text to show, so the message names it by its code, for
    // example #8364.
    CheckOrdinalRange(prop, code, value.WideText.empty() ? FormText(value) : "#" + IntToStr(code));
    SetOrdProp(instance, prop, code);
}

// ---- Enumeration -----------------------------------------------------------------------

std::optional<TFormValue> EnumToForm(const TObject* instance, PPropInfo prop)
{
    // A value without a name gives no form value at all, since EnumFromForm accepts identifiers
    // and would refuse a number.
    std::string ident = GetEnumName(prop->PropType, GetOrdProp(instance, prop));
    if (ident.empty())
        return std::nullopt;
    return FormScalar(TFormValueKind::Ident, std::move(ident));
}

// The value of one of `type`'s names, ASCII case ignored; false when none matches.
bool EnumNamed(PTypeInfo type, std::string_view name, int64_t& value)
{
    // A set type may have no element type, and SetFromForm passes that null on; no name matches
    // then.
    if (!type)
        return false;
    const TTypeData* data = GetTypeData(type);
    for (size_t i = 0; i < data->NameList.size(); ++i)
        if (SameText(data->NameList[i], name)) {
            // Names are stored from the lowest value up, so the index is an offset: with MinValue
            // 2, the second name (index 1) stands for 3.
            value = int64_t{data->MinValue} + static_cast<int64_t>(i);
            return true;
        }
    return false;
}

// No range check is needed after the lookup, because the number is derived from the type's own
// name list. An unknown name gets a message of its own, apart from that for a wrong kind.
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

// Exact: the shortest text that reads back as the same bits, Comp as its integer and
// Currency as its exact decimal.
std::optional<TFormValue> FloatToForm(const TObject* instance, PPropInfo prop)
{
    const TFloatType type = FloatTypeOf(prop);
    // Comp is a 64-bit integer, so it is read as one and skips the floating-point formatting
    // below.
    if (type == ftComp)
        return IntegerValue(GetScaledProp(instance, prop));
    const long double value = GetFloatProp(instance, prop);
    std::string text;
    // The value is cast back to the property's own width before formatting. The shortest text for
    // a Single 0.1 is then 0.1; formatted as long double it would show the digits of the Single's
    // rounding error.
    switch (type) {
    case ftSingle:
        text = FloatToExactStr(static_cast<float>(value), 15);
        break;
    case ftDouble:
        text = FloatToExactStr(static_cast<double>(value), 15);
        break;
    case ftCurr:
        // Currency counts ten-thousandths, so 12345 units are written as 1.2345 without passing
        // through binary fractions.
        text = ScaledToStr(GetScaledProp(instance, prop), 4);
        break;
    default:
        text = FloatToExactStr(value, 18);
        break;
    }
    // NaN and the infinities have no digits and are written as identifiers, which FloatFromForm
    // admits by name.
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
    // The text is converted, not the long double in value.Float, so the number is rounded once,
    // straight to the property's type.
    StoreFloatText(instance, prop, FormText(value));
}

void CopyFloat(const TObject* from, TObject* to, PPropInfo prop)
{
    if (!prop->Writable())
        return;
    // Comp and Currency are copied as their 64-bit count. Where long double is no wider than
    // double, a count above 2^53 could be rounded on the way.
    const TFloatType type = FloatTypeOf(prop);
    if (type == ftComp || type == ftCurr)
        SetScaledProp(to, prop, GetScaledProp(from, prop));
    else
        SetFloatProp(to, prop, GetFloatProp(from, prop));
}

// ---- String ----------------------------------------------------------------------------

// A wide string is written with its characters above U+00FF as codes, so the file carries
// it exactly rather than in the 8-bit text GetStrProp gives.
std::optional<TFormValue> StringToForm(const TObject* instance, PPropInfo prop)
{
    TFormValue value = FormScalar(TFormValueKind::String, GetStrProp(instance, prop));
    if (prop->PropType->Kind != tkWString)
        return value;
    std::u16string wide = publish_detail::NarrowToWide(value.Text);
    // From here exactly one field carries the characters: WideText for the whole string if any
    // character lies above U+00FF, otherwise Text with one byte per character. For U+00E9 followed
    // by U+20AC, both go to WideText; U+00E9 alone becomes the byte E9 in Text. StringFromForm
    // relies on this when it looks at WideText first.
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
        // A narrow property cannot hold wide characters, so NarrowFormText raises for them before
        // the setter is called.
        SetStrProp(instance, prop, NarrowFormText(value));
        return;
    }
    // If there are no wide characters, each byte of Text is a character code, not part of a
    // multi-byte sequence. The cast through unsigned char turns byte E9 into U+00E9; a signed char
    // would give U+FFE9.
    std::u16string wide = value.WideText;
    if (wide.empty())
        for (char c : value.Text)
            wide += static_cast<unsigned char>(c);
    SetStrProp(instance, prop, publish_detail::WideToNarrow(wide));
}

// An empty string is the default whatever the property declares; HasDefault is not consulted.
bool StringIsDefault(const TObject* instance, PPropInfo prop) { return GetStrProp(instance, prop).empty(); }

void CopyString(const TObject* from, TObject* to, PPropInfo prop)
{
    if (prop->Writable())
        SetStrProp(to, prop, GetStrProp(from, prop));
}

// ---- Set -------------------------------------------------------------------------------

PTypeInfo ElementOf(PPropInfo prop) { return GetTypeData(prop->PropType)->CompType; }

// None when a member has no name: the reader could not read it back.
std::optional<TFormValue> SetToForm(const TObject* instance, PPropInfo prop)
{
    const int64_t value = GetOrdProp(instance, prop);
    TFormValue set = FormScalar(TFormValueKind::Set, "");
    PTypeInfo element = ElementOf(prop);
    // A bit's number is the ordinal of its member: the value 5 has bits 0 and 2 and lists the
    // names of ordinals 0 and 2. An empty set still returns a value, with no elements.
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
    // The bits are gathered first and stored once, so a bad name halfway through leaves the
    // property unchanged.
    uint32_t bits = 0;
    for (const TFormValue& name : value.Elements) {
        int64_t v = 0;
        if (!EnumNamed(ElementOf(prop), name.Text, v))
            throw EFormValueError(name.Pos, FormatMessage("Property %s of type %s has no value %s",
                                                          {prop->Name, prop->PropType->Name, name.Text}));
        // An element type may have ordinals outside the 32 bits of the mask, and shifting by such
        // a number would be undefined.
        if (v < 0 || v > 31)
            throw EFormValueError(name.Pos, OutOfRangeMessage(prop, name.Text));
        // A name given twice sets the same bit again and does no harm.
        bits |= uint32_t{1} << v;
    }
    SetOrdProp(instance, prop, bits);
}

// ---- Class and method ------------------------------------------------------------------

// An object that is not a component belongs to its holder: copied into the other's own
// object. A component is shared: the reference is copied.
void CopyClass(const TObject* from, TObject* to, PPropInfo prop)
{
    TObject* source = GetObjectProp(from, prop);
    TObject* target = GetObjectProp(to, prop);
    // A cast of a null object gives null, so a missing object on either side leads to the
    // reference branch below.
    auto ownedSource = dynamic_cast<const TPersistent*>(source);
    auto ownedTarget = dynamic_cast<TPersistent*>(target);
    // Assign changes the contents of the target's object and not the reference, so this branch
    // also serves read-only properties. The reference branch calls the setter and therefore needs
    // a writable one; a null source is passed on as null.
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

std::optional<TFormValue> NoForm(const TObject*, PPropInfo) { return std::nullopt; }
void NoCopy(const TObject*, TObject*, PPropInfo) {}

// The message names the property's type and not the value, because no form value would be accepted
// here.
void NotFromForm(TObject*, PPropInfo prop, const TFormValue& value)
{
    throw EFormValueError(value.Pos, FormatMessage("Property %s of type %s cannot be read from form data",
                                                   {prop->Name, prop->PropType->Name}));
}

// ---- The table -------------------------------------------------------------------------

constexpr TKindOps kInteger{IntegerToForm, IntegerFromForm, OrdinalIsDefault, CopyOrdinal};
constexpr TKindOps kInt64{Int64ToForm, Int64FromForm, OrdinalIsDefault, CopyOrdinal};
constexpr TKindOps kChar{CharToForm, CharFromForm, OrdinalIsDefault, CopyOrdinal};
constexpr TKindOps kEnum{EnumToForm, EnumFromForm, OrdinalIsDefault, CopyOrdinal};
// A float is never reported as default, so 0.0 counts as a value like the others.
constexpr TKindOps kFloat{FloatToForm, FloatFromForm, NeverDefault, CopyFloat};
constexpr TKindOps kString{StringToForm, StringFromForm, StringIsDefault, CopyString};
// A set's default is compared as a whole bit mask, which is why it shares the ordinal functions.
constexpr TKindOps kSetOps{SetToForm, SetFromForm, OrdinalIsDefault, CopyOrdinal};
// The two form functions are null for classes and methods, so callers must deal with these
// families before calling through the table.
constexpr TKindOps kClass{nullptr, nullptr, NeverDefault, CopyClass};
constexpr TKindOps kMethod{nullptr, nullptr, NeverDefault, CopyMethod};
// Each slot is filled, so callers can use the table for an unknown kind without a test: it writes
// nothing, copies nothing and refuses to read.
constexpr TKindOps kNone{NoForm, NotFromForm, NeverDefault, NoCopy};

// In the order of TKindFamily.
constexpr const TKindOps* kByFamily[] = {&kNone,  &kInteger, &kInt64, &kChar,  &kEnum,
                                         &kFloat, &kString,  &kSetOps, &kClass, &kMethod};
// Catches a family added at the end of the enumeration without a row here. It compares counts
// only, so two swapped rows would still compile; the order has to be kept by hand.
static_assert(std::size(kByFamily) == static_cast<size_t>(TKindFamily::Method) + 1);

} // namespace

// Kinds that share their handling fall together, such as the three string kinds. StringToForm and
// StringFromForm tell wide strings apart again by the type's own kind.
TKindFamily KindFamily(TTypeKind kind)
{
    switch (kind) {
    case tkInteger:
        return TKindFamily::Integer;
    case tkInt64:
        return TKindFamily::Int64;
    case tkChar:
    case tkWChar:
        return TKindFamily::Char;
    case tkEnumeration:
        return TKindFamily::Enum;
    case tkFloat:
        return TKindFamily::Float;
    case tkString:
    case tkLString:
    case tkWString:
        return TKindFamily::String;
    case tkSet:
        return TKindFamily::Set;
    case tkClass:
        return TKindFamily::Class;
    case tkMethod:
        return TKindFamily::Method;
    default:
        return TKindFamily::None;
    }
}

// KindFamily returns enumerators of TKindFamily, whose count the table matches, so the index stays
// in range. The reference is to static data and can be kept.
const TKindOps& KindOps(TTypeKind kind) { return *kByFamily[static_cast<size_t>(KindFamily(kind))]; }

// ---- Readings shared with edited texts ------------------------------------------------

void CheckOrdinalRange(PPropInfo prop, int64_t value, const std::string& shown)
{
    // The text in shown serves the message alone, so a caller may pass an identifier or a
    // character code in place of the number.
    if (!OrdinalFits(prop, value))
        throw EConvertError(OutOfRangeMessage(prop, shown));
}

int64_t Int64FromText(PPropInfo prop, const std::string& text)
{
    const TTypeData* data = GetTypeData(prop->PropType);
    if (IsUnsignedInt64(prop->PropType)) {
        uint64_t value = 0;
        // Numbers above 2^63 - 1 are kept as their bit pattern, so 18446744073709551615 returns
        // -1; Int64ToForm reverses this.
        if (TryStrToUInt64(text, value))
            return static_cast<int64_t>(value);
        // A text that fails as unsigned but reads as signed is a negative number, such as -5: well
        // formed, but out of range.
        int64_t negative = 0;
        if (TryStrToInt64(text, negative))
            throw EConvertError(OutOfRangeMessage(prop, text));
        // Both attempts have failed by now, so this call is made for the conversion error it
        // raises.
        return StrToInt64(text);
    }
    const int64_t value = StrToInt64(text);
    // The limits come from the type, so a type declared narrower than 64 bits is held to its own
    // range.
    if (value < data->MinInt64Value || value > data->MaxInt64Value)
        throw EConvertError(OutOfRangeMessage(prop, text));
    return value;
}

void StoreFloatText(TObject* instance, PPropInfo prop, const std::string& text, TShownEnd shownEnd)
{
    const TFloatType type = FloatTypeOf(prop);
    const std::string trimmed = Trim(text);
    auto outOfRange = [&] { throw EConvertError(OutOfRangeMessage(prop, text)); };
    const bool negative = !trimmed.empty() && trimmed[0] == '-';
    // Asked only after an overflow. A shown text can be rounded past the limit: the largest
    // Double, 1.7976931348623157E308, becomes 1.79769313486232E308 at 15 digits, which no Double
    // can hold. If the callback accepts the text, the limit itself is stored; without a callback
    // the text is out of range.
    auto shownLargest = [&] { return shownEnd && shownEnd(type, trimmed); };
    long double special = 0;
    if (SameText(trimmed, "NAN"))
        special = std::numeric_limits<long double>::quiet_NaN();
    else if (SameText(trimmed, "INF") || SameText(trimmed, "-INF"))
        special = std::copysign(std::numeric_limits<long double>::infinity(), negative ? -1.0L : 1.0L);
    // The initial 0 means that no special name was found. These names are settled first, so that
    // an infinity met further down can only come from a number that is too large.
    if (std::isnan(special) || std::isinf(special)) {
        // Comp and Currency are stored as integers and have no pattern for NaN or infinity.
        if (type == ftComp || type == ftCurr)
            outOfRange();
        SetFloatProp(instance, prop, special);
        return;
    }
    if (type == ftComp || type == ftCurr) {
        int64_t units = 0;
        bool overflow = false;
        // The text is read straight into units, four decimals for Currency and none for Comp: 1.5
        // becomes 15000 as Currency.
        if (!ReadScaledText(trimmed, type == ftCurr ? 4 : 0, units, overflow))
            (void)StrToFloat(text); // raises the platform's message for the text
        if (overflow) {
            if (!shownLargest())
                outOfRange();
            // The sign of the text picks the end; for Currency the largest count is
            // 922337203685477.5807.
            units = negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
        }
        SetScaledProp(instance, prop, units);
        return;
    }
    // The argument's type decides the width the text is read in, so a Single is rounded once and
    // not first through a wider type.
    auto store = [&](auto number) {
        using T = decltype(number);
        if (!ReadFloatText(trimmed, number))
            (void)StrToFloat(text); // raises the platform's message for the text
        if (std::isinf(number)) {
            if (!shownLargest())
                outOfRange();
            // lowest() is the most negative number; min() would be the smallest positive one for a
            // floating type.
            number = negative ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
        }
        SetFloatProp(instance, prop, number);
    };
    // The zeros passed here carry only their type. Comp and Currency have already returned, so the
    // last branch serves the remaining, widest type.
    if (type == ftSingle)
        store(0.0f);
    else if (type == ftDouble)
        store(0.0);
    else
        store(0.0L);
}

const std::string& NarrowFormText(const TFormValue& value)
{
    // The error is placed at WidePos and not at the start of the value. The returned reference
    // points into value and is valid only as long as value is.
    if (!value.WideText.empty())
        throw EFormValueError(value.WidePos, "Character code out of range");
    return value.Text;
}

TFormValue FormScalar(TFormValueKind kind, std::string text)
{
    // The position and number fields keep their initial values; a caller that needs one sets it
    // afterwards, as FloatToForm does with Float.
    TFormValue value;
    value.Kind = kind;
    value.Text = std::move(text);
    return value;
}

std::string DescribeFormValue(const TFormValue& value)
{
    // Each text completes the sentence "cannot take ..." in WrongKind. There is no default branch,
    // so a compiler can warn when a new kind is not handled; Binary leaves the switch so that the
    // function ends in a return.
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
