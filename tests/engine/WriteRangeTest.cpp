// The writer's range checks for every numeric type: the extremes are accepted and shown,
// one step beyond is refused with the value and the type named, the property unchanged;
// whatever the snapshot shows, special floats and extremes included, commits back unchanged.
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace oi;
using namespace fixture;

namespace {

// Equal values of equal sign, or both NaN.
bool SameFloat(long double a, long double b)
{
    // NaN compares unequal even to itself and -0 equals 0, so == alone would refuse the first and
    // miss a lost sign in the second. Taking long double keeps each float and double value exact.
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// One write to a fresh gadget. The same table holds accepted and refused texts, told apart by
// whether shown is null.
struct RangeCase {
    const char* prop;
    const char* text;
    const char* shown; // snapshot text after the write; null when the write is refused
};

} // namespace

TEST(WriteRange, EveryNumericTypeAcceptsExactlyItsRange)
{
    // Hexadecimal text is read as a bit pattern at the full width of the type: "$FFFFFFFF" gives
    // -1 in Left and 4294967295 in Big. For Shorty "$FF" is simply 255, above 127, and refused.
    // Total and Price are stored as 64-bit integers, so they have no room for NAN or INF; Price
    // counts ten-thousandths, which puts its end at 922337203685477.5807.
    const std::vector<RangeCase> cases = {
        {"Shorty", "-128", "-128"}, {"Shorty", "127", "127"}, {"Shorty", "128", nullptr}, {"Shorty", "-129", nullptr},
        {"Shorty", "300", nullptr}, {"Shorty", "$FF", nullptr},
        {"Octet", "0", "0"}, {"Octet", "255", "255"}, {"Octet", "-1", nullptr}, {"Octet", "256", nullptr},
        {"Small", "-32768", "-32768"}, {"Small", "32767", "32767"}, {"Small", "32768", nullptr},
        {"Small", "-32769", nullptr}, {"Small", "40000", nullptr},
        {"Word16", "65535", "65535"}, {"Word16", "-1", nullptr}, {"Word16", "65536", nullptr},
        {"Word16", "70000", nullptr},
        {"Left", "-2147483648", "-2147483648"}, {"Left", "2147483647", "2147483647"}, {"Left", "$FFFFFFFF", "-1"},
        {"Big", "4294967295", "4294967295"}, {"Big", "$FFFFFFFF", "4294967295"}, {"Big", "0", "0"},
        {"Big", "-1", nullptr}, {"Big", "4294967296", nullptr},
        {"Huge", "-9223372036854775808", "-9223372036854775808"}, {"Huge", "9223372036854775807", "9223372036854775807"},
        {"Huge", "$FFFFFFFFFFFFFFFF", "-1"}, {"Huge", "4294967296", "4294967296"},
        {"Serial", "18446744073709551615", "18446744073709551615"}, {"Serial", "$FFFFFFFFFFFFFFFF", "18446744073709551615"},
        {"Serial", "9223372036854775808", "9223372036854775808"}, {"Serial", "0", "0"}, {"Serial", "-1", nullptr},
        {"Serial", "-9223372036854775808", nullptr},
        {"Key", "#255", "#255"}, {"Key", "#300", nullptr}, {"Key", "#-1", nullptr},
        {"WideKey", "#65535", "#65535"}, {"WideKey", "#65536", nullptr},
        {"Ratio", "3.4028235E38", "3.4028235E38"}, {"Ratio", "-3.4028235E38", "-3.4028235E38"},
        {"Ratio", "1e39", nullptr}, {"Ratio", "-1e39", nullptr}, {"Ratio", "1.4012985E-45", "1.4012985E-45"},
        {"Scale", "1.797693134862316E308", "1.797693134862316E308"},
        {"Scale", "-1.797693134862316E308", "-1.797693134862316E308"}, {"Scale", "1.7976931348623159E308", nullptr},
        {"Scale", "1e309", nullptr}, {"Scale", "4.940656458412465E-324", "4.940656458412465E-324"},
        {"Precise", "1.18973149535723177E4932", "1.18973149535723177E4932"},
        {"Precise", "1.2E4932", nullptr}, {"Precise", "1e5000", nullptr},
        {"Precise", "3.6451995318824746E-4951", "3.6451995318824746E-4951"},
        {"Total", "9223372036854775807", "9.22337203685477581E18"},
        {"Total", "-9223372036854775808", "-9.22337203685477581E18"},
        {"Total", "9223372036854775808", nullptr}, {"Total", "-9223372036854775809", nullptr},
        {"Total", "1e19", nullptr}, {"Total", "NAN", nullptr}, {"Total", "INF", nullptr},
        {"Price", "922337203685477.5807", "922337203685477.581"},
        {"Price", "-922337203685477.5808", "-922337203685477.581"},
        {"Price", "922337203685477.5808", nullptr}, {"Price", "-922337203685477.5809", nullptr},
        {"Price", "1e15", nullptr}, {"Price", "-INF", nullptr},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " <- '" + c.text + "'");
        TGadget gadget;
        // Taken from the untouched gadget, so that a refused write can be shown to have left the
        // property alone.
        const std::string before = Shown(gadget, c.prop);
        // A text that no write gives, so that the check after a refusal can tell a cleared result
        // from one never touched.
        std::string result = "stale";
        if (c.shown) {
            // No descriptor is passed, so the name alone picks the property.
            AssignPropertyText(&gadget, c.prop, c.text, nullptr, result);
            // The shown text may differ from the typed one: 9223372036854775807 has 19 digits and
            // comes back in 18, as 9.22337203685477581E18.
            EXPECT_EQ(Shown(gadget, c.prop), c.shown);
            continue;
        }
        try {
            AssignPropertyText(&gadget, c.prop, c.text, nullptr, result);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            // The type name comes from the descriptor, which gives messages such as "Value 256 is
            // out of range for property Octet of type Byte".
            const std::string type = GadgetProp(c.prop)->PropType->Name;
            EXPECT_EQ(e.Message(), "Value " + std::string(c.text) + " is out of range for property " + c.prop +
                                       " of type " + type);
        }
        // The result is emptied even though the call ends in an exception, so a caller cannot take
        // an old text for the outcome of this write.
        EXPECT_EQ(result, "");
        EXPECT_EQ(Shown(gadget, c.prop), before);
    }
}

