#include "platform/rtl/Conversions.h"

#include "platform/rtl/Exceptions.h"

#include <charconv>
#include <cstdio>

// Interim forms; the full rules and their tests come with the conversions work.
std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string IntToHex(uint64_t value, int digits)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(value));
    return std::string("$") + buf;
}

bool TryStrToInt64(std::string_view s, int64_t& value)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    }
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.data() + s.size() || i == s.size())
        return false;
    if (magnitude > (negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1))
        return false;
    value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool TryStrToInt(std::string_view s, int32_t& value)
{
    int64_t v = 0;
    if (!TryStrToInt64(s, v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

int32_t StrToInt(std::string_view s)
{
    int32_t v = 0;
    if (!TryStrToInt(s, v))
        throw EConvertError(FormatMessage("'%s' is not a valid integer value", {std::string(s)}));
    return v;
}

int64_t StrToInt64(std::string_view s)
{
    int64_t v = 0;
    if (!TryStrToInt64(s, v))
        throw EConvertError(FormatMessage("'%s' is not a valid integer value", {std::string(s)}));
    return v;
}

bool TryStrToFloat(std::string_view s, long double& value)
{
    std::string text(s);
    char* end = nullptr;
    value = std::strtold(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

long double StrToFloat(std::string_view s)
{
    long double v = 0;
    if (!TryStrToFloat(s, v))
        throw EConvertError(FormatMessage("'%s' is not a valid floating point value", {std::string(s)}));
    return v;
}

std::string FloatToStr(long double value) { return FloatToStrF(value, ffGeneral, 15, 0); }

std::string FloatToStrF(long double value, TFloatFormat, int precision, int)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Lg", precision > 18 ? 18 : precision, value);
    return buf;
}
