/*
 * Draws shapes, text and pictures by translating the canvas's own font, brush and pen into Qt
 * objects at each call. The painter and the optional image sit in the private part and are set
 * through AttachCanvas; while no painter is attached, drawing calls paint nothing. The pen
 * position is shared state: LineTo starts from it, and both LineTo and TextOut move it. Text
 * measuring needs only the font, so it works without a surface.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Picture.h"
#include "platform/graphics/qt/QtGraphics.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/typinfo/Publish.h"

#include <QFontMetrics>

#include <cmath>

namespace oi {

OI_PUBLISH(TCanvas, cls)
{
    // The setters copy into the canvas's own objects through Assign, so pointers obtained earlier
    // from Font, Brush or Pen stay valid.
    cls.Property("Brush", &TCanvas::Brush, &TCanvas::SetBrush)
       .Property("Font", &TCanvas::Font, &TCanvas::SetFont)
       .Property("Pen", &TCanvas::Pen, &TCanvas::SetPen);
}

namespace {

QBrush ToQBrush(const TBrush& brush)
{
    // Indexed by the brush style's numeric value, so the entries must keep the order of that
    // enumeration; a value past the eighth entry would read outside the table.
    static constexpr Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,       Qt::HorPattern,   Qt::VerPattern,
                                                Qt::FDiagPattern,  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(ToQColor(brush.Color(), Qt::white), styles[brush.Style()]);
}

QPen ToQPen(const TPen& pen)
{
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                              Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
    QPen result(ToQColor(pen.Color()), pen.Width(), styles[pen.Style()]);
    result.setCapStyle(Qt::FlatCap);
    return result;
}

QRect ToQRect(const TRect& rect) { return QRect(rect.Left, rect.Top, rect.Width(), rect.Height()); }

} // namespace

// The canvas keeps plain pointers, so the caller must attach null before the painter or image goes
// away. A null painter drops the image too, which makes Pixel return clNone.
void AttachCanvas(TCanvas& canvas, QPainter* painter, QImage* image)
{
    canvas.Private()->Painter = painter;
    canvas.Private()->Image = painter ? image : nullptr;
}

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>()),
      FPrivate(std::make_unique<TCanvasPrivate>())
{
}

// Defined here because the header only forward-declares TCanvasPrivate, and unique_ptr needs the
// complete type to delete it.
TCanvas::~TCanvas() = default;

bool TCanvas::HasSurface() const { return FPrivate->Painter != nullptr; }

void TCanvas::FillRect(const TRect& rect)
{
    if (QPainter* painter = FPrivate->Painter; painter && FBrush->Style() != bsClear)
        painter->fillRect(ToQRect(rect), ToQBrush(*FBrush));
}

void TCanvas::FrameRect(const TRect& rect)
{
    QPainter* painter = FPrivate->Painter;
    if (!painter || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // Only the brush colour counts here; even a bsClear brush draws the frame.
    QColor color = ToQColor(FBrush->Color(), Qt::white);
    painter->fillRect(QRect(rect.Left, rect.Top, rect.Width(), 1), color);
    painter->fillRect(QRect(rect.Left, rect.Bottom - 1, rect.Width(), 1), color);
    painter->fillRect(QRect(rect.Left, rect.Top, 1, rect.Height()), color);
    painter->fillRect(QRect(rect.Right - 1, rect.Top, 1, rect.Height()), color);
}

void TCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    QPainter* painter = FPrivate->Painter;
    if (!painter || right <= left || bottom <= top)
        return;
    if (FBrush->Style() != bsClear)
        painter->fillRect(QRect(left, top, right - left, bottom - top), ToQBrush(*FBrush));
    if (FPen->Style() != psClear) {
        // A one-pixel Qt outline of QRect(x, y, w, h) covers w + 1 pixels, so the rectangle
        // shrinks by one to keep right and bottom outside.
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(ToQPen(*FPen));
        // With left 10 and right 20 the width passed is 9, so a one-pixel outline covers columns
        // 10 to 19, the same as the fill.
        painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
        painter->restore();
    }
}

void TCanvas::LineTo(int32_t x, int32_t y)
{
    // Skipping a line of no length also keeps `steps` above zero for the divisions below.
    if (QPainter* painter = FPrivate->Painter; painter && FPen->Style() != psClear && TPoint{x, y} != FPenPos) {
        painter->save();
        // The end point is not drawn: stop one step short along the longer axis.
        int32_t dx = x - FPenPos.X, dy = y - FPenPos.Y;
        int32_t steps = std::max(std::abs(dx), std::abs(dy));
        // From (0, 0) to (10, 4), steps is 10 and the line ends at (9, 4), since 3.6 rounds to 4.
        QPoint end(FPenPos.X + static_cast<int>(std::lround(dx * double(steps - 1) / steps)),
                   FPenPos.Y + static_cast<int>(std::lround(dy * double(steps - 1) / steps)));
        QPen pen = ToQPen(*FPen);
        pen.setCapStyle(Qt::SquareCap);
        painter->setPen(pen);
        // With one step, `end` equals the start, so a single point is drawn instead of a line of
        // no length.
        if (steps == 1)
            painter->drawPoint(FPenPos.X, FPenPos.Y);
        else
            painter->drawLine(QPoint(FPenPos.X, FPenPos.Y), end);
        painter->restore();
    }
    // Runs even when nothing was drawn, so a clear pen or missing surface still moves the
    // position.
    FPenPos = {x, y};
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text)
{
    QPainter* painter = FPrivate->Painter;
    if (!painter)
        return;
    QFont font = ToQFont(*FFont);
    QFontMetrics metrics(font);
    QString qtext = ToQString(text);
    if (FBrush->Style() != bsClear)
        painter->fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), metrics.height()), ToQBrush(*FBrush));
    painter->save();
    painter->setFont(font);
    painter->setPen(ToQColor(FFont->Color()));
    // Qt places text by its baseline, so the ascent is added to make y the top edge.
    painter->drawText(QPoint(x, y + metrics.ascent()), qtext);
    painter->restore();
    FPenPos = {x + metrics.horizontalAdvance(qtext), y};
}

int32_t TCanvas::TextWidth(const std::string& text) const
{
    return QFontMetrics(ToQFont(*FFont)).horizontalAdvance(ToQString(text));
}

int32_t TCanvas::TextHeight(const std::string& text) const
{
    (void)text;
    // Depends on the font alone: an empty string gets the same height as any other.
    return QFontMetrics(ToQFont(*FFont)).height();
}

void TCanvas::Draw(int32_t x, int32_t y, TGraphic* graphic)
{
    if (graphic && !graphic->Empty())
        StretchDraw(Rect(x, y, x + graphic->Width(), y + graphic->Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic)
{
    if (FPrivate->Painter && graphic && !graphic->Empty())
        FPrivate->Painter->drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), graphic->Private()->Image);
}

TColor TCanvas::Pixel(int32_t x, int32_t y) const
{
    const QImage* image = FPrivate->Image;
    // Needs an attached image as well as coordinates inside it; a painter alone cannot be read
    // back.
    if (!image || !image->valid(x, y))
        return clNone;
    return FromQColor(image->pixelColor(x, y));
}

} // namespace oi
