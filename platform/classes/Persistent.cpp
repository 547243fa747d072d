/*
 * Provides the fallback behaviour of copying between persistent objects, and publishes and defines
 * no stored data of its own.
 */
#include "platform/classes/Persistent.h"

#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/Publish.h"

namespace oi {

OI_PUBLISH(TPersistent, cls) {}

// Reached when a class does not know the source: the source then gets its turn through AssignTo,
// whose base version raises.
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

} // namespace oi
