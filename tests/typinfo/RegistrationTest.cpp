// Registration forms beyond plain members: noexcept accessors, accessors and fields of a base
// class, a stored rule, the compile-time reading of event parameter names, and a class
// description that runs once however many threads ask first.
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/Methods.h"
#include "platform/typinfo/PropAccess.h"
#include "platform/typinfo/Publish.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <map>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

using namespace oi;

namespace {

// Exercises ways of registering members and class records that go beyond a class publishing its
// own plain fields. The lamp classes register inherited and noexcept accessors; a block of
// static_asserts checks the reader that takes parameter names out of an event's written signature,
// and a real event type then confirms the result at run time. The later classes count how often
// their description runs: at start-up, on first use by many threads, and again after a failure.
// The last tests look up classes by name and keep unlisted records out of the answer.
class TBaseLamp : public TObject {
    OI_DECLARE_CLASS(TBaseLamp, TObject)
public:
    int32_t Watts() const noexcept { return FWatts; }
    void SetWatts(int32_t value) noexcept { FWatts = value; }
    std::string Label() const { return FLabel; }
    void SetLabel(const std::string& value) { FLabel = value; }
    bool Lit = false;

private:
    int32_t FWatts = 40;
    std::string FLabel;
};
// Registers nothing, so the entries a test finds on TDeskLamp come from that class's own block.
OI_PUBLISH(TBaseLamp, cls) {}

// Publishes only what its base declares, plus a noexcept getter of its own.
class TDeskLamp : public TBaseLamp {
    OI_DECLARE_CLASS(TDeskLamp, TBaseLamp)
public:
    double Height() const noexcept { return FHeight; }
    void SetHeight(double value) { FHeight = value; }

private:
    double FHeight = 0.5;
};
OI_PUBLISH(TDeskLamp, cls)
{
    // These member pointers belong to TBaseLamp while the builder is for TDeskLamp, so
    // registration has to accept members of a base. Noexcept is part of a function's type since
    // C++17, so those accessors must be matched as well, also when just one of the pair has it, as
    // with Height.
    cls.Property("Watts", &TBaseLamp::Watts, &TBaseLamp::SetWatts, 40)
       .Property("Label", &TBaseLamp::Label, &TBaseLamp::SetLabel)
       .Property("Lit", &TBaseLamp::Lit, false)
       .Property("Height", &TDeskLamp::Height, &TDeskLamp::SetHeight)
       .ReadOnly("Power", &TBaseLamp::Watts);
}

// Gives null for an unknown name, so callers check the result before they use it.
PPropInfo LampProp(const char* name) { return GetPropInfo(TDeskLamp::StaticClass()->ClassInfo(), name); }

} // namespace

TEST(Registration, NoexceptAndBaseClassAccessorsReadAndWrite)
{
    TDeskLamp lamp;
    // All five names are checked first, because the lines below use the descriptors without
    // looking for null.
    for (const char* name : {"Watts", "Label", "Lit", "Height", "Power"})
        ASSERT_NE(LampProp(name), nullptr) << name;
    EXPECT_EQ(GetOrdProp(&lamp, LampProp("Watts")), 40);
    SetOrdProp(&lamp, LampProp("Watts"), 75);
    EXPECT_EQ(lamp.Watts(), 75);
    // Power and Watts share one getter, so the 75 written through Watts shows up here, while Power
    // itself has no setter.
    EXPECT_EQ(GetOrdProp(&lamp, LampProp("Power")), 75);
    EXPECT_FALSE(LampProp("Power")->Writable());
    SetStrProp(&lamp, LampProp("Label"), "desk");
    EXPECT_EQ(lamp.Label(), "desk");
    SetOrdProp(&lamp, LampProp("Lit"), 1);
    EXPECT_TRUE(lamp.Lit);
    // 0.75 and the initial 0.5 are exact in binary, so comparing with == is sound.
    SetFloatProp(&lamp, LampProp("Height"), 0.75);
    EXPECT_EQ(lamp.Height(), 0.75);
    EXPECT_EQ(GetFloatProp(&lamp, LampProp("Height")), 0.75);
    EXPECT_TRUE(LampProp("Watts")->HasDefault);
    EXPECT_EQ(LampProp("Watts")->Default, 40);
}

