// Tree shapes and loads that component code disturbs: names the format reserves, ownership
// the file cannot hold, collections read twice, failed loads with side effects, write-read-
// write stability, and component code that frees the root or what is being read.
#include "FormFixtures.h"

#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/WeakLink.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/TypedAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace oi;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace formshapetest {

// Shared set-up for the tests below. The fixtures keep static state (the load log, the wrecker
// hook), so it is reset around each test and no test sees what an earlier one left behind.
class FormShape : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form texts name their classes, for example "object Root: TTestForm", so the fixture
        // classes have to be registered before a test reads one. This runs for every test, which
        // works because registering again is allowed.
        RegisterFormFixtures();
        LoadedLog().clear();
    }
    // The hooks set below are lambdas that capture a test's locals by reference. The hook is
    // static and would outlive them, so a wrecker made after the test would call into dead stack
    // variables if it were not cleared here.
    void TearDown() override { TTestWrecker::Hook = nullptr; }
};

// Reads a text whose root must be a TTestForm and hands the root to the caller. An error from the
// reader passes through unchanged, and a root of another class raises runtime_error, which fails
// the calling test.
std::unique_ptr<TTestForm> ReadForm(const std::string& text)
{
    // Held as a plain component until the cast has succeeded, so that a root of the wrong class is
    // freed when the throw below leaves the function.
    std::unique_ptr<TComponent> root(ReadComponent(text));
    auto form = dynamic_cast<TTestForm*>(root.get());
    if (!form)
        throw std::runtime_error("the root is not a TTestForm");
    // Ownership moves from one pointer to the other: without the release both would delete the
    // same form.
    root.release();
    return std::unique_ptr<TTestForm>(form);
}

// Wraps property lines and child objects into a complete form text. The root is called Root, so
// bodies can refer to it by that name. Within a body the root's properties come before the first
// "object" line.
std::string FormText(const std::string& body) { return "object Root: TTestForm\n" + body + "\nend\n"; }

// Makes a component, names it, then places it. Owner and parent are separate: the owner frees the
// component, while the parent only decides where it is nested. With a null parent the component
// stays unplaced, and with a null owner the caller has to free it. Calls can be nested to build
// owner chains: Make(Make(&root, "P"), "S") makes P owned by the root and S owned by P.
template <class T = TTestBox>
T* Make(TComponent* owner, const std::string& name, TComponent* parent = nullptr)
{
    auto made = new T(owner);
    // Goes through the same name check as any rename, so a name the owner already holds throws
    // here. An empty name leaves the component unnamed, which the tests of unnamed references use.
    made->SetName(name);
    if (parent)
        made->SetParentComponent(parent);
    return made;
}

// Writes, reads back and writes again: the two texts must be the same.
std::unique_ptr<TTestForm> RoundTrip(TTestForm& root)
{
    // The first text is the reference. Comparing texts covers every property the writer puts out,
    // but not what it leaves out, so callers also check references on the returned copy.
    const std::string first = WriteComponent(&root);
    auto back = ReadForm(first);
    EXPECT_EQ(WriteComponent(back.get()), first);
    return back;
}

