#pragma once
// The property engine: the registries of class editors (by class type name) and of
// value-name tables (by property name); the snapshot of one instance's published properties
// and events as display texts; the writing of edited texts back into properties.
//
// Contents: registries; snapshot (TRowObject, TEditValue and TWriteReport of a write,
// TEProperty, TComponentProperties); writer; re-reading.
#include "platform/classes/Persistent.h"
#include "platform/classes/Strings.h"
#include "platform/classes/WeakLink.h"
#include "platform/rtl/Callback.h"
#include "platform/typinfo/PropAccess.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace oi {

// ---- Registries ----------------------------------------------------------------------

struct TPropertyEdit;
struct TFilteredProp;

// The hooks below take any callable: a plain function, a capturing lambda, a member function
// bound to its object (std::bind_front(&TForm1::Edit, this)) or a std::function.

// Edits the class-typed property `PropInfo` of `Instance` itself (usually through a dialog).
// `TypeName` holds the property's declared type name; what it holds on return is ignored.
using TPropertyEditorProc = TCallback<void(TPersistent* Instance, PPropInfo PropInfo, std::string& TypeName)>;
// Puts the name of `Value` in `Filter`'s table into `Name`.
using TFilteredNameProc = TCallback<void(int32_t Value, const TFilteredProp* Filter, std::string& Name)>;

// One record of the editor registry; records live until program end.
struct TPropertyEdit {
    std::string TypeName;                   // class type name served, case as registered
    TPropertyEditorProc Handler;            // the editor handler
    TPropertyEdit* Next = nullptr;          // registered right after this one, or null
    TPropertyEdit* Prev = nullptr;          // registered right before this one, or null
};

// One record of the value-name registry; records live until program end.
struct TFilteredProp {
    TFilteredNameProc NameFunc;             // never empty once registered
    std::string PropName;                   // property name served
    int32_t MinValue = 0;                   // lowest value that has a name
    int32_t MaxValue = 0;                   // highest value that has a name
    std::span<const std::string_view> Names; // not owned; entry v names the value v
    TFilteredProp* Next = nullptr;          // registered right after this one, or null
    TFilteredProp* Prev = nullptr;          // registered right before this one, or null
};

// Names of the modal result values 0 (mrNone) to 10 (mrYesToAll).
extern const std::string_view ModalResultNames[11];

// Appends an editor record for `typeName`; no test for empty or repeated names.
TPropertyEdit* RegisterPropertyEditor(const std::string& typeName, TPropertyEditorProc handler);
// Earliest record whose name equals `typeName` ignoring ASCII case; null when none.
TPropertyEdit* FindPropertyEditor(std::string_view typeName);
// Appends a value-name record; a null `nameFunc` stores DefaultFilteredName. The caller
// keeps `names` alive until program end.
TFilteredProp* RegisterFilteredProp(const std::string& propName, std::span<const std::string_view> names,
                                    int32_t minValue, int32_t maxValue, TFilteredNameProc nameFunc);
// Earliest record whose name equals `propName` ignoring ASCII case; null when none.
TFilteredProp* FindFilteredProp(std::string_view propName);
// Entry `Index` of `Filter`'s Names; the decimal text of `Index` when the table has no
// such entry (outside 0 to MaxValue or past the table's end).
void DefaultFilteredName(int32_t Index, const TFilteredProp* Filter, std::string& Name);

// Ends of the registries in registration order; "ModalResult" is the first value-name record.
TPropertyEdit* FirstPropertyEdit();
TPropertyEdit* LastPropertyEdit();
TFilteredProp* FirstFilteredProp();
TFilteredProp* LastFilteredProp();

// ---- Snapshot --------------------------------------------------------------------------

// True when the host's own setter (OnSetValue) is to write this property.
using TCanSetProc = TCallback<bool(TPersistent* Instance, const std::string& PropName, const std::string& Value,
                                   PPropInfo PropInfo)>;
// Writes the property instead of the engine and puts the text to show into `ResultText`.
using TSetValueProc = TCallback<void(TPersistent* Instance, const std::string& PropName, const std::string& Value,
                                     PPropInfo PropInfo, std::string& ResultText)>;

// The object a class-typed row refers to. A component is held through a weak link, as it may
// be freed while the row lives; any other object (a font, a string list) belongs to the
// instance and is held by address.
class TRowObject {
public:
    TRowObject& operator=(TObject* object);
    // The object; null for nil, or once a component referred to is freed.
    TObject* Get() const noexcept { return FObject ? FObject : FComponent.Get(); }
    // The component referred to; null for nil, a freed one or another kind of object.
    TComponent* Component() const noexcept { return FComponent.Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

private:
    TObject* FObject = nullptr;
    TWeakLink<TComponent> FComponent;
};

// What a write puts into a property, as what it is: a text parsed by the property's kind,
// or a value that needs no parsing.
//
//   snapshot.Write(instance, *row, TEditValue::OfText("$10"));     // as typed
//   snapshot.Write(instance, *row, TEditValue::OfOrdinal(mrOk));   // a named value's number
//   snapshot.Write(instance, *row, TEditValue::OfObject(button));  // a reference; null for nil
struct TEditValue {
    enum class TKind : uint8_t {
        Text,    // what a person typed, or a row's own text
        Ordinal, // a number, a character code, an enumeration's or Boolean's ordinal, a set's bits
        Object,  // the object a class-typed property is to refer to
        Reset,   // the property's own reset (TPropInfo::Resettable)
    };
    TKind Kind = TKind::Text;
    std::string Text;          // Text: the text
    int64_t Ordinal = 0;       // Ordinal: the value
    TObject* Object = nullptr; // Object: the object, null for nil; the caller keeps it alive

