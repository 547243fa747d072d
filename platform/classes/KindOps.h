#pragma once
// One record of operations per type kind: the display text of a value and the parsing of an
// edited text with its range checks, the limits of an inspector row, the form-file value and
// its reading, and the copy between two objects. The property engine's snapshot and writer,
// the form reader and writer and collection items call these records, so each rule of a kind
// is written once.
//
//   const TKindOps& ops = KindOps(prop->PropType->Kind);
//   std::string text = ops.Text(instance, prop, {});       // "3.5", "[fsBold]", "#9"
//   ops.SetText(instance, prop, "1e39", {});               // Single: EConvertError, unchanged
#include "platform/classes/FormParser.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/PropAccess.h"

#include <cstdint>
#include <optional>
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

// A form value refused at a place inside it (a set element); the reader reports that place.
class EFormValueError : public EConvertError {
public:
    EFormValueError(TFormPos pos, const std::string& message) : EConvertError(message), Pos(pos) {}
    TFormPos Pos;
};

// The operations of one kind. The form operations are null for the kinds whose form-file
// values are structure rather than values (class: references, lists, collections,
// sub-objects; method: handler names), which the reader and writer handle themselves.
struct TKindOps {
    // Display text of the property's value.
    std::string (*Text)(const TObject* instance, PPropInfo prop, const TTextStyle& style);
    // Parses `text` by the kind's rules, checks it against the property type's range and
    // writes it; raises EConvertError (the property unchanged) or EPropertyError when the
    // property cannot be written. False when the kind takes no text: nothing is written.
    bool (*SetText)(TObject* instance, PPropInfo prop, const std::string& text, const TTextStyle& style);
    // Limits of the property's inspector row.
    TValueLimits (*Limits)(PPropInfo prop, const TTextStyle& style);
    // The value as a form file writes it; none when its type has no written form for it.
    std::optional<TFormValue> (*ToForm)(const TObject* instance, PPropInfo prop);
    // Reads a form-file value into the property with the reader's checks and messages;
    // raises EFormValueError or the setter's own error.
    void (*FromForm)(TObject* instance, PPropInfo prop, const TFormValue& value);
    // True for a value a form file may leave out: the declared default, an empty string.
    bool (*IsDefault)(const TObject* instance, PPropInfo prop);
    // Copies the value of `from` into `to` (instances of the property's class).
    void (*Copy)(const TObject* from, TObject* to, PPropInfo prop);
};

// The record of `kind`; kinds without values (no type, variant, array, record, interface)
// share one that shows, writes and copies nothing.
const TKindOps& KindOps(TTypeKind kind);

// A form value of `kind` holding `text` (identifiers, strings, and the lists' shells).
TFormValue FormScalar(TFormValueKind kind, std::string text);

// The 8-bit text of a string value; raises EFormValueError where it holds a character code
// above 255, which only wide strings take.
const std::string& NarrowFormText(const TFormValue& value);

// How a form value is named in messages: "the number 1.5", "a string", "the identifier x".
std::string DescribeFormValue(const TFormValue& value);

} // namespace oi
