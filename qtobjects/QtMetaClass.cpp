#include "qtobjects/QtMetaClass.h"

#include "qtobjects/QtObject.h"
#include "qtobjects/QtPropertyAccess.h"

#include <QMetaProperty>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace oi {

namespace {

void AddProperties(TMetaClass* record, const QMetaObject* meta)
{
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isReadable())
            continue;
        const TQtPropertyType type = MapPropertyType(property);
        record->AddProperty(property.name(), type.Type, std::make_unique<TQtPropertyAccessor>(property, type.Kind), true);
    }
}

} // namespace

TClass QtClassOf(const QMetaObject* meta)
{
    if (!meta)
        return TQtObject::StaticClass();
    // Records are never freed, as the platform's own are; the lock is taken again for the
    // superclass's record.
    static std::recursive_mutex lock;
    static auto* records = new std::unordered_map<const QMetaObject*, TClass>();
    std::lock_guard guard(lock);
    if (auto found = records->find(meta); found != records->end())
        return found->second;
    // Known before its properties are added: a property may refer to the class itself, or to
    // one that refers back.
    TClass parent = QtClassOf(meta->superClass());
    auto* record = new TMetaClass(meta->className(), parent, nullptr, nullptr, TClassListing::Unlisted);
    records->emplace(meta, record);
    AddProperties(record, meta);
    return record;
}

} // namespace oi
