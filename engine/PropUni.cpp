// The property engine. Sections: registries; value texts (one rule per kind, shared by the
// snapshot and the writer); snapshot; writer.
#include "engine/PropUni.h"

#include "platform/classes/Component.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Cursors.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

namespace oi {

// ---- Registries ----------------------------------------------------------------------

constinit const std::string_view ModalResultNames[11] = {"mrNone", "mrOk",  "mrCancel", "mrAbort",
                                                         "mrRetry", "mrIgnore", "mrYes", "mrNo",
                                                         "mrAll", "mrNoToAll", "mrYesToAll"};

namespace {

struct TRegistries {
    TPropertyEdit* FirstEdit = nullptr;
    TPropertyEdit* LastEdit = nullptr;
    TFilteredProp* FirstFiltered = nullptr;
    TFilteredProp* LastFiltered = nullptr;
    uint64_t Generation = 1; // counts editor registrations
};

template <class R>
void Append(R*& first, R*& last, R* record)
{
    if (!first)
        first = record;
    if (last)
        last->Next = record;
    record->Next = nullptr;
    record->Prev = last;
    last = record;
}

TFilteredProp* AppendFiltered(TRegistries& r, const std::string& propName, std::span<const std::string_view> names,
                              int32_t minValue, int32_t maxValue, TFilteredNameProc nameFunc)
{
    auto* record = new TFilteredProp();
    record->PropName = propName;
    record->Names = names;
    record->MinValue = minValue;
    record->MaxValue = maxValue;
    record->NameFunc = nameFunc ? nameFunc : &DefaultFilteredName;
    Append(r.FirstFiltered, r.LastFiltered, record);
    return record;
}

// Started on first use, so a module that registers during static initialisation finds the
// registries ready whatever the link order. The records stay reachable until exit and are
// never freed: a static destructor of another module may still look them up.
TRegistries& Registries()
{
    static TRegistries* const registries = [] {
        auto* r = new TRegistries();
        AppendFiltered(*r, "ModalResult", ModalResultNames, 0, 10, nullptr);
        return r;
    }();
    return *registries;
}

} // namespace

TPropertyEdit* RegisterPropertyEditor(const std::string& TypeName, TPropertyEditorProc Handler)
{
    TRegistries& r = Registries();
    auto* record = new TPropertyEdit();
    record->TypeName = TypeName;
    record->Handler = Handler;
    Append(r.FirstEdit, r.LastEdit, record);
    ++r.Generation;
    return record;
}

TPropertyEdit* FindPropertyEditor(std::string_view TypeName)
{
    // Equal texts have equal lengths; most records are passed over on that alone.
    for (TPropertyEdit* p = Registries().FirstEdit; p; p = p->Next)
        if (p->TypeName.size() == TypeName.size() && SameText(p->TypeName, TypeName))
            return p;
    return nullptr;
}

TFilteredProp* RegisterFilteredProp(const std::string& PropName, std::span<const std::string_view> Names,
                                    int32_t MinValue, int32_t MaxValue, TFilteredNameProc NameFunc)
{
    return AppendFiltered(Registries(), PropName, Names, MinValue, MaxValue, NameFunc);
}

TFilteredProp* FindFilteredProp(std::string_view PropName)
{
    for (TFilteredProp* p = Registries().FirstFiltered; p; p = p->Next)
        if (p->PropName.size() == PropName.size() && SameText(p->PropName, PropName))
            return p;
    return nullptr;
}

void DefaultFilteredName(int32_t Index, const TFilteredProp* Filter, std::string& Name)
{
    if (Filter && Index >= 0 && Index <= Filter->MaxValue && static_cast<size_t>(Index) < Filter->Names.size())
        Name = Filter->Names[static_cast<size_t>(Index)];
    else
        Name = IntToStr(Index);
}

TPropertyEdit* FirstPropertyEdit() { return Registries().FirstEdit; }
TPropertyEdit* LastPropertyEdit() { return Registries().LastEdit; }
TFilteredProp* FirstFilteredProp() { return Registries().FirstFiltered; }
TFilteredProp* LastFilteredProp() { return Registries().LastFiltered; }

// ---- Value texts: one rule per kind, shared by the snapshot and the writer -------------

namespace {

// True when `name` holds `upper` at `at`, ASCII letters compared upper-cased.
bool HoldsAt(std::string_view name, size_t at, std::string_view upper)
{
    if (name.size() - at < upper.size())
        return false;
    for (size_t i = 0; i < upper.size(); ++i) {
        char c = name[at + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i])
            return false;
    }
    return true;
}

enum class TIntegerStyle { Colour, Cursor, Number };

// By the property's name, upper-cased: "COLOR" anywhere makes a colour, else "CURSOR" a cursor.
TIntegerStyle IntegerStyle(PPropInfo prop)
{
    std::string_view name = prop->Name;
    bool cursor = false;
    for (size_t i = 0; i < name.size(); ++i)
        if ((name[i] | 0x20) == 'c') {
            if (HoldsAt(name, i, "COLOR"))
                return TIntegerStyle::Colour;
            cursor = cursor || HoldsAt(name, i, "CURSOR");
        }
    return cursor ? TIntegerStyle::Cursor : TIntegerStyle::Number;
}

bool IsBooleanType(PTypeInfo type)
{
    static const PTypeInfo boolean = TypeInfoOf<bool>();
    return type == boolean || SameText(type->Name, "BOOLEAN");
}

std::string IntegerText(int64_t value, TIntegerStyle style)
{
    switch (style) {
    case TIntegerStyle::Colour:
        return ColorToString(static_cast<TColor>(static_cast<int32_t>(value)));
    case TIntegerStyle::Cursor:
        return CursorToString(static_cast<TCursor>(static_cast<int16_t>(value)));
    case TIntegerStyle::Number:
        break;
    }
    return IntToStr(value);
}

int64_t TextToInteger(const std::string& text, TIntegerStyle style)
{
    switch (style) {
    case TIntegerStyle::Colour:
        return StringToColor(text);
    case TIntegerStyle::Cursor:
        return StringToCursor(text);
    case TIntegerStyle::Number:
        break;
    }
    return StrToInt(text);
}

std::string CharText(int64_t code)
{
    if (code < 32 || code > 127)
        return "#" + IntToStr(code);
    return std::string(1, static_cast<char>(code));
}

// Blanks are dropped; "" is 0 and "#n" the code n, else the first character's code. A
// lone blank is kept as 32, so committing a shown blank unchanged keeps it.
int64_t TextToChar(const std::string& text)
{
    if (text == " ")
        return ' ';
    std::string s = RemoveChar(text, ' ');
    if (s.empty())
        return 0;
    if (s[0] == '#')
        return StrToInt(std::string_view(s).substr(1));
    return static_cast<unsigned char>(s[0]);
}

int64_t TextToEnum(PTypeInfo type, const std::string& text)
{
    if (IsBooleanType(type))
        return text == "True" ? 1 : 0;
    int value = GetEnumValue(type, text);
    if (value < 0)
        throw EConvertError(FormatMessage("'%s' is not a valid %s value", {text, type->Name}));
    return value;
}

int FloatPrecision(TFloatType type)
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

std::string SetText(PTypeInfo setType, int64_t value)
{
    PTypeInfo element = GetTypeData(setType)->CompType;
    const TTypeData* data = GetTypeData(element);
    auto bits = static_cast<uint32_t>(value);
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

std::string ClassText(PTypeInfo type) { return "(" + type->Name + ")"; }

// Which float precision a display text uses: the snapshot's by float type, or the
// writer's 15 digits that convert back to the same value.
enum class TFloatStyle { ByType, RoundTrip };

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

// The display text of the property's current value, one rule per kind; given a row, also
// sets the row's MaxLength, MinValue and MaxValue.
std::string ValueText(const TObject* instance, PPropInfo prop, TFloatStyle floatStyle, TEProperty* row = nullptr)
{
    PTypeInfo type = prop->PropType;
    const TTypeData* data = GetTypeData(type);
    switch (type->Kind) {
    case tkInteger: {
        TIntegerStyle style = IntegerStyle(prop);
        if (row && style == TIntegerStyle::Number) {
            row->MinValue = data->MinValue;
            row->MaxValue = data->MaxValue;
            row->MaxLength = IntegerMaxLength(data->OrdType);
        }
        return IntegerText(GetOrdProp(instance, prop), style);
    }
    case tkChar:
    case tkWChar:
        if (row)
            row->MaxLength = 4;
        return CharText(GetOrdProp(instance, prop));
    case tkEnumeration:
        if (IsBooleanType(type))
            return GetOrdProp(instance, prop) != 0 ? "True" : "False";
        if (row) {
            row->MinValue = data->MinValue;
            row->MaxValue = data->MaxValue;
        }
        return GetEnumName(type, GetOrdProp(instance, prop));
    case tkFloat: {
        if (row)
            row->MaxLength = 22;
        long double value = GetFloatProp(instance, prop);
        if (floatStyle == TFloatStyle::RoundTrip)
            return FloatToStr(value);
        // Formatted as read: narrowing extended, comp and currency to double first would
        // print rounding noise in their 18 digits (a currency 12.3456 as 12.3455999999999992).
        return FloatToStrF(value, ffGeneral, FloatPrecision(data->FloatType), 0);
    }
    case tkString:
    case tkLString:
    case tkWString:
        if (row && type->Kind == tkString)
            row->MaxLength = data->MaxLength;
        if (row && prop->Name == "Name")
            row->MaxLength = 63;
        return GetStrProp(instance, prop);
    case tkSet:
        if (row) {
            const TTypeData* element = GetTypeData(data->CompType);
            row->MinValue = element->MinValue;
            row->MaxValue = element->MaxValue;
        }
        return SetText(type, GetOrdProp(instance, prop));
    case tkClass:
        return ClassText(type);
    default:
        return {};
    }
}

const char* MethodKindText(TMethodKind kind)
{
    switch (kind) {
    case mkProcedure:
        return ") Procedure ( ";
    case mkFunction:
        return ") Function ( ";
    case mkSafeProcedure:
        return ") Safe Procedure ( ";
    case mkSafeFunction:
        return ") Safe Function ( ";
    default:
        return nullptr;
    }
}

// A small direct-mapped table from type records (which live until program end) to values
// worked out from them; a clash only costs working a value out again. Like the registries,
// used from the one thread that builds snapshots, so no lock.
template <class V>
class TTypeMemo {
public:
    template <class F>
    const V& Get(PTypeInfo type, F make)
    {
        const uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15u;
        TSlot& slot = FSlots[hash >> 56];
        if (slot.Type != type) {
            slot.Type = nullptr;
            slot.Value = make(type);
            slot.Type = type;
        }
        return slot.Value;
    }
    void Clear()
    {
        for (TSlot& slot : FSlots)
            slot = TSlot{};
    }

private:
    struct TSlot {
        PTypeInfo Type = nullptr;
        V Value{};
    };
    TSlot FSlots[256];
};

// Parameter flag words, indexed by flag: the flags' order is the order the words appear in.
constexpr std::string_view FlagWords[] = {"Var ", "Const ", "Array ", "Address ", "Reference ", "Out "};
static_assert(pfVar == 0 && pfConst == 1 && pfArray == 2 && pfAddress == 3 && pfReference == 4 && pfOut == 5);

// "(TNotifyEvent) Procedure ( Address Sender: TObject )": what an event row shows before
// the mark of an assigned handler.
std::string Signature(PTypeInfo type)
{
    const TTypeData* data = GetTypeData(type);
    std::string text;
    if (const char* kindText = MethodKindText(data->MethodKind)) {
        text += '(';
        text += type->Name;
        text += kindText;
    }
    for (size_t i = 0; i < data->ParamList.size(); ++i) {
        const TParamInfo& param = data->ParamList[i];
        for (uint32_t bits = param.Flags.Bits(); bits; bits &= bits - 1)
            text += FlagWords[std::countr_zero(bits)];
        text += param.ParamName;
        text += ": ";
        text += param.TypeName;
        if (i + 1 < data->ParamList.size())
            text += "; ";
    }
    text += " )";
    return text;
}

// The signature, then " [Assigned]" when a handler is set.
std::string EventText(const TObject* instance, PPropInfo prop)
{
    // A method type never changes, so its signature is spelled once. Never destroyed: a
    // snapshot built while the program ends still finds it.
    static auto* const signatures = new TTypeMemo<std::string>();
    const std::string& signature = signatures->Get(prop->PropType, Signature);
    const bool assigned = GetMethodProp(instance, prop).Code != nullptr;
    constexpr std::string_view mark = " [Assigned]";
    std::string text;
    text.reserve(signature.size() + (assigned ? mark.size() : 0));
    text += signature;
    if (assigned)
        text += mark;
    return text;
}

// Editor record of a type, remembered until the next editor registration: rows share few
// types, and a type's name never changes.
TPropertyEdit* EditorOf(PTypeInfo type)
{
    static TTypeMemo<TPropertyEdit*> editors;
    static uint64_t generation = 0;
    if (generation != Registries().Generation) {
        editors.Clear();
        generation = Registries().Generation;
    }
    return editors.Get(type, [](PTypeInfo t) { return FindPropertyEditor(t->Name); });
}

} // namespace

// ---- Snapshot --------------------------------------------------------------------------

OI_PUBLISH(TEProperty, cls) {}
OI_PUBLISH(TComponentProperties, cls) {}

TComponentProperties::TComponentProperties(TPersistent* Instance)
{
    try {
        BuildPropertyLists(Instance, Properties, Events);
    } catch (...) {
        FreeLists();
        throw;
    }
    OnCanSet = nullptr;
    OnSetValue = nullptr;
}

TComponentProperties::~TComponentProperties() { FreeLists(); }

void TComponentProperties::FreeLists()
{
    delete Properties;
    Properties = nullptr;
    delete Events;
    Events = nullptr;
    FRows.reset();
    PropertyCount = 0;
    EventCount = 0;
}

void TComponentProperties::BuildPropertyLists(TPersistent* Instance, TStringList*& PropertyList,
                                              TStringList*& EventList)
{
    PropertyList = nullptr;
    EventList = nullptr;
    PropertyCount = 0;
    EventCount = 0;
    if (!Instance)
        return;
    // One listing split by kind gives the same two ordered lists as one listing per kind.
    PTypeInfo classInfo = Instance->ClassType()->ClassInfo();
    const auto total = static_cast<size_t>(GetPropList(classInfo, tkAny, nullptr));
    if (total == 0)
        return;
    std::vector<PPropInfo> buffer(2 * total);
    GetPropList(classInfo, tkAny, buffer.data());
    for (size_t i = 0; i < total; ++i)
        (buffer[i]->PropType->Kind == tkMethod ? EventCount : PropertyCount) += 1;
    PPropInfo* descriptors = buffer.data() + total; // properties, then events
    for (size_t i = 0, p = 0, e = static_cast<size_t>(PropertyCount); i < total; ++i)
        descriptors[buffer[i]->PropType->Kind == tkMethod ? e++ : p++] = buffer[i];
    FRows.reset(new TEProperty[total]);

    if (PropertyCount > 0) {
        PropertyList = new TStringList();
        PropertyList->SetCapacity(PropertyCount);
        for (int i = 0; i < PropertyCount; ++i) {
            PPropInfo prop = descriptors[static_cast<size_t>(i)];
            TEProperty& row = FRows[static_cast<size_t>(i)];
            row.Filter = FindFilteredProp(prop->Name);
            row.PropertyEdit = EditorOf(prop->PropType);
            row.PropInfo = prop;
            row.Value = ValueText(Instance, prop, TFloatStyle::ByType, &row);
            if (prop->PropType->Kind == tkClass)
                row.ObjectValue = GetObjectProp(Instance, prop);
            PropertyList->AddObject(prop->Name, &row);
        }
    }
    if (EventCount > 0) {
        EventList = new TStringList();
        EventList->SetCapacity(EventCount);
        for (int i = 0; i < EventCount; ++i) {
            PPropInfo prop = descriptors[static_cast<size_t>(PropertyCount + i)];
            TEProperty& row = FRows[static_cast<size_t>(PropertyCount + i)];
            row.EventInfo = prop;
            row.Value = EventText(Instance, prop);
            EventList->AddObject(prop->Name, &row);
        }
    }
}

void TComponentProperties::SetValue(TPersistent* Instance, const std::string& PropName, const std::string& Value,
                                    PPropInfo PropInfo, std::string& ResultText)
{
    if (!OnCanSet || !OnCanSet(Instance, PropName, Value, PropInfo) || !OnSetValue) {
        AssignPropertyText(Instance, PropName, Value, PropInfo, ResultText);
        return;
    }
    OnSetValue(Instance, PropName, Value, PropInfo, ResultText);
}

// ---- Writer ----------------------------------------------------------------------------

namespace {

bool OwnsDeep(const TComponent* owner, int64_t reference)
{
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        const TComponent* c = owner->Components(i);
        if (static_cast<int64_t>(reinterpret_cast<intptr_t>(static_cast<const TObject*>(c))) == reference ||
            OwnsDeep(c, reference))
            return true;
    }
    return false;
}

// An object reference as the window passes it: the decimal text of 0, of the property's
// current object, or of a component of the instance's owner tree. Any other number is not
// known to name a live object, and turning it into a pointer could crash.
int64_t TextToReference(TPersistent* instance, PPropInfo prop, const std::string& text)
{
    int64_t reference = StrToInt64(text);
    if (reference == 0 || reference == GetOrdProp(instance, prop))
        return reference;
    if (auto* component = dynamic_cast<const TComponent*>(instance)) {
        const TComponent* root = component;
        while (root->Owner())
            root = root->Owner();
        if (static_cast<int64_t>(reinterpret_cast<intptr_t>(static_cast<const TObject*>(root))) == reference ||
            OwnsDeep(root, reference))
            return reference;
    }
    throw EConvertError(FormatMessage("'%s' is not a valid object reference", {text}));
}

void RequireWritable(PPropInfo prop)
{
    if (!prop->Writable())
        publish_detail::RaiseReadOnly(prop);
}

} // namespace

