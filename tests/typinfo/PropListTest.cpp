// Listing order, redeclaration, kind filters and lookups of published properties.
#include "platform/typinfo/PropAccess.h"
#include "platform/typinfo/Publish.h"

#include <gtest/gtest.h>

using namespace oi;

namespace {

// Checks the property lists that published classes produce. TBase registers its members in an
// unsorted order, and TDerived adds one entry and redeclares another under a different letter
// case. The tests read both classes back through GetPropList, GetPropInfo and DeclaredProperties,
// and also call PropNameLess directly to pin down the order of names. The remaining checks cover
// kind filters, a null type, names that match nothing, and the parent links and type data of the
// class records.
OI_DECLARE_EVENT(TTick, void, (TObject* Sender))

class TBase : public TObject {
    OI_DECLARE_CLASS(TBase, TObject)
public:
    int32_t Top = 0, Left = 0, Color = 0, Ctl3D = 0, Tab = 0, TabOrder = 0, Under_ = 0, A1 = 0, Zed = 0;
    std::string Caption;
    TTick OnTick;
};
OI_PUBLISH(TBase, cls)
{
    // This sequence differs from the sorted one, so the tests can tell sorting from registration
    // order. DeclarationOrderKeepsTheFirstPlace expects exactly this sequence, so moving an entry
    // here means changing that test too.
    cls.Property("Top", &TBase::Top)
       .Property("TabOrder", &TBase::TabOrder)
       .Property("Left", &TBase::Left)
       .Property("Ctl3D", &TBase::Ctl3D)
       .Property("Color", &TBase::Color)
       .Property("Tab", &TBase::Tab)
       .Property("Z_", &TBase::Under_)
       .Property("Z1", &TBase::A1)
       .Property("ZA", &TBase::Zed)
       .Property("Caption", &TBase::Caption)
       .Event("OnTick", &TBase::OnTick);
}

class TDerived : public TBase {
    OI_DECLARE_CLASS(TDerived, TBase)
public:
    int32_t Extra = 0;
};
OI_PUBLISH(TDerived, cls)
{
    // Redeclares Color with a default of its own; it must be listed once, this descriptor.
    cls.Property("Extra", &TDerived::Extra)
       .Property("color", &TDerived::Color, 5);
}

// Keeps the order of the list, since order is what the callers compare. Each pointer is
// dereferenced, so the list must hold no null.
std::vector<std::string> Names(const std::vector<PPropInfo>& list)
{
    std::vector<std::string> names;
    for (PPropInfo p : list)
        names.push_back(p->Name);
    return names;
}

} // namespace

TEST(PropList, SortedByBytesWithBit5ClearedPrefixFirst)
{
    // With bit 5 cleared, '1' (0x31) becomes 0x11, 'A' stays 0x41 and '_' stays 0x5F, which gives
    // Z1, ZA, Z_. Tab comes before TabOrder because it is a prefix of it.
    EXPECT_EQ(Names(GetPropList(TBase::StaticClass(), tkAny)),
              (std::vector<std::string>{"Caption", "Color", "Ctl3D", "Left", "OnTick", "Tab", "TabOrder", "Top",
                                        "Z1", "ZA", "Z_"}));
}

TEST(PropList, NameOrderRuleTable)
{
    struct Case {
        const char* a;
        const char* b;
        bool aFirst;
    };
    for (Case c : std::initializer_list<Case>{{"Left", "Top", true},
                                              {"Color", "Ctl3D", true},
                                              {"Tab", "TabOrder", true},
                                              {"abc", "ABD", true},
                                              {"ABC", "abc", false},
                                              {"Z1", "ZA", true},
                                              {"ZA", "Z_", true},
                                              {"", "A", true}}) {
        EXPECT_EQ(PropNameLess(c.a, c.b), c.aFirst) << c.a << " vs " << c.b;
        // The reverse is checked just for pairs with a strict order. "ABC" and "abc" compare as
        // equal, so neither is less than the other and the reverse check has nothing to add.
        if (c.aFirst) {
            EXPECT_FALSE(PropNameLess(c.b, c.a)) << c.b << " vs " << c.a;
        }
    }
}

