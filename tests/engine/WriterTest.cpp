// Writing texts: every kind's write and re-read text, conversion errors, read-only
// properties, object references, editor handlers, the write hooks and renamed labels.
#include "EngineFixture.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <gtest/gtest.h>

#include <vector>

using namespace oi;

using namespace fixture;

namespace {

// Object properties are written as the object's address in decimal. Going through intptr_t keeps
// all the bits of the pointer, and a null object gives "0".
std::string Reference(const TObject* object) { return IntToStr(reinterpret_cast<intptr_t>(object)); }

// One row says: write `text` to `prop` and expect `result` as the text read back after the write.
// The two differ wherever the engine normalises its input, as when "$10" comes back as "16".
struct WriteCase {
    const char* prop;
    const char* text;
    const char* result;
    const char* shown; // snapshot text afterwards; null when equal to result
};

// The list is built on the first call and then shared, so callers must treat it as read-only. Some
// rows pin tolerant parsing: "xyz" written to Key keeps only its first character, "# 6 5" drops
// its spaces and becomes character 65, 'A', and Code cuts 24 digits down to 20. Only the exact
// spelling "True" makes a Boolean true; "true" and "TRUE" both give False.
const std::vector<WriteCase>& WriteCases()
{
    // Set texts are split at commas, and names match without regard to case but not with a leading
    // space. So "[fsBold, fsItalic]" keeps only fsBold, while unknown, empty and repeated names
    // are skipped without an error. For Ratio the returned text has 15 significant digits of the
    // stored single, 0.100000001490116, whereas the snapshot shows the shorter 0.1.
    static const std::vector<WriteCase> cases = {
        {"Left", "$10", "16", nullptr},
        {"Left", "  -42", "-42", nullptr},
        {"Left", "+7", "7", nullptr},
        {"Tint", "255", "255", nullptr},
        {"ModalResult", "11", "11", nullptr},
        {"Color", "clRed", "clRed", nullptr},
        {"Color", "255", "clRed", nullptr},
        {"Color", "CLRED", "clRed", nullptr},
        {"Color", "$00123456", "$00123456", nullptr},
        {"BackColorIndex", "clBlue", "clBlue", nullptr},
        {"Cursor", "crHourGlass", "crHourGlass", nullptr},
        {"Cursor", "-9", "crHourGlass", nullptr},
        {"DragCursor", "crhandpoint", "crHandPoint", nullptr},
        {"DragCursor", "5", "5", nullptr},
        {"Key", " A ", "A", nullptr},
        {"Key", "#9", "#9", nullptr},
        {"Key", "", "#0", nullptr},
        {"Key", "   ", "#0", nullptr},
        {"Key", " ", " ", nullptr},
        {"Key", "xyz", "x", nullptr},
        {"Key", "# 6 5", "A", nullptr},
        {"Key", "#255", "#255", nullptr},
        {"WideKey", "#8364", "#8364", nullptr},
        {"WideKey", "#65535", "#65535", nullptr},
        {"WideKey", "b", "b", nullptr},
        {"WideKey", " ", " ", nullptr},
        {"WideKey", "", "#0", nullptr},
        {"Ctl3D", "True", "True", nullptr},
        {"Ctl3D", "true", "False", nullptr},
        {"Ctl3D", "TRUE", "False", nullptr},
        {"Ctl3D", "False", "False", nullptr},
        {"Shade", "shdark", "shDark", nullptr},
        {"Shade", "SHMEDIUM", "shMedium", nullptr},
        {"Ratio", "0.1", "0.100000001490116", "0.1"},
        {"Scale", "1e3", "1000", nullptr},
        {"Scale", " 2.5 ", "2.5", nullptr},
        {"Precise", "0.1", "0.1", nullptr},
        {"Total", "42", "42", nullptr},
        {"Price", "1.25", "1.25", nullptr},
        {"Code", "abc", "abc", nullptr},
        {"Code", "123456789012345678901234", "12345678901234567890", nullptr},
        {"Caption", "Hello world", "Hello world", nullptr},
        {"Caption", "", "", nullptr},
        {"Title", "Wide text", "Wide text", nullptr},
        {"Title", "x#8364;y", "x#8364;y", nullptr},
        {"Title", "Item #1 #35;2;", "Item #1 #35;2;", nullptr},
        {"Title", "caf\xE9", "caf\xE9", nullptr},
        {"Name", "Gadget9", "Gadget9", nullptr},
        {"Style", "[fsBold,fsItalic]", "[fsBold,fsItalic]", nullptr},
        {"Style", "fsItalic,fsBold", "[fsBold,fsItalic]", nullptr},
        {"Style", "[fsBold, fsItalic]", "[fsBold]", nullptr},
        {"Style", "[]", "[]", nullptr},
        {"Style", "", "[]", nullptr},
        {"Style", "fsbold,,FSBOLD,nothing", "[fsBold]", nullptr},
        {"Style", "[fsStrikeOut]]", "[fsStrikeOut]", nullptr},
        {"Parts", "[ptThree,ptOne]", "[ptOne,ptThree]", nullptr},
        {"Lines", "0", "(TStringList)", nullptr},
        {"OnClick", "Clicked", "", "(TNotifyEvent) Procedure ( Address Sender: TObject )"},
        {"Box", "anything", "", nullptr},
    };
    return cases;
}

} // namespace

