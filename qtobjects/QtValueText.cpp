/*
 * Turns geometry, colour and cursor values into text and back, in matching pairs of functions.
 * Geometry passes through one list of doubles: PartsOf takes a value apart for writing,
 * ParseNumbers fills such a list from a text, and the table of shapes says how many numbers a type
 * has and whether they may have fractions. Colours and cursors prefer the platform's names to Qt's
 * own in both directions. The readers raise EConvertError for a text they cannot use, and nothing
 * is kept between calls.
 */
#include "qtobjects/QtValueText.h"

#include "platform/graphics/Colors.h"
#include "platform/graphics/Cursors.h"
#include "platform/graphics/qt/QtGraphics.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <QColor>
#include <QCursor>
#include <QMetaEnum>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace oi {

namespace {

// One geometry type: its parts as the text orders them, and whether they are floats.
struct TGeometryShape {
    QMetaType Type;
    // Shown to the user in the refusal message; the parsing does not look at it.
    const char* Parts;
    // The exact number of values a text must give, which GeometryFromText checks before it indexes
    // the list.
    size_t Count;
    bool Floats;
};

// A type added here also needs a case in PartsOf and in GeometryFromText, where a type without one
// would be built as QMargins. The order of the parts must agree in all three places.
const TGeometryShape kShapes[] = {
    {QMetaType::fromType<QSize>(), "width, height", 2, false},
    {QMetaType::fromType<QSizeF>(), "width, height", 2, true},
    {QMetaType::fromType<QPoint>(), "x, y", 2, false},
    {QMetaType::fromType<QPointF>(), "x, y", 2, true},
    {QMetaType::fromType<QRect>(), "x, y, width, height", 4, false},
    {QMetaType::fromType<QRectF>(), "x, y, width, height", 4, true},
    {QMetaType::fromType<QMargins>(), "left, top, right, bottom", 4, false},
};

const TGeometryShape* ShapeOf(QMetaType type)
{
    for (const TGeometryShape& shape : kShapes)
        if (shape.Type == type)
            return &shape;
    return nullptr;
}

// Ints become doubles, which hold every 32-bit int exactly, so one list serves whole and
// fractional types. A value of another type gives an empty list, which GeometryText would show as
// "()".
std::vector<double> PartsOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return {double(s.width()), double(s.height())};
    }
    case QMetaType::QSizeF: {
        const QSizeF s = value.toSizeF();
        return {s.width(), s.height()};
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return {double(p.x()), double(p.y())};
    }
    case QMetaType::QPointF: {
        const QPointF p = value.toPointF();
        return {p.x(), p.y()};
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return {double(r.x()), double(r.y()), double(r.width()), double(r.height())};
    }
    case QMetaType::QRectF: {
        const QRectF r = value.toRectF();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    default:
        break;
    }
    // QMetaType has no constant for QMargins to use as a case label, so it is compared by its meta
    // type.
    if (value.metaType() != QMetaType::fromType<QMargins>())
        return {};
    const QMargins m = value.value<QMargins>();
    return {double(m.left()), double(m.top()), double(m.right()), double(m.bottom())};
}

