/*
 * Spells the value of a Qt property as a C++ expression, and a whole write of it as a statement to
 * paste where `window` names the top object of the tree. QtWriteStatement reads the value through
 * the property's accessor, CppValue picks a spelling by the kind of value, and ObjectPath spells
 * the way from `window` to an object. An empty result of CppValue means that there is no spelling;
 * the statement then becomes a // line that gives the reason.
 */
#include "qtobjects/QtCodeText.h"

#include "qtobjects/QtObject.h"
#include "qtobjects/QtPropertyAccess.h"
#include "qtobjects/QtValueText.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QStringList>
#include <QUrl>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

namespace oi {

namespace {

// Needs an object that is not null. The result is both the `window` of a statement and the test
// that a referred object lies in the same tree.
const QObject* TopOf(const QObject* object)
{
    while (object->parent())
        object = object->parent();
    return object;
}

// How the pasting code reaches `object` from `window`: by its name where findChild finds it
// first, else through its parent's children.
std::string ObjectPath(const QObject* object, const QObject* window, const char* type = "QObject")
{
    // The recursion over parents ends here, so `object` must lie in the tree of `window`;
    // otherwise the walk would arrive at a null parent.
    if (object == window)
        return std::string(type) == "QObject" ? "window" : "qobject_cast<" + std::string(type) + "*>(window)";
    const QString name = object->objectName();
    // Names need not be unique: of two children called "ok", findChild gives the first, and the
    // second is spelled by its index instead.
    if (!name.isEmpty() && window->findChild<QObject*>(name) == object)
        return "window->findChild<" + std::string(type) + "*>(" + CppString(name) + ")";
    const QObject* parent = object->parent();
    // The index is the position at this moment, so the path holds only while the parent keeps its
    // children in the same order. The parent is asked for as a plain QObject, which is enough for
    // children().
    const std::string path =
        ObjectPath(parent, window) + "->children().at(" + std::to_string(parent->children().indexOf(object)) + ")";
    return std::string(type) == "QObject" ? path : "qobject_cast<" + std::string(type) + "*>(" + path + ")";
}

// An octal escape of a byte or unit below 0x100: nothing after it can lengthen it.
std::string Octal(unsigned value)
{
    char buffer[8];
    // Three digits are the most an octal escape takes: a newline followed by 7 becomes \0127 and
    // still reads as two characters.
    std::snprintf(buffer, sizeof buffer, "\\%03o", value);
    return buffer;
}

// An 8-bit string literal, every byte kept.
std::string CharLiteral(const std::string& bytes)
{
    std::string literal = "\"";
    for (char c : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative and come out as long octal
        // numbers; as unsigned, 0xE9 gives \351.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\')
            literal += std::string("\\") + c;
        else if (byte < 0x20 || byte >= 0x7F || byte == '?')
            literal += Octal(byte);
        else
            literal += c;
    }
    return literal + "\"";
}

std::string Hex(const char* format, unsigned value)
{
    // The longest text made here, QChar(0x%04X) with a 16-bit unit, takes 13 characters and the
    // terminator. A longer format would be cut off.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The shortest text that reads back to the same number, as a literal of its type.
template <class F> std::string FloatLiteral(F value, std::string_view type, std::string_view suffix)
{
    std::string text;
    // to_chars would write these as words that are no C++ literals. A NaN is not below zero in any
    // comparison, so it never gets the minus sign.
    if (std::isnan(value) || std::isinf(value)) {
        text.append(value < 0 ? "-" : "").append("std::numeric_limits<").append(type);
        text.append(std::isnan(value) ? ">::quiet_NaN()" : ">::infinity()");
        return text;
    }
    char buffer[40];
    // F must be the property's own type: 0.1f gives 0.1 as a float but a long row of digits once
    // widened to double. to_chars writes no terminator, hence the end pointer.
    text.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    // 5 becomes 5.0, since 5f is not a valid literal; 1e+20 has its exponent and stays as it is.
    if (text.find_first_of(".e") == std::string::npos)
        text.append(".0");
    return text.append(suffix);
}

// A whole number as a literal of the property's type; the lowest value of a signed type has
// no literal of its own.
std::string SignedLiteral(long long value, long long lowest, const char* suffix)
{
    // The minus is applied after the literal is read, and 2147483648 does not fit an int. The
    // lowest int is therefore written (-2147483647 - 1).
    if (value == lowest)
        return "(" + std::to_string(value + 1) + suffix + " - 1)";
    return std::to_string(value) + suffix;
}

std::string EnumScope(const QMetaEnum& enumerator)
{
    std::string scope = enumerator.scope();
    // Keys of an unscoped enumeration are reached through the class alone, those of an enum class
    // only through the enumeration's name as well.
    if (enumerator.isScoped())
        scope += std::string("::") + enumerator.enumName();
    return scope;
}

std::string EnumValue(const QMetaEnum& enumerator, int value, const char* typeName)
{
    if (const char* key = enumerator.valueToKey(value))
        return EnumScope(enumerator) + "::" + key;
    return "static_cast<" + std::string(typeName) + ">(" + std::to_string(value) + ")";
}

std::string FlagsValue(const QMetaEnum& enumerator, int value, const char* typeName)
{
    if (value == 0)
        return std::string(typeName) + "()";
    // A named combination is tried before its parts: Qt::AlignCenter stays one key instead of two
    // joined by |.
    if (const char* key = enumerator.valueToKey(value))
        return EnumScope(enumerator) + "::" + key;
    const QByteArray keys = enumerator.valueToKeys(value);
    // Bits without a key would be lost in the list of keys, so the list is read back and compared.
    // With keys for 1 and 2 only, the value 5 reads back as 1 and is written as a number.
    if (keys.isEmpty() || enumerator.keysToValue(keys.constData()) != value)
        return std::string(typeName) + "::fromInt(" + std::to_string(value) + ")";
    // The first key made the flags type: a class that declares no operators for its flags
    // has an | of its keys that gives an int.
    std::string text;
    for (const QByteArray& key : keys.split('|')) {
        const std::string qualified = EnumScope(enumerator) + "::" + key.toStdString();
        text += text.empty() ? std::string(typeName) + "(" + qualified + ")" : " | " + qualified;
    }
    return text;
}

std::string ColourValue(const QColor& colour)
{
    if (!colour.isValid())
        return "QColor()";
    std::string text = "QColor(" + std::to_string(colour.red()) + ", " + std::to_string(colour.green()) + ", " +
                       std::to_string(colour.blue());
    if (colour.alpha() != 255)
        text += ", " + std::to_string(colour.alpha());
    return text + ")";
}

std::string Label(const TQtObject& proxy, PPropInfo prop) { return proxy.Name() + "." + prop->Name; }

} // namespace

std::string CppString(const QString& text)
{
    // Runs of units a literal can hold, a lone surrogate between them as a QChar.
    std::string literal;
    std::vector<std::string> parts;
    auto close = [&] {
        // An empty run is dropped unless it would be the first part. So empty text still gives a
        // literal, and the first part is a QStringLiteral even when the text starts with a lone
        // surrogate.
        if (!literal.empty() || parts.empty())
            parts.push_back("QStringLiteral(\"" + literal + "\")");
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // A pair is one character and uses up two units: D83D DE00 becomes \U0001F600.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            literal += Hex("\\U%08X", QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            close();
            parts.push_back(Hex("QChar(0x%04X)", unit));
        } else if (unit == '"' || unit == '\\') {
            literal += '\\';
            literal += static_cast<char>(unit);
        } else if (unit < 0x20 || unit == 0x7F) {
            literal += Octal(unit);
        } else if (unit < 0x80) {
            literal += static_cast<char>(unit);
        } else {
            literal += Hex("\\u%04X", unit);
        }
    }
    close();
    if (parts.size() == 1)
        return parts.front();
    // The first part is made a QString so that + has one on its left. A lone D800 gives
    // (QString(QStringLiteral("")) + QChar(0xD800)).
    std::string joined = "QString(" + parts.front() + ")";
    for (size_t i = 1; i < parts.size(); ++i)
        joined += " + " + parts[i];
    return "(" + joined + ")";
}

std::string CppValue(const QVariant& value, TQtValueKind kind, const QMetaEnum& enumerator, const char* typeName,
                     const QObject* window)
{
    const int id = value.metaType().id();
    switch (kind) {
    case TQtValueKind::Boolean:
        return value.toBool() ? "true" : "false";
    case TQtValueKind::Signed:
        if (id == QMetaType::LongLong)
            return SignedLiteral(value.toLongLong(), std::numeric_limits<long long>::min(), "LL");
        if (id == QMetaType::Long)
            return SignedLiteral(value.toLongLong(), std::numeric_limits<long>::min(), "L");
        // Narrower signed types are spelled as int too; -32768 is not the lowest int and needs no
        // special form.
        return SignedLiteral(value.toLongLong(), std::numeric_limits<int>::min(), "");
    case TQtValueKind::Unsigned:
        return std::to_string(value.toULongLong()) + (id == QMetaType::ULongLong ? "ULL" : id == QMetaType::ULong ? "UL" : "u");
    case TQtValueKind::Float:
        return id == QMetaType::Float ? FloatLiteral(value.toFloat(), "float", "f")
                                      : FloatLiteral(value.toDouble(), "double", "");
    case TQtValueKind::Text:
        return CppString(value.toString());
    case TQtValueKind::Bytes: {
        const QByteArray bytes = value.toByteArray();
        // The size is passed because QByteArray would otherwise stop at the first zero byte: a, 0,
        // b is written with length 3.
        return "QByteArray(" + CharLiteral(bytes.toStdString()) + ", " + std::to_string(bytes.size()) + ")";
    }
    case TQtValueKind::Url:
        return "QUrl(" + CppString(value.toUrl().toString()) + ")";
    case TQtValueKind::Character:
        return Hex("QChar(0x%04X)", value.value<QChar>().unicode());
    case TQtValueKind::Enumeration:
        return EnumValue(enumerator, value.toInt(), typeName);
    case TQtValueKind::Flags:
        return FlagsValue(enumerator, value.toInt(), typeName);
    case TQtValueKind::Geometry:
        return std::string(value.metaType().name()) + GeometryText(value);
    case TQtValueKind::Colour:
        return ColourValue(value.value<QColor>());
    case TQtValueKind::Cursor: {
        const Qt::CursorShape shape = value.value<QCursor>().shape();
        // A bitmap cursor is defined by its picture, which a shape cannot express.
        if (shape == Qt::BitmapCursor)
            return {};
        return "QCursor(" + EnumValue(QMetaEnum::fromType<Qt::CursorShape>(), shape, "Qt::CursorShape") + ")";
    }
    case TQtValueKind::Font:
        // fromString changes a font in place and does not return it, so a lambda called on the
        // spot turns the steps into one expression.
        return "[] { QFont font; font.fromString(" + CppString(value.value<QFont>().toString()) +
               "); return font; }()";
    case TQtValueKind::Lines: {
        std::string text;
        // CppString never returns an empty string, so `text` is empty only before the first line
        // and blank lines keep their commas.
        for (const QString& line : value.toStringList())
            text += (text.empty() ? "" : ", ") + CppString(line);
        return "QStringList{" + text + "}";
    }
    case TQtValueKind::Reference: {
        const QObject* referred = value.value<QObject*>();
        if (!referred)
            return "nullptr";
        // An object of another tree cannot be reached from `window`, so it has no spelling.
        if (!window || TopOf(referred) != window)
            return {};
        // ObjectPath adds the star itself: "QWidget*" is cut to "QWidget" first.
        std::string pointee = typeName;
        while (!pointee.empty() && (pointee.back() == '*' || pointee.back() == ' '))
            pointee.pop_back();
        return ObjectPath(referred, window, pointee.c_str());
    }
    case TQtValueKind::Picture:
    case TQtValueKind::Other:
        break;
    }
    return {};
}

std::string QtWriteStatement(const TQtObject& proxy, PPropInfo prop)
{
    const auto* access = prop ? dynamic_cast<const TQtPropertyAccessor*>(prop->Access.get()) : nullptr;
    if (!access)
        return "// " + Label(proxy, prop) + ": not a property of the Qt object";
    const QObject* object = proxy.ObjectHere();
    if (!object)
        return "// " + Label(proxy, prop) + ": the object is gone or lives in another thread";
    QVariant value;
    // A read that throws costs only this statement: the error's text goes into the // line.
    try {
        value = access->Read(&proxy);
    } catch (const std::exception& error) {
        return "// " + Label(proxy, prop) + ": " + error.what();
    }
    const QObject* window = TopOf(object);
    const std::string spelled = CppValue(value, access->Kind(), access->Enumerator(), access->TypeName(), window);
    if (spelled.empty())
        return "// " + Label(proxy, prop) + ": a " + access->TypeName() + " value has no C++ spelling here";
    // The setter the meta-object knows: set<Name>(<type>), public, a slot or invokable.
    const QMetaObject* meta = object->metaObject();
    if (!access->Dynamic()) {
        QByteArray setter = "set" + QByteArray(prop->Name.c_str());
        // The letter after "set" is raised: "text" gives setText.
        setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
        const int index =
            meta->indexOfMethod(QMetaObject::normalizedSignature(setter + "(" + access->TypeName() + ")"));
        const QMetaMethod method = index < 0 ? QMetaMethod() : meta->method(index);
        // A signal is public as well but would emit instead of set. The cast names the class that
        // declares the setter, not the object's own class, which may be a subclass.
        if (method.isValid() && method.access() == QMetaMethod::Public &&
            method.methodType() != QMetaMethod::Signal)
            return ObjectPath(object, window, method.enclosingMetaObject()->className()) + "->" +
                   setter.toStdString() + "(" + spelled + ");";
    }
    // Reached for dynamic properties and where no setter was found. The type is given to fromValue
    // because the spelling may have another one: a single flag key is an enumeration value, and
    // this turns it into the flags type. setProperty belongs to QObject, so the path needs no
    // cast.
    return ObjectPath(object, window) + "->setProperty(" + CharLiteral(prop->Name) + ", QVariant::fromValue<" +
           access->TypeName() + ">(" + spelled + "));";
}

} // namespace oi
