#pragma once
// TWeakLink: a component pointer held by a non-owner. It turns null when the component is
// freed, through the component's free notification, so whichever of holder and component
// goes first, the holder never reaches freed memory and the component keeps no stale link.
//
//   TWeakLink<TButton> shown(button);   // shown.Get() == button
//   delete button;                      // shown.Get() == nullptr, shown is false
#include "platform/classes/Component.h"

#include <memory>
#include <type_traits>

namespace oi {

// The untyped link every TWeakLink<T> is made of.
class TComponentLink {
public:
    TComponentLink() noexcept;
    explicit TComponentLink(TComponent* component);
    // A copy links to the same component on its own; a move takes the link over and leaves
    // the source null.
    TComponentLink(const TComponentLink& other);
    TComponentLink(TComponentLink&& other) noexcept;
    TComponentLink& operator=(const TComponentLink& other);
    TComponentLink& operator=(TComponentLink&& other) noexcept;
    // Leaves the component's free notification list.
    ~TComponentLink();

    // The linked component; null when none was linked or it has been freed.
    TComponent* Get() const noexcept;
    // Links to `component` instead (null unlinks).
    void Reset(TComponent* component = nullptr);

private:
    class TWatcher;
    std::unique_ptr<TWatcher> FWatcher;
};

template <class T>
class TWeakLink {
    static_assert(std::is_base_of_v<TComponent, T>, "weak links hold components");

public:
    TWeakLink() noexcept = default;
    TWeakLink(T* component) : FLink(component) {}

    // The component; null when none was linked or it has been freed.
    T* Get() const noexcept { return static_cast<T*>(FLink.Get()); }
    T* operator->() const noexcept { return Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    // Links to `component` instead (null unlinks).
    void Reset(T* component = nullptr) { FLink.Reset(component); }
    TWeakLink& operator=(T* component)
    {
        Reset(component);
        return *this;
    }

private:
    TComponentLink FLink;
};

} // namespace oi
