#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Application.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

namespace oi {

void RegisterControlClasses()
{
    RegisterClasses({TForm::StaticClass(), TButton::StaticClass(), TEdit::StaticClass(), TPanel::StaticClass(),
                     TComboBox::StaticClass()});
}

} // namespace oi
