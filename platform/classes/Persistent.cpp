#include "platform/classes/Persistent.h"

#include "platform/rtl/Exceptions.h"

PUBLISH(TPersistent) {}

void TPersistent::Assign(const TPersistent* source)
{
    if (source)
        source->AssignTo(this);
    else
        throw EConvertError(FormatMessage("Cannot assign nil to a %s", {ClassName()}));
}

void TPersistent::DefineProperties(TFiler&) {}

void TPersistent::AssignTo(TPersistent* dest) const
{
    throw EConvertError(FormatMessage("Cannot assign a %s to a %s", {ClassName(), dest->ClassName()}));
}
