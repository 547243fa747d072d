#pragma once
// Listing, finding, reading and writing published properties of live objects.
// Every write checks that the property can be written and the instance has the property's
// class; a failed write raises EPropertyError and changes nothing.
#include "platform/typinfo/Methods.h"
#include "platform/typinfo/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace oi {

// Number of published properties of a class-kind type whose kinds are in `kinds`; when
// `list` is given, fills it with their descriptors in listing order.
int GetPropList(PTypeInfo typeInfo, TTypeKinds kinds, PPropInfo* list);
// The same as a vector.
std::vector<PPropInfo> GetPropList(TClass cls, TTypeKinds kinds = tkAny);

// Property by name, ASCII case ignored, searching ancestors; null when there is none.
PPropInfo GetPropInfo(PTypeInfo typeInfo, std::string_view name);
PPropInfo GetPropInfo(const TObject* instance, std::string_view name);

// Ordinal kinds (integer, character, enumeration, set, class): 64-bit value; a
// class-typed property reads and writes the object's address.
int64_t GetOrdProp(const TObject* instance, PPropInfo prop);
void SetOrdProp(TObject* instance, PPropInfo prop, int64_t value);
// Object held by a class-typed property.
TObject* GetObjectProp(const TObject* instance, PPropInfo prop);
void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value);

// Checks an object before a class-typed property takes it (through SetOrdProp or
// SetObjectProp, not for null): raises to refuse it, the property unchanged. One check is
// installed, by the layer that knows which references it could not store (classes: a
// component its form files could not name).
using TReferenceCheck = void (*)(TObject* instance, PPropInfo prop, TObject* value);
void SetReferenceCheck(TReferenceCheck check);

// String kinds; a short string keeps at most its maximum length.
std::string GetStrProp(const TObject* instance, PPropInfo prop);
void SetStrProp(TObject* instance, PPropInfo prop, const std::string& value);
// Float kinds; written values are stored in the property's own float type, and one that
// type cannot hold (past its range; not a number for Comp and Currency) raises EPropertyError.
long double GetFloatProp(const TObject* instance, PPropInfo prop);
void SetFloatProp(TObject* instance, PPropInfo prop, long double value);
// Comp and Currency properties: the stored 64-bit integer, a currency amount times 10000.
int64_t GetScaledProp(const TObject* instance, PPropInfo prop);
void SetScaledProp(TObject* instance, PPropInfo prop, int64_t value);
// Method kind (events).
TMethod GetMethodProp(const TObject* instance, PPropInfo prop);
void SetMethodProp(TObject* instance, PPropInfo prop, const TMethod& value);
// Runs the property's own reset; raises EPropertyError for a property without one.
void ResetProp(TObject* instance, PPropInfo prop);
// The property's watch of its value on `instance` (see TPropAccessor::Watch); null when it
// tells nothing of changes. Raises EPropertyError as a read does.
std::unique_ptr<TPropWatch> WatchProp(TObject* instance, PPropInfo prop, std::function<void()> changed);

// Name of an enumeration value; empty outside the type's range. For integer types, the
// decimal text.
std::string GetEnumName(PTypeInfo typeInfo, int64_t value);
// Value of an enumeration name, ASCII case ignored; -1 when no name matches.
int GetEnumValue(PTypeInfo typeInfo, std::string_view name);

// "Value <value> is out of range for property <name> of type <type>": the one text of every
// range check.
std::string OutOfRangeMessage(PPropInfo prop, const std::string& value);

// Whether the property is written to form files for this instance (the stored flag and rule).
bool IsStoredProp(const TObject* instance, PPropInfo prop);

} // namespace oi
