#include "qtobjects/QtSignals.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Methods.h"
#include "platform/typinfo/TypeTraits.h"

#include <QMetaMethod>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace oi {

namespace {

// A signal has no handler the platform could hold: it reads as unassigned, and is read-only
// (the platform refuses every write of it as of any read-only property).
class TQtSignalAccessor final : public TPropAccessor {
public:
    bool CanWrite() const override { return false; }
    TMethod GetMethod(const TObject*) const override { return {}; }
};

PTypeInfo SignalType(const QMetaMethod& signal)
{
    std::vector<TParamInfo> params;
    const QList<QByteArray> names = signal.parameterNames();
    const QList<QByteArray> types = signal.parameterTypes();
    for (qsizetype i = 0; i < types.size(); ++i) {
        TParamInfo param;
        // moc keeps no name for a parameter declared without one.
        param.ParamName = i < names.size() && !names[i].isEmpty() ? names[i].toStdString() : "arg" + IntToStr(i + 1);
        param.TypeName = types[i].toStdString();
        params.push_back(std::move(param));
    }
    return NewMethodType("signal", mkProcedure, std::move(params), {});
}

} // namespace

void AddSignalRows(TMetaClass& record, const QMetaObject* meta)
{
    std::unordered_set<std::string> taken;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        taken.insert(LowerCase(meta->property(i).name()));
    TClass parent = record.ClassParent();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod signal = meta->method(i);
        // A clone is the same signal with its defaulted parameters left out.
        if (signal.methodType() != QMetaMethod::Signal || (signal.attributes() & QMetaMethod::Cloned))
            continue;
        std::string name = signal.name().toStdString();
        if (taken.count(LowerCase(name)) || (parent && parent->FindProperty(name)))
            name = signal.methodSignature().toStdString();
        taken.insert(LowerCase(name));
        record.AddProperty(name, SignalType(signal), std::make_unique<TQtSignalAccessor>(), true);
    }
}

} // namespace oi
