// Typed access by property name, and filling a span with the property list.
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/Publish.h"
#include "platform/typinfo/TypedAccess.h"

#include <gtest/gtest.h>

#include <functional>

using namespace oi;

namespace {

// Checks reading and writing properties by name with the C++ type chosen at the call. TLamp
// publishes one property or more for each family of types, and SetProp and GetProp move values
// between its fields and the caller. The first test follows values that fit, the second runs a
// table of refused calls and compares each message and the fields afterwards, and the last fills a
// caller's span with the property list.
enum TMood { mdCalm, mdBusy };
OI_DECLARE_ENUM(TMood, mdCalm, mdBusy)
OI_DECLARE_SET(TMoods, TMood)
OI_DECLARE_EVENT(TBlink, void, (TObject* Sender))

class TLamp : public TObject {
    OI_DECLARE_CLASS(TLamp, TObject)
public:
    int32_t Watts = 60;
    // The initial 200 fits uint8_t but not int8_t; the "does not fit" case depends on it.
    uint8_t Level = 200;
    bool On = false;
    char Key = 'L';
    TMood Mood = mdCalm;
    TMoods Moods;
    double Ratio = 0.5;
    std::string Caption = "lamp";
    // Holds at most five characters, which is what shortens the seven-character text in the first
    // test.
    ShortString<5> Code;
    // Link is declared with the base class and Twin with TLamp itself, so the tests can ask for a
    // type that is too narrow as well as for one that is wider.
    TObject* Link = nullptr;
    TLamp* Twin = nullptr;
    TBlink OnBlink;
    void Blinked(TObject*) {}
};
OI_PUBLISH(TLamp, cls)
{
    cls.Property("Watts", &TLamp::Watts)
       .Property("Level", &TLamp::Level)
       .Property("On", &TLamp::On)
       .Property("Key", &TLamp::Key)
       .Property("Mood", &TLamp::Mood)
       .Property("Moods", &TLamp::Moods)
       .Property("Ratio", &TLamp::Ratio)
       .Property("Caption", &TLamp::Caption)
       .Property("Code", &TLamp::Code)
       .Property("Link", &TLamp::Link)
       .Property("Twin", &TLamp::Twin)
       .Event("OnBlink", &TLamp::OnBlink)
       .Method("Blinked", &TLamp::Blinked);
}

} // namespace

TEST(TypedAccess, ReadsAndWritesEachFamilyByName)
{
    TLamp lamp, twin;
    SetProp(&lamp, "Watts", 75);
    EXPECT_EQ(GetProp<int32_t>(&lamp, "watts"), 75);
    // The type asked for may be wider than the field, as long as the value fits.
    EXPECT_EQ(GetProp<int64_t>(&lamp, "Watts"), 75);
    SetProp(&lamp, "Level", uint8_t{255});
    EXPECT_EQ(GetProp<int>(&lamp, "Level"), 255);
    SetProp(&lamp, "On", true);
    EXPECT_TRUE(GetProp<bool>(&lamp, "On"));
    SetProp(&lamp, "Key", 'Q');
    EXPECT_EQ(GetProp<char>(&lamp, "Key"), 'Q');
    SetProp(&lamp, "Mood", mdBusy);
    EXPECT_EQ(GetProp<TMood>(&lamp, "Mood"), mdBusy);
    SetProp(&lamp, "Moods", TMoods{mdCalm, mdBusy});
    // mdCalm is bit 0 and mdBusy is bit 1, so the full set reads as 1 + 2 = 3.
    EXPECT_EQ(GetProp<TMoods>(&lamp, "Moods").Bits(), 3u);
    SetProp(&lamp, "Ratio", 0.25);
    EXPECT_EQ(GetProp<double>(&lamp, "Ratio"), 0.25);
    // 0.25 is exact in both float and double, so narrowing loses nothing and the comparison can be
    // exact.
    EXPECT_EQ(GetProp<float>(&lamp, "Ratio"), 0.25f);
    SetProp(&lamp, "Caption", "desk");
    EXPECT_EQ(GetProp<std::string>(&lamp, "Caption"), "desk");
    // Text that is too long is cut to the capacity without an error, unlike integers out of range,
    // which raise.
    SetProp(&lamp, "Code", std::string("ABCDEFG"));
    EXPECT_EQ(GetProp<std::string>(&lamp, "Code"), "ABCDE");
    SetProp(&lamp, "Twin", &twin);
    EXPECT_EQ(GetProp<TLamp*>(&lamp, "Twin"), &twin);
    // An object property can be read as a base of its declared class; the "other class" case below
    // shows the opposite direction refused.
    EXPECT_EQ(GetProp<TObject*>(&lamp, "Twin"), &twin);
    SetProp(&lamp, "OnBlink", TBlink(&lamp, &TLamp::Blinked));
    EXPECT_TRUE(GetProp<TBlink>(&lamp, "OnBlink").Assigned());
}

