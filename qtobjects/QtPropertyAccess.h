#pragma once
// The accessor of a property of a Qt object: a property of its meta-object, read and written
// through QMetaProperty, or a dynamic property, through QObject::property and setProperty, on
// the QObject a TQtObject stands for, converting between the platform's kinds and Qt's values
// as QtTypeMap decides. An object that has been destroyed, or that lives in another thread
// than the caller, raises EPropertyError: it is neither read nor written.
// A font, string list or picture property reads as the proxy's mirror of it (QtMirror) and
// takes any object of the mirror's class; a reference reads as the proxy of the object
// referred to and takes a proxy of the tree.
#include "qtobjects/QtTypeMap.h"

#include <QMetaProperty>
#include <QVariant>

namespace oi {

class TQtObject;

class TQtPropertyAccessor final : public TPropAccessor {
public:
    TQtPropertyAccessor(QMetaProperty property, TQtValueKind kind);
    // The dynamic property `name`, listed while it holds a value of `type`.
    TQtPropertyAccessor(QByteArray name, QMetaType type, QMetaEnum enumerator, TQtValueKind kind);

    // Other types are shown only: no text of theirs is known to read back.
    bool CanWrite() const override { return (FDynamic || FProperty.isWritable()) && FKind != TQtValueKind::Other; }
    bool ShownOnly() const override { return FKind == TQtValueKind::Other; }
    bool CanReset() const override { return !FDynamic && FProperty.isResettable(); }
    void Reset(TObject* instance) const override;
    // Told by the property's NOTIFY signal; a constant one never changes. A reference tells
    // nothing: its row shows the name of the proxy referred to, which changes without it.
    std::unique_ptr<TPropWatch> Watch(TObject* instance, std::function<void()> changed) const override;
    int64_t GetOrd(const TObject* instance) const override;
    void SetOrd(TObject* instance, int64_t value) const override;
    long double GetFloat(const TObject* instance) const override;
    void SetFloat(TObject* instance, long double value) const override;
    std::string GetStr(const TObject* instance) const override;
    void SetStr(TObject* instance, const std::string& value) const override;

    TQtValueKind Kind() const { return FKind; }
    QMetaType Type() const { return FDynamic ? FType : FProperty.metaType(); }
    // The type's name as Qt's meta-type gives it ("QFlags<Qt::AlignmentFlag>").
    const char* TypeName() const { return FType.isValid() ? FType.name() : FProperty.typeName(); }
    const QMetaEnum& Enumerator() const { return FEnumerator; }
    bool Dynamic() const { return FDynamic; }
    // The property's value on the object `instance` stands for, and its write.
    QVariant Read(const TObject* instance) const;
    void Write(TObject* instance, QVariant value) const;

private:
    // A dynamic property still of the name and type it was listed with.
    bool DynamicHeld(const QObject* object) const;
    // The proxy of the tree whose object is `referred`; null for null. One outside the tree
    // raises EPropertyError.
    TQtObject* ReferredProxy(const TObject* instance, const QObject* referred) const;
    void WriteReference(TObject* instance, TObject* value) const;
    // The kinds this accessor serves through each pair; others raise as the base does.
    bool IsOrdinal() const;
    bool IsText() const;

    QMetaProperty FProperty;
    bool FDynamic = false;
    QByteArray FName;
    QMetaType FType;
    QMetaEnum FEnumerator;
    TQtValueKind FKind;
    // Flags: the bit of each element of the set.
    std::vector<int> FFlagBits;
};

} // namespace oi
