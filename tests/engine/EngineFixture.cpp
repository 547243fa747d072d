/*
 * Publishes the fixture classes' members under string names and supplies the in-place editor for
 * TGadgetFont with the log it fills. A test calls RegisterGadgetFontEditor before it relies on
 * that editor. Each run of EditGadgetFont then leaves its arguments in the single log that
 * FontEditorLog returns, where the test reads them.
 */
#include "EngineFixture.h"
#include "platform/typinfo/Publish.h"

using namespace oi;

namespace fixture {

OI_PUBLISH(TGadgetFont, cls)
{
    cls.Property("Size", &TGadgetFont::Size);
}

OI_PUBLISH(TGadget, cls)
{
    // The order here is deliberately not alphabetical, and "Z_", "ZA" and "Z1" differ only in
    // whether an underscore, a letter or a digit follows the Z. Font, Handle and Version have a
    // getter but no setter, hence ReadOnly.
    cls.Property("Top", &TGadget::Top)
       .Property("TabOrder", &TGadget::TabOrder)
       .Property("Left", &TGadget::Left)
       .Property("Ctl3D", &TGadget::Ctl3D)
       .Property("Color", &TGadget::Color)
       .Property("Tab", &TGadget::Tab)
       .Property("Z_", &TGadget::ZUnder)
       .Property("ZA", &TGadget::ZLetter)
       .Property("Z1", &TGadget::ZDigit)
       .Property("Shorty", &TGadget::Shorty)
       .Property("Octet", &TGadget::Octet)
       .Property("Small", &TGadget::Small)
       .Property("Word16", &TGadget::Word16)
       .Property("Huge", &TGadget::Huge)
       .Property("Serial", &TGadget::Serial)
       .Property("Big", &TGadget::Big)
       .Property("Tint", &TGadget::Tint)
       .Property("BackColorIndex", &TGadget::BackColorIndex)
       .Property("Cursor", &TGadget::Cursor)
       .Property("DragCursor", &TGadget::DragCursor)
       .Property("ModalResult", &TGadget::ModalResult)
       .Property("Key", &TGadget::Key)
       .Property("WideKey", &TGadget::WideKey)
       .Property("Shade", &TGadget::Shade)
       .Property("Parts", &TGadget::Parts)
       .Property("Style", &TGadget::Style)
       .Property("Ratio", &TGadget::Ratio)
       .Property("Scale", &TGadget::Scale)
       .Property("Precise", &TGadget::Precise)
       .Property("Total", &TGadget::Total)
       .Property("Price", &TGadget::Price)
       .Property("Code", &TGadget::Code)
       .Property("Caption", &TGadget::Caption)
       .Property("Title", &TGadget::Title)
       .Property("Buddy", &TGadget::Buddy)
       .Property("Lines", &TGadget::Lines)
       .ReadOnly("Font", &TGadget::Font)
       .Property("Box", &TGadget::Box)
       .Property("Anything", &TGadget::Anything)
       .Property("Points", &TGadget::Points)
       .Property("Service", &TGadget::Service)
       .ReadOnly("Handle", &TGadget::Handle)
       .ReadOnly("Version", &TGadget::Version)
       .Event("OnClick", &TGadget::OnClick)
       .Event("OnKeyPress", &TGadget::OnKeyPress)
       .Event("OnQuery", &TGadget::OnQuery)
       .Event("OnSafe", &TGadget::OnSafe)
       .Event("OnSafeCount", &TGadget::OnSafeCount)
       .Event("OnClassWide", &TGadget::OnClassWide)
       .Event("OnSwap", &TGadget::OnSwap)
       .Method("Clicked", &TGadget::Clicked)
       .Method("KeyPressed", &TGadget::KeyPressed);
}

OI_PUBLISH(TFaulty, cls)
{
    // Middle and OnLate go through getters that can throw, while their neighbours are plain fields
    // that stay readable.
    cls.Property("Alpha", &TFaulty::Alpha)
       .Property("Middle", &TFaulty::Middle, &TFaulty::SetMiddle)
       .Property("Zeta", &TFaulty::Zeta)
       .Event("OnEarly", &TFaulty::OnEarly)
       .Event("OnLate", &TFaulty::Late, &TFaulty::SetLate)
       .Event("OnZ", &TFaulty::OnZ);
}

OI_PUBLISH(TBare, cls) {}
OI_PUBLISH(TLateEdited, cls) {}
OI_PUBLISH(TLateHolder, cls)
{
    cls.Property("Late", &TLateHolder::Late);
}

TFontEditorLog& FontEditorLog()
{
    // One log serves the whole process and nothing here resets it, so Calls keeps growing from
    // test to test.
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
    // Copied before the next statement overwrites the caller's string through the reference.
    log.TypeName = typeName;
    typeName = "left over by the editor";
    // Changes the object the property already holds, so Size goes from 8 to 9 on a first edit and
    // the read-only Font needs no setter. The cast is unchecked: the property must hold a
    // TGadgetFont.
    static_cast<TGadgetFont*>(GetObjectProp(instance, propInfo))->Size += 1;
}

} // namespace

void RegisterGadgetFontEditor()
{
    // The static initialiser runs once, so repeated calls do not append duplicate records.
    static TPropertyEdit* const record = RegisterPropertyEditor("TGadgetFont", &EditGadgetFont);
    (void)record;
}

} // namespace fixture
