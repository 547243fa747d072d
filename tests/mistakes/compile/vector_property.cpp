// A standard container is no published type.
// alone
// expect: this class type has no type record: publish a pointer to a class declared with OI_DECLARE_CLASS
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Property("Steps", &TLamp::Steps); }
