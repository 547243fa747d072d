/*
 * Classifies a property as a colour or a cursor by two separate tests. RowValueList goes by the
 * declared type name, RowSpelling by words inside the property's own name, so an Integer property
 * called BackColor gets None from the first and Colour from the second. RowTextStyle turns the
 * second answer into a pair of conversion functions.
 */
#include "engine/ValueList.h"

#include "platform/graphics/Colors.h"
#include "platform/graphics/Cursors.h"
#include "platform/rtl/StrUtils.h"

#include <string_view>

namespace oi {

namespace {

// True when `name` holds `upper` at `at`, ASCII letters compared upper-cased.
bool HoldsAt(std::string_view name, size_t at, std::string_view upper)
{
    // `at` must not exceed the name's length, or this unsigned subtraction would wrap.
    if (name.size() - at < upper.size())
        return false;
    for (size_t i = 0; i < upper.size(); ++i) {
        char c = name[at + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i])
            return false;
    }
    return true;
}

const TIntegerSpelling kColourNames{
    [](int64_t value) { return ColorToString(static_cast<TColor>(static_cast<int32_t>(value))); },
    [](std::string_view text) -> int64_t { return StringToColor(text); }};
// Only the low 16 bits are spelled, read as signed: 65535 becomes cursor -1.
const TIntegerSpelling kCursorNames{
    [](int64_t value) { return CursorToString(static_cast<TCursor>(static_cast<int16_t>(value))); },
    [](std::string_view text) -> int64_t { return StringToCursor(text); }};

} // namespace

TValueList RowValueList(PPropInfo PropInfo)
{
    const std::string& typeName = PropInfo->PropType->Name;
    if (SameText(typeName, "TColor"))
        return TValueList::Colour;
    if (SameText(typeName, "TCursor"))
        return TValueList::Cursor;
    return TValueList::None;
}

TValueList RowSpelling(PPropInfo PropInfo)
{
    if (PropInfo->PropType->Kind != tkInteger)
        return TValueList::None;
    // "COLOR" anywhere wins over "CURSOR" anywhere.
    TValueList spelling = TValueList::None;
    std::string_view name = PropInfo->Name;
    for (size_t i = 0; i < name.size(); ++i)
        if ((name[i] | 0x20) == 'c') {
            if (HoldsAt(name, i, "COLOR"))
                return TValueList::Colour;
            // Remembered rather than returned, as the scan must go on: CursorColor matches here at
            // 0, then returns Colour at 6.
            if (HoldsAt(name, i, "CURSOR"))
                spelling = TValueList::Cursor;
        }
    return spelling;
}

TTextStyle RowTextStyle(PPropInfo PropInfo)
{
    TTextStyle style;
    switch (RowSpelling(PropInfo)) {
    case TValueList::Colour:
        // The style keeps an address, so the table needs static lifetime.
        style.Names = &kColourNames;
        break;
    case TValueList::Cursor:
        style.Names = &kCursorNames;
        break;
    case TValueList::None:
        break;
    }
    return style;
}

} // namespace oi
