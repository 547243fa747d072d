// A descendant publishes a property that no ancestor declares.
// expect: Class TDimLamp cannot publish property Wats: no ancestor declares it
#include "Lamp.h"

OI_PUBLISH(TLamp, cls) { cls.Protected().Property("Watts", &TLamp::Watts, 60); }

class TDimLamp : public TLamp {
    OI_DECLARE_CLASS(TDimLamp, TLamp)
};
OI_PUBLISH(TDimLamp, cls) { cls.Publish({"Wats"}); }

int main() { return Started(); }
