#pragma once
// The "String Editor" dialog: a memo with the lines of a string list, OK and Cancel.
#include "platform/controls/standard/Buttons.h"
#include "platform/controls/extras/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/Memo.h"
#include "platform/controls/standard/StdCtrls.h"

namespace oi {

class TStringEditor : public TForm {
    OI_DECLARE_CLASS(TStringEditor, TForm)
public:
    using TForm::TForm;

    TPanel* Panel1 = nullptr;
    TMemo* Editor = nullptr;
    TPanel* Panel2 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;

    // OK: the lines are 8-bit, so while the memo holds a character they cannot hold the dialog
    // stays open with what was typed, and the error says which character it is.
    void BitBtn1Click(TObject* Sender);
};

// The dialog last made by Application->CreateForm.
extern TStringEditor* StringEditor;

} // namespace oi
