/*
 * ASCII text helpers that work byte by byte and ignore the locale. CompareText, SameText and
 * TextHash all fold through Upper, so they agree on which texts are equal; a change to the folding
 * has to reach all three. Latin1Of goes from UTF-16 to bytes and throws on input that does not
 * fit.
 */
#include "platform/rtl/StrUtils.h"

#include "platform/rtl/Exceptions.h"

#include <cstdint>

namespace oi {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "U+20AC": how a message names a character it cannot show in 8 bits.
std::string CodePointName(uint32_t code)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // Digits come out lowest first, hence the insertion at the front. The size test pads to four:
    // 0x41 gives "0041", while 0x1F600 keeps its five digits.
    for (; code != 0 || hex.size() < 4; code >>= 4)
        hex.insert(hex.begin(), digits[code & 0xF]);
    return "U+" + hex;
}

} // namespace

std::string UpperCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = Upper(c);
    return r;
}

std::string LowerCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = Lower(c);
    return r;
}

std::string Trim(std::string_view s)
{
    size_t first = 0;
    size_t last = s.size();
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
    // trimmed as blanks.
    while (first < last && static_cast<unsigned char>(s[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= 32)
        --last;
    return std::string(s.substr(first, last - first));
}

int CompareText(std::string_view a, std::string_view b)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Equal bytes need no folding: names compared while sorting share long prefixes.
        if (a[i] == b[i])
            continue;
        // Unsigned values make bytes from 0x80 up sort after ASCII on every platform. Folding
        // upwards also puts "_" (0x5F) after the letters, so "a_" follows "aB".
        auto x = static_cast<unsigned char>(Upper(a[i]));
        auto y = static_cast<unsigned char>(Upper(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // No difference in the common part: the shorter text sorts first, "Tab" before "TabOrder".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

uint64_t TextHash(std::string_view s)
{
    // FNV-1a over the folded bytes.
    uint64_t hash = 0xCBF29CE484222325ull;
    // The cast keeps a byte from 0x80 up from being sign-extended over the high bits of the hash.
    for (char c : s)
        hash = (hash ^ static_cast<unsigned char>(Upper(c))) * 0x100000001B3ull;
    return hash;
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool IsValidIdent(std::string_view s)
{
    if (s.empty() || !IsLetter(s[0]))
        return false;
    for (char c : s.substr(1))
        if (!IsLetter(c) && !IsDigit(c))
            return false;
    return true;
}

std::string Latin1Of(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c > 0xFF) {
            // A surrogate pair is one character: name it whole.
            uint32_t code = c;
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired
            // surrogate is named by its own value.
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
                code = 0x10000 + ((c - 0xD800u) << 10) + (text[i + 1] - 0xDC00u);
            throw EConvertError(FormatMessage("The text holds %s, a character an 8-bit string cannot hold (it holds U+0000 to U+00FF)",
                                              {CodePointName(code)}));
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

} // namespace oi
