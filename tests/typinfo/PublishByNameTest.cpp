// Properties a base class declares without publishing, and descendants that publish them by
// name: what listings show, which accessor and default they use. Refused blocks stop the
// program at start-up: tests/mistakes holds them.
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/PropAccess.h"
#include "platform/typinfo/Publish.h"

#include <gtest/gtest.h>

using namespace oi;

namespace {

// Checks properties that a base class declares but keeps out of its listings until a descendant
// publishes them by name. TShape is the root of two branches: TSquare and TBigSquare publish its
// entries in turn, while TSolid redeclares one that TCube then publishes. TMeter and TFineMeter do
// the same for defaults at the limits of their types. Tables of class, name and expected result
// run over the listings and lookups, and live objects then show which accessor and which stored
// rule a published entry really uses.
enum THue { huRed, huGreen, huBlue };
OI_DECLARE_ENUM(THue, huRed, huGreen, huBlue)

OI_DECLARE_EVENT(TPokeEvent, void, (TObject* Sender))

class TShape : public TObject {
    OI_DECLARE_CLASS(TShape, TObject)
public:
    int32_t Width() const { return FWidth; }
    // WidthWrites goes up on each call, so a test can tell a write through this setter from one
    // that reaches the field directly.
    void SetWidth(int32_t value) { FWidth = value; ++WidthWrites; }
    // Tied to zero and not to the registered default of 10: a width of 10 still counts as stored.
    bool WidthStored() const { return FWidth != 0; }
    int32_t Left = 0, Depth = 0, WidthWrites = 0;
    THue Tint = huRed;
    TPokeEvent OnPoke;

private:
    int32_t FWidth = 10;
};
OI_PUBLISH(TShape, cls)
{
    // Protected() applies to the entries after it. Left stands before it and is therefore the one
    // name TShape lists.
    cls.Property("Left", &TShape::Left)
       .Protected()
       .Property("Width", &TShape::Width, &TShape::SetWidth, 10).Stored(&TShape::WidthStored)
       .Property("Tint", &TShape::Tint, huRed)
       .Property("Depth", &TShape::Depth)
       .Event("OnPoke", &TShape::OnPoke);
}

// Publishes three of the four declarations, one with a default of its own.
class TSquare : public TShape {
    OI_DECLARE_CLASS(TSquare, TShape)
public:
    int32_t Side = 0;
};
OI_PUBLISH(TSquare, cls)
{
    // Width and OnPoke are published as declared, so Width keeps its default of 10, while Tint
    // trades huRed for huBlue. Depth is not named here and stays out of TSquare's listings.
    cls.Property("Side", &TSquare::Side)
       .Publish({"Width", "OnPoke"})
       .Publish("Tint", huBlue);
}

// Publishes again what its parent published, with another default: still listed once.
class TBigSquare : public TSquare {
    OI_DECLARE_CLASS(TBigSquare, TSquare)
};
OI_PUBLISH(TBigSquare, cls)
{
    // Replaces the inherited default of 10 for this class alone. Width keeps the third place it
    // has in TSquare's declaration order.
    cls.Publish("Width", 50);
}

// Redeclares Depth, still unpublished, with an accessor of its own; its child publishes that one.
class TSolid : public TShape {
    OI_DECLARE_CLASS(TSolid, TShape)
public:
    int32_t OwnDepth = 0;
};
OI_PUBLISH(TSolid, cls)
{
    // The accessor is OwnDepth, a field apart from TShape's Depth, so a test can see which of the
    // two a write reaches.
    cls.Protected().Property("Depth", &TSolid::OwnDepth, 3);
}
class TCube : public TSolid {
    OI_DECLARE_CLASS(TCube, TSolid)
};
OI_PUBLISH(TCube, cls)
{
    // No default is given, so the 3 from TSolid's declaration carries over; TShape's Depth has
    // none to offer.
    cls.Publish("Depth");
}

// Defaults at the edges of what each type holds, and plain integers for 64-bit declarations.
class TMeter : public TObject {
    OI_DECLARE_CLASS(TMeter, TObject)
public:
    int8_t Low = -128;
    char Mark = 'A';
    bool Lit = true;
    THue Tint = huBlue;
    int64_t Big = 0;
    uint64_t Huge = 0;
};
OI_PUBLISH(TMeter, cls)
{
    // -128 is the lowest int8_t, and 200 lies above 127, so it has to be kept as 200 even where
    // char is signed. Big and Huge stand after Protected() and are left for TFineMeter to publish.
    cls.Property("Low", &TMeter::Low, -128)
       .Property("Mark", &TMeter::Mark, 200)
       .Property("Lit", &TMeter::Lit, 1)
       .Property("Tint", &TMeter::Tint, 2)
       .Protected()
       .Property("Big", &TMeter::Big, INT64_MIN)
       .Property("Huge", &TMeter::Huge, UINT64_MAX);
}
class TFineMeter : public TMeter {
    OI_DECLARE_CLASS(TFineMeter, TMeter)
};
OI_PUBLISH(TFineMeter, cls)
{
    // The plain 5 has to be accepted for a 64-bit property. The other value needs the uint64_t
    // operand, because shifting an int by 63 is undefined.
    cls.Publish("Big", 5).Publish("Huge", uint64_t{1} << 63);
}

std::vector<std::string> NamesOf(const std::vector<PPropInfo>& list)
{
    std::vector<std::string> names;
    for (PPropInfo p : list)
        names.push_back(p->Name);
    return names;
}

} // namespace

