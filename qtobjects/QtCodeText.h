#pragma once
// A change of a Qt object's property as a C++ statement a Qt developer pastes into the
// program: the property's setter called on the object, found from the window that holds it
// (`window`, a QObject* of the pasting code) by its objectName or by a path of children, and
// the value spelled as C++ (QColor(255, 0, 0), Qt::AlignCenter, QRect(10, 20, 300, 40), escaped
// string literals). A setter is called only where the meta-object knows it (a public slot or
// invokable named set<Name> taking the property's type); otherwise setProperty writes it.
#include "qtobjects/QtTypeMap.h"

#include <QMetaEnum>
#include <QObject>
#include <QVariant>

#include <string>

namespace oi {

class TQtObject;

// The statement writing the value `prop` of the proxy's object holds now, ending in ";"; a
// comment line ("// ...") saying why when the value or the object cannot be spelled.
std::string QtWriteStatement(const TQtObject& proxy, PPropInfo prop);

// The value, which a row shows as `kind` (`enumerator` for enumerations and flags, `typeName`
// the type's name), as a C++ expression; empty when it has none (a picture, a
// bitmap cursor, an object outside `window`'s tree, a type without a spelling).
std::string CppValue(const QVariant& value, TQtValueKind kind, const QMetaEnum& enumerator, const char* typeName,
                     const QObject* window);
// A string literal of the text, every UTF-16 unit kept: QStringLiteral("caf\u00E9").
std::string CppString(const QString& text);

} // namespace oi