    static TEditValue OfText(std::string text);
    static TEditValue OfOrdinal(int64_t value);
    static TEditValue OfObject(TObject* object);
    static TEditValue OfReset();
    // The text the host's hooks get: the text itself, the ordinal in decimal, or the object's
    // address in decimal ("0" for nil), the form a class row's text editor commits; empty
    // for a reset, which no host's hook is offered.
    std::string HookText() const;
};

// What one write did. Texts are display texts as the row shows them; the objects are those of
// class-typed rows (null for other rows), held as a row holds them, since a component may be
// freed after the write.
struct TWriteReport {
    PPropInfo PropInfo = nullptr; // the property written
    std::string TextBefore;       // the row's Value before (a getter's error message when it had raised)
    std::string TextAfter;        // read back after the write, or the host's text when the host wrote
    TRowObject ObjectBefore;      // the row's object before
    TRowObject ObjectAfter;       // read back after the write
    // The text or object after differs from before. By what a row shows: an object edited in
    // place (a font through its class editor) keeps its text and address and counts as unchanged.
    bool Changed = false;
    // A host's hook or a class editor freed the component written to: nothing was read after
    // (TextAfter is the host's text or empty, ObjectAfter null), the row is left as it was.
    bool InstanceFreed = false;
};

// How a snapshot meets a getter that raises.
enum class TSnapshotReading : uint8_t {
    Strict,   // the error passes on and no snapshot is made
    Tolerant, // the row shows the error's message in Value and keeps it in ReadError
};

// One row of a snapshot: a property (PropInfo set) or an event (EventInfo set).
class TEProperty : public TObject {
    OI_DECLARE_CLASS(TEProperty, TObject)
public:
    uint16_t MaxLength = 0;               // most characters the text editor accepts; 0 for no limit
    int32_t MinValue = 0;                 // lowest value of integers, enumerations, set elements
    int32_t MaxValue = 0;                 // highest value of the same
    TRowObject ObjectValue;               // class-typed rows: the object referred to, not owned
    std::string Value;                    // the display text
    std::string ReadError;                // a tolerant snapshot's row whose getter raised: its message
    TPropertyEdit* PropertyEdit = nullptr; // editor record of the declared type name, or null
    TFilteredProp* Filter = nullptr;      // value-name record of the property name, or null
    PPropInfo EventInfo = nullptr;        // event rows: the event's descriptor
    PPropInfo PropInfo = nullptr;         // property rows: the property's descriptor
};

// The rows of one list of a snapshot, in its order, for range-for; empty for a null list.
class TSnapshotRows {
public:
    class Iterator {
    public:
        Iterator(const TStringList* list, int index) : FList(list), FIndex(index) {}
        TEProperty* operator*() const { return static_cast<TEProperty*>(FList->Objects(FIndex)); }
        Iterator& operator++()
        {
            ++FIndex;
            return *this;
        }
        bool operator==(const Iterator& other) const { return FIndex == other.FIndex; }

    private:
        const TStringList* FList;
        int FIndex;
    };

    explicit TSnapshotRows(const TStringList* list) : FList(list) {}
    Iterator begin() const { return {FList, 0}; }
    Iterator end() const { return {FList, size()}; }
    int size() const { return FList ? FList->Count() : 0; }
    // Row of the property or event `name`, ASCII case ignored; null when none.
    TEProperty* Find(std::string_view name) const;

private:
    const TStringList* FList;
};

// A snapshot of one instance's published properties and events, taken at construction.
class TComponentProperties : public TObject {
    OI_DECLARE_CLASS(TComponentProperties, TObject)
public:
    // Create: lists every published property and event of `instance` (null gives none).
    // Strict: if reading a property raises, everything built is released and the error
    // passes on. Tolerant: the row of a property that cannot be read holds the message.
    explicit TComponentProperties(TPersistent* instance, TSnapshotReading reading = TSnapshotReading::Strict);
    // Destroy: frees the rows of Properties, then of Events, each list after its rows.
    ~TComponentProperties() override;

    // Writes `value` to the property (`propInfo`, or found by `propName` when null), offering
    // the write to OnCanSet/OnSetValue first; `resultText` receives the text to show.
    void SetValue(TPersistent* instance, const std::string& propName, const std::string& value, PPropInfo propInfo,
                  std::string& resultText);

