// Malformed form files: each ends the load with an EReadError naming the problem, its line
// and column, and leaves nothing of the failed load behind.
#include "FormFixtures.h"

#include "platform/classes/FormReader.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

using namespace oi;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace formerrortest {

// Feeds malformed form texts to the reader and checks both the exact message and what is left
// afterwards. Each table row runs twice: once where the reader makes the root itself, and once
// into a root that already owns a component. TTestBox::Alive, read before and after, shows whether
// boxes made by the failed load were freed. The remaining tests cover what the table cannot:
// references held by the root, its name, and its class. RegisterFormFixtures has to run before
// texts that name the test classes are read.
struct BadForm {
    // Labels the row and, through CaseName, becomes part of the test's name.
    const char* name;
    std::string text;
    // A plain pointer, so the text must live as long as the table. The literals do, and so do the
    // strings at namespace level whose c_str() is used.
    const char* message;
};

// GoogleTest finds this function through the namespace of BadForm and prints the row's label with
// it. Without it a failure would show the raw bytes of the struct.
void PrintTo(const BadForm& form, std::ostream* os) { *os << form.name; }

// What a form file is told about a class it names that is not known.
const std::string kNotFoundHint = ": a class is known to form files once its .cpp file publishes it (OI_PUBLISH) and is "
                                  "linked into the program, or after RegisterClass";
// Column 11 is where the class name starts in \"object A: TNope\": six letters, a space, the name
// at 8, the colon at 9 and a space. These strings are built at startup in the order written, so
// they must stay below kNotFoundHint and above the table.
const std::string kNopeNotFoundInside = "Line 2, column 11: Class TNope not found" + kNotFoundHint;
const std::string kNopeNotFoundAtRoot = "Line 1, column 11: Class TNope not found" + kNotFoundHint;

// Body lines start on line 2.
std::string Form(const std::string& body) { return "object Root: TTestForm\n" + body + "\nend\n"; }

// Builds objects nested to the given depth, counting the root as level 1. Nested(3) gives the
// root, two boxes and three end lines.
std::string Nested(int depth)
{
    std::string text = "object Root: TTestForm\n";
    for (int i = 2; i <= depth; ++i)
        text += "object TTestBox\n";
    for (int i = 1; i <= depth; ++i)
        text += "end\n";
    return text;
}

const BadForm kBadForms[] = {
    // Structure and tokens.
    {"empty input", "", "Line 1, column 1: 'object' expected but end of file found"},
    {"no object block", "Left = 1", "Line 1, column 1: 'object' expected but identifier Left found"},
    {"missing class", "object Root:\nend", "Line 2, column 1: Identifier expected but 'end' found"},
    {"name that is no identifier", "object 1A: TTestForm\nend", "Line 1, column 8: Identifier expected but number 1 found"},
    {"missing end", "object Root: TTestForm\n  Left = 1\n", "Line 3, column 1: 'end' expected but end of file found"},
    {"missing end of a nested object", Form("object A: TTestBox"), "Line 4, column 1: 'end' expected but end of file found"},
    {"trailing garbage", Form("") + "extra", "Line 4, column 1: End of file expected but identifier extra found"},
    {"second root", Form("") + Form(""), "Line 4, column 1: End of file expected but 'object' found"},
    {"property after a nested object", Form("object A: TTestBox\nend\nLeft = 1"),
     "Line 4, column 1: 'end' expected but identifier Left found"},
    {"missing equals sign", Form("Left 1"), "Line 2, column 6: '=' expected but number 1 found"},
    {"missing value", Form("Left ="), "Line 3, column 1: Value expected but 'end' found"},
    {"unexpected character", Form("Left = @"), "Line 2, column 8: Unexpected character '@'"},
    {"control character", Form(std::string("Left = \x01", 8)), "Line 2, column 8: Unexpected character #1"},
    {"unterminated string", Form("Caption = 'abc"), "Line 2, column 11: Unterminated string"},
    {"line break inside a string", Form("Caption = 'ab\ncd'"), "Line 2, column 11: Unterminated string"},
    {"plus without a string", Form("Caption = 'a' + 1"), "Line 2, column 17: String expected but number 1 found"},
    {"character code out of range", Form("Caption = 'a'#256"), "Line 2, column 14: Character code out of range"},
    {"character code past 16 bits", Form("Caption = 'a'#65536"), "Line 2, column 14: Character code out of range"},
    {"hexadecimal code past 16 bits", Form("Wide = #$10000"), "Line 2, column 8: Character code out of range"},
    {"code above 255 for an 8-bit string", Form("Caption = 'a' +\n  'b'#8364"), "Line 3, column 6: Character code out of range"},
    {"code above 255 in a list of 8-bit strings", Form("Lines = ( 'a' 'b'#8364 )"),
     "Line 2, column 18: Character code out of range"},
    {"code above 255 for a character", Form("Ch = #8364"), "Line 2, column 6: Value #8364 is out of range for property Ch of type Char"},
    {"character code without digits", Form("Caption = #x"), "Line 2, column 11: Character code expected after '#'"},
    {"huge integer", Form("Left = 99999999999999999999"), "Line 2, column 8: Number out of range"},
    {"integer just past 64 bits", Form("Left = 18446744073709551616"), "Line 2, column 8: Number out of range"},
    {"negative integer just past 64 bits", Form("Left = -9223372036854775809"), "Line 2, column 9: Number out of range"},
    {"huge hexadecimal integer", Form("Left = $1FFFFFFFFFFFFFFFF"), "Line 2, column 8: Number out of range"},
    {"huge float", Form("Ratio = 1E99999"), "Line 2, column 9: Number out of range"},
    {"minus before an identifier", Form("Left = -abc"), "Line 2, column 9: Number expected but identifier abc found"},
    {"unterminated set", Form("Styles = [sbBold"), "Line 3, column 1: ']' expected but 'end' found"},
    {"number in a set", Form("Styles = [1]"), "Line 2, column 11: Identifier expected but number 1 found"},
    {"unterminated list", Form("Lines = ( 'a'"), "Line 3, column 1: Value expected but 'end' found"},
    {"collection without items", Form("Items = < Width = 1 >"),
     "Line 2, column 11: 'item' or '>' expected but identifier Width found"},
    {"unterminated collection item", Form("Items = < item Width = 1 >"),
     "Line 2, column 26: 'end' expected but '>' found"},
    {"unterminated binary data", "object Root: TTestForm\n  Blob = { 00 11\n", "Line 2, column 10: Unterminated binary data"},
    {"binary data running into the next line", Form("Blob = { 00 11"), "Line 3, column 2: Invalid character 'n' in binary data"},
    {"odd number of hex digits", Form("Blob = { 001 }"), "Line 2, column 8: Odd number of hexadecimal digits in binary data"},
    {"bad hex digit", Form("Blob = { 0G }"), "Line 2, column 11: Invalid character 'G' in binary data"},
    {"nesting too deep", Nested(MaxFormNesting + 1), "Line 65, column 1: Nesting deeper than 64 levels"},
    // Classes and names.
    {"unknown class", Form("object A: TNope\nend"), kNopeNotFoundInside.c_str()},
    {"class that is not a component", Form("object A: TTestFont\nend"), "Line 2, column 11: TTestFont is not a component class"},
    {"abstract class", Form("object A: TTestAbstract\nend"),
     "Line 2, column 11: Cannot create an instance of the abstract class TTestAbstract"},
    {"duplicate name", Form("object A: TTestBox\nend\nobject a: TTestBox\nend"),
     "Line 4, column 8: A component named a already exists"},
    {"component named like the root", Form("object Root: TTestBox\nend"),
     "Line 2, column 8: A component named Root already exists"},
    {"renamed like the root", Form("object A: TTestBox\n  Name = 'ROOT'\nend"),
     "Line 3, column 10: A component named ROOT already exists"},
    {"root renamed like its child", Form("Name = 'a'\nobject A: TTestBox\nend"),
     "Line 3, column 8: A component named A already exists"},
    {"nil as a name", Form("object nil: TTestBox\nend"), "Line 2, column 8: 'nil' is reserved and cannot name a component"},
    {"renamed to nil", Form("object A: TTestBox\n  Name = 'NIL'\nend"),
     "Line 3, column 10: 'NIL' is reserved and cannot name a component"},
    {"root renamed to nil", Form("Name = 'Nil'"), "Line 2, column 8: 'Nil' is reserved and cannot name a component"},
    {"invalid name", Form("object A: TTestBox\n  Name = '1A'\nend"), "Line 3, column 10: '1A' is not a valid component name"},
    // Properties and values.
    {"unknown property", Form("  Colour = 1"), "Line 2, column 3: Property Colour does not exist in TTestForm"},
    {"unknown sub-property", Form("Font.Size = 1"), "Line 2, column 1: Property Size does not exist in TTestFont"},
    {"sub-property of a number", Form("Left.Low = 1"), "Line 2, column 1: Property Left of TTestForm has no sub-properties"},
    {"sub-property through a nil reference", Form("Target.Left = 1"),
     "Line 2, column 1: Property Target of TTestForm holds no object"},
    {"string for an integer", Form("Left = 'x'"), "Line 2, column 8: Property Left of type Integer cannot take a string"},
    {"float for an integer", Form("Left = 1.5"), "Line 2, column 8: Property Left of type Integer cannot take the number 1.5"},
    {"integer out of its type's range", Form("Small = 200"),
     "Line 2, column 9: Value 200 is out of range for property Small of type ShortInt"},
    {"negative cardinal", Form("Count = -1"), "Line 2, column 9: Value -1 is out of range for property Count of type Cardinal"},
    {"unsigned 64-bit number for an integer", Form("Left = 9223372036854775808"),
     "Line 2, column 8: Value 9223372036854775808 is out of range for property Left of type Integer"},
    {"unsigned 64-bit number for a signed one", Form("Total = 9223372036854775808"),
     "Line 2, column 9: '9223372036854775808' is not a valid integer value"},
    {"negative unsigned 64-bit", Form("Serial = -1"), "Line 2, column 10: Value -1 is out of range for property Serial of type UInt64"},
    {"float for a 64-bit integer", Form("Serial = 1.5"),
     "Line 2, column 10: Property Serial of type UInt64 cannot take the number 1.5"},
    {"unsigned 64-bit number for a character", Form("Ch = 18446744073709551615"),
     "Line 2, column 6: Property Ch of type Char cannot take the number 18446744073709551615"},
    {"unknown integer name", Form("Tint = tnPurple"),
     "Line 2, column 8: Property Tint of type TTint cannot take the identifier tnPurple"},
    {"unknown enumeration value", Form("Shade = shPurple"), "Line 2, column 9: Property Shade of type TShade has no value shPurple"},
    {"number for an enumeration", Form("Shade = 1"), "Line 2, column 9: Property Shade of type TShade cannot take the number 1"},
    {"unknown set element", Form("Styles = [sbBold, sbNope]"),
     "Line 2, column 19: Property Styles of type TStyleBits has no value sbNope"},
    {"identifier for a set", Form("Styles = sbBold"),
     "Line 2, column 10: Property Styles of type TStyleBits cannot take the identifier sbBold"},
    {"string for a float", Form("Ratio = '1'"), "Line 2, column 9: Property Ratio of type Double cannot take a string"},
    {"single out of range", Form("Single = 1E39"), "Line 2, column 10: Value 1E39 is out of range for property Single of type Single"},
    // Files hold ends exactly; a rounded text of one (as the inspector shows it) is past it.
    {"double's largest rounded past it", Form("Ratio = 1.797693134862316E308"),
     "Line 2, column 9: Value 1.797693134862316E308 is out of range for property Ratio of type Double"},
    {"comp out of range", Form("Big = 1E19"), "Line 2, column 7: Value 1E19 is out of range for property Big of type Comp"},
    {"not a number for currency", Form("Money = NAN"), "Line 2, column 9: Value NAN is out of range for property Money of type Currency"},
    {"two characters for a character", Form("Ch = 'ab'"), "Line 2, column 6: Property Ch of type Char cannot take a string"},
    {"wide character out of range", Form("WCh = 65536"), "Line 2, column 7: Value 65536 is out of range for property WCh of type WideChar"},
    {"number for a string", Form("Caption = 1"), "Line 2, column 11: Property Caption of type String cannot take the number 1"},
    {"binary data for a string", Form("Caption = {00}"), "Line 2, column 11: Property Caption of type String cannot take binary data"},
    {"read-only property", Form("Counted = 1"), "Line 2, column 11: Property Counted is read-only"},
    {"setter refuses the value", Form("Limit = -1"), "Line 2, column 9: Limit must not be negative"},
    {"numbers in a string list", Form("Lines = ( 'a' 1 )"), "Line 2, column 15: Property Lines takes a list of strings, not the number 1"},
    {"collection for a string list", Form("Lines = <>"), "Line 2, column 9: Property Lines of type TStrings cannot take a collection"},
    {"list for a collection", Form("Items = ()"), "Line 2, column 9: Property Items of type TCollection cannot take a list"},
    {"set for a sub-object", Form("Font = []"), "Line 2, column 8: Property Font of type TTestFont cannot take a set"},
    {"unknown property of an item", Form("Items = <\n  item\n    Nope = 1\n  end>"),
     "Line 4, column 5: Property Nope does not exist in TTestItem"},
    {"string for binary data", Form("Blob = 'x'"), "Line 2, column 8: Property Blob takes binary data, not a string"},
    {"defined property refuses the value", Form("Note = 1"), "Line 2, column 8: Note takes a string"},
    // Events.
    {"unknown handler", Form("OnClick = Nowhere"), "Line 2, column 11: Method Nowhere does not exist in TTestForm"},
    {"handler of another signature", Form("OnClick = KeyPressed"),
     "Line 2, column 11: Method KeyPressed does not fit event OnClick of type TNotifyEvent"},
    {"string for an event", Form("OnClick = 'Clicked'"),
     "Line 2, column 11: Property OnClick of type TNotifyEvent cannot take a string"},
    // References.
    {"unresolved reference", Form("Target = Ghost"), "Line 2, column 10: Component Ghost not found"},
    {"unresolved reference in an item", Form("Items = < item Link = Ghost end >"), "Line 2, column 23: Component Ghost not found"},
    {"unresolved dotted reference", Form("Target = A.B\nobject A: TTestBox\nend"), "Line 2, column 10: Component A.B not found"},
    {"reserved word as a name", Form("object A: TTestBox\n  Name = 'End'\nend"),
     "Line 3, column 10: 'End' is reserved and cannot name a component"},
    {"reference of the wrong class", Form("Buddy = Timer1\nobject Timer1: TTestTimer\nend"),
     "Line 2, column 9: Property Buddy accepts only objects of class TTestBox; Timer1 is a TTestTimer"},
    {"number for a reference", Form("Target = 1"), "Line 2, column 10: Property Target of type TComponent cannot take the number 1"},
    // After reading.
    {"Loaded fails", Form("object A: TTestBox\n  Fragile = True\nend"), "Line 2, column 1: A failed after loading"},
};

class MalformedForm : public ::testing::TestWithParam<BadForm> {
protected:
    // Runs before each case, and other tests call the function too, so it has to bear being called
    // repeatedly.
    void SetUp() override { RegisterFormFixtures(); }
};

// GoogleTest takes letters, digits and underscores in a case name, so other characters become
// underscores: \"missing end\" turns into missing_end. Names must be unique after that
// replacement, so two labels that differ in punctuation alone would clash.
std::string CaseName(const ::testing::TestParamInfo<BadForm>& info)
{
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// The caller gets no pointer when the load throws, so the reader itself has to free the root and
// whatever it had made by then.
TEST_P(MalformedForm, NewRootFailsWithPositionAndLeavesNothing)
{
    const BadForm& c = GetParam();
    // Compared as a difference rather than with zero, so boxes living elsewhere do not disturb the
    // result.
    const int aliveBefore = TTestBox::Alive;
    try {
        // The delete matters just when a bad text loads after all; it keeps the unexpected root
        // from leaking into the count.
        delete ReadComponent(c.text);
        // Does not end the test, so the count of living boxes is still checked after a wrong
        // success.
        ADD_FAILURE() << "loaded";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(TTestBox::Alive, aliveBefore);
}

// Here the root belongs to the test and survives the failure, so the reader has to undo its
// children without touching Keep, which was there before.
TEST_P(MalformedForm, ExistingRootKeepsNoHalfMadeChildren)
{
    const BadForm& c = GetParam();
    TTestForm root(nullptr);
    auto keep = new TTestBox(&root);
    keep->SetName("Keep");
    // Taken after Keep was made, so Keep is part of the count and must still be alive at the end.
    const int aliveBefore = TTestBox::Alive;
    try {
        LoadForm(&root, c.text);
        ADD_FAILURE() << "loaded";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(TTestBox::Alive, aliveBefore);
    // Stops the test if the count is wrong, because the next line needs index 0 to exist.
    ASSERT_EQ(root.ComponentCount(), 1);
    EXPECT_EQ(root.Components(0), keep);
    // Catches a loading flag left set on the root when the load was cut short.
    EXPECT_TRUE(root.ComponentState().Empty());
    // Several rows fail in the middle of the item list, so an update begun for reading it must be
    // closed on the way out as well.
    EXPECT_EQ(root.ItemList().UpdateCount(), 0);
    // Null or Keep are the two values allowed; another pointer would lead to a component that the
    // failed load has freed.
    EXPECT_TRUE(root.Target() == nullptr || root.Target() == keep);
    EXPECT_TRUE(root.Buddy() == nullptr || root.Buddy() == keep);
    // Rows that get as far as making a child A free it again, and the member of that name must not
    // go on pointing at it.
    EXPECT_EQ(root.A, nullptr);
}

// Runs both tests above for each row, so a new row needs no further code. Results appear under
// Table/MalformedForm with the name from CaseName.
INSTANTIATE_TEST_SUITE_P(Table, MalformedForm, ::testing::ValuesIn(kBadForms), CaseName);

TEST(FormErrors, FailedLoadClearsTheRootsReferencesToWhatItMade)
{
    RegisterFormFixtures();
    TTestForm root(nullptr);
    auto keep = new TTestBox(&root);
    keep->SetName("Keep");
    // Set before the load to show what happens to an old reference that the file replaces.
    root.SetBuddy(keep);
    // Fragile makes A fail in Loaded, after the reading is done, so the failure comes when the
    // three references to A can already be in place.
    EXPECT_THROW(LoadForm(&root, Form("Target = A\nBuddy = A\nItems = < item Link = A end >\n"
                                      "object A: TTestBox\n  Fragile = True\nend")),
                 EReadError);
    EXPECT_EQ(root.Target(), nullptr);
    // Null and not Keep: the load had replaced the old reference, and a failure clears it without
    // bringing the old one back.
    EXPECT_EQ(root.Buddy(), nullptr);
    // The item read from the file stays in the root's list; what goes is its link to the freed A.
    // The assertion also protects the access to item 0 below.
    ASSERT_EQ(root.ItemList().Count(), 1);
    EXPECT_EQ(root.ItemList().Item(0)->Link, nullptr);
    // Keep is the one left; A has gone from the list.
    EXPECT_EQ(root.ComponentCount(), 1);
}

// The three texts give the clashing name on the object line, in a Name line after another name,
// and in a Name line with no name before it. All three must fail at the name and leave the root as
// it was.
TEST(FormErrors, RootCannotBeRenamedLikeWhatItAlreadyOwns)
{
    RegisterFormFixtures();
    // Refused where the name is given: the object line, or the Name line.
    for (auto [text, at] : {std::pair{"object Keep: TTestForm\nend", "Line 1, column 8: "},
                            std::pair{"object Root: TTestForm\n  Name = 'KEEP'\nend", "Line 2, column 10: "},
                            std::pair{"object TTestForm\n  Name = 'keep'\nend", "Line 2, column 10: "}}) {
        // Adds the text to each failure message, as the loop would not otherwise tell which one
        // went wrong.
        SCOPED_TRACE(text);
        // A fresh root for each text, so one failed load cannot influence the next.
        TTestForm root(nullptr);
        root.SetName("Root");
        (new TTestBox(&root))->SetName("Keep");
        try {
            LoadForm(&root, text);
            ADD_FAILURE() << "loaded";
        } catch (const EReadError& e) {
            // rfind with position 0 tests for a beginning. The rest is left open because the three
            // texts spell the name differently.
            EXPECT_EQ(e.Message().rfind(std::string(at) + "A component named ", 0), 0u) << e.Message();
        }
        // The name from before the load must survive, even where the file gave another one.
        EXPECT_EQ(root.Name(), "Root");
    }
}

TEST(FormErrors, ExistingRootNeedsItsClassInTheFile)
{
    TTestForm root(nullptr);
    try {
        // The position is that of the class name, column 11, since the name X is acceptable and
        // the class is what does not fit.
        LoadForm(&root, "object X: TTestTimer\nend");
        FAIL() << "loaded";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Line 1, column 11: Form data of class TTestTimer cannot be loaded into a TTestForm");
    }
    // A null root is refused with the reader's usual exception type.
    EXPECT_THROW(LoadForm(nullptr, "object X: TTestTimer\nend"), EReadError);
}

TEST(FormErrors, RootClassMustBeARegisteredComponentClass)
{
    RegisterFormFixtures();
    struct Case {
        const char* text;
        const char* message;
    };
    // The first message borrows the characters of a string at namespace level, which outlives the
    // loop.
    for (Case c : {Case{"object X: TNope\nend", kNopeNotFoundAtRoot.c_str()},
                   Case{"object X: TTestFont\nend", "Line 1, column 11: TTestFont is not a component class"},
                   Case{"object X: TTestAbstract\nend",
                        "Line 1, column 11: Cannot create an instance of the abstract class TTestAbstract"}}) {
        try {
            // Should one of these texts load, the delete frees the result and the next line
            // reports the text.
            delete ReadComponent(c.text);
            ADD_FAILURE() << c.text;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

} // namespace formerrortest
