#pragma once
// Reading form files: components, their published properties, events and references.
//
// Every component of the file is created through the class registry, owned by the root,
// named, handed to the component it is nested in (SetParentComponent, before its own
// properties), then its property lines are applied in file order. Events bind to the
// root's published methods by name. Component references ("Menu = MainMenu1", "nil",
// "Owner.Child") are resolved after the whole file is read, so they may name components
// declared later. Then every component, root first, in creation order, gets Loaded.
//
// Any failure raises EReadError "Line L, column C: ..." and undoes the load: every
// component it created is freed, and so is every component the root came to own during
// the load (made by the file's components as a side effect); references it set on the
// root to them are cleared, and an existing root gets its name back and leaves the loading
// state without Loaded. Other property values already applied to an existing root stay as
// they are. Component code may free anything during the load, the root included: the
// load then stops with an error and frees nothing twice.
//
// Names: no component may be named "object", "end" or "nil", nor like the root, and the
// root not like a component it owns; Name lines are held to this as the object lines are.
#include "platform/classes/Component.h"

#include <memory>
#include <string_view>

namespace oi {

// Creates the component that `text` describes, of the class its root block names (a
// registered component class), owned by `owner`, with everything nested in it.
TComponent* ReadComponent(std::string_view text, TComponent* owner = nullptr);

// Loads `text` into the existing `root`: the root block's class must be root's class or
// one of its ancestors; its name, when given, becomes root's name. Components the root
// already owns are left alone; a file component with one of their names is an error.
void LoadForm(TComponent* root, std::string_view text);

// Raises EComponentError: the form's root is a `root`'s class, not the `wanted` one.
[[noreturn]] void RaiseRootClass(const TComponent* root, TClass wanted);

// ReadComponent for a host that owns the result: the root, without owner, as a T (TComponent
// for any class). A root of another class raises EComponentError, and nothing read is kept.
template <class T>
std::unique_ptr<T> ReadComponent(std::string_view text)
{
    std::unique_ptr<TComponent> root(ReadComponent(text, nullptr));
    auto typed = dynamic_cast<T*>(root.get());
    if (!typed)
        RaiseRootClass(root.get(), T::StaticClass());
    root.release();
    return std::unique_ptr<T>(typed);
}

} // namespace oi
