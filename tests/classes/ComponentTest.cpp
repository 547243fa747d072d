// Owner tree, naming rules, FindComponent, free notification and Loaded.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/PropAccess.h"
#include "platform/typinfo/Publish.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

using namespace oi;

// Two classes of one name in different namespaces.
namespace left {
// Checks how components own, name and notify one another, and how classes are looked up by name.
// TProbe records its destruction, the notifications it gets and its Loaded calls, and the tests
// read these records after changing the tree. The longer tests repeat each change on a plain map
// or vector and compare the tree with it. Two things outlive a test: gDestroyed, cleared by the
// test that reads it, and the class registry. The test of the two TTwin classes has to start with
// neither registered, and ends with right::TTwin registered and left::TTwin withdrawn.
class TTwin : public oi::TComponent {
    OI_DECLARE_CLASS(TTwin, oi::TComponent)
public:
    using TComponent::TComponent;
};
OI_PUBLISH(TTwin, cls) {}
} // namespace left
namespace right {
class TTwin : public oi::TComponent {
    OI_DECLARE_CLASS(TTwin, oi::TComponent)
public:
    using TComponent::TComponent;
};
OI_PUBLISH(TTwin, cls) {}
} // namespace right

namespace {

// Names in the order their probes were destroyed. Probes of other tests write here as well, so a
// test has to clear it before comparing.
std::vector<std::string> gDestroyed;

class TProbe : public TComponent {
    OI_DECLARE_CLASS(TProbe, TComponent)
public:
    using TComponent::TComponent;
    // The name can still be read here, since the TComponent part is destroyed after this body.
    // That also puts an owner's name ahead of those of the components it frees.
    ~TProbe() override { gDestroyed.push_back(Name()); }
    // Passes the call to the base class first, then drops Watched if that component is going, then
    // logs the call. Seen keeps plain pointers, so an entry for a removed component is good for
    // comparing addresses, not for following.
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == Watched)
            Watched = nullptr;
        Seen.emplace_back(component, operation);
    }
    void Loaded() override
    {
        TComponent::Loaded();
        ++LoadedCalls;
    }
    // A reference without ownership, set directly by a test. It turns null on opRemove only if the
    // watched component was told about this probe through FreeNotification, or notifies it as its
    // owner.
    TComponent* Watched = nullptr;
    std::vector<std::pair<TComponent*, TOperation>> Seen;
    int LoadedCalls = 0;
};

OI_PUBLISH(TProbe, cls) {}

// With an owner the probe is freed by that owner; with a null owner the caller has to delete it.
// The name is given after the probe has joined its owner, so SetName checks it against the
// siblings already there.
TProbe* NewProbe(TComponent* owner, const std::string& name)
{
    auto p = new TProbe(owner);
    p->SetName(name);
    return p;
}

} // namespace

TEST(Component, OwnerKeepsOrderAndFreesWhatItOwns)
{
    gDestroyed.clear();
    auto root = NewProbe(nullptr, "Root");
    auto a = NewProbe(root, "A");
    NewProbe(root, "B");
    NewProbe(a, "A1");
    // A1 belongs to A, so the count for Root covers its direct children A and B alone.
    ASSERT_EQ(root->ComponentCount(), 2);
    EXPECT_EQ(root->Components(0), a);
    EXPECT_EQ(root->Components(1)->Name(), "B");
    EXPECT_EQ(a->Owner(), root);
    EXPECT_EQ(root->Components(1)->ComponentIndex(), 1);
    EXPECT_THROW(root->Components(2), EListError);
    // Root logs itself, then frees B before A, and A logs itself before freeing A1: Root, B, A,
    // A1.
    delete root;
    // A destructor's own body runs first; then its owned components go, last first.
    EXPECT_EQ(gDestroyed, (std::vector<std::string>{"Root", "B", "A", "A1"}));
}

