/*
 * Reads and writes published properties of live objects through each property's accessor. A caller
 * finds a descriptor with GetPropInfo or GetPropList and passes it with an object to a typed get
 * or set function. Reads go through Reader and writes through Writer, which check the pair and
 * hand back the accessor that does the work. Beside these stand the raising helpers of
 * publish_detail, an 8-bit form for wide strings, and the conversions between enumeration values
 * and names. The installed reference check is the only state kept here.
 */
#include "platform/typinfo/PropAccess.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <cstdio>
#include <cstdlib>

namespace oi {

namespace {

// Null means no check is installed. Constant initialisation sets it before any start-up code runs,
// so a check installed by another file's initialiser is not overwritten.
constinit TReferenceCheck gReferenceCheck = nullptr;

const TPropAccessor& Reader(const TObject* instance, PPropInfo prop)
{
    if (!instance || !prop || !prop->Access)
        throw EPropertyError("Property access needs an instance and a property");
    // An accessor casts the instance to its declaring class; anything else must not reach it.
    if (!instance->InheritsFrom(prop->DeclaringClass))
        throw EPropertyError(FormatMessage("%s has no property %s of class %s",
                                           {instance->ClassName(), prop->Name, prop->DeclaringClass->ClassName()}));
    return *prop->Access;
}

// Reader runs first, so a null property or an object of the wrong class raises its own error
// before CanWrite is asked.
const TPropAccessor& Writer(TObject* instance, PPropInfo prop)
{
    const TPropAccessor& access = Reader(instance, prop);
    if (!access.CanWrite())
        publish_detail::RaiseReadOnly(prop);
    return access;
}

} // namespace

namespace publish_detail {

void RaiseBadClassValue(const TPropInfo* info)
{
    throw EPropertyError(FormatMessage("Property %s accepts only objects of class %s",
                                       {info->Name, info->PropType->Name}));
}

void RaiseOutOfRange(const TPropInfo* info, const std::string& value)
{
    throw EPropertyError(OutOfRangeMessage(info, value));
}

void RaiseReadOnly(const TPropInfo* info)
{
    throw EPropertyError(FormatMessage("Property %s is read-only", {info ? info->Name : std::string("?")}));
}

void RaiseBadDefault(const TMetaClass& meta, const TPropInfo& info, PTypeInfo given)
{
    throw EPropertyError(FormatMessage("Class %s publishes property %s with a default of type %s; the property is of type %s",
                                       {meta.ClassName(), info.Name, given->Name, info.PropType->Name}));
}

void RaiseInexactDefault(const TMetaClass& meta, const TPropInfo& info, const std::string& given)
{
    throw EPropertyError(FormatMessage("Class %s publishes property %s with the default %s, which its type %s cannot hold",
                                       {meta.ClassName(), info.Name, given, info.PropType->Name}));
}

TClass DescribeAtStartUp(TClass cls)
{
    try {
        cls->SortedProperties();
    } catch (const std::exception& e) {
        // Nothing can catch an error raised while the program starts: say it, then stop.
        std::fprintf(stderr, "The class %s cannot be published: %s\n", cls->ClassName().c_str(), e.what());
        // abort need not flush open streams, so the message is pushed out first.
        std::fflush(stderr);
        std::abort();
    }
    return cls;
}

namespace {

bool IsAsciiDigit(char16_t c) { return c >= '0' && c <= '9'; }

// The length of a "#n;" code (n decimal, at most 65535) at the start of `text`; 0 when none.
size_t CodeLength(std::string_view text, unsigned& code)
{
    if (text.empty() || text[0] != '#')
        return 0;
    code = 0;
    size_t i = 1;
    // Reads at most six digits, one more than 65535 needs, so the sum cannot overflow. Five digits
    // leave i at 6; a sixth makes it 7, which the test below rejects. "#8364;" gives code 8364 and
    // length 6.
    for (; i < text.size() && i <= 6 && IsAsciiDigit(text[i]); ++i)
        code = code * 10 + static_cast<unsigned>(text[i] - '0');
    if (i == 1 || i > 6 || i >= text.size() || text[i] != ';' || code > 0xFFFF)
        return 0;
    return i + 1;
}

// Whether a "#" before `rest` would read as a code: digits, then ";".
bool LooksLikeCode(std::u16string_view rest)
{
    // Sets no limit on the digits, so it also matches runs that CodeLength rejects. The extra
    // escape does no harm: "#1234567;" is written as "#35;1234567;" and reads back unchanged.
    size_t i = 0;
    while (i < rest.size() && IsAsciiDigit(rest[i]))
        ++i;
    return i > 0 && i < rest.size() && rest[i] == ';';
}

} // namespace

// A wide string's 8-bit text, what GetStrProp gives and SetStrProp takes: characters up to
// U+00FF as their byte, others as "#n;" (n the decimal code), and a "#" that would read as
// such a code as "#35;". So every UTF-16 code unit survives, and a text without such codes
// reads as Latin-1.
std::string WideToNarrow(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // U+20AC becomes "#8364;". The literal text "#65;" becomes "#35;65;", which reads back as
        // "#65;" and not as "A". A "#" without digits and ";" after it stays as it is.
        if (c > 0xFF || (c == '#' && LooksLikeCode(std::u16string_view(text).substr(i + 1))))
            out += '#' + std::to_string(static_cast<unsigned>(c)) + ';';
        else
            out.push_back(static_cast<char>(c));
    }
    return out;
}

std::u16string NarrowToWide(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned code = 0;
        // A length of 0 means no code starts here, and the byte is taken as it stands, so each
        // pass moves forward by at least one.
        if (size_t length = CodeLength(std::string_view(text).substr(i), code)) {
            out.push_back(static_cast<char16_t>(code));
            i += length;
        } else {
            // The unsigned cast turns byte 0xE9 into U+00E9; a signed char would widen to U+FFE9.
            out.push_back(static_cast<unsigned char>(text[i++]));
        }
    }
    return out;
}

} // namespace publish_detail