TEST(Writer, EveryKindWritesAndRereads)
{
    // Each way is a different pairing of label and descriptor, and every write case runs under all
    // of them. With a descriptor the label may even name another property; without one the label
    // is all the engine has to find the property by, in whatever case it is spelled.
    struct Way {
        const char* name;
        bool givePropInfo;
        // A plain function pointer is enough because the lambdas below capture nothing.
        std::string (*label)(const std::string&);
    };
    // A host's property filter may rename the label; the descriptor still leads the write.
    for (const Way& way : std::vector<Way>{
             {"descriptor and a renamed label", true, [](const std::string& p) { return "+" + p; }},
             {"descriptor and an unrelated label", true, [](const std::string&) { return std::string("Left"); }},
             {"no descriptor, name in other case", false, [](const std::string& p) { return LowerCase(p); }},
         }) {
        for (const WriteCase& c : WriteCases()) {
            TGadget gadget;
            gadget.Ctl3D = c.text == std::string("False"); // every Boolean case changes the value
            // Several rows expect an empty result. Starting from a non-empty string proves that
            // the call really replaced it.
            std::string result = "stale";
            PPropInfo info = way.givePropInfo ? GadgetProp(c.prop) : nullptr;
            AssignPropertyText(&gadget, way.label(c.prop), c.text, info, result);
            std::string label = std::string(way.name) + ": " + c.prop + " <- '" + c.text + "'";
            EXPECT_EQ(result, c.result) << label;
            // For these two properties only the returned text is compared, and it is empty for
            // both.
            if (std::string(c.prop) != "OnClick" && std::string(c.prop) != "Box") {
                EXPECT_EQ(Shown(gadget, c.prop), c.shown ? c.shown : c.result) << label;
            }
        }
    }
}

