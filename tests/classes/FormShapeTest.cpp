// Tree shapes and loads that component code disturbs: names the format reserves, ownership
// the file cannot hold, collections read twice, failed loads with side effects, write-read-
// write stability, and component code that frees the root or what is being read.
#include "FormFixtures.h"

#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/WeakLink.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace oi;

namespace {

class FormShape : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterFormFixtures();
        LoadedLog().clear();
    }
    void TearDown() override { TTestWrecker::Hook = nullptr; }
};

std::unique_ptr<TTestForm> ReadForm(const std::string& text)
{
    std::unique_ptr<TComponent> root(ReadComponent(text));
    auto form = dynamic_cast<TTestForm*>(root.get());
    if (!form)
        throw std::runtime_error("the root is not a TTestForm");
    root.release();
    return std::unique_ptr<TTestForm>(form);
}

std::string FormText(const std::string& body) { return "object Root: TTestForm\n" + body + "\nend\n"; }

template <class T = TTestBox>
T* Make(TComponent* owner, const std::string& name, TComponent* parent = nullptr)
{
    auto made = new T(owner);
    made->SetName(name);
    if (parent)
        made->SetParentComponent(parent);
    return made;
}

// Writes, reads back and writes again: the two texts must be the same.
std::unique_ptr<TTestForm> RoundTrip(TTestForm& root)
{
    const std::string first = WriteComponent(&root);
    auto back = ReadForm(first);
    EXPECT_EQ(WriteComponent(back.get()), first);
    return back;
}

} // namespace

TEST_F(FormShape, NamesTheFormatUsesRoundTripOrAreRefusedWhenWritten)
{
    struct Case {
        const char* name;
        const char* child;
        const char* root;
        const char* refusal;
    };
    const Case cases[] = {
        {"item, the collection word", "item", "Root", nullptr},
        {"inherited", "inherited", "Root", nullptr},
        {"inline", "inline", "Root", nullptr},
        {"item in capitals", "ITEM", "Root", nullptr},
        {"end", "end", "Root", "Cannot write end: the name is reserved in form files"},
        {"object in another case", "OBJECT", "Root", "Cannot write OBJECT: the name is reserved in form files"},
        {"nil, the empty reference", "Nil", "Root", "Cannot write Nil: the name is reserved in form files"},
        {"root named end", "A", "End", "Cannot write End: the name is reserved in form files"},
        {"root named nil", "A", "nil", "Cannot write nil: the name is reserved in form files"},
        {"the root's name in another case", "rOOT", "Root", "Cannot write rOOT: the root is named Root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestForm root(nullptr);
        root.SetName(c.root);
        TTestBox* child = Make(&root, c.child, &root);
        root.SetTarget(child);
        static_cast<TTestItem*>(root.ItemList().Add())->Link = child;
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
        TComponent* found = back->FindComponent(c.child);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(back->Target(), found);
        EXPECT_EQ(back->ItemList().Item(0)->Link, found);
    }
}

TEST_F(FormShape, ComponentsTheRootDoesNotOwnAreRefusedWhenWritten)
{
    struct Case {
        const char* name;
        // Returns what the root does not free.
        std::function<std::unique_ptr<TComponent>(TTestForm&)> build;
        const char* refusal;
    };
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
        std::unique_ptr<TComponent> loose = c.build(root);
        try {
            WriteComponent(&root);
            ADD_FAILURE() << "written";
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), c.refusal);
        }
    }
}
