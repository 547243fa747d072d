#pragma once
// Texts of the Qt value types that have no kind of their own in the platform: the geometry
// types as one line of numbers, "(10, 20, 300, 40)", colours and cursors as the platform's
// names where it has one. Each text reads back to the value it was made from; a text that
// names no such value raises EConvertError saying what is expected.
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <string>

namespace oi {

// A Qt text as the platform's wide string text ("caf\xE9 #8364;"), and back: every UTF-16
// unit kept.
std::string WideText(const QString& text);
QString QtText(const std::string& text);

// True for QSize, QSizeF, QPoint, QPointF, QRect, QRectF and QMargins.
bool IsGeometryType(QMetaType type);
// "(w, h)", "(x, y)", "(x, y, w, h)" or "(left, top, right, bottom)"; floats in the fewest
// digits that read back to the same double.
std::string GeometryText(const QVariant& value);
// The value of `type` the text gives, parentheses and blanks optional.
QVariant GeometryFromText(QMetaType type, const std::string& text);

// An opaque colour the platform names is its name ("clRed"), another opaque one "#rrggbb";
// one not opaque keeps its alpha as "#aarrggbb" (the platform's TColor holds none), fully
// transparent black is "clNone" and the invalid colour "clDefault". Channels are shown in
// 8 bits: a finer colour reads back only to its nearest 8-bit one.
std::string ColourText(const QVariant& value);
// A platform colour name (system colours as the application's palette has them), or
// "#rgb", "#rrggbb", "#aarrggbb" or a Qt colour name ("red"); empty gives the invalid colour.
QVariant ColourFromText(const std::string& text);

// The platform's name of the cursor shape (the first name whose shape it is: the arrow is
// "crDefault"), else Qt's key of the shape ("OpenHandCursor"); a bitmap cursor is
// "(bitmap cursor)", as no name stands for its image.
std::string CursorText(const QVariant& value);
// A platform cursor name or a Qt shape key; a bitmap cursor cannot be made from a text.
QVariant CursorFromText(const std::string& text);

} // namespace oi