TEST(Component, FreeingAnOwnedComponentLeavesTheOwnersList)
{
    // On the stack, so it frees B when the test ends. If A stayed in the list after its deletion,
    // it would be freed a second time here.
    TComponent root(nullptr);
    auto a = NewProbe(&root, "A");
    NewProbe(&root, "B");
    delete a;
    EXPECT_EQ(root.ComponentCount(), 1);
    EXPECT_EQ(root.FindComponent("A"), nullptr);
    EXPECT_NE(root.FindComponent("b"), nullptr);
}

// Runs the table on one component b, which carries its last accepted name from case to case, while
// sibling a holds Button1 to provoke the clash.
TEST(Component, NamingRules)
{
    TComponent root(nullptr);
    auto a = NewProbe(&root, "Button1");
    auto b = NewProbe(&root, "");
    struct Case {
        const char* name;
        const char* error; // empty: accepted
    };
    // BUTTON1 clashes with Button1 because case is ignored, and NiL is reserved for the same
    // reason. Ending shows that a reserved word counts as a whole name, not as a beginning.
    for (Case c : std::initializer_list<Case>{
             {"1abc", "'1abc' is not a valid component name"},
             {"a b", "'a b' is not a valid component name"},
             {"BUTTON1", "A component named BUTTON1 already exists"},
             {"end", "'end' is reserved and cannot name a component"},
             {"NiL", "'NiL' is reserved and cannot name a component"},
             {"Object", "'Object' is reserved and cannot name a component"},
             {"Ending", ""},
             {"Edit_2", ""},
             {"", ""}}) {
        // A refused name has to leave the old one in place, so it is kept for the comparison in
        // the catch block.
        std::string before = b->Name();
        try {
            b->SetName(c.name);
            // Reached when the name was accepted, so a row that expects an error fails here.
            EXPECT_STREQ(c.error, "") << c.name;
            EXPECT_EQ(b->Name(), c.name);
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), c.error);
            EXPECT_EQ(b->Name(), before);
        }
    }
    a->SetName("button1"); // renaming itself with another case is fine
    EXPECT_EQ(root.FindComponent("BUTTON1"), a);
    a->SetName("Other");
    EXPECT_EQ(root.FindComponent("Button1"), nullptr);
    EXPECT_EQ(root.FindComponent("other"), a);
    // The last row left b without a name, yet looking for an empty name must not find it.
    EXPECT_EQ(root.FindComponent(""), nullptr);
}

// Each new name is checked against the siblings. A plain scan would need about 5000 * 4999 / 2, or
// 12.5 million, comparisons to build this list. No time limit is asserted.
TEST(Component, FindComponentScalesToThousands)
{
    TComponent root(nullptr);
    for (int i = 0; i < 5000; ++i)
        NewProbe(&root, "Item" + std::to_string(i));
    EXPECT_EQ(root.FindComponent("ITEM4999")->Name(), "Item4999");
    EXPECT_EQ(root.FindComponent("Item5000"), nullptr);
}

