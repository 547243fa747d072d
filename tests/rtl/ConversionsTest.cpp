// Number/text conversions: accepted texts with their values, refused texts with the exact
// messages, and the display forms of floats.
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace oi;

namespace {

// Runs the call and gives back the message of the EConvertError it throws. A call that throws
// nothing yields "(no error)", which equals no expected message, so a text accepted by mistake
// fails the comparison. Exceptions of other types are not caught here and reach the test
// framework.
template <class F>
std::string ErrorOf(F&& call)
{
    try {
        call();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

// Leading spaces and one sign are allowed before decimal digits or before "$" and hex digits.
// Unsigned hex is taken as a 32-bit pattern, so "$80000000" is INT32_MIN and "$FFFFFFFF" is -1.
// After a minus the hex digits count as a magnitude, which may reach $80000000.
TEST(StrToInt, AcceptedTexts)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    for (Case c : std::initializer_list<Case>{
             {"0", 0}, {"12", 12}, {"   12", 12}, {"+12", 12}, {"-12", -12}, {"007", 7},
             {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}, {"-0", 0},
             {"$10", 16}, {"$ff", 255}, {"$Ff", 255}, {"$7FFFFFFF", INT32_MAX},
             {"$80000000", INT32_MIN}, {"$FFFFFFFF", -1}, {"$0000000010", 16}, {" -$10", -16},
             {"-$80000000", INT32_MIN}, {"+$FFFFFFFF", -1}}) {
        EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
        // 99 is the value of no case, so a TryStrToInt that returned true without storing its
        // result would fail the check below.
        int32_t v = 99;
        EXPECT_TRUE(TryStrToInt(c.text, v)) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

// Trailing spaces and a leading tab are refused, though leading spaces are not. "-$FFFFFFFF" is
// refused while "$FFFFFFFF" passes, because the minus makes it -4294967295, below INT32_MIN.
TEST(StrToInt, RefusedTextsNameTheOriginalText)
{
    for (const char* text : {"", " ", "-", "+", "$", "-$", "12 ", " 12 ", "1 2", "\t12", "2147483648",
                             "-2147483649", "99999999999999999999999", "$100000000", "-$80000001",
                             "-$FFFFFFFF", "1e3", "0x10", "12a", "a12", "--1", "+-1", "$-1", "$$1", "1.0",
                             "$G", "1,000"}) {
        // The message quotes the text exactly as passed, untrimmed: " 12 " keeps both of its
        // spaces inside the quotes.
        EXPECT_EQ(ErrorOf([&] { StrToInt(text); }), std::string("'") + text + "' is not a valid integer value")
            << '"' << text << '"';
        // A refused text must leave the caller's variable alone, so 99 has to survive the call.
        int32_t v = 99;
        EXPECT_FALSE(TryStrToInt(text, v)) << '"' << text << '"';
        EXPECT_EQ(v, 99) << '"' << text << '"';
    }
}

// The hex wrap moves to 64 bits: "$FFFFFFFF", which StrToInt reads as -1, is 4294967295 here, and
// it takes sixteen F digits to get -1.
TEST(StrToInt64, SixtyFourBitRange)
{
    struct Case {
        const char* text;
        int64_t value;
    };
    for (Case c : std::initializer_list<Case>{
             {"2147483648", 2147483648LL}, {"9223372036854775807", INT64_MAX},
             {"-9223372036854775808", INT64_MIN}, {"$7FFFFFFFFFFFFFFF", INT64_MAX},
             {"$FFFFFFFFFFFFFFFF", -1}, {"$FFFFFFFF", 0xFFFFFFFFLL}, {"-$8000000000000000", INT64_MIN},
             {"  140737488355328", 140737488355328LL}})
        EXPECT_EQ(StrToInt64(c.text), c.value) << '"' << c.text << '"';

    // The first four texts lie just outside the range, one past each end in decimal and in hex;
    // "$10000000000000000" needs 65 bits. The message is the same as for 32 bits.
    for (const char* text : {"9223372036854775808", "-9223372036854775809", "$10000000000000000",
                             "-$8000000000000001", "", "12 ", "0x10"})
        EXPECT_EQ(ErrorOf([&] { StrToInt64(text); }), std::string("'") + text + "' is not a valid integer value")
            << '"' << text << '"';
}

// Unlike the integer readers, this one takes spaces at both ends. Digits may be missing on one
// side of the point, as in "+.5" and "1.". A number too small for the type becomes zero
// ("1e-5000"), and a zero mantissa stays zero whatever its exponent. "1e4000" needs a long double
// with a wider range than double.
TEST(StrToFloat, AcceptedTexts)
{
    struct Case {
        const char* text;
        long double value;
    };
    for (Case c : std::initializer_list<Case>{
             {"1", 1.0L}, {"1e3", 1000.0L}, {"1E+3", 1000.0L}, {"1e-2", 0.01L}, {"0.1", 0.1L},
             {" -1.5 ", -1.5L}, {"+.5", 0.5L}, {"-.5", -0.5L}, {"1.", 1.0L}, {"-0", 0.0L}, {"00012.500", 12.5L},
             {"123456789012345678", 123456789012345678.0L}, {"1.5e-7", 1.5e-7L},
             {"1e4000", 1e4000L}, {"1e-5000", 0.0L}, {"0e99999", 0.0L}}) {
        // Compared without tolerance, so the reader must round to the same long double as the
        // compiler does for the literal.
        EXPECT_EQ(StrToFloat(c.text), c.value) << '"' << c.text << '"';
        long double v = 99;
        EXPECT_TRUE(TryStrToFloat(c.text, v)) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
    // -0.0 == 0.0 holds, so the table's comparison can't see a lost minus sign; signbit can.
    EXPECT_TRUE(std::signbit(StrToFloat("-0")));
}

// Too large a number is an error ("1e5000"), whereas too small a one is accepted as zero. Names
// such as "inf" and "nan", hex forms, type suffixes and a decimal comma are refused as well.
TEST(StrToFloat, RefusedTextsNameTheOriginalText)
{
    for (const char* text : {"", " ", ".", "-", "+", "-.", "e3", "1e", "1e+", "1e-", "1,5", "1.2.3", "inf",
                             "INF", "nan", "0x1p3", "$10", "1 2", "1e3.5", "--1", "\t1", "1f", "1d", "1e5000",
                             "-1e99999999999999999999"}) {
        EXPECT_EQ(ErrorOf([&] { StrToFloat(text); }),
                  std::string("'") + text + "' is not a valid floating point value")
            << '"' << text << '"';
        // As with the integers, a refusal must not touch the output variable.
        long double v = 99;
        EXPECT_FALSE(TryStrToFloat(text, v)) << '"' << text << '"';
        EXPECT_EQ(v, 99) << '"' << text << '"';
    }
}

// Plain notation is used while the integer digits fit the precision and the magnitude is at least
// 0.00001; otherwise the text is scientific. The choice is made on the rounded value: 999.9 at 3
// digits becomes 1000, whose four integer digits no longer fit, hence "1E3", and 9.9999999e-6
// rounds up to the threshold, hence "0.00001". Exact ties go to the even digit, so 2.5 at 1 digit
// gives "2".
TEST(FloatToStrF, GeneralFormat)
{
    struct Case {
        const char* name;
        long double value;
        int precision;
        const char* text;
    };
    // Widening a float is exact, so this holds the float's own error: 8 digits hide it, 15 digits
    // show it as 0.100000001490116.
    const long double single01 = 0.1f;
    for (Case c : std::initializer_list<Case>{
             {"single 0.1 at 8", single01, 8, "0.1"},
             {"single 0.1 at 15", single01, 15, "0.100000001490116"},
             {"single 0.1 at 16", single01, 16, "0.1000000014901161"},
             {"thousand", 1e3L, 15, "1000"},
             {"zero", 0.0L, 15, "0"},
             {"negative zero", -0.0L, 15, "0"},
             {"negative", -2.5L, 15, "-2.5"},
             {"15 nines fit 15", 999999999999999.0L, 15, "999999999999999"},
             {"1e15 has 16 integer digits", 1e15L, 15, "1E15"},
             {"1e15 fits 16", 1e15L, 16, "1000000000000000"},
             {"1e16 does not fit 16", 1e16L, 16, "1E16"},
             {"18 digits at 18", 123456789012345678.0L, 18, "123456789012345678"},
             {"precision above 18 gives 18", 123456789012345678.0L, 20, "123456789012345678"},
             {"19 digits at 20", 1234567890123456789.0L, 20, "1.23456789012345679E18"},
             {"large", 1e20L, 15, "1E20"},
             {"large negative", -1.5e20L, 15, "-1.5E20"},
             {"threshold is fixed", 1e-5L, 15, "0.00001"},
             {"below threshold", 9.99e-6L, 15, "9.99E-6"},
             {"below threshold negative", -9.99e-6L, 15, "-9.99E-6"},
             {"small scientific", 1.5e-7L, 15, "1.5E-7"},
             {"carry into a new digit", 9.9999999L, 3, "10"},
             {"carry past the precision", 999.9L, 3, "1E3"},
             {"carry up to the threshold", 9.9999999e-6L, 3, "0.00001"},
             {"rounding drops trailing zeros", 2.00004L, 5, "2"},
             {"fraction", 1234.5678L, 6, "1234.57"},
             {"ties go to even", 2.5L, 1, "2"},
             {"precision below 1 gives 1", 0.25L, 0, "0.2"},
             {"tiny", 1e-4000L, 15, "1E-4000"}}) {
        EXPECT_EQ(FloatToStrF(c.value, ffGeneral, c.precision, 0), c.text) << c.name;
    }
}

// The words for NaN and the infinities are the same in the four formats tried, with no padding or
// decimals added.
TEST(FloatToStrF, SpecialValues)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    for (TFloatFormat format : {ffGeneral, ffExponent, ffFixed, ffNumber}) {
        EXPECT_EQ(FloatToStrF(std::numeric_limits<long double>::quiet_NaN(), format, 15, 2), "NAN");
        EXPECT_EQ(FloatToStrF(inf, format, 15, 2), "INF");
        EXPECT_EQ(FloatToStrF(-inf, format, 15, 2), "-INF");
    }
}

// Here the last argument counts the digits after the point, and zeros are kept to fill it. In
// exponent form one digit stands before the point, so 3 decimals turn 1234.5678 into "1.235E3". A
// negative number that rounds to zero loses its sign.
TEST(FloatToStrF, DecimalsFormats)
{
    struct Case {
        const char* name;
        long double value;
        TFloatFormat format;
        int digits;
        const char* text;
    };
    for (Case c : std::initializer_list<Case>{
             {"fixed", 3.14159L, ffFixed, 2, "3.14"},
             {"fixed no decimals", 1234.6L, ffFixed, 0, "1235"},
             {"fixed pads", 1.5L, ffFixed, 3, "1.500"},
             {"fixed negative", -0.75L, ffFixed, 1, "-0.8"},
             {"fixed no negative zero", -0.001L, ffFixed, 2, "0.00"},
             {"fixed large", 1e20L, ffFixed, 1, "100000000000000000000.0"},
             {"number groups thousands", 1234567.891L, ffNumber, 2, "1,234,567.89"},
             {"number negative", -1234.0L, ffNumber, 0, "-1,234"},
             {"number short", 999.0L, ffNumber, 1, "999.0"},
             {"exponent", 1234.5678L, ffExponent, 3, "1.235E3"},
             {"exponent small", 0.00015L, ffExponent, 1, "1.5E-4"},
             {"exponent zero", 0.0L, ffExponent, 2, "0.00E0"}}) {
        // Precision stays at 15, yet 1e20 in fixed form is expected with all 21 integer digits.
        EXPECT_EQ(FloatToStrF(c.value, c.format, 15, c.digits), c.text) << c.name;
    }
}

// FloatToStr keeps 15 significant digits, which cuts a long double short (1/3 ends after fifteen
// 3s) but is more than a float needs, so the last check gets the same float back.
TEST(FloatToStr, FifteenDigitsAndRoundTrip)
{
    EXPECT_EQ(FloatToStr(0.1L), "0.1");
    EXPECT_EQ(FloatToStr(static_cast<long double>(0.1f)), "0.100000001490116");
    EXPECT_EQ(FloatToStr(1e3L), "1000");
    EXPECT_EQ(FloatToStr(1.0L / 3), "0.333333333333333");
    EXPECT_EQ(static_cast<float>(StrToFloat(FloatToStr(static_cast<long double>(0.1f)))), 0.1f);
}

// The second argument of IntToHex is a minimum width: 255 at 8 is padded with zeros, 0xabcdef at 2
// keeps its six digits, and a width of 0 or -1 still gives one digit. INT64_MIN is a case of its
// own because its magnitude does not fit in int64_t.
TEST(IntToStr, DecimalAndHex)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-5), "-5");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToStr(INT64_MAX), "9223372036854775807");
    EXPECT_EQ(IntToHex(255, 8), "$000000FF");
    EXPECT_EQ(IntToHex(0xabcdef, 2), "$ABCDEF");
    EXPECT_EQ(IntToHex(UINT64_MAX, 8), "$FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(0, 0), "$0");
    EXPECT_EQ(IntToHex(10, -1), "$A");
}

// Each value is written with as few digits as its own type needs, then read back as that type.
// That is why 0.1f gives "0.1" here, while its widened value gives "0.100000001490116" in
// FloatToStr.
TEST(ExactFloatTexts, ShortestTextReadsBackToTheSameValue)
{
    struct Case {
        const char* name;
        long double value;
        int type; // 0 single, 1 double, 2 extended
        const char* text;
    };
    // Every value is stored as long double, which holds float and double values exactly, so the
    // casts below restore the original. Negative zero is written "-0.0" to keep its sign, unlike
    // in FloatToStrF, where it gives "0".
    const Case cases[] = {
        {"single tenth", 0.1f, 0, "0.1"},
        {"single largest", std::numeric_limits<float>::max(), 0, "3.4028235E38"},
        {"single subnormal", std::numeric_limits<float>::denorm_min(), 0, "1E-45"},
        {"double 17 digits", 0.1 + 0.2, 1, "0.30000000000000004"},
        {"double small fixed", 0.00001, 1, "0.00001"},
        {"double below fixed", 0.000001, 1, "1E-6"},
        {"double 15 integer digits", 123456789012345.0, 1, "123456789012345"},
        {"double past 15 integer digits", 1e15, 1, "1E15"},
        {"double subnormal", -std::numeric_limits<double>::denorm_min(), 1, "-5E-324"},
        {"extended third", 1.0L / 3, 2, "0.33333333333333333334"},
        {"extended largest", std::numeric_limits<long double>::max(), 2, "1.189731495357231765E4932"},
        {"extended subnormal", std::numeric_limits<long double>::denorm_min(), 2, "4E-4951"},
        {"zero", 0.0L, 1, "0"},
        {"negative zero", -0.0L, 2, "-0.0"},
        {"infinity", -std::numeric_limits<long double>::infinity(), 1, "-INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        bool same = false;
        if (c.type == 0) {
            text = FloatToExactStr(static_cast<float>(c.value), 15);
            // No case has the value 1, so a reader that stored nothing could not pass as a match.
            // The signbit comparison tells -0.0 from 0.0, which == does not.
            float back = 1;
            same = ReadFloatText(text, back) && back == static_cast<float>(c.value) && std::signbit(back) == std::signbit(c.value);
        } else if (c.type == 1) {
            text = FloatToExactStr(static_cast<double>(c.value), 15);
            double back = 1;
            same = ReadFloatText(text, back) && back == static_cast<double>(c.value) &&
                   std::signbit(back) == std::signbit(c.value);
        } else {
            text = FloatToExactStr(c.value, 18);
            long double back = 1;
            same = ReadFloatText(text, back) && back == c.value && std::signbit(back) == std::signbit(c.value);
        }
        EXPECT_EQ(text, c.text);
        // Infinity is checked for its text only, since ReadFloatText refuses "INF", as the next
        // test shows.
        if (!std::isinf(c.value)) {
            EXPECT_TRUE(same) << text;
        }
    }
}

TEST(ExactFloatTexts, TypedReadingRoundsOnceAndOverflowsToInfinity)
{
    // Halfway between two doubles but not in extended: read through extended, it would
    // round twice and land on the other neighbour.
    double d = 0;
    // Doubles are 2 apart here, and this text lies just above the midpoint of ...992 and ...994,
    // so ...994 is right. An 80-bit extended would drop the tiny fraction, leaving an exact tie
    // that then goes to the even neighbour, ...992.
    EXPECT_TRUE(ReadFloatText("9007199254740993.0000000001", d));
    EXPECT_EQ(d, 9007199254740994.0);
    // Overflow counts as success and gives infinity, where StrToFloat refuses a number too large
    // for its type.
    EXPECT_TRUE(ReadFloatText("1e309", d));
    EXPECT_TRUE(std::isinf(d));
    float f = 0;
    // 1e39 fits a double but is above the largest float, about 3.4e38, so the limit is that of the
    // target type.
    EXPECT_TRUE(ReadFloatText(" -1e39 ", f));
    EXPECT_TRUE(std::isinf(f) && f < 0);
    long double e = 0;
    EXPECT_TRUE(ReadFloatText("3.6451995318824746E-4951", e));
    EXPECT_EQ(e, std::numeric_limits<long double>::denorm_min());
    EXPECT_TRUE(TryStrToFloat("3.6451995318824746E-4951", e));
    EXPECT_EQ(e, std::numeric_limits<long double>::denorm_min()) << "subnormals are kept";
    for (const char* text : {"", "INF", "1,5", "0x1p3"})
        EXPECT_FALSE(ReadFloatText(text, d)) << text;
}

// The result is the number times 10 to the power of decimals, as int64_t. Halves round away from
// zero, not to even: "1.00005" at 4 is 10000.5 and gives 10001, and "2.5" at 0 gives 3. The range
// is checked after rounding: "922337203685477.58074" drops to INT64_MAX and fits, while
// "-922337203685477.58085" rounds to one below INT64_MIN and overflows.
TEST(ScaledTexts, ExactUnitsAndOverflow)
{
    struct Case {
        const char* text;
        int decimals;
        bool overflow;
        int64_t value;
    };
    const Case cases[] = {
        {"922337203685477.5807", 4, false, INT64_MAX},
        {"-922337203685477.5808", 4, false, INT64_MIN},
        {"922337203685477.5808", 4, true, 0},
        {"-922337203685477.58085", 4, true, 0},
        {"922337203685477.58074", 4, false, INT64_MAX},
        {"1.00005", 4, false, 10001},
        {"-1.00005", 4, false, -10001},
        {"1.5E-4", 4, false, 2},
        {"0.00004", 4, false, 0},
        {"1E-5000", 4, false, 0},
        {"1E15", 4, true, 0},
        {"9223372036854775807", 0, false, INT64_MAX},
        {"9223372036854775807.5", 0, true, 0},
        {"-9223372036854775808", 0, false, INT64_MIN},
        {"2.5", 0, false, 3},
        {"1E19", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int64_t value = 0;
        bool overflow = false;
        // The return value tells only whether the text is a number. One out of range still returns
        // true and is reported through the flag, so callers must look at both.
        ASSERT_TRUE(ReadScaledText(c.text, c.decimals, value, overflow));
        EXPECT_EQ(overflow, c.overflow);
        // The value left after an overflow is not checked; the 0 in those rows is only a filler.
        if (!c.overflow) {
            EXPECT_EQ(value, c.value);
        }
    }
    int64_t value = 0;
    bool overflow = false;
    EXPECT_FALSE(ReadScaledText("1.2.3", 4, value, overflow));
    // The way back places the point by decimals, adds leading zeros (-5 gives "-0.0005") and drops
    // trailing ones (12500 gives "1.25"), along with the point when no fraction remains.
    EXPECT_EQ(ScaledToStr(INT64_MIN, 4), "-922337203685477.5808");
    EXPECT_EQ(ScaledToStr(12500, 4), "1.25");
    EXPECT_EQ(ScaledToStr(-5, 4), "-0.0005");
    EXPECT_EQ(ScaledToStr(70000, 4), "7");
    EXPECT_EQ(ScaledToStr(-42, 0), "-42");
}
