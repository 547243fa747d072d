#include "editors/StEdit.h"

#include "platform/typinfo/Publish.h"

#include "StEdit.dfm.h"

namespace oi {

TStringEditor* StringEditor = nullptr;

OI_PUBLISH(TStringEditor, cls)
{
    cls.Field("Panel1", &TStringEditor::Panel1)
       .Field("Editor", &TStringEditor::Editor)
       .Field("Panel2", &TStringEditor::Panel2)
       .Field("BitBtn1", &TStringEditor::BitBtn1)
       .Field("BitBtn2", &TStringEditor::BitBtn2);
}

OI_FORM_FILE(TStringEditor, StEditFormText)

} // namespace oi
