// Reading and writing form files: every value form, events, references, parents, Loaded,
// defaults, round trips and loading into an existing root.
#include "FormFixtures.h"

#include "platform/classes/FormParser.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace oi;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace formfiletest {

// Each test starts with the fixture classes registered and an empty load log. The log is one
// vector shared by the whole process, so entries left by an earlier test would otherwise end up in
// the comparisons made here.
class FormFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form text names classes such as TTestBox as plain words, so they have to be
        // registered before anything is read. This runs again before each test.
        RegisterFormFixtures();
        LoadedLog().clear();
    }
};

// Reads a form without an owner, which leaves the caller responsible for freeing it. The cast
// comes before the smart pointer takes over, so a root of another class has to be deleted by hand
// before throwing. Errors of the reader itself pass straight through.
std::unique_ptr<TTestForm> Read(const std::string& text)
{
    TComponent* root = ReadComponent(text);
    auto form = dynamic_cast<TTestForm*>(root);
    if (!form) {
        delete root;
        throw std::runtime_error("the root is not a TTestForm");
    }
    return std::unique_ptr<TTestForm>(form);
}

std::unique_ptr<TTestForm> ReadBody(const std::string& body)
{
    return Read("object Root: TTestForm\n" + body + "\nend\n");
}

// Gives null both when no component has the name and when the one found is not a TTestBox. Boxes
// at any depth of the text can be found through the root, since the root owns them all.
TTestBox* Box(const TComponent& root, const char* name)
{
    return dynamic_cast<TTestBox*>(root.FindComponent(name));
}

