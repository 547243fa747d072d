#pragma once
// Numbers to and from text, with the platform's error messages.
#include <cstdint>
#include <string>
#include <string_view>

namespace oi {

// Decimal text with a leading "-" for negatives.
std::string IntToStr(int64_t value);
// "$" then `digits` upper-case hexadecimal digits (more when the value needs them).
std::string IntToHex(uint64_t value, int digits);

// Leading blanks, optional sign, decimal digits or "$" and hex digits, 32-bit range.
// Anything else raises EConvertError "'%s' is not a valid integer value".
int32_t StrToInt(std::string_view s);
// As StrToInt, in the 64-bit range; object references travel this way.
int64_t StrToInt64(std::string_view s);
// Non-throwing forms: false (and value untouched) where the above would raise.
bool TryStrToInt(std::string_view s, int32_t& value);
bool TryStrToInt64(std::string_view s, int64_t& value);

// Leading and trailing blanks, sign, digits, one ".", optional exponent.
// Anything else raises EConvertError "'%s' is not a valid floating point value".
long double StrToFloat(std::string_view s);
bool TryStrToFloat(std::string_view s, long double& value);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// General format with 15 significant digits.
std::string FloatToStr(long double value);
// ffGeneral: at most 18 significant digits; fixed notation when |value| >= 0.00001
// and the integer digits fit the precision, else scientific ("1E20", "1.5E-7");
// trailing zeros dropped; "." as the decimal separator. ffFixed/ffNumber/ffExponent
// use `digits` decimals. "NAN", "INF" and "-INF" for the special values.
std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits);

} // namespace oi
