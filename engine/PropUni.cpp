// The property engine. Sections: registries; event texts and editors by type; snapshot;
// writer; re-reading.
#include "engine/PropUni.h"

#include "engine/KindDisplay.h"
#include "engine/ValueList.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"
#include "platform/typinfo/TypedAccess.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>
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
    record->NameFunc = nameFunc ? std::move(nameFunc) : TFilteredNameProc(&DefaultFilteredName);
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
    record->Handler = std::move(Handler);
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
    return AppendFiltered(Registries(), PropName, Names, MinValue, MaxValue, std::move(NameFunc));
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

// ---- Event texts and editors by type ---------------------------------------------------

namespace {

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

TRowObject& TRowObject::operator=(TObject* object)
{
    auto* component = dynamic_cast<TComponent*>(object);
    FComponent.Reset(component);
    FObject = component ? nullptr : object;
    return *this;
}

TComponentProperties::TComponentProperties(TPersistent* Instance, TSnapshotReading Reading)
{
    try {
        BuildPropertyLists(Instance, Properties, Events, Reading);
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

namespace {

// Runs `read` for `row`: a strict snapshot passes what it raises on, a tolerant one keeps the
// message in the row.
template <class TRead>
void ReadRow(TEProperty& row, TSnapshotReading reading, TRead&& read)
{
    try {
        read();
    } catch (const std::exception& error) {
        if (reading == TSnapshotReading::Strict)
            throw;
        row.ReadError = error.what();
        row.Value = row.ReadError;
        row.ObjectValue = nullptr;
    }
}

// The one read of a property row: its text in `style` and, for a class-typed property, its
// object (a class row's text is its type name, so the object is the only getter call).
std::string ReadValue(const TObject* instance, PPropInfo prop, const TTextStyle& style, TObject*& object)
{
    std::string text = KindDisplay(prop->PropType->Kind).Text(instance, prop, style);
    object = prop->PropType->Kind == tkClass ? GetObjectProp(instance, prop) : nullptr;
    return text;
}

void FillPropertyRow(TPersistent* instance, PPropInfo prop, TEProperty& row, TSnapshotReading reading)
{
    row.Filter = FindFilteredProp(prop->Name);
    row.PropertyEdit = EditorOf(prop->PropType);
    row.PropInfo = prop;
    const TTextStyle style = RowTextStyle(prop);
    const TValueLimits limits = KindDisplay(prop->PropType->Kind).Limits(prop, style);
    row.MaxLength = limits.MaxLength;
    row.MinValue = limits.MinValue;
    row.MaxValue = limits.MaxValue;
    ReadRow(row, reading, [&] {
        TObject* object = nullptr;
        row.Value = ReadValue(instance, prop, style, object);
        row.ObjectValue = object;
    });
}

} // namespace

void ReadPropertyRow(TPersistent* Instance, PPropInfo PropInfo, TEProperty& Row)
{
    FillPropertyRow(Instance, PropInfo, Row, TSnapshotReading::Strict);
}

void TComponentProperties::BuildPropertyLists(TPersistent* Instance, TStringList*& PropertyList,
                                              TStringList*& EventList, TSnapshotReading Reading)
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
            FillPropertyRow(Instance, prop, row, Reading);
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
            ReadRow(row, Reading, [&] { row.Value = EventText(Instance, prop); });
            EventList->AddObject(prop->Name, &row);
        }
    }
}

// ---- Writer ----------------------------------------------------------------------------

TEditValue TEditValue::OfText(std::string text)
{
    TEditValue value;
    value.Text = std::move(text);
    return value;
}

TEditValue TEditValue::OfOrdinal(int64_t ordinal)
{
    TEditValue value;
    value.Kind = TKind::Ordinal;
    value.Ordinal = ordinal;
    return value;
}

TEditValue TEditValue::OfObject(TObject* object)
{
    TEditValue value;
    value.Kind = TKind::Object;
    value.Object = object;
    return value;
}

TEditValue TEditValue::OfReset()
{
    TEditValue value;
    value.Kind = TKind::Reset;
    return value;
}

std::string TEditValue::HookText() const
{
    switch (Kind) {
    case TKind::Ordinal:
        return IntToStr(Ordinal);
    case TKind::Object:
        return IntToStr(static_cast<int64_t>(reinterpret_cast<intptr_t>(Object)));
    case TKind::Reset:
        return {};
    case TKind::Text:
        break;
    }
    return Text;
}

