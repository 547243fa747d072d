// A host that links only the library (Inspector::Editors), includes the inspector's header and
// calls nothing to register anything: its form file names TPropertiesComponent, which its code
// never names, and the built-in class editors must be there for the inspector to reach.
#include "inspector/PEdit.h"
#include "platform/controls/Application.h"
#include "platform/typinfo/Publish.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace host {

class TToolForm : public oi::TForm {
    OI_DECLARE_CLASS(TToolForm, oi::TForm)
public:
    using TForm::TForm;
};
OI_PUBLISH(TToolForm, cls)
{
    (void)cls;
}

constexpr const char* ToolFormText = R"(object ToolForm: TToolForm
  Caption = 'Tools'
  object Inspector1: TPropertiesComponent
    AutoShow = False
  end
end
)";
OI_FORM_FILE(TToolForm, ToolFormText)

} // namespace host

int main()
{
    oi::TApplication application(nullptr);
    oi::Application->Initialize();
    host::TToolForm* form = nullptr;
    oi::Application->CreateForm(form);
    const oi::TComponent* inspector = form->FindComponent("Inspector1");
    std::printf("Inspector1 read as %s\n", inspector ? inspector->ClassName().c_str() : "nothing");
    const bool read = inspector && inspector->ClassName() == std::string("TPropertiesComponent");

    const char* const types[] = {"TStrings", "TFont", "TBitMap", "TIcon", "TPicture", "TMenuItem"};
    int registered = 0;
    for (const char* type : types)
        if (oi::FindPropertyEditor(type))
            ++registered;
        else
            std::printf("%s editor: missing\n", type);
    std::printf("%d of %zu class editors registered\n", registered, std::size(types));
    return read && registered == int(std::size(types)) ? 0 : 1;
}