// Names added, changed (case only, or to another name) and freed in a random order, through
// the growth of the owner's name index and the removals inside its runs: the names of each
// step, and every 20 steps every name ever used, are found as a map of the upper-cased names says.
TEST(Component, FindComponentFollowsRandomAddsRenamesAndFrees)
{
    // A fixed seed gives the same sequence on each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(5);
    TComponent root(nullptr);
    std::map<std::string, TComponent*> model; // upper-cased name -> component
    std::vector<TComponent*> owned;
    std::vector<std::string> everUsed;
    // Numbers are not reused, so a generated name cannot clash with a living component and make
    // SetName throw.
    int next = 0;
    // ASSERT_EQ leaves this lambda, not the test, so later steps still run after a mismatch.
    auto expectFound = [&](const std::string& name, int step) {
        const auto found = model.find(UpperCase(name));
        ASSERT_EQ(root.FindComponent(name), found == model.end() ? nullptr : found->second) << name << " at " << step;
    };
    for (int step = 0; step < 3000; ++step) {
        std::vector<std::string> touched;
        const unsigned op = random() % 10;
        // In each 1000 steps the first 600 add with a chance of 5 in 10 and the rest with 2 in 10,
        // against 3 in 10 for freeing, so the list tends to grow and then shrink. An empty list
        // forces an add, as there is nothing to rename or free.
        if (owned.empty() || (step % 1000 < 600 ? op < 5 : op < 2)) {
            touched.push_back("Item" + std::to_string(next++));
            owned.push_back(NewProbe(&root, touched.back()));
            model[UpperCase(touched.back())] = owned.back();
        } else {
            const size_t at = random() % owned.size();
            TComponent* chosen = owned[at];
            // The old name is noted before the change, so the check below also looks for a name
            // that should be gone.
            touched.push_back(chosen->Name());
            model.erase(UpperCase(chosen->Name()));
            if (op < 7) {
                // An odd op changes the case alone, where old and new spelling must both find the
                // component; an even one gives a new name.
                touched.push_back(op % 2 ? LowerCase(chosen->Name()) : "Renamed" + std::to_string(next++));
                chosen->SetName(touched.back());
                model[UpperCase(touched.back())] = chosen;
            } else {
                owned.erase(owned.begin() + static_cast<long>(at));
                delete chosen;
            }
        }
        everUsed.insert(everUsed.end(), touched.begin(), touched.end());
        // The names of this step at once, and every name ever used now and then.
        for (const std::string& name : step % 20 == 0 ? everUsed : touched)
            expectFound(name, step);
    }
}

// Long lists index themselves; removing from anywhere keeps the order of the rest.
TEST(Component, LongOwnerListsKeepOrderThroughRemovalsAnywhere)
{
    TComponent root(nullptr);
    std::vector<TComponent*> expected;
    for (int i = 0; i < 300; ++i)
        expected.push_back(NewProbe(&root, "Item" + std::to_string(i)));
    // Each position applies to the list as it then is. After removing 150 and 0 from 300 entries,
    // 298 are left, so 297 is the last one.
    for (size_t at : {150u, 0u, 297u, 40u, 41u, 1u}) {
        TComponent* gone = expected[at];
        expected.erase(expected.begin() + static_cast<long>(at));
        // Odd positions leave the list through the destructor, even ones through RemoveComponent;
        // both must close the gap in the same way.
        if (at % 2)
            delete gone;
        else {
            root.RemoveComponent(gone);
            delete gone;
        }
    }
    TComponent* moved = expected[100];
    root.RemoveComponent(moved);
    root.InsertComponent(moved); // rejoins at the end
    expected.erase(expected.begin() + 100);
    expected.push_back(moved);
    // 300 less the six removed gives 294. A wrong count stops the test before the loop asks for an
    // index that is not there.
    ASSERT_EQ(root.ComponentCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(root.Components(static_cast<int>(i)), expected[i]) << i;
        ASSERT_EQ(expected[i]->ComponentIndex(), static_cast<int>(i)) << i;
    }
}

// A freed component tells its holders last linked first, whatever was unlinked meanwhile.
TEST(Component, FreeNotificationsGoLastLinkedFirst)
{
    std::vector<TComponent*> told;
    struct TListener : TComponent {
        std::vector<TComponent*>* Log;
        TComponent* Target;
        TListener(std::vector<TComponent*>* log, TComponent* target) : TComponent(nullptr), Log(log), Target(target) {}
        void Notification(TComponent* component, TOperation operation) override
        {
            // Target is compared by address and not followed, since it is being destroyed at this
            // moment.
            if (operation == opRemove && component == Target)
                Log->push_back(this);
        }
    };
    auto target = new TComponent(nullptr);
    std::vector<TListener*> holders;
    for (int i = 0; i < 100; ++i) {
        holders.push_back(new TListener(&told, target));
        target->FreeNotification(holders.back());
    }
    target->FreeNotification(holders[10]); // linking twice keeps the first place
    std::vector<TComponent*> expected;
    // Leaves out 3, 10, 17 and so on up to 94, the holders unlinked below, so 86 of 100 are
    // expected. Holder 10 is among them: it was linked twice, yet one removal has to silence it.
    for (int i = 99; i >= 0; --i)
        if (i % 7 != 3)
            expected.push_back(holders[static_cast<size_t>(i)]);
    for (size_t i = 3; i < holders.size(); i += 7) {
        // A link can be cut from either end, so the loop alternates between holder and target.
        if (i % 2)
            holders[i]->RemoveFreeNotification(target);
        else
            target->RemoveFreeNotification(holders[i]);
    }
    delete target;
    EXPECT_EQ(told, expected);
    for (TListener* holder : holders)
        delete holder; // their links to the target went with it
}

