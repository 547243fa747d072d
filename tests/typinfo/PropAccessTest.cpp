// Type records, listing order and Get/Set of every kind through one fixture class.
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/PropAccess.h"
#include "platform/typinfo/Publish.h"
#include "support/EveryKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using namespace oi;
using namespace everykind;

namespace {

// Looks the property up in the fixture class and throws when it is missing, so a mistyped name
// stops the test with that name instead of passing a null record on.
PPropInfo Prop(const char* name)
{
    PPropInfo p = GetPropInfo(TEveryKind::StaticClass()->ClassInfo(), name);
    if (!p)
        throw std::runtime_error(std::string("no property ") + name);
    return p;
}

} // namespace

// The table pairs each property with its kind and its published type name, which differs from the
// C++ one: int8_t is "ShortInt" and ShortString<5> is "String5". The checks after it read the type
// data that goes with a kind, such as bounds, length or class.
TEST(TypeInfo, KindsAndTypeData)
{
    struct Case {
        const char* prop;
        TTypeKind kind;
        const char* typeName;
    };
    for (Case c : std::initializer_list<Case>{
             {"I8", tkInteger, "ShortInt"}, {"U8", tkInteger, "Byte"}, {"I16", tkInteger, "SmallInt"},
             {"U16", tkInteger, "Word"}, {"I32", tkInteger, "Integer"}, {"U32", tkInteger, "Cardinal"},
             {"I64", tkInt64, "Int64"}, {"U64", tkInt64, "UInt64"},
             {"Ch", tkChar, "Char"}, {"WCh", tkWChar, "WideChar"}, {"Flag", tkEnumeration, "Boolean"},
             {"Shade", tkEnumeration, "TShade"}, {"Parts", tkSet, "TParts"}, {"Single", tkFloat, "Single"},
             {"Dbl", tkFloat, "Double"}, {"Ext", tkFloat, "Extended"}, {"CompValue", tkFloat, "Comp"},
             {"Money", tkFloat, "Currency"}, {"Short", tkString, "String5"}, {"Long", tkLString, "String"},
             {"Wide", tkWString, "WideString"}, {"Tint", tkInteger, "TTint"}, {"Link", tkClass, "TEveryKind"},
             {"Box", tkRecord, "TBox"}, {"Anything", tkVariant, "TAnything"}, {"Points", tkArray, "TPoints"},
             {"Service", tkInterface, "TService"}, {"OnPing", tkMethod, "TPing"}}) {
        PPropInfo p = Prop(c.prop);
        EXPECT_EQ(p->PropType->Kind, c.kind) << c.prop;
        EXPECT_EQ(p->PropType->Name, c.typeName) << c.prop;
    }
    EXPECT_EQ(GetTypeData(Prop("I8")->PropType)->OrdType, otSByte);
    EXPECT_EQ(GetTypeData(Prop("I16")->PropType)->MinValue, -32768);
    EXPECT_EQ(GetTypeData(Prop("Short")->PropType)->MaxLength, 5);
    EXPECT_EQ(GetTypeData(Prop("Link")->PropType)->ClassType, TEveryKind::StaticClass());
    // Two steps: the set's type data leads to its element type, whose data holds the bounds. TPart
    // starts at 1, so they are 1 and 3 and not 0 and 2.
    const TTypeData* part = GetTypeData(GetTypeData(Prop("Parts")->PropType)->CompType);
    EXPECT_EQ(part->MinValue, 1);
    EXPECT_EQ(part->MaxValue, 3);
    EXPECT_EQ(GetTypeData(Prop("Single")->PropType)->FloatType, ftSingle);
    EXPECT_EQ(GetTypeData(Prop("I64")->PropType)->MinInt64Value, INT64_MIN);
    EXPECT_EQ(GetTypeData(Prop("I64")->PropType)->MaxInt64Value, INT64_MAX);
    EXPECT_FALSE(IsUnsignedInt64(Prop("I64")->PropType));
    EXPECT_TRUE(IsUnsignedInt64(Prop("U64")->PropType));
    // I64 and U64 share one kind, so filtering by it must list exactly these two; signedness is
    // told apart by IsUnsignedInt64.
    EXPECT_EQ(GetPropList(TEveryKind::StaticClass(), TTypeKinds{tkInt64}).size(), 2u);
    const std::vector<PPropInfo> all = GetPropList(TEveryKind::StaticClass());
    EXPECT_EQ(std::count(all.begin(), all.end(), Prop("U64")), 1) << "listings of every kind include the 64-bit kind";
}