// The parameter-name reader, checked where it runs: at compile time.
namespace names = event_detail;
// A wrong answer in this block stops the build instead of failing a test. An empty result means
// that the parameter is a type without a name.
static_assert(names::ParamName("TObject* Sender") == "Sender");
static_assert(names::ParamName("TObject*") == "");
static_assert(names::ParamName("int") == "");
// The last word is part of the type here, so taking the last identifier as the name would be
// wrong. The next line has one more word after the type words, and that one is the name.
static_assert(names::ParamName("unsigned long") == "");
static_assert(names::ParamName("long double Value") == "Value");
static_assert(names::ParamName("std::string") == "");
// A lone word is the type, even when it is not a built-in one.
static_assert(names::ParamName("int32_t") == "");
static_assert(names::ParamName("const std::string& Text") == "Text");
static_assert(names::ParamName("const std::string &") == "");
static_assert(names::ParamName("char& Key") == "Key");
static_assert(names::ParamName("TObject*& Target") == "Target");
// The const after the star belongs to the pointer and must not be taken for the name.
static_assert(names::ParamName("TObject* const Sender") == "Sender");
static_assert(names::ParamName("std::vector<int> Values ") == "Values");
// An identifier cannot begin with a digit, so this text holds no name.
static_assert(names::ParamName("int 2x") == "");
// Names inside declarators: arrays, pointers and references to functions and arrays.
static_assert(names::ParamName("int Values[4]") == "Values");
static_assert(names::ParamName("int Values []") == "Values");
static_assert(names::ParamName("int Grid[2][3]") == "Grid");
static_assert(names::ParamName("int[4]") == "");
static_assert(names::ParamName("int [4]") == "");
// The name stands inside the first parentheses, after the star. What follows in the second pair
// describes the callback's own parameters and must not supply a name.
static_assert(names::ParamName("void (*Callback)(int)") == "Callback");
static_assert(names::ParamName("void (* const Callback)(int, char)") == "Callback");
static_assert(names::ParamName("void (&Callback)(int)") == "Callback");
// For a pointer to member, the class and the :: stand before the star and have to be skipped as
// well.
static_assert(names::ParamName("void (TObject::*Handler)(TObject*)") == "Handler");
static_assert(names::ParamName("void (*Callbacks[2])(int)") == "Callbacks");
static_assert(names::ParamName("bool (*Less)(const std::pair<int, int>&, int)") == "Less");
static_assert(names::ParamName("int (&Values)[4]") == "Values");
static_assert(names::ParamName("int (*Values)[4]") == "Values");
static_assert(names::ParamName("void Callback(int)") == "Callback");
// The star inside the parameter list belongs to an inner, unnamed parameter; it must not make
// these parentheses look like a declarator.
static_assert(names::ParamName("void Callback(int TObject::*)") == "Callback");
static_assert(names::ParamName("void (*)(int)") == "");
static_assert(names::ParamName("void (&)(int)") == "");
static_assert(names::ParamName("void (TObject::*)(TObject*)") == "");
static_assert(names::ParamName("void(int)") == "");
static_assert(names::ParamName("int (&)[4]") == "");

// Four parameters, although the text has five commas: those inside <int, char> and <int,
// std::string> do not separate parameters.
constexpr auto kMixed = names::ParamNames<4>("(TObject* Sender, std::pair<int, char> Pair, const std::map<int, "
                                             "std::string>& Table, bool& Handled)");
