// Writes that report what they did: every kind written as a text, an ordinal or an object,
// with a class editor and through a host's hooks; refused writes; a component freed by a
// hook or an editor; the one read after a write; the write of a property without a snapshot
// row; the rules for colour and cursor rows.
#include "EngineFixture.h"

#include "engine/ValueList.h"
#include "platform/rtl/Conversions.h"
#include "platform/typinfo/Publish.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

using namespace oi;

using namespace fixture;

namespace write_report {

// A form holding the gadget written to, another gadget to refer to, and a gadget the form
// owns through a plain component, which no form file of the gadget could name.
struct TScene {
    // Has to stay the first member: the initializers below pass its address as owner, and members
    // are initialized in the order of their declaration. Destroying the form frees what it owns,
    // and Deep along with Nested.
    TComponent Form{nullptr};
    TGadget* Gadget = new TGadget(&Form);
    TGadget* Other = new TGadget(&Form);
    TComponent* Nested = new TComponent(&Form);
    // Of the right class for Buddy but owned by Nested, which makes it the object that is refused
    // for its owner alone.
    TGadget* Deep = new TGadget(Nested);
};

// The host of the hook cases: it takes every write, notes what it got and writes through
// the engine's text path itself, showing its own text.
struct THostLog {
    int Calls = 0;
    std::string PropName;
    std::string Value;
};
// The hooks are plain functions without a context argument, so what they note has to live in a
// global. The test resets it before each write.
THostLog HostLog;

// Answering true claims the write, which sends it to OnSetValue instead of the engine's own path.
bool HostTakesAll(TPersistent*, const std::string&, const std::string&, PPropInfo) { return true; }

void HostWrites(TPersistent* instance, const std::string& propName, const std::string& value, PPropInfo prop,
                std::string& resultText)
{
    ++HostLog.Calls;
    HostLog.PropName = propName;
    HostLog.Value = value;
    // The write goes by prop->Name and not by propName, because the caller may hand the hook a
    // name of its own, such as "+Left", that no property has.
    AssignPropertyText(instance, prop->Name, value, prop, resultText);
    // The prefix shows that the report and the row take over the host's text: writing 7 to Left
    // gives "host: 7", not "7".
    resultText = "host: " + resultText;
}

// An object reaches a hook as its address in decimal, and the text path turns that number back
// into the reference. This builds the same text for the comparison.
std::string AddressText(const TObject* object)
{
    return IntToStr(static_cast<int64_t>(reinterpret_cast<intptr_t>(object)));
}

// Counts the calls of its getters: a write is to read the property back once, not more.
class TCounted : public TPersistent {
    OI_DECLARE_CLASS(TCounted, TPersistent)
public:
    // Mutable because the getters that count are const. The setters leave it alone, so it measures
    // reading and nothing else.
    mutable int Reads = 0;
    int32_t NumberValue = 0;
    double AmountValue = 0.5;
    std::string WordsValue;
    TShade ShadeValue = shLight;