// Call it with a null list to get the count, then with an array of at least that many entries: the
// array's size is not checked. Null or a type of another kind gives 0.
int GetPropList(PTypeInfo typeInfo, TTypeKinds kinds, PPropInfo* list)
{
    if (!typeInfo || typeInfo->Kind != tkClass)
        return 0;
    int count = 0;
    for (PPropInfo p : typeInfo->Data.ClassType->SortedProperties())
        if (kinds.Contains(p->PropType->Kind)) {
            if (list)
                list[count] = p;
            ++count;
        }
    return count;
}

// Unlike the overload above, this one needs a class that is not null.
std::vector<PPropInfo> GetPropList(TClass cls, TTypeKinds kinds)
{
    std::vector<PPropInfo> list;
    for (PPropInfo p : cls->SortedProperties())
        if (kinds.Contains(p->PropType->Kind))
            list.push_back(p);
    return list;
}

PPropInfo GetPropInfo(PTypeInfo typeInfo, std::string_view name)
{
    if (!typeInfo || typeInfo->Kind != tkClass)
        return nullptr;
    return typeInfo->Data.ClassType->FindProperty(name);
}

PPropInfo GetPropInfo(const TObject* instance, std::string_view name)
{
    // Searches from the run-time class, so properties that a descendant publishes are found
    // through a base pointer too.
    return instance ? instance->ClassType()->FindProperty(name) : nullptr;
}

int64_t GetOrdProp(const TObject* instance, PPropInfo prop) { return Reader(instance, prop).GetOrd(instance); }

void SetReferenceCheck(TReferenceCheck check) { gReferenceCheck = check; }

void SetOrdProp(TObject* instance, PPropInfo prop, int64_t value)
{
    // The order matters: Writer first, so the reference check sees only a writable property on an
    // object of its class; then the check, which can still throw before SetOrd changes anything.
    // The value 0 is the null reference and skips the check.
    const TPropAccessor& access = Writer(instance, prop);
    if (value != 0 && gReferenceCheck && prop->PropType->Kind == tkClass)
        gReferenceCheck(instance, prop, reinterpret_cast<TObject*>(static_cast<intptr_t>(value)));
    access.SetOrd(instance, value);
}

