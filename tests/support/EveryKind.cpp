#include "EveryKind.h"

#include "platform/typinfo/Publish.h"

namespace everykind {

OI_PUBLISH(TEveryKind, cls)
{
    cls.Property("I8", &TEveryKind::I8)
       .Property("U8", &TEveryKind::U8)
       .Property("I16", &TEveryKind::I16)
       .Property("U16", &TEveryKind::U16)
       .Property("I32", &TEveryKind::I32, 7)
       .Property("U32", &TEveryKind::U32)
       .Property("I64", &TEveryKind::I64)
       .Property("U64", &TEveryKind::U64)
       .Property("Ch", &TEveryKind::Ch)
       .Property("WCh", &TEveryKind::WCh)
       .Property("Flag", &TEveryKind::Flag, false)
       .Property("Shade", &TEveryKind::Shade, shLight)
       .Property("Parts", &TEveryKind::Parts)
       .Property("Single", &TEveryKind::Single)
       .Property("Dbl", &TEveryKind::Dbl)
       .Property("Ext", &TEveryKind::Ext)
       .Property("CompValue", &TEveryKind::CompValue)
       .Property("Money", &TEveryKind::Money)
       .Property("Short", &TEveryKind::Short)
       .Property("Long", &TEveryKind::Long)
       .Property("Wide", &TEveryKind::Wide)
       .Property("Tint", &TEveryKind::Tint)
       .Property("Link", &TEveryKind::Link)
       .Property("Box", &TEveryKind::Box)
       .Property("Anything", &TEveryKind::Anything)
       .Property("Points", &TEveryKind::Points)
       .Property("Service", &TEveryKind::Service)
       .ReadOnly("Count", &TEveryKind::ReadCount)
       .Event("OnPing", &TEveryKind::OnPing)
       .Event("OnChar", &TEveryKind::OnChar)
       .Event("OnAsk", &TEveryKind::OnAsk)
       .Method("Pong", &TEveryKind::Pong);
}

} // namespace everykind
