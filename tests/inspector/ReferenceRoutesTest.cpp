// References through the three routes a person or a host sets them by: the type information
// (SetObjectProp), the engine's write and the inspector window. Each one either saves and reads
// back to the same component, or is refused at the set with the old value kept; one that
// becomes unsavable later makes the writer raise naming the property.
#include "InspectorFixture.h"

#include "platform/classes/Collection.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/rtl/Conversions.h"
#include "platform/typinfo/Publish.h"

#include <QApplication>

#include <algorithm>
#include <functional>

namespace inspectortest {

// An item with a reference and items of its own.
class TLinkItem : public TCollectionItem {
    OI_DECLARE_CLASS(TLinkItem, TCollectionItem)
public:
    // Items of this class hold a collection of the same class, so nesting can go to any depth. The
    // recursion ends because a new collection starts empty.
    explicit TLinkItem(TCollection* collection) : TCollectionItem(collection), FItems(TLinkItem::StaticClass(), this) {}
    // Const itself, but the collection it returns can be changed: callers add items through the
    // pointer. The item keeps ownership.
    TCollection* Items() const { return const_cast<TCollection*>(&FItems); }
    TComponent* Target = nullptr;

private:
    TCollection FItems;
};

// A sub-object with a reference, knowing the component it is stored in.
class TLinkSub : public TPersistent {
    OI_DECLARE_CLASS(TLinkSub, TPersistent)
public:
    explicit TLinkSub(TPersistent* holder) : FHolder(holder) {}
    // Leads from the sub-object to its component, and from there to the root that decides whether
    // a reference can be saved.
    TPersistent* GetOwner() const override { return FHolder; }
    TComponent* Target = nullptr;

private:
    TPersistent* FHolder;
};

// Offers a reference directly, in its items, in their items and in a sub-object, so that one
// component covers every place the test sets.
class TLinkHolder : public TComponent {
    OI_DECLARE_CLASS(TLinkHolder, TComponent)
public:
    // The members receive this while the component is still under construction, so they may keep
    // the pointer but not use the component yet.
    explicit TLinkHolder(TComponent* owner) : TComponent(owner), FItems(TLinkItem::StaticClass(), this), FSub(this) {}
    TCollection* Items() const { return const_cast<TCollection*>(&FItems); }
    TLinkSub* Sub() const { return const_cast<TLinkSub*>(&FSub); }
    TComponent* Buddy = nullptr;

private:
    TCollection FItems;
    TLinkSub FSub;
};

OI_PUBLISH(TLinkItem, cls)
{
    cls.Property("Target", &TLinkItem::Target).ReadOnly("Items", &TLinkItem::Items);
}
OI_PUBLISH(TLinkSub, cls)
{
    cls.Property("Target", &TLinkSub::Target);
}
OI_PUBLISH(TLinkHolder, cls)
{
    // Items and Sub cannot be replaced, only filled in place. Buddy is writable, as is Target in
    // the other two classes, since the test sets them by these names.
    cls.Property("Buddy", &TLinkHolder::Buddy).ReadOnly("Items", &TLinkHolder::Items).ReadOnly("Sub", &TLinkHolder::Sub);
}

namespace {

// Two forms: C, B and the non-visual NV (owning S) on the first, X on the second; Loose has
// no owner. C's Buddy, its item's, its nested item's and its Sub's Target all start at B.
struct TWorld {
    // The forms are declared before the components because members are initialised in this order
    // and Make needs a living owner. The raw pointers below own nothing.
    std::unique_ptr<TForm> Root1 = std::make_unique<TForm>(nullptr);
    std::unique_ptr<TForm> Root2 = std::make_unique<TForm>(nullptr);
    std::unique_ptr<TLinkHolder> Loose = std::make_unique<TLinkHolder>(nullptr);
    TLinkHolder* C = Make(Root1.get(), "C");
    TLinkHolder* B = Make(Root1.get(), "B");
    TLinkHolder* NV = Make(Root1.get(), "NV");
    // Owned by NV and not by the form, which makes S the target that sits one level too deep.
    TLinkHolder* S = Make(NV, "S");
    TLinkHolder* X = Make(Root2.get(), "X");
    // Set in the constructor body, since the items can be added only once C exists.
    TLinkItem* Item = nullptr;
    TLinkItem* Nested = nullptr;