void AssignPropertyText(TPersistent* Instance, const std::string& PropName, const std::string& Value,
                        PPropInfo PropInfo, std::string& ResultText)
{
    if (!PropInfo)
        PropInfo = GetPropInfo(Instance, PropName);
    // The caller may pass one string as both Value and ResultText.
    std::string copy;
    const std::string& text = &Value == &ResultText ? (copy = Value) : Value;
    ResultText.clear();
    if (!PropInfo)
        return;
    PTypeInfo type = PropInfo->PropType;
    switch (type->Kind) {
    case tkInteger: {
        TIntegerStyle style = IntegerStyle(PropInfo);
        RequireWritable(PropInfo);
        SetOrdProp(Instance, PropInfo, TextToInteger(text, style));
        break;
    }
    case tkChar:
    case tkWChar:
        RequireWritable(PropInfo);
        SetOrdProp(Instance, PropInfo, TextToChar(text));
        break;
    case tkEnumeration:
        RequireWritable(PropInfo);
        SetOrdProp(Instance, PropInfo, TextToEnum(type, text));
        break;
    case tkFloat:
        RequireWritable(PropInfo);
        SetFloatProp(Instance, PropInfo, StrToFloat(text));
        break;
    case tkString:
    case tkLString:
    case tkWString:
        RequireWritable(PropInfo);
        SetStrProp(Instance, PropInfo, text);
        break;
    case tkSet:
        RequireWritable(PropInfo);
        AssignSetText(Instance, PropInfo, text);
        break;
    case tkClass:
        if (TPropertyEdit* editor = FindPropertyEditor(type->Name)) {
            std::string typeName = type->Name;
            editor->Handler(Instance, PropInfo, typeName);
        } else {
            RequireWritable(PropInfo);
            SetOrdProp(Instance, PropInfo, TextToReference(Instance, PropInfo, text));
        }
        break;
    default:
        return;
    }
    ResultText = ValueText(Instance, PropInfo, TFloatStyle::RoundTrip);
}

void AssignSetText(TPersistent* Instance, PPropInfo PropInfo, const std::string& Value)
{
    PTypeInfo element = GetTypeData(PropInfo->PropType)->CompType;
    std::string text = RemoveChar(RemoveChar(Value, '['), ']');
    uint32_t bits = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        int v = GetEnumValue(element, std::string_view(text).substr(start, comma - start));
        if (v >= 0 && v <= 31)
            bits |= uint32_t{1} << v;
        start = comma + 1;
    }
    SetOrdProp(Instance, PropInfo, bits);
}

std::string RemoveChar(const std::string& S, char C)
{
    std::string result;
    result.reserve(S.size());
    for (char c : S)
        if (c != C)
            result += c;
    return result;
}

TEProperty* TSnapshotRows::Find(std::string_view name) const
{
    const int index = FList ? FList->IndexOf(name) : -1;
    return index < 0 ? nullptr : static_cast<TEProperty*>(FList->Objects(index));
}

} // namespace oi
