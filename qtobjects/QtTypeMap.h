#pragma once
// How a property of a Qt meta-object is seen by the platform: the kind of access its values
// take and the type record that tells the property engine how to show and check them.
//
//   int, short, long long, ...  -> the platform's integer records, with the type's range
//   bool, double, float          -> Boolean, Double, Single
//   QString, QUrl                -> wide strings; QByteArray -> an 8-bit string; QChar -> a wide character
//   enums the meta-object knows  -> an enumeration of their key names (ordinal = key index)
//   flags the meta-object knows  -> a set of their one-bit keys (element = key's place)
//   QSize ... QMargins           -> texts that read back exactly (see QtValueText)
//   QColor, QCursor              -> texts of records named TColor and TCursor, whose rows offer
//                                   the colour and cursor lists
//   QFont, QStringList           -> the class records of TFont and TStrings, and QPixmap, QIcon,
//   QPixmap, QIcon, QImage          QImage of TPicture: their rows hold a mirror (QtMirror)
//   a pointer to a QObject type  -> the class record of that meta-object: a reference
//   anything else                -> its text (or type name), read-only
#include "platform/typinfo/TypeInfo.h"

#include <QMetaEnum>
#include <QMetaProperty>

#include <cstdint>
#include <vector>

namespace oi {

enum class TQtValueKind : uint8_t {
    Boolean, Signed, Unsigned, Float, Text, Bytes, Url, Character, Enumeration, Flags, Geometry, Colour, Cursor,
    Font, Lines, Picture, Reference, Other
};

struct TQtPropertyType {
    TQtValueKind Kind = TQtValueKind::Other;
    PTypeInfo Type = nullptr;
};

TQtPropertyType MapPropertyType(const QMetaProperty& property);
// The same for a value of `type` (a dynamic property's QVariant type); `enumerator` is the
// type's enumerator when it has one the meta-objects know, `typeName` names an invalid type.
TQtPropertyType MapValueType(QMetaType type, const QMetaEnum& enumerator, const char* typeName);
// The enumerator of an enumeration type declared with Q_ENUM or Q_FLAG; invalid for others.
QMetaEnum EnumeratorOf(QMetaType type);

// True for the kinds whose rows hold an object: a mirror or a referred proxy.
bool HoldsObject(TQtValueKind kind);

// The keys of a flag type that stand for one bit each, in declaration order (the first key
// of a bit when several name it): element i of the platform's set is FlagElementBits(e)[i].
std::vector<int> FlagElementBits(const QMetaEnum& flags);

} // namespace oi
