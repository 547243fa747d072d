// The snapshot: row order, every kind's display text and limits, event signatures, counts,
// and the release of everything built when reading a property fails.
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace oi;

using namespace fixture;

namespace {

// A snapshot without rows of a kind holds a null list. Reading that as an empty vector turns a
// missing list into a plain mismatch instead of a crash.
std::vector<std::string> Names(const TStringList* list)
{
    return list ? list->ToVector() : std::vector<std::string>{};
}

} // namespace

// Pins the exact order of the listing. "Tab" comes before "TabOrder", and "ZA" before "Z_"; a
// comparison in lower case would swap the last two, since "_" is 95 and "a" is 97.
TEST(Snapshot, RowsInListingOrder)
{
    TGadget gadget;
    TComponentProperties snapshot(&gadget);
    // Digits before letters before "_"; a name that starts another comes first.
    std::vector<std::string> properties = {
        "Anything", "BackColorIndex", "Big", "Box", "Buddy", "Caption", "Code", "Color", "Ctl3D", "Cursor",
        "DragCursor", "Font", "Handle", "Huge", "Key", "Left", "Lines", "ModalResult", "Name", "Octet", "Parts",
        "Points", "Precise", "Price", "Ratio", "Scale", "Serial", "Service", "Shade", "Shorty", "Small", "Style",
        "Tab", "TabOrder", "Tag", "Tint", "Title", "Top", "Total", "Version", "WideKey", "Word16",
        "Z1", "ZA", "Z_"};
    std::vector<std::string> events = {"OnClassWide", "OnClick", "OnKeyPress", "OnQuery", "OnSafe", "OnSafeCount", "OnSwap"};
    EXPECT_EQ(Names(snapshot.Properties), properties);
    EXPECT_EQ(Names(snapshot.Events), events);
    EXPECT_EQ(snapshot.PropertyCount, static_cast<int32_t>(properties.size()));
    EXPECT_EQ(snapshot.EventCount, static_cast<int32_t>(events.size()));
    // Both hooks start out null, so writes go through the engine until a host sets them.
    EXPECT_EQ(snapshot.OnCanSet, nullptr);
    EXPECT_EQ(snapshot.OnSetValue, nullptr);
}

TEST(Snapshot, RowsLinkTheirDescriptorsAndRecords)
{
    // The editor has to be registered before the snapshot is built, because a row takes its
    // PropertyEdit link at creation.
    RegisterGadgetFontEditor();
    TGadget gadget;
    TComponentProperties snapshot(&gadget);
    for (int i = 0; i < snapshot.PropertyCount; ++i) {
        const std::string& name = snapshot.Properties->Strings(i);
        // The list keeps the row as the object at the same index as its name, so name and row are
        // fetched with one i and the pointer is cast back.
        auto row = static_cast<TEProperty*>(snapshot.Properties->Objects(i));
        EXPECT_EQ(row->PropInfo, GadgetProp(name.c_str())) << name;
        EXPECT_EQ(row->EventInfo, nullptr) << name;
        // Most properties have neither a filter nor an editor. Null on both sides passes here,
        // which is why concrete rows are checked after the loops.
        EXPECT_EQ(row->Filter, FindFilteredProp(name)) << name;
        EXPECT_EQ(row->PropertyEdit, FindPropertyEditor(row->PropInfo->PropType->Name)) << name;
    }
    for (int i = 0; i < snapshot.EventCount; ++i) {
        auto row = static_cast<TEProperty*>(snapshot.Events->Objects(i));
        // A property row fills PropInfo and an event row EventInfo, with the other left null. That
        // is how code holding a row tells the two apart.
        EXPECT_EQ(row->EventInfo, GadgetProp(snapshot.Events->Strings(i).c_str()));
        EXPECT_EQ(row->PropInfo, nullptr);
        EXPECT_EQ(row->PropertyEdit, nullptr);
        EXPECT_EQ(row->Filter, nullptr);
        EXPECT_EQ(row->MaxLength, 0);
    }
    // The loops would also pass if each lookup gave null, so one row with a filter and one with an
    // editor are pinned by name.
    ASSERT_NE(Row(snapshot.Properties, "ModalResult")->Filter, nullptr);
    EXPECT_EQ(Row(snapshot.Properties, "ModalResult")->Filter->PropName, "ModalResult");
    ASSERT_NE(Row(snapshot.Properties, "Font")->PropertyEdit, nullptr);
    EXPECT_EQ(Row(snapshot.Properties, "Font")->PropertyEdit->TypeName, "TGadgetFont");
    EXPECT_EQ(Row(snapshot.Properties, "Lines")->PropertyEdit, nullptr);
}

