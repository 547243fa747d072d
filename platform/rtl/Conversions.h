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
// Leading blanks, optional "+", decimal digits or "$" and hex digits, 0 to 2^64 - 1; no sign "-".
bool TryStrToUInt64(std::string_view s, uint64_t& value);

// Leading and trailing blanks, sign, digits, one ".", optional exponent.
// Anything else raises EConvertError "'%s' is not a valid floating point value", and so do
// magnitudes past the extended range; those below its smallest subnormal value read as zero.
long double StrToFloat(std::string_view s);
bool TryStrToFloat(std::string_view s, long double& value);

// A text of StrToFloat's form read into `value`, rounded once to the target type (reading
// into a wider type first could round twice); a magnitude past the type's range reads as
// infinity. False, and `value` untouched, for a text StrToFloat refuses by its form.
bool ReadFloatText(std::string_view s, float& value);
bool ReadFloatText(std::string_view s, double& value);
bool ReadFloatText(std::string_view s, long double& value);

// A text of StrToFloat's form as an integer count of 10^-decimals units, rounded half away
// from zero. False for a text of another form; `overflow` tells a value past the 64-bit range.
bool ReadScaledText(std::string_view s, int decimals, int64_t& value, bool& overflow);
// The exact decimal text of value / 10^decimals, without trailing zeros ("-12.5", "7").
std::string ScaledToStr(int64_t value, int decimals);

// The shortest text that ReadFloatText gives back as exactly `value` in its own type, laid
// out as the general format: fixed notation when the exponent is from -5 to below the
// larger of `fixedDigits` and the digit count, else "1.5E-7"; "NAN", "INF", "-INF"; zero as
// "0" and negative zero as "-0.0".
std::string FloatToExactStr(float value, int fixedDigits);
std::string FloatToExactStr(double value, int fixedDigits);
std::string FloatToExactStr(long double value, int fixedDigits);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// General format with 15 significant digits.
std::string FloatToStr(long double value);
// ffGeneral: at most 18 significant digits; fixed notation when |value| >= 0.00001
// and the integer digits fit the precision, else scientific ("1E20", "1.5E-7");
// trailing zeros dropped; "." as the decimal separator. ffFixed/ffNumber/ffExponent
// use `digits` decimals. "NAN", "INF" and "-INF" for the special values.
std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits);

} // namespace oi
