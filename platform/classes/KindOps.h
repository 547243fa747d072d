#pragma once
// One record of operations per type kind: the form-file value and its reading, the default
// a form file leaves out, and the copy between two objects. The form reader and writer and
// collection items call these records, so each rule of a kind is written once. How the
// inspector shows and parses values is the property engine's (KindDisplay); it shares the
// range-checked readings below.
//
//   const TKindOps& ops = KindOps(prop->PropType->Kind);
//   std::optional<TFormValue> value = ops.ToForm(instance, prop);   // 3.5, [fsBold], 'x'
//   ops.FromForm(instance, prop, *value);  // a Single's 1e39: EConvertError, unchanged
#include "platform/classes/FormParser.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/PropAccess.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oi {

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

// The families of kinds whose values follow one rule; each table of records per kind (these,
// the engine's display records) holds one record per family, in this order.
enum class TKindFamily : uint8_t { None, Integer, Int64, Char, Enum, Float, String, Set, Class, Method };
// Kinds without values (no type, variant, array, record, interface) are of family None.
TKindFamily KindFamily(TTypeKind kind);

// The record of `kind`; kinds without values share one that writes and copies nothing.
const TKindOps& KindOps(TTypeKind kind);

// Readings of a value's text that form files and edited texts share. Each raises
// EConvertError, the property unchanged, with the platform's message; the range message
// names the text as given.

// Raises the range message for `shown` unless `value` fits the integer or character
// property's type (a Cardinal's range being 0 to 2^32 - 1).
void CheckOrdinalRange(PPropInfo prop, int64_t value, const std::string& shown);
// `text` as the 64-bit integer property's value: a number outside the type's range raises
// the range message, a text that is no number the platform's conversion error.
int64_t Int64FromText(PPropInfo prop, const std::string& text);

// Whether `trimmed`, a number too large for the float type, is a text that stands for the
// type's largest or lowest value (by its sign).
using TShownEnd = bool (*)(TFloatType type, std::string_view trimmed);
// Reads the number `text` into the float property: rounded once to the property's own type,
// or for Comp and Currency the exact count of units. NAN, INF and -INF are the special
// values. A number past the type's range is refused, unless `shownEnd` says the text stands
// for an end: then that end is stored.
void StoreFloatText(TObject* instance, PPropInfo prop, const std::string& text, TShownEnd shownEnd = nullptr);

// A form value of `kind` holding `text` (identifiers, strings, and the lists' shells).
TFormValue FormScalar(TFormValueKind kind, std::string text);

// The 8-bit text of a string value; raises EFormValueError where it holds a character code
// above 255, which only wide strings take.
const std::string& NarrowFormText(const TFormValue& value);

// How a form value is named in messages: "the number 1.5", "a string", "the identifier x".
std::string DescribeFormValue(const TFormValue& value);

} // namespace oi