// A name the file could not hold is refused when it is given, the old one kept; every name
// accepted round-trips, references to it included.
TEST_F(FormShape, NamesAreRefusedWhenGivenOrRoundTrip)
{
    // One row per pair of new names, for the child and for the root. A null refusal means both
    // names must be accepted.
    struct Case {
        const char* name;
        const char* child;
        const char* root;
        const char* refusal;
    };
    // Reserved words and clashes are matched without regard to case, while a reserved word inside
    // a longer name is fine, as in Nil1 and EndRoot. Clashes are tried from both sides: in the
    // rOOT row the child is refused against its owner's name, and in the "a" row the child has
    // already become A when the root asks for "a".
    const Case cases[] = {
        {"end", "end", "Root", "'end' is reserved and cannot name a component"},
        {"object in another case", "OBJECT", "Root", "'OBJECT' is reserved and cannot name a component"},
        {"nil, the empty reference", "Nil", "Root", "'Nil' is reserved and cannot name a component"},
        {"root named end", "A", "End", "'End' is reserved and cannot name a component"},
        {"root named nil", "A", "nil", "'nil' is reserved and cannot name a component"},
        {"the root's name in another case", "rOOT", "Root", "A component named rOOT already exists"},
        {"the root renamed like its child", "A", "a", "A component named a already exists"},
        {"item, the collection word", "item", "Root", nullptr},
        {"inherited", "inherited", "Root", nullptr},
        {"inline", "inline", "Root", nullptr},
        {"item in capitals", "ITEM", "Root", nullptr},
        {"nil within a name", "Nil1", "EndRoot", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestForm root(nullptr);
        root.SetName("Root");
        // The child is referred to twice, by a property of the root and by a collection item,
        // before it is renamed. An accepted name therefore has to work in the object line and in
        // both kinds of reference.
        TTestBox* child = Make(&root, "Old", &root);
        root.SetTarget(child);
        static_cast<TTestItem*>(root.ItemList().Add())->Link = child;
        // The child is renamed first. If its name is refused, the root's rename is not reached, so
        // each refusal row stops at exactly one of the two calls.
        try {
            child->SetName(c.child);
            root.SetName(c.root);
            EXPECT_EQ(c.refusal, nullptr) << "accepted";
        } catch (const EComponentError& e) {
            ASSERT_NE(c.refusal, nullptr) << e.Message();
            EXPECT_EQ(e.Message(), c.refusal);
            // Each name must be wholly the old or wholly the new one. In the row "root named end"
            // the child is already A when End is refused, so the form ends up as A within Root.
            EXPECT_TRUE(child->Name() == "Old" || child->Name() == c.child);
            EXPECT_TRUE(root.Name() == "Root" || root.Name() == c.root);
            EXPECT_FALSE(child->Name() == c.child && root.Name() == c.root) << "both names taken";
        }
        // Runs for the refused rows too: after a refusal the form must still be writable and
        // readable under whatever names it holds now.
        auto back = RoundTrip(root);
        TComponent* found = back->FindComponent(child->Name());
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(back->Name(), root.Name());
        EXPECT_EQ(back->Target(), found);
        EXPECT_EQ(back->ItemList().Item(0)->Link, found);
    }
}

// Moving a component under a new owner is held to the same names.
TEST_F(FormShape, InsertingAComponentNamedLikeItsNewOwnerIsRefused)
{
    TTestForm root(nullptr);
    root.SetName("Root");
    TTestForm other(nullptr);
    // Legal under its present owner, because nothing in `other` is called Root. The name clashes
    // only once the box would move under `root`.
    TTestBox* box = Make(&other, "ROOT");
    try {
        root.InsertComponent(box);
        ADD_FAILURE() << "inserted";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named ROOT already exists");
    }
    // The refusal has to come before the box leaves its old owner. A box detached first and
    // refused afterwards would belong to neither form, and nothing would free it.
    EXPECT_EQ(box->Owner(), &other);
    EXPECT_EQ(root.ComponentCount(), 0);
    EXPECT_NO_THROW(WriteComponent(&root));
}

// The writer puts out only components that the root owns directly, so a reference or a child owned
// by anything else has to stop the write. The references are set through the plain setters, which
// accept them, so it is the writer's own check that is reached here and not the one made when a
// property is set through type information.
TEST_F(FormShape, ComponentsTheRootDoesNotOwnAreRefusedWhenWritten)
{
    struct Case {
        const char* name;
        // Returns what the root does not free.
        std::function<std::unique_ptr<TComponent>(TTestForm&)> build;
        const char* refusal;
    };
    // The message gives the direct owner and not the whole chain: with S owned by Q, owned by P,
    // owned by the root, it names Q. A bad reference is reported with its property, as in "Target
    // = S", and a bad child by its own name, or by its class when it has none.
    const Case cases[] = {
        {"reference to a component owned by another",
         [](TTestForm& root) {
             root.SetTarget(Make(Make(&root, "P"), "S"));
             return nullptr;
         },
         "Cannot write Target = S: it is owned by P, not by the root"},
        {"reference from an item, two owners down",
         [](TTestForm& root) {
             static_cast<TTestItem*>(root.ItemList().Add())->Link = Make(Make(Make(&root, "P"), "Q"), "S");
             return nullptr;
         },
         "Cannot write Link = S: it is owned by Q, not by the root"},
        {"reference from a child to a sub-component of another",
         [](TTestForm& root) {
             TTestBox* p = Make(&root, "P", &root);
             Make(&root, "A", &root)->SetBuddy(Make(p, "S"));
             return nullptr;
         },
         "Cannot write Buddy = S: it is owned by P, not by the root"},
        {"child owned by another component",
         [](TTestForm& root) {
             TTestBox* p = Make(&root, "P", &root);
             Make(p, "S", p);
             return nullptr;
         },
         "Cannot write S: it is owned by P, not by the root"},
        {"child without owner",
         [](TTestForm& root) {
             auto loose = std::make_unique<TTestBox>(nullptr);
             loose->SetParentComponent(&root);
             return std::unique_ptr<TComponent>(std::move(loose));
         },
         "Cannot write a TTestBox: it is owned by nothing, not by the root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestForm root(nullptr);
        root.SetName("Root");
        // Declared after the root and so destroyed before it: the box without an owner goes while
        // the root that is its parent still exists. It is null for the other rows, where the root
        // frees everything through its owned components.
        std::unique_ptr<TComponent> loose = c.build(root);
        try {
            WriteComponent(&root);
            ADD_FAILURE() << "written";
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), c.refusal);
        }
    }
}

namespace {

// The forms of the application in the next test: form files name them from anywhere.
TComponent* TestForms = nullptr;
// Looks only among the direct components of TestForms and finds nothing while that is null. It is
// registered as a plain function and cannot carry state of its own, which is why the application
// is kept in a variable beside it.
TComponent* FindTestForm(std::string_view name) { return TestForms ? TestForms->FindComponent(name) : nullptr; }

} // namespace

