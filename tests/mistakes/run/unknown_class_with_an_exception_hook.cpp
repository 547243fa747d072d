// A host whose main form's file names a class no one published, with the application's
// OnException hook installed: the error made in main reaches that hook, and the program ends.
// expect: The program ends on an error nothing handled: Line 2, column 17: Class TNope not found
// expect: OnException heard: Line 2, column 17: Class TNope not found
// status: 1
#include "platform/controls/Application.h"
#include "platform/typinfo/Publish.h"

#include <cstdio>

using namespace oi;

class TStartForm : public TForm {
    OI_DECLARE_CLASS(TStartForm, TForm)
public:
    using TForm::TForm;
};

OI_PUBLISH(TStartForm, cls) { (void)cls; }
OI_FORM_FILE(TStartForm, "object StartForm: TStartForm\n  object Nope1: TNope\n  end\nend\n")

struct TErrorHook {
    void Heard(TObject*, const Exception& e) { std::printf("OnException heard: %s\n", e.Message().c_str()); }
};

int main()
{
    TApplication application(nullptr);
    Application->Initialize();
    TErrorHook hook;
    Application->OnException = TExceptionEvent(&hook, &TErrorHook::Heard);
    TStartForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    return 0;
}
