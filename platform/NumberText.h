#pragma once
// Number text of the runtime: the general float format, format masks and
// parsing. The decimal separator is always "." whatever the locale.
#include <cstdint>
#include <string>

char DecimalSeparator();  // always '.'

// General format: 15 significant digits, trailing zeros dropped, fixed
// notation for magnitudes (after rounding to 15 digits) from 1E-5 ("0.00001")
// up to below 1E15, else exponent form ("5E-6", "1.5E-7", "1E15"); zero is "0";
// a leading "0" below 1 ("0.1"); "NAN", "INF", "-INF" for non-finite values.
std::string FloatToStr(long double value);

// Mask formatting: "#.0" .. "#.0000", "0.###", "0.0", "0" and the like.
// '0' is a forced digit, '#' an optional one, '.' the decimal point. An exact
// half in the last shown place goes to the even neighbour.
std::string FormatFloat(const std::string& mask, long double value);

// Parsing. Leading and trailing blanks are not accepted for reals; integers
// accept leading blanks, a sign, decimal digits or "$"/"0x" hexadecimal.
// Raise EConvertError with the runtime's texts:
//   "'%s' is not a valid floating point value"
//   "'%s' is not a valid integer value"
double StrToFloat(const std::string& text);
bool TryStrToFloat(const std::string& text, double& value);
int32_t StrToInt(const std::string& text);
bool TryStrToInt(const std::string& text, int32_t& value);
int32_t StrToIntDef(const std::string& text, int32_t fallback);

// Empty or invalid text gives 0.
int32_t StrToIntZero(const std::string& text);

std::string IntToStr(int64_t value);