TEST(Snapshot, EditorRegisteredLaterIsLinkedByLaterSnapshots)
{
    // Only the first run in a process sees the type without an editor.
    TPropertyEdit* earlier = FindPropertyEditor("TLateEdited");
    // The property Late has the type TLateEdited, so the editor registered for that type name is
    // the one its row links to.
    TLateHolder holder;
    TComponentProperties before(&holder);
    // On a first run earlier is null and the row has no editor; on a repeated run in the same
    // process it is the record left by the run before.
    EXPECT_EQ(Row(before.Properties, "Late")->PropertyEdit, earlier);
    // The editor does nothing because it is never run here; the test is about the link to its
    // record.
    TPropertyEdit* record = RegisterPropertyEditor("TLateEdited", [](TPersistent*, PPropInfo, std::string&) {});
    TComponentProperties after(&holder);
    // On a first run the new record is linked. On a repeated run the earlier record still is, so
    // registering a type name again does not displace the first record.
    EXPECT_EQ(Row(after.Properties, "Late")->PropertyEdit, earlier ? earlier : record);
}

TEST(Snapshot, DisplayTextAndLimitsOfEveryKind)
{
    // The form owns both gadgets, so the test deletes neither. The snapshot is declared later and
    // is therefore destroyed first, while the gadget it was built from still exists.
    TComponent form(nullptr);
    auto* gadget = new TGadget(&form);
    auto* other = new TGadget(&form);
    gadget->SetName("Gadget1");
    gadget->Left = -5;
    gadget->Shorty = -128;
    gadget->Octet = 255;
    gadget->Small = -32768;
    gadget->Word16 = 65535;
    // The limits are held in signed 32-bit fields, so the largest value of this unsigned type,
    // 4294967295 or $FFFFFFFF, appears in the table as a MaxValue of -1.
    gadget->Big = 4294967295u;
    gadget->Huge = INT64_MIN;
    gadget->Serial = UINT64_MAX;
    gadget->BackColorIndex = 0x123456;
    gadget->Cursor = crHourGlass;
    // A cursor number without a name is shown as a plain decimal, here "5".
    gadget->DragCursor = static_cast<TCursor>(5);
    gadget->ModalResult = 2;
    gadget->Key = 0;
    gadget->WideKey = u'\u20AC';
    gadget->Shade = shDark;
    // The limits of a set row are the ordinals of its element type: 1 to 3 for Parts, and 0 to 3
    // for Style with its four elements.
    gadget->Parts = TParts{ptOne, ptThree};
    // The display precision depends on the type: 16 digits for a double, 18 for an extended and 8
    // for a single. A third therefore shows differently in Scale and Precise.
    gadget->Scale = 1.0 / 3;
    gadget->Precise = 1.0L / 3;
    // These 18 digits just fit the display precision, so the text is exact. A Comp with 19 digits
    // would be shown rounded and with an exponent.
    gadget->Total = Comp{123456789012345678};
    // Currency counts ten-thousandths: 123456 / 10000 is shown as 12.3456.
    gadget->Price = Currency{123456};
    gadget->Code = ShortString<20>("abc");
    gadget->Caption = "Hi";
    gadget->Title = u"Wide";
    gadget->Buddy = other;
    TComponentProperties snapshot(gadget);

    struct Case {
        const char* prop;
        const char* value;
        // For the integer kinds up to 16 bits and for Left this is the length of the longest value
        // as text: 4 for "-128", 6 for "-32768", 11 for "-2147483648". A short string gives its
        // capacity, 20 for Code, and 0 stands where no limit is set.
        uint16_t maxLength;
        // A 64-bit type does not fit these fields, so its limits are cut to the 32-bit ones: Huge
        // reports INT32_MIN to INT32_MAX, Serial 0 to INT32_MAX.
        int32_t minValue;
        int32_t maxValue;
    };
    for (const Case& c : std::vector<Case>{
             {"Left", "-5", 11, INT32_MIN, INT32_MAX},
             {"Shorty", "-128", 4, -128, 127},
             {"Octet", "255", 3, 0, 255},
             {"Small", "-32768", 6, -32768, 32767},
             {"Word16", "65535", 5, 0, 65535},
             {"Big", "4294967295", 0, 0, -1},
             {"Huge", "-9223372036854775808", 20, INT32_MIN, INT32_MAX},
             {"Serial", "18446744073709551615", 20, 0, INT32_MAX},
             {"Tint", "255", 11, INT32_MIN, INT32_MAX},
             {"ModalResult", "2", 11, INT32_MIN, INT32_MAX},
             {"Tag", "0", 11, INT32_MIN, INT32_MAX},
             {"Color", "clBtnFace", 0, 0, 0},
             {"BackColorIndex", "$00123456", 0, 0, 0},
             {"Cursor", "crHourGlass", 0, 0, 0},
             {"DragCursor", "5", 0, 0, 0},
             {"Key", "#0", 4, 0, 0},
             {"WideKey", "#8364", 4, 0, 0},
             {"Ctl3D", "True", 0, 0, 0},
             {"Shade", "shDark", 0, 0, 2},
             {"Parts", "[ptOne,ptThree]", 0, 1, 3},
             {"Style", "[]", 0, 0, 3},
             {"Ratio", "0.1", 22, 0, 0},
             {"Scale", "0.3333333333333333", 22, 0, 0},
             {"Precise", "0.333333333333333333", 22, 0, 0},
             {"Total", "123456789012345678", 22, 0, 0},
             {"Price", "12.3456", 22, 0, 0},
             {"Code", "abc", 20, 0, 0},
             {"Caption", "Hi", 0, 0, 0},
             {"Version", "1.0", 0, 0, 0},
             {"Name", "Gadget1", 63, 0, 0},
             {"Title", "Wide", 0, 0, 0},
             {"Buddy", "(TGadget)", 0, 0, 0},
             {"Lines", "(TStringList)", 0, 0, 0},
             {"Font", "(TGadgetFont)", 0, 0, 0},
             {"Handle", "77", 11, INT32_MIN, INT32_MAX},
             {"Box", "", 0, 0, 0},
             {"Anything", "", 0, 0, 0},
             {"Points", "", 0, 0, 0},
             {"Service", "", 0, 0, 0},
         }) {
        TEProperty* row = Row(snapshot.Properties, c.prop);
        EXPECT_EQ(row->Value, c.value) << c.prop;
        EXPECT_EQ(row->MaxLength, c.maxLength) << c.prop;
        EXPECT_EQ(row->MinValue, c.minValue) << c.prop;
        EXPECT_EQ(row->MaxValue, c.maxValue) << c.prop;
    }
    EXPECT_EQ(Row(snapshot.Properties, "Buddy")->ObjectValue.Get(), other);
    EXPECT_EQ(Row(snapshot.Properties, "Font")->ObjectValue.Get(), gadget->FontObject);
    // Lines holds no object, yet its text is "(TStringList)". The text names a class even for nil,
    // so ObjectValue is what tells an empty reference from a set one.
    EXPECT_EQ(Row(snapshot.Properties, "Lines")->ObjectValue.Get(), nullptr);
    EXPECT_EQ(Row(snapshot.Properties, "Left")->ObjectValue.Get(), nullptr);
}

