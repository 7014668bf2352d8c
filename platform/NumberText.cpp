#include "NumberText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>

#include "Errors.h"

// Everything here works on decimal digits produced by std::to_chars and read
// by std::from_chars: never the C library's locale-dependent conversions.

char DecimalSeparator() { return '.'; }

// ---------------------------------------------------------------------------
// General format

namespace {

constexpr int kGeneralDigits = 15;

// ---- Exact decimal digits of a long double, without the C library ----
// std::to_chars of a long double goes through the C library's printf (its
// locale look-ups and multiple-precision arithmetic): for the displayed
// positions and the cycle time that was most of the work. A long double is
// mantissa x 2^k with a 64-bit integer mantissa, so its value times 10^d is
// an exact fraction whose rounding to an integer 128-bit arithmetic gives.

using Wide = unsigned __int128;

constexpr uint64_t kPow10[] = {1ULL,
                               10ULL,
                               100ULL,
                               1000ULL,
                               10000ULL,
                               100000ULL,
                               1000000ULL,
                               10000000ULL,
                               100000000ULL,
                               1000000000ULL,
                               10000000000ULL,
                               100000000000ULL,
                               1000000000000ULL,
                               10000000000000ULL,
                               100000000000000ULL,
                               1000000000000000ULL,
                               10000000000000000ULL,
                               100000000000000000ULL,
                               1000000000000000000ULL,
                               10000000000000000000ULL};
constexpr int kMaxExactDecimals = 19;

// round(magnitude x 10^decimals), an exact half to the even neighbour, for
// a finite magnitude below 2^63 and 0 to 19 decimals; false outside.
bool ScaledRounded(long double magnitude, int decimals, Wide& rounded) {
    static_assert(LDBL_MANT_DIG == 64, "the x87 80-bit extended format");
    if (decimals < 0 || decimals > kMaxExactDecimals) return false;
    unsigned char bytes[10];
    std::memcpy(bytes, &magnitude, sizeof bytes);
    uint64_t mantissa = 0;
    uint16_t signAndExponent = 0;
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    const int biased = signAndExponent & 0x7FFF;
    if (biased == 0x7FFF) return false;
    if (biased == 0 || mantissa == 0) {  // zero or far below any place shown
        rounded = 0;
        return true;
    }
    const int shift = 63 - (biased - 16383);  // value = mantissa / 2^shift
    if (shift <= 0) return false;
    const Wide scaled = static_cast<Wide>(mantissa) * kPow10[decimals];
    if (shift > 128) {
        rounded = 0;  // below a quarter of the last place
        return true;
    }
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    Wide whole = shift == 128 ? 0 : scaled >> shift;
    const Wide fraction = shift == 128 ? scaled : scaled & ((static_cast<Wide>(1) << shift) - 1);
    if (fraction > half || (fraction == half && (whole & 1) != 0)) ++whole;
    rounded = whole;
    return true;
}

std::string DigitsOf(Wide n) {
    char buffer[48];
    const uint64_t high = static_cast<uint64_t>(n / kPow10[kMaxExactDecimals]);
    const uint64_t low = static_cast<uint64_t>(n % kPow10[kMaxExactDecimals]);
    if (high == 0) return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, low).ptr);
    char* end = std::to_chars(buffer, buffer + sizeof buffer, high).ptr;
    char lowDigits[24];
    char* lowEnd = std::to_chars(lowDigits, lowDigits + sizeof lowDigits, low).ptr;
    const auto lowLength = lowEnd - lowDigits;
    end = std::fill_n(end, kMaxExactDecimals - lowLength, '0');
    end = std::copy(lowDigits, lowEnd, end);
    return std::string(buffer, end);
}

// The magnitude with `decimals` places, as to_chars writes it in fixed
// notation ("0.500", "12", "-" never): false where ScaledRounded is.
bool ExactFixed(long double magnitude, int decimals, std::string& text) {
    Wide scaled = 0;
    if (!ScaledRounded(magnitude, decimals, scaled)) return false;
    text = DigitsOf(scaled);
    if (decimals == 0) return true;
    const auto least = static_cast<size_t>(decimals) + 1;
    if (text.size() < least) text.insert(0, least - text.size(), '0');
    text.insert(text.size() - static_cast<size_t>(decimals), 1, '.');
    return true;
}