TObject* GetObjectProp(const TObject* instance, PPropInfo prop)
{
    // Without this test an integer property's value would be turned into a pointer. A null
    // property passes on to Reader, which raises the error.
    if (prop && prop->PropType->Kind != tkClass)
        throw EPropertyError(FormatMessage("Property %s is not an object property", {prop->Name}));
    return reinterpret_cast<TObject*>(static_cast<intptr_t>(GetOrdProp(instance, prop)));
}

void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value)
{
    if (prop && prop->PropType->Kind != tkClass)
        throw EPropertyError(FormatMessage("Property %s is not an object property", {prop->Name}));
    SetOrdProp(instance, prop, static_cast<int64_t>(reinterpret_cast<intptr_t>(value)));
}

std::string GetStrProp(const TObject* instance, PPropInfo prop) { return Reader(instance, prop).GetStr(instance); }
void SetStrProp(TObject* instance, PPropInfo prop, const std::string& value) { Writer(instance, prop).SetStr(instance, value); }
long double GetFloatProp(const TObject* instance, PPropInfo prop) { return Reader(instance, prop).GetFloat(instance); }
void SetFloatProp(TObject* instance, PPropInfo prop, long double value) { Writer(instance, prop).SetFloat(instance, value); }
TMethod GetMethodProp(const TObject* instance, PPropInfo prop) { return Reader(instance, prop).GetMethod(instance); }
void SetMethodProp(TObject* instance, PPropInfo prop, const TMethod& value) { Writer(instance, prop).SetMethod(instance, value); }
// Goes through Reader, not Writer, so CanWrite is not asked; the accessor's Reset decides what
// happens.
void ResetProp(TObject* instance, PPropInfo prop) { Reader(instance, prop).Reset(instance); }
std::unique_ptr<TPropWatch> WatchProp(TObject* instance, PPropInfo prop, std::function<void()> changed)
{
    return Reader(instance, prop).Watch(instance, std::move(changed));
}
int64_t GetScaledProp(const TObject* instance, PPropInfo prop) { return Reader(instance, prop).GetScaled(instance); }
void SetScaledProp(TObject* instance, PPropInfo prop, int64_t value) { Writer(instance, prop).SetScaled(instance, value); }

std::string OutOfRangeMessage(PPropInfo prop, const std::string& value)
{
    return FormatMessage("Value %s is out of range for property %s of type %s",
                         {value, prop->Name, prop->PropType->Name});
}

std::string GetEnumName(PTypeInfo typeInfo, int64_t value)
{
    if (!typeInfo)
        return {};
    if (typeInfo->Kind == tkInteger || (typeInfo->Kind == tkInt64 && !IsUnsignedInt64(typeInfo)))
        return IntToStr(value);
    // The same 64 bits read as unsigned: a stored -1 prints as 18446744073709551615.
    if (typeInfo->Kind == tkInt64)
        return std::to_string(static_cast<uint64_t>(value));
    if (typeInfo->Kind != tkEnumeration)
        return {};
    const TTypeData& data = typeInfo->Data;
    // Testing the range first keeps the subtraction below from going negative and wrapping to a
    // huge index.
    if (value < data.MinValue || value > data.MaxValue)
        return {};
    // Names are stored from MinValue on: with MinValue 1, value 3 is at index 2. A name list
    // shorter than the range gives an empty name.
    size_t index = static_cast<size_t>(value - data.MinValue);
    return index < data.NameList.size() ? data.NameList[index] : std::string();
}

int GetEnumValue(PTypeInfo typeInfo, std::string_view name)
{
    if (!typeInfo || typeInfo->Kind != tkEnumeration)
        return -1;
    const TTypeData& data = typeInfo->Data;
    // The first match wins, and its index is shifted back by MinValue, the reverse of GetEnumName.
    for (size_t i = 0; i < data.NameList.size(); ++i)
        if (SameText(data.NameList[i], name))
            return data.MinValue + static_cast<int>(i);
    return -1;
}

bool IsStoredProp(const TObject* instance, PPropInfo prop)
{
    if (!prop->Stored)
        return false;
    // The flag alone can rule storing out; the rule is asked only when the flag is on, and no rule
    // means stored. The property must not be null here.
    return !prop->StoredRule || prop->StoredRule->IsStored(instance);
}

} // namespace oi