// Codes 32 to 127 are shown as the character itself, those below and above as "#" and the decimal
// code. The cases sit on both sides of each border.
TEST(Snapshot, CharacterCodes)
{
    struct Case {
        int code;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0, "#0"}, {9, "#9"}, {31, "#31"}, {32, " "}, {65, "A"},
                                           {127, "\x7F"}, {128, "#128"}, {255, "#255"}}) {
        TGadget gadget;
        // Where char is signed, code 255 is stored as -1. It must still be shown as "#255", so the
        // code has to be taken as unsigned.
        gadget.Key = static_cast<char>(c.code);
        gadget.WideKey = static_cast<char16_t>(c.code);
        TComponentProperties snapshot(&gadget);
        EXPECT_EQ(Row(snapshot.Properties, "Key")->Value, c.text) << c.code;
        EXPECT_EQ(Row(snapshot.Properties, "WideKey")->Value, c.text) << c.code;
    }
}

TEST(Snapshot, ValueTexts)
{
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to a plain function pointer.
        void (*set)(TGadget&);
        const char* prop;
        // Null means that the expected text is the gadget's whole Caption, as set by the case.
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {"false Boolean", [](TGadget& g) { g.Ctl3D = false; }, "Ctl3D", "False"},
             {"first enumeration value", [](TGadget& g) { g.Shade = shLight; }, "Shade", "shLight"},
             {"two set elements", [](TGadget& g) { g.Style = TTextStyles{fsBold, fsItalic}; }, "Style", "[fsBold,fsItalic]"},
             {"whole set", [](TGadget& g) { g.Parts = TParts{ptOne, ptTwo, ptThree}; }, "Parts", "[ptOne,ptTwo,ptThree]"},
             {"named colour in a plain integer", [](TGadget& g) { g.BackColorIndex = clRed; }, "BackColorIndex", "clRed"},
             {"system colour", [](TGadget& g) { g.Color = clWindow; }, "Color", "clWindow"},
             {"named cursor", [](TGadget& g) { g.DragCursor = crHandPoint; }, "DragCursor", "crHandPoint"},
             {"negative cursor without name", [](TGadget& g) { g.Cursor = static_cast<TCursor>(-100); }, "Cursor", "-100"},
             {"single in fixed notation", [](TGadget& g) { g.Ratio = 1234.5f; }, "Ratio", "1234.5"},
             {"single keeps 8 digits", [](TGadget& g) { g.Ratio = 1.0f / 3; }, "Ratio", "0.33333334"},
             {"small double in scientific notation", [](TGadget& g) { g.Scale = 0.000001; }, "Scale", "1E-6"},
             {"large double in scientific notation", [](TGadget& g) { g.Scale = 1e20; }, "Scale", "1E20"},
             {"negative double", [](TGadget& g) { g.Scale = -2.5; }, "Scale", "-2.5"},
             {"zero", [](TGadget& g) { g.Scale = 0; }, "Scale", "0"},
             {"long string with a name other than Name", [](TGadget& g) { g.Caption = std::string(80, 'x'); }, "Caption", nullptr},
         }) {
        // A fresh gadget for each case keeps one case's values out of the next.
        TGadget gadget;
        c.set(gadget);
        TComponentProperties snapshot(&gadget);
        // The caption of 80 characters must come back uncut: the limit of 63 belongs to the
        // property Name, not to strings in general.
        std::string expected = c.text ? c.text : gadget.Caption;
        EXPECT_EQ(Row(snapshot.Properties, c.prop)->Value, expected) << c.name;
    }
}

