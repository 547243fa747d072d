/*
 * Turns the values Qt keeps in properties into the ordinals, floats and strings the property
 * system works with, and back. Getters and setters choose a conversion by FKind and pass kinds
 * they do not serve to the base accessor. Most values then travel as a QVariant through Read or
 * Write, which first obtain a usable QObject from the proxy and raise EPropertyError otherwise;
 * fonts, string lists and pictures go through the proxy's mirror instead. Dynamic properties are
 * checked again at each Read and Write, because they can vanish or change type between calls.
 */
#include "qtobjects/QtPropertyAccess.h"

#include "qtobjects/QtMirror.h"
#include "qtobjects/QtObject.h"
#include "qtobjects/QtPropertyWatch.h"
#include "qtobjects/QtValueText.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/PropAccess.h"
#include "platform/typinfo/Publish.h"

#include <QChar>
#include <QUrl>

namespace oi {

namespace {

std::string NameOf(const TPropInfo* info) { return info ? info->Name : std::string("?"); }

// ObjectHere is asked first, and Destroyed is consulted only to tell the two failures apart. A
// null instance also ends in the first error, since dynamic_cast of null gives null.
QObject* LiveObject(const TObject* instance, const TPropInfo* info)
{
    const auto* proxy = dynamic_cast<const TQtObject*>(instance);
    if (!proxy)
        throw EPropertyError(FormatMessage("Property %s belongs to a Qt object, not to a %s",
                                           {NameOf(info), instance ? instance->ClassName() : std::string("nil")}));
    if (QObject* object = proxy->ObjectHere())
        return object;
    if (proxy->Destroyed())
        throw EPropertyError(FormatMessage("Property %s cannot be used: the Qt object %s (%s) has been destroyed",
                                           {NameOf(info), proxy->Name(), proxy->ClassName()}));
    throw EPropertyError(FormatMessage("Property %s is neither read nor written here: the Qt object %s (%s) lives "
                                       "in another thread",
                                       {NameOf(info), proxy->Name(), proxy->ClassName()}));
}

// A value of a type without a text of its own: QVariant's text when it gives one, else
// the type's name as class rows show it.
std::string OtherText(const QVariant& value)
{
    // Converted in a copy: convert changes the variant in place, and the fallback below still
    // needs the original type's name. canConvert speaks for the type only, so convert can still
    // fail for this value.
    QVariant text = value;
    if (text.canConvert<QString>() && text.convert(QMetaType::fromType<QString>()))
        return WideText(text.toString());
    return "(" + std::string(value.metaType().name()) + ")";
}

// Object properties travel as ordinals holding an address. Both directions go through TObject*, so
// a pointer to a derived class is adjusted to its base before the cast and ObjectAt gets back
// exactly what AddressOf was given.
TObject* ObjectAt(int64_t address) { return reinterpret_cast<TObject*>(static_cast<intptr_t>(address)); }
int64_t AddressOf(const TObject* object) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(object)); }

// The proxy's mirror of the property; the object stood for must be alive.
TQtMirror& MirrorOf(const TObject* instance, const TQtPropertyAccessor& access)
{
    // Called for its exceptions alone. Once it returns, instance is known to be a TQtObject, which
    // the unchecked static_cast on the next line depends on.
    LiveObject(instance, access.Info);
    return const_cast<TQtObject*>(static_cast<const TQtObject*>(instance))->MirrorOf(access);
}

} // namespace

TQtPropertyAccessor::TQtPropertyAccessor(QMetaProperty property, TQtValueKind kind)
    : FProperty(property), FEnumerator(property.enumerator()), FKind(kind)
{
    // The order of FFlagBits is the numbering of the set's elements: bit i of an ordinal stands
    // for FFlagBits[i]. MakeSetType names the elements from the same function, so both must keep
    // using it.
    if (kind == TQtValueKind::Flags)
        FFlagBits = FlagElementBits(FEnumerator);
}

TQtPropertyAccessor::TQtPropertyAccessor(QByteArray name, QMetaType type, QMetaEnum enumerator, TQtValueKind kind)
    : FDynamic(true), FName(std::move(name)), FType(type), FEnumerator(enumerator), FKind(kind)
{
    if (kind == TQtValueKind::Flags)
        FFlagBits = FlagElementBits(FEnumerator);
}

