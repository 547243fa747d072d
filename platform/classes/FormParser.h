#pragma once
// Form files as text: the syntax tree of one component block and its parser.
//
//   object Form1: TForm1                  a component: name (may be left out) and class
//     Left = -12                          integer (decimal or $hex); float 1.5, 2E-3
//     Caption = 'it''s' + #13#10          string: quoted parts and #nn codes; "+" joins lines;
//     Title = 'Price ' + #8364             codes above 255 make a wide string (UTF-16)
//     Align = alClient                    identifier: enumeration value, Boolean, component
//                                         reference (Form1.Button1), event handler, nil
//     Font.Style = [fsBold, fsItalic]     dotted sub-property; set
//     Lines = ( 'a' 'b' )                 list
//     Sections = < item Width = 50 end >  collection
//     Glyph.Data = { 0A1B }               binary data
//     object Button1: TButton ... end     nested component
//   end
//
// "object" and "end" are reserved: they name no class, component, property or value. A
// component named "nil" could not be referred to, as that reference means none.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace oi {

// Where a token starts: 1-based line and byte column.
struct TFormPos {
    int Line = 0;
    int Column = 0;
};

// "Line L, column C: message", the shape of every form-file error.
std::string FormErrorText(TFormPos pos, const std::string& message);

// Unsigned: a whole number from 2^63 to 2^64 - 1 (only an unsigned 64-bit integer holds it),
// kept in Integer as its 64 bits.
enum class TFormValueKind { Integer, Float, String, Ident, Set, List, Collection, Item, Binary, Unsigned };

struct TFormProperty;

// One value of a property line.
struct TFormValue {
    TFormValueKind Kind = TFormValueKind::Integer;
    TFormPos Pos;
    int64_t Integer = 0;
    long double Float = 0;
    // String: its characters; Ident: the (dotted) name; Float: the number as written;
    // Binary: the bytes.
    std::string Text;
    // String with a character code above 255: the whole text as UTF-16 (Text is then
    // empty), and where the first such code stands.
    std::u16string WideText;
    TFormPos WidePos;
    // Set: identifiers; List: scalar values; Collection: items.
    std::vector<TFormValue> Elements;
    // Item: its property lines in file order.
    std::vector<TFormProperty> Properties;
};

struct TFormProperty {
    // The property's name, dotted for sub-properties ("Font.Height").
    std::string Name;
    TFormPos Pos;
    TFormValue Value;
};

struct TFormObject {
    // Empty for a component written without a name.
    std::string Name;
    std::string ClassName;
    TFormPos Pos;
    TFormPos NamePos;
    TFormPos ClassPos;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

// Whether `name` cannot name a component in form files ("object", "end", "nil"; any case).
bool IsReservedName(std::string_view name);

// Components and collections nest at most this deep together.
inline constexpr int MaxFormNesting = 64;

// Parses one complete form file; raises EReadError "Line L, column C: ..." when the text
// is malformed, including anything after the final "end".
TFormObject ParseForm(std::string_view text);

} // namespace oi