// The table above compares texts only. Here the fields themselves are read, so a wrong value that
// happened to be shown as the right text would still be caught.
TEST(Writer, WrittenValues)
{
    TGadget gadget;
    std::string result;
    AssignPropertyText(&gadget, "Ratio", "0.1", nullptr, result);
    EXPECT_EQ(gadget.Ratio, 0.1f);
    // The string is both the input and the output of this call. It holds "0.100000001490116" from
    // the first write, so the digits must be enough to find the same float again.
    AssignPropertyText(&gadget, "Ratio", result, nullptr, result);
    EXPECT_EQ(gadget.Ratio, 0.1f) << "the re-read text converts back to the same single";
    AssignPropertyText(&gadget, "Key", " ", nullptr, result);
    EXPECT_EQ(gadget.Key, ' ');
    // A lone space is taken as the character itself, but a longer run of blanks counts as empty
    // and gives character 0.
    AssignPropertyText(&gadget, "Key", "  ", nullptr, result);
    EXPECT_EQ(gadget.Key, '\0');
    AssignPropertyText(&gadget, "WideKey", "#8364", nullptr, result);
    // Decimal 8364 is hexadecimal 20AC.
    EXPECT_EQ(gadget.WideKey, u'\u20AC');
    AssignPropertyText(&gadget, "Style", "fsItalic,fsBold", nullptr, result);
    EXPECT_EQ(gadget.Style, (TTextStyles{fsBold, fsItalic}));
    AssignPropertyText(&gadget, "Color", "255", nullptr, result);
    EXPECT_EQ(gadget.Color, clRed);
    AssignPropertyText(&gadget, "Shade", "SHDARK", nullptr, result);
    EXPECT_EQ(gadget.Shade, shDark);
}

// A wide string shows its characters above U+00FF as "#n;"; committing the shown text keeps
// the value, and typing that form enters such a character.
TEST(Writer, WideStringsKeepEveryCharacterThroughTheirText)
{
    // The samples cover a character that needs the "#n;" form, plain text that already looks like
    // that form, code units that are not characters on their own (an unpaired surrogate and
    // U+FFFF), and letters at or below U+00FF. The second one must be shown in a way that does not
    // read back as a single euro sign.
    const std::u16string values[] = {u"\u20AC 5", u"#8364; is the euro", std::u16string{u'a', u'\xDC00', u'\xFFFF'}, u"\u00E9t\u00E9"};
    for (const std::u16string& value : values) {
        TGadget gadget;
        gadget.Title = value;
        const std::string shown = Shown(gadget, "Title");
        std::string result;
        AssignPropertyText(&gadget, "Title", shown, nullptr, result);
        EXPECT_TRUE(gadget.Title == value) << shown;
        EXPECT_EQ(result, shown);
    }
    TGadget gadget;
    std::string result;
    AssignPropertyText(&gadget, "Title", "Price: #8364;10", nullptr, result);
    EXPECT_TRUE(gadget.Title == u"Price: \u20AC10");
}

TEST(Writer, ConversionErrorsKeepTheValue)
{
    TComponent form(nullptr);
    auto* gadget = new TGadget(&form);
    // This gadget is alive but has no owner, so it is outside the form's tree. Its address is a
    // well-formed number and still fails as a conversion error, unlike the objects inside the tree
    // that later tests see refused with EPropertyError.
    TGadget stranger;
    struct Case {
        const char* prop;
        // Held as a std::string because one row is built at run time by Reference; a pointer into
        // that temporary would dangle.
        std::string text;
        // Null stands for the object reference message, which quotes an address known only at run
        // time and is put together in the loop.
        const char* message;
    };
    // The two long integers are each one past the limit of their type: 2^63 for a signed 64-bit
    // value and 2^64 for an unsigned one. For Key the message quotes only what follows the '#', so
    // a bare "#" reports an empty text.
    for (const Case& c : std::vector<Case>{
             {"Left", "12ab", "'12ab' is not a valid integer value"},
             {"Left", "", "'' is not a valid integer value"},
             {"Left", "1.5", "'1.5' is not a valid integer value"},
             {"Small", "$", "'$' is not a valid integer value"},
             {"Huge", "9223372036854775808", "'9223372036854775808' is not a valid integer value"},
             {"Huge", "1.5", "'1.5' is not a valid integer value"},
             {"Serial", "18446744073709551616", "'18446744073709551616' is not a valid integer value"},
             {"Serial", "-", "'-' is not a valid integer value"},
             {"Color", "clNoSuch", "'clNoSuch' is not a valid integer value"},
             {"Cursor", "crNoSuch", "'crNoSuch' is not a valid integer value"},
             {"Key", "#", "'' is not a valid integer value"},
             {"Key", "#x", "'x' is not a valid integer value"},
             {"Ratio", "abc", "'abc' is not a valid floating point value"},
             {"Scale", "", "'' is not a valid floating point value"},
             {"Shade", "shPurple", "'shPurple' is not a valid TShade value"},
             {"Shade", "", "'' is not a valid TShade value"},
             {"Buddy", "12ab", "'12ab' is not a valid integer value"},
             {"Buddy", Reference(&stranger), nullptr},
         }) {
        std::string before = Shown(*gadget, c.prop);
        std::string result = "stale";
        std::string expected = c.message ? c.message : "'" + c.text + "' is not a valid object reference";
        try {
            AssignPropertyText(gadget, c.prop, c.text, GadgetProp(c.prop), result);
            ADD_FAILURE() << c.prop << " <- '" << c.text << "': no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), expected) << c.prop;
        }
        // A failed write must also clear the result, so that a caller who catches the error is not
        // left with an old text.
        EXPECT_EQ(result, "") << c.prop << " <- '" << c.text << "'";
        EXPECT_EQ(Shown(*gadget, c.prop), before) << c.prop << " <- '" << c.text << "'";
    }
    // Both Buddy rows failed, so the reference is still the null it started with.
    EXPECT_EQ(gadget->Buddy, nullptr);
}