// to_chars ignores the locale and writes 10.0 as "10", so whole parts show no decimal point.
std::string NumberText(double value)
{
    // The longest such text, like -2.2250738585072014e-308, takes 24 characters. to_chars adds no
    // terminating zero, so the string ends at result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

[[noreturn]] void RefuseGeometry(const TGeometryShape& shape, QMetaType type, const std::string& text)
{
    throw EConvertError(FormatMessage("'%s' is not a valid %s: give (%s) as %s", {
        text, type.name(), shape.Parts, shape.Floats ? "finite numbers" : "whole numbers"}));
}

// One number of a geometry text, whole or finite as the type asks; false when it is not one.
bool ParseNumber(std::string_view part, bool floats, double& number)
{
    const char* end = part.data() + part.size();
    if (part.empty())
        return false;
    // from_chars also reads "inf" and "nan", hence the separate test for a finite number.
    if (floats)
        return std::from_chars(part.data(), end, number).ptr == end && std::isfinite(number);
    // Read as an int rather than a double, so that "1.5" stops at the point and is refused instead
    // of being cut to 1.
    int whole = 0;
    if (std::from_chars(part.data(), end, whole).ptr != end)
        return false;
    number = whole;
    return true;
}

// The numbers of a text "(a, b, ...)": blanks around them and the parentheses optional.
bool ParseNumbers(std::string_view whole, bool floats, std::vector<double>& numbers)
{
    // The trimmed text needs a variable of its own, because the view below points into it for the
    // whole loop.
    const std::string trimmed = Trim(whole);
    std::string_view text = trimmed;
    // Parentheses come off only as a pair. A single one stays and makes its number fail, as in
    // "(10, 20".
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = text.substr(1, text.size() - 2);
    while (true) {
        const size_t comma = text.find(',');
        double number = 0;
        // For "10, 20" the comma is at 2: "10" is read, three characters go, and " 20" is trimmed
        // on the next turn. A trailing comma leaves an empty part, which is refused.
        if (!ParseNumber(Trim(text.substr(0, comma)), floats, number))
            return false;
        numbers.push_back(number);
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}

// A rectangle's far edge (x + width - 1) must be an int too, or QRect cannot hold it.
bool FarEdgesFit(const std::vector<double>& n)
{
    auto fits = [](double start, double length) {
        // Worked out in double, where the sum cannot overflow as in int. A start of 2147483647
        // fits with length 1 but not with length 2.
        const double edge = start + length - 1;
        return edge >= std::numeric_limits<int>::min() && edge <= std::numeric_limits<int>::max();
    };
    return fits(n[0], n[2]) && fits(n[1], n[3]);
}

} // namespace

std::string WideText(const QString& text) { return publish_detail::WideToNarrow(text.toStdU16String()); }
QString QtText(const std::string& text) { return QString::fromStdU16String(publish_detail::NarrowToWide(text)); }

bool IsGeometryType(QMetaType type) { return ShapeOf(type) != nullptr; }

std::string GeometryText(const QVariant& value)
{
    std::string text = "(";
    for (double part : PartsOf(value)) {
        // The text starts as "(", so a size above 1 means that a part is already written.
        if (text.size() > 1)
            text += ", ";
        text += NumberText(part);
    }
    return text + ")";
}

QVariant GeometryFromText(QMetaType type, const std::string& text)
{
    const TGeometryShape* shape = ShapeOf(type);
    if (!shape)
        throw EConvertError(FormatMessage("%s is not a geometry type", {type.name()}));
    std::vector<double> n;
    if (!ParseNumbers(text, shape->Floats, n) || n.size() != shape->Count)
        RefuseGeometry(*shape, type, text);
    switch (type.id()) {
    case QMetaType::QSize:
        return QSize(int(n[0]), int(n[1]));
    case QMetaType::QSizeF:
        return QSizeF(n[0], n[1]);
    case QMetaType::QPoint:
        return QPoint(int(n[0]), int(n[1]));
    case QMetaType::QPointF:
        return QPointF(n[0], n[1]);
    case QMetaType::QRect:
        if (!FarEdgesFit(n))
            RefuseGeometry(*shape, type, text);
        return QRect(int(n[0]), int(n[1]), int(n[2]), int(n[3]));
    case QMetaType::QRectF:
        return QRectF(n[0], n[1], n[2], n[3]);
    default:
        return QVariant::fromValue(QMargins(int(n[0]), int(n[1]), int(n[2]), int(n[3])));
    }
}

std::string ColourText(const QVariant& value)
{
    const QColor colour = value.value<QColor>().toRgb();
    // An invalid colour still carries channel values, so without this test it could be written as
    // an ordinary colour.
    if (!value.value<QColor>().isValid())
        return "clDefault";
    // The mask drops the alpha byte. Only black counts here: fully transparent red stays
    // "#00ff0000" and keeps its channels.
    if (colour.alpha() == 0 && (colour.rgb() & 0xFFFFFFu) == 0)
        return "clNone";
    if (colour.alpha() != 255)
        return colour.name(QColor::HexArgb).toStdString();
    std::string name;
    if (ColorToIdent(FromQColor(colour), name))
        return name;
    return colour.name(QColor::HexRgb).toStdString();
}

QVariant ColourFromText(const std::string& text)
{
    int32_t named = 0;
    if (text.empty() || SameText(text, "clDefault"))
        return QColor();
    // The platform's names come before Qt's, so a name known to both takes the platform's colour.
    if (IdentToColor(text, named))
        return ToQColor(static_cast<TColor>(named));
    const QColor colour = QColor::fromString(QLatin1StringView(text.data(), qsizetype(text.size())));
    if (!colour.isValid())
        throw EConvertError(FormatMessage("'%s' is not a colour: give a colour name such as clRed or red, #rrggbb or #aarrggbb",
                                          {text}));
    return colour;
}

namespace {

constexpr const char* kBitmapCursorText = "(bitmap cursor)";

QMetaEnum CursorShapes() { return QMetaEnum::fromType<Qt::CursorShape>(); }

} // namespace

std::string CursorText(const QVariant& value)
{
    const Qt::CursorShape shape = value.value<QCursor>().shape();
    if (shape == Qt::BitmapCursor)
        return kBitmapCursorText;
    std::string found;
    // The callback cannot end the enumeration, so found.empty() is what keeps the first match from
    // being replaced by later ones.
    GetCursorValues([&](const std::string& name) {
        int32_t cursor = 0;
        if (found.empty() && IdentToCursor(name, cursor) && ToQtCursorShape(static_cast<TCursor>(cursor)) == shape)
            found = name;
    });
    if (found.empty())
        if (const char* key = CursorShapes().valueToKey(shape))
            found = key;
    return found;
}

QVariant CursorFromText(const std::string& text)
{
    int32_t cursor = 0;
    if (IdentToCursor(text, cursor))
        return QCursor(ToQtCursorShape(static_cast<TCursor>(cursor)));
    bool known = false;
    const int shape = CursorShapes().keyToValue(text.c_str(), &known);
    // Qt's enumeration has a key for the bitmap shape too, so both that key and the text
    // CursorText writes are refused here, before the general message.
    if (text == kBitmapCursorText || (known && shape == Qt::BitmapCursor))
        throw EConvertError("A bitmap cursor cannot be made from a name: choose a cursor name such as crIBeam");
    if (!known)
        throw EConvertError(FormatMessage("'%s' is not a cursor: give a cursor name such as crIBeam or a Qt shape such as OpenHandCursor",
                                          {text}));
    return QCursor(static_cast<Qt::CursorShape>(shape));
}

} // namespace oi