namespace {

// True when `text` is what the engine shows for the property's current value: the
// snapshot's text, or for floats also the shorter text returned after a write.
bool ShowsValueHeld(const TObject* instance, PPropInfo prop, const std::string& text, TTextStyle style)
{
    const TKindDisplay& display = KindDisplay(prop->PropType->Kind);
    style.ShortFloats = false;
    if (text == display.Text(instance, prop, style))
        return true;
    style.ShortFloats = true;
    return prop->PropType->Kind == tkFloat && text == display.Text(instance, prop, style);
}

// The engine's own write, wherever it was asked for: a registered editor takes the whole
// edit whatever the kind (its row commits no text); a text that `showsHeld` says is the
// value's own text writes nothing; else the kind writes the value. False when the kind
// takes no text: nothing is written and there is nothing to read back.
template <class TShowsHeld>
bool WriteByEngine(TPersistent* instance, PPropInfo prop, const TEditValue& value, const TTextStyle& style,
                   TShowsHeld&& showsHeld)
{
    PTypeInfo type = prop->PropType;
    if (value.Kind == TEditValue::TKind::Reset) {
        ResetProp(instance, prop);
        return true;
    }
    if (TPropertyEdit* editor = EditorOf(type)) {
        std::string typeName = type->Name;
        editor->Handler(instance, prop, typeName);
        return true;
    }
    switch (value.Kind) {
    case TEditValue::TKind::Ordinal:
        if (!KindDisplay(type->Kind).SetOrdinal(instance, prop, value.Ordinal))
            throw EConvertError(
                FormatMessage("Property %s of type %s takes no ordinal value", {prop->Name, type->Name}));
        return true;
    case TEditValue::TKind::Object:
        SetObjectProp(instance, prop, value.Object);
        return true;
    case TEditValue::TKind::Reset:
    case TEditValue::TKind::Text:
        break;
    }
    // The row's own text committed unchanged keeps the value: a float shown in fewer digits
    // than it holds, an end rounded past its range in them, a character shown as a blank or
    // a class shown by its type name would otherwise be changed or refused.
    return showsHeld(value.Text) || KindDisplay(type->Kind).SetText(instance, prop, value.Text, style);
}

} // namespace

bool TComponentProperties::OfferToHost(TPersistent* Instance, const std::string& PropName, const std::string& Value,
                                       PPropInfo PropInfo, std::string& ResultText)
{
    if (!OnCanSet || !OnCanSet(Instance, PropName, Value, PropInfo) || !OnSetValue)
        return false;
    OnSetValue(Instance, PropName, Value, PropInfo, ResultText);
    return true;
}

void TComponentProperties::SetValue(TPersistent* Instance, const std::string& PropName, const std::string& Value,
                                    PPropInfo PropInfo, std::string& ResultText)
{
    if (!OfferToHost(Instance, PropName, Value, PropInfo, ResultText))
        AssignPropertyText(Instance, PropName, Value, PropInfo, ResultText);
}

TWriteReport TComponentProperties::Write(TPersistent* Instance, TEProperty& Row, const TEditValue& Value,
                                         const std::string& Label)
{
    PPropInfo prop = Row.PropInfo;
    if (!prop)
        throw EPropertyError("Only a property row can be written; an event is set by its host");
    TWriteReport report;
    report.PropInfo = prop;
    report.TextBefore = Row.Value;
    report.ObjectBefore = Row.ObjectValue;
    const TTextStyle style = RowTextStyle(prop);
    // A host's hook or a class editor may free the component written to (a kind's own
    // setter does not): it is watched while they run, and not read once freed.
    const bool reset = Value.Kind == TEditValue::TKind::Reset;
    const bool handedOver = !reset && (OnCanSet || EditorOf(prop->PropType));
    auto* component = handedOver ? dynamic_cast<TComponent*>(Instance) : nullptr;
    TWeakLink<TComponent> watched(component);
    std::string hostText;
    const bool hostWrote =
        !reset && OnCanSet && OfferToHost(Instance, Label.empty() ? prop->Name : Label, Value.HookText(), prop, hostText);
    if (!hostWrote) {
        // A row whose getter raised shows no value, so no text stands for the one held.
        WriteByEngine(Instance, prop, Value, style,
                      [&Row](const std::string& text) { return Row.ReadError.empty() && text == Row.Value; });
    }
    if (component && (!watched || watched->ComponentState().Contains(csDestroying))) {
        report.TextAfter = std::move(hostText);
        report.Changed = true;
        report.InstanceFreed = true;
        return report;
    }
    TObject* object = nullptr;
    std::string text = ReadValue(Instance, prop, style, object);
    report.TextAfter = hostWrote ? std::move(hostText) : std::move(text);
    report.ObjectAfter = object;
    report.Changed = report.TextAfter != report.TextBefore || report.ObjectAfter.Get() != report.ObjectBefore.Get();
    Row.Value = report.TextAfter;
    Row.ObjectValue = object;
    Row.ReadError.clear();
    return report;
}

