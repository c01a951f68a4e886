#pragma once
// Number text of the reader and writer: always "." as decimal point, independent of locale.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace json::detail {

// Longest text any of the writers below produce.
inline constexpr size_t kMaxNumberText = 32;

char* WriteInt32(char* out, int32_t value);
char* WriteInt64(char* out, int64_t value);
char* WriteUInt64(char* out, uint64_t value);

// The general format with 7 (float) or 15 (double) significant digits: trailing zeros of the
// fraction dropped, exponent form ("1.5E-05", "1E+20") below 0.0001 and from 10^precision on.
// Nothing is appended for integral values; non-finite values give "NaN", "Infinity",
// "-Infinity".
char* WriteGeneral(char* out, float value);
char* WriteGeneral(char* out, double value);
// The same text through std::to_chars; the reference the fast float path is tested against.
char* WriteGeneralByLibrary(char* out, float value);

// The writer's text for floats: the general format with ".0" appended when it shows neither a
// point nor an exponent. Non-finite values are written as null so the text stays JSON.
char* WriteJsonNumber(char* out, float value);
char* WriteJsonNumber(char* out, double value);
// The shortest text that reads back as the same float, in the writer's look otherwise ("E"
// exponent, ".0" appended, null for non-finite values): for stored values that must come back
// exactly, which 7 significant digits cannot promise (a float needs up to 9).
char* WriteJsonNumberRoundTrip(char* out, float value);

// A number literal classified as the reader delivers it.
struct NumberValue {
    enum class Type : uint8_t { Int, Long, UnsignedLong, Float, Double } type;
    union {
        int32_t i;
        int64_t l;
        uint64_t u;
        float f;
        double d;
    };
};

// What the lexer learns about a number literal while it reads it: its digits (mantissa holds
// them while there are at most 19), the power of ten they are scaled by, and the sign.
struct NumberScan {
    uint64_t mantissa = 0;
    int digits = 0;
    int exponent = 0;
    bool negative = false;
};

// The value of eight ASCII digits, the first in the lowest byte.
inline uint32_t EightDigits(uint64_t chunk) {
    chunk = (chunk & 0x0F0F0F0F0F0F0F0Full) * 2561 >> 8;
    chunk = (chunk & 0x00FF00FF00FF00FFull) * 6553601 >> 16;
    return static_cast<uint32_t>((chunk & 0x0000FFFF0000FFFFull) * 42949672960001ull >> 32);
}

inline constexpr uint64_t kDigitPowers[9] = {1,      10,      100,      1000,     10000,
                                             100000, 1000000, 10000000, 100000000};

// Reads the digits at p into scan and returns the first non-digit.
inline const char* ScanDigits(const char* p, const char* end, NumberScan& scan) {
    // Locals, because stores through scan could alias the text and force reloads.
    uint64_t mantissa = scan.mantissa;
    int digits = scan.digits;
    while (end - p >= 8) {
        uint64_t chunk;
        std::memcpy(&chunk, p, sizeof chunk);
        // High bit of each byte that is not a digit; only the first one found is relied on,
        // as borrows and carries may spill into the bytes after it.
        uint64_t stops = ((chunk - 0x3030303030303030ull) | (chunk + 0x4646464646464646ull)) &
                         0x8080808080808080ull;
        if (stops == 0) {
            if (digits + 8 <= 19) mantissa = mantissa * 100000000 + EightDigits(chunk);
            digits += 8;
            p += 8;
            continue;
        }
        int count = __builtin_ctzll(stops) >> 3;
        if (count) {
            if (digits + count <= 19) {
                // The digits moved to the top, '0's below them.
                uint64_t padded =
                    (chunk << (8 * (8 - count))) | (0x3030303030303030ull >> (8 * count));
                mantissa = mantissa * kDigitPowers[count] + EightDigits(padded);
            }
            digits += count;
            p += count;
        }
        scan.mantissa = mantissa;
        scan.digits = digits;
        return p;
    }
    for (; p < end && static_cast<unsigned char>(*p - '0') <= 9u; ++p) {
        if (digits < 19) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
        ++digits;
    }
    scan.mantissa = mantissa;
    scan.digits = digits;
    return p;
}

// text is a literal the lexer accepted; hasFraction tells whether it holds '.', 'e' or 'E'.
NumberValue ClassifyNumber(std::string_view text, bool hasFraction, const NumberScan& scan);
NumberValue ClassifyNumber(std::string_view text, bool hasFraction);

// Forgiving reads of a text as a scalar (white space around it ignored).
bool ParseBoolText(std::string_view text, bool& out);
bool ParseIntegerText(std::string_view text, int64_t minimum, int64_t maximum, int64_t& out);
// Sign, digits with "," group separators, point and exponent.
bool ParseFloatText(std::string_view text, float& out);
bool ParseFloatText(std::string_view text, double& out);

}  // namespace json::detail