// The parameter flags follow from the C++ declaration: TObject* gives pfAddress, char& gives
// pfVar, const std::string& gives pfConst, and a plain int32_t gives no flag.
TEST(TypeInfo, MethodTypesSpellTheirParameters)
{
    const TTypeData* ping = GetTypeData(Prop("OnPing")->PropType);
    ASSERT_EQ(ping->ParamList.size(), 1u);
    EXPECT_EQ(ping->MethodKind, mkProcedure);
    EXPECT_EQ(ping->ParamList[0].Flags, TParamFlags{pfAddress});
    EXPECT_EQ(ping->ParamList[0].ParamName, "Sender");
    EXPECT_EQ(ping->ParamList[0].TypeName, "TObject");

    const TTypeData* ch = GetTypeData(Prop("OnChar")->PropType);
    ASSERT_EQ(ch->ParamList.size(), 3u);
    EXPECT_EQ(ch->ParamList[1].Flags, TParamFlags{pfVar});
    EXPECT_EQ(ch->ParamList[1].ParamName, "Key");
    EXPECT_EQ(ch->ParamList[1].TypeName, "Char");
    EXPECT_EQ(ch->ParamList[2].Flags, TParamFlags{pfConst});
    EXPECT_EQ(ch->ParamList[2].TypeName, "String");

    const TTypeData* ask = GetTypeData(Prop("OnAsk")->PropType);
    EXPECT_EQ(ask->MethodKind, mkSafeFunction);
    EXPECT_EQ(ask->ResultType, "Boolean");
    EXPECT_EQ(ask->ParamList[0].ParamName, "Count");
    EXPECT_TRUE(ask->ParamList[0].Flags.Empty());
}

// An integer write keeps the low bits that fit the member and reads them back with its sign. For
// I8, 300 - 256 = 44; for I16, 40000 - 65536 = -25536; for U16, 70000 - 65536 = 4464. U64 rereads
// -1 because values travel as int64_t, which holds the same 64 bits.
TEST(PropAccess, OrdinalWritesKeepTheirWidth)
{
    TEveryKind s;
    struct Case {
        const char* prop;
        int64_t written;
        int64_t reread;
    };
    for (Case c : std::initializer_list<Case>{{"I8", 300, 44}, {"I8", -128, -128}, {"U8", -1, 255},
                                              {"I16", 40000, -25536}, {"U16", 70000, 4464},
                                              {"I32", int64_t{1} << 32, 0}, {"U32", -1, 4294967295},
                                              {"I64", INT64_MIN, INT64_MIN}, {"U64", -1, -1},
                                              {"Ch", 200, 200}, {"WCh", 0x20AC, 0x20AC}, {"Flag", 5, 1},
                                              {"Shade", 2, 2}, {"Tint", 255, 255}, {"Parts", 0xFF, 0x0E}}) {
        SetOrdProp(&s, Prop(c.prop), c.written);
        EXPECT_EQ(GetOrdProp(&s, Prop(c.prop)), c.reread) << c.prop << " <- " << c.written;
    }
    // The last write was 0xFF. Bits stand for element values, so those for 1 to 3 stay (0x0E) and
    // the bits outside the element range are dropped.
    EXPECT_EQ(s.Parts, (TParts{ptOne, ptTwo, ptThree}));
}

