// Number text written: integers, and floats in the general format with exact digits.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "json/detail/NumberText.h"

namespace json::detail {

namespace {

// Turns integers and floating-point values into text at a caller-supplied position, returning the
// position after the last character and adding no terminator. Integers go through WriteDigits,
// which looks up two digits at a time. Floats get 7 significant digits from exact 128-bit
// arithmetic where FloatDigits covers them and from std::to_chars otherwise; doubles get 15 from
// std::to_chars. Both routes hand their digits and decimal exponent to LayOutGeneral, which
// chooses plain or scientific form. The JSON variants sit on top: they write null for non-finite
// values and add ".0" where a float would look like an integer.
const char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Fills a scratch buffer from the back, because the low digits come first, then copies the result
// to out. Each division by 100 yields two digits: 12345 gives 45, then 23, then the single 1. The
// largest uint64_t has 20 digits, which is exactly the buffer size.
char* WriteDigits(char* out, uint64_t value) {
    char buffer[20];
    char* end = buffer + sizeof buffer;
    char* p = end;
    while (value >= 100) {
        unsigned pair = static_cast<unsigned>(value % 100) * 2;
        value /= 100;
        p -= 2;
        p[0] = kDigitPairs[pair];
        p[1] = kDigitPairs[pair + 1];
    }
    // Here 0 to 99 is left. The single-digit branch also covers zero, so 0 is written as "0" and
    // not as empty text.
    if (value >= 10) {
        unsigned pair = static_cast<unsigned>(value) * 2;
        p -= 2;
        p[0] = kDigitPairs[pair];
        p[1] = kDigitPairs[pair + 1];
    } else {
        *--p = static_cast<char>('0' + value);
    }
    size_t length = static_cast<size_t>(end - p);
    std::memcpy(out, p, length);
    return out + length;
}

char* WriteNonFinite(char* out, double value) {
    // NaN has to be tested first: it compares false with everything, so value > 0 alone would
    // label it "-Infinity".
    const char* text = std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// Lays out correctly rounded significant digits (digits[0..count), decimal exponent of the
// first digit) in the general format.
char* LayOutGeneral(char* out, const char* digits, int count, int exponent, int precision,
                    bool negative) {
    while (count > 1 && digits[count - 1] == '0') --count;
    // Trailing zeros were dropped above, but one digit is kept.
    if (negative) *out++ = '-';
    // Plain form holds for exponents from -4 to precision - 1. With precision 7, 1234567 (exponent
    // 6) stays plain and 10000000 becomes "1E+07"; 0.0001 stays plain and 0.00001 becomes "1E-05".
    if (exponent >= precision || exponent <= -5) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, count - 1);
            out += count - 1;
        }
        *out++ = 'E';
        int e = exponent;
        if (e < 0) {
            *out++ = '-';
            e = -e;
        } else {
            *out++ = '+';
        }
        // The exponent has at least two digits, so 7 is written as "07".
        if (e < 10) *out++ = '0';
        return WriteDigits(out, static_cast<uint64_t>(e));
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        // Zeros between the point and the first digit: exponent -3 adds two, as in 0.00123.
        for (int i = -1; i > exponent; --i) *out++ = '0';
        std::memcpy(out, digits, count);
        return out + count;
    }
    int integral = exponent + 1;
    // The digits end before the units place, so the trimmed zeros come back: "12" with exponent 3
    // needs 4 integral digits and becomes "1200".
    if (count <= integral) {
        std::memcpy(out, digits, count);
        out += count;
        for (int i = count; i < integral; ++i) *out++ = '0';
        return out;
    }
    // The point falls inside the digits: "125" with exponent 1 has two integral digits and becomes
    // "12.5".
    std::memcpy(out, digits, integral);
    out += integral;
    *out++ = '.';
    std::memcpy(out, digits + integral, count - integral);
    return out + (count - integral);
}

