#pragma once
// Which in-place editor a property row gets, one record per kind of row: the editor control,
// the keys its text editor accepts, and how the committed text is made. The window consults
// this table when it places an editor, filters a key and commits; nothing else decides.
#include "engine/PropUni.h"

#include <cstdint>
#include <string>

namespace oi {

// The kinds of row editors, in the order the table decides them: a registered class editor
// first, then the colour and cursor lists (the engine's RowValueList), then a value-name
// list, then by type kind.
enum class TRowEditor : uint8_t {
    None,        // no editor: objects without an editor, events, method kinds
    Dialog,      // the "..." button of a registered class editor, with its display field
    Colours,     // the colour list with swatches
    Cursors,     // the drop-down of cursor names
    Names,       // the drop-down of a value-name list (ModalResult ...)
    Text,        // the text editor
    Boolean,     // the drop-down "True" / "False"
    Enumeration, // the drop-down of the enumeration's names
    Set,         // the list of the set's elements
    Reference,   // the drop-down of the form's components that fit
};

// The keys the text editor accepts for a row.
enum class TKeyFilter : uint8_t {
    Any,       // strings take every character: a caption such as "Button2" holds digits
    Integer,   // digits, and '-' where the row's range holds negative values
    Character, // digits only in the character-code form "#65"
    Float,     // digits, '-', and '.' after something
};

// How the committed text is made from the editor.
enum class TResultText : uint8_t {
    None,      // the editor writes itself (a class editor's dialog)
    Typed,     // the text typed (or shown in the drop-down), every character kept
    Ordinal,   // the position chosen in the value-name list, as the value's number
    Elements,  // the set's chosen elements as "[a,b]"
    Reference, // the component chosen
};

struct TRowEditorRecord {
    TRowEditor Editor;
    TKeyFilter Keys;
    TResultText Result;
};

// The record of `entry`'s row.
const TRowEditorRecord& RowEditorOf(const TEProperty& entry);
// True when `key` may be typed into `text` under `filter` for `entry`'s row.
bool AcceptsKey(TKeyFilter filter, const TEProperty& entry, const std::string& text, char key);

} // namespace oi