TEST(PropAccess, RejectedWritesChangeNothing)
{
    TEveryKind s;
    s.Shade = shMedium;
    // Enumerations are held to their range, unlike the integers above that wrap: shDark is 2, so
    // both 3 and -1 are refused.
    EXPECT_THROW(SetOrdProp(&s, Prop("Shade"), 3), EPropertyError);
    EXPECT_THROW(SetOrdProp(&s, Prop("Shade"), -1), EPropertyError);
    EXPECT_EQ(s.Shade, shMedium);
    try {
        SetOrdProp(&s, Prop("Count"), 1);
        FAIL() << "read-only write accepted";
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(), "Property Count is read-only");
    }
    EXPECT_EQ(GetOrdProp(&s, Prop("Count")), 42);
    // Each accessor takes only the kinds it can carry: a string read of an integer, a float write
    // to a string and an ordinal read of a record are all refused.
    EXPECT_THROW(GetStrProp(&s, Prop("I32")), EPropertyError);
    EXPECT_THROW(SetFloatProp(&s, Prop("Long"), 1.0L), EPropertyError);
    EXPECT_THROW(GetOrdProp(&s, Prop("Box")), EPropertyError);

    // An object of another class is refused on both sides: as the owner of the property, because
    // it has no such member, and as the value of Link, because it is no TEveryKind.
    TObject plain;
    EXPECT_THROW(GetOrdProp(&plain, Prop("I32")), EPropertyError);
    EXPECT_THROW(SetOrdProp(&s, Prop("Link"), reinterpret_cast<intptr_t>(&plain)), EPropertyError);
    EXPECT_EQ(s.Link, nullptr);
}

TEST(PropAccess, ObjectReferencesTravelAsAddresses)
{
    // One that a's form file holds: a component a owns.
    TEveryKind a;
    auto* b = new TEveryKind(&a);
    // Cast to TObject* before the conversion to a number: the address is read back as a TObject,
    // and a base part need not start where the whole object does.
    SetOrdProp(&a, Prop("Link"), reinterpret_cast<intptr_t>(static_cast<TObject*>(b)));
    EXPECT_EQ(a.Link, b);
    EXPECT_EQ(GetObjectProp(&a, Prop("Link")), b);
    SetObjectProp(&a, Prop("Link"), nullptr);
    EXPECT_EQ(a.Link, nullptr);
}

// The value written is rounded to the type of the member, so the expected values are rounded the
// same way: 0.1L read back from Single equals 0.1f widened, not 0.1L.
TEST(PropAccess, FloatsAreStoredInTheirOwnType)
{
    TEveryKind s;
    SetFloatProp(&s, Prop("Single"), 0.1L);
    EXPECT_EQ(GetFloatProp(&s, Prop("Single")), static_cast<long double>(0.1f));
    SetFloatProp(&s, Prop("Dbl"), 0.1L);
    EXPECT_EQ(GetFloatProp(&s, Prop("Dbl")), static_cast<long double>(0.1));
    SetFloatProp(&s, Prop("Ext"), 0.1L);
    EXPECT_EQ(GetFloatProp(&s, Prop("Ext")), 0.1L);
    // CompValue holds whole numbers, so 2.6 becomes 3. Money holds ten-thousandths: 1.23456 *
    // 10000 = 12345.6, stored as 12346.
    SetFloatProp(&s, Prop("CompValue"), 2.6L);
    EXPECT_EQ(GetFloatProp(&s, Prop("CompValue")), 3.0L);
    SetFloatProp(&s, Prop("Money"), 1.23456L);
    EXPECT_EQ(s.Money.Scaled, 12346);
}

