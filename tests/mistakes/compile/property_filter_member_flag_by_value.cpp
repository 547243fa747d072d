// A form's member function bound as the property filter, its flag taken by value.
// alone
// expect: this hook takes an out-parameter by value, so what it writes is lost: take it by reference
// expect: OutParameter = bool&
#include "inspector/PEdit.h"

#include <functional>

class THostForm {
public:
    void SkipTag(std::string& name, std::string&, oi::TPersistent*, oi::PPropInfo, bool skip) { skip = name == "Tag"; }
};

void Install(oi::TPropertiesComponent* inspector, THostForm* form)
{
    inspector->SetPropertyFilter(std::bind_front(&THostForm::SkipTag, form));
}