TEST(Writer, ReadOnlyPropertiesRaiseAndKeepTheirValue)
{
    TGadget gadget;
    struct Case {
        const char* prop;
        const char* text;
        const char* message;
    };
    // Writing "not a number" to Handle must give the read-only message, not a conversion error.
    // This fixes the order: access is checked before the text is parsed.
    for (const Case& c : std::vector<Case>{
             {"Handle", "5", "Property Handle is read-only"},
             {"Handle", "not a number", "Property Handle is read-only"},
             {"Version", "2.0", "Property Version is read-only"},
         }) {
        std::string result = "stale";
        try {
            AssignPropertyText(&gadget, c.prop, c.text, nullptr, result);
            ADD_FAILURE() << c.prop << ": no error";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(result, "");
    }
    // The values are read from the object directly, not through the properties that were refused.
    EXPECT_EQ(gadget.HandleValue, 77);
    EXPECT_EQ(gadget.VersionText, "1.0");
}

TEST(Writer, ObjectReferencesTravelAsDecimalTexts)
{
    // The tree is: form owns gadget, nested and other, and nested owns deep. Which references are
    // accepted depends on these owners, so moving a component changes what the test checks.
    TComponent form(nullptr);
    auto* gadget = new TGadget(&form);
    auto* nested = new TComponent(&form);
    auto* deep = new TGadget(nested);
    auto* other = new TGadget(&form);
    struct Case {
        const char* name;
        TObject* target;
    };
    // The order matters. All rows write to the same gadget, and the null row comes last, so Buddy
    // is null when the refusals below check that it has not changed.
    for (const Case& c : std::vector<Case>{
             {"a component of the same owner", other},
             {"itself", gadget},
             {"no object", nullptr},
         }) {
        std::string result;
        std::string text = Reference(c.target);
        // Checks the test's own helper first: the decimal text must convert back to the same
        // address before it can be used as a reference.
        EXPECT_EQ(StrToInt64(text), reinterpret_cast<intptr_t>(c.target)) << c.name;
        AssignPropertyText(gadget, "Buddy", text, nullptr, result);
        EXPECT_EQ(gadget->Buddy, c.target) << c.name;
        // The text read back names a class and not an object, so it is the same for a null
        // reference.
        EXPECT_EQ(result, "(TGadget)") << c.name;
    }
    // A live object of another class: the platform refuses it.
    std::string result;
    // nested is a plain TComponent and Buddy holds a TGadget. The address is recognised, so the
    // error is EPropertyError and not a conversion error.
    EXPECT_THROW(AssignPropertyText(gadget, "Buddy", Reference(nested), nullptr, result), EPropertyError);
    EXPECT_EQ(gadget->Buddy, nullptr);
    // One owned through a non-visual member: no form file of the gadget or its owner names it.
    EXPECT_THROW(AssignPropertyText(gadget, "Buddy", Reference(deep), nullptr, result), EPropertyError);
    EXPECT_EQ(gadget->Buddy, nullptr);
}

// A component that no form file of the gadget could name (the gadget the root, the component
// owned through another) is refused by the platform: the error reaches the caller, the old
// reference is kept and no text is returned.
TEST(Writer, ReferencesNoFormFileCouldHoldAreRefusedAndKeepTheValue)
{
    // Here the gadget has no owner and is itself the root. The components involved in the refusal
    // are given names because the expected message quotes them.
    TGadget gadget;
    gadget.SetName("Gadget");
    auto* nested = new TComponent(&gadget);
    nested->SetName("Nested");
    auto* deep = new TGadget(nested);
    deep->SetName("Deep");
    auto* near = new TGadget(&gadget);
    // A non-null starting value is needed here: with null, a reference that was wrongly cleared
    // would look the same as one that was kept.
    gadget.Buddy = near;
    std::string result = "stale";
    try {
        AssignPropertyText(&gadget, "Buddy", Reference(deep), nullptr, result);
        ADD_FAILURE() << "accepted";
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(),
                  "Cannot set Buddy of Gadget to Deep: it is owned by Nested, not by Gadget, so no form file could refer to it");
    }
    EXPECT_EQ(gadget.Buddy, near);
    EXPECT_EQ(result, "");
}