    // Writes `value` to the property of `row`, a property row of `instance` (one of this
    // snapshot's, or one ReadPropertyRow filled), and reports what it did. The row gives
    // the text and object before, unread. A host that takes the write through OnCanSet and
    // OnSetValue gets Value.HookText() and `label` (the property's name when empty) and
    // says the text after; a reset runs the property's own reset and is offered to no hook
    // or editor (a host's setter takes a value, a reset has none); else a registered class
    // editor takes the edit whole, a text equal to the row's Value (as shown, so it stands
    // for the value held) writes nothing, and any other value is written by the kind's
    // rules, an ordinal or object without passing through a text. The property is then read once for the text after (in the
    // snapshot's style) and a class-typed row's object after, and the row takes them,
    // its ReadError cleared. What the write or that read raises passes on, the row as it was.
    // A row without PropInfo (an event) raises EPropertyError. The caller keeps this snapshot
    // and the row alive through the write: a hook or an editor's dialog must not free them.
    TWriteReport Write(TPersistent* instance, TEProperty& row, const TEditValue& value, const std::string& label = {});

    // Properties and Events as ranges of rows.
    TSnapshotRows PropertyRows() const { return TSnapshotRows(Properties); }
    TSnapshotRows EventRows() const { return TSnapshotRows(Events); }

    TCanSetProc OnCanSet;                 // asked before a write; empty for no hook
    TSetValueProc OnSetValue;             // writes instead of the engine; empty for no hook
    TStringList* Events = nullptr;        // (name, TEProperty) per event in name order; null when none
    TStringList* Properties = nullptr;    // (name, TEProperty) per property in name order; null when none
    int32_t EventCount = 0;               // entries in Events
    int32_t PropertyCount = 0;            // entries in Properties

private:
    // Offers `value` to OnCanSet and OnSetValue; true when OnSetValue wrote it and set `resultText`.
    bool OfferToHost(TPersistent* instance, const std::string& propName, const std::string& value, PPropInfo propInfo,
                     std::string& resultText);
    // Fills the two lists and their counts for `instance`; only the constructor calls it.
    void BuildPropertyLists(TPersistent* instance, TStringList*& propertyList, TStringList*& eventList,
                            TSnapshotReading reading);
    void FreeLists();

    // Every row, properties first: one allocation per snapshot instead of one per row.
    std::unique_ptr<TEProperty[]> FRows;
};

// ---- Writer ----------------------------------------------------------------------------

// Fills `row` for the property `propInfo` of `instance` as a strict snapshot does (what its
// getter raises passes on): a row for an object that has no snapshot.
void ReadPropertyRow(TPersistent* instance, PPropInfo propInfo, TEProperty& row);
// Writes a property of an object without a snapshot row (a component not shown): reads a row
// for it (one read more than TComponentProperties::Write) and writes it without host hooks.
TWriteReport WriteProperty(TPersistent* instance, PPropInfo propInfo, const TEditValue& value);

// Parses `value` by the property's kind, writes it, reads it back into `resultText`.
// A property whose type name has a registered editor is handed to that editor instead,
// whatever its kind; the text is then not used.
// Conversion errors, a value outside the property type's range among them, raise
// EConvertError and leave the property and an empty `resultText`. A text that is what the
// engine shows for the value held (the snapshot's text, or the one returned after a write)
// keeps that value and writes nothing.
void AssignPropertyText(TPersistent* instance, const std::string& propName, const std::string& value,
                        PPropInfo propInfo, std::string& resultText);
// The value text of what a person typed into the property's row (UTF-16, as the editor
// holds it). Wide strings and characters keep every character, written as the codes their
// display texts use ("#8364;" in a string, "#8364" for a character); any other kind takes
// Latin-1 only and raises EConvertError naming a character it cannot hold.
std::string EditedValueText(PPropInfo propInfo, std::u16string_view typed);
// The text a snapshot shows for the property's current value (Value of its row).
std::string PropertyText(const TObject* instance, PPropInfo propInfo);
// Parses a set text ("[a,b]" or "a,b"; unknown names ignored) and writes the set property.
void AssignSetText(TPersistent* instance, PPropInfo propInfo, const std::string& value);
// `text` without any occurrence of `c`.
std::string RemoveChar(const std::string& text, char c);

// ---- Re-reading --------------------------------------------------------------------------

// Reads the row's text (and a class-typed row's object) again from `instance`, the object its
// snapshot was taken of, as the snapshot reads them; true when either changed. A getter that
// raises passes its error on and leaves the row as it was; a row that read again clears
// its ReadError.
bool RereadRow(TPersistent* instance, TEProperty& row);
// The text a row shows for the property's declared default value, as the snapshot spells
// values (so that it can be written back); empty when the property declares none.
std::string DefaultValueText(TPersistent* instance, PPropInfo propInfo);

} // namespace oi
