/*
 * Creates the root class record once, on first call, and never frees it.
 */
#include "platform/typinfo/Object.h"

namespace oi {

TClass TObject::StaticClass()
{
    static const TMetaClass* const meta = new TMetaClass("TObject", nullptr, nullptr, nullptr);
    return meta;
}

} // namespace oi
