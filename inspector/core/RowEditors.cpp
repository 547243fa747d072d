/*
 * Picks the in-place editor for a property row and decides which keys its text editor takes.
 * RowEditorOf puts the row's entry through a fixed sequence of tests, and the first that matches
 * names the record. Records are constants that live as long as the program, so the returned
 * reference stays good and no state is shared. The key filter in the record is the one AcceptsKey
 * expects, along with the text so far and the key typed.
 */
#include "inspector/core/RowEditors.h"

#include "engine/ValueList.h"
#include "platform/rtl/StrUtils.h"

namespace oi {

namespace {

// Indexed by the enumerator's value, so the rows must keep the order of TRowEditor: Names has the
// value 4 and finds the fifth row. A new enumerator needs its row at the same position.
constexpr TRowEditorRecord kRecords[] = {
    {TRowEditor::None, TKeyFilter::Any, TResultText::None},
    {TRowEditor::Dialog, TKeyFilter::Any, TResultText::None},
    {TRowEditor::Colours, TKeyFilter::Any, TResultText::Typed},
    {TRowEditor::Cursors, TKeyFilter::Any, TResultText::Typed},
    {TRowEditor::Names, TKeyFilter::Any, TResultText::Ordinal},
    {TRowEditor::Text, TKeyFilter::Any, TResultText::Typed},
    {TRowEditor::Boolean, TKeyFilter::Any, TResultText::Typed},
    {TRowEditor::Enumeration, TKeyFilter::Any, TResultText::Typed},
    {TRowEditor::Set, TKeyFilter::Any, TResultText::Elements},
    {TRowEditor::Reference, TKeyFilter::Any, TResultText::Reference},
};
// The text editor's records by the keys it takes.
constexpr TRowEditorRecord kIntegerText{TRowEditor::Text, TKeyFilter::Integer, TResultText::Typed};
constexpr TRowEditorRecord kCharacterText{TRowEditor::Text, TKeyFilter::Character, TResultText::Typed};
constexpr TRowEditorRecord kFloatText{TRowEditor::Text, TKeyFilter::Float, TResultText::Typed};

const TRowEditorRecord& Record(TRowEditor editor) { return kRecords[static_cast<size_t>(editor)]; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

const TRowEditorRecord& RowEditorOf(const TEProperty& entry)
{
    if (!entry.PropInfo)
        return Record(TRowEditor::None);
    // Tested before the type: a class property with a registered editor gets the dialog, not the
    // Reference drop-down.
    if (entry.PropertyEdit)
        return Record(TRowEditor::Dialog);
    switch (RowValueList(entry.PropInfo)) {
    case TValueList::Colour:
        return Record(TRowEditor::Colours);
    case TValueList::Cursor:
        return Record(TRowEditor::Cursors);
    case TValueList::None:
        break;
    }
    PTypeInfo type = entry.PropInfo->PropType;
    const std::string typeName = UpperCase(type->Name);
    // Has to come before the switch on kind, or an integer property with a value-name list would
    // get the integer text editor.
    if (entry.Filter)
        return Record(TRowEditor::Names);
    switch (type->Kind) {
    case tkInteger:
    case tkInt64:
        return kIntegerText;
    case tkChar:
        return kCharacterText;
    case tkFloat:
        return kFloatText;
    case tkString:
    case tkWChar:
    case tkLString:
    case tkWString:
        return Record(TRowEditor::Text);
    default:
        break;
    }
    // Matched by name before the second switch, where the kind alone would decide. The name is in
    // upper case here, so "Boolean" matches.
    if (typeName == "BOOLEAN" || typeName == "WORDBOOL")
        return Record(TRowEditor::Boolean);
    switch (type->Kind) {
    case tkSet:
        return Record(TRowEditor::Set);
    case tkEnumeration:
        return Record(TRowEditor::Enumeration);
    case tkClass:
        return Record(TRowEditor::Reference);
    default:
        return Record(TRowEditor::None);
    }
}

bool AcceptsKey(TKeyFilter filter, const TEProperty& entry, const std::string& text, char key)
{
    switch (filter) {
    case TKeyFilter::Integer:
        // With a range of 0 to 255 '-' is refused; with a minimum of -128 it is accepted, wherever
        // in the text it is typed.
        return IsDigit(key) || (key == '-' && entry.MinValue < 0);
    case TKeyFilter::Character:
        // For "#65" the '#' passes as a non-digit, and its presence in the text then lets '6' and
        // '5' through.
        return !IsDigit(key) || text.find('#') != std::string::npos;
    case TKeyFilter::Float:
        return IsDigit(key) || key == '-' || (key == '.' && !text.empty());
    case TKeyFilter::Any:
        return true;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return true;
}

} // namespace oi