// Slow but general path: std::to_chars rounds, then its text is taken apart into bare digits and
// an exponent for LayOutGeneral. The scratch arrays are sized for the precisions used here, 7 and
// 15.
template <typename Float>
char* WriteGeneralImpl(char* out, Float value, int precision) {
    if (!std::isfinite(value)) return WriteNonFinite(out, static_cast<double>(value));
    if (value == 0) {
        // Negative zero equals zero and is not less than it, so only signbit can keep its minus.
        if (std::signbit(value)) *out++ = '-';
        *out++ = '0';
        return out;
    }
    bool negative = value < 0;
    // Scientific with precision-1 fraction digits gives the correctly rounded digits and the
    // exponent after rounding.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, negative ? -value : value,
                                std::chars_format::scientific, precision - 1);
    char digits[24];
    int count = 0;
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    int exponent = 0;
    // std::from_chars accepts a minus but no plus, so a plus is stepped over: "e+07" is read from
    // "07" and "e-05" from "-05".
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    return LayOutGeneral(out, digits, count, exponent, precision, negative);
}

char* WriteNull(char* out) {
    std::memcpy(out, "null", 4);
    return out + 4;
}

// Appends ".0" to a number text that shows neither a point nor an exponent, so that it reads
// back as a float rather than an integer.
char* MarkAsFraction(char* start, char* out) {
    // "5" becomes "5.0", while "0.5" and "1E+07" stay as they are. Only an upper-case E counts as
    // an exponent mark, so a lower-case one must be converted before this call.
    for (char* p = start; p < out; ++p) {
        if (*p == '.' || *p == 'E') return out;
    }
    *out++ = '.';
    *out++ = '0';
    return out;
}

// The type of value selects the WriteGeneral overload, hence 7 digits for float and 15 for double.
// out must leave room for the two characters MarkAsFraction may add.
template <typename Float>
char* WriteJsonNumberImpl(char* out, Float value) {
    if (!std::isfinite(value)) return WriteNull(out);
    return MarkAsFraction(out, WriteGeneral(out, value));
}

using Uint128 = unsigned __int128;

// 10^19 is the largest power of ten that fits in 64 bits.
constexpr uint64_t kPow10[20] = {1ull,
                                 10ull,
                                 100ull,
                                 1000ull,
                                 10000ull,
                                 100000ull,
                                 1000000ull,
                                 10000000ull,
                                 100000000ull,
                                 1000000000ull,
                                 10000000000ull,
                                 100000000000ull,
                                 1000000000000ull,
                                 10000000000000ull,
                                 100000000000000ull,
                                 1000000000000000ull,
                                 10000000000000000ull,
                                 100000000000000000ull,
                                 1000000000000000000ull,
                                 10000000000000000000ull};

// 10^n for n from 0 to 38; 10^39 would overflow 128 bits. ScaledRound checks its limits before
// calling.
Uint128 Pow10Wide(int n) {
    Uint128 result = 1;
    while (n >= 19) {
        result *= kPow10[19];
        n -= 19;
    }
    return result * kPow10[n];
}

// round(m * 2^e2 * 10^s) to nearest, ties to even, exactly; false when out of this method's
// range (then the caller takes the slow path).
bool ScaledRound(uint64_t m, int e2, int s, Uint128& result) {
    if (s >= 0) {
        // m has at most 24 bits and 10^31 is below 2^103, so the product stays below 2^127. Floats
        // below about 1e-25 need a larger s and are refused here.
        if (s > 31) return false;
        Uint128 n = static_cast<Uint128>(m) * Pow10Wide(s);
        if (e2 >= 0) {
            if (e2 > 20) return false;
            result = n << e2;
            return true;
        }
        int k = -e2;
        if (k >= 127) return false;
        Uint128 quotient = n >> k;
        Uint128 remainder = n & ((static_cast<Uint128>(1) << k) - 1);
        // k is at least 1 here, so the shift is valid. An exact half goes to the even neighbour:
        // 2.5 gives 2 and 3.5 gives 4.
        Uint128 half = static_cast<Uint128>(1) << (k - 1);
        if (remainder > half || (remainder == half && (quotient & 1))) ++quotient;
        result = quotient;
        return true;
    }
    // A 24-bit m shifted by at most 104 just fills 128 bits; 104 is also the e2 of the largest
    // finite floats.
    if (e2 < 0 || e2 > 104 || -s > 38) return false;
    Uint128 n = static_cast<Uint128>(m) << e2;
    Uint128 divisor = Pow10Wide(-s);
    Uint128 quotient = n / divisor;
    Uint128 remainder = n - quotient * divisor;
    if (remainder * 2 > divisor || (remainder * 2 == divisor && (quotient & 1))) ++quotient;
    result = quotient;
    return true;
}

