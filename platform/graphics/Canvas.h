#pragma once
// TCanvas: drawing with the platform's font, brush and pen on whatever surface a control or
// a picture hands it (a Qt painter behind the scenes). Rectangles include their left and top
// edges and exclude their right and bottom edges.
#include "platform/graphics/Graphics.h"

#include <memory>
#include <string>

namespace oi {

class TGraphic;
struct TCanvasPrivate;

class TCanvas : public TPersistent {
    OI_DECLARE_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;

    TFont* Font() const { return FFont.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    TPen* Pen() const { return FPen.get(); }
    void SetFont(TFont* font) { FFont->Assign(font); }
    void SetBrush(TBrush* brush) { FBrush->Assign(brush); }
    void SetPen(TPen* pen) { FPen->Assign(pen); }
    // True while a surface is attached; drawing without one does nothing.
    bool HasSurface() const;

    // Fills `rect` with the brush.
    void FillRect(const TRect& rect);
    // A one-pixel border on the outer edge of `rect`, in the brush colour.
    void FrameRect(const TRect& rect);
    // Outline in the pen, inside filled with the brush.
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    void MoveTo(int32_t x, int32_t y) { FPenPos = {x, y}; }
    // A line in the pen from the pen position to (x, y), which is not drawn; then moves there.
    void LineTo(int32_t x, int32_t y);
    TPoint PenPos() const { return FPenPos; }
    // Text in the font with its top-left corner at (x, y), on the brush unless it is bsClear.
    void TextOut(int32_t x, int32_t y, const std::string& text);
    int32_t TextWidth(const std::string& text) const;
    int32_t TextHeight(const std::string& text) const;
    // Draws `graphic` at its own size with its top-left corner at (x, y).
    void Draw(int32_t x, int32_t y, TGraphic* graphic);
    // Draws `graphic` scaled into `rect`.
    void StretchDraw(const TRect& rect, TGraphic* graphic);
    // Colour of one pixel of the surface; clNone when it cannot be read.
    TColor Pixel(int32_t x, int32_t y) const;

    // The Qt side of the canvas, for the graphics and controls layers.
    TCanvasPrivate* Private() const { return FPrivate.get(); }

private:
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPen> FPen;
    TPoint FPenPos;
    std::unique_ptr<TCanvasPrivate> FPrivate;
};

} // namespace oi
