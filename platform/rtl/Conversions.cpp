#include "platform/rtl/Conversions.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace oi {

namespace {

constexpr char kIntError[] = "'%s' is not a valid integer value";
constexpr char kFloatError[] = "'%s' is not a valid floating point value";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal or hexadecimal digits, all of `digits` and at least one, up to `limit`.
bool ParseMagnitude(std::string_view digits, bool hex, uint64_t limit, uint64_t& magnitude)
{
    if (digits.empty())
        return false;
    const unsigned base = hex ? 16 : 10;
    magnitude = 0;
    for (char c : digits) {
        const int digit = hex ? HexDigitValue(c) : (IsDigit(c) ? c - '0' : -1);
        if (digit < 0)
            return false;
        if (magnitude > (limit - static_cast<unsigned>(digit)) / base)
            return false;
        magnitude = magnitude * base + static_cast<unsigned>(digit);
    }
    return true;
}

// The integer text in a `bits`-wide (32 or 64) signed range. Hexadecimal digits spell a
// bit pattern ("$FFFFFFFF" is -1 in 32 bits); after a "-" they spell a magnitude no larger
// than the range's lowest value, so "-$FFFFFFFF" is refused rather than read as 1.
bool ParseInt(std::string_view s, int bits, int64_t& value)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    const bool hex = i < s.size() && s[i] == '$';
    if (hex)
        ++i;
    if (i == s.size())
        return false;

    const uint64_t signBit = uint64_t{1} << (bits - 1);
    uint64_t limit = negative ? signBit : signBit - 1;
    if (hex && !negative)
        limit = signBit + (signBit - 1);
    uint64_t magnitude = 0;
    if (!ParseMagnitude(s.substr(i), hex, limit, magnitude))
        return false;
    if (negative)
        magnitude = 0 - magnitude;
    // The two's complement reading of the low `bits` bits.
    value = bits == 64 ? static_cast<int64_t>(magnitude) : static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    return true;
}

// Cuts off the text's blanks, sign, digits, point and exponent; false when the text
// is not of that form. `clean` gets the number without blanks or "+" signs, as
// from_chars reads it, and `scale` the decimal exponent of its first nonzero digit.
bool SplitFloat(std::string_view s, std::string& clean, long& scale, bool& allZero)
{
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    while (n > i && s[n - 1] == ' ')
        --n;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        if (s[i] == '-')
            clean += '-';
        ++i;
    }
    long leading = 0; // digits before the point
    long firstNonzero = -1; // position of the first nonzero digit among all digits
    long count = 0;
    bool point = false;
    for (; i < n && (IsDigit(s[i]) || (s[i] == '.' && !point)); ++i) {
        clean += s[i];
        if (s[i] == '.') {
            point = true;
            continue;
        }
        if (s[i] != '0' && firstNonzero < 0)
            firstNonzero = count;
        ++count;
        if (!point)
            ++leading;
    }
    if (count == 0)
        return false;
    long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        clean += 'e';
        ++i;
        bool negativeExp = false;
        if (i < n && (s[i] == '-' || s[i] == '+')) {
            negativeExp = s[i] == '-';
            if (negativeExp)
                clean += '-';
            ++i;
        }
        const size_t digitsStart = i;
        for (; i < n && IsDigit(s[i]); ++i) {
            clean += s[i];
            exponent = std::min(exponent * 10 + (s[i] - '0'), 1000000L);
        }
        if (i == digitsStart)
            return false;
        if (negativeExp)
            exponent = -exponent;
    }
    if (i != n)
        return false;
    allZero = firstNonzero < 0;
    scale = exponent + leading - 1 - firstNonzero;
    return true;
}

// Decimal digits of |value| rounded to `significant` digits, without trailing zeros,
// and the decimal exponent of the first one. value must be finite and nonzero.
void RoundedDigits(long double value, int significant, std::string& digits, int& exponent)
{
    char buf[64];
    // The double form is much faster; it gives the same digits whenever the value is
    // exactly a double, since both round the same binary value correctly.
    const long double magnitude = std::fabs(value);
    const auto narrow = static_cast<double>(magnitude);
    const auto result = static_cast<long double>(narrow) == magnitude
                            ? std::to_chars(buf, buf + sizeof buf, narrow, std::chars_format::scientific, significant - 1)
                            : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                            significant - 1);
    std::string_view text(buf, static_cast<size_t>(result.ptr - buf));
    const size_t e = text.find('e');
    digits.clear();
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
}