TWriteReport WriteProperty(TPersistent* Instance, PPropInfo PropInfo, const TEditValue& Value)
{
    TEProperty row;
    ReadPropertyRow(Instance, PropInfo, row);
    TComponentProperties withoutHooks(nullptr);
    return withoutHooks.Write(Instance, row, Value);
}

void AssignPropertyText(TPersistent* Instance, const std::string& PropName, const std::string& Value,
                        PPropInfo PropInfo, std::string& ResultText)
{
    // The caller may pass one string as both Value and ResultText.
    TEditValue edit = TEditValue::OfText(Value);
    ResultText.clear();
    // A name the class does not publish is a caller's mistake, not a write to skip quietly.
    if (!PropInfo)
        PropInfo = FindProp(Instance, PropName);
    // The result is read back in 15 digits: short, and enough for a single to convert back
    // to the same value, but not for every double (0.30000000000000004 shows as 0.3).
    TTextStyle style = RowTextStyle(PropInfo);
    style.ShortFloats = true;
    if (WriteByEngine(Instance, PropInfo, edit, style,
                      [&](const std::string& text) { return ShowsValueHeld(Instance, PropInfo, text, style); }))
        ResultText = KindDisplay(PropInfo->PropType->Kind).Text(Instance, PropInfo, style);
}

std::string PropertyText(const TObject* Instance, PPropInfo PropInfo)
{
    return KindDisplay(PropInfo->PropType->Kind).Text(Instance, PropInfo, RowTextStyle(PropInfo));
}

void AssignSetText(TPersistent* Instance, PPropInfo PropInfo, const std::string& Value)
{
    KindDisplay(tkSet).SetText(Instance, PropInfo, Value, {});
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

// ---- Re-reading ------------------------------------------------------------------------

bool RereadRow(TPersistent* Instance, TEProperty& Row)
{
    std::string text;
    TObject* object = nullptr;
    if (PPropInfo prop = Row.PropInfo) {
        text = ReadValue(Instance, prop, RowTextStyle(prop), object);
    } else if (Row.EventInfo) {
        text = EventText(Instance, Row.EventInfo);
    } else {
        return false;
    }
    if (text == Row.Value && object == Row.ObjectValue.Get() && Row.ReadError.empty())
        return false;
    Row.Value = std::move(text);
    Row.ObjectValue = object;
    Row.ReadError.clear();
    return true;
}

namespace {

// Reads one fixed ordinal value: the kind's own text rule then spells a declared default.
class TConstantOrdinal final : public TPropAccessor {
public:
    explicit TConstantOrdinal(int64_t value) : FValue(value) {}
    bool CanWrite() const override { return false; }
    int64_t GetOrd(const TObject*) const override { return FValue; }

private:
    int64_t FValue;
};

} // namespace

std::string DefaultValueText(TPersistent* Instance, PPropInfo PropInfo)
{
    if (!PropInfo || !PropInfo->HasDefault)
        return {};
    TPropInfo fixed = *PropInfo;
    fixed.Access = std::make_shared<TConstantOrdinal>(PropInfo->Default);
    return KindDisplay(PropInfo->PropType->Kind).Text(Instance, &fixed, RowTextStyle(PropInfo));
}

TEProperty* TSnapshotRows::Find(std::string_view name) const
{
    const int index = FList ? FList->IndexOf(name) : -1;
    return index < 0 ? nullptr : static_cast<TEProperty*>(FList->Objects(index));
}

} // namespace oi
