// A pointer to a class that has no class record.
// alone
// expect: a pointer property must point to a class declared with OI_DECLARE_CLASS
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Property("Bulb", &TLamp::Bulb); }
