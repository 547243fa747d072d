// A form file registered for a class that is not a form.
// alone
// expect: OI_FORM_FILE names a form class
#include "platform/controls/Forms.h"
#include "platform/controls/standard/StdCtrls.h"

OI_FORM_FILE(oi::TButton, "object Button1: TButton\nend\n")