// A signature is the event type in parentheses, the method kind, then the parameters with their
// flag words in front of name and type, as in "Var Key: Char". "[Assigned]" is added when a
// handler is set.
TEST(Snapshot, EventSignatures)
{
    TGadget gadget;
    gadget.OnClick = TNotifyEvent(&gadget, &TGadget::Clicked);
    TComponentProperties first(&gadget);
    gadget.OnKeyPress = TKeyPressEvent(&gadget, &TGadget::KeyPressed);
    // Between the two snapshots the handler moves from OnClick to OnKeyPress. The mark must move
    // with it in the second, while the first keeps the text it was built with.
    gadget.OnClick.Clear();
    TComponentProperties second(&gadget);
    struct Case {
        const char* event;
        const char* text;
        // Null where the second snapshot is to show the same text as the first.
        const char* textAfter;
    };
    for (const Case& c : std::vector<Case>{
             {"OnClick", "(TNotifyEvent) Procedure ( Address Sender: TObject ) [Assigned]",
              "(TNotifyEvent) Procedure ( Address Sender: TObject )"},
             {"OnKeyPress", "(TKeyPressEvent) Procedure ( Address Sender: TObject; Var Key: Char )",
              "(TKeyPressEvent) Procedure ( Address Sender: TObject; Var Key: Char ) [Assigned]"},
             {"OnQuery", "(TQueryEvent) Function ( Address Sender: TObject; Const Text: String )", nullptr},
             {"OnSafe", "(TSafeEvent) Safe Procedure (  )", nullptr},
             {"OnSafeCount", "(TSafeCount) Safe Function ( Count: Integer )", nullptr},
             // Another method kind has neither parenthesis nor type name in front.
             {"OnClassWide", "Address Sender: TObject )", nullptr},
             // Flag words in their fixed order.
             {"OnSwap", "(TSwapEvent) Procedure ( Var Address Target: TObject; Var Index: Integer )", nullptr},
         }) {
        EXPECT_EQ(Row(first.Events, c.event)->Value, c.text) << c.event;
        EXPECT_EQ(Row(second.Events, c.event)->Value, c.textAfter ? c.textAfter : c.text) << c.event;
    }
}