// The cases sit at the edges of each type. 3.4028235e38 still rounds to the largest float, while
// 1e39 does not fit. Infinity is a value of Single and Dbl, but the integers behind CompValue and
// Money have none, nor a NaN. For Money the scaled number must fit 64 bits: 1e15 * 10000 = 1e19 is
// too large, and -922337203685477.5808 is exactly INT64_MIN.
TEST(PropAccess, FloatWritesRefuseWhatTheTypeCannotHold)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    struct Case {
        const char* prop;
        long double value;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{
             {"Single", 3.4028235e38L, true}, {"Single", 1e39L, false}, {"Single", -1e39L, false},
             {"Single", -inf, true}, {"Dbl", 1e309L, false}, {"Dbl", inf, true}, {"Ext", 1e4000L, true},
             {"CompValue", 0x1p63L - 1, true}, {"CompValue", -0x1p63L, true}, {"CompValue", 0x1p63L, false},
             {"CompValue", 1e19L, false}, {"CompValue", inf, false},
             {"CompValue", std::numeric_limits<long double>::quiet_NaN(), false}, {"Money", 1e15L, false},
             {"Money", -922337203685477.5808L, true}, {"Money", -inf, false}}) {
        // A new object for each case, so a refused write is compared with an untouched value.
        TEveryKind s;
        const long double before = GetFloatProp(&s, Prop(c.prop));
        if (c.accepted) {
            EXPECT_NO_THROW(SetFloatProp(&s, Prop(c.prop), c.value)) << c.prop << " " << static_cast<double>(c.value);
        } else {
            EXPECT_THROW(SetFloatProp(&s, Prop(c.prop), c.value), EPropertyError) << c.prop << " " << static_cast<double>(c.value);
            EXPECT_EQ(GetFloatProp(&s, Prop(c.prop)), before) << c.prop;
        }
    }
}

TEST(PropAccess, CompAndCurrencyTravelExactlyAsScaledIntegers)
{
    TEveryKind s;
    // The scaled integer is the stored number itself, so the extremes of int64_t pass without
    // rounding. Dbl and Single have no such integer and are refused.
    SetScaledProp(&s, Prop("Money"), INT64_MAX);
    EXPECT_EQ(s.Money.Scaled, INT64_MAX);
    EXPECT_EQ(GetScaledProp(&s, Prop("Money")), INT64_MAX);
    SetScaledProp(&s, Prop("CompValue"), INT64_MIN);
    EXPECT_EQ(GetScaledProp(&s, Prop("CompValue")), INT64_MIN);
    EXPECT_THROW(GetScaledProp(&s, Prop("Dbl")), EPropertyError);
    EXPECT_THROW(SetScaledProp(&s, Prop("Single"), 1), EPropertyError);
}

TEST(PropAccess, StringsKeepTheirLimits)
{
    TEveryKind s;
    // Text beyond the declared length of 5 is cut off without an exception, so "abcdefgh" keeps
    // "abcde".
    SetStrProp(&s, Prop("Short"), "abcdefgh");
    EXPECT_EQ(GetStrProp(&s, Prop("Short")), "abcde");
    SetStrProp(&s, Prop("Long"), std::string(1000, 'x'));
    EXPECT_EQ(GetStrProp(&s, Prop("Long")).size(), 1000u);
    // The byte \xe9 is read as Latin-1 and becomes U+00E9. A unit above 255 has no single byte and
    // is written as its decimal code, so U+20AC becomes "#8364;".
    SetStrProp(&s, Prop("Wide"), "caf\xe9");
    EXPECT_EQ(s.Wide, u"caf\u00e9");
    s.Wide = u"\u20ac1";
    EXPECT_EQ(GetStrProp(&s, Prop("Wide")), "#8364;1");
}

