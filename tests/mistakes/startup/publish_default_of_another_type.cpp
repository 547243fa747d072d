// A descendant publishes the base's enumeration property with an integer default.
// expect: The class TDimLamp cannot be published
// expect: Class TDimLamp publishes property Shade with a default of type Integer; the property is of type TShade
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Property("Watts", &TLamp::Watts).Protected().Property("Shade", &TLamp::Shade, shLight); }

class TDimLamp : public TLamp {
    OI_DECLARE_CLASS(TDimLamp, TLamp)
};
OI_PUBLISH(TDimLamp, cls) { cls.Publish("Shade", 1); }

int main() { return Started(); }