    // The comma operator counts first and then yields the value; the other getters do the same.
    int32_t Number() const { return ++Reads, NumberValue; }
    void SetNumber(int32_t value) { NumberValue = value; }
    double Amount() const { return ++Reads, AmountValue; }
    void SetAmount(double value) { AmountValue = value; }
    std::string Words() const { return ++Reads, WordsValue; }
    void SetWords(const std::string& value) { WordsValue = value; }
    TShade Shade() const { return ++Reads, ShadeValue; }
    void SetShade(TShade value) { ShadeValue = value; }
};

// A class-typed property whose editor frees the component holding it, as a dialog that
// deletes what it edits may.
class TFarewell : public TPersistent {
    OI_DECLARE_CLASS(TFarewell, TPersistent)
};

// A component with an owner, so that its destruction can be seen from outside: it disappears from
// the form's ComponentCount.
class TFarewellHolder : public TComponent {
    OI_DECLARE_CLASS(TFarewellHolder, TComponent)
public:
    explicit TFarewellHolder(TComponent* owner) : TComponent(owner) {}
    // Stays null throughout. The declared type of the property is enough to find the editor, so no
    // object is needed.
    TFarewell* Farewell = nullptr;
    int32_t Count = 0;
};

// Leaves the text argument untouched, so the report of such a write ends with an empty TextAfter.
void EditByFreeing(TPersistent* instance, PPropInfo, std::string&) { delete instance; }

void HostFrees(TPersistent* instance, const std::string&, const std::string&, PPropInfo, std::string& resultText)
{
    delete instance;
    // Set after the instance is gone. With no property left to read, this text is what the report
    // gives as TextAfter.
    resultText = "host freed it";
}

// Publishes nothing of its own; the class serves as the type of the holder's property.
OI_PUBLISH(TFarewell, cls) {}
OI_PUBLISH(TFarewellHolder, cls)
{
    cls.Property("Farewell", &TFarewellHolder::Farewell).Property("Count", &TFarewellHolder::Count);
}

OI_PUBLISH(TCounted, cls)
{
    // Published through getters and setters instead of fields, so that a read by the engine passes
    // the counter.
    cls.Property("Number", &TCounted::Number, &TCounted::SetNumber)
       .Property("Amount", &TCounted::Amount, &TCounted::SetAmount)
       .Property("Words", &TCounted::Words, &TCounted::SetWords)
       .Property("Shade", &TCounted::Shade, &TCounted::SetShade);
}

} // namespace write_report

using namespace write_report;

