// A descendant declares unpublished a property its parent published.
// expect: Class TDimLamp cannot unpublish property Watts published by TLamp
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Property("Watts", &TLamp::Watts, 60); }

class TDimLamp : public TLamp {
    OI_DECLARE_CLASS(TDimLamp, TLamp)
};
OI_PUBLISH(TDimLamp, cls) { cls.Protected().Property("Watts", &TDimLamp::Watts); }

int main() { return Started(); }