TEST(PublishByName, ListingsShowWhatEachClassPublishes)
{
    struct Case {
        TClass cls;
        std::vector<std::string> sorted;
        std::vector<std::string> declared;
    };
    for (const Case& c : {
             Case{TShape::StaticClass(), {"Left"}, {"Left"}},
             Case{TSquare::StaticClass(), {"Left", "OnPoke", "Side", "Tint", "Width"}, {"Left", "Side", "Width", "OnPoke", "Tint"}},
             Case{TBigSquare::StaticClass(), {"Left", "OnPoke", "Side", "Tint", "Width"}, {"Left", "Side", "Width", "OnPoke", "Tint"}},
             Case{TSolid::StaticClass(), {"Left"}, {"Left"}},
             Case{TCube::StaticClass(), {"Depth", "Left"}, {"Left", "Depth"}},
         }) {
        // The one-argument GetPropList gives the sorted view, and DeclaredProperties below gives
        // the order of first appearance. Both must hold the same names.
        EXPECT_EQ(NamesOf(GetPropList(c.cls)), c.sorted) << c.cls->ClassName();
        EXPECT_EQ(NamesOf(c.cls->DeclaredProperties()), c.declared) << c.cls->ClassName();
    }
    // A declared but unpublished name cannot be looked up either; it behaves like a name that does
    // not exist.
    EXPECT_EQ(GetPropInfo(TShape::StaticClass()->ClassInfo(), "Width"), nullptr);
    EXPECT_EQ(GetPropList(TShape::StaticClass(), tkMethods).size(), 0u);
    EXPECT_EQ(NamesOf(GetPropList(TSquare::StaticClass(), tkMethods)), std::vector<std::string>{"OnPoke"});
}

TEST(PublishByName, ThePublishedPropertyUsesTheDeclarationWithItsOwnDefault)
{
    struct Case {
        TClass cls;
        const char* name;
        TClass declaringClass;
        int64_t defaultValue;
    };
    // The declaring class expected here is the one that publishes the name, even where the
    // accessor belongs to an ancestor: TSquare for Width, although TShape holds the getter and
    // setter.
    for (const Case& c : {
             Case{TSquare::StaticClass(), "width", TSquare::StaticClass(), 10},
             Case{TSquare::StaticClass(), "Tint", TSquare::StaticClass(), huBlue},
             Case{TBigSquare::StaticClass(), "Width", TBigSquare::StaticClass(), 50},
             Case{TCube::StaticClass(), "Depth", TCube::StaticClass(), 3},
         }) {
        PPropInfo prop = GetPropInfo(c.cls->ClassInfo(), c.name);
        // Ends the test on a null result, before the lines below dereference it.
        ASSERT_NE(prop, nullptr) << c.cls->ClassName() << "." << c.name;
        EXPECT_EQ(prop->DeclaringClass, c.declaringClass) << c.name;
        EXPECT_TRUE(prop->HasDefault) << c.name;
        EXPECT_EQ(prop->Default, c.defaultValue) << c.cls->ClassName() << "." << c.name;
    }
    EXPECT_EQ(GetPropInfo(TSquare::StaticClass()->ClassInfo(), "Tint")->PropType, TypeInfoOf<THue>());

    TBigSquare square;
    PPropInfo width = GetPropInfo(&square, "Width");
    SetOrdProp(&square, width, 33);
    EXPECT_EQ(square.Width(), 33);
    EXPECT_EQ(square.WidthWrites, 1) << "written through the base's setter";
    EXPECT_TRUE(IsStoredProp(&square, width));
    // Brings FWidth to 0, the one value for which WidthStored answers false. This is a second
    // setter call, so it has to come after the check that WidthWrites is 1.
    square.SetWidth(0);
    EXPECT_FALSE(IsStoredProp(&square, width)) << "the base's storage rule comes along";

    TCube cube;
    SetOrdProp(&cube, GetPropInfo(&cube, "Depth"), 7);
    EXPECT_EQ(cube.OwnDepth, 7) << "the nearest declaration's accessor";
    EXPECT_EQ(cube.Depth, 0);
}

TEST(PublishByName, DefaultsKeepTheirExactValue)
{
    struct Case {
        TClass cls;
        const char* name;
        int64_t defaultValue;
    };
    // Defaults are held as int64_t. For Huge, 2 to the power 63 is one more than INT64_MAX, and
    // its bit pattern reads back as INT64_MIN.
    for (const Case& c : {
             Case{TMeter::StaticClass(), "Low", -128},
             Case{TMeter::StaticClass(), "Mark", 200},
             Case{TMeter::StaticClass(), "Lit", 1},
             Case{TMeter::StaticClass(), "Tint", huBlue},
             Case{TFineMeter::StaticClass(), "Big", 5},
             Case{TFineMeter::StaticClass(), "Huge", INT64_MIN},
         }) {
        PPropInfo prop = GetPropInfo(c.cls->ClassInfo(), c.name);
        ASSERT_NE(prop, nullptr) << c.name;
        EXPECT_TRUE(prop->HasDefault) << c.name;
        EXPECT_EQ(prop->Default, c.defaultValue) << c.name;
    }
    TFineMeter meter;
    meter.Huge = uint64_t{1} << 63;
    // GetOrdProp passes the uint64_t value through the same signed form, so both sides are
    // INT64_MIN and a value equal to its default is recognised as such.
    EXPECT_EQ(GetOrdProp(&meter, GetPropInfo(&meter, "Huge")), TFineMeter::StaticClass()->FindProperty("Huge")->Default)
        << "the default compares with the value as read";
}
