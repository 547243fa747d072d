#include "qtobjects/QtMetaClass.h"

#include "qtobjects/QtObject.h"
#include "qtobjects/QtPropertyAccess.h"
#include "qtobjects/QtSignals.h"

#include <QMetaProperty>
#include <QVariant>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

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
    AddSignalRows(*record, meta);
}

// One dynamic property as a record lists it.
struct TDynamicProperty {
    QByteArray Name;
    QMetaType Type;
    bool operator<(const TDynamicProperty& other) const
    {
        return std::forward_as_tuple(Name, Type.id()) < std::forward_as_tuple(other.Name, other.Type.id());
    }
};
using TDynamicKey = std::pair<TClass, std::vector<TDynamicProperty>>;

TMetaClass* MakeDynamicRecord(const TDynamicKey& key)
{
    TClass base = key.first;
    auto* record = new TMetaClass(base->ClassName(), base, nullptr, nullptr, TClassListing::Unlisted);
    std::vector<TPropInfo*> added;
    for (const TDynamicProperty& property : key.second) {
        const QMetaEnum enumerator = EnumeratorOf(property.Type);
        const TQtPropertyType type = MapValueType(property.Type, enumerator, property.Type.name());
        added.push_back(&record->AddProperty(
            property.Name.toStdString(), type.Type,
            std::make_unique<TQtPropertyAccessor>(property.Name, property.Type, enumerator, type.Kind), true));
    }
    // Once listed, the rows count as the class's: a snapshot taken before the object's
    // dynamic properties changed still reaches the accessor, which says what became of them.
    record->DeclaredProperties();
    for (TPropInfo* info : added)
        info->DeclaringClass = base;
    return record;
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

TClass QtClassOf(const QObject* object)
{
    TClass base = QtClassOf(object->metaObject());
    TDynamicKey key{base, {}};
    for (const QByteArray& name : object->dynamicPropertyNames()) {
        // Qt's own bookkeeping (style sheets, layouts) is no property of the program's.
        if (name.isEmpty() || name.startsWith("_q_"))
            continue;
        key.second.push_back({name, object->property(name.constData()).metaType()});
    }
    if (key.second.empty())
        return base;
    std::sort(key.second.begin(), key.second.end());
    // One record per class and set of names and types, never freed: a snapshot keeps the
    // descriptors of the record it was taken with, whatever the object does after.
    static std::mutex lock;
    static auto* records = new std::map<TDynamicKey, TClass>();
    std::lock_guard guard(lock);
    auto [it, added] = records->try_emplace(key, nullptr);
    if (added)
        it->second = MakeDynamicRecord(key);
    return it->second;
}

} // namespace oi