// A reference set through the type information that no form file of the referring component
// could hold is refused when it is set, naming why, the old value kept and the form still
// written: one to a component that the file's root owns only through a member, or through
// anything when the referring component is the root, and one outside that no global
// component names. What is accepted is written and read back to the same component.
TEST_F(FormShape, ReferencesNoFormFileCouldHoldAreRefusedWhenSet)
{
    struct Case {
        const char* name;
        // Makes what `root` (a form of `app`, beside the form `other`) holds; returns the
        // referring component and the component it is to refer to.
        std::function<std::pair<TTestBox*, TComponent*>(TTestForm& root, TTestForm& other)> build;
        const char* refusal; // null when accepted
    };
    // What counts is who owns the target, seen from the referring component. The root's file can
    // name what the root owns directly, and a component can name what it owns itself, but neither
    // reaches one owner further down. Outside the form, X owned by P is accepted when P belongs to
    // the form Other, which the finder can name, and refused when P has no owner.
    const Case cases[] = {
        {"a member's reference to what another placed member owns",
         [](TTestForm& root, TTestForm&) {
             TTestBox* p = Make(&root, "P", &root);
             return std::pair{Make(&root, "A", &root), static_cast<TComponent*>(Make(p, "S"))};
         },
         "Cannot set Target of A to S: it is owned by P, not by Root, so no form file could refer to it"},
        {"a member's reference to what a non-visual member owns",
         [](TTestForm& root, TTestForm&) {
             return std::pair{Make(&root, "A", &root), static_cast<TComponent*>(Make(Make(&root, "P"), "S"))};
         },
         "Cannot set Target of A to S: it is owned by P, not by Root, so no form file could refer to it"},
        {"the root's reference to what a member owns",
         [](TTestForm& root, TTestForm&) {
             return std::pair{static_cast<TTestBox*>(&root), static_cast<TComponent*>(Make(Make(&root, "P"), "S"))};
         },
         "Cannot set Target of Root to S: it is owned by P, not by Root, so no form file could refer to it"},
        {"a member's reference two owners down itself",
         [](TTestForm& root, TTestForm&) {
             TTestBox* a = Make(&root, "A", &root);
             return std::pair{a, static_cast<TComponent*>(Make(Make(a, "Q"), "S"))};
         },
         "Cannot set Target of A to S: it is owned by Q, not by A, so no form file could refer to it"},
        {"a component the root owns",
         [](TTestForm& root, TTestForm&) {
             return std::pair{Make(&root, "A", &root), static_cast<TComponent*>(Make(&root, "B", &root))};
         },
         nullptr},
        {"the root",
         [](TTestForm& root, TTestForm&) { return std::pair{Make(&root, "A", &root), static_cast<TComponent*>(&root)}; },
         nullptr},
        {"a component of another form",
         [](TTestForm& root, TTestForm& other) {
             return std::pair{Make(&root, "A", &root), static_cast<TComponent*>(Make(&other, "X", &other))};
         },
         nullptr},
        {"a component of another form's member",
         [](TTestForm& root, TTestForm& other) {
             return std::pair{Make(&root, "A", &root), static_cast<TComponent*>(Make(Make(&other, "P"), "X"))};
         },
         nullptr},
        {"a component of no form",
         [](TTestForm& root, TTestForm&) {
             return std::pair{Make(&root, "A", &root), static_cast<TComponent*>(Make(Make(nullptr, "P"), "X"))};
         },
         "Cannot set Target of A to X: it is outside Root and of no form that form files can name"},
    };
    // Registered once for all rows. The finder looks at TestForms at the time of each call, so
    // every row can put its own application there.
    RegisterFindGlobalComponent(&FindTestForm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Owns both forms and so frees them, with all they own, at the end of each row. The forms
        // are held by raw pointers for that reason.
        TComponent app(nullptr);
        TestForms = &app;
        auto* root = new TTestForm(&app);
        root->SetName("Root");
        auto* other = new TTestForm(&app);
        other->SetName("Other");
        auto [holder, target] = c.build(*root, *other);
        PPropInfo prop = FindProp(holder, "Target");
        // Gives the property a known, accepted value first. A refused set must leave exactly this
        // value, and a null start could not tell "kept" from "cleared".
        SetObjectProp(holder, prop, root);
        try {
            SetObjectProp(holder, prop, target);
            EXPECT_EQ(c.refusal, nullptr) << "accepted";
        } catch (const EPropertyError& e) {
            ASSERT_NE(c.refusal, nullptr) << e.Message();
            EXPECT_EQ(e.Message(), c.refusal);
        }
        TComponent* held = holder->Target();
        // The root was the value set before, so a refused row must still hold it.
        EXPECT_EQ(held, c.refusal ? root : target);
        auto back = RoundTrip(*root);
        // The copy of the root is `back` itself and is not among its own components, so only the
        // other holders can be looked up by name.
        auto* backHolder = holder == root ? back.get() : dynamic_cast<TTestBox*>(back->FindComponent(holder->Name()));
        ASSERT_NE(backHolder, nullptr);
        // Another form's component reads back as itself.
        TComponent* backHeld = held == root ? back.get() : held->Owner() == root ? back->FindComponent(held->Name()) : held;
        EXPECT_EQ(backHolder->Target(), backHeld);
        // What the case made outside the forms.
        TComponent* top = target;
        while (top->Owner())
            top = top->Owner();
        // Rows built inside the forms lead up to the application, which frees them. Only the row
        // with a component of no form ends at another top, P, and deleting P frees X with it. This
        // waits until the checks are done because they still use the target.
        if (top != &app)
            delete top;
    }
    // The last row's application has been destroyed by now, so the pointer must not stay behind
    // for a later lookup.
    TestForms = nullptr;
    UnregisterFindGlobalComponent(&FindTestForm);
}

