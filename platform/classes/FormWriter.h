#pragma once
// Writing form files: a component tree back into the text that FormReader reads.
//
// A component's published properties are written in declaration order, then the
// properties its DefineProperties declares. Left out: properties not stored
// (IsStoredProp), read-only values, ordinal values equal to their declared default, empty
// strings, string lists and collections where a newly constructed object holds empty ones
// too, unassigned events, events whose handler is not a
// published method of the root running on the root, nil references and references to
// components that cannot be named from the root. A class-typed property holding a
// component is a reference ("Menu = MainMenu1", or "Panel1.Sub" for a component owned by
// another); one holding a TStrings is a string list; a TCollection a collection; any other
// TPersistent is written as dotted sub-properties ("Font.Height = -11"). Floats are written
// exactly: the shortest text that reads back to the same bits, Currency as its exact decimal.
//
// Nesting: the root writes the components its GetChildren names, then every component it
// owns that was not written yet, in ownership order; every other component writes the
// components its GetChildren names. A component is written once.
#include "platform/classes/Component.h"
#include "platform/classes/FormParser.h"

#include <string>

namespace oi {

// The form file text of `root` and everything it nests; raises EComponentError without a root.
std::string WriteComponent(TComponent* root);

// The syntax tree WriteComponent prints.
TFormObject ComponentToForm(TComponent* root);

// The text of a syntax tree: two blanks per nesting level, long strings split with "+",
// list and collection elements one per line, binary data 32 bytes per line.
std::string PrintForm(const TFormObject& form);

} // namespace oi