TEST_F(FormFile, EveryValueForm)
{
    // One row holds the lines placed inside the root and a check to run on the form that results.
    struct Case {
        const char* name;
        const char* body;
        std::function<bool(TTestForm&)> holds;
    };
    // Some expected values need working out. $1F is 16 + 15 = 31, and 960 is hexadecimal 3C0.
    // Currency counts ten-thousandths, so 12.3456 is stored as 123456. #$41 is code 65, the letter
    // A, which makes the joined string abcdA. The short string holds five characters, so abcdefgh
    // is cut to abcde. The blob is compared with an explicit length of 3 because its first byte is
    // zero.
    const Case cases[] = {
        {"integer", "Left = 42", [](TTestForm& f) { return f.Left == 42; }},
        {"negative integer", "Left = -7", [](TTestForm& f) { return f.Left == -7; }},
        {"hexadecimal integer", "Left = $1F", [](TTestForm& f) { return f.Left == 31; }},
        {"cardinal beyond the signed range", "Count = 4294967295", [](TTestForm& f) { return f.Count == 4294967295u; }},
        {"named integer", "Tint = tnBlue", [](TTestForm& f) { return f.Tint == tnBlue; }},
        {"named integer type given a number", "Tint = 77", [](TTestForm& f) { return f.Tint == 77; }},
        {"enumeration, any letter case", "Shade = SHDARK", [](TTestForm& f) { return f.Shade == shDark; }},
        {"Boolean", "Flag = True", [](TTestForm& f) { return f.Flag; }},
        {"set", "Styles = [sbBold, sbUnderline]",
         [](TTestForm& f) { return f.Styles == TStyleBits{sbBold, sbUnderline}; }},
        {"empty set", "Styles = []", [](TTestForm& f) { return f.Styles.Empty(); }},
        {"float", "Ratio = 2.5", [](TTestForm& f) { return f.Ratio == 2.5; }},
        {"negative float with exponent", "Ratio = -1.25E-3", [](TTestForm& f) { return f.Ratio == -1.25E-3; }},
        {"float given an integer", "Ratio = 3", [](TTestForm& f) { return f.Ratio == 3.0; }},
        {"single", "Single = 0.1", [](TTestForm& f) { return f.Single == 0.1f; }},
        {"extended infinity", "Ext = -INF", [](TTestForm& f) { return std::isinf(f.Ext) && f.Ext < 0; }},
        {"currency", "Money = 12.3456", [](TTestForm& f) { return f.Money.Scaled == 123456; }},
        {"comp", "Big = -9000000000000000000", [](TTestForm& f) { return f.Big.Value == -9000000000000000000; }},
        {"character as a string", "Ch = 'x'", [](TTestForm& f) { return f.Ch == 'x'; }},
        {"character as a code", "Ch = #9", [](TTestForm& f) { return f.Ch == '\t'; }},
        {"wide character as a number", "WCh = 960", [](TTestForm& f) { return f.WCh == u'\u03C0'; }},
        {"string with doubled quote and codes", "Caption = 'it''s'#13#10'ok'",
         [](TTestForm& f) { return f.Caption() == "it's\r\nok"; }},
        {"string joined across lines", "Caption = 'ab' +\n    'cd' + #$41",
         [](TTestForm& f) { return f.Caption() == "abcdA"; }},
        {"string with bytes above 127", "Caption = 'caf'#233", [](TTestForm& f) { return f.Caption() == "caf\xE9"; }},
        {"empty string", "Caption = ''", [](TTestForm& f) { return f.Caption().empty(); }},
        {"short string keeps its length", "Short = 'abcdefgh'", [](TTestForm& f) { return f.Short.str() == "abcde"; }},
        {"wide string", "Wide = 'wide'", [](TTestForm& f) { return f.Wide == u"wide"; }},
        {"string list", "Lines = (\n  'a'\n  'b' + 'c'\n  '')",
         [](TTestForm& f) { return f.Lines()->ToVector() == std::vector<std::string>{"a", "bc", ""}; }},
        {"empty string list", "Lines = ()", [](TTestForm& f) { return f.Lines()->Count() == 0; }},
        {"dotted sub-properties", "Font.Height = -13\nFont.Name = 'Arial'\nFont.Style = [sbItalic]\nFont.Tint = tnGreen",
         [](TTestForm& f) {
             // All four dotted lines have to land in the same font object, which is why they are
             // checked together.
             return f.Font()->Height == -13 && f.Font()->Name == "Arial" && f.Font()->Style == TStyleBits{sbItalic} &&
                    f.Font()->Tint == tnGreen;
         }},
        {"collection in a read-only property", "Items = <\n  item\n    Caption = 'one'\n    Scale = 0.5\n  end\n  item\n    Width = 9\n  end>",
         [](TTestForm& f) {
             // Items has no setter, so the reader has to fill the collection the form already
             // holds. The first item gives no Width and must keep its initial 50, while the second
             // overrides it with 9.
             auto& items = f.ItemList();
             return items.Count() == 2 && items.Item(0)->Caption == "one" && items.Item(0)->Width == 50 &&
                    items.Item(0)->Scale == 0.5 && items.Item(1)->Width == 9;
         }},
        {"empty collection", "Items = <>", [](TTestForm& f) { return f.ItemList().Count() == 0; }},
        {"binary data of a defined property", "Blob = {\n  00ff\n  41}",
         [](TTestForm& f) { return f.Blob == std::string("\0\xFF" "A", 3); }},
        {"value of a defined property", "Note = 'kept'", [](TTestForm& f) { return f.Note == "kept"; }},
        {"nil reference", "Target = nil", [](TTestForm& f) { return f.Target() == nullptr; }},
        {"reference to the root by its name", "Target = Root", [](TTestForm& f) { return f.Target() == &f; }},
        {"name property line", "Name = 'Renamed'", [](TTestForm& f) { return f.Name() == "Renamed"; }},
        {"blank lines and tabs between tokens", "\tLeft\t=\r\n\r\n  5", [](TTestForm& f) { return f.Left == 5; }},
    };
    // Every row gets a fresh form, so no value carries over from the row before. A row that fails
    // to load ends the test at once, while a failed check only marks the row and the loop goes on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TTestForm> form;
        ASSERT_NO_THROW(form = ReadBody(c.body));
        EXPECT_TRUE(c.holds(*form));
    }
}