// Gives null when no notice of changes can be had, and does not raise for an object that is gone
// or in another thread, as Read would.
std::unique_ptr<TPropWatch> TQtPropertyAccessor::Watch(TObject* instance, std::function<void()> changed) const
{
    if (FDynamic || FKind == TQtValueKind::Reference)
        return nullptr;
    const auto* proxy = dynamic_cast<const TQtObject*>(instance);
    QObject* object = proxy ? proxy->ObjectHere() : nullptr;
    if (!object)
        return nullptr;
    // An empty watch, unlike null, says the property is followed; it simply never calls changed.
    if (FProperty.isConstant())
        return std::make_unique<TPropWatch>();
    return FProperty.hasNotifySignal() ? WatchSignal(object, FProperty.notifySignal(), std::move(changed)) : nullptr;
}

bool TQtPropertyAccessor::DynamicHeld(const QObject* object) const
{
    // Both tests are needed. A name may be gone, or may have been set again with another type: a
    // property listed as int and later given a QString is no longer the one this accessor
    // describes.
    return object->dynamicPropertyNames().contains(FName) && object->property(FName.constData()).metaType() == FType;
}

bool TQtPropertyAccessor::IsOrdinal() const
{
    switch (FKind) {
    case TQtValueKind::Boolean:
    case TQtValueKind::Signed:
    case TQtValueKind::Unsigned:
    case TQtValueKind::Character:
    case TQtValueKind::Enumeration:
    case TQtValueKind::Flags:
        return true;
    default:
        // Kinds that hold objects count as ordinals because their value is passed as an address.
        return HoldsObject(FKind);
    }
}

// Text is whatever remains, Other included, so a kind added to the enumeration is treated as text
// until IsOrdinal or this line says otherwise.
bool TQtPropertyAccessor::IsText() const { return !IsOrdinal() && FKind != TQtValueKind::Float; }

QVariant TQtPropertyAccessor::Read(const TObject* instance) const
{
    const QObject* object = LiveObject(instance, Info);
    if (FDynamic && !DynamicHeld(object))
        throw EPropertyError(FormatMessage("Dynamic property %s of type %s has been removed or changed type",
                                           {NameOf(Info), TypeName()}));
    QVariant value = FDynamic ? object->property(FName.constData()) : FProperty.read(object);
    // An invalid variant would convert to 0, false or an empty string, and the getters would
    // report that as a real value.
    if (!value.isValid())
        throw EPropertyError(FormatMessage("Property %s of type %s could not be read", {NameOf(Info), TypeName()}));
    return value;
}

void TQtPropertyAccessor::Write(TObject* instance, QVariant value) const
{
    QObject* object = LiveObject(instance, Info);
    if (!CanWrite())
        throw EPropertyError(FormatMessage("Property %s is read-only", {NameOf(Info)}));
    if (!FDynamic) {
        // QMetaProperty::write converts the variant to the property's type itself, so callers may
        // hand over a wider type, such as qlonglong for an int.
        if (!FProperty.write(object, std::move(value)))
            throw EPropertyError(FormatMessage("Property %s of type %s did not take the value", {NameOf(Info), TypeName()}));
        return;
    }
    // setProperty would add a removed one again, and store any type it is given.
    if (!DynamicHeld(object))
        throw EPropertyError(FormatMessage("Dynamic property %s of type %s has been removed or changed type",
                                           {NameOf(Info), TypeName()}));
    // A dynamic property has no declared type to convert to, so it is done here. Storing the
    // qlonglong from SetOrd in an int property would change its type and make DynamicHeld fail
    // from then on.
    if (!value.convert(FType))
        throw EPropertyError(FormatMessage("Property %s of type %s did not take the value", {NameOf(Info), TypeName()}));
    // The result is not tested: setProperty returns false for a dynamic property even when it has
    // stored the value.
    object->setProperty(FName.constData(), std::move(value));
}

void TQtPropertyAccessor::Reset(TObject* instance) const
{
    QObject* object = LiveObject(instance, Info);
    if (!CanReset())
        return TPropAccessor::Reset(instance);
    if (!FProperty.reset(object))
        throw EPropertyError(FormatMessage("Property %s of type %s could not be reset", {NameOf(Info), TypeName()}));
}