static_assert(kMixed == std::array<std::string_view, 4>{"Sender", "Pair", "Table", "Handled"});
static_assert(names::AllNamed(kMixed));
constexpr auto kUnnamed = names::ParamNames<3>("(TObject*, int, char& Key)");
static_assert(kUnnamed == std::array<std::string_view, 3>{"", "", "Key"});
// One missing name is enough for AllNamed to answer false; here two of the three are missing.
static_assert(!names::AllNamed(kUnnamed));
static_assert(names::ParamNames<0>("()").empty());
// Commas inside parentheses do not separate parameters either, so (int, char) stays with Callback.
constexpr auto kDeclarators = names::ParamNames<3>("(void (*Callback)(int, char), int Values[4], void (*)(int))");
static_assert(kDeclarators == std::array<std::string_view, 3>{"Callback", "Values", ""});

namespace {
// A parameter type whose name holds a comma.
template <class A, class B>
struct TDuo {
    A First;
    B Second;
};
using TEntry = TDuo<int, char>;
// The alias is needed because the preprocessor splits macro arguments at commas and angle brackets
// do not protect them. TEntry and TDuo<int, char> are one type, so this covers the spelled-out
// form in the event below too.
OI_DECLARE_OPAQUE(TEntry, tkRecord)
OI_DECLARE_EVENT(TTableEvent, void, (TObject* Sender, const TDuo<int, char>& Entry, int32_t& Count))
} // namespace

TEST(Registration, EventSignaturesCarryTheWrittenNames)
{
    PTypeInfo type = TypeInfoOf<TTableEvent>();
    const TTypeData* data = GetTypeData(type);
    // Stops here on a wrong count, so that the indexing below stays in range.
    ASSERT_EQ(data->ParamList.size(), 3u);
    EXPECT_EQ(data->ParamList[0].ParamName, "Sender");
    EXPECT_EQ(data->ParamList[1].ParamName, "Entry");
    EXPECT_EQ(data->ParamList[2].ParamName, "Count");
}

namespace {

// Written to form files only while it holds books.
class TShelf : public TObject {
    OI_DECLARE_CLASS(TShelf, TObject)
public:
    int32_t Books = 0;
    bool HasBooks() const { return Books > 0; }
};
OI_PUBLISH(TShelf, cls)
{
    cls.Property("Books", &TShelf::Books).Stored(&TShelf::HasBooks);
}

// Counts its descriptions; nothing in the tests uses it before the check.
class TEager : public TObject {
    OI_DECLARE_CLASS(TEager, TObject)
public:
    // Zero is a constant initialiser, so it is in place before any start-up code runs and cannot
    // wipe out a count made by a description at that time.
    static inline int Descriptions = 0;
};
OI_PUBLISH(TEager, cls)
{
    ++TEager::Descriptions;
}

// A class record made on its first use and described then, as OI_PUBLISH makes one but without
// the description at start-up: records whose first use comes from another static initialiser
// (or another thread) meet this path.
template <class C, void (*Block)(TClassBuilder<C>&)>
TClass RecordMadeOnFirstUse(const char* name)
{
    // Each pair of C and Block has its own static, and the language guarantees that a single
    // thread initialises it while others wait. The name is therefore used on the first call alone.
    // The record is never deleted, so pointers to it stay valid until the program ends. Block is a
    // template argument, which lets the lambda work without a capture.
    static const TMetaClass* const meta = new TMetaClass(name, TObject::StaticClass(), nullptr, [](TMetaClass& m) {
        TClassBuilder<C> builder(m);
        Block(builder);
    });
    return meta;
}

// Counts its descriptions, each slow enough for other threads to arrive meanwhile.
struct TCrowded : TObject {
    int32_t A = 0, B = 0, C = 0;
    // Atomic because descriptions that did overlap would raise it from several threads at once.
    static inline std::atomic<int> Descriptions{0};
    static void Describe(TClassBuilder<TCrowded>& cls)
    {
        // Counted before the pause, so a second thread that got in during those 20 ms would show
        // up in the total.
        ++Descriptions;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cls.Property("A", &TCrowded::A).Property("B", &TCrowded::B).Property("C", &TCrowded::C);
    }
};
TClass Crowded() { return RecordMadeOnFirstUse<TCrowded, &TCrowded::Describe>("TCrowded"); }

// Its first description fails.
struct TFlaky : TObject {
    int32_t Value = 0;
    static inline int Descriptions = 0;
    static void Describe(TClassBuilder<TFlaky>& cls)
    {
        // The first call sees 0, raises the count to 1 and throws before registering anything. The
        // second sees 1, raises it to 2 and goes on to register Value.
        if (Descriptions++ == 0)
            throw Exception("not ready");
        cls.Property("Value", &TFlaky::Value);
    }
};
TClass Flaky() { return RecordMadeOnFirstUse<TFlaky, &TFlaky::Describe>("TFlaky"); }

} // namespace