// The reader sets what a file names while loading, even a component of the root that the
// root owns through another; set again, the value held changes nothing and is taken, while
// another such component is refused.
TEST_F(FormShape, ALoadedReferenceToAnInnerComponentStaysSettable)
{
    TTestForm root(nullptr);
    TTestBox* panel = Make(&root, "Panel", &root);
    TTestBox* inner = Make(panel, "Inner");
    TTestBox* other = Make(panel, "Other");
    // Loads into a root that already owns Panel. The file declares neither Panel nor Inner, so the
    // path Panel.Inner must resolve to the existing components, one owner at a time.
    LoadForm(&root, "object Main: TTestForm\n  Target = Panel.Inner\nend\n");
    ASSERT_EQ(root.Target(), inner);
    EXPECT_NO_THROW(SetProp(&root, "Target", inner));
    // Other has the same owner as Inner and differs only in not being the value held now, so this
    // shows that the exception covers the current value and not its neighbours.
    EXPECT_THROW(SetProp(&root, "Target", other), EPropertyError);
    EXPECT_EQ(root.Target(), inner);
}

// What a member owns may be referred to from the member: a file of the member holds it. A
// file of the form does not, and its writer says so.
TEST_F(FormShape, AMembersReferenceToWhatItOwnsIsWrittenFromTheMember)
{
    TTestForm root(nullptr);
    root.SetName("Root");
    TTestBox* p = Make(&root, "P", &root);
    TTestBox* s = Make(p, "S");
    // Accepted because P is judged as the root of a file of its own, in which S is a direct
    // component.
    SetProp(p, "Target", s);
    EXPECT_EQ(p->Target(), s);
    std::unique_ptr<TComponent> back(ReadComponent(WriteComponent(p)));
    auto* box = dynamic_cast<TTestBox*>(back.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Target(), box->FindComponent("S"));
    // The comparison above would also hold if both sides were null, that is, if neither the
    // reference nor S had come back.
    ASSERT_NE(box->Target(), nullptr);
    try {
        // The same reference that was just written from P is refused here: with the form as the
        // file's root, S is one owner too deep.
        WriteComponent(&root);
        ADD_FAILURE() << "written";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "Cannot write Target = S: it is owned by P, not by the root");
    }
}

// A reference to a component of the file that has no name could not be found again: the
// write is refused naming the property and the referring component. Named, it reads back.
TEST_F(FormShape, ReferencesToUnnamedComponentsAreRefusedWhenWritten)
{
    struct Case {
        const char* name;
        // Makes the reference to `target`; returns the referring object's reference after
        // reading back `back`.
        std::function<void(TTestForm& root, TTestBox* target)> refer;
        // Fetches the matching reference from the form that was read back, so that it can be
        // compared with the component found there by name.
        std::function<TComponent*(TTestForm& back)> read;
        const char* refusal;
    };
    // Looks A up afresh in the form it is given, because it serves both the form being written and
    // the copy read back. The rows capture it by reference, so it has to outlive them.
    auto child = [](TTestForm& f) { return static_cast<TTestBox*>(f.FindComponent("A")); };
    // A collection item has no name of its own, so the refusal for an item's Link names the
    // component that holds the collection, here A.
    const Case cases[] = {
        {"from the root", [](TTestForm& root, TTestBox* t) { root.SetTarget(t); },
         [](TTestForm& f) { return f.Target(); }, "Cannot write Target of Root: it refers to a TTestBox without a name"},
        {"from a child", [&](TTestForm& root, TTestBox* t) { child(root)->SetBuddy(t); },
         [&](TTestForm& f) { return static_cast<TComponent*>(child(f)->Buddy()); },
         "Cannot write Buddy of A: it refers to a TTestBox without a name"},
        {"from an item of a child", [&](TTestForm& root, TTestBox* t) {
             static_cast<TTestItem*>(child(root)->ItemList().Add())->Link = t;
         },
         [&](TTestForm& f) { return child(f)->ItemList().Item(0)->Link; },
         "Cannot write Link of A: it refers to a TTestBox without a name"},
    };
    for (const Case& c : cases)
        for (bool named : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (named ? ", named" : ", unnamed"));
            TTestForm root(nullptr);
            root.SetName("Root");
            Make(&root, "A", &root);
            // The only difference between the two runs of a row is this name, so the refusal can
            // come from nothing else in the form.
            TTestBox* target = Make(&root, named ? "T" : "", &root);
            c.refer(root, target);
            if (!named) {
                try {
                    WriteComponent(&root);
                    ADD_FAILURE() << "written";
                } catch (const EComponentError& e) {
                    EXPECT_EQ(e.Message(), c.refusal);
                }
                continue;
            }
            auto back = RoundTrip(root);
            EXPECT_EQ(c.read(*back), back->FindComponent("T"));
        }
}

// Here the referring component and its target are the same unnamed root. The message has to
// describe both by class, since there is no name for either.
TEST_F(FormShape, AReferenceToAnUnnamedRootIsRefusedWhenWritten)
{
    TTestForm root(nullptr);
    root.SetTarget(&root);
    try {
        WriteComponent(&root);
        ADD_FAILURE() << "written";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "Cannot write Target of a TTestForm: it refers to a TTestForm without a name");
    }
}

