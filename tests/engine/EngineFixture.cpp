#include "EngineFixture.h"

namespace fixture {

PUBLISH(TGadgetFont)
{
    cls.Property("Size", &TGadgetFont::Size, &TGadgetFont::Size);
}

PUBLISH(TGadget)
{
    cls.Property("Top", &TGadget::Top, &TGadget::Top)
       .Property("TabOrder", &TGadget::TabOrder, &TGadget::TabOrder)
       .Property("Left", &TGadget::Left, &TGadget::Left)
       .Property("Ctl3D", &TGadget::Ctl3D, &TGadget::Ctl3D)
       .Property("Color", &TGadget::Color, &TGadget::Color)
       .Property("Tab", &TGadget::Tab, &TGadget::Tab)
       .Property("Z_", &TGadget::ZUnder, &TGadget::ZUnder)
       .Property("ZA", &TGadget::ZLetter, &TGadget::ZLetter)
       .Property("Z1", &TGadget::ZDigit, &TGadget::ZDigit)
       .Property("Shorty", &TGadget::Shorty, &TGadget::Shorty)
       .Property("Octet", &TGadget::Octet, &TGadget::Octet)
       .Property("Small", &TGadget::Small, &TGadget::Small)
       .Property("Word16", &TGadget::Word16, &TGadget::Word16)
       .Property("Big", &TGadget::Big, &TGadget::Big)
       .Property("Tint", &TGadget::Tint, &TGadget::Tint)
       .Property("BackColorIndex", &TGadget::BackColorIndex, &TGadget::BackColorIndex)
       .Property("Cursor", &TGadget::Cursor, &TGadget::Cursor)
       .Property("DragCursor", &TGadget::DragCursor, &TGadget::DragCursor)
       .Property("ModalResult", &TGadget::ModalResult, &TGadget::ModalResult)
       .Property("Key", &TGadget::Key, &TGadget::Key)
       .Property("WideKey", &TGadget::WideKey, &TGadget::WideKey)
       .Property("Shade", &TGadget::Shade, &TGadget::Shade)
       .Property("Parts", &TGadget::Parts, &TGadget::Parts)
       .Property("Style", &TGadget::Style, &TGadget::Style)
       .Property("Ratio", &TGadget::Ratio, &TGadget::Ratio)
       .Property("Scale", &TGadget::Scale, &TGadget::Scale)
       .Property("Precise", &TGadget::Precise, &TGadget::Precise)
       .Property("Total", &TGadget::Total, &TGadget::Total)
       .Property("Price", &TGadget::Price, &TGadget::Price)
       .Property("Code", &TGadget::Code, &TGadget::Code)
       .Property("Caption", &TGadget::Caption, &TGadget::Caption)
       .Property("Title", &TGadget::Title, &TGadget::Title)
       .Property("Buddy", &TGadget::Buddy, &TGadget::Buddy)
       .Property("Lines", &TGadget::Lines, &TGadget::Lines)
       .ReadOnly("Font", &TGadget::Font)
       .Property("Box", &TGadget::Box, &TGadget::Box)
       .Property("Anything", &TGadget::Anything, &TGadget::Anything)
       .Property("Points", &TGadget::Points, &TGadget::Points)
       .Property("Service", &TGadget::Service, &TGadget::Service)
       .ReadOnly("Handle", &TGadget::Handle)
       .ReadOnly("Version", &TGadget::Version)
       .Property("OnClick", &TGadget::OnClick, &TGadget::OnClick)
       .Property("OnKeyPress", &TGadget::OnKeyPress, &TGadget::OnKeyPress)
       .Property("OnQuery", &TGadget::OnQuery, &TGadget::OnQuery)
       .Property("OnSafe", &TGadget::OnSafe, &TGadget::OnSafe)
       .Property("OnSafeCount", &TGadget::OnSafeCount, &TGadget::OnSafeCount)
       .Property("OnClassWide", &TGadget::OnClassWide, &TGadget::OnClassWide)
       .Property("OnSwap", &TGadget::OnSwap, &TGadget::OnSwap)
       .Method("Clicked", &TGadget::Clicked)
       .Method("KeyPressed", &TGadget::KeyPressed);
}

PUBLISH(TFaulty)
{
    cls.Property("Alpha", &TFaulty::Alpha, &TFaulty::Alpha)
       .Property("Middle", &TFaulty::Middle, &TFaulty::SetMiddle)
       .Property("Zeta", &TFaulty::Zeta, &TFaulty::Zeta)
       .Property("OnEarly", &TFaulty::OnEarly, &TFaulty::OnEarly)
       .Property("OnLate", &TFaulty::Late, &TFaulty::SetLate)
       .Property("OnZ", &TFaulty::OnZ, &TFaulty::OnZ);
}

PUBLISH(TBare) {}
PUBLISH(TLateEdited) {}
PUBLISH(TLateHolder)
{
    cls.Property("Late", &TLateHolder::Late, &TLateHolder::Late);
}

TFontEditorLog& FontEditorLog()
{
    static TFontEditorLog log;
    return log;
}

namespace {

void EditGadgetFont(TPersistent* instance, PPropInfo propInfo, std::string& typeName)
{
    TFontEditorLog& log = FontEditorLog();
    ++log.Calls;
    log.Instance = instance;
    log.PropInfo = propInfo;
    log.TypeName = typeName;
    typeName = "left over by the editor";
    static_cast<TGadgetFont*>(GetObjectProp(instance, propInfo))->Size += 1;
}

} // namespace

void RegisterGadgetFontEditor()
{
    static TPropertyEdit* const record = RegisterPropertyEditor("TGadgetFont", &EditGadgetFont);
    (void)record;
}

} // namespace fixture