TEST(Snapshot, CountsAndAbsentLists)
{
    TBare bare;
    TGadgetFont font;
    TStringList strings;
    TFaulty faulty;
    struct Case {
        const char* name;
        // May be null: a snapshot of no instance is valid and has no rows.
        TPersistent* instance;
        int32_t properties;
        int32_t events;
    };
    for (const Case& c : std::vector<Case>{
             {"no published properties", &bare, 0, 0},
             {"properties but no events", &font, 1, 0},
             {"one of each", &strings, 1, 1},
             {"several of each", &faulty, 3, 3},
             {"no instance", nullptr, 0, 0},
         }) {
        auto* snapshot = new TComponentProperties(c.instance);
        EXPECT_EQ(snapshot->PropertyCount, c.properties) << c.name;
        EXPECT_EQ(snapshot->EventCount, c.events) << c.name;
        // Without rows the list itself is null, not an empty list, so code using Properties or
        // Events has to test the pointer first.
        EXPECT_EQ(snapshot->Properties != nullptr, c.properties > 0) << c.name;
        EXPECT_EQ(snapshot->Events != nullptr, c.events > 0) << c.name;
        if (snapshot->Properties) {
            EXPECT_EQ(snapshot->Properties->Count(), c.properties) << c.name;
        }
        if (snapshot->Events) {
            EXPECT_EQ(snapshot->Events->Count(), c.events) << c.name;
        }
        // The snapshot owns its lists and rows. Deleting it in each case lets a leak checker see
        // whether they go with it, absent lists included.
        delete snapshot;
    }
}

TEST(Snapshot, FailedReadReleasesEverythingAndPassesTheError)
{
    struct Case {
        const char* name;
        bool failRead;
        // The events are read after the properties, so by the time this getter raises there is a
        // complete property list to release as well.
        bool failEvent;
        const char* message;
    };
    // Leak checking (the sanitizer build) shows that the rows and lists built before the
    // failure are released.
    for (const Case& c : std::vector<Case>{
             {"property getter raises", true, false, "Middle cannot be read now"},
             {"event getter raises after all properties", false, true, "OnLate cannot be read now"},
         }) {
        TFaulty faulty;
        faulty.FailRead = c.failRead;
        faulty.FailEvent = c.failEvent;
        try {
            // Reading is strict by default, so the constructor lets the error out. C++ does not
            // run the destructor of an object whose construction failed, hence the constructor has
            // to release what it has built so far.
            TComponentProperties snapshot(&faulty);
            // Reached when the constructor raised nothing; the failure is noted and the loop goes
            // on with the next case.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.name;
        }
    }
}

