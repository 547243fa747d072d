// A default that is a value of another enumeration than the property's.
// alone
// expect: the default is a value of another enumeration than the property's
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Property("Shade", &TLamp::Shade, mdBright); }
