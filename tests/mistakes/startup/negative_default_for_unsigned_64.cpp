// A descendant publishes an unsigned 64-bit property with a negative default.
// expect: Class TDimLamp publishes property Hours with the default -1, which its type UInt64 cannot hold
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Protected().Property("Hours", &TLamp::Hours); }

class TDimLamp : public TLamp {
    OI_DECLARE_CLASS(TDimLamp, TLamp)
};
OI_PUBLISH(TDimLamp, cls) { cls.Publish("Hours", -1); }

int main() { return Started(); }