TEST_F(FormFile, EventsBindToPublishedMethodsOfTheRoot)
{
    // The second line spells the handler in lower case, so method names must match whatever their
    // letter case. The collection item and the nested box name a method they do not have
    // themselves; it is looked up on the root.
    auto form = ReadBody("OnClick = Clicked\n"
                         "OnKey = keypressed\n"
                         "Items = <\n item\n OnClick = Clicked\n end>\n"
                         "object A: TTestBox\n OnClick = Clicked\nend");
    TTestBox* a = Box(*form, "A");
    ASSERT_TRUE(form->OnClick.Assigned());
    // Three different holders fire the event, yet all three senders must arrive in the root's own
    // list, in the order of the calls: the box, the form, then null.
    form->OnClick(a);
    a->OnClick(form.get());
    form->ItemList().Item(0)->OnClick(nullptr);
    EXPECT_EQ(form->ClickSenders, (std::vector<TObject*>{a, form.get(), nullptr}));
    char key = 'k';
    form->OnKey(form.get(), key);
    EXPECT_EQ(form->Keys, std::vector<char>{'k'});
    // The handler stores the object it runs on. For the nested box that has to be the root, not
    // the box that holds the event.
    EXPECT_EQ(a->OnClick.Method().Data, static_cast<void*>(form.get()));
}

TEST_F(FormFile, ReferencesResolveAfterTheWholeFile)
{
    // B is named three times before it is declared: by the root, by a collection item and by A.
    // None of these can be settled while reading line by line, so the reader must keep them until
    // every component exists. B also refers back to A and to the root.
    auto form = ReadBody("Target = B\n"
                         "Items = <\n item\n Link = B\n end>\n"
                         "object A: TTestBox\n Buddy = B\nend\n"
                         "object B: TTestBox\n Buddy = A\n Target = Root\nend");
    TTestBox* a = Box(*form, "A");
    TTestBox* b = Box(*form, "B");
    EXPECT_EQ(form->Target(), b);
    EXPECT_EQ(form->ItemList().Item(0)->Link, b);
    EXPECT_EQ(a->Buddy(), b);
    EXPECT_EQ(b->Buddy(), a);
    EXPECT_EQ(b->Target(), form.get());
    // Loaded runs after resolution: A already sees its buddy declared after it.
    EXPECT_EQ(a->BuddyAtLoaded, "B");
}

TEST_F(FormFile, NestedComponentsAreOwnedByTheRootAndParentedBeforeTheirProperties)
{
    // The caption comes right after each header, and its setter notes the parent and the loading
    // state at that moment. A parent assigned only after the properties were read would be noted
    // as null.
    auto form = ReadBody("Caption = 'root'\n"
                         "object A: TTestBox\n Caption = 'a'\n object A1: TTestBox\n  Caption = 'a1'\n end\nend\n"
                         "object B: TTestBox\n Caption = 'b'\nend");
    TTestBox* a = Box(*form, "A");
    TTestBox* a1 = Box(*form, "A1");
    TTestBox* b = Box(*form, "B");
    // The lookups can give null, so the test stops here before anything is dereferenced.
    ASSERT_TRUE(a && a1 && b);
    // The count includes A1. Owner and parent differ for it: the root owns it, but its parent is
    // A.
    EXPECT_EQ(form->ComponentCount(), 3);
    EXPECT_EQ(a1->Owner(), form.get());
    EXPECT_EQ(a->ParentAtCaption, form.get());
    EXPECT_EQ(a1->ParentAtCaption, a);
    EXPECT_EQ(b->ParentAtCaption, form.get());
    // The loading flag has to be set on the root and on nested components alike while their
    // properties are being read.
    EXPECT_TRUE(form->LoadingAtCaption);
    EXPECT_TRUE(a1->LoadingAtCaption);
}

TEST_F(FormFile, LoadedRunsOnceForEveryComponentRootFirstInCreationOrder)
{
    // Creation order follows the text, so A1 comes before B although it sits one level deeper.
    auto form = ReadBody("object A: TTestBox\n object A1: TTestBox\n end\nend\n"
                         "object B: TTestBox\nend");
    EXPECT_EQ(LoadedLog(), (std::vector<std::string>{"Root", "A", "A1", "B"}));
    // No state flag, the loading flag included, may remain on any component once reading has
    // finished.
    EXPECT_TRUE(form->ComponentState().Empty());
    for (int i = 0; i < form->ComponentCount(); ++i)
        EXPECT_TRUE(form->Components(i)->ComponentState().Empty()) << form->Components(i)->Name();
}

