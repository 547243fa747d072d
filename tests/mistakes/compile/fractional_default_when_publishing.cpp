// The same when a descendant publishes an inherited property with a default of its own.
// alone
// expect: a floating-point default cannot be held exactly by an ordinal property
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Protected().Property("Watts", &TLamp::Watts, 60); }

class TDimLamp : public TLamp {
    OI_DECLARE_CLASS(TDimLamp, TLamp)
};
OI_PUBLISH(TDimLamp, cls) { cls.Publish("Watts", 40.5); }
