#pragma once
// Which integer rows are colours or cursors. Two rules answer it, each where it always has:
// the list editor a row offers goes by the property's declared type, the spelling of its
// values by the property's name. Both live here, side by side, so that the inspector and
// the engine consult one place and their differences stay in sight.
//
//   RowValueList(prop) == TValueList::Colour   // the inspector offers the colour list
//   RowTextStyle(prop).Names                   // the engine shows "clRed" instead of 255
#include "engine/KindDisplay.h"
#include "platform/typinfo/PropAccess.h"

#include <cstdint>

namespace oi {

// A list of named integer values.
enum class TValueList : uint8_t { None, Colour, Cursor };

// The list editor of the property's row: by its declared type name, ASCII case ignored,
// TColor the colours and TCursor the cursors, whatever the property is called. A class
// editor registered for the type name still comes first (the row's PropertyEdit).
TValueList RowValueList(PPropInfo propInfo);

// The names an integer property's values are spelled in: by the property's name, "COLOR"
// anywhere in it (ASCII case ignored) the colours, else "CURSOR" anywhere the cursors;
// None for any other kind. Where this differs from RowValueList it is kept as it is: a
// TColor property whose name lacks "Color" (Tint) shows numbers in a row that offers the
// colour list, and an integer of another type named with "Color" (BackColorIndex) shows
// colour names in a row that offers a plain text editor.
TValueList RowSpelling(PPropInfo propInfo);

// The display style of the property's row: RowSpelling's names for its integers.
TTextStyle RowTextStyle(PPropInfo propInfo);

} // namespace oi
