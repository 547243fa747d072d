// A host outside the repository: finds the installed library and publishes a class of its own,
// in its own namespace and without a using-directive, as a host that links other libraries would.
#include "platform/classes/Component.h"
#include "platform/typinfo/PropAccess.h"
#include "platform/typinfo/Publish.h"

namespace host {

enum TShade { shLight, shDark };
OI_DECLARE_ENUM(TShade, shLight, shDark)
OI_DECLARE_SET(TShades, TShade)
OI_DECLARE_EVENT(TSwitchEvent, void, (oi::TObject* Sender, bool& Allow))

class TLamp : public oi::TComponent {
    OI_DECLARE_CLASS(TLamp, oi::TComponent)
public:
    using TComponent::TComponent;
    int32_t Watts = 60;
    TShade Shade = shLight;
    TShades Shades;
    TSwitchEvent OnSwitch;
};
OI_PUBLISH(TLamp, cls)
{
    cls.Property("Watts", &TLamp::Watts, 60)
       .Property("Shade", &TLamp::Shade)
       .Property("Shades", &TLamp::Shades)
       .Event("OnSwitch", &TLamp::OnSwitch);
}

} // namespace host

int main()
{
    host::TLamp lamp(nullptr);
    oi::SetOrdProp(&lamp, oi::GetPropInfo(&lamp, "watts"), 75);
    oi::SetOrdProp(&lamp, oi::GetPropInfo(&lamp, "Shade"), 1);
    return lamp.Watts == 75 && lamp.Shade == host::shDark && oi::GetPropList(host::TLamp::StaticClass()).size() == 6 ? 0 : 1;
}
