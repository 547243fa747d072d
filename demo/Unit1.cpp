/*
 * Drives the demo form: FormCreate sets up the inspector component PC1, and the button handlers
 * then point it at other components. The two filters and the scroll-bar editor are free functions
 * handed over as callbacks, and SkipInspectorComponent reaches the form through the global Form1.
 */
#include "demo/Unit1.h"

#include "engine/PropUni.h"
#include "platform/controls/dialogs/Dialogs.h"
#include "platform/typinfo/Publish.h"

#include "Unit1.dfm.h"

namespace oi {

TForm1* Form1 = nullptr;

OI_PUBLISH(TForm1, cls)
{
    cls.Field("PC1", &TForm1::PC1)
       .Field("Button1", &TForm1::Button1)
       .Field("MainMenu1", &TForm1::MainMenu1)
       .Field("Spyme1", &TForm1::Spyme1)
       .Field("Label1", &TForm1::Label1)
       .Field("Animate1", &TForm1::Animate1)
       .Field("ComboBox1", &TForm1::ComboBox1)
       .Field("Button2", &TForm1::Button2)
       .Method("Button1Click", &TForm1::Button1Click)
       .Method("Button2Click", &TForm1::Button2Click)
       .Method("FormCreate", &TForm1::FormCreate);
}

OI_FORM_FILE(TForm1, Unit1FormText)

void TForm1::Button1Click(TObject* Sender)
{
    // A Sender that is no TComponent reaches Inspect as null.
    PC1->Inspect(dynamic_cast<TComponent*>(Sender));
}

void TForm1::Button2Click(TObject*)
{
    PC1->Inspect(MainMenu1);
}

void TForm1::FormCreate(TObject*)
{
    // Registration and both filters come before the Inspect call below, so the first listing
    // already obeys them.
    RegisterPropertyEditor("TControlScrollBar", EditControlScrollBar);
    PC1->SetPropertyFilter(MarkPropertyNames);
    PC1->SetComponentFilter(SkipInspectorComponent);
    PC1->Inspector->SetCaption("Hi!");
    PC1->Inspect(this);
}

void SkipInspectorComponent(TComponent* Component, bool& Skip)
{
    Skip = Component->Name() == Form1->PC1->Name();
}

void MarkPropertyNames(std::string& Name, std::string&, TPersistent*, PPropInfo PropInfo, bool& Skip)
{
    // A tkLString property is skipped with its name untouched; any other, say Width, is listed as
    // +Width.
    Skip = PropInfo->PropType->Kind == tkLString;
    if (!Skip)
        Name = "+" + Name;
}

void EditControlScrollBar(TPersistent* Instance, PPropInfo, std::string&)
{
    auto* component = dynamic_cast<TComponent*>(Instance);
    MessageDlg("Editing ControlScrollBar of component " + (component ? component->Name() : std::string()),
               mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}, 0);
}

} // namespace oi