TEST_F(FormFile, LoadsIntoAnExistingRoot)
{
    // The root lives on the stack and owns Panel, which in turn owns Inner. Destroying the root
    // therefore frees both, along with whatever the load adds.
    TTestForm root(nullptr);
    auto keep = new TTestBox(&root);
    keep->SetName("Panel");
    auto inner = new TTestBox(keep);
    inner->SetName("Inner");
    // The header names TTestBox while the root is a TTestForm, which is allowed because the form
    // descends from the box. Clicked is published only by the form class, so handlers have to be
    // looked up by the actual class of the root. Panel.Inner is followed step by step: Panel in
    // the root, then Inner in Panel.
    LoadForm(&root, "object Main: TTestBox\n"
                    "  Left = 3\n"
                    "  OnClick = Clicked\n"
                    "  Target = Panel.Inner\n"
                    "  object A: TTestBox\n"
                    "    Buddy = Panel\n"
                    "  end\n"
                    "end\n");
    // The root had no name before, and takes the one given in the header.
    EXPECT_EQ(root.Name(), "Main");
    EXPECT_EQ(root.Left, 3);
    EXPECT_TRUE(root.OnClick.Assigned());
    EXPECT_EQ(root.Target(), inner);
    // Panel and A make two. Inner belongs to Panel and is not counted here.
    ASSERT_EQ(root.ComponentCount(), 2);
    EXPECT_EQ(root.Components(0), keep);
    EXPECT_EQ(Box(root, "A")->Buddy(), keep);
    // The form publishes a field called A, and loading a component of that name must fill it.
    EXPECT_EQ(root.A, Box(root, "A"));
    // Components that were there before the load are not loaded again.
    EXPECT_EQ(LoadedLog(), (std::vector<std::string>{"Main", "A"}));
}

TEST_F(FormFile, ExistingRootMustBeOfTheNamedClassOrADescendant)
{
    TTestBox box(nullptr);
    try {
        LoadForm(&box, "object X: TTestForm\nend");
        FAIL() << "loaded a TTestForm file into a TTestBox";
    } catch (const EReadError& e) {
        // The position is that of the class name. In "object X: TTestForm" the word object takes
        // columns 1 to 6, X is at 8, the colon at 9 and the class begins at 11.
        EXPECT_EQ(e.Message(), "Line 1, column 11: Form data of class TTestForm cannot be loaded into a TTestBox");
    }
    // TComponent is an ancestor of TTestBox, so this header fits. The same box is used again, so
    // the refused load must not have left it unusable.
    EXPECT_NO_THROW(LoadForm(&box, "object X: TComponent\nend"));
}