TEST(Snapshot, TolerantReadingKeepsEveryOtherRowAndNamesTheFailure)
{
    struct Case {
        const char* name;
        bool failRead;
        bool failEvent;
        const char* failing;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {"property getter raises", true, false, "Middle", "Middle cannot be read now"},
             {"event getter raises", false, true, "OnLate", "OnLate cannot be read now"},
         }) {
        SCOPED_TRACE(c.name);
        TFaulty faulty;
        faulty.FailRead = c.failRead;
        faulty.FailEvent = c.failEvent;
        // In this mode a getter that raises costs no row: the counts stay at three and three, and
        // the error is kept in the row concerned.
        TComponentProperties snapshot(&faulty, TSnapshotReading::Tolerant);
        EXPECT_EQ(snapshot.PropertyCount, 3);
        EXPECT_EQ(snapshot.EventCount, 3);
        for (TSnapshotRows rows : {snapshot.PropertyRows(), snapshot.EventRows()})
            for (const TEProperty* row : rows) {
                // An event row has a null PropInfo, so its name has to come from EventInfo.
                const std::string name = row->PropInfo ? row->PropInfo->Name : row->EventInfo->Name;
                EXPECT_EQ(row->ReadError, name == c.failing ? c.message : "") << name;
            }
        EXPECT_EQ(snapshot.PropertyRows().Find("Alpha")->Value, "1");
        // The failed row shows the error message as its value; when the event is the one to fail,
        // Middle reads as 2.
        EXPECT_EQ(snapshot.PropertyRows().Find("Middle")->Value, c.failRead ? c.message : "2");
        // Read again once the getter works, the row is whole.
        faulty.FailRead = faulty.FailEvent = false;
        // The pointer leads to the row inside the snapshot, so the re-read below updates the
        // listed row and not a copy.
        TEProperty* failed =
            c.failRead ? snapshot.PropertyRows().Find(c.failing) : snapshot.EventRows().Find(c.failing);
        // True says that the re-read changed the row: the message gave way to a real value.
        EXPECT_TRUE(RereadRow(&faulty, *failed));
        EXPECT_EQ(failed->ReadError, "");
        EXPECT_NE(failed->Value, c.message);
    }
}

TEST(Snapshot, ARowLetsGoOfAComponentThatIsFreed)
{
    // Neither gadget has an owner, so the test frees both by hand and picks the moment.
    auto* gadget = new TGadget(nullptr);
    auto* other = new TGadget(nullptr);
    gadget->Buddy = other;
    TComponentProperties snapshot(gadget);
    TEProperty* buddy = Row(snapshot.Properties, "Buddy");
    // Makes sure the row held the component at first; otherwise the null found after the delete
    // would prove nothing.
    ASSERT_EQ(buddy->ObjectValue.Get(), other);
    delete other;
    // The row must notice the destruction by itself: nothing has re-read it since the delete.
    EXPECT_EQ(buddy->ObjectValue.Get(), nullptr);
    EXPECT_EQ(buddy->ObjectValue.Component(), nullptr);
    // An object that is no component is held as it is.
    EXPECT_EQ(Row(snapshot.Properties, "Font")->ObjectValue.Get(), gadget->FontObject);
    // Drops the reference to the freed gadget before its holder is destroyed.
    gadget->Buddy = nullptr;
    // The snapshot outlives the gadget here, so its destructor has to manage without the instance.
    delete gadget;
}

TEST(Snapshot, KeepsTheTextsOfItsCreation)
{
    TGadget gadget;
    gadget.Caption = "before";
    TComponentProperties snapshot(&gadget);
    gadget.Caption = "after";
    // The text is copied when the row is built. A later change of the property shows up after a
    // re-read or in a new snapshot.
    EXPECT_EQ(Row(snapshot.Properties, "Caption")->Value, "before");
}
