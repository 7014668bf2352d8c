#include "Rounding.h"

#include <cfloat>
#include <cstring>
#include <limits>

#include "Errors.h"

// Neither conversion switches the x87 control word. The old road did, in
// floorl, truncl and each conversion to an integer (switch to the rounding
// wanted, round, switch back), and in the decoder that was a third of its
// time. RoundHalfEven stores the value as an integer with the unit's own
// rounding to nearest, inline (Rounding.h), whenever that is the mode in
// force and the value well inside the range; everything else comes here
// and is rounded by taking the long double apart, with integer arithmetic,
// which also keeps the result independent of the thread's rounding mode.
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && sizeof(long double) >= 10,
              "long double must be the x87 80-bit extended format");

namespace {

constexpr int kExponentBias = 16383;
constexpr uint16_t kSpecialExponent = 0x7FFF;  // infinities and NaNs

// value = (negative ? -1 : 1) * mantissa * 2^(exponent - 63); the mantissa
// carries its integer bit explicitly.
struct Extended {
    uint64_t mantissa = 0;
    int exponent = 0;
    bool negative = false;
    bool special = false;  // infinity or NaN
    bool zeroOrTiny = false;  // zero or a denormal, far below 0.5
};

Extended TakeApart(long double value) {
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    Extended x;
    std::memcpy(&x.mantissa, bytes, sizeof x.mantissa);
    uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    x.negative = (signAndExponent & 0x8000u) != 0;
    const uint16_t biased = signAndExponent & 0x7FFFu;
    x.special = biased == kSpecialExponent;
    x.zeroOrTiny = biased == 0;
    x.exponent = static_cast<int>(biased) - kExponentBias;
    return x;
}

// NaN raises EInvalidOp, an infinity EOverflow.
void CheckFinite(const Extended& x) {
    if (!x.special) return;
    const bool nan = (x.mantissa << 1) != 0;  // the integer bit aside
    if (nan) throw EInvalidOp();
    throw EOverflow();
}

// The magnitude's integer part after the binary point was cut, or rounded
// to nearest with a half to even; above 2^63 only for |value| >= 2^63.
// Returns false for |value| >= 2^64 (nothing of it fits).
bool Magnitude(const Extended& x, bool roundHalfEven, unsigned __int128& magnitude) {
    if (x.zeroOrTiny || x.exponent < -1) {
        magnitude = 0;  // below 0.5: rounds and cuts to 0
        return true;
    }
    if (x.exponent >= 64) return false;
    if (x.exponent >= 63) {
        magnitude = x.mantissa;  // an integer of 2^63 or more
        return true;
    }
    const int shift = 63 - x.exponent;  // 1 to 64 fraction bits
    const uint64_t integer = shift == 64 ? 0 : x.mantissa >> shift;
    magnitude = integer;
    if (!roundHalfEven) return true;
    const uint64_t fraction = shift == 64 ? x.mantissa : x.mantissa & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    if (fraction > half || (fraction == half && (integer & 1u) != 0)) magnitude += 1;
    return true;
}

// The signed result, or EOverflow outside the int64 range (-2^63 fits).
int64_t Signed(bool negative, bool fits, unsigned __int128 magnitude) {
    constexpr unsigned __int128 kTwoPow63 = static_cast<unsigned __int128>(1) << 63;
    if (!fits || magnitude > kTwoPow63 || (magnitude == kTwoPow63 && !negative)) throw EOverflow();
    if (magnitude == kTwoPow63) return std::numeric_limits<int64_t>::min();
    const auto value = static_cast<int64_t>(magnitude);
    return negative ? -value : value;
}

int64_t ToInt64(long double value, bool roundHalfEven) {
    const Extended x = TakeApart(value);
    CheckFinite(x);
    unsigned __int128 magnitude = 0;
    const bool fits = Magnitude(x, roundHalfEven, magnitude);
    return Signed(x.negative, fits, magnitude);
}

// The common case, |value| below 2^62 (steps, words, codes): the mantissa
// shifted, its fraction bits compared with one half. Everything else, and
// what overflows, NaN and the infinities, goes the general way.
struct Small {
    bool taken = false;
    int64_t result = 0;
};

Small SmallToInt64(long double value, bool roundHalfEven) {
    uint64_t mantissa = 0;
    uint16_t signAndExponent = 0;
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    const int exponent = static_cast<int>(signAndExponent & 0x7FFFu) - kExponentBias;
    const bool negative = (signAndExponent & 0x8000u) != 0;
    if (exponent >= 62) return {};
    uint64_t magnitude = 0;
    if (exponent >= 0) {
        const int shift = 63 - exponent;  // 2 to 63 fraction bits
        magnitude = mantissa >> shift;
        if (roundHalfEven) {
            const uint64_t fraction = mantissa << (64 - shift);  // left-aligned: one half is bit 63
            constexpr uint64_t kHalf = uint64_t{1} << 63;
            if (fraction > kHalf || (fraction == kHalf && (magnitude & 1u) != 0)) ++magnitude;
        }
    } else if (roundHalfEven && exponent == -1 && mantissa != (uint64_t{1} << 63)) {
        magnitude = 1;  // above one half, below 1 (one half itself goes to 0)
    }
    const auto signedMagnitude = static_cast<int64_t>(magnitude);
    return {true, negative ? -signedMagnitude : signedMagnitude};
}

}  // namespace

int64_t rounding_detail::RoundHalfEvenAnyValue(long double value) {
    const Small small = SmallToInt64(value, true);
    return small.taken ? small.result : ToInt64(value, true);
}

int64_t TruncTowardZero(long double value) {
    const Small small = SmallToInt64(value, false);
    return small.taken ? small.result : ToInt64(value, false);
}