TEST(WriteReport, EveryKindReportsBeforeAndAfterAndUpdatesItsRow)
{
    // Needed by the "Font" case, which is written by running the editor registered for its class.
    RegisterGadgetFontEditor();
    using TValueOf = std::function<TEditValue(TScene&)>;
    // Values are wrapped in functions that take the scene, because an object to write exists only
    // once the case's own scene has been built. Text and ordinal ignore the argument so that one
    // table can hold the three sorts.
    auto text = [](const char* t) -> TValueOf { return [t](TScene&) { return TEditValue::OfText(t); }; };
    auto ordinal = [](int64_t v) -> TValueOf { return [v](TScene&) { return TEditValue::OfOrdinal(v); }; };
    struct Case {
        const char* name;
        const char* prop;
        TValueOf value;
        const char* before;
        const char* after;
        // Not the same as a difference in text: Buddy reads "(TGadget)" before and after, yet
        // counts as changed because the object differs.
        bool changed;
        // Looks at the stored value directly, since the text can be equal for different values, as
        // with object references or rounded floats.
        std::function<bool(const TScene&)> holds; // the property holds what was written
        std::function<void(TScene&)> prepare = nullptr;
        // Left null by the cases that expect no object in the report.
        TObject* (*objectBefore)(TScene&) = nullptr;
        TObject* (*objectAfter)(TScene&) = nullptr;
        bool byHost = false;
    };
    using TObjectOf = TObject* (*)(TScene&);
    TObjectOf none = [](TScene&) -> TObject* { return nullptr; };
    TObjectOf other = [](TScene& s) -> TObject* { return s.Other; };
    TObjectOf font = [](TScene& s) -> TObject* { return s.Gadget->FontObject; };
    auto object = [](TObjectOf of) -> TValueOf { return [of](TScene& s) { return TEditValue::OfObject(of(s)); }; };
    // An ordinal carries the raw bits of the value. For Serial -1 has all 64 bits set and is
    // 18446744073709551615; for Style 0b1001 has bits 0 and 3 set, which are fsBold and
    // fsStrikeOut. In text "$10" is hexadecimal for 16, and "#8364;" within a wide string stands
    // for the character with that code. A property's own text is not written at all, which keeps a
    // rounded float intact.
    const std::vector<Case> cases = {
        {"integer as typed", "Left", text("$10"), "0", "16", true, [](const TScene& s) { return s.Gadget->Left == 16; }},
        {"integer, its own text", "Left", text("0"), "0", "0", false, [](const TScene& s) { return s.Gadget->Left == 0; }},
        {"64-bit integer", "Huge", text("-9000000000"), "0", "-9000000000", true,
         [](const TScene& s) { return s.Gadget->Huge == -9000000000; }},
        {"unsigned 64-bit by ordinal", "Serial", ordinal(-1), "0", "18446744073709551615", true,
         [](const TScene& s) { return s.Gadget->Serial == std::numeric_limits<uint64_t>::max(); }},
        {"character as typed", "Key", text("#9"), "A", "#9", true, [](const TScene& s) { return s.Gadget->Key == '\t'; }},
        {"character by ordinal", "Key", ordinal('B'), "A", "B", true, [](const TScene& s) { return s.Gadget->Key == 'B'; }},
        {"wide character", "WideKey", text("#8364"), "B", "#8364", true,
         [](const TScene& s) { return s.Gadget->WideKey == u'\u20AC'; }},
        {"float", "Ratio", text("0.5"), "0.1", "0.5", true, [](const TScene& s) { return s.Gadget->Ratio == 0.5f; }},
        // 0.30000000000000004 shows in 16 digits as 0.3: written back, that text would change it.
        {"float, its own text", "Scale", text("0.3"), "0.3", "0.3", false,
         [](const TScene& s) { return s.Gadget->Scale == 0.1 + 0.2; }, [](TScene& s) { s.Gadget->Scale = 0.1 + 0.2; }},
        {"string", "Caption", text("Hello"), "", "Hello", true, [](const TScene& s) { return s.Gadget->Caption == "Hello"; }},
        {"wide string", "Title", text("x#8364;y"), "", "x#8364;y", true,
         [](const TScene& s) { return s.Gadget->Title == u"x\u20ACy"; }},
        {"enumeration as typed", "Shade", text("shdark"), "shLight", "shDark", true,
         [](const TScene& s) { return s.Gadget->Shade == shDark; }},
        {"enumeration by ordinal", "Shade", ordinal(1), "shLight", "shMedium", true,
         [](const TScene& s) { return s.Gadget->Shade == shMedium; }},
        {"Boolean by ordinal", "Ctl3D", ordinal(0), "True", "False", true, [](const TScene& s) { return !s.Gadget->Ctl3D; }},
        {"set as typed", "Style", text("fsItalic,fsBold"), "[]", "[fsBold,fsItalic]", true,
         [](const TScene& s) { return s.Gadget->Style == TTextStyles{fsBold, fsItalic}; }},
        {"set by ordinal", "Style", ordinal(0b1001), "[]", "[fsBold,fsStrikeOut]", true,
         [](const TScene& s) { return s.Gadget->Style == TTextStyles{fsBold, fsStrikeOut}; }},
        {"named value by ordinal", "ModalResult", ordinal(1), "0", "1", true,
         [](const TScene& s) { return s.Gadget->ModalResult == 1; }},
        {"colour by ordinal", "Color", ordinal(255), "clBtnFace", "clRed", true,
         [](const TScene& s) { return s.Gadget->Color == clRed; }},
        {"reference by object", "Buddy", object(other), "(TGadget)", "(TGadget)", true,
         [](const TScene& s) { return s.Gadget->Buddy == s.Other; }, nullptr, none, other},
        {"reference to nil", "Buddy", object(none), "(TGadget)", "(TGadget)", true,
         [](const TScene& s) { return s.Gadget->Buddy == nullptr; }, [](TScene& s) { s.Gadget->Buddy = s.Other; },
         other, none},
        // The editor edits the font in place: same object, same text.
        {"object with a class editor", "Font", text(""), "(TGadgetFont)", "(TGadgetFont)", false,
         [](const TScene& s) { return s.Gadget->FontObject->Size == 9; }, nullptr, font, font},
        {"host writes an ordinal", "Left", ordinal(7), "0", "host: 7", true,
         [](const TScene& s) { return s.Gadget->Left == 7; }, nullptr, nullptr, nullptr, true},
        {"host writes an object", "Buddy", object(other), "(TGadget)", "host: (TGadget)", true,
         [](const TScene& s) { return s.Gadget->Buddy == s.Other; }, nullptr, none, other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScene scene;
        // Has to run before the snapshot is built, because the row's text at that time is what the
        // report gives as TextBefore.
        if (c.prepare) {
            c.prepare(scene);
        }
        TComponentProperties snapshot(scene.Gadget);
        if (c.byHost) {
            snapshot.OnCanSet = &HostTakesAll;
            snapshot.OnSetValue = &HostWrites;
        }
        // Clears the notes of the case before, so that the count of calls below belongs to this
        // write.
        HostLog = {};
        TEProperty* row = snapshot.PropertyRows().Find(c.prop);
        ASSERT_NE(row, nullptr);
        const TEditValue value = c.value(scene);
        // The last argument is the name passed on to the hooks. The added "+" proves that they get
        // this text and not the property's own name.
        const TWriteReport report = snapshot.Write(scene.Gadget, *row, value, c.byHost ? "+" + std::string(c.prop) : "");

        EXPECT_EQ(report.PropInfo, GadgetProp(c.prop));
        EXPECT_EQ(report.TextBefore, c.before);
        EXPECT_EQ(report.TextAfter, c.after);
        // For the font this is false although the editor has set its size to 9, since object and
        // text are the same as before.
        EXPECT_EQ(report.Changed, c.changed);
        EXPECT_FALSE(report.InstanceFreed);
        EXPECT_EQ(report.ObjectBefore.Get(), c.objectBefore ? c.objectBefore(scene) : nullptr);
        EXPECT_EQ(report.ObjectAfter.Get(), c.objectAfter ? c.objectAfter(scene) : nullptr);
        EXPECT_TRUE(c.holds(scene));
        // The row shows what the report says, as a fresh snapshot would (the host's own text aside).
        EXPECT_EQ(row->Value, c.after);
        EXPECT_EQ(row->ObjectValue.Get(), report.ObjectAfter.Get());
        EXPECT_TRUE(row->ReadError.empty());
        // The engine's own path must not call the hooks, and a host must be asked to write once,
        // not twice.
        EXPECT_EQ(HostLog.Calls, c.byHost ? 1 : 0);
        if (c.byHost) {
            EXPECT_EQ(HostLog.PropName, "+" + std::string(c.prop));
            // Whatever kind of value was written, a hook receives a text: the decimal address for
            // an object, the decimal number for an ordinal.
            EXPECT_EQ(HostLog.Value, value.Kind == TEditValue::TKind::Object ? AddressText(value.Object)
                                                                             : IntToStr(value.Ordinal));
        } else {
            // Left out for the host cases, where the row keeps "host: 7" while a fresh reading of
            // the property gives "7".
            EXPECT_EQ(Shown(*scene.Gadget, c.prop), c.after);
            // False means that the re-read found nothing to change, so the write has already
            // brought the row fully up to date.
            EXPECT_FALSE(RereadRow(scene.Gadget, *row)) << "the row is as fresh as a re-read makes it";
        }
    }
}

// The engine refuses as its text path does; the row and the property keep what they held.
TEST(WriteReport, RefusedWritesLeaveRowAndPropertyAsTheyWere)
{
    struct Case {
        const char* prop;
        // Built from the scene, since some of the refused values are objects that belong to it.
        std::function<TEditValue(TScene&)> value;
        bool convertError; // EConvertError, else EPropertyError
        const char* message;
    };
    // The ordinals lie just outside their types: 256 for a Byte, 3 for TShade with its last value
    // at 2, and 16 for Style, which is bit 4 where the set ends at bit 3. Nested fails because it
    // is no TGadget; Deep is one, and fails because of its owner.
    for (const Case& c : std::vector<Case>{
             {"Left", [](TScene&) { return TEditValue::OfText("12ab"); }, true, "'12ab' is not a valid integer value"},
             {"Octet", [](TScene&) { return TEditValue::OfOrdinal(256); }, true,
              "Value 256 is out of range for property Octet of type Byte"},
             {"Key", [](TScene&) { return TEditValue::OfOrdinal(-1); }, true,
              "Value -1 is out of range for property Key of type Char"},
             {"Shade", [](TScene&) { return TEditValue::OfOrdinal(3); }, true,
              "Value 3 is out of range for property Shade of type TShade"},
             {"Ctl3D", [](TScene&) { return TEditValue::OfOrdinal(2); }, true,
              "Value 2 is out of range for property Ctl3D of type Boolean"},
             {"Style", [](TScene&) { return TEditValue::OfOrdinal(16); }, true,
              "Value 16 is out of range for property Style of type TTextStyles"},
             {"Ratio", [](TScene&) { return TEditValue::OfOrdinal(1); }, true,
              "Property Ratio of type Single takes no ordinal value"},
             {"Handle", [](TScene&) { return TEditValue::OfOrdinal(5); }, false, "Property Handle is read-only"},
             {"Left", [](TScene& s) { return TEditValue::OfObject(s.Other); }, false,
              "Property Left is not an object property"},
             {"Buddy", [](TScene& s) { return TEditValue::OfObject(s.Nested); }, false,
              "Property Buddy accepts only objects of class TGadget"},
             {"Buddy", [](TScene& s) { return TEditValue::OfObject(s.Deep); }, false,
              "Cannot set Buddy of Gadget to Deep: it is owned by Nested, not by Form, so no form file could refer to it"},
         }) {
        TScene scene;
        // The names appear in the message about Deep, so the components need them before the
        // write.
        scene.Form.SetName("Form");
        scene.Gadget->SetName("Gadget");
        scene.Nested->SetName("Nested");
        scene.Deep->SetName("Deep");
        // Gives Buddy something to lose: a refused write that had first cleared the reference
        // would be noticed.
        scene.Gadget->Buddy = scene.Other;
        TComponentProperties snapshot(scene.Gadget);
        TEProperty* row = snapshot.PropertyRows().Find(c.prop);
        ASSERT_NE(row, nullptr) << c.prop;
        // A copy, because the row's own text is what the write might change.
        const std::string shownBefore = row->Value;
        TObject* const objectBefore = row->ObjectValue.Get();
        try {
            snapshot.Write(scene.Gadget, *row, c.value(scene));
            ADD_FAILURE() << c.message << ": no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
            // Both classes derive from Exception and are caught together, so the cast is what
            // tells a bad value from a write the property does not allow.
            EXPECT_EQ(dynamic_cast<const EConvertError*>(&e) != nullptr, c.convertError) << c.message;
        }
        EXPECT_EQ(row->Value, shownBefore) << c.message;
        EXPECT_EQ(row->ObjectValue.Get(), objectBefore) << c.message;
        // Row and property are checked apart: a write could fail after storing the value yet
        // before updating the row, or the other way round.
        EXPECT_EQ(Shown(*scene.Gadget, c.prop), shownBefore) << c.message;
        EXPECT_EQ(scene.Gadget->Buddy, scene.Other) << c.message;
    }
    // An event row is no property to write.
    TScene scene;
    TComponentProperties snapshot(scene.Gadget);
    // Its PropInfo is null, so there is no property to write, and the call raises instead of
    // following the pointer.
    EXPECT_THROW(snapshot.Write(scene.Gadget, *snapshot.EventRows().Find("OnClick"), TEditValue::OfText("Clicked")),
                 EPropertyError);
}

// A row whose getter raised shows its message, which stands for no value: a text is always written.
TEST(WriteReport, ARowThatCouldNotBeReadIsWrittenAndReadAgain)
{
    TFaulty faulty;
    faulty.FailRead = true;
    TComponentProperties snapshot(&faulty, TSnapshotReading::Tolerant);
    TEProperty* row = snapshot.PropertyRows().Find("Middle");
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->ReadError.empty());
    // The getter works again, but nothing has re-read the row, so it still holds the message and
    // its ReadError.
    faulty.FailRead = false;
    // Committed as shown, the message is parsed as a number, and refused.
    EXPECT_THROW(snapshot.Write(&faulty, *row, TEditValue::OfText(row->Value)), EConvertError);
    // A refused write does not re-read the row either, so the old error stays in place.
    EXPECT_EQ(row->ReadError, "Middle cannot be read now");
    const TWriteReport report = snapshot.Write(&faulty, *row, TEditValue::OfText("5"));
    EXPECT_EQ(report.TextBefore, "Middle cannot be read now");
    // The report gives what the getter returns after the write, here 2, and not the 5 that was
    // passed in.
    EXPECT_EQ(report.TextAfter, "2");
    // The message before and the "2" after differ, which counts as a change.
    EXPECT_TRUE(report.Changed);
    EXPECT_EQ(row->Value, "2");
    EXPECT_TRUE(row->ReadError.empty());
}

