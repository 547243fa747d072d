/*
 * Converts cursors between numbers, names and text with a single table behind all the functions.
 * CursorToString and StringToCursor look in the table first and use decimal or integer text for
 * the rest. The lookups work in 32 bits, so narrowing to the 16-bit cursor type happens only in
 * StringToCursor, after its range check.
 */
#include "platform/graphics/Cursors.h"

#include "platform/graphics/IdentTable.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"

namespace oi {

namespace {

const TIdentTable<20>& CursorTable()
{
    // GetCursorValues reports the names in this row order. Lookups by name use the table's own
    // sorted index, so the rows need no alphabetical order.
    static const TIdentTable<20> table({{
        {crDefault, "crDefault"},
        {crArrow, "crArrow"},
        {crCross, "crCross"},
        {crIBeam, "crIBeam"},
        {crSizeNESW, "crSizeNESW"},
        {crSizeNS, "crSizeNS"},
        {crSizeNWSE, "crSizeNWSE"},
        {crSizeWE, "crSizeWE"},
        {crUpArrow, "crUpArrow"},
        {crHourGlass, "crHourGlass"},
        {crDrag, "crDrag"},
        {crNoDrop, "crNoDrop"},
        {crHSplit, "crHSplit"},
        {crVSplit, "crVSplit"},
        {crMultiDrag, "crMultiDrag"},
        {crSQLWait, "crSQLWait"},
        {crNo, "crNo"},
        {crAppStart, "crAppStart"},
        {crHelp, "crHelp"},
        {crHandPoint, "crHandPoint"},
    }});
    return table;
}

} // namespace

std::string CursorToString(TCursor cursor)
{
    std::string ident;
    if (CursorToIdent(cursor, ident))
        return ident;
    return IntToStr(cursor);
}

// A number outside the 16-bit range is refused rather than cut to another cursor.
TCursor StringToCursor(std::string_view text)
{
    int32_t value = 0;
    if (!IdentToCursor(text, value)) {
        value = StrToInt(text);
        // Without this check the cast below would turn 65535 into -1, which is crArrow. Names skip
        // it because the table's values run from -19 to 0.
        if (value < INT16_MIN || value > INT16_MAX)
            throw EConvertError(FormatMessage("'%s' is not a valid integer value", {std::string(text)}));
    }
    return static_cast<TCursor>(value);
}

bool CursorToIdent(int32_t cursor, std::string& ident) { return CursorTable().ToIdent(cursor, ident); }

bool IdentToCursor(std::string_view ident, int32_t& cursor) { return CursorTable().ToValue(ident, cursor); }

void GetCursorValues(TProcRef<void(const std::string&)> proc) { CursorTable().ForEachName(proc); }

} // namespace oi