TEST_F(FormFile, WriterLeavesOutDefaultsAndNests)
{
    // The values are chosen so that each rule for leaving something out shows in the expected text
    // below.
    TTestForm root(nullptr);
    root.SetName("Root");
    root.Left = 0;
    root.Ratio = 0.1;
    // This equals the declared default, so no Tint line may appear.
    root.Tint = tnRed;
    // Hidden is published as not stored, so even a value other than zero must stay out of the
    // text.
    root.Hidden = 9;
    root.Font()->Style = TStyleBits{sbBold};
    root.OnClick = TNotifyEvent(&root, &TTestForm::Clicked);
    auto a = new TTestBox(&root);
    a->SetName("A");
    // Ownership alone does not make A a child. This call adds it to the list that the root reports
    // when its children are written.
    a->SetParentComponent(&root);
    a->SetCaption("it's\n");
    a->Shade = shDark;
    a->Lines()->Add("x");
    // A component that refers to itself is written by its own name.
    a->SetBuddy(a);
    a->Blob = "\x01\xAB";
    auto item = static_cast<TTestItem*>(a->ItemList().Add());
    item->Width = 7;
    item->Link = &root;
    // The timer is never given a parent, so it is not among the root's children. The writer still
    // has to put it out, after the parented components, because the root owns it.
    auto timer = new TTestTimer(&root);
    timer->SetName("Timer1");
    timer->SetTag(4);
    // A property without a declared default is written even at zero, which explains lines such as
    // Left = 0 and Styles = []. Limit, Total and Flag have defaults and are missing. Empty
    // strings, empty lists, empty collections and null references are missing too. The properties
    // of the base class come before those the form adds.
    const std::string expected = "object Root: TTestForm\n"
                                 "  Left = 0\n"
                                 "  Styles = []\n"
                                 "  Ratio = 0.1\n"
                                 "  Font.Height = -11\n"
                                 "  Font.Name = 'Sans'\n"
                                 "  Font.Style = [sbBold]\n"
                                 "  OnClick = Clicked\n"
                                 "  Ch = 'A'\n"
                                 "  WCh = 'B'\n"
                                 "  Small = 0\n"
                                 "  Count = 0\n"
                                 "  Single = 0\n"
                                 "  Ext = 0\n"
                                 "  Money = 0\n"
                                 "  Big = 0\n"
                                 "  object A: TTestBox\n"
                                 "    Caption = 'it''s'#10\n"
                                 "    Left = 0\n"
                                 "    Shade = shDark\n"
                                 "    Styles = []\n"
                                 "    Ratio = 0\n"
                                 "    Font.Height = -11\n"
                                 "    Font.Name = 'Sans'\n"
                                 "    Font.Style = []\n"
                                 "    Lines = (\n"
                                 "      'x')\n"
                                 "    Items = <\n"
                                 "      item\n"
                                 "        Width = 7\n"
                                 "        Link = Root\n"
                                 "        Scale = 0\n"
                                 "      end>\n"
                                 "    Buddy = A\n"
                                 "    Blob = {\n"
                                 "      01AB}\n"
                                 "  end\n"
                                 "  object Timer1: TTestTimer\n"
                                 "    Tag = 4\n"
                                 "  end\n"
                                 "end\n";
    EXPECT_EQ(WriteComponent(&root), expected);
}

// A handler that runs on another object is left out; a reference outside the root's tree that
// no global component names would read back as nil, so the writer refuses it, naming it.
TEST_F(FormFile, WriterLeavesOutForeignHandlersAndRefusesReferencesItCannotName)
{
    TTestForm root(nullptr);
    root.SetName("Root");
    TTestForm other(nullptr);
    other.SetName("Other");
    // This box has neither a name nor a parent. Its header must consist of the class alone, as
    // checked at the end.
    new TTestBox(&root);
    root.SetTarget(&other); // outside the root's tree, set by a C++ setter
    root.OnClick = TNotifyEvent(&other, &TTestForm::Clicked);
    try {
        WriteComponent(&root);
        ADD_FAILURE() << "written";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "Cannot write Target of Root: it refers to Other, which is outside the root and of no form that form files can name");
    }
    // With the reference gone the second write goes through, which shows that the foreign handler
    // is dropped silently and does not stop the writer.
    root.SetTarget(nullptr);
    const std::string text = WriteComponent(&root);
    EXPECT_EQ(text.find("OnClick"), std::string::npos);
    EXPECT_NE(text.find("  object TTestBox\n"), std::string::npos);
}

