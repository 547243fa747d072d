// 1.5 on an integer property would be stored as 1.
// alone
// expect: a floating-point default cannot be held exactly by an ordinal property
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Property("Watts", &TLamp::Watts, 1.5); }
