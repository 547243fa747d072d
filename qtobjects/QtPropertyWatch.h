#pragma once
// A property's change heard through its NOTIFY signal: the watch a Qt object's property
// gives (TPropAccessor::Watch) while someone follows its value.
#include "platform/typinfo/TypeInfo.h"

#include <QMetaMethod>
#include <QObject>

namespace oi {

// Calls `heard` at each emission of `signal` of `object` until the watch is freed. Qt ends the
// connection when either side goes, so nothing is left behind by the object going first. A
// signal emitted in another thread is heard in the thread that asked, at its event loop's turn.
std::unique_ptr<TPropWatch> WatchSignal(QObject* object, const QMetaMethod& signal, std::function<void()> heard);

} // namespace oi