TEST_F(FormFile, RoundTripKeepsThePublishedState)
{
    TTestForm root(nullptr);
    root.SetName("Root");
    // The length of 12 is given explicitly because the text contains a zero byte, which would
    // otherwise end it after "all". The 150 letters added behind it make a value of 162 bytes.
    root.SetCaption(std::string("all\0bytes\x7F\xFF'", 12) + std::string(150, 'z'));
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be spelled as one literal.
    root.Left = -2147483647 - 1;
    root.SetLimit(5);
    root.Shade = shMedium;
    root.Styles = TStyleBits{sbItalic, sbUnderline};
    // A third has no finite decimal form, so the text needs enough digits to lead back to exactly
    // the same double.
    root.Ratio = 1.0 / 3.0;
    root.Single = 3.4028235e38f;
    root.Ext = 1.0L / 3.0L;
    // Counted in ten-thousandths, this is -92233720368.5477.
    root.Money = Currency{-922337203685477};
    root.Big = Comp{-9223372036854775807};
    // The quote also delimits strings in form text, so it has to be escaped to survive.
    root.Ch = '\'';
    root.WCh = u'\u20AC';
    root.Small = -128;
    root.Count = 4000000000u;
    root.Flag = true;
    root.Short = ShortString<5>("short");
    root.Wide = u"w\u00E9";
    root.Tint = tnBlue;
    root.Font()->Tint = tnGreen;
    root.Font()->Height = 12;
    root.Lines()->Add("");
    // These two characters both have a meaning in form text, but here they are plain content of
    // the line.
    root.Lines()->Add("#'");
    root.OnKey = TKeyPressEvent(&root, &TTestForm::KeyPressed);
    auto a = new TTestBox(&root);
    a->SetName("A");
    a->SetParentComponent(&root);
    // A1 is owned by the root but placed inside A, so the nesting in the text has to come from the
    // parent and not from the owner.
    auto a1 = new TTestBox(&root);
    a1->SetName("A1");
    a1->SetParentComponent(a);
    a1->Ratio = 1e-300;
    a1->Blob = std::string(70, '\x5A');
    a1->Note = "note";
    a->SetBuddy(a1);
    root.SetTarget(a1);
    for (int i = 0; i < 3; ++i) {
        auto item = static_cast<TTestItem*>(root.ItemList().Add());
        item->Caption = "item" + std::to_string(i);
        item->Scale = i * 0.7;
        // Only the middle item gets a link; the outer two check that a null reference survives as
        // well.
        item->Link = i == 1 ? static_cast<TComponent*>(a) : nullptr;
    }
    auto timer = new TTestTimer(&root);
    timer->SetName("Timer1");

    const std::string first = WriteComponent(&root);
    auto back = Read(first);
    // Equal text proves that reading and writing agree with each other, but a value lost in the
    // first write would go unnoticed. The comparisons with the original objects below cover that.
    EXPECT_EQ(WriteComponent(back.get()), first);

    EXPECT_EQ(back->Caption(), root.Caption());
    EXPECT_EQ(back->Ratio, root.Ratio);
    EXPECT_EQ(back->Single, root.Single);
    EXPECT_EQ(back->Money.Scaled, root.Money.Scaled);
    EXPECT_EQ(back->Big.Value, root.Big.Value);
    EXPECT_EQ(back->Count, root.Count);
    EXPECT_EQ(back->WCh, root.WCh);
    EXPECT_EQ(back->Wide, root.Wide);
    EXPECT_EQ(Box(*back, "A1")->Ratio, 1e-300);
    EXPECT_EQ(Box(*back, "A1")->Blob, a1->Blob);
    EXPECT_EQ(Box(*back, "A1")->Note, "note");
    EXPECT_EQ(back->Target(), Box(*back, "A1"));
    EXPECT_EQ(back->ItemList().Item(1)->Link, Box(*back, "A"));
    EXPECT_EQ(Box(*back, "A1")->GetParentComponent(), Box(*back, "A"));
    EXPECT_TRUE(back->OnKey.Assigned());
    EXPECT_TRUE(back->FindComponent("Timer1")->Is<TTestTimer>());
}

TEST_F(FormFile, SpecialFloatsRoundTrip)
{
    TTestForm root(nullptr);
    root.Ext = std::numeric_limits<long double>::quiet_NaN();
    root.Ratio = -std::numeric_limits<double>::infinity();
    // The smallest positive float lies far below the normal range and would become zero if it were
    // written or parsed with too little care.
    root.Single = std::numeric_limits<float>::denorm_min();
    const std::string text = WriteComponent(&root);
    EXPECT_NE(text.find("Ext = NAN\n"), std::string::npos);
    EXPECT_NE(text.find("Ratio = -INF\n"), std::string::npos);
    auto back = Read(text);
    // NaN is not equal to itself, so an equality check could never pass here.
    EXPECT_TRUE(std::isnan(back->Ext));
    EXPECT_EQ(back->Ratio, root.Ratio);
    EXPECT_EQ(back->Single, root.Single);
}

