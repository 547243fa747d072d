#pragma once
// How the inspector shows a value, one record per type kind: the display text of a value,
// the limits of its row's text editor, and the parsing of an edited text with its range
// checks. The property engine's snapshot and writer call these records; form files keep
// their own rules in the platform's KindOps.
//
//   const TKindDisplay& display = KindDisplay(prop->PropType->Kind);
//   std::string text = display.Text(instance, prop, {});      // "3.5", "[fsBold]", "#9"
//   display.SetText(instance, prop, "1e39", {});              // Single: EConvertError, unchanged
//   display.SetOrdinal(instance, prop, 2);                    // an enumeration's third value
#include "platform/typinfo/PropAccess.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace oi {

// Names for integer values chosen by the caller (the inspector spells colour and cursor
// properties by name): value to text, and text to value raising EConvertError.
struct TIntegerSpelling {
    std::string (*ToText)(int64_t value) = nullptr;
    int64_t (*FromText)(std::string_view text) = nullptr;
};

// What a display text is for.
struct TTextStyle {
    // Integer kind: spelled by these instead of decimal numbers; null for numbers.
    const TIntegerSpelling* Names = nullptr;
    // Float kind: 15 significant digits instead of the float type's display precision.
    bool ShortFloats = false;
};

// Limits of the text editor of an inspector row.
struct TValueLimits {
    uint16_t MaxLength = 0; // most characters; 0 for no limit
    int32_t MinValue = 0;   // lowest value of integers, enumerations, set elements
    int32_t MaxValue = 0;   // highest value of the same
};

// The display operations of one kind.
struct TKindDisplay {
    // Display text of the property's value.
    std::string (*Text)(const TObject* instance, PPropInfo prop, const TTextStyle& style);
    // Parses `text` by the kind's rules, checks it against the property type's range and
    // writes it; raises EConvertError (the property unchanged) or EPropertyError when the
    // property cannot be written. False when the kind takes no text: nothing is written.
    bool (*SetText)(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle& style);
    // Checks the ordinal `value` (a number, a character code, an enumeration's or Boolean's
    // ordinal, a set's bits) against the property type's range as SetText checks a parsed
    // text, and writes it; raises as SetText does. False when the kind takes no ordinal.
    bool (*SetOrdinal)(TObject* instance, PPropInfo prop, int64_t value);
    // Limits of the property's inspector row.
    TValueLimits (*Limits)(PPropInfo prop, const TTextStyle& style);
};

// The record of `kind`; kinds without values (no type, variant, array, record, interface)
// and the method kind share one that shows and takes nothing.
const TKindDisplay& KindDisplay(TTypeKind kind);

} // namespace oi
