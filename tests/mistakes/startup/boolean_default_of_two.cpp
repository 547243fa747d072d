// A Boolean property holds 0 or 1; a default of 2 would never equal the stored value.
// expect: Class TLamp publishes property On with the default 2, which its type Boolean cannot hold
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Property("On", &TLamp::On, 2); }

int main() { return Started(); }