TEST(Writer, RegisteredEditorTakesTheWholeEdit)
{
    RegisterGadgetFontEditor();
    TGadget gadget;
    // The log is shared state that outlives a test, so it is emptied before the call that is to be
    // counted.
    FontEditorLog() = {};
    std::string result = "stale";
    // The editor is called although Font is read-only: it edits the object in place.
    AssignPropertyText(&gadget, "+Font", "ignored text", GadgetProp("Font"), result);
    EXPECT_EQ(FontEditorLog().Calls, 1);
    EXPECT_EQ(FontEditorLog().Instance, &gadget);
    EXPECT_EQ(FontEditorLog().PropInfo, GadgetProp("Font"));
    EXPECT_EQ(FontEditorLog().TypeName, "TGadgetFont");
    EXPECT_EQ(gadget.FontObject->Size, 9);
    // The result is the property's usual text after the edit, not the text passed in.
    EXPECT_EQ(result, "(TGadgetFont)");
}

namespace {

// An integer type with an editor of its own: the editor, not the integer parser, writes it.
enum TDial : int32_t {};
// TDial has no enumerators, but its fixed underlying type lets it hold any 32-bit integer, so
// TDial{9} is valid. Being a type of its own, it also has its own type name, which is the key the
// editor is registered under.
OI_DECLARE_INTEGER(TDial, otSLong, 0, 100)

class TDialHolder : public TPersistent {
    OI_DECLARE_CLASS(TDialHolder, TPersistent)
public:
    TDial Dial{};
};

// The editor is a plain function with no state of its own, so it reports its calls through this
// counter.
int DialEdits = 0;
// The string parameter is left untouched. The "9" that the test expects as its result therefore
// has to come from reading the property again after the editor returns.
void EditDial(TPersistent* instance, PPropInfo propInfo, std::string&)
{
    ++DialEdits;
    SetOrdProp(instance, propInfo, 9);
}

} // namespace

// Publishing gives Dial a descriptor, which the snapshot needs for its row and EditDial needs for
// SetOrdProp.
OI_PUBLISH(TDialHolder, cls)
{
    cls.Property("Dial", &TDialHolder::Dial);
}