TEST(WriteReport, AComponentFreedByAHookOrAnEditorIsNotReadAgain)
{
    // Static, so that the editor is registered once per process even when the test is repeated.
    static TPropertyEdit* const editor = RegisterPropertyEditor("TFarewell", &EditByFreeing);
    ASSERT_NE(editor, nullptr);
    struct Case {
        const char* prop;
        bool byHost;
        // The text left by whoever freed the component: the editor sets none, the host sets its
        // own.
        const char* after;
    };
    for (const Case& c : std::vector<Case>{{"Farewell", false, ""}, {"Count", true, "host freed it"}}) {
        TComponent form(nullptr);
        auto* holder = new TFarewellHolder(&form);
        TComponentProperties snapshot(holder);
        if (c.byHost) {
            snapshot.OnCanSet = &HostTakesAll;
            snapshot.OnSetValue = &HostFrees;
        }
        TEProperty* row = snapshot.PropertyRows().Find(c.prop);
        ASSERT_NE(row, nullptr) << c.prop;
        // Copied before the write, to show below that the row was not touched.
        const std::string before = row->Value;
        // From here on holder points to freed memory, so the checks use the form, the report and
        // the row but never the holder.
        const TWriteReport report = snapshot.Write(holder, *row, TEditValue::OfText("1"));
        // The form no longer lists the holder, which proves that it was really destroyed and not
        // merely reported so.
        EXPECT_EQ(form.ComponentCount(), 0) << c.prop;
        EXPECT_TRUE(report.InstanceFreed) << c.prop;
        // A freed instance counts as changed, although no new value could be read to compare.
        EXPECT_TRUE(report.Changed) << c.prop;
        EXPECT_EQ(report.TextAfter, c.after) << c.prop;
        EXPECT_EQ(report.ObjectAfter.Get(), nullptr) << c.prop;
        // With nothing left to read, the row keeps the text it had before the write.
        EXPECT_EQ(row->Value, before) << c.prop;
    }
}

