// A host outside the repository: finds the installed library and publishes a class of its own.
#include "platform/classes/Component.h"
#include "platform/typinfo/PropAccess.h"

class TLamp : public TComponent {
    DECLARE_CLASS(TLamp, TComponent)
public:
    using TComponent::TComponent;
    int32_t Watts = 60;
};
PUBLISH(TLamp)
{
    cls.Property("Watts", &TLamp::Watts, &TLamp::Watts, 60);
}

int main()
{
    TLamp lamp(nullptr);
    SetOrdProp(&lamp, GetPropInfo(&lamp, "watts"), 75);
    return lamp.Watts == 75 && GetPropList(TLamp::StaticClass()).size() == 3 ? 0 : 1;
}