TEST_F(FormFile, ComponentsMayBeUnnamedAndNestingMayReachTheLimit)
{
    std::string text = "object Root: TTestForm\n";
    // The root counts as level 1, so boxes start at level 2, while the second loop starts at 1 to
    // close the root too. With a limit of 3 this gives two boxes and three ends.
    for (int depth = 2; depth <= MaxFormNesting; ++depth)
        text += "object TTestBox\n";
    for (int depth = 1; depth <= MaxFormNesting; ++depth)
        text += "end\n";
    auto form = Read(text);
    // Each box sits inside the one before, yet all belong to the root, so its count is the limit
    // less the root itself.
    EXPECT_EQ(form->ComponentCount(), MaxFormNesting - 1);
    auto again = Read(WriteComponent(form.get()));
    EXPECT_EQ(again->ComponentCount(), MaxFormNesting - 1);
}

// Wide strings carry every UTF-16 code unit: codes above 255 as #n, read back exactly.
TEST_F(FormFile, WideStringsKeepEveryCharacter)
{
    struct Case {
        const char* name;
        std::u16string wide;
        const char* written;
    };
    // A character beyond 16 bits is written as its two surrogates: U+1F600 less 10000 hexadecimal
    // leaves F600, which splits into D83D and DE00, or 55357 and 56832. Text that merely looks
    // like a code, such as #8364;, stays inside quotes. The row with 70 letters gives only the
    // start of its value, without a line end, because the rest follows on further lines.
    const Case cases[] = {
        {"euro sign", u"\u20AC", "  Wide = #8364\n"},
        {"mixed with ASCII and Latin-1", u"Price \u20AC5 \u00E9t\u00E9", "  Wide = 'Price '#8364'5 '#233't'#233\n"},
        {"highest code unit and a lone surrogate", std::u16string{u'\xFFFF', u'\xD800', u'a'}, "  Wide = #65535#55296'a'\n"},
        {"a surrogate pair", u"\U0001F600", "  Wide = #55357#56832\n"},
        {"the text form of a code", u"#8364; #35;", "  Wide = '#8364; #35;'\n"},
        {"quotes", u"it's \u2018quoted\u2019", "  Wide = 'it''s '#8216'quoted'#8217\n"},
        {"long text over several lines", std::u16string(70, u'\u0416'), "  Wide = #1046"},
        {"only Latin-1", u"\u00FF\u00E9", "  Wide = #255#233\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestForm root(nullptr);
        root.Wide = c.wide;
        const std::string text = WriteComponent(&root);
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        auto back = Read(text);
        EXPECT_TRUE(back->Wide == c.wide);
        // Writing the form that was read back must give the same text, so the choice between
        // quotes and codes depends on the value alone.
        EXPECT_EQ(WriteComponent(back.get()), text);
    }
    auto wideChar = ReadBody("WCh = #8364");
    EXPECT_EQ(wideChar->WCh, u'\u20AC');
}

TEST_F(FormFile, IntegerConstantsAreWrittenByName)
{
    TTestForm root(nullptr);
    root.Tint = tnGreen;
    EXPECT_NE(WriteComponent(&root).find("  Tint = tnGreen\n"), std::string::npos);
    // Names exist only for the values 1 to 3, so 40 has to be written as a number.
    root.Tint = static_cast<TTint>(40);
    EXPECT_NE(WriteComponent(&root).find("  Tint = 40\n"), std::string::npos);
}

TEST_F(FormFile, NewRootJoinsItsOwnerOnlyWhenTheLoadSucceeds)
{
    TComponent application(nullptr);
    // The application owns the form from here on and frees it, so the test must not delete the
    // pointer.
    TComponent* form = ReadComponent("object Main: TTestForm\nend", &application);
    EXPECT_EQ(form->Owner(), &application);
    EXPECT_EQ(application.FindComponent("Main"), form);
    // A string does not fit the integer property, so reading fails when the root already exists.
    // The unfinished form must not stay behind in the application.
    EXPECT_THROW(ReadComponent("object Second: TTestForm\n  Left = 'x'\nend", &application), EReadError);
    EXPECT_EQ(application.ComponentCount(), 1);
    // The text is valid by itself, but the application already has a component called Main. The
    // load must fail and leave the first form in place.
    EXPECT_THROW(ReadComponent("object Main: TTestForm\nend", &application), EReadError);
    EXPECT_EQ(application.ComponentCount(), 1);
}

} // namespace formfiletest