TEST(WriteReport, AWriteReadsThePropertyBackOnce)
{
    struct Case {
        const char* prop;
        // Held directly and not through a function, as none of these values refers to an object of
        // the case.
        TEditValue value;
    };
    for (const Case& c : std::vector<Case>{
             {"Number", TEditValue::OfText("12")},
             {"Number", TEditValue::OfOrdinal(12)},
             {"Number", TEditValue::OfText("0")}, // its own text: nothing written, still read back
             {"Amount", TEditValue::OfText("0.25")},
             {"Words", TEditValue::OfText("some words")},
             {"Shade", TEditValue::OfText("shDark")},
             {"Shade", TEditValue::OfOrdinal(2)},
         }) {
        TCounted counted;
        TComponentProperties snapshot(&counted);
        TEProperty* row = snapshot.PropertyRows().Find(c.prop);
        ASSERT_NE(row, nullptr) << c.prop;
        // Building the snapshot has already called the getters, so the count starts again right
        // before the write.
        counted.Reads = 0;
        const TWriteReport report = snapshot.Write(&counted, *row, c.value);
        // One read is enough for both the report and the row. The text before comes from the row,
        // so it costs no call of the getter.
        EXPECT_EQ(counted.Reads, 1) << c.prop << " <- " << c.value.HookText();
        // Has to follow the check of the count, because PropertyText calls the getter once more.
        EXPECT_EQ(report.TextAfter, PropertyText(&counted, GetPropInfo(&counted, c.prop))) << c.prop;
    }
}