struct DecimalDigits {
    std::string digits;  // significant digits, no trailing zeros, never empty
    int exponent = 0;    // decimal exponent of the first digit
};

// The magnitude rounded to 15 significant digits, exactly, for magnitudes
// from 1E-5 to below 1E15 (those shown in fixed notation); false outside.
bool ExactSignificantDigits(long double magnitude, DecimalDigits& out) {
    int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(magnitude))));
    const Wide lowest = kPow10[kGeneralDigits - 1], beyond = kPow10[kGeneralDigits];
    for (int attempt = 0; attempt < 3; ++attempt) {
        Wide scaled = 0;
        if (!ScaledRounded(magnitude, kGeneralDigits - 1 - exponent, scaled)) return false;
        if (scaled >= beyond) {
            ++exponent;  // rounded up to the next power of ten, or one too low
            continue;
        }
        if (scaled < lowest) {
            --exponent;
            continue;
        }
        out.digits = DigitsOf(scaled);
        while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
        out.exponent = exponent;
        return true;
    }
    return false;
}

// The magnitude rounded to 15 significant digits.
DecimalDigits SignificantDigits(long double magnitude) {
    DecimalDigits exact;
    if (ExactSignificantDigits(magnitude, exact)) return exact;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, kGeneralDigits - 1);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t ePos = text.find('e');

    DecimalDigits out;
    out.digits.push_back(text[0]);
    if (ePos > 2) out.digits.append(text.substr(2, ePos - 2));  // skip the point
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();

    size_t pos = ePos + 1;
    const bool negativeExponent = text[pos] == '-';
    if (text[pos] == '-' || text[pos] == '+') ++pos;
    std::from_chars(text.data() + pos, text.data() + text.size(), out.exponent);
    if (negativeExponent) out.exponent = -out.exponent;
    return out;
}

// Exponent form below 1E-5 (1E-5 itself is fixed) and from 1E15 on, judged
// on the value as rounded to 15 digits, so 999999999999999.9 is "1E15".
bool UsesExponentForm(const DecimalDigits& d) {
    if (d.exponent >= kGeneralDigits) return true;
    return d.exponent < -5;
}

std::string FixedLayout(const DecimalDigits& d) {
    if (d.exponent < 0) {
        return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    }
    const size_t integerDigits = static_cast<size_t>(d.exponent) + 1;
    if (d.digits.size() <= integerDigits) {
        return d.digits + std::string(integerDigits - d.digits.size(), '0');
    }
    return d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
}

std::string ExponentLayout(const DecimalDigits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    text += "E";
    if (d.exponent < 0) text += "-";
    text += std::to_string(d.exponent < 0 ? -d.exponent : d.exponent);
    return text;
}

std::string NonFiniteText(long double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string FloatToStr(long double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value == 0.0L) return "0";  // also for -0
    const DecimalDigits d = SignificantDigits(std::fabs(value));
    const std::string body = UsesExponentForm(d) ? ExponentLayout(d) : FixedLayout(d);
    return value < 0 ? "-" + body : body;
}

// ---------------------------------------------------------------------------
// Mask format

namespace {

struct DigitMask {
    int forcedIntegerDigits = 0;  // '0' placeholders from the first '0' before the point
    int minDecimals = 0;          // up to the last '0' after the point
    int maxDecimals = 0;          // every placeholder after the point
};

// Only digit placeholders and the point are understood; other characters of
// the mask are ignored.
DigitMask ParseMask(const std::string& mask) {
    DigitMask m;
    const size_t point = mask.find('.');
    const std::string integerPart = mask.substr(0, point);
    int placeholders = 0;
    int firstZero = -1;
    for (char c : integerPart) {
        if (c != '0' && c != '#') continue;
        if (c == '0' && firstZero < 0) firstZero = placeholders;
        ++placeholders;
    }
    if (firstZero >= 0) m.forcedIntegerDigits = placeholders - firstZero;
    if (point == std::string::npos) return m;
    for (char c : mask.substr(point + 1)) {
        if (c != '0' && c != '#') continue;
        ++m.maxDecimals;
        if (c == '0') m.minDecimals = m.maxDecimals;
    }
    return m;
}

// True when the magnitude lies exactly halfway between two multiples of
// 10^-decimals, i.e. magnitude * 2 * 10^decimals is an odd integer.
bool IsExactDecimalTie(long double magnitude, int decimals) {
    static_assert(LDBL_MANT_DIG <= 64, "the mantissa must fit 64 bits");
    int binaryExponent = 0;
    const long double fraction = std::frexp(magnitude, &binaryExponent);
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, LDBL_MANT_DIG));
    if (mantissa == 0) return false;
    int trailingZeros = 0;
    while ((mantissa & 1u) == 0) {
        mantissa >>= 1;
        ++trailingZeros;
    }
    // magnitude * 2 * 10^d = odd * 5^d * 2^(t + e - MANT + 1 + d); odd exactly
    // when the power of two vanishes.
    return trailingZeros + binaryExponent - LDBL_MANT_DIG + 1 + decimals == 0;
}