std::string Scientific(const std::string& digits, int exponent)
{
    std::string text(1, digits[0]);
    if (digits.size() > 1)
        text += '.' + digits.substr(1);
    return text + 'E' + std::to_string(exponent);
}

// Significant `digits` whose first has decimal exponent `exponent`: fixed notation while
// the exponent is from -5 to below `fixedBelow`, else scientific.
std::string Layout(bool negative, const std::string& digits, int exponent, int fixedBelow)
{
    std::string text = negative ? "-" : "";
    if (exponent < -5 || exponent >= fixedBelow)
        return text + Scientific(digits, exponent);
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0)
        return text + "0." + std::string(static_cast<size_t>(-integerDigits), '0') + digits;
    if (static_cast<int>(digits.size()) <= integerDigits)
        return text + digits + std::string(static_cast<size_t>(integerDigits) - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + '.' + digits.substr(integerDigits);
}

std::string General(long double value, int precision)
{
    if (value == 0)
        return "0";
    const int significant = std::clamp(precision, 1, 18);
    std::string digits;
    int exponent = 0;
    RoundedDigits(value, significant, digits, exponent);
    // Decided on the rounded digits, so a carry that reaches 0.00001 or adds an integer
    // digit moves the value across the line.
    return Layout(value < 0, digits, exponent, significant);
}

// `value` written by to_chars in `format` with `decimals` decimals; no sign when every
// digit shown is zero.
std::string WithDecimals(long double value, std::chars_format format, int decimals)
{
    std::string text(5000 + static_cast<size_t>(decimals), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format, decimals);
    text.resize(static_cast<size_t>(result.ptr - text.data()));
    const std::string_view mantissa = std::string_view(text).substr(0, text.find('e'));
    if (text[0] == '-' && mantissa.find_first_of("123456789") == std::string_view::npos)
        text.erase(0, 1);
    return text;
}

std::string Exponent(long double value, int decimals)
{
    std::string text = WithDecimals(value, std::chars_format::scientific, decimals);
    const size_t e = text.find('e');
    return text.substr(0, e) + 'E' + std::to_string(std::atoi(text.c_str() + e + 1));
}

std::string Number(long double value, int decimals)
{
    std::string text = WithDecimals(value, std::chars_format::fixed, decimals);
    const size_t start = text[0] == '-' ? 1 : 0;
    size_t end = text.find('.');
    if (end == std::string::npos)
        end = text.size();
    for (size_t pos = end; pos > start + 3; pos -= 3)
        text.insert(pos - 3, 1, ',');
    return text;
}

// The C library's readers in the "C" locale, whatever locale the host set: they round
// correctly, subnormal results included.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

float CRead(const std::string& clean, float) { return strtof_l(clean.c_str(), nullptr, CLocale()); }
double CRead(const std::string& clean, double) { return strtod_l(clean.c_str(), nullptr, CLocale()); }
long double CRead(const std::string& clean, long double) { return strtold_l(clean.c_str(), nullptr, CLocale()); }

template <class T>
bool ReadTyped(std::string_view s, T& value)
{
    std::string clean;
    long scale = 0;
    bool allZero = false;
    if (!SplitFloat(s, clean, scale, allZero))
        return false;
    value = CRead(clean, T{});
    return true;
}

// A valid float text as its significant digits (no leading or trailing zeros; empty for
// zero), the decimal exponent of the first, and its sign.
struct TDecimal {
    bool Negative = false;
    std::string Digits;
    long Scale = 0;
};

bool ToDecimal(std::string_view s, TDecimal& decimal)
{
    std::string clean;
    bool allZero = false;
    if (!SplitFloat(s, clean, decimal.Scale, allZero))
        return false;
    decimal.Negative = !clean.empty() && clean[0] == '-';
    decimal.Digits.clear();
    if (allZero)
        return true;
    for (char c : std::string_view(clean).substr(0, clean.find('e')))
        if (IsDigit(c) && (c != '0' || !decimal.Digits.empty()))
            decimal.Digits += c;
    while (decimal.Digits.back() == '0')
        decimal.Digits.pop_back();
    return true;
}

template <class T>
std::string ExactText(T value, int fixedDigits)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0";
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buf, static_cast<size_t>(result.ptr - buf));
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return Layout(value < 0, digits, exponent, std::max(fixedDigits, static_cast<int>(digits.size())));
}

} // namespace