TEST(WriteReport, APropertyWithoutASnapshotRow)
{
    TScene scene;
    scene.Gadget->Buddy = scene.Other;
    // There is no row to take the old state from, so the function has to read the property itself
    // before writing; the report still names the object that was replaced.
    const TWriteReport cleared = WriteProperty(scene.Gadget, GadgetProp("Buddy"), TEditValue::OfObject(nullptr));
    EXPECT_EQ(scene.Gadget->Buddy, nullptr);
    EXPECT_EQ(cleared.ObjectBefore.Get(), scene.Other);
    EXPECT_EQ(cleared.ObjectAfter.Get(), nullptr);
    EXPECT_TRUE(cleared.Changed);

    // The "$" marks hexadecimal: $20 is 32.
    const TWriteReport left = WriteProperty(scene.Gadget, GadgetProp("Left"), TEditValue::OfText("$20"));
    EXPECT_EQ(scene.Gadget->Left, 32);
    EXPECT_EQ(left.TextBefore, "0");
    EXPECT_EQ(left.TextAfter, "32");

    // The row it reads is the one a snapshot holds.
    TComponentProperties snapshot(scene.Gadget);
    // One property for each thing a row can carry: a filter, a colour name, an object reference
    // and the limits of an enumeration.
    for (const char* prop : {"ModalResult", "Color", "Buddy", "Shade"}) {
        // Starts as an empty row, so what the comparisons below find in it was put there by
        // ReadPropertyRow.
        TEProperty row;
        ReadPropertyRow(scene.Gadget, GadgetProp(prop), row);
        const TEProperty* listed = snapshot.PropertyRows().Find(prop);
        ASSERT_NE(listed, nullptr) << prop;
        EXPECT_EQ(row.PropInfo, listed->PropInfo) << prop;
        EXPECT_EQ(row.Value, listed->Value) << prop;
        EXPECT_EQ(row.ObjectValue.Get(), listed->ObjectValue.Get()) << prop;
        EXPECT_EQ(row.Filter, listed->Filter) << prop;
        EXPECT_EQ(row.PropertyEdit, listed->PropertyEdit) << prop;
        EXPECT_EQ(row.MaxLength, listed->MaxLength) << prop;
        EXPECT_EQ(row.MinValue, listed->MinValue) << prop;
        EXPECT_EQ(row.MaxValue, listed->MaxValue) << prop;
    }
}

