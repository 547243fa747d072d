#pragma once
// What the test of the copied C++ compares: an object of a program's window named by the
// indexes of the children leading to it ("2/0"; "" for the window), and a property's value as
// text. The window test writes the values it made; the program built from the copied text
// reads them back from a fresh window.
#include <QColor>
#include <QDebug>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace copied_values {

inline QString PathOf(const QObject* window, const QObject* object)
{
    QStringList steps;
    for (; object && object != window; object = object->parent())
        steps.prepend(QString::number(object->parent()->children().indexOf(object)));
    return steps.join('/');
}

inline QObject* AtPath(QObject* window, const QString& path)
{
    QObject* object = window;
    for (const QString& step : path.split('/', Qt::SkipEmptyParts)) {
        const int index = step.toInt();
        if (!object || index < 0 || index >= object->children().size())
            return nullptr;
        object = object->children().at(index);
    }
    return object;
}

// The type and value; an object referred to by its path (its address differs from run to
// run), enumerations and colours by their numbers (their debug texts depend on what the
// program registered).
inline QString ValueText(const QObject* window, const QVariant& value)
{
    const QString type = QString::fromLatin1(value.metaType().name()) + ' ';
    if (value.metaType().flags() & QMetaType::PointerToQObject)
        return type + "object at " + PathOf(window, value.value<QObject*>());
    if (value.metaType().flags() & QMetaType::IsEnumeration)
        return type + QString::number(value.toLongLong());
    if (value.metaType() == QMetaType::fromType<QColor>())
        return type + value.value<QColor>().name(QColor::HexArgb);
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

// One line of the values file: path, property, value, tab-separated.
inline QString Line(const QObject* window, const QObject* object, const char* property)
{
    return PathOf(window, object) + '\t' + property + '\t' + ValueText(window, object->property(property)) + '\n';
}

} // namespace copied_values
