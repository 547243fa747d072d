// An enumeration property whose type was never declared with OI_DECLARE_ENUM.
// alone
// expect: this enumeration has no type record: declare it next to the type with OI_DECLARE_ENUM
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Property("Mood", &TLamp::Mood); }