TEST(Writer, RegisteredEditorOfAnyKindTakesTheWholeEdit)
{
    // The static makes the registration happen once per process, even if the test is run
    // repeatedly.
    static TPropertyEdit* const record = RegisterPropertyEditor("TDial", &EditDial);
    ASSERT_NE(record, nullptr);
    TDialHolder holder;
    // The snapshot is taken after the registration, and its Dial row must already point to the new
    // record.
    TComponentProperties snapshot(&holder);
    EXPECT_EQ(snapshot.PropertyRows().Find("Dial")->PropertyEdit, record);
    // The empty text of the row's "..." and any other text alike reach the editor.
    for (const char* text : {"", "42", "not a number"}) {
        // Without this reset, the 9 left by the previous pass would satisfy the check even if the
        // editor wrote nothing.
        holder.Dial = TDial{};
        DialEdits = 0;
        std::string result;
        snapshot.SetValue(&holder, "Dial", text, nullptr, result);
        EXPECT_EQ(DialEdits, 1) << text;
        EXPECT_EQ(holder.Dial, TDial{9}) << text;
        EXPECT_EQ(result, "9") << text;
    }
}

namespace {

struct THookLog {
    int CanSetCalls = 0;
    int SetValueCalls = 0;
    // The only field that is an input: the test sets it and CanSet returns it. The others record
    // what the hooks were given and how often they ran.
    bool Answer = false;
    TPersistent* Instance = nullptr;
    std::string PropName, Value, ResultOnEntry;
    PPropInfo PropInfo = nullptr;
};
// The hooks are plain function pointers and cannot carry data, so they share this one log with the
// test.
THookLog Log;

bool CanSet(TPersistent* instance, const std::string& propName, const std::string& value, PPropInfo propInfo)
{
    ++Log.CanSetCalls;
    Log.Instance = instance;
    Log.PropName = propName;
    Log.Value = value;
    Log.PropInfo = propInfo;
    return Log.Answer;
}

void HostSetValue(TPersistent*, const std::string& propName, const std::string& value, PPropInfo, std::string& resultText)
{
    ++Log.SetValueCalls;
    // The incoming text has to be saved before the next line overwrites it.
    Log.ResultOnEntry = resultText;
    resultText = "host wrote " + propName + "=" + value;
}

// Throws the same exception type as a bad text would, so the test using it must pass a valid value
// to be sure where the error came from.
bool RaisingCanSet(TPersistent*, const std::string&, const std::string&, PPropInfo)
{
    throw EConvertError("refused by the host");
}

} // namespace