// The 7 correctly rounded significant digits of a positive finite float and the decimal
// exponent of the first; false for values this method does not cover.
bool FloatDigits(float value, char* digits, int& exponent) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    int biased = static_cast<int>((bits >> 23) & 0xFF);
    if (biased == 0) return false;  // subnormal
    uint64_t m = (bits & 0x7FFFFF) | 0x800000;
    // The value equals m * 2^e2, where 150 is the exponent bias 127 plus the 23 fraction bits. For
    // 1.0, m is 2^23 and e2 is -23.
    int e2 = biased - 150;
    // floor(log10(value)) is this estimate or one more.
    int top = biased - 127;
    // 1233 / 4096 approximates log10(2). The estimate must round down for negative exponents too,
    // which the arithmetic shift does and a division would not.
    int e = (top * 1233) >> 12;
    // Scales the value to a 7-digit integer and corrects e when the result has the wrong length.
    // For 12 the estimate is 0, giving 12000000, so e becomes 1 and the second pass gives 1200000.
    // Each pass starts again from the exact value, so nothing is rounded twice.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Uint128 scaled;
        if (!ScaledRound(m, e2, 6 - e, scaled)) return false;
        if (scaled >= 10000000) {
            ++e;
            continue;
        }
        if (scaled < 1000000) {
            --e;
            continue;
        }
        auto d = static_cast<uint32_t>(scaled);
        for (int i = 6; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + d % 10);
            d /= 10;
        }
        exponent = e;
        return true;
    }
    return false;
}

}  // namespace

// Tries the integer path first. Zero, non-finite values and whatever FloatDigits refuses, such as
// subnormals, go to WriteGeneralImpl.
char* WriteGeneral(char* out, float value) {
    char digits[7];
    int exponent;
    if (std::isfinite(value) && value != 0 && FloatDigits(std::fabs(value), digits, exponent)) {
        return LayOutGeneral(out, digits, 7, exponent, 7, value < 0);
    }
    return WriteGeneralImpl(out, value, 7);
}

// Sends every float through std::to_chars, which WriteGeneral uses only as its fallback.
char* WriteGeneralByLibrary(char* out, float value) {
    return WriteGeneralImpl(out, value, 7);
}

char* WriteInt32(char* out, int32_t value) {
    return WriteInt64(out, value);
}

char* WriteInt64(char* out, int64_t value) {
    if (value < 0) {
        *out++ = '-';
        // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude
        // 9223372036854775808 has no signed counterpart.
        return WriteDigits(out, 0 - static_cast<uint64_t>(value));
    }
    return WriteDigits(out, static_cast<uint64_t>(value));
}

char* WriteUInt64(char* out, uint64_t value) {
    return WriteDigits(out, value);
}

// 15 digits do not identify every double: 0.1 + 0.2 prints as 0.3.
char* WriteGeneral(char* out, double value) {
    return WriteGeneralImpl(out, value, 15);
}
char* WriteJsonNumber(char* out, float value) {
    return WriteJsonNumberImpl(out, value);
}
char* WriteJsonNumber(char* out, double value) {
    return WriteJsonNumberImpl(out, value);
}

char* WriteJsonNumberRoundTrip(char* out, float value) {
    if (!std::isfinite(value)) return WriteNull(out);
    // Without a precision, std::to_chars gives the shortest text that reads back as the same
    // float.
    char* end = std::to_chars(out, out + kMaxNumberText, value).ptr;
    for (char* p = out; p < end; ++p) {
        // Must happen before MarkAsFraction, which would otherwise turn "1e+10" into "1e+10.0".
        if (*p == 'e') *p = 'E';
    }
    return MarkAsFraction(out, end);
}

}  // namespace json::detail