    TWorld()
    {
        // A reference to a component of another form has to be written with that form's name, so
        // both forms get one, and the names differ.
        Root1->SetName("LinkRoot1");
        Root2->SetName("LinkRoot2");
        Loose->SetName("Loose");
        Item = static_cast<TLinkItem*>(C->Items()->Add());
        Nested = static_cast<TLinkItem*>(Item->Items()->Add());
        // B is the old value in all four places; a refused set is recognised by B still being
        // there.
        C->Buddy = Item->Target = Nested->Target = C->Sub()->Target = B;
    }
    // Runs before the members are destroyed, so B's owner can still be asked. While a form owns B,
    // that form deletes it, and deleting it here as well would free it twice.
    ~TWorld()
    {
        // B may have been taken out of the root.
        if (!B->Owner())
            delete B;
    }
    static TLinkHolder* Make(TComponent* owner, const char* name)
    {
        auto* made = new TLinkHolder(owner);
        made->SetName(name);
        return made;
    }
};

// Refused means that the set fails with a message, NotOffered that the inspector's list lacks the
// name, and NoRow that the inspector is not tried, as the place has no row of its own.
enum class TOutcome { Refused, Saves, NotOffered, NoRow };
// Unscoped because the values index both RouteNames and a case's outcomes; the three must keep the
// same order.
enum TRoute { rtTypeInfo, rtEngine, rtInspector };
const char* const RouteNames[] = {"type information", "engine", "inspector"};

// Where a reference lives: C, its item, its nested item, its Sub; found again in a copy.
enum class THolder { Buddy, Item, Nested, Sub };

// The component must be a TLinkHolder, and the item places need one item at each level. TWorld
// adds them, and a copy has them only if the items were read back.
TPersistent* HolderIn(TComponent* c, THolder holder)
{
    auto* box = static_cast<TLinkHolder*>(c);
    switch (holder) {
    case THolder::Buddy: return box;
    case THolder::Sub: return box->Sub();
    case THolder::Item: return box->Items()->Items(0);
    case THolder::Nested: return static_cast<TLinkItem*>(box->Items()->Items(0))->Items()->Items(0);
    }
    return nullptr;
}

const char* PropOf(THolder holder) { return holder == THolder::Buddy ? "Buddy" : "Target"; }

} // namespace

TEST_F(TInspectorTest, EveryReferenceSavesAndReadsBackOrIsRefusedAtTheSet)
{
    struct TCase {
        const char* name;
        THolder holder;
        // A function and not a pointer, because each route builds its own world and the target
        // exists only then.
        std::function<TComponent*(TWorld&)> target;
        TOutcome outcome[3]; // by route
        std::function<void(TWorld&)> after = nullptr;
        std::function<TForm*(TWorld&)> saved = [](TWorld& w) { return w.Root1.get(); };
        // Empty means that writing must succeed; otherwise the writer's message has to match in
        // full.
        std::string writeRefusal = ""; // the writer's message when it must refuse
    };
    using enum TOutcome;
    auto s = [](TWorld& w) -> TComponent* { return w.S; };
    auto b = [](TWorld& w) -> TComponent* { return w.B; };
    // The outcomes stand in the order type information, engine, inspector. The component of
    // another root shows why they are kept apart: the first route accepts it, the second refuses
    // it and the third does not offer it.
    const TCase cases[] = {
        {"an item's reference to what a non-visual member owns", THolder::Item, s, {Refused, Refused, NoRow}},
        {"a nested item's reference to the same", THolder::Nested, s, {Refused, Refused, NoRow}},
        {"a sub-object's reference to the same", THolder::Sub, s, {Refused, Refused, NoRow}},
        {"a reference to what a non-visual member owns", THolder::Buddy, s, {Refused, Refused, NotOffered}},
        {"a reference to a component of another root", THolder::Buddy, [](TWorld& w) -> TComponent* { return w.X; },
         {Saves, Refused, NotOffered}},
        {"a reference to a component without owner", THolder::Buddy, [](TWorld& w) -> TComponent* { return w.Loose.get(); },
         {Refused, Refused, NotOffered}},
        {"a reference to the root's component, which the root then lets go", THolder::Buddy, b, {Saves, Saves, Saves},
         [](TWorld& w) { w.Root1->RemoveComponent(w.B); }, [](TWorld& w) { return w.Root1.get(); },
         "Cannot write Buddy of C: it refers to B, which is outside the root and of no form that form files can name"},
        {"a reference to the root's component, then the holder moves to another root", THolder::Buddy, b,
         {Saves, Saves, Saves}, [](TWorld& w) { w.Root2->InsertComponent(w.C); }, [](TWorld& w) { return w.Root2.get(); }},
        {"a reference to the root", THolder::Buddy, [](TWorld& w) -> TComponent* { return w.Root1.get(); },
         {Saves, Saves, NotOffered}},
        {"an item's reference to the root's component", THolder::Item, [](TWorld& w) -> TComponent* { return w.NV; },
         {Saves, Saves, NoRow}},
        {"a nested item's reference to the root's component", THolder::Nested, [](TWorld& w) -> TComponent* { return w.NV; },
         {Saves, Saves, NoRow}},
        {"a sub-object's reference to the root's component", THolder::Sub, [](TWorld& w) -> TComponent* { return w.NV; },
         {Saves, Saves, NoRow}},
    };
    for (const TCase& c : cases)
        for (TRoute route : {rtTypeInfo, rtEngine, rtInspector}) {
            if (c.outcome[route] == NoRow)
                continue;
            SCOPED_TRACE(std::string(c.name) + ", through the " + RouteNames[route]);
            // The inspector reports failures into this shared list, so it is emptied for the first
            // message to belong to this pass.
            Errors->Messages.clear();
            // New for every route, since a pass changes references and may move components between
            // owners.
            TWorld w;
            TComponent* target = c.target(w);
            TPersistent* holder = HolderIn(w.C, c.holder);
            PPropInfo prop = GetPropInfo(holder, PropOf(c.holder));
            ASSERT_NE(prop, nullptr);
            std::string refusal;
            if (route == rtTypeInfo) {
                try {
                    SetObjectProp(holder, prop, target);
                } catch (const Exception& e) {
                    refusal = e.Message();
                }
            } else if (route == rtEngine) {
                std::string shown;
                try {
                    // The engine takes values as text, and a reference travels as the decimal
                    // number of its address.
                    AssignPropertyText(holder, prop->Name, IntToStr(reinterpret_cast<intptr_t>(target)), prop, shown);
                } catch (const Exception& e) {
                    refusal = e.Message();
                }
            } else {
                PC->Inspect(w.C);
                PlaceOn(prop->Name);
                auto* combo = static_cast<TCustomComboBox*>(Window()->ActiveEditor());
                ASSERT_NE(combo, nullptr);
                const std::vector<std::string> offered = Entries(combo->Items());
                const bool isOffered = std::find(offered.begin(), offered.end(), target->Name()) != offered.end();
                EXPECT_EQ(isOffered, c.outcome[route] != NotOffered);
                if (isOffered) {
                    Choose(combo, target->Name());
                    ClickAway();
                } else {
                    // Closes the list without a choice, so the old value is left alone.
                    combo->Hide();
                }
                if (!Errors->Messages.empty())
                    refusal = Errors->Messages[0];
            }
            TComponent* held = static_cast<TComponent*>(GetObjectProp(holder, prop));
            if (c.outcome[route] != Saves) {
                EXPECT_EQ(held, w.B) << "the old value stays";
                if (c.outcome[route] == Refused) {
                    EXPECT_NE(refusal, "") << "refused with a message";
                    // Type information and the inspector must name the property in the refusal;
                    // from the engine any message will do.
                    EXPECT_TRUE(route == rtEngine || refusal.find(prop->Name) != std::string::npos) << refusal;
                }
                // The window still refers to C, which dies with the world at the end of this pass,
                // so it is moved to the fixture's sample first.
                PC->Inspect(Sample);
                continue;
            }
            EXPECT_EQ(refusal, "");
            EXPECT_EQ(held, target);
            // Also has to come before the next step, which may change the owner of a component the
            // window is showing.
            PC->Inspect(Sample);
            if (c.after)
                c.after(w);
            TForm* root = c.saved(w);
            std::string text;
            try {
                text = WriteComponent(root);
            } catch (const EComponentError& e) {
                // A case that expects no refusal has an empty text here, so an unexpected error
                // from the writer fails the comparison. Nothing was written, so there is nothing
                // to read back.
                EXPECT_EQ(e.Message(), c.writeRefusal);
                continue;
            }
            EXPECT_EQ(c.writeRefusal, "") << "written:\n" << text;
            // The copy's names are the original's: its form stands beside the original.
            std::unique_ptr<TComponent> back(ReadComponent(text));
            TComponent* copyOfC = back->FindComponent("C");
            ASSERT_NE(copyOfC, nullptr);
            // The property information taken from the original fits the copy, as both are of the
            // same class. NV is expected back as the copy's NV and the root as the copy itself.
            // After C has moved to the second form, B belongs to no saved root and is expected as
            // the same object.
            auto* read = static_cast<TComponent*>(GetObjectProp(HolderIn(copyOfC, c.holder), prop));
            // A component of the saved root reads back as its copy, any other as itself.
            TComponent* expected = target == root ? back.get() : target->Owner() == root ? back->FindComponent(target->Name()) : target;
            ASSERT_NE(expected, nullptr);
            EXPECT_EQ(read, expected) << text;
        }
}

} // namespace inspectortest
