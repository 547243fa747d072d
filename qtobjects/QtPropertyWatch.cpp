#include "qtobjects/QtPropertyWatch.h"

namespace oi {

namespace {

// The receiving end of the connection; a slot of its own, as Qt connects a signal it knows
// only by its meta-method to a meta-method.
class TSignalHearer final : public QObject, public TPropWatch {
    Q_OBJECT
public:
    explicit TSignalHearer(std::function<void()> heard) : FHeard(std::move(heard)) {}

public slots:
    void Heard() { FHeard(); }

private:
    std::function<void()> FHeard;
};

} // namespace

std::unique_ptr<TPropWatch> WatchSignal(QObject* object, const QMetaMethod& signal, std::function<void()> heard)
{
    auto hearer = std::make_unique<TSignalHearer>(std::move(heard));
    const QMetaObject* meta = hearer->metaObject();
    const QMetaMethod slot = meta->method(meta->indexOfSlot("Heard()"));
    if (!object || !QObject::connect(object, signal, hearer.get(), slot))
        return nullptr;
    return hearer;
}

} // namespace oi

#include "QtPropertyWatch.moc"