TEST(PropList, RedeclaredPropertyListedOnceMostDerived)
{
    auto list = GetPropList(TDerived::StaticClass(), tkAny);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Caption", "color", "Ctl3D", "Extra", "Left", "OnTick", "Tab",
                                                     "TabOrder", "Top", "Z1", "ZA", "Z_"}));
    // A third spelling, neither the base's "Color" nor the derived "color", still has to reach the
    // most derived descriptor.
    PPropInfo color = GetPropInfo(TDerived::StaticClass()->ClassInfo(), "COLOR");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->DeclaringClass, TDerived::StaticClass());
    // TBase registers Color without a default, so the flag and the 5 can come only from TDerived's
    // entry.
    EXPECT_TRUE(color->HasDefault);
    EXPECT_EQ(color->Default, 5);
    // The base class still lists its own descriptor.
    EXPECT_EQ(GetPropInfo(TBase::StaticClass()->ClassInfo(), "Color")->DeclaringClass, TBase::StaticClass());
}

TEST(PropList, DeclarationOrderKeepsTheFirstPlace)
{
    // The redeclared color takes the fifth place, where TBase put Color, and Extra goes last
    // although TDerived registers it first: inherited places come before new ones.
    EXPECT_EQ(Names(TDerived::StaticClass()->DeclaredProperties()),
              (std::vector<std::string>{"Top", "TabOrder", "Left", "Ctl3D", "color", "Tab", "Z_", "Z1", "ZA",
                                        "Caption", "OnTick", "Extra"}));
}

TEST(PropList, CountsWithoutATargetAndFiltersByKind)
{
    PTypeInfo info = TDerived::StaticClass()->ClassInfo();
    // With a null target the call just counts. The twelve listed names split into eleven
    // properties and one event.
    int properties = GetPropList(info, tkProperties, nullptr);
    int events = GetPropList(info, tkMethods, nullptr);
    EXPECT_EQ(properties, 11);
    EXPECT_EQ(events, 1);
    // The call that fills the list gets a bare pointer and no length, so the buffer must already
    // have room for the number counted above.
    std::vector<PPropInfo> list(static_cast<size_t>(properties));
    EXPECT_EQ(GetPropList(info, tkProperties, list.data()), properties);
    EXPECT_EQ(list.front()->Name, "Caption");
    // A single pointer serves as a list of one, which is enough because the count of events was 1.
    PPropInfo onTick = nullptr;
    GetPropList(info, tkMethods, &onTick);
    EXPECT_EQ(onTick->Name, "OnTick");
    // Caption is the one string property among the twelve.
    EXPECT_EQ(GetPropList(info, TTypeKinds{tkLString}, nullptr), 1);
    EXPECT_EQ(GetPropList(nullptr, tkAny, nullptr), 0);
}

TEST(PropList, LookupIgnoresAsciiCaseOnly)
{
    PTypeInfo info = TBase::StaticClass()->ClassInfo();
    EXPECT_EQ(GetPropInfo(info, "taborder")->Name, "TabOrder");
    EXPECT_EQ(GetPropInfo(info, "z_")->Name, "Z_");
    // The trailing space counts as part of the name, so this does not find Tab.
    EXPECT_EQ(GetPropInfo(info, "Tab "), nullptr);
    EXPECT_EQ(GetPropInfo(info, "Missing"), nullptr);
}

TEST(ClassRecords, InheritanceAndNames)
{
    EXPECT_TRUE(TDerived::StaticClass()->InheritsFrom(TBase::StaticClass()));
    EXPECT_TRUE(TDerived::StaticClass()->InheritsFrom(TObject::StaticClass()));
    EXPECT_FALSE(TBase::StaticClass()->InheritsFrom(TDerived::StaticClass()));
    TDerived d;
    // The class is asked for through a base reference, so the answer has to come from the object
    // itself and not from the static type.
    const TObject& asObject = d;
    EXPECT_EQ(asObject.ClassName(), "TDerived");
    EXPECT_TRUE(asObject.Is<TBase>());
    EXPECT_EQ(TDerived::StaticClass()->ClassParent(), TBase::StaticClass());
    EXPECT_EQ(TBase::StaticClass()->ClassInfo()->Kind, tkClass);
    EXPECT_EQ(TBase::StaticClass()->ClassInfo()->Data.ClassType, TBase::StaticClass());
}