std::string ToFixed(long double magnitude, int decimals) {
    // Shown values fit a small buffer on the stack. Only a huge one needs the
    // buffer for the widest long double in fixed notation (about 5 KB, whose
    // clearing in every position refresh cost more than the conversion).
    char small[64];
    const auto quick = std::to_chars(small, small + sizeof small, magnitude, std::chars_format::fixed, decimals);
    if (quick.ec == std::errc{}) return std::string(small, quick.ptr);
    std::string buffer(static_cast<size_t>(LDBL_MAX_10_EXP + decimals + 8), '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, decimals);
    buffer.resize(static_cast<size_t>(result.ptr - buffer.data()));
    return buffer;
}

// Adds one unit in the last place of a digit text such as "12.99".
void IncrementLastDigit(std::string& text) {
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(text.begin(), '1');
}

// The magnitude rounded to `decimals` places. The digits come from the exact
// binary value, so a true tie is rare (0.0625 mm, 90 steps at 1440 steps/mm,
// to three places); a tie goes to the even neighbour like every displayed
// value, decided here so that the thread's rounding mode plays no part.
std::string RoundedFixed(long double magnitude, int decimals) {
    std::string exact;
    if (ExactFixed(magnitude, decimals, exact)) return exact;
    if (!IsExactDecimalTie(magnitude, decimals)) return ToFixed(magnitude, decimals);
    std::string text = ToFixed(magnitude, decimals + 1);  // exact, ends in '5'
    text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    const bool lastDigitOdd = (text.back() - '0') % 2 != 0;
    if (lastDigitOdd) IncrementLastDigit(text);
    return text;
}

}  // namespace

std::string FormatFloat(const std::string& mask, long double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    const DigitMask m = ParseMask(mask);
    const std::string fixed = RoundedFixed(std::fabs(value), m.maxDecimals);

    const size_t point = fixed.find('.');
    std::string integerPart = fixed.substr(0, point);
    std::string fractionPart = point == std::string::npos ? "" : fixed.substr(point + 1);

    while (static_cast<int>(fractionPart.size()) > m.minDecimals && fractionPart.back() == '0') {
        fractionPart.pop_back();
    }
    if (integerPart == "0" && m.forcedIntegerDigits == 0) integerPart.clear();
    if (static_cast<int>(integerPart.size()) < m.forcedIntegerDigits) {
        integerPart.insert(0, static_cast<size_t>(m.forcedIntegerDigits) - integerPart.size(), '0');
    }

    std::string text = integerPart;
    if (!fractionPart.empty()) text += "." + fractionPart;
    if (text.empty()) text = "0";

    // A value that rounds to zero shows no sign.
    const bool anyNonZeroDigit = text.find_first_of("123456789") != std::string::npos;
    return value < 0 && anyNonZeroDigit ? "-" + text : text;
}

// ---------------------------------------------------------------------------
// Parsing

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exact powers of ten as doubles.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t kTwoPow53 = uint64_t{1} << 53;