// Extremes and special values set from code, shown by the snapshot, committed back as
// shown: the same values. (The display precisions stay those of the inspector, so other
// doubles, such as the smallest normal one, may need more digits than shown.)
TEST(WriteRange, ShownExtremesAndSpecialValuesCommitBack)
{
    struct Case {
        const char* name;
        void (*set)(TGadget&);
        const char* prop;
    };
    // Rounding for display can push an extreme past its own type. The largest double, about
    // 1.7976931348623157E308, is shown as 1.797693134862316E308, and the largest Comp as
    // 9.22337203685477581E18, which is 3 more than it holds. Such a text must still be accepted
    // and give the extreme back, while 1.7976931348623159E308, which no double is shown as, is
    // refused.
    const Case cases[] = {
        {"single infinity", [](TGadget& g) { g.Ratio = -std::numeric_limits<float>::infinity(); }, "Ratio"},
        {"single largest", [](TGadget& g) { g.Ratio = std::numeric_limits<float>::max(); }, "Ratio"},
        {"single lowest", [](TGadget& g) { g.Ratio = std::numeric_limits<float>::lowest(); }, "Ratio"},
        {"single subnormal", [](TGadget& g) { g.Ratio = std::numeric_limits<float>::denorm_min(); }, "Ratio"},
        {"double NaN", [](TGadget& g) { g.Scale = std::numeric_limits<double>::quiet_NaN(); }, "Scale"},
        {"double largest", [](TGadget& g) { g.Scale = std::numeric_limits<double>::max(); }, "Scale"},
        {"double lowest", [](TGadget& g) { g.Scale = std::numeric_limits<double>::lowest(); }, "Scale"},
        {"double subnormal", [](TGadget& g) { g.Scale = -std::numeric_limits<double>::denorm_min(); }, "Scale"},
        {"extended infinity", [](TGadget& g) { g.Precise = std::numeric_limits<long double>::infinity(); }, "Precise"},
        {"extended largest", [](TGadget& g) { g.Precise = std::numeric_limits<long double>::max(); }, "Precise"},
        {"extended lowest", [](TGadget& g) { g.Precise = std::numeric_limits<long double>::lowest(); }, "Precise"},
        {"extended subnormal", [](TGadget& g) { g.Precise = std::numeric_limits<long double>::denorm_min(); }, "Precise"},
        {"comp largest", [](TGadget& g) { g.Total = Comp{std::numeric_limits<int64_t>::max()}; }, "Total"},
        {"comp lowest", [](TGadget& g) { g.Total = Comp{std::numeric_limits<int64_t>::min()}; }, "Total"},
        {"currency largest", [](TGadget& g) { g.Price = Currency{std::numeric_limits<int64_t>::max()}; }, "Price"},
        {"currency lowest", [](TGadget& g) { g.Price = Currency{std::numeric_limits<int64_t>::min()}; }, "Price"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two gadgets with the same starting values: one is set from code, the other receives the
        // shown text. Writing into a second one proves that the value came through the text.
        TGadget set, committed;
        c.set(set);
        const std::string shown = Shown(set, c.prop);
        std::string result;
        // A refusal ends the test here, since the comparisons below would then look at a property
        // that was never written.
        ASSERT_NO_THROW(AssignPropertyText(&committed, c.prop, shown, nullptr, result)) << shown;
        EXPECT_EQ(Shown(committed, c.prop), shown);
        // The float, Comp and Currency fields are compared in each case, not just the one written.
        // The others hold their equal defaults, so a write that touched a wrong one would show.
        EXPECT_TRUE(SameFloat(set.Ratio, committed.Ratio));
        EXPECT_TRUE(SameFloat(set.Scale, committed.Scale));
        EXPECT_TRUE(SameFloat(set.Precise, committed.Precise));
        // Compared as stored integers, because the shown texts are rounded and could hide a
        // difference in the last digits.
        EXPECT_EQ(set.Total.Value, committed.Total.Value);
        EXPECT_EQ(set.Price.Scaled, committed.Price.Scaled);
    }
}
