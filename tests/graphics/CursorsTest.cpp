// The cursor name table and the conversions between cursor names, numbers and texts.
#include "platform/graphics/Cursors.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace oi;

namespace {

// Checks the cursor name table and its conversions in the same way as a round trip: the enumerated
// names are turned into numbers and back again. Cursors without a name are spelled in decimal, and
// texts are tried as a name first and as a number after that. The fixed cases concentrate on the
// ends of the 16-bit range, where a number must be refused instead of being cut.
std::vector<std::string> CursorNames()
{
    std::vector<std::string> names;
    GetCursorValues([&](const std::string& name) { names.push_back(name); });
    return names;
}

} // namespace

TEST(Cursors, TableListsTheNamesInOrder)
{
    const std::vector<std::string> expected{
        "crDefault", "crArrow", "crCross", "crIBeam", "crSizeNESW", "crSizeNS", "crSizeNWSE",
        "crSizeWE", "crUpArrow", "crHourGlass", "crDrag", "crNoDrop", "crHSplit", "crVSplit",
        "crMultiDrag", "crSQLWait", "crNo", "crAppStart", "crHelp", "crHandPoint"};
    EXPECT_EQ(CursorNames(), expected);
}

TEST(Cursors, EveryNameRoundTripsThroughItsOwnValue)
{
    std::set<int32_t> values;
    for (const std::string& name : CursorNames()) {
        int32_t value = 0;
        ASSERT_TRUE(IdentToCursor(name, value)) << name;
        // Both directions use the table's own spelling, so a name that differed only in letter
        // case on the way back would fail.
        EXPECT_EQ(CursorToString(static_cast<TCursor>(value)), name);
        EXPECT_EQ(StringToCursor(name), value);
        values.insert(value);
    }
    EXPECT_EQ(values.size(), 20u) << "two names share a value";
}

TEST(Cursors, CursorToStringNamesOrSpellsDecimal)
{
    struct Case {
        int16_t value;
        const char* text;
    };
    // Unnamed numbers keep their sign and are written in decimal, unlike colours, which are
    // spelled in hex. The two extremes are the limits of int16_t.
    for (Case c : std::initializer_list<Case>{
             {crDefault, "crDefault"}, {crHourGlass, "crHourGlass"}, {crHandPoint, "crHandPoint"},
             {5, "5"}, {-20, "-20"}, {32767, "32767"}, {-32768, "-32768"}}) {
        EXPECT_EQ(CursorToString(static_cast<TCursor>(c.value)), c.text) << c.value;
    }
}

TEST(Cursors, StringToCursorTakesNamesThenSixteenBitNumbers)
{
    struct Case {
        const char* text;
        int16_t value;
    };
    // $FFFFFFFF is taken as the 32-bit value -1, which fits into 16 bits. $FFFF is 65535, which
    // does not fit and is refused below.
    for (Case c : std::initializer_list<Case>{
             {"crHourGlass", crHourGlass}, {"CRHOURGLASS", crHourGlass}, {"crsqlwait", crSQLWait},
             {"-9", crHourGlass}, {"$10", 16}, {" 7", 7}, {"32767", 32767}, {"-32768", -32768},
             {"$FFFFFFFF", -1}}) {
        EXPECT_EQ(StringToCursor(c.text), c.value) << '"' << c.text << '"';
    }
    // Numbers a 16-bit cursor cannot hold are refused, not cut to some other cursor.
    for (const char* text : {"32768", "-32769", "65535", "$FFFF", "crFoo", "", "1 ", "crArrow "}) {
        try {
            StringToCursor(text);
            ADD_FAILURE() << '"' << text << "\" was accepted";
        } catch (const EConvertError& e) {
            // A number out of range gives the same message as text that is no number at all, with
            // the text quoted unchanged, blanks included.
            EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(Cursors, IdentLookupsReportMisses)
{
    // Neither 1 nor -20 has a name, so the lookup must return false and keep the old text.
    std::string ident = "unchanged";
    EXPECT_FALSE(CursorToIdent(1, ident));
    EXPECT_FALSE(CursorToIdent(-20, ident));
    EXPECT_EQ(ident, "unchanged");
    for (const char* name : {"", "cr", "crDefaultX", "Default"}) {
        int32_t value = 77;
        EXPECT_FALSE(IdentToCursor(name, value)) << '"' << name << '"';
        EXPECT_EQ(value, 77);
    }
}