// Plain decimals such as "10.5", "-2" or "0.0001", the numbers of part
// programs, read in one pass: with at most 19 digits, a mantissa not above
// 2^53 and at most 22 places, the mantissa and the power of ten are exact
// doubles and one division gives the correctly rounded value, the same that
// the full conversion gives. Anything else (an exponent, more digits) is
// left to the full conversion.
bool TryPlainDecimal(std::string_view text, double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    uint64_t mantissa = 0;
    const char* const integerStart = p;
    while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
    const auto integerDigits = p - integerStart;
    std::ptrdiff_t places = 0;
    if (p < end && *p == '.') {
        const char* const fractionStart = ++p;
        while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
        places = p - fractionStart;
    }
    // 19 digits in all, leading zeros counted, cannot overflow the mantissa.
    const auto digits = integerDigits + places;
    if (p != end || digits == 0 || digits > 19 || places >= static_cast<std::ptrdiff_t>(std::size(kPowersOfTen)) ||
        mantissa > kTwoPow53)
        return false;
    double magnitude = static_cast<double>(mantissa);
    if (places > 0) magnitude /= kPowersOfTen[places];
    value = negative ? -magnitude : magnitude;
    return true;
}

// Checks [+-]digits[.digits][(E|e)[+-]digits] with at least one mantissa
// digit, and estimates the decimal exponent of the first significant digit
// (to tell an underflow from an overflow). Returns false on bad syntax.
bool CheckFloatSyntax(std::string_view text, bool& allZero, long long& leadingExponent) {
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;

    int mantissaDigits = 0;
    long long firstSignificant = 0;  // position relative to the point, 0 = units
    bool seenSignificant = false;
    long long integerDigits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++mantissaDigits, ++integerDigits) {
        if (text[i] != '0' && !seenSignificant) {
            seenSignificant = true;
            firstSignificant = -integerDigits;  // fixed up below once the length is known
        }
    }
    if (seenSignificant) firstSignificant += integerDigits - 1;
    if (i < n && text[i] == '.') {
        ++i;
        for (long long place = -1; i < n && IsDigit(text[i]); ++i, ++mantissaDigits, --place) {
            if (text[i] != '0' && !seenSignificant) {
                seenSignificant = true;
                firstSignificant = place;
            }
        }
    }
    if (mantissaDigits == 0) return false;

    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (i == n || !IsDigit(text[i])) return false;
        for (; i < n && IsDigit(text[i]); ++i) {
            if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');  // saturates
        }
        if (negative) exponent = -exponent;
    }
    if (i != n) return false;

    allZero = !seenSignificant;
    leadingExponent = firstSignificant + exponent;
    return true;
}

std::string FloatErrorText(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

std::string IntegerErrorText(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

// Leading blanks, a sign, then decimal digits, "$" + hex or "0x"/"0X" + hex;
// nothing after the digits; the result must fit 32 bits.
bool ParseInt32(std::string_view text, int32_t& value) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    int base = 10;
    if (i < n && text[i] == '$') {
        base = 16;
        i += 1;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return false;

    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0 || digit >= base) return false;
        magnitude = magnitude * base + digit;
        if (magnitude > kLimit) return false;
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int32_t>::max()) return false;
    value = static_cast<int32_t>(signedValue);
    return true;
}

}  // namespace

bool TryStrToFloat(const std::string& text, double& value) {
    if (TryPlainDecimal(text, value)) return true;
    bool allZero = false;
    long long leadingExponent = 0;
    if (!CheckFloatSyntax(text, allZero, leadingExponent)) return false;

    const bool negative = !text.empty() && text[0] == '-';
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);  // from_chars takes no '+'
    const char* last = text.data() + text.size();
    double parsed = 0.0;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range && !allZero && leadingExponent < 0) {
        parsed = negative ? -0.0 : 0.0;  // underflow passes silently
    } else if (result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

double StrToFloat(const std::string& text) {
    double value = 0.0;
    if (!TryStrToFloat(text, value)) throw EConvertError(FloatErrorText(text));
    return value;
}

bool TryStrToInt(const std::string& text, int32_t& value) { return ParseInt32(text, value); }

int32_t StrToInt(const std::string& text) {
    int32_t value = 0;
    if (!ParseInt32(text, value)) throw EConvertError(IntegerErrorText(text));
    return value;
}

int32_t StrToIntDef(const std::string& text, int32_t fallback) {
    int32_t value = 0;
    return ParseInt32(text, value) ? value : fallback;
}

int32_t StrToIntZero(const std::string& text) { return StrToIntDef(text, 0); }

std::string IntToStr(int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
