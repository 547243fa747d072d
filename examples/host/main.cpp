// A host form with a few controls and one TPropertiesComponent. Run it to get the form and its
// inspector; `--check` lists what the inspector shows and ends, as the install test does.
#include "inspector/PEdit.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/typinfo/Publish.h"

#include <cstdio>
#include <string>

namespace host {

class TOrderForm : public oi::TForm {
    OI_DECLARE_CLASS(TOrderForm, oi::TForm)
public:
    using TForm::TForm;
    oi::TEdit* Customer = nullptr;
    oi::TButton* Submit = nullptr;
    oi::TPropertiesComponent* Inspector1 = nullptr;

    // Inspect whatever the user clicks.
    void ControlClick(oi::TObject* Sender) { Inspector1->Inspect(dynamic_cast<oi::TComponent*>(Sender)); }
};

OI_PUBLISH(TOrderForm, cls)
{
    cls.Field("Customer", &TOrderForm::Customer)
       .Field("Submit", &TOrderForm::Submit)
       .Field("Inspector1", &TOrderForm::Inspector1)
       .Method("ControlClick", &TOrderForm::ControlClick);
}

OI_FORM_FILE(TOrderForm, R"(object OrderForm: TOrderForm
  Left = 200
  Top = 120
  Width = 320
  Height = 160
  Caption = 'Orders'
  object Customer: TEdit
    Left = 16
    Top = 16
    Width = 200
    Height = 21
    Text = 'ACME'
    OnClick = ControlClick
  end
  object Submit: TButton
    Left = 16
    Top = 56
    Width = 90
    Height = 28
    Caption = 'Submit'
    OnClick = ControlClick
  end
  object Inspector1: TPropertiesComponent
  end
end
)")

TOrderForm* OrderForm = nullptr;

} // namespace host

int main(int argc, char** argv)
{
    const bool check = argc > 1 && std::string(argv[1]) == "--check";
    oi::TApplication application(nullptr);
    oi::Application->Initialize();
    oi::Application->CreateForm(host::OrderForm);
    if (!check) {
        oi::Application->Run();
        return 0;
    }
    // The component filled and showed its window when the form was loaded.
    oi::TStrings* entries = host::OrderForm->Inspector1->Inspector->ListComp->Items();
    for (int i = 0; i < entries->Count(); ++i)
        std::printf("%s\n", entries->Strings(i).c_str());
    const bool shown = host::OrderForm->Inspector1->Inspector->Visible();
    // Linking Inspector::Editors brought the built-in class editors, whatever the linker.
    bool editors = true;
    for (const char* type : {"TStrings", "TFont", "TPicture", "TMenuItem"}) {
        const bool found = oi::FindPropertyEditor(type) != nullptr;
        std::printf("%s editor: %s\n", type, found ? "registered" : "missing");
        editors = editors && found;
    }
    return shown && editors && entries->Count() == 4 ? 0 : 1;
}
