// A component filter that takes its flag by value compiles nowhere: it would never filter.
// alone
// expect: this hook takes an out-parameter by value, so what it writes is lost: take it by reference
// expect: OutParameter = bool&
#include "inspector/PEdit.h"

void Install(oi::TPropertiesComponent* inspector)
{
    inspector->SetComponentFilter([](oi::TComponent* c, bool skip) { skip = c->Name().empty(); });
}
