// The README's first host with a handler whose parameters do not fit OnClick: the form file
// binding it fails while the main form is made, in main, where nothing catches it. The program
// ends through the application's error handling with the message, not with an abort.
// expect: The program ends on an error nothing handled: Line 4, column 15: Method BrighterClick does not fit event OnClick of type TNotifyEvent
// status: 1
#include "platform/controls/Application.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/typinfo/Publish.h"

using namespace oi;

class TMainForm : public TForm {
    OI_DECLARE_CLASS(TMainForm, TForm)
public:
    using TForm::TForm;
    TButton* Brighter = nullptr;
    void BrighterClick(TObject*, int) {}
};

OI_PUBLISH(TMainForm, cls)
{
    cls.Field("Brighter", &TMainForm::Brighter).Method("BrighterClick", &TMainForm::BrighterClick);
}

OI_FORM_FILE(TMainForm, R"(object MainForm: TMainForm
  Caption = 'My first host'
  object Brighter: TButton
    OnClick = BrighterClick
  end
end
)")

TMainForm* MainForm = nullptr;

int main()
{
    TApplication application(nullptr);
    Application->Initialize();
    Application->CreateForm(MainForm);
    Application->Run();
    return 0;
}