TEST(Component, InsertingMovesBetweenOwnersAndRefusesCycles)
{
    TComponent a(nullptr), b(nullptr);
    auto c = NewProbe(&a, "C");
    b.InsertComponent(c);
    EXPECT_EQ(a.ComponentCount(), 0);
    EXPECT_EQ(b.FindComponent("C"), c);
    // b owns c, so c owning b would close a ring in which each has to free the other.
    EXPECT_THROW(c->InsertComponent(&b), EComponentError);
    NewProbe(&a, "C");
    // The move is refused because a now has its own C. The refusal must come before c leaves b, as
    // the next line checks.
    EXPECT_THROW(a.InsertComponent(c), EComponentError);
    EXPECT_EQ(c->Owner(), &b);
}

TEST(Component, FreeNotificationTellsHoldersInBothDirections)
{
    auto holder = NewProbe(nullptr, "Holder");
    auto target = NewProbe(nullptr, "Target");
    holder->Watched = target;
    target->FreeNotification(holder);
    delete target;
    EXPECT_EQ(holder->Watched, nullptr);

    auto other = NewProbe(nullptr, "Other");
    other->Watched = holder;
    holder->FreeNotification(other);
    other->RemoveFreeNotification(holder);
    delete holder; // other asked to stop listening: no notification, no dangling link
    // Nobody told other, so Watched keeps the old address. It is compared with null and must not
    // be followed.
    EXPECT_EQ(other->Watched != nullptr, true);
    delete other;
}

TEST(Component, OwnerHearsInsertAndRemove)
{
    auto owner = NewProbe(nullptr, "Owner");
    auto child = new TComponent(owner);
    // Gives the child back without freeing it, so the test deletes it itself.
    owner->RemoveComponent(child);
    ASSERT_EQ(owner->Seen.size(), 2u);
    EXPECT_EQ(owner->Seen[0], std::make_pair(child, opInsert));
    EXPECT_EQ(owner->Seen[1], std::make_pair(child, opRemove));
    delete child;
    delete owner;
}

TEST(Component, StateAndPublishedProperties)
{
    TProbe p(nullptr);
    p.SetLoading(true);
    EXPECT_TRUE(p.ComponentState().Contains(csLoading));
    p.Loaded();
    EXPECT_FALSE(p.ComponentState().Contains(csLoading));
    PPropInfo tag = GetPropInfo(&p, "tag");
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->HasDefault);
    SetOrdProp(&p, tag, 12);
    EXPECT_EQ(p.Tag(), 12);
    PPropInfo name = GetPropInfo(&p, "Name");
    SetStrProp(&p, name, "Probe1");
    EXPECT_EQ(p.Name(), "Probe1");
    EXPECT_FALSE(IsStoredProp(&p, name));
    // Writing the property runs the same naming check as SetName.
    EXPECT_THROW(SetStrProp(&p, name, "9"), EComponentError);
}

