/*
 * Publishes the properties of font, brush and pen and implements the parts of them that are more
 * than a plain getter or setter. Setters compare before they store, and each Assign copies all
 * fields first and then raises at most one OnChange, so a listener sees a complete object and
 * hears nothing when no value differs. A font keeps only its height; the point size is computed
 * from it in both directions.
 */
#include "platform/graphics/Graphics.h"

#include "platform/graphics/IdentTable.h"
#include "platform/typinfo/Publish.h"

#include <cmath>

namespace oi {

namespace {

const TIdentTable<17>& CharsetTable()
{
    // Rows such as 77 or 204 have no enumerator in TFontCharset. They are still valid values of
    // it, since its underlying type is an unsigned byte.
    static const TIdentTable<17> table({{
        {ANSI_CHARSET, "ANSI_CHARSET"},
        {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
        {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
        {77, "MAC_CHARSET"},
        {128, "SHIFTJIS_CHARSET"},
        {129, "HANGEUL_CHARSET"},
        {134, "GB2312_CHARSET"},
        {136, "CHINESEBIG5_CHARSET"},
        {161, "GREEK_CHARSET"},
        {162, "TURKISH_CHARSET"},
        {177, "HEBREW_CHARSET"},
        {178, "ARABIC_CHARSET"},
        {186, "BALTIC_CHARSET"},
        {204, "RUSSIAN_CHARSET"},
        {222, "THAI_CHARSET"},
        {238, "EASTEUROPE_CHARSET"},
        {OEM_CHARSET, "OEM_CHARSET"},
    }});
    return table;
}

} // namespace

bool CharsetToIdent(int32_t charset, std::string& ident) { return CharsetTable().ToIdent(charset, ident); }

bool IdentToCharset(std::string_view ident, int32_t& charset) { return CharsetTable().ToValue(ident, charset); }

OI_PUBLISH(TGraphicsObject, cls)
{
    (void)cls;
}

void TGraphicsObject::Changed()
{
    OnChange(this);
}

OI_PUBLISH(TFont, cls)
{
    // The defaults given here repeat the initial values of the fields in the class, so the two
    // have to change together. Size is marked as not stored because Height already determines it.
    cls.Property("Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET)
       .Property("Color", &TFont::Color, &TFont::SetColor)
       .Property("Height", &TFont::Height, &TFont::SetHeight)
       .Property("Name", &TFont::Name, &TFont::SetName)
       .Property("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault)
       .Property("Size", &TFont::Size, &TFont::SetSize).Stored(false)
       .Property("Style", &TFont::Style, &TFont::SetStyle, TFontStyles{});
}

void TFont::Assign(const TPersistent* source)
{
    // A null source also fails this cast and goes to the base class, like a source of another
    // type.
    auto font = dynamic_cast<const TFont*>(source);
    if (!font) {
        TGraphicsObject::Assign(source);
        return;
    }
    // Compared before the copying below makes the two equal. Assigning a font to itself therefore
    // raises nothing, and OnChange itself is not copied.
    bool differs = FName != font->FName || FHeight != font->FHeight || FColor != font->FColor ||
                   FStyle != font->FStyle || FCharset != font->FCharset || FPitch != font->FPitch;
    FName = font->FName;
    FHeight = font->FHeight;
    FColor = font->FColor;
    FStyle = font->FStyle;
    FCharset = font->FCharset;
    FPitch = font->FPitch;
    if (differs)
        Changed();
}

int32_t TFont::Size() const
{
    // The default height of -11 gives 11 * 72 / 96 = 8.25, so 8 points. A positive cell height
    // gives a negative size: 16 becomes -12.
    return static_cast<int32_t>(std::lround(-static_cast<double>(FHeight) * 72.0 / ScreenPixelsPerInch));
}

void TFont::SetSize(int32_t points)
{
    // 8 points give 10.67 pixels, rounded to a height of -11. Rounding means a height set directly
    // may not survive a round trip: -12 reads as 9, which sets -12, but -10 reads as 8, which sets
    // -11.
    SetHeight(-static_cast<int32_t>(std::lround(static_cast<double>(points) * ScreenPixelsPerInch / 72.0)));
}

OI_PUBLISH(TBrush, cls)
{
    cls.Property("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
       .Property("Style", &TBrush::Style, &TBrush::SetStyle, bsSolid);
}

void TBrush::Assign(const TPersistent* source)
{
    auto brush = dynamic_cast<const TBrush*>(source);
    if (!brush) {
        TGraphicsObject::Assign(source);
        return;
    }
    bool differs = FColor != brush->FColor || FStyle != brush->FStyle;
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    if (differs)
        Changed();
}

OI_PUBLISH(TPen, cls)
{
    cls.Property("Color", &TPen::Color, &TPen::SetColor, clBlack)
       .Property("Style", &TPen::Style, &TPen::SetStyle, psSolid)
       .Property("Width", &TPen::Width, &TPen::SetWidth, 1);
}

void TPen::Assign(const TPersistent* source)
{
    auto pen = dynamic_cast<const TPen*>(source);
    if (!pen) {
        TGraphicsObject::Assign(source);
        return;
    }
    // The width is copied without SetWidth's lower limit of 1, which the source pen has already
    // applied.
    bool differs = FColor != pen->FColor || FWidth != pen->FWidth || FStyle != pen->FStyle;
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    if (differs)
        Changed();
}

} // namespace oi
