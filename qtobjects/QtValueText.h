#pragma once
// Texts of the Qt value types that have no kind of their own in the platform: the geometry
// types as one line of numbers, "(10, 20, 300, 40)", and colours as "#rrggbb" ("#aarrggbb"
// when not opaque). Each text reads back to exactly the value it was made from; a text that
// names no such value raises EConvertError saying what is expected.
#include <QMetaType>
#include <QVariant>

#include <string>

namespace oi {

// True for QSize, QSizeF, QPoint, QPointF, QRect, QRectF and QMargins.
bool IsGeometryType(QMetaType type);
// "(w, h)", "(x, y)", "(x, y, w, h)" or "(left, top, right, bottom)"; floats in the fewest
// digits that read back to the same double.
std::string GeometryText(const QVariant& value);
// The value of `type` the text gives, parentheses and blanks optional.
QVariant GeometryFromText(QMetaType type, const std::string& text);

// Empty for an invalid colour.
std::string ColourText(const QVariant& value);
// "#rgb", "#rrggbb", "#aarrggbb" or a colour name ("red"); empty gives the invalid colour.
QVariant ColourFromText(const std::string& text);

} // namespace oi
