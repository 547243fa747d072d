// Values a form file stores exactly: every float type at its extremes, negative zero,
// subnormals and values that need many digits read back to the same bits and write the
// same text again; an empty string a new object would not hold is written.
#include "FormFixtures.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/typinfo/Publish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

using namespace oi;

namespace preset {

// Values a constructor sets to something other than empty.
class TPresetItem : public TCollectionItem {
    OI_DECLARE_CLASS(TPresetItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    // The non-empty start value matters: clearing it makes an item differ from a freshly made one,
    // so the writer has to store the empty string.
    std::string Label = "new";
};

// A new preset already holds a title, one line and one item. Reading runs the same constructor, so
// if the file left out a value that had been emptied, the constructor's value would come back in
// its place.
class TPreset : public TComponent {
    OI_DECLARE_CLASS(TPreset, TComponent)
public:
    explicit TPreset(TComponent* owner) : TComponent(owner)
    {
        FLines.Add("first");
        // The collection item case casts Items(0) without checking the count, so it relies on the
        // constructor adding this item.
        FItems.Add();
    }
    std::string Title = "Untitled";
    // Hands out a modifiable pointer from a const method, so that both the publishing code and the
    // checks taking a const TPreset can use it. The cast is well defined because the presets in
    // these tests are not const objects. The preset keeps ownership of the list.
    TStrings* Lines() const { return const_cast<TStringList*>(&FLines); }
    TCollection* Items() const { return const_cast<TCollection*>(&FItems); }

private:
    TStringList FLines;
    // The collection is told which class its items have, which is what makes the static_cast of
    // Items(0) to TPresetItem valid.
    TCollection FItems{TPresetItem::StaticClass()};
};

OI_PUBLISH(TPresetItem, cls)
{
    cls.Property("Label", &TPresetItem::Label);
}

OI_PUBLISH(TPreset, cls)
{
    // Lines and Items are published by getter alone, so loading has to fill the objects the preset
    // already owns and cannot swap in others.
    cls.Property("Title", &TPreset::Title).ReadOnly("Lines", &TPreset::Lines).ReadOnly("Items", &TPreset::Items);
}

} // namespace preset

namespace unmade {

// A persistent object but not a component, so its string is stored as a dotted property of the
// component holding it, as in Part.PLong.
class TStringPart : public TPersistent {
    OI_DECLARE_CLASS(TStringPart, TPersistent)
public:
    std::string PLong;
};

// Empty strings with no declared default where the writer has no new object to compare with:
// the class refuses to be made without an owner, or a new object holds no part yet.
class TOwnedOnly : public TComponent {
    OI_DECLARE_CLASS(TOwnedOnly, TComponent)
public:
    explicit TOwnedOnly(TComponent* owner) : TComponent(owner)
    {
        // The base class accepts a null owner, so the refusal has to be made here. It is what
        // keeps anyone from building a bare TOwnedOnly just to see its initial values.
        if (!owner)
            throw EComponentError("TOwnedOnly is made by an owner");
    }
    std::string PLong;
};

class TLatePart : public TComponent {
    OI_DECLARE_CLASS(TLatePart, TComponent)
public:
    using TComponent::TComponent;
    // Null until MakePart has run, as on any newly constructed object. Callers that go on to PLong
    // must make the part first.
    TStringPart* Part() const { return FPart.get(); }
    // A second call destroys the earlier part, so pointers taken from Part() before it must not be
    // used afterwards.
    void MakePart() { FPart = std::make_unique<TStringPart>(); }

private:
    std::unique_ptr<TStringPart> FPart;
};

OI_PUBLISH(TStringPart, cls) { cls.Property("PLong", &TStringPart::PLong); }
OI_PUBLISH(TOwnedOnly, cls) { cls.Property("PLong", &TOwnedOnly::PLong); }
OI_PUBLISH(TLatePart, cls) { cls.ReadOnly("Part", &TLatePart::Part); }

} // namespace unmade

namespace {

std::unique_ptr<TTestForm> ReadTestForm(const std::string& text)
{
    return std::unique_ptr<TTestForm>(dynamic_cast<TTestForm*>(ReadComponent(text)));
}

// The bytes that hold the value (an x87 extended uses 10 of its 16).
template <class T>
bool SameBits(const T& a, const T& b)
{
    // The remaining bytes are padding with no defined content; comparing them could report a
    // difference between equal values.
    constexpr size_t size = std::is_same_v<T, long double> ? 10 : sizeof(T);
    // Comparing bytes tells -0.0 from 0.0, which == treats as equal. It can also tell two NaNs
    // apart, so callers that may meet a NaN test for it separately.
    return std::memcmp(&a, &b, size) == 0;
}

using Limits = std::numeric_limits<long double>;

} // namespace

// Each case sets a field on a new form, writes it, reads the text into a second form, then
// compares both the rewritten text and the stored values.
TEST(FormValueRoundTrip, FloatsReadBackToTheSameBits)
{
    RegisterFormFixtures();
    struct Case {
        const char* name;
        void (*set)(TTestForm&);
        const char* line; // what the file holds for the value; null when not checked
    };
    // Floats are expected with just enough digits to read back unchanged: 0.1f gives 0.1, while
    // 0.1 + 0.2 needs 0.30000000000000004. Currency holds an integer count of ten-thousandths, so
    // a scaled value of -5 is written as -0.0005. The lowest int64 is a case of its own because
    // its magnitude, 9223372036854775808, does not fit the signed type before the minus sign is
    // applied.
    const Case cases[] = {
        {"double one third", [](TTestForm& f) { f.Ratio = 1.0 / 3; }, "Ratio = 0.3333333333333333"},
        {"double needing 17 digits", [](TTestForm& f) { f.Ratio = 0.1 + 0.2; }, "Ratio = 0.30000000000000004"},
        {"double largest", [](TTestForm& f) { f.Ratio = std::numeric_limits<double>::max(); }, "Ratio = 1.7976931348623157E308"},
        {"double lowest", [](TTestForm& f) { f.Ratio = std::numeric_limits<double>::lowest(); }, nullptr},
        {"double subnormal", [](TTestForm& f) { f.Ratio = std::numeric_limits<double>::denorm_min(); }, "Ratio = 5E-324"},
        {"double negative zero", [](TTestForm& f) { f.Ratio = -0.0; }, "Ratio = -0.0"},
        {"double with 16 integer digits", [](TTestForm& f) { f.Ratio = 1234567890123456.0; }, "Ratio = 1234567890123456"},
        {"single shortest", [](TTestForm& f) { f.Single = 0.1f; }, "Single = 0.1"},
        {"single largest", [](TTestForm& f) { f.Single = std::numeric_limits<float>::max(); }, "Single = 3.4028235E38"},
        {"single subnormal", [](TTestForm& f) { f.Single = -std::numeric_limits<float>::denorm_min(); }, "Single = -1E-45"},
        {"single negative zero", [](TTestForm& f) { f.Single = -0.0f; }, "Single = -0.0"},
        {"extended one third", [](TTestForm& f) { f.Ext = 1.0L / 3; }, "Ext = 0.33333333333333333334"},
        {"extended 19-digit integer", [](TTestForm& f) { f.Ext = 9223372036854775807.0L; }, "Ext = 9223372036854775807"},
        {"extended largest", [](TTestForm& f) { f.Ext = Limits::max(); }, "Ext = 1.189731495357231765E4932"},
        {"extended lowest", [](TTestForm& f) { f.Ext = Limits::lowest(); }, nullptr},
        {"extended smallest normal", [](TTestForm& f) { f.Ext = Limits::min(); }, nullptr},
        {"extended subnormal", [](TTestForm& f) { f.Ext = Limits::denorm_min(); }, "Ext = 4E-4951"},
        {"extended negative zero", [](TTestForm& f) { f.Ext = -0.0L; }, "Ext = -0.0"},
        {"comp lowest", [](TTestForm& f) { f.Big = Comp{std::numeric_limits<int64_t>::min()}; }, "Big = -9223372036854775808"},
        {"comp largest", [](TTestForm& f) { f.Big = Comp{std::numeric_limits<int64_t>::max()}; }, "Big = 9223372036854775807"},
        {"currency lowest", [](TTestForm& f) { f.Money = Currency{std::numeric_limits<int64_t>::min()}; },
         "Money = -922337203685477.5808"},
        {"currency largest", [](TTestForm& f) { f.Money = Currency{std::numeric_limits<int64_t>::max()}; },
         "Money = 922337203685477.5807"},
        {"currency with 19 digits", [](TTestForm& f) { f.Money = Currency{1234567890123456789}; },
         "Money = 123456789012345.6789"},
        {"currency fraction", [](TTestForm& f) { f.Money = Currency{-5}; }, "Money = -0.0005"},
        {"int64 lowest", [](TTestForm& f) { f.Total = std::numeric_limits<int64_t>::min(); }, "Total = -9223372036854775808"},
        {"uint64 largest", [](TTestForm& f) { f.Serial = std::numeric_limits<uint64_t>::max(); },
         "Serial = 18446744073709551615"},
        {"uint64 past the signed range", [](TTestForm& f) { f.Serial = uint64_t{1} << 63; }, "Serial = 9223372036854775808"},
        {"infinity and NaN", [](TTestForm& f) { f.Ratio = -Limits::infinity(); f.Ext = Limits::quiet_NaN(); }, "Ratio = -INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case keeps one case's extreme value out of the next one's text.
        TTestForm root(nullptr);
        root.SetName("Root");
        c.set(root);
        const std::string first = WriteComponent(&root);
        if (c.line) {
            // The leading indent and the closing newline pin down the whole line. Without the
            // newline, "Single = 0.1" would also match a longer text such as "Single =
            // 0.10000000149".
            EXPECT_NE(first.find(std::string("  ") + c.line + "\n"), std::string::npos) << first;
        }
        std::unique_ptr<TTestForm> back;
        // The lines below dereference the form, so a failed read must end the test here instead of
        // merely being recorded.
        ASSERT_NO_THROW(back = ReadTestForm(first)) << first;
        EXPECT_EQ(WriteComponent(back.get()), first);
        // A NaN need not come back with the same bits, since the text does not show its payload;
        // it is enough that both sides are NaN.
        EXPECT_TRUE(SameBits(back->Ratio, root.Ratio) || (std::isnan(back->Ratio) && std::isnan(root.Ratio)));
        EXPECT_TRUE(SameBits(back->Single, root.Single));
        EXPECT_TRUE(SameBits(back->Ext, root.Ext) || (std::isnan(back->Ext) && std::isnan(root.Ext)));
        // All numeric fields are compared in every case, so a value landing in the wrong field, or
        // disturbing a neighbour, shows up too.
        EXPECT_EQ(back->Big.Value, root.Big.Value);
        EXPECT_EQ(back->Money.Scaled, root.Money.Scaled);
        EXPECT_EQ(back->Total, root.Total);
        EXPECT_EQ(back->Serial, root.Serial);
    }
}

// Texts a file may hold: exponents and integers for floats, out-of-range values refused.
TEST(FormValueRoundTrip, FloatTextsReadIntoTheirTypes)
{
    RegisterFormFixtures();
    struct Case {
        const char* body;
        bool (*holds)(const TTestForm&);
    };
    // The first text is a long spelling of the smallest extended, which the writer shortens to
    // 4E-4951. The Ratio text lies just below the smallest normal double and must become the
    // largest subnormal. Money is rounded to four decimals with halves going away from zero:
    // 123456789012345.67885 scales to 1234567890123456788.5 and gives ...789, where rounding half
    // to even would give ...788. Likewise 1.5E-4 scales to 1.5 and gives 2.
    const Case cases[] = {
        {"Ext = 3.6451995318824746E-4951", [](const TTestForm& f) { return f.Ext == Limits::denorm_min(); }},
        {"Ext = -0.0", [](const TTestForm& f) { return f.Ext == 0 && std::signbit(f.Ext); }},
        {"Ratio = 2.2250738585072011E-308", [](const TTestForm& f) { return f.Ratio == 0x0.fffffffffffffp-1022; }},
        {"Money = 123456789012345.67885", [](const TTestForm& f) { return f.Money.Scaled == 1234567890123456789; }},
        {"Money = 1.5E-4", [](const TTestForm& f) { return f.Money.Scaled == 2; }},
        {"Big = 9.2E18", [](const TTestForm& f) { return f.Big.Value == 9200000000000000000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::unique_ptr<TTestForm> form;
        // The body line carries no indent, so this also relies on the reader not caring about
        // leading spaces.
        ASSERT_NO_THROW(form = ReadTestForm(std::string("object Root: TTestForm\n") + c.body + "\nend\n"));
        EXPECT_TRUE(c.holds(*form));
    }
}

TEST(FormValueRoundTrip, EmptyStringDifferingFromANewObjectIsWritten)
{
    RegisterFormFixtures();
    TTestForm root(nullptr);
    root.SetName("Root");
    // A new form's font has a name, so the empty one is a real difference and cannot be left out.
    root.Font()->Name = "";
    const std::string text = WriteComponent(&root);
    EXPECT_NE(text.find("  Font.Name = ''\n"), std::string::npos) << text;
    // Empty where a new object is empty too: left out as before.
    EXPECT_EQ(text.find("Caption"), std::string::npos) << text;
    auto back = ReadTestForm(text);
    // Reading starts from a new form whose font is already named; the name is empty only if the
    // line in the file was applied.
    EXPECT_EQ(back->Font()->Name, "");
    EXPECT_EQ(WriteComponent(back.get()), text);
}

// Form files leave out an empty string with no declared default; the writer writes one only
// where a new object holds another value, and reads both forms.
TEST(FormValueRoundTrip, EmptyStringsNoNewObjectCanShowAreLeftOut)
{
    struct Case {
        const char* name;
        std::function<TComponent*(TComponent* owner)> make;
        // Returns a reference so that the loop can both plant a value in the string and look at it
        // after loading.
        std::function<std::string&(TComponent*)> value;
        const char* written; // the line a file may hold
    };
    const Case cases[] = {
        {"a class made only by an owner", [](TComponent* owner) { return new unmade::TOwnedOnly(owner); },
         [](TComponent* c) -> std::string& { return static_cast<unmade::TOwnedOnly*>(c)->PLong; }, "  PLong = ''\n"},
        {"a part a new object does not hold",
         [](TComponent* owner) {
             // The part has to exist before the form is written or the value is reached, because a
             // new TLatePart returns null from Part().
             auto* c = new unmade::TLatePart(owner);
             c->MakePart();
             return c;
         },
         [](TComponent* c) -> std::string& { return static_cast<unmade::TLatePart*>(c)->Part()->PLong; },
         "  Part.PLong = ''\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TOwnedOnly throws without an owner, so a real one is supplied for both classes.
        TComponent owner(nullptr);
        TComponent* root = c.make(&owner);
        root->SetName("Root");
        const std::string text = WriteComponent(root);
        EXPECT_EQ(text.find("PLong"), std::string::npos) << text;
        const std::string header = "object Root: " + root->ClassName() + "\n";
        // The same root is loaded from a file without the line and then from one with it.
        for (const std::string& file : {header + "end\n", header + c.written + "end\n"}) {
            // A visible value is planted first; with an empty string it would be impossible to
            // tell an applied line from an ignored one.
            c.value(root) = "filled";
            // Loading into the existing root avoids creating one by class name, so neither class
            // is registered here and TOwnedOnly is never made without its owner.
            ASSERT_NO_THROW(LoadForm(root, file)) << file;
            EXPECT_EQ(c.value(root), file.find("PLong") == std::string::npos ? "filled" : "") << file;
        }
    }
}

TEST(FormValueRoundTrip, EmptiedValuesOfAConstructorAreWritten)
{
    // TPresetItem is not registered: the collection already knows its item class and makes the
    // items itself.
    RegisterClasses({preset::TPreset::StaticClass()});
    struct Case {
        const char* name;
        void (*empty)(preset::TPreset&);
        const char* written;
        bool (*holds)(const preset::TPreset&);
    };
    // The label is expected at six spaces and the others at two, because an item's properties sit
    // two levels deeper than those of the root.
    const Case cases[] = {
        {"string", [](preset::TPreset& p) { p.Title.clear(); }, "  Title = ''\n",
         [](const preset::TPreset& p) { return p.Title.empty(); }},
        {"string list", [](preset::TPreset& p) { p.Lines()->Clear(); }, "  Lines = ()\n",
         [](const preset::TPreset& p) { return p.Lines()->Count() == 0; }},
        {"collection", [](preset::TPreset& p) { p.Items()->Clear(); }, "  Items = <>\n",
         [](const preset::TPreset& p) { return p.Items()->Count() == 0; }},
        {"string of a collection item", [](preset::TPreset& p) { static_cast<preset::TPresetItem*>(p.Items()->Items(0))->Label.clear(); },
         "      Label = ''\n",
         [](const preset::TPreset& p) { return static_cast<preset::TPresetItem*>(p.Items()->Items(0))->Label.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preset::TPreset root(nullptr);
        root.SetName("Root");
        c.empty(root);
        const std::string text = WriteComponent(&root);
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        std::unique_ptr<TComponent> back(ReadComponent(text));
        // Only a typed view of the object; back still owns it.
        auto* read = dynamic_cast<preset::TPreset*>(back.get());
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(c.holds(*read));
        // Equal text also shows that the reader replaces the constructor's item. Had it appended
        // the stored item instead, the second text would list two.
        EXPECT_EQ(WriteComponent(read), text);
    }
}
