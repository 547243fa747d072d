#pragma once
// Private to the graphics, controls and Qt-object layers: how the platform's values become Qt's. It knows
// the platform's classes by name only, so that no include runs from it back up to them.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <string>

namespace oi {

enum TColor : int32_t;
enum TCursor : int16_t;
class TCanvas;
class TFont;

// 8-bit strings cross into Qt as Latin-1: one byte, one character.
inline QString ToQString(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string FromQString(const QString& text)
{
    QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
// Text a person typed crosses whole: UTF-16 both sides, surrogate pairs included.
inline std::u16string FromQStringWide(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

// The colour `color` stands for: RGB values directly, system colours through the current
// application palette, clNone transparent, clDefault (and unknown system indexes) `fallback`.
QColor ToQColor(TColor color, const QColor& fallback = QColor(Qt::black));
// The platform colour of a Qt colour (an RGB value).
TColor FromQColor(const QColor& color);
// The Qt font of `font`: pixel size kept exactly, missing faces replaced by the default
// sans-serif face.
QFont ToQFont(const TFont& font);
// The closest Qt cursor shape of a platform cursor; crDefault and unknown numbers give the arrow.
Qt::CursorShape ToQtCursorShape(TCursor cursor);

struct TCanvasPrivate {
    QPainter* Painter = nullptr;
    // Where Pixel reads from when the painter paints into an image.
    QImage* Image = nullptr;
};

// Attaches a painter (and the image it paints into, when there is one) to `canvas`; null detaches.
void AttachCanvas(TCanvas& canvas, QPainter* painter, QImage* image = nullptr);

} // namespace oi
