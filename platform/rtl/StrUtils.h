#pragma once
// 8-bit text helpers; case folding touches the ASCII letters a to z only.
#include <cstdint>
#include <string>
#include <string_view>

namespace oi {

// Copy with a..z turned into A..Z; every other byte unchanged.
std::string UpperCase(std::string_view s);
// Copy with A..Z turned into a..z; every other byte unchanged.
std::string LowerCase(std::string_view s);
// Copy without leading and trailing bytes 0 to 32.
std::string Trim(std::string_view s);
// Byte comparison after folding a..z to upper case: <0, 0, >0.
int CompareText(std::string_view a, std::string_view b);
// Equal when the ASCII-upper-cased texts are equal.
bool SameText(std::string_view a, std::string_view b);
// A hash of the ASCII-upper-cased text: equal for texts SameText finds equal.
uint64_t TextHash(std::string_view s);
// Value of a hexadecimal digit (either case); -1 for any other character.
int HexDigitValue(char c);
// True when s starts with a letter or "_" followed by letters, digits and "_".
bool IsValidIdent(std::string_view s);

// The 8-bit string of a text a person typed (UTF-16): each character up to U+00FF as its
// byte. Any other character raises EConvertError naming it, so a text is never stored with
// characters replaced.
std::string Latin1Of(std::u16string_view text);

} // namespace oi