std::string IntToStr(int64_t value)
{
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string IntToHex(uint64_t value, int digits)
{
    char buf[20];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, 16);
    std::string hex(buf, result.ptr);
    for (char& c : hex)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    if (static_cast<int>(hex.size()) < digits)
        hex.insert(0, static_cast<size_t>(digits) - hex.size(), '0');
    return '$' + hex;
}

bool TryStrToInt(std::string_view s, int32_t& value)
{
    int64_t v = 0;
    if (!ParseInt(s, 32, v))
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool TryStrToInt64(std::string_view s, int64_t& value) { return ParseInt(s, 64, value); }

bool TryStrToUInt64(std::string_view s, uint64_t& value)
{
    size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return false;
    if (s[i] == '+')
        ++i;
    const bool hex = i < s.size() && s[i] == '$';
    uint64_t magnitude = 0;
    if (!ParseMagnitude(s.substr(hex ? i + 1 : i), hex, UINT64_MAX, magnitude))
        return false;
    value = magnitude;
    return true;
}

int32_t StrToInt(std::string_view s)
{
    int32_t v = 0;
    if (!TryStrToInt(s, v))
        throw EConvertError(FormatMessage(kIntError, {std::string(s)}));
    return v;
}

int64_t StrToInt64(std::string_view s)
{
    int64_t v = 0;
    if (!TryStrToInt64(s, v))
        throw EConvertError(FormatMessage(kIntError, {std::string(s)}));
    return v;
}

bool TryStrToFloat(std::string_view s, long double& value)
{
    long double v = 0;
    if (!ReadFloatText(s, v) || std::isinf(v))
        return false;
    value = v;
    return true;
}

long double StrToFloat(std::string_view s)
{
    long double v = 0;
    if (!TryStrToFloat(s, v))
        throw EConvertError(FormatMessage(kFloatError, {std::string(s)}));
    return v;
}

bool ReadFloatText(std::string_view s, float& value) { return ReadTyped(s, value); }
bool ReadFloatText(std::string_view s, double& value) { return ReadTyped(s, value); }
bool ReadFloatText(std::string_view s, long double& value) { return ReadTyped(s, value); }

bool ReadScaledText(std::string_view s, int decimals, int64_t& value, bool& overflow)
{
    TDecimal decimal;
    if (!ToDecimal(s, decimal))
        return false;
    overflow = false;
    if (decimal.Digits.empty()) {
        value = 0;
        return true;
    }
    // Digits before the unit: the first digit alone is worth at least 10^(units - 1).
    const long units = decimal.Scale + 1 + decimals;
    if (units > 19) {
        overflow = true;
        return true;
    }
    const auto digit = [&](long i) {
        return i < static_cast<long>(decimal.Digits.size()) ? decimal.Digits[static_cast<size_t>(i)] - '0' : 0;
    };
    unsigned __int128 magnitude = 0;
    for (long i = 0; i < units; ++i)
        magnitude = magnitude * 10 + static_cast<unsigned>(digit(i));
    if (units >= 0 && digit(units) >= 5)
        ++magnitude;
    const unsigned __int128 limit = static_cast<unsigned __int128>(1) << 63;
    if (magnitude > (decimal.Negative ? limit : limit - 1)) {
        overflow = true;
        return true;
    }
    const auto bits = static_cast<uint64_t>(magnitude);
    value = static_cast<int64_t>(decimal.Negative ? 0 - bits : bits);
    return true;
}

std::string ScaledToStr(int64_t value, int decimals)
{
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    std::string text = (value < 0 ? "-" : "") + std::to_string(magnitude / unit);
    if (decimals == 0)
        return text;
    std::string fraction = std::to_string(magnitude % unit);
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? text : text + '.' + fraction;
}

std::string FloatToExactStr(float value, int fixedDigits) { return ExactText(value, fixedDigits); }
std::string FloatToExactStr(double value, int fixedDigits) { return ExactText(value, fixedDigits); }
std::string FloatToExactStr(long double value, int fixedDigits) { return ExactText(value, fixedDigits); }

std::string FloatToStr(long double value) { return FloatToStrF(value, ffGeneral, 15, 0); }

std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const int decimals = std::clamp(digits, 0, 18);
    switch (format) {
    case ffExponent:
        return Exponent(value, decimals);
    case ffFixed:
        return WithDecimals(value, std::chars_format::fixed, decimals);
    case ffNumber:
        return Number(value, decimals);
    case ffGeneral:
        break;
    }
    return General(value, precision);
}

} // namespace oi