TEST(ClassRegistry, PublishedClassesAreKnownByNameWithoutRegistering)
{
    EXPECT_EQ(FindClass("tprobe"), TProbe::StaticClass());
    EXPECT_EQ(GetClass("TComponent"), TComponent::StaticClass());
    RegisterClass(TProbe::StaticClass());
    // Registering the same class again is accepted and changes nothing.
    RegisterClass(TProbe::StaticClass());
    EXPECT_EQ(FindClass("TProbe"), TProbe::StaticClass());
    EXPECT_EQ(GetClass("TNothing"), nullptr);
    try {
        FindClass("TNothing");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TNothing not found: a class is known to form files once its .cpp file publishes "
                               "it (OI_PUBLISH) and is linked into the program, or after RegisterClass");
    }
    TComponent owner(nullptr);
    // The new object joins the given owner, which frees it at the end of the test.
    TObject* made = FindClass("TProbe")->CreateInstance(&owner);
    EXPECT_EQ(made->ClassType(), TProbe::StaticClass());
    EXPECT_EQ(owner.ComponentCount(), 1);
    UnRegisterClass(TProbe::StaticClass());
    EXPECT_EQ(GetClass("TProbe"), nullptr) << "withdrawn although published";
    // Puts the class back after the withdrawal, so later lookups in this process find it.
    RegisterClass(TProbe::StaticClass());
    EXPECT_EQ(GetClass("TProbe"), TProbe::StaticClass());
}

TEST(ClassRegistry, PublishedClassesSharingANameWaitForARegistration)
{
    try {
        FindClass("TTwin");
        FAIL() << "one of two same-named classes was chosen";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TTwin not found: several published classes have that name; register the one "
                               "form files should make with RegisterClass");
    }
    RegisterClass(right::TTwin::StaticClass());
    EXPECT_EQ(FindClass("TTwin"), right::TTwin::StaticClass());
    // While one class is registered under a name, another class of that name is refused.
    EXPECT_THROW(RegisterClass(left::TTwin::StaticClass()), EComponentError);
    UnRegisterClass(right::TTwin::StaticClass());
    EXPECT_EQ(GetClass("TTwin"), left::TTwin::StaticClass()) << "the other is the one published class left";
    // This is accepted because left::TTwin is merely published, not registered, so it does not
    // block the name.
    RegisterClass(right::TTwin::StaticClass());
    UnRegisterClass(left::TTwin::StaticClass());
    EXPECT_EQ(GetClass("TTwin"), right::TTwin::StaticClass());
}

namespace {

class TFieldForm : public TComponent {
    OI_DECLARE_CLASS(TFieldForm, TComponent)
public:
    using TComponent::TComponent;
    // Takes a component named Probe1 if it is a TProbe; one of another class leaves the field
    // null.
    TProbe* Probe1 = nullptr;
    TComponent* Anything = nullptr;
};
OI_PUBLISH(TFieldForm, cls)
{
    // The strings are the names matched against owned components, so they decide which component
    // lands in which member.
    cls.Field("Probe1", &TFieldForm::Probe1).Field("Anything", &TFieldForm::Anything);
}

} // namespace

TEST(Component, PublishedFieldsFollowTheOwnedComponentOfTheirName)
{
    TFieldForm form(nullptr);
    auto probe = NewProbe(&form, "probe1"); // names match ignoring ASCII case
    EXPECT_EQ(form.Probe1, probe);
    probe->SetName("Other");
    EXPECT_EQ(form.Probe1, nullptr);
    probe->SetName("Anything");
    EXPECT_EQ(form.Anything, probe);
    delete probe;
    EXPECT_EQ(form.Anything, nullptr);

    // A component of another class does not fit the field: it stays null.
    auto plain = new TComponent(&form);
    plain->SetName("Probe1");
    EXPECT_EQ(form.Probe1, nullptr);
    EXPECT_EQ(form.FindComponent("Probe1"), plain);
    TComponent elsewhere(nullptr);
    auto moved = NewProbe(&elsewhere, "Probe1");
    // Frees the name first; otherwise inserting a second Probe1 would be refused.
    plain->SetName("");
    // The component arrives already named, so the field has to be filled on joining the form and
    // not just on renaming.
    form.InsertComponent(moved);
    EXPECT_EQ(form.Probe1, moved);
    elsewhere.InsertComponent(moved);
    EXPECT_EQ(form.Probe1, nullptr);
}