TEST(TypedAccess, UnknownNamesWrongTypesAndRangesRaiseAndChangeNothing)
{
    TLamp lamp;
    TObject other;
    // Link holds a plain TObject, so the request for a TLamp* in the table has a real object to
    // refuse and not a null.
    lamp.Link = &other;
    struct TCase {
        const char* name;
        std::function<void()> act;
        const char* message;
    };
    // Each row holds its call as a function, so that one loop can run reads and writes of
    // different types. 256 is one above the highest uint8_t, and INT64_MIN lies far below int32_t.
    // The integer 1 would match mdBusy, yet Mood refuses it because integers and enumerations are
    // kept apart.
    const TCase cases[] = {
        {"unknown", [&] { GetProp<int>(&lamp, "Volts"); }, "TLamp has no property Volts"},
        {"unknown write", [&] { SetProp(&lamp, "Volts", 1); }, "TLamp has no property Volts"},
        {"float as int", [&] { GetProp<int>(&lamp, "Ratio"); }, "Property Ratio is of type Double, not an integer"},
        {"int as float", [&] { SetProp(&lamp, "Watts", 1.5); }, "Property Watts is of type Integer, not a float"},
        {"int as string", [&] { SetProp(&lamp, "Watts", "75"); }, "Property Watts is of type Integer, not a string"},
        {"enum as int", [&] { SetProp(&lamp, "Mood", 1); }, "Property Mood is of type TMood, not an integer"},
        {"int as bool", [&] { GetProp<bool>(&lamp, "Watts"); }, "Property Watts is of type Integer, not Boolean"},
        {"object as int", [&] { GetProp<int>(&lamp, "Twin"); }, "Property Twin is of type TLamp, not an integer"},
        {"other class", [&] { GetProp<TLamp*>(&lamp, "Link"); }, "Property Link is of type TObject, not TLamp"},
        {"too large", [&] { SetProp(&lamp, "Level", 256); }, "Value 256 is out of range for property Level of type Byte"},
        {"too small", [&] { SetProp(&lamp, "Watts", INT64_MIN); },
         "Value -9223372036854775808 is out of range for property Watts of type Integer"},
        {"does not fit", [&] { GetProp<int8_t>(&lamp, "Level"); },
         "Value 200 of property Level does not fit the integer type asked for"},
        {"no instance", [&] { GetProp<int>(nullptr, "Watts"); }, "Property Watts needs an instance"},
    };
    for (const TCase& c : cases) {
        try {
            c.act();
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << c.name << ": nothing raised";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.name;
        }
        // Compares with the initial values after each row, because all rows share one lamp and a
        // refused write must leave it untouched.
        EXPECT_EQ(lamp.Watts, 60) << c.name;
        EXPECT_EQ(lamp.Level, 200) << c.name;
        EXPECT_EQ(lamp.Mood, mdCalm) << c.name;
    }
}

TEST(TypedAccess, PropertyListFillsASpanOfKnownSize)
{
    PTypeInfo type = TLamp::StaticClass()->ClassInfo();
    const int count = GetPropList(type, tkAny, nullptr);
    std::vector<PPropInfo> list(static_cast<size_t>(count));
    EXPECT_EQ(GetPropList(type, tkAny, std::span<PPropInfo>(list)), count);
    // Compares the pointers themselves, so both forms must give the same descriptors in the same
    // order, not just equal names.
    EXPECT_EQ(list, GetPropList(TLamp::StaticClass()));
    // One slot short and filled with nulls, so that any write into it can be seen.
    std::vector<PPropInfo> shorter(static_cast<size_t>(count - 1), nullptr);
    EXPECT_THROW(GetPropList(type, tkAny, std::span<PPropInfo>(shorter)), EPropertyError);
    // All count - 1 slots are still null, so the size is checked before the first descriptor is
    // written.
    EXPECT_EQ(std::count(shorter.begin(), shorter.end(), nullptr), count - 1);
}
