#pragma once
// Cursors: 16-bit signed numbers, with the platform's table of 20 named ones.
#include "platform/rtl/ProcRef.h"
#include "platform/typinfo/TypeTraits.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace oi {

enum TCursor : int16_t {
    crDefault = 0,
    crArrow = -1,
    crCross = -2,
    crIBeam = -3,
    crSizeNESW = -4,
    crSizeNS = -5,
    crSizeNWSE = -6,
    crSizeWE = -7,
    crUpArrow = -8,
    crHourGlass = -9,
    crDrag = -10,
    crNoDrop = -11,
    crHSplit = -12,
    crVSplit = -13,
    crMultiDrag = -14,
    crSQLWait = -15,
    crNo = -16,
    crAppStart = -17,
    crHelp = -18,
    crHandPoint = -19,
};

// The cursor's name, or its decimal number when it has none.
std::string CursorToString(TCursor cursor);
// A cursor name (ASCII case ignored), else an integer text (StrToInt rules and errors),
// kept in 16 bits.
TCursor StringToCursor(std::string_view text);
bool CursorToIdent(int32_t cursor, std::string& ident);
bool IdentToCursor(std::string_view ident, int32_t& cursor);
// Calls `proc` once with each name of the table, in table order (20 names).
void GetCursorValues(TProcRef<void(const std::string&)> proc);

OI_DECLARE_INTEGER_IDENTS(TCursor, otSWord, -32768, 32767, IdentToCursor, CursorToIdent)

} // namespace oi
