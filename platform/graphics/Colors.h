#pragma once
// Colours: hexadecimal 00BBGGRR values, system colours (high bit set, low byte the system
// colour's index), "no colour" and "default colour", with the platform's name table.
#include "platform/rtl/ProcRef.h"
#include "platform/typinfo/TypeTraits.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace oi {

enum TColor : int32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clScrollBar = INT32_MIN | 0,
    clBackground = INT32_MIN | 1,
    clActiveCaption = INT32_MIN | 2,
    clInactiveCaption = INT32_MIN | 3,
    clMenu = INT32_MIN | 4,
    clWindow = INT32_MIN | 5,
    clWindowFrame = INT32_MIN | 6,
    clMenuText = INT32_MIN | 7,
    clWindowText = INT32_MIN | 8,
    clCaptionText = INT32_MIN | 9,
    clActiveBorder = INT32_MIN | 10,
    clInactiveBorder = INT32_MIN | 11,
    clAppWorkSpace = INT32_MIN | 12,
    clHighlight = INT32_MIN | 13,
    clHighlightText = INT32_MIN | 14,
    clBtnFace = INT32_MIN | 15,
    clBtnShadow = INT32_MIN | 16,
    clGrayText = INT32_MIN | 17,
    clBtnText = INT32_MIN | 18,
    clInactiveCaptionText = INT32_MIN | 19,
    clBtnHighlight = INT32_MIN | 20,
    cl3DDkShadow = INT32_MIN | 21,
    cl3DLight = INT32_MIN | 22,
    clInfoText = INT32_MIN | 23,
    clInfoBk = INT32_MIN | 24,
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
};

// The name of a colour, or "$" and eight hexadecimal digits when it has none.
std::string ColorToString(TColor color);
// A colour name (ASCII case ignored), else an integer text (StrToInt rules and errors).
TColor StringToColor(std::string_view text);
// Name of a colour from the table; false when it has none.
bool ColorToIdent(int32_t color, std::string& ident);
// Colour of a name (ASCII case ignored); false when the table has no such name.
bool IdentToColor(std::string_view ident, int32_t& color);
// Calls `proc` once with each name of the table, in table order (42 names).
void GetColorValues(TProcRef<void(const std::string&)> proc);

OI_DECLARE_INTEGER_IDENTS(TColor, otSLong, INT32_MIN, INT32_MAX, IdentToColor, ColorToIdent)

} // namespace oi