// Where the two rules differ, each keeps its answer.
TEST(WriteReport, ColourAndCursorRows)
{
    struct Case {
        const char* prop;
        // The list of names that goes with the row.
        TValueList list;
        // The names used for the value's text, decided apart from the list. Tint has the colour
        // list but shows 255, the value of clRed, as a number; BackColorIndex has no list but
        // shows 0 as clBlack.
        TValueList spelling;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{
             {"Color", TValueList::Colour, TValueList::Colour, "clBtnFace"},
             {"Tint", TValueList::Colour, TValueList::None, "255"},
             {"BackColorIndex", TValueList::None, TValueList::Colour, "clBlack"},
             {"Cursor", TValueList::Cursor, TValueList::Cursor, "crDefault"},
             {"DragCursor", TValueList::Cursor, TValueList::Cursor, "crDrag"},
             {"Left", TValueList::None, TValueList::None, "0"},
             {"Caption", TValueList::None, TValueList::None, ""},
         }) {
        // Both answers follow from the descriptor alone, so no instance is needed to ask for them.
        EXPECT_EQ(RowValueList(GadgetProp(c.prop)), c.list) << c.prop;
        EXPECT_EQ(RowSpelling(GadgetProp(c.prop)), c.spelling) << c.prop;
        TGadget gadget;
        // Ties the rule to the display: the text of a fresh gadget must follow the spelling, not
        // the list.
        EXPECT_EQ(Shown(gadget, c.prop), c.shown) << c.prop;
    }
}
