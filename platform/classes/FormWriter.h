#pragma once
// Writing form files: a component tree back into the text that FormReader reads.
//
// A component's published properties are written in declaration order, then the
// properties its DefineProperties declares. Left out: properties not stored
// (IsStoredProp), read-only values, ordinal values equal to their declared default, empty
// strings, string lists and collections (written only where a newly constructed object holds
// a value there, so that reading the file empties it again), unassigned events, events whose
// handler is not a published method of the root running on the root, and nil references. A
// class-typed property holding a component is a reference ("Menu = MainMenu1", or
// "Form2.Button1" for a component of another root that a global component names); one
// holding a TStrings is a string list; a TCollection a
// collection; any other TPersistent is written as dotted sub-properties ("Font.Height =
// -11"). Floats are written exactly: the shortest text that reads back to the same bits,
// Currency as its exact decimal.
//
// Nesting: every component writes the components its GetChildren names. The root then
// writes what it owns and was not written yet, in ownership order, each from its highest
// parent not written yet: first what expects a parent (HasParent), then the rest. So what
// was read writes back in the same order.
//
// The reader makes the root own every component of the file and names them from the
// root, so a tree it could not read back is refused with EComponentError naming the
// component: a written component the root does not own, a name the format reserves
// ("object", "end", "nil"), a component named like the root, a reference to a component the
// root owns only through another one, to one without a name, and to one outside the root
// that no global component names.
#include "platform/classes/Component.h"
#include "platform/classes/FormParser.h"

#include <memory>
#include <string>
#include <vector>

namespace oi {

// The form file text of `root` and everything it nests; raises EComponentError without a
// root or for a tree the reader could not read back.
std::string WriteComponent(TComponent* root);

// The published properties of `component` (`root` or a component it owns) that
// WriteComponent(root) writes for it, by the writer's own rules: a sub-object counts when
// any of its properties is written, and a property the writer would refuse counts too.
std::vector<PPropInfo> WrittenProperties(TComponent* root, TComponent* component);

// The new objects WrittenProperties compares with (a component of each class met, made by
// its class), made once and kept: a caller that asks after every edit keeps one, and asks
// through the overload below. A class's new object holds its class's defaults, which do not
// change once made.
class TWrittenDefaults {
public:
    TWrittenDefaults();
    ~TWrittenDefaults();
    TWrittenDefaults(const TWrittenDefaults&) = delete;
    TWrittenDefaults& operator=(const TWrittenDefaults&) = delete;

private:
    friend std::vector<PPropInfo> WrittenProperties(TComponent* root, TComponent* component,
                                                    TWrittenDefaults& defaults);
    class TObjects;
    std::unique_ptr<TObjects> FObjects;
};
std::vector<PPropInfo> WrittenProperties(TComponent* root, TComponent* component, TWrittenDefaults& defaults);

// The syntax tree WriteComponent prints.
TFormObject ComponentToForm(TComponent* root);

// The text of a syntax tree: two blanks per nesting level, long strings split with "+",
// list and collection elements one per line, binary data 32 bytes per line.
std::string PrintForm(const TFormObject& form);

} // namespace oi