int64_t TQtPropertyAccessor::GetOrd(const TObject* instance) const
{
    if (!IsOrdinal())
        return TPropAccessor::GetOrd(instance);
    // Mirrored kinds leave before Read: their ordinal is the address of the object the mirror
    // returns, not something taken from the variant.
    if (HoldsObject(FKind) && FKind != TQtValueKind::Reference)
        return AddressOf(MirrorOf(instance, *this).Read());
    const QVariant value = Read(instance);
    switch (FKind) {
    case TQtValueKind::Boolean:
        return value.toBool() ? 1 : 0;
    case TQtValueKind::Unsigned:
        // Values above the int64_t maximum come out negative, and the cast in SetOrd restores
        // them: 18446744073709551615 reads as -1, and -1 is written as 18446744073709551615.
        return static_cast<int64_t>(value.toULongLong());
    case TQtValueKind::Character:
        return value.value<QChar>().unicode();
    // The ordinal is the key's position, not its value. With keys valued 1, 4 and 8, a held 4
    // reads as 1. When two keys share a value, the first is reported.
    case TQtValueKind::Enumeration: {
        const QMetaEnum& enumerator = FEnumerator;
        const int held = value.toInt();
        for (int i = 0; i < enumerator.keyCount(); ++i)
            if (enumerator.value(i) == held)
                return i;
        throw EPropertyError(FormatMessage("Property %s holds %s, which no name of %s stands for",
                                           {NameOf(Info), IntToStr(held), enumerator.name()}));
    }
    // Packs the held bits into element positions. With FFlagBits {1, 4, 8}, a held 12 gives 6,
    // elements 1 and 2; a held 14 also gives 6, as no element stands for 2.
    case TQtValueKind::Flags: {
        const int held = value.toInt();
        int64_t elements = 0;
        for (size_t i = 0; i < FFlagBits.size(); ++i)
            if (held & FFlagBits[i])
                elements |= int64_t{1} << i;
        return elements;
    }
    case TQtValueKind::Reference:
        return AddressOf(ReferredProxy(instance, value.value<QObject*>()));
    default:
        return value.toLongLong();
    }
}

// Expects an instance already known to be a TQtObject; GetOrd meets this by calling Read first.
// The error message takes the type name from the property, so referred is never dereferenced here.
TQtObject* TQtPropertyAccessor::ReferredProxy(const TObject* instance, const QObject* referred) const
{
    if (!referred)
        return nullptr;
    // Found by address among the live objects of the tree: one outside it is not touched, as
    // it may have been destroyed.
    if (TQtObject* proxy = static_cast<const TQtObject*>(instance)->ProxyInTree(referred))
        return proxy;
    throw EPropertyError(FormatMessage("Property %s refers to an object outside the inspected tree (a %s at %s)",
                                       {NameOf(Info), FProperty.typeName(),
                                        "0x" + IntToHex(reinterpret_cast<uintptr_t>(referred), 1)}));
}

void TQtPropertyAccessor::WriteReference(TObject* instance, TObject* value) const
{
    // Stays null when value is null, which writes a null pointer to the property. Its address is
    // passed below because QVariant copies the pointer out of the storage it is shown.
    QObject* object = nullptr;
    if (value) {
        auto* proxy = dynamic_cast<TQtObject*>(value);
        if (!proxy)
            throw EPropertyError(FormatMessage("Property %s refers to Qt objects, not to %s", {NameOf(Info), value->ClassName()}));
        object = proxy->Object();
        if (!object)
            throw EPropertyError(FormatMessage("Cannot set %s to %s: its Qt object has been destroyed", {NameOf(Info), proxy->Name()}));
        // The variant is built from a raw pointer labelled with the property's type, so Qt would
        // not notice a wrong class. This is the check that keeps a plain QWidget out of a
        // QPushButton property.
        if (!object->metaObject()->inherits(FProperty.metaType().metaObject()))
            throw EPropertyError(FormatMessage("Cannot set %s to %s: a %s is not a %s",
                                               {NameOf(Info), proxy->Name(), proxy->ClassName(), FProperty.typeName()}));
    }
    // A variant of the property's own pointer type: Qt converts none to another. moc makes
    // QObject the first base of every class it knows, so the address is the same.
    Write(instance, QVariant(FProperty.metaType(), &object));
}

