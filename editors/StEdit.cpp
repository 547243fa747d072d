/*
 * Checks on OK that the memo's text fits the 8-bit lines of the string list being edited.
 */
#include "editors/StEdit.h"

#include "platform/rtl/StrUtils.h"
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
       .Field("BitBtn2", &TStringEditor::BitBtn2)
       .Method("BitBtn1Click", &TStringEditor::BitBtn1Click);
}

void TStringEditor::BitBtn1Click(TObject*)
{
    try {
        // The converted text is discarded; the call matters only for its exception, which leads to
        // clearing the modal result before it is rethrown.
        Latin1Of(Editor->WideText());
    } catch (...) {
        SetModalResult(mrNone);
        throw;
    }
}

OI_FORM_FILE(TStringEditor, StEditFormText)

} // namespace oi