TEST(Writer, HooksDecideWhoWrites)
{
    struct Case {
        const char* name;
        TCanSetProc canSet;
        bool answer;
        TSetValueProc setValue;
        bool engineWrites;
        int canSetCalls;
        int setValueCalls;
        const char* result;
    };
    // The host writes only if both hooks are set and OnCanSet answers yes; in every other row the
    // engine writes. OnSetValue without OnCanSet is not called at all, and OnCanSet is asked even
    // when there is no OnSetValue.
    for (const Case& c : std::vector<Case>{
             {"no hooks", nullptr, false, nullptr, true, 0, 0, "42"},
             {"only OnSetValue", nullptr, false, &HostSetValue, true, 0, 0, "42"},
             {"OnCanSet says no", &CanSet, false, &HostSetValue, true, 1, 0, "42"},
             {"OnCanSet says yes, no OnSetValue", &CanSet, true, nullptr, true, 1, 0, "42"},
             {"OnCanSet says yes, OnSetValue writes", &CanSet, true, &HostSetValue, false, 1, 1,
              "host wrote +Left=42"},
         }) {
        TGadget gadget;
        TComponentProperties snapshot(&gadget);
        snapshot.OnCanSet = c.canSet;
        snapshot.OnSetValue = c.setValue;
        // Clearing the log also resets Answer to false, so the answer must be set after this line.
        Log = {};
        Log.Answer = c.answer;
        std::string result = "before";
        snapshot.SetValue(&gadget, "+Left", "42", GadgetProp("Left"), result);
        // HostSetValue only records and returns a text, so Left stays 0 when the host takes over.
        // That shows the engine did not write as well.
        EXPECT_EQ(gadget.Left, c.engineWrites ? 42 : 0) << c.name;
        EXPECT_EQ(Log.CanSetCalls, c.canSetCalls) << c.name;
        EXPECT_EQ(Log.SetValueCalls, c.setValueCalls) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        if (c.canSetCalls) {
            EXPECT_EQ(Log.Instance, &gadget) << c.name;
            // The hook gets the label exactly as the caller gave it, with its "+", and finds the
            // real property through the descriptor.
            EXPECT_EQ(Log.PropName, "+Left") << c.name;
            EXPECT_EQ(Log.Value, "42") << c.name;
            EXPECT_EQ(Log.PropInfo, GadgetProp("Left")) << c.name;
        }
        if (c.setValueCalls) {
            EXPECT_EQ(Log.ResultOnEntry, "before") << c.name << ": ResultText emptied before the hook";
        }
        // The snapshot's own rows are neither consulted nor changed.
        EXPECT_EQ(Row(snapshot.Properties, "Left")->Value, "0") << c.name;
    }
}

TEST(Writer, HookErrorsPassToTheCaller)
{
    TGadget gadget;
    TComponentProperties snapshot(&gadget);
    snapshot.OnCanSet = &RaisingCanSet;
    std::string result;
    // "1" is a valid integer for Left, so the exception can only come from the hook. Left staying
    // 0 then shows that the hook is asked before anything is written.
    EXPECT_THROW(snapshot.SetValue(&gadget, "Left", "1", nullptr, result), EConvertError);
    EXPECT_EQ(gadget.Left, 0);
}

TEST(Writer, OneStringAsValueAndResult)
{
    TGadget gadget;
    TComponentProperties snapshot(&gadget);
    std::string text = "$20";
    // The value and the result are the same string. If the result were emptied before the value
    // was read, "$20" would be lost and the empty text would fail as an integer; instead
    // hexadecimal 20 arrives as 32.
    snapshot.SetValue(&gadget, "Left", text, nullptr, text);
    EXPECT_EQ(gadget.Left, 32);
    EXPECT_EQ(text, "32");
}

TEST(Writer, RemoveChar)
{
    struct Case {
        const char* text;
        char c;
        const char* result;
    };
    // Every occurrence goes, at the ends as well as in the middle, and only the given character:
    // removing '[' from "[[a]]" leaves both closing brackets.
    for (const Case& c : std::vector<Case>{{"a b c", ' ', "abc"},
                                           {"  ", ' ', ""},
                                           {"", 'x', ""},
                                           {"[[a]]", '[', "a]]"},
                                           {"abc", 'z', "abc"},
                                           {"xxaxx", 'x', "a"}})
        EXPECT_EQ(RemoveChar(c.text, c.c), c.result) << "'" << c.text << "' without '" << c.c << "'";
}

TEST(Writer, AssignSetTextWritesThroughTheDescriptor)
{
    TGadget gadget;
    // Brackets are ignored even around a single name in the middle. The unknown ptNine and the
    // empty item after the last comma are skipped, where an unknown name for an enumeration such
    // as Shade raises an error.
    AssignSetText(&gadget, GadgetProp("Parts"), "ptTwo,[ptThree],ptNine,");
    EXPECT_EQ(gadget.Parts, (TParts{ptTwo, ptThree}));
    // The set still holds two members here, so the empty text must replace the value and not
    // merely add nothing to it.
    AssignSetText(&gadget, GadgetProp("Parts"), "");
    EXPECT_TRUE(gadget.Parts.Empty());
}