// The writer refuses what the reader would refuse, so whatever is written reads back.
TEST_F(FormShape, NestingTheReaderRefusesIsRefusedWhenWritten)
{
    struct Case {
        const char* name;
        int boxes;        // a chain of parented boxes below the root
        int collections;  // collections nested inside the deepest box's items
        const char* refusal;
    };
    // The expected messages are built from the reader's constant, so the test follows if the limit
    // changes.
    const std::string limit = std::to_string(MaxFormNesting);
    // The root counts as the first level. With a limit of 4, say, the root and B1 to B3 would fit
    // and B4 would be the first one too deep. The name in the message is therefore B plus the
    // limit, however much longer the chain is, as the row with 5000 boxes checks.
    const std::string boxRefusal = "Cannot write B" + limit + ": components and collections nest deeper than " + limit + " levels";
    // A collection counts as one more level. Box limit - 1 is itself the deepest box allowed, so
    // the Items inside it are already one level over, and the message names that box.
    const std::string itemsRefusal =
        "Cannot write Items of B" + std::to_string(MaxFormNesting - 1) + ": components and collections nest deeper than " + limit + " levels";
    const Case cases[] = {
        {"boxes one past the limit", MaxFormNesting, 0, boxRefusal.c_str()},
        {"boxes far past the limit", 5000, 0, boxRefusal.c_str()},
        {"a collection one past the limit", MaxFormNesting - 1, 1, itemsRefusal.c_str()},
        {"boxes at the limit", MaxFormNesting - 1, 0, nullptr},
        {"a collection at the limit", MaxFormNesting - 2, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestForm root(nullptr);
        root.SetName("Root");
        TTestBox* parent = &root;
        // Each box is owned by the root and parented to the box before it. The depth thus comes
        // from parents alone, and the ownership check has no reason to refuse the chain.
        for (int i = 1; i <= c.boxes; ++i)
            parent = Make(&root, "B" + std::to_string(i), parent);
        // Puts a single item into the deepest box. Without any boxes, `parent` would still be the
        // root.
        if (c.collections)
            static_cast<TTestItem*>(parent->ItemList().Add())->Width = 7;
        if (c.refusal) {
            try {
                WriteComponent(&root);
                ADD_FAILURE() << "written";
            } catch (const EComponentError& e) {
                EXPECT_EQ(e.Message(), c.refusal);
            }
            continue;
        }
        auto back = RoundTrip(root);
        // All boxes are owned directly by the root however deep they are nested, so the root's
        // count equals the length of the chain.
        EXPECT_EQ(back->ComponentCount(), c.boxes);
    }
}

// A file may give the same collection more than once, and the later reading replaces the earlier
// items. References are set only after the components they name have been read, so those noted for
// replaced items must be dropped. Otherwise they would be set on freed items, or on new ones that
// happen to have the same index.
TEST_F(FormShape, OnlyTheLastReadingOfACollectionSetsReferences)
{
    struct Case {
        const char* name;
        const char* body;
        std::function<bool(TTestForm&)> holds;
    };
    auto link = [](TTestForm& f, int item) { return f.ItemList().Item(item)->Link; };
    // The rows vary how the readings overlap. With three items first and one afterwards,
    // references for indexes 1 and 2 have nowhere to go. With a bare item first and Link = B
    // second, item 0 must stay null, so a leftover reference to A would show. The last two rows
    // check that dropping them touches neither other properties nor another component's
    // collection.
    const Case cases[] = {
        {"second reading without references", "Items = < item Link = A end >\nItems = < item Caption = 'x' end >",
         [&](TTestForm& f) { return f.ItemList().Count() == 1 && !link(f, 0) && f.ItemList().Item(0)->Caption == "x"; }},
        {"second reading with its own references",
         "Items = < item Link = A end item Link = A end >\nItems = < item end item Link = B end >",
         [&](TTestForm& f) { return f.ItemList().Count() == 2 && !link(f, 0) && link(f, 1) == f.FindComponent("B"); }},
        {"first reading longer", "Items = < item Link = A end item Link = A end item Link = B end >\nItems = < item end >",
         [&](TTestForm& f) { return f.ItemList().Count() == 1 && !link(f, 0); }},
        {"emptied", "Items = < item Link = A end >\nItems = <>", [&](TTestForm& f) { return f.ItemList().Count() == 0; }},
        {"three readings", "Items = < item Link = A end >\nItems = < item Link = B end >\nItems = < item end >",
         [&](TTestForm& f) { return f.ItemList().Count() == 1 && !link(f, 0); }},
        {"other references between readings stay",
         "Target = A\nItems = < item Link = A end >\nBuddy = B\nItems = < item Caption = 'y' end >",
         [&](TTestForm& f) {
             return f.Target() == f.FindComponent("A") && f.Buddy() == f.FindComponent("B") && !link(f, 0);
         }},
        {"a child's collection read twice leaves the root's",
         "Items = < item Link = A end >\nobject C: TTestBox\n Items = < item Link = B end >\n Items = < item end >\nend",
         [&](TTestForm& f) {
             auto c = static_cast<TTestBox*>(f.FindComponent("C"));
             return link(f, 0) == f.FindComponent("A") && c->ItemList().Count() == 1 && !c->ItemList().Item(0)->Link;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TTestForm> form;
        // A and B follow the body, so every Link in it names a component that does not exist yet
        // and has to wait until the whole text is read.
        ASSERT_NO_THROW(form = ReadForm(FormText(std::string(c.body) + "\nobject A: TTestBox\nend\nobject B: TTestBox\nend")));
        EXPECT_TRUE(c.holds(*form));
    }
}

// Components can have a parent in the form, the root as parent, a parent elsewhere or none, and
// can be made in an order that differs from the nesting. Whatever the first write makes of that,
// reading and writing again must not change the order or the nesting any further.
TEST_F(FormShape, WriteReadWriteIsStableWhateverTheParents)
{
    struct Case {
        const char* name;
        std::function<void(TTestForm&)> build;
    };
    // In several rows a child is made before its parent, so the order of ownership contradicts the
    // nesting in the file. In the menu row Item2 lies in Item1 and Item1 in the menu, although the
    // menu was made last and takes no parent itself.
    const Case cases[] = {
        {"box read inside a non-visual component",
         [](TTestForm& root) {
             LoadForm(&root, "object Root: TTestForm\n object T: TTestTimer\n  object B: TTestBox\n  end\n end\n"
                             " object C: TTestBox\n end\nend\n");
         }},
        {"box without parent between a timer and a parented box",
         [](TTestForm& root) {
             Make<TTestTimer>(&root, "T");
             Make(&root, "B");
             Make(&root, "C", &root);
         }},
        {"box without parent holding a child made before it",
         [](TTestForm& root) {
             TTestBox* child = Make(&root, "Child");
             TTestBox* p = Make(&root, "P");
             child->SetParentComponent(p);
             Make<TTestTimer>(&root, "T");
         }},
        {"menu items made before their menu",
         [](TTestForm& root) {
             TTestBox* item = Make(&root, "Item1");
             TTestBox* sub = Make(&root, "Item2");
             auto menu = Make<TTestMenu>(&root, "Menu");
             item->SetParentComponent(menu);
             sub->SetParentComponent(item);
             Make(&root, "Loose");
             Make(&root, "Placed", &root);
         }},
        {"box whose parent belongs to another form",
         [](TTestForm& root) {
             // Static because it has to outlive this lambda: the form is written, and B destroyed,
             // after the row has been built. A local form would be gone while B still had it as
             // parent.
             static TTestForm other(nullptr);
             Make(&root, "B", &other);
             Make<TTestTimer>(&root, "T");
             Make(&root, "C", &root);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestForm root(nullptr);
        root.SetName("Root");
        c.build(root);
        const std::string first = WriteComponent(&root);
        auto back = ReadForm(first);
        const std::string second = WriteComponent(back.get());
        EXPECT_EQ(second, first);
        // Compares the third text with the second and not with the first, so a failure here means
        // that the text goes on changing with each pass and was not just tidied once.
        EXPECT_EQ(WriteComponent(ReadForm(second).get()), second);
        // Parents within the form come back; a component without one there gets the root.
        ASSERT_EQ(back->ComponentCount(), root.ComponentCount());
        for (int i = 0; i < root.ComponentCount(); ++i) {
            TComponent* original = root.Components(i);
            TComponent* parent = original->GetParentComponent();
            // Skips components without a parent, those placed on the root itself, whose owner is
            // null, and those whose parent is in another form. What is left are children of a
            // component of this form.
            if (!parent || parent->Owner() != &root)
                continue;
            // Matched by name and not by index, since a child made before its parent may come at
            // another position in the copy.
            TComponent* read = back->FindComponent(original->Name());
            ASSERT_NE(read, nullptr);
            ASSERT_NE(read->GetParentComponent(), nullptr) << original->Name();
            EXPECT_EQ(read->GetParentComponent()->Name(), parent->Name()) << original->Name();
        }
    }
}

// Components a wrecker's code made, for the hook to name them.
TComponent* MadeBy(TTestWrecker& w, const char* name)
{
    auto made = new TTestBox(w.Owner());
    // The hook can run more than once in a load, and giving a second box the same name would
    // throw. A further box is left unnamed but is still owned by the root.
    if (!w.Owner()->FindComponent(name))
        made->SetName(name);
    return made;
}

// When a load fails, everything that came to the root during it must go, including components no
// line of the file mentions. The first half reads a new root, which must vanish altogether. The
// second loads into an existing root, which must survive with just what it had, and with no
// reference to anything freed.
TEST_F(FormShape, FailedLoadFreesWhatTheFilesComponentsMadeOnTheWay)
{
    struct Case {
        const char* name;
        TWreckStage stage;
        const char* body;
    };
    // Each body fails after the wrecker has made a box "Extra" in the root; the root and
    // its items refer to it where the body says so.
    const Case cases[] = {
        {"made by a constructor, load fails reading", TWreckStage::Create,
         "object W: TTestWrecker\nend\nobject B: TTestBox\n Limit = -1\nend"},
        {"made by a constructor and referenced by the root, Loaded fails", TWreckStage::Create,
         "Target = Extra\nItems = < item Link = Extra end >\nobject W: TTestWrecker\nend\n"
         "object F: TTestBox\n Fragile = True\nend"},
        {"made by a setter, a reference fails", TWreckStage::Read,
         "Items = < item Link = Extra end >\nobject W: TTestWrecker\n Strike = 1\nend\nobject B: TTestBox\n Buddy = Ghost\nend"},
        {"made by an item's setter", TWreckStage::Item,
         "object W: TTestWrecker\n Items = < item Strike = 1 end >\nend\nobject B: TTestBox\n Limit = -1\nend"},
        {"made while references are set", TWreckStage::Resolve,
         "Items = < item Link = W end >\nobject W: TTestWrecker\n Victim = W\nend\nobject F: TTestBox\n Fragile = True\nend"},
        {"made by Loaded", TWreckStage::Loaded,
         "object W: TTestWrecker\nend\nobject F: TTestBox\n Fragile = True\nend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes a box with a name, which the file may refer to, and a timer without one, which can
        // be found only through the root's list of components. Both belong to the root and not to
        // the wrecker, so freeing the wrecker does not free them.
        TTestWrecker::Hook = [&](TTestWrecker& w, TWreckStage stage) {
            if (stage == c.stage) {
                MadeBy(w, "Extra");
                new TTestTimer(w.Owner());
            }
        };
        const int boxes = TTestBox::Alive;
        const int wreckers = TTestWrecker::Alive;
        // The load is expected to throw and return nothing. The delete matters only if it does
        // return, so that a failing test does not also leak the form.
        EXPECT_THROW(delete ReadComponent(FormText(c.body)), EReadError);
        EXPECT_EQ(TTestBox::Alive, boxes);
        EXPECT_EQ(TTestWrecker::Alive, wreckers);

        TTestForm root(nullptr);
        root.SetName("Root");
        TTestBox* keep = Make(&root, "Keep");
        static_cast<TTestItem*>(root.ItemList().Add())->Link = keep;
        EXPECT_THROW(LoadForm(&root, FormText(c.body)), EReadError);
        // Catches a leftover timer as well, which the counts of live boxes and wreckers do not
        // include. It must hold before the component at index 0 is looked at.
        ASSERT_EQ(root.ComponentCount(), 1);
        EXPECT_EQ(root.Components(0), keep);
        // The two boxes are the root, since a TTestForm is a TTestBox, and Keep.
        EXPECT_EQ(TTestBox::Alive, boxes + 2);
        EXPECT_EQ(TTestWrecker::Alive, wreckers);
        EXPECT_EQ(root.Target(), nullptr);
        // The items may be the original one or the file's, depending on how far the load came.
        // Either way a Link may only be null or Keep, because everything else it could have named
        // has been freed.
        for (int i = 0; i < root.ItemList().Count(); ++i)
            EXPECT_TRUE(root.ItemList().Item(i)->Link == nullptr || root.ItemList().Item(i)->Link == keep);
    }
}

// Component code may free objects the reader is still working on. The load must then notice before
// it next uses the object, end with an error if it cannot go on, and free nothing that is already
// gone. Each row runs once with a new root and once with an existing one.
TEST_F(FormShape, ComponentCodeFreeingWhatIsReadStopsTheLoadAndFreesNothingTwice)
{
    enum class Act { FreeRoot, FreeSelf, FreeB, FreeKeep, FreeVictim, ClearItems };
    struct Case {
        const char* name;
        TWreckStage stage;
        Act act;
        const char* body;
        // Part of the error, or null when the load may succeed.
        const char* error;
    };
    const char* const freed = "was freed while it was read";
    // Freeing something is an error only if the load still needs it. An item that clears its
    // collection fails when its Caption follows, but not when the next thing read is another item.
    // Freeing B drops its pending references and the load succeeds, while freeing W makes B's
    // later Target = W fail as not found. Freeing Keep disturbs nothing, so that row reports the
    // ordinary Limit error.
    const Case cases[] = {
        {"setter frees the root", TWreckStage::Read, Act::FreeRoot, "object W: TTestWrecker\n Strike = 1\nend", freed},
        {"setter frees the root, more lines follow", TWreckStage::Read, Act::FreeRoot,
         "object W: TTestWrecker\n Strike = 1\n Tag = 2\nend\nobject B: TTestBox\nend", freed},
        {"setter frees its own component", TWreckStage::Read, Act::FreeSelf,
         "object W: TTestWrecker\n Strike = 1\n Tag = 2\nend", freed},
        {"setter frees a component the root had", TWreckStage::Read, Act::FreeKeep,
         "object W: TTestWrecker\n Strike = 1\nend\nobject B: TTestBox\n Limit = -1\nend", "Limit must not be negative"},
        {"item setter clears its collection", TWreckStage::Item, Act::ClearItems,
         "object W: TTestWrecker\n Items = <\n  item\n   Strike = 1\n   Caption = 'x'\n  end>\nend", freed},
        {"item setter clears its collection, the next item is read", TWreckStage::Item, Act::ClearItems,
         "object W: TTestWrecker\n Items = <\n  item\n   Strike = 1\n  end\n  item\n   Caption = 'y'\n  end>\nend", nullptr},
        {"item setter frees the collection's component", TWreckStage::Item, Act::FreeSelf,
         "object W: TTestWrecker\n Items = <\n  item\n   Strike = 1\n  end\n  item\n  end>\nend", freed},
        {"item setter frees the root", TWreckStage::Item, Act::FreeRoot,
         "object W: TTestWrecker\n Items = <\n  item\n   Strike = 1\n   Caption = 'x'\n  end>\nend", freed},
        {"reference setter frees the root", TWreckStage::Resolve, Act::FreeRoot,
         "object W: TTestWrecker\n Victim = B\nend\nobject B: TTestBox\n Buddy = B\nend", freed},
        {"reference setter frees the root it was given", TWreckStage::Resolve, Act::FreeVictim,
         "Target = W\nobject W: TTestWrecker\n Victim = Root\nend\nobject B: TTestBox\n Target = Root\nend", freed},
        {"reference setter frees its own component, which is referred to later", TWreckStage::Resolve, Act::FreeSelf,
         "object W: TTestWrecker\n Victim = B\nend\nobject B: TTestBox\n Target = W\nend", "Component W not found"},
        {"reference setter frees a component whose references are pending", TWreckStage::Resolve, Act::FreeB,
         "object W: TTestWrecker\n Victim = B\nend\nobject B: TTestBox\n Buddy = B\n Target = W\nend", nullptr},
        {"item reference setter frees the collection's component", TWreckStage::Resolve, Act::FreeSelf,
         "object W: TTestWrecker\n Items = < item Victim = W end item Victim = W end >\nend", nullptr},
        {"Loaded frees the root", TWreckStage::Loaded, Act::FreeRoot,
         "object W: TTestWrecker\nend\nobject B: TTestBox\nend", freed},
        {"Loaded frees a component not loaded yet", TWreckStage::Loaded, Act::FreeB,
         "object W: TTestWrecker\nend\nobject B: TTestBox\nend", nullptr},
    };
    for (const Case& c : cases) {
        // Every action may destroy `w`, so nothing after the switch uses it, and the root is
        // fetched before it. The function object itself is static and survives the wrecker that
        // called it.
        TTestWrecker::Hook = [&](TTestWrecker& w, TWreckStage stage) {
            if (stage != c.stage)
                return;
            TComponent* root = w.Owner();
            switch (c.act) {
            case Act::FreeRoot:
                // Frees the wrecker too, since the root owns it, while one of its own methods or
                // its collection item's is still running.
                delete root;
                break;
            case Act::FreeSelf:
                delete &w;
                break;
            case Act::FreeB:
                delete root->FindComponent("B");
                break;
            case Act::FreeKeep:
                // The run with a new root has no Keep. The lookup then gives null, and deleting
                // null does nothing, so the row still ends at the Limit error.
                delete root->FindComponent("Keep");
                break;
            case Act::FreeVictim:
                // In the row that uses this the victim is the root itself, so the reference being
                // set is freed together with the component that holds it.
                delete w.Victim();
                break;
            case Act::ClearItems:
                // Frees the item whose setter is running at this moment.
                w.ItemList().Clear();
                break;
            }
        };
        // Compares one load with the row's expectation. Only a part of the message is looked for,
        // since the rest depends on what was being read. Other kinds of exception are not caught
        // and fail the test.
        auto check = [&](const std::function<void()>& load) {
            try {
                load();
                EXPECT_EQ(c.error, nullptr) << "loaded";
            } catch (const EReadError& e) {
                ASSERT_NE(c.error, nullptr) << e.Message();
                EXPECT_NE(e.Message().find(c.error), std::string::npos) << e.Message();
            }
        };
        const int boxes = TTestBox::Alive;
        const int wreckers = TTestWrecker::Alive;
        {
            SCOPED_TRACE(std::string(c.name) + ", new root");
            // A load that succeeds returns the root, which is deleted at once. One that fails must
            // have freed it already, or left it alone if the hook did, so both ways lead to the
            // same counts below.
            check([&] { delete ReadComponent(FormText(c.body)); });
            EXPECT_EQ(TTestBox::Alive, boxes);
            EXPECT_EQ(TTestWrecker::Alive, wreckers);
        }
        {
            SCOPED_TRACE(std::string(c.name) + ", existing root");
            // The hook may free the root or Keep during the load, so both are held by weak links,
            // which read as null afterwards. A unique_ptr would delete the root a second time.
            TWeakLink<TTestForm> root(new TTestForm(nullptr));
            root->SetName("Root");
            TWeakLink<TTestBox> keep(Make(root.Get(), "Keep"));
            check([&] { LoadForm(root.Get(), FormText(c.body)); });
            if (root && c.error) {
                // After a failed load only Keep may remain, and not even that in the row whose
                // hook freed it. Rows that succeed are left out because they add the file's
                // components.
                ASSERT_EQ(root->ComponentCount(), keep ? 1 : 0);
                // A failed load must not leave the root marked as loading or reading, or later
                // code would treat it as unfinished.
                EXPECT_TRUE(root->ComponentState().Empty());
            }
            // Does nothing when the hook has already freed the root, because the link then gives
            // null.
            delete root.Get();
            EXPECT_EQ(TTestBox::Alive, boxes);
            EXPECT_EQ(TTestWrecker::Alive, wreckers);
        }
    }
}

} // namespace formshapetest
