// long long is not one of the published integer types (int64_t is long here).
// alone
// expect: this integer type has no type record: publish int8_t, int16_t, int32_t or int64_t
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Property("Joules", &TLamp::Joules); }
