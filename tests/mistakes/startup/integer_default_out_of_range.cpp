// A default that the property's 8-bit type cannot hold (it would be stored as 44).
// expect: Class TLamp publishes property Level with the default 300, which its type ShortInt cannot hold
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Property("Level", &TLamp::Level, 300); }

int main() { return Started(); }