void TQtPropertyAccessor::SetOrd(TObject* instance, int64_t value) const
{
    switch (FKind) {
    case TQtValueKind::Boolean:
        return Write(instance, QVariant(value != 0));
    case TQtValueKind::Signed:
        return Write(instance, QVariant(qlonglong(value)));
    case TQtValueKind::Unsigned:
        return Write(instance, QVariant(qulonglong(value)));
    case TQtValueKind::Character:
        if (value < 0 || value > 0xFFFF)
            throw EConvertError(OutOfRangeMessage(Info, IntToStr(value)));
        return Write(instance, QVariant::fromValue(QChar(char16_t(value))));
    case TQtValueKind::Enumeration: {
        const QMetaEnum& enumerator = FEnumerator;
        // Takes a position and writes that key's value, the reverse of GetOrd: with keys valued 1,
        // 4 and 8, ordinal 1 writes 4 and ordinal 3 raises.
        if (value < 0 || value >= enumerator.keyCount())
            throw EConvertError(OutOfRangeMessage(Info, IntToStr(value)));
        return Write(instance, QVariant(enumerator.value(int(value))));
    }
    case TQtValueKind::Font:
    case TQtValueKind::Lines:
    case TQtValueKind::Picture:
        return MirrorOf(instance, *this).Write(dynamic_cast<const TPersistent*>(ObjectAt(value)));
    case TQtValueKind::Reference:
        return WriteReference(instance, ObjectAt(value));
    case TQtValueKind::Flags: {
        // Bits no one-bit key names are kept as they are: the set cannot show them.
        int named = 0;
        int wanted = 0;
        for (size_t i = 0; i < FFlagBits.size(); ++i) {
            named |= FFlagBits[i];
            if (value & (int64_t{1} << i))
                wanted |= FFlagBits[i];
        }
        // Accepts only bits that have an element: with three elements, 0 to 7 pass and 8 raises.
        // FitsPlatform limits a set to 32 elements, so the shifts stay within 64 bits.
        if (value < 0 || (value >> FFlagBits.size()) != 0)
            throw EConvertError(OutOfRangeMessage(Info, IntToStr(value)));
        // With FFlagBits {1, 4, 8}, named is 13. If the property holds 6 and the new set is 1,
        // kept is 2 and wanted is 1, so 3 is written and the unnamed 2 survives.
        const int kept = Read(instance).toInt() & ~named;
        return Write(instance, QVariant(kept | wanted));
    }
    default:
        return TPropAccessor::SetOrd(instance, value);
    }
}

long double TQtPropertyAccessor::GetFloat(const TObject* instance) const
{
    if (FKind != TQtValueKind::Float)
        return TPropAccessor::GetFloat(instance);
    return Read(instance).toDouble();
}

void TQtPropertyAccessor::SetFloat(TObject* instance, long double value) const
{
    if (FKind != TQtValueKind::Float)
        return TPropAccessor::SetFloat(instance, value);
    // QVariant has no long double, so the value is rounded to double first; for a float property
    // Qt narrows it once more.
    Write(instance, QVariant(static_cast<double>(value)));
}

std::string TQtPropertyAccessor::GetStr(const TObject* instance) const
{
    if (!IsText())
        return TPropAccessor::GetStr(instance);
    const QVariant value = Read(instance);
    switch (FKind) {
    case TQtValueKind::Text:
        return WideText(value.toString());
    case TQtValueKind::Bytes: {
        const QByteArray bytes = value.toByteArray();
        // The length is passed explicitly so that zero bytes inside the array do not cut the text
        // short.
        return std::string(bytes.constData(), size_t(bytes.size()));
    }
    case TQtValueKind::Url:
        return WideText(value.toUrl().toString());
    case TQtValueKind::Geometry:
        return GeometryText(value);
    case TQtValueKind::Colour:
        return ColourText(value);
    case TQtValueKind::Cursor:
        return CursorText(value);
    default:
        return OtherText(value);
    }
}

void TQtPropertyAccessor::SetStr(TObject* instance, const std::string& value) const
{
    switch (FKind) {
    case TQtValueKind::Text:
        return Write(instance, QtText(value));
    case TQtValueKind::Bytes:
        return Write(instance, QByteArray(value.data(), qsizetype(value.size())));
    case TQtValueKind::Url: {
        const QUrl url(QtText(value));
        // Empty text is let through although QUrl calls an empty URL invalid; otherwise the
        // property could not be cleared.
        if (!value.empty() && !url.isValid())
            throw EConvertError(FormatMessage("'%s' is not a valid URL: %s", {value, url.errorString().toStdString()}));
        return Write(instance, url);
    }
    case TQtValueKind::Geometry:
        // The kind alone does not say which geometry type to build, so the property's own type
        // goes along with the text.
        return Write(instance, GeometryFromText(FDynamic ? FType : FProperty.metaType(), value));
    case TQtValueKind::Colour:
        return Write(instance, ColourFromText(value));
    case TQtValueKind::Cursor:
        return Write(instance, CursorFromText(value));
    case TQtValueKind::Other:
        throw EPropertyError(FormatMessage("Property %s of type %s cannot be written: no text of its values reads back",
                                           {NameOf(Info), TypeName()}));
    default:
        return TPropAccessor::SetStr(instance, value);
    }
}

} // namespace oi