// A wide string's 8-bit text keeps every code unit; texts without codes read as Latin-1.
TEST(PropAccess, WideStringsTravelWhole)
{
    struct Case {
        const char* name;
        std::u16string wide;
        std::string text;
    };
    // A hash is itself coded (35) only where the text after it would otherwise read as a code:
    // "#12;" becomes "#35;12;", which reads back as a hash followed by "12;". In "##8364;" the
    // first hash is followed by another hash and not by digits, so it stays plain.
    const Case cases[] = {
        {"above Latin-1", u"\u20ac1", "#8364;1"},
        {"a lone surrogate and the highest unit", std::u16string{u'\xD800', u'\xFFFF'}, "#55296;#65535;"},
        {"a hash that would read as a code", u"#12;", "#35;12;"},
        {"hashes that would not", u"Item #1, #x; #;", "Item #1, #x; #;"},
        {"a hash before a code", u"#\u20ac", "##8364;"},
        {"Latin-1 and control characters", u"caf\u00e9\u0001", "caf\xe9\x01"},
        {"empty", u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(publish_detail::WideToNarrow(c.wide), c.text);
        EXPECT_TRUE(publish_detail::NarrowToWide(c.text) == c.wide);
        TEveryKind s;
        s.Wide = c.wide;
        const std::string shown = GetStrProp(&s, Prop("Wide"));
        // Overwritten first, so the last check cannot pass on the value left from before.
        s.Wide = u"stale";
        SetStrProp(&s, Prop("Wide"), shown);
        EXPECT_TRUE(s.Wide == c.wide);
    }
    // Texts a person types: codes past 16 bits or without ";" stay as typed.
    for (const char* typed : {"#65536;", "#123456;", "#12", "# 12;"}) {
        SCOPED_TRACE(typed);
        std::u16string wide = publish_detail::NarrowToWide(typed);
        // The typed texts are pure ASCII, so copying unit by unit to char loses nothing. 65536 is
        // one past the highest 16-bit unit.
        EXPECT_EQ(std::string(wide.begin(), wide.end()), typed);
    }
}

TEST(PropAccess, EventsBindToPublishedMethods)
{
    TEveryKind s;
    // Method names are found without regard to case: it was published as "Pong".
    const TPublishedMethod* pong = TEveryKind::StaticClass()->FindMethod("PONG");
    ASSERT_NE(pong, nullptr);
    // A method value is a pair: the published code and the data pointer that DataFor makes from
    // the object to call it on. Calling OnPing then runs Pong on s.
    TMethod m{pong->Code, pong->Code->DataFor(&s)};
    SetMethodProp(&s, Prop("OnPing"), m);
    EXPECT_TRUE(s.OnPing.Assigned());
    s.OnPing(&s);
    EXPECT_EQ(s.Pongs, 1);
    EXPECT_EQ(s.LastSender, &s);
    // Bound in code to the same member: the same code, so a writer can name it.
    TPing bound(&s, &TEveryKind::Pong);
    EXPECT_EQ(bound.Method(), GetMethodProp(&s, Prop("OnPing")));
    EXPECT_EQ(TEveryKind::StaticClass()->FindMethodByCode(bound.Method().Code), pong);
    // A handler of another signature does not fit.
    EXPECT_THROW(SetMethodProp(&s, Prop("OnChar"), m), EPropertyError);
    // Pong takes a sender alone, while OnChar passes three parameters; the refused write leaves
    // the event unassigned.
    EXPECT_FALSE(s.OnChar.Assigned());
    // An empty method value is accepted by an event of this type and unbinds the handler.
    SetMethodProp(&s, Prop("OnPing"), TMethod{});
    EXPECT_FALSE(s.OnPing.Assigned());
}

// An ordinal outside the table gives an empty name, and an unknown name gives -1.
TEST(PropAccess, EnumNamesNeverReadPastTheTable)
{
    PTypeInfo shade = Prop("Shade")->PropType;
    EXPECT_EQ(GetEnumName(shade, 2), "shDark");
    EXPECT_EQ(GetEnumName(shade, 3), "");
    EXPECT_EQ(GetEnumName(shade, -1), "");
    EXPECT_EQ(GetEnumValue(shade, "SHMEDIUM"), 1);
    // Case is ignored but blanks are not trimmed, so the trailing space makes the name unknown.
    EXPECT_EQ(GetEnumValue(shade, "shmedium "), -1);
    PTypeInfo part = GetTypeData(Prop("Parts")->PropType)->CompType;
    EXPECT_EQ(GetEnumName(part, 1), "ptOne");
    // The names of TPart start at 1, so 0 lies below its table although it would be the first
    // index of an ordinary enumeration.
    EXPECT_EQ(GetEnumName(part, 0), "");
    EXPECT_EQ(GetEnumValue(part, "ptThree"), 3);
    EXPECT_EQ(GetEnumName(Prop("Flag")->PropType, 1), "True");
}
