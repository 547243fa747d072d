// Weak links: cleared when their component is freed, in whichever order holder and
// component go, through copies, moves and reassignment.
#include "platform/classes/WeakLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace oi;

namespace {

// Counts the notifications it gets: linking must not disturb a component's own.
class TNoted : public TComponent {
public:
    using TComponent::TComponent;
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        ++Notes;
    }
    int Notes = 0;
};

// A component that holds a weak link to another, as a window holds what it shows.
class THolder : public TComponent {
public:
    using TComponent::TComponent;
    TWeakLink<TNoted> Shown;
};

} // namespace

TEST(WeakLink, ClearsWhenTheComponentGoesAndLeavesNothingWhenItGoesFirst)
{
    enum class First { Component, Link };
    for (First first : {First::Component, First::Link}) {
        SCOPED_TRACE(first == First::Component ? "component first" : "link first");
        auto component = std::make_unique<TNoted>(nullptr);
        auto link = std::make_unique<TWeakLink<TNoted>>(component.get());
        EXPECT_EQ(link->Get(), component.get());
        EXPECT_TRUE(*link);
        if (first == First::Component) {
            component.reset();
            EXPECT_EQ(link->Get(), nullptr);
            EXPECT_FALSE(*link);
            link.reset();
        } else {
            link.reset();
            // The component no longer lists the link: freeing it reaches no freed memory.
            component.reset();
        }
    }
}

TEST(WeakLink, SiblingsFreedByTheirOwnerInEitherOrder)
{
    for (bool holderFirst : {true, false}) {
        SCOPED_TRACE(holderFirst ? "holder created first" : "component created first");
        auto root = std::make_unique<TComponent>(nullptr);
        THolder* holder = nullptr;
        TNoted* shown = nullptr;
        if (holderFirst) {
            holder = new THolder(root.get());
            shown = new TNoted(root.get());
        } else {
            shown = new TNoted(root.get());
            holder = new THolder(root.get());
        }
        holder->Shown = shown;
        EXPECT_EQ(holder->Shown.Get(), shown);
        // The owner frees the last first: one order frees the holder first, the other the component.
        root.reset();
    }
}

TEST(WeakLink, CopiesMovesAndReassignmentFollowTheirOwnComponent)
{
    auto a = std::make_unique<TNoted>(nullptr);
    auto b = std::make_unique<TNoted>(nullptr);
    TWeakLink<TNoted> link(a.get());
    TWeakLink<TNoted> copy(link);
    TWeakLink<TNoted> moved(std::move(copy));
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(moved.Get(), a.get());

    TWeakLink<TNoted> assigned;
    assigned = link;
    link = b.get();
    EXPECT_EQ(link.Get(), b.get());
    EXPECT_EQ(assigned.Get(), a.get());

    TWeakLink<TNoted> taken;
    taken = std::move(assigned);
    EXPECT_EQ(assigned.Get(), nullptr);
    taken = taken;
    taken = std::move(taken);
    EXPECT_EQ(taken.Get(), a.get());

    a.reset();
    EXPECT_EQ(moved.Get(), nullptr);
    EXPECT_EQ(taken.Get(), nullptr);
    EXPECT_EQ(link.Get(), b.get());

    // A link reassigned away from a component leaves it: freeing it later clears nothing else.
    TWeakLink<TNoted> other(b.get());
    other.Reset(nullptr);
    EXPECT_EQ(other.Get(), nullptr);
    other = b.get();
    b.reset();
    EXPECT_EQ(link.Get(), nullptr);
    EXPECT_EQ(other.Get(), nullptr);
}

TEST(WeakLink, TheComponentHearsNothingOfItsLinks)
{
    TNoted component(nullptr);
    {
        TWeakLink<TNoted> first(&component);
        TWeakLink<TNoted> second = first;
        second.Reset();
    }
    EXPECT_EQ(component.Notes, 0);
}

TEST(WeakLink, ManyLinksToOneComponentAllClear)
{
    auto component = std::make_unique<TNoted>(nullptr);
    std::vector<TWeakLink<TComponent>> links(50, TWeakLink<TComponent>(component.get()));
    links.erase(links.begin() + 10, links.begin() + 20);
    component.reset();
    for (const auto& link : links)
        EXPECT_EQ(link.Get(), nullptr);
}
