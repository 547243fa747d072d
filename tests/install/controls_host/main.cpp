// A host that links only the controls library and names none of its control classes in code:
// its form file names one class of every module, and each must be known when the form is read.
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/typinfo/Publish.h"

#include <cstdio>
#include <string>

namespace host {

// Adds no members of its own; the controls exist only as components that reading the form file
// creates.
class THostForm : public oi::TForm {
    OI_DECLARE_CLASS(THostForm, oi::TForm)
public:
    using TForm::TForm;
};
OI_PUBLISH(THostForm, cls)
{
    (void)cls;
}

// The control classes appear here as text only, so neither compiler nor linker sees a use of them.
// Reading works only if each class can be found by its name.
constexpr const char* HostFormText = R"(object HostForm: THostForm
  Caption = 'Host'
  object Animate1: TAnimate
  end
  object BitBtn1: TBitBtn
  end
  object StatusBar1: TStatusBar
  end
  object ComboBox1: TComboBox
  end
  object FontDialog1: TFontDialog
  end
  object OpenDialog1: TOpenDialog
  end
  object Splitter1: TSplitter
  end
  object StringGrid1: TStringGrid
  end
  object ListBox1: TListBox
  end
  object Memo1: TMemo
  end
  object MainMenu1: TMainMenu
  end
  object TreeView1: TTreeView
  end
end
)";
OI_FORM_FILE(THostForm, HostFormText)

} // namespace host

int main()
{
    // Has to exist before the global Application pointer is used on the following lines.
    oi::TApplication application(nullptr);
    oi::Application->Initialize();
    // CreateForm deduces the form class from this pointer and stores the new form in it.
    host::THostForm* form = nullptr;
    oi::Application->CreateForm(form);
    // Must be kept in step with the form text: one pair of name and class for each object.
    const char* expected[][2] = {{"Animate1", "TAnimate"},       {"BitBtn1", "TBitBtn"},         {"StatusBar1", "TStatusBar"},
                                 {"ComboBox1", "TComboBox"},     {"FontDialog1", "TFontDialog"}, {"OpenDialog1", "TOpenDialog"},
                                 {"Splitter1", "TSplitter"},     {"StringGrid1", "TStringGrid"}, {"ListBox1", "TListBox"},
                                 {"Memo1", "TMemo"},             {"MainMenu1", "TMainMenu"},     {"TreeView1", "TTreeView"}};
    int missing = 0;
    for (auto [name, className] : expected) {
        oi::TComponent* found = form->FindComponent(name);
        // Turned into a string so that the characters are compared, not two addresses.
        if (!found || found->ClassName() != std::string(className)) {
            std::printf("%s: not read as %s\n", name, className);
            ++missing;
        }
    }
    // With one class missing this prints 11 of 12, and the exit code becomes 1.
    std::printf("%d of %zu classes read from the form file\n", int(std::size(expected)) - missing, std::size(expected));
    return missing == 0 ? 0 : 1;
}
