// A form file registered for a misspelt class name.
// expect: TOrderFrom
// expect: not declared
#include "platform/controls/Forms.h"

class TOrderForm : public oi::TForm {
    OI_DECLARE_CLASS(TOrderForm, oi::TForm)
public:
    using TForm::TForm;
};

OI_FORM_FILE(TOrderFrom, "object OrderForm: TOrderForm\nend\n")
