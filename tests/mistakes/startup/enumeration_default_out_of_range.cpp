// An integer default that names no value of the enumeration.
// expect: Class TLamp publishes property Shade with the default 7, which its type TShade cannot hold
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Property("Shade", &TLamp::Shade, 7); }

int main() { return Started(); }