TEST(Registration, StoredRuleAsksEachInstance)
{
    // Two objects of one class share the descriptor but get different answers, so the rule has to
    // be asked on the object passed in.
    TShelf empty, full;
    full.Books = 3;
    PPropInfo books = GetPropInfo(TShelf::StaticClass()->ClassInfo(), "Books");
    ASSERT_NE(books, nullptr);
    EXPECT_FALSE(IsStoredProp(&empty, books));
    EXPECT_TRUE(IsStoredProp(&full, books));
}

TEST(Registration, ClassDescribedOnceWhileManyThreadsAskFirst)
{
    std::atomic<bool> go{false};
    // Sized before the threads start, and each thread writes just its own element, so the vector
    // needs no lock.
    std::vector<size_t> seen(8);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined below.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            while (!go.load())
                std::this_thread::yield();
            seen[i] = Crowded()->SortedProperties().size();
        });
    // Lets the waiting threads go together, so that their first requests overlap. Nothing may ask
    // for TCrowded's properties before this point.
    go = true;
    // Joining comes before the checks, since it makes the threads' writes to seen visible here.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(TCrowded::Descriptions.load(), 1);
    // A thread that got through before the description was finished would have seen fewer than
    // three properties.
    for (size_t count : seen)
        EXPECT_EQ(count, 3u);
}

TEST(Registration, FailedDescriptionIsTriedAgain)
{
    // Has to be the first request for TFlaky's properties in the process, because just that one
    // throws.
    EXPECT_THROW(Flaky()->SortedProperties(), Exception);
    // Flaky() returns the same record as before, so the failure must not have marked it as
    // described.
    ASSERT_EQ(Flaky()->SortedProperties().size(), 1u);
    EXPECT_EQ(TFlaky::Descriptions, 2);
}

TEST(Registration, PublishedClassesAreDescribedAndKnownByNameAtStartUp)
{
    EXPECT_EQ(TEager::Descriptions, 1) << "described when the program started, before any use";
    // Written in lower case to show that the lookup by class name ignores case.
    const std::vector<TClass> named = PublishedClassesNamed("teager");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0], TEager::StaticClass());
    // Still 1: neither the lookup by name nor StaticClass() runs the description again.
    EXPECT_EQ(TEager::Descriptions, 1);
    EXPECT_TRUE(PublishedClassesNamed("TNoSuchClass").empty());
}

TEST(Registration, UnlistedRecordsStayUnknownToFormFiles)
{
    // A record made at run time under the name of a published class must not make that
    // name ambiguous, nor be found by a name of its own.
    static const TMetaClass shadow("TEager", nullptr, nullptr, nullptr, TClassListing::Unlisted);
    // Like the record above, it has no parent and no description. Both are static, so they stay
    // alive after the test and no pointer to them can dangle.
    static const TMetaClass alone("TRunTimeOnly", nullptr, nullptr, nullptr, TClassListing::Unlisted);
    const std::vector<TClass> named = PublishedClassesNamed("TEager");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0], TEager::StaticClass());
    EXPECT_TRUE(PublishedClassesNamed("TRunTimeOnly").empty());
    // Being unlisted affects the search by name alone; the record still knows its own name.
    EXPECT_EQ(alone.ClassName(), "TRunTimeOnly");
}
