#pragma once
// The class record of a Qt meta-object, made at run time on first use and kept: its parent
// is the record of the meta-object's superclass (TQtObject's own for QObject), its published
// properties the meta-object's own properties as QtTypeMap sees them and its own signals as
// events (QtSignals). Records stay unknown to
// form files, which cannot make Qt objects.
#include "platform/typinfo/TypeInfo.h"

#include <QMetaObject>

namespace oi {

// One record per meta-object, whichever thread asks first.
TClass QtClassOf(const QMetaObject* meta);
// The record of the object's meta-object, or, when it has dynamic properties, a record
// derived from it that lists them too, each by its value's type (written through setProperty
// in that type). Such records are shared by the objects of a class with the same dynamic
// properties and kept, like the others, for good. Call it in the object's own thread.
TClass QtClassOf(const QObject* object);

} // namespace oi
