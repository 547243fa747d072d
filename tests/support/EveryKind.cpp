/*
 * Publishes the members of the test class under the names tests look them up by, and turns a
 * property's value into a text for comparison. The publishing block fills the class's property
 * table, and ExactValue later reads through entries of such a table.
 */
#include "EveryKind.h"

#include "platform/classes/KindOps.h"
#include "platform/rtl/Conversions.h"
#include "platform/typinfo/PropAccess.h"
#include "platform/typinfo/Publish.h"

namespace everykind {

OI_PUBLISH(TEveryKind, cls)
{
    // A third argument is the published default. Each one equals the member's initialiser in the
    // class (7, false, shLight), so the two must be changed together.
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

std::string ExactValue(const oi::TObject* object, oi::PPropInfo prop)
{
    using namespace oi;
    // A reference is compared by its number, without looking into the object it points to.
    if (prop->PropType->Kind == tkClass)
        return IntToStr(GetOrdProp(object, prop));
    const TKindOps& ops = KindOps(prop->PropType->Kind);
    // A kind without a form conversion, or a value the conversion declines, ends as an empty text.
    std::optional<TFormValue> value = ops.ToForm ? ops.ToForm(object, prop) : std::nullopt;
    if (!value)
        return {};
    // Text "ab", integer 0 and elements "x" and "y" give "ab|0,x,y".
    std::string key = value->Text + "|" + IntToStr(value->Integer);
    for (const TFormValue& element : value->Elements)
        key += "," + element.Text;
    return key;
}

} // namespace everykind
