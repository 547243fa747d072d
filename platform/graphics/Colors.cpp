/*
 * Converts colours between numbers, names and text through one table of named values.
 * ColorToString and StringToColor try the table first and fall back to plain numbers when it has
 * no answer, while ColorToIdent and IdentToColor give the table lookups alone, reporting a miss as
 * false. GetColorValues walks the same table, so a row added there reaches every function here.
 */
#include "platform/graphics/Colors.h"

#include "platform/graphics/IdentTable.h"
#include "platform/rtl/Conversions.h"

namespace oi {

namespace {

// clDefault stays out: the platform gives the default colour no name.
const TIdentTable<42>& ColorTable()
{
    // Built once, on the first call, so code that runs during static initialisation can use it
    // too. The size has to match the rows: one row too many does not compile, and one too few
    // leaves an entry with a null name for the constructor's sort to compare.
    static const TIdentTable<42> table({{
        {clBlack, "clBlack"},
        {clMaroon, "clMaroon"},
        {clGreen, "clGreen"},
        {clOlive, "clOlive"},
        {clNavy, "clNavy"},
        {clPurple, "clPurple"},
        {clTeal, "clTeal"},
        {clGray, "clGray"},
        {clSilver, "clSilver"},
        {clRed, "clRed"},
        {clLime, "clLime"},
        {clYellow, "clYellow"},
        {clBlue, "clBlue"},
        {clFuchsia, "clFuchsia"},
        {clAqua, "clAqua"},
        {clWhite, "clWhite"},
        {clScrollBar, "clScrollBar"},
        {clBackground, "clBackground"},
        {clActiveCaption, "clActiveCaption"},
        {clInactiveCaption, "clInactiveCaption"},
        {clMenu, "clMenu"},
        {clWindow, "clWindow"},
        {clWindowFrame, "clWindowFrame"},
        {clMenuText, "clMenuText"},
        {clWindowText, "clWindowText"},
        {clCaptionText, "clCaptionText"},
        {clActiveBorder, "clActiveBorder"},
        {clInactiveBorder, "clInactiveBorder"},
        {clAppWorkSpace, "clAppWorkSpace"},
        {clHighlight, "clHighlight"},
        {clHighlightText, "clHighlightText"},
        {clBtnFace, "clBtnFace"},
        {clBtnShadow, "clBtnShadow"},
        {clGrayText, "clGrayText"},
        {clBtnText, "clBtnText"},
        {clInactiveCaptionText, "clInactiveCaptionText"},
        {clBtnHighlight, "clBtnHighlight"},
        {cl3DDkShadow, "cl3DDkShadow"},
        {cl3DLight, "cl3DLight"},
        {clInfoText, "clInfoText"},
        {clInfoBk, "clInfoBk"},
        {clNone, "clNone"},
    }});
    return table;
}

} // namespace

std::string ColorToString(TColor color)
{
    std::string ident;
    if (ColorToIdent(color, ident))
        return ident;
    return IntToHex(static_cast<uint32_t>(color), 8);
}

TColor StringToColor(std::string_view text)
{
    int32_t value = 0;
    // A failed lookup leaves `value` alone and hands the text to StrToInt, so an unknown name ends
    // in StrToInt's error.
    if (!IdentToColor(text, value))
        value = StrToInt(text);
    return static_cast<TColor>(value);
}

bool ColorToIdent(int32_t color, std::string& ident) { return ColorTable().ToIdent(color, ident); }

bool IdentToColor(std::string_view ident, int32_t& color) { return ColorTable().ToValue(ident, color); }

void GetColorValues(TProcRef<void(const std::string&)> proc) { ColorTable().ForEachName(proc); }

} // namespace oi
