#pragma once
// Font, brush and pen: the drawing attributes that controls and canvases share. Each is a
// persistent sub-object of its owner (written as `Font.Height = -11`), copies another with
// Assign and raises OnChange after every change so that its owner repaints.
#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/graphics/Colors.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace oi {

// A rectangle whose left and top edges belong to it and whose right and bottom edges do not.
struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};
inline TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) { return {left, top, right, bottom}; }

struct TPoint {
    int32_t X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Rectangles and points travel in events as records.
OI_DECLARE_OPAQUE(TRect, tkRecord)
OI_DECLARE_OPAQUE(TPoint, tkRecord)

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
OI_DECLARE_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
OI_DECLARE_SET(TFontStyles, TFontStyle)

enum TFontPitch { fpDefault, fpVariable, fpFixed };
OI_DECLARE_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)

enum TFontCharset : uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, OEM_CHARSET = 255 };
// The character sets' names as form files write them (DEFAULT_CHARSET, ...).
bool CharsetToIdent(int32_t charset, std::string& ident);
bool IdentToCharset(std::string_view ident, int32_t& charset);
OI_DECLARE_INTEGER_IDENTS(TFontCharset, otUByte, 0, 255, IdentToCharset, CharsetToIdent)

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
OI_DECLARE_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
OI_DECLARE_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)

// Pixels per inch the font sizes are converted with.
constexpr int32_t ScreenPixelsPerInch = 96;

// Base of font, brush and pen: OnChange after every change.
class TGraphicsObject : public TPersistent {
    OI_DECLARE_CLASS(TGraphicsObject, TPersistent)
public:
    // Raised after every change of an attribute.
    TNotifyEvent OnChange;

protected:
    void Changed();
    // Sets `field` to `value` and raises OnChange when it differs.
    template <class T>
    void Update(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Changed();
    }
};

class TFont : public TGraphicsObject {
    OI_DECLARE_CLASS(TFont, TGraphicsObject)
public:
    TFont() = default;
    // Copies every attribute of another font; other sources as TPersistent::Assign.
    void Assign(const TPersistent* source) override;

    // Face name; a name the machine lacks shows in the default sans-serif face.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { Update(FName, name); }
    // Negative: the character height in pixels; positive: the cell height in pixels.
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t height) { Update(FHeight, height); }
    // Size in points, derived from Height at ScreenPixelsPerInch.
    int32_t Size() const;
    void SetSize(int32_t points);
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { Update(FColor, color); }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style) { Update(FStyle, style); }
    // Stored only: Qt picks glyphs by Unicode, not by character set.
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset) { Update(FCharset, charset); }
    // Stored; fpFixed asks Qt for a fixed-pitch face.
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch pitch) { Update(FPitch, pitch); }

private:
    std::string FName = "MS Sans Serif";
    int32_t FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
};

class TBrush : public TGraphicsObject {
    OI_DECLARE_CLASS(TBrush, TGraphicsObject)
public:
    TBrush() = default;
    void Assign(const TPersistent* source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor color) { Update(FColor, color); }
    // bsClear leaves what is underneath; the hatch styles draw in Color.
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style) { Update(FStyle, style); }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

class TPen : public TGraphicsObject {
    OI_DECLARE_CLASS(TPen, TGraphicsObject)
public:
    TPen() = default;
    void Assign(const TPersistent* source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor color) { Update(FColor, color); }
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t width) { Update(FWidth, width < 1 ? 1 : width); }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style) { Update(FStyle, style); }

private:
    TColor FColor = clBlack;
    int32_t FWidth = 1;
    TPenStyle FStyle = psSolid;
};

} // namespace oi
