#pragma once
// The accessor of a property of a Qt meta-object: reads and writes it through QMetaProperty
// on the QObject a TQtObject stands for, converting between the platform's kinds and Qt's
// values as QtTypeMap decides. An object that has been destroyed raises EPropertyError.
#include "qtobjects/QtTypeMap.h"

#include <QMetaProperty>
#include <QVariant>

namespace oi {

class TQtPropertyAccessor final : public TPropAccessor {
public:
    TQtPropertyAccessor(QMetaProperty property, TQtValueKind kind);

    // Other types are shown only: no text of theirs is known to read back.
    bool CanWrite() const override { return FProperty.isWritable() && FKind != TQtValueKind::Other; }
    int64_t GetOrd(const TObject* instance) const override;
    void SetOrd(TObject* instance, int64_t value) const override;
    long double GetFloat(const TObject* instance) const override;
    void SetFloat(TObject* instance, long double value) const override;
    std::string GetStr(const TObject* instance) const override;
    void SetStr(TObject* instance, const std::string& value) const override;

private:
    QVariant Read(const TObject* instance) const;
    void Write(TObject* instance, QVariant value) const;
    // The kinds this accessor serves through each pair; others raise as the base does.
    bool IsOrdinal() const;
    bool IsText() const;

    QMetaProperty FProperty;
    TQtValueKind FKind;
    // Flags: the bit of each element of the set.
    std::vector<int> FFlagBits;
};

} // namespace oi
