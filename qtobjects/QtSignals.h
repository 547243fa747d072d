#pragma once
// The signals of a Qt meta-object as event rows of its class record: one row per signal the
// meta-object declares (those of its superclasses sit in their own records), showing its
// parameters' names and types. The rows are read-only: the inspector shows what an object can
// emit, it connects nothing.
#include "platform/typinfo/TypeInfo.h"

#include <QMetaObject>

namespace oi {

// Adds a row for each signal `meta` itself declares to `record`, whose parent is the record of
// the meta-object's superclass. A signal whose name a row of the record or of its ancestors
// has already (an overload, a property of that name) is listed by its whole signature.
void AddSignalRows(TMetaClass& record, const QMetaObject* meta);

} // namespace oi
