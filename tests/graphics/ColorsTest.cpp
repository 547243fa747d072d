// The colour name table and the conversions between colour names, values and texts.
#include "platform/graphics/Colors.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace oi;

namespace {

// Checks the colour name table and the lookups built on it in both directions, from name to value
// and from value to name, with numeric text as the fallback. The order of the names is pinned
// once. The round-trip test then walks the enumerated table itself, so a name added to the table
// is exercised there without being listed again. The remaining tests use fixed pairs of value and
// text, refused texts and lookups that miss.
std::vector<std::string> ColorNames()
{
    std::vector<std::string> names;
    GetColorValues([&](const std::string& name) { names.push_back(name); });
    return names;
}

} // namespace

TEST(Colors, TableListsTheNamesInOrder)
{
    const std::vector<std::string> expected{
        "clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple", "clTeal", "clGray", "clSilver",
        "clRed", "clLime", "clYellow", "clBlue", "clFuchsia", "clAqua", "clWhite", "clScrollBar",
        "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu", "clWindow", "clWindowFrame",
        "clMenuText", "clWindowText", "clCaptionText", "clActiveBorder", "clInactiveBorder", "clAppWorkSpace",
        "clHighlight", "clHighlightText", "clBtnFace", "clBtnShadow", "clGrayText", "clBtnText",
        "clInactiveCaptionText", "clBtnHighlight", "cl3DDkShadow", "cl3DLight", "clInfoText", "clInfoBk",
        "clNone"};
    EXPECT_EQ(ColorNames(), expected);
}

TEST(Colors, EveryNameRoundTripsThroughItsOwnValue)
{
    std::set<int32_t> values;
    for (const std::string& name : ColorNames()) {
        int32_t value = 0;
        // A failed lookup ends the test here: value would still be 0, which is clBlack, and the
        // checks below would report the wrong name.
        ASSERT_TRUE(IdentToColor(name, value)) << name;
        std::string back;
        EXPECT_TRUE(ColorToIdent(value, back)) << name;
        EXPECT_EQ(back, name);
        EXPECT_EQ(ColorToString(static_cast<TColor>(value)), name);
        values.insert(value);
    }
    // The set drops duplicates, so two names with one value would leave fewer than 42 entries.
    EXPECT_EQ(values.size(), 42u) << "two names share a value";
}

TEST(Colors, ColorToStringNamesOrSpellsHex)
{
    struct Case {
        int32_t value;
        const char* text;
    };
    // The low three bytes hold blue, green and red from high to low, so 0x0000FF is clRed. A value
    // without a name becomes a dollar sign and eight hex digits: 0x123456 gives $00123456.
    for (Case c : std::initializer_list<Case>{
             {0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"}, {0x008080, "clOlive"},
             {0x800000, "clNavy"}, {0x800080, "clPurple"}, {0x808000, "clTeal"}, {0x808080, "clGray"},
             {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"}, {0x00FF00, "clLime"}, {0x00FFFF, "clYellow"},
             {0xFF0000, "clBlue"}, {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"}, {0xFFFFFF, "clWhite"},
             {clBtnFace, "clBtnFace"}, {clInfoBk, "clInfoBk"}, {0x1FFFFFFF, "clNone"},
             {0x20000000, "$20000000"}, {0x123456, "$00123456"}, {0x1000000, "$01000000"}, {-1, "$FFFFFFFF"},
             {static_cast<int32_t>(0x80000019), "$80000019"}, {0x0000FE, "$000000FE"}}) {
        EXPECT_EQ(ColorToString(static_cast<TColor>(c.value)), c.text) << c.value;
    }
}

TEST(Colors, StringToColorTakesNamesThenIntegers)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // Names match in any letter case. $8000000F does not fit a positive int32_t and wraps to the
    // negative value of clBtnFace.
    for (Case c : std::initializer_list<Case>{
             {"clRed", clRed}, {"CLRED", clRed}, {"clbtnface", clBtnFace}, {"clNONE", clNone},
             {"cl3ddkshadow", cl3DDkShadow}, {"255", clRed}, {"$FF", clRed}, {"$20000000", clDefault},
             {"$8000000F", clBtnFace}, {"-1", -1}, {"  12", 12}}) {
        EXPECT_EQ(StringToColor(c.text), c.value) << '"' << c.text << '"';
    }
    // clDefault has a value but no table entry, so its name is refused although $20000000 is
    // accepted. Blanks around a name are not trimmed, and $100000000 needs 33 bits.
    for (const char* text : {"clDefault", "", " clRed", "clRed ", "Red", "clRedd", "$100000000", "12a"}) {
        try {
            StringToColor(text);
            ADD_FAILURE() << '"' << text << "\" was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(Colors, IdentLookupsReportMisses)
{
    // A miss must leave the output argument as it was, so both outputs start with a recognisable
    // value.
    std::string ident = "unchanged";
    EXPECT_FALSE(ColorToIdent(clDefault, ident));
    EXPECT_FALSE(ColorToIdent(0x123456, ident));
    EXPECT_EQ(ident, "unchanged");

    for (const char* name : {"", "cl", "clDefault", "clRedX", "xclRed", "clBlack "}) {
        int32_t value = 77;
        EXPECT_FALSE(IdentToColor(name, value)) << '"' << name << '"';
        EXPECT_EQ(value, 77);
    }
}
