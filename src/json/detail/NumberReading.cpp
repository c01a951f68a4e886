// Number text read: classification of literals and the forgiving reads of texts.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "json/detail/NumberText.h"

namespace json::detail {

namespace {

// Covers the space and the five control characters from tab (9) to carriage return (13), whatever
// the locale. Bytes of multi-byte UTF-8 characters match neither test, so a no-break space is not
// trimmed.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Narrows the view without copying, so the result points into the caller's characters and must not
// outlive them.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Checks the text by hand and copies what counts into clean, which std::from_chars then converts:
// "+1,234.5" is converted as "1234.5". "NaN" and "Infinity" fail for want of digits. out is
// written only when the result is true.
template <typename Float>
bool ParseFloatTextImpl(std::string_view text, Float& out) {
    text = Trim(text);
    std::string clean;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // std::from_chars takes a leading minus but no plus, so a plus is dropped here.
        if (text[i] == '-') clean.push_back('-');
        ++i;
    }
    bool digits = false;
    // Commas are skipped wherever they stand before the point, without checking for groups of
    // three: "1,2" reads as 12.
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == ',')) {
        if (text[i] != ',') {
            clean.push_back(text[i]);
            digits = true;
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        clean.push_back('.');
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            clean.push_back(text[i++]);
            digits = true;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "," do not.
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean.push_back(text[i++]);
        bool exponentDigits = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            clean.push_back(text[i++]);
            exponentDigits = true;
        }
        if (!exponentDigits) return false;
    }
    // Leftover characters, such as a second point or a comma after the first, fail the whole text
    // instead of being cut off.
    if (i != text.size()) return false;
    // clean holds at least one digit here, so front() is valid. The zero goes in after a minus:
    // "-.5" becomes "-0.5".
    if (clean.front() == '.' || (clean.size() > 1 && clean[0] == '-' && clean[1] == '.')) {
        clean.insert(clean.front() == '-' ? 1 : 0, "0");
    }
    Float value{};
    auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for the type reads as zero; too large fails.
        double wide = 0;
        std::from_chars(clean.data(), clean.data() + clean.size(), wide);
        if (std::isfinite(wide) && std::fabs(wide) < 1) {
            out = clean[0] == '-' ? -Float(0) : Float(0);
            return true;
        }
        return false;
    }
    if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) return false;
    out = value;
    return true;
}

// Powers of ten, each the double nearest to it (exact up to 10^22).
constexpr double kPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double kNegativePowers[23] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                        1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                        1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

// The common case of a fraction read as a float: up to 19 digits and a small exponent. In
// double arithmetic the digits times a power of ten come out within three units of the last
// place (three roundings of half a unit each); a float keeps 29 bits fewer, so rounding that to
// a float gives the correctly rounded result unless the value lies within four units of the
// midpoint between two floats, which goes the slow way.
bool FastFloat(const NumberScan& scan, float& out) {
    // Beyond 19 digits ScanDigits stops collecting, so mantissa no longer holds the whole number.
    if (scan.digits > 19) return false;
    // Zero would fail the range test below; handled here, it also keeps its sign.
    if (scan.mantissa == 0) {
        out = scan.negative ? -0.0f : 0.0f;
        return true;
    }
    int q = scan.exponent;
    if (q < -22 || q > 22) return false;
    auto x = static_cast<double>(scan.mantissa);
    x *= q < 0 ? kNegativePowers[-q] : kPowers[q];
    // Below FLT_MIN floats are subnormal and keep fewer bits, so the 29-bit reasoning does not
    // hold there. Such values, and those from FLT_MAX up, are left to the caller's slow way.
    if (!(x >= static_cast<double>(FLT_MIN) && x < static_cast<double>(FLT_MAX))) return false;
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // The 29 bits a float drops; 0x10000000 is the midpoint. For "1.5", 15 times 1e-1 leaves them
    // all zero, far from it.
    auto low = static_cast<int64_t>(bits & 0x1FFFFFFF);
    if (low - 0x10000000 <= 4 && low - 0x10000000 >= -4) return false;
    auto result = static_cast<float>(x);
    out = scan.negative ? -result : result;
    return true;
}

}  // namespace

// Rebuilds the scan from the text for callers that have none. For "12.34e2" the mantissa is 1234,
// the two fraction digits give exponent -2 and "e2" brings it back to 0. The text must be a
// well-formed literal and not empty, since its first character is read unchecked.
NumberValue ClassifyNumber(std::string_view text, bool hasFraction) {
    NumberScan scan;
    const char* p = text.data();
    const char* end = p + text.size();
    scan.negative = *p == '-';
    p = ScanDigits(p + scan.negative, end, scan);
    if (p < end && *p == '.') {
        const char* fraction = p + 1;
        p = ScanDigits(fraction, end, scan);
        scan.exponent -= static_cast<int>(p - fraction);
    }
    if (p < end) {
        ++p;
        bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        int exponent = 0;
        for (; p < end; ++p) {
            // Stops growing from 100000 on, so the int cannot overflow; the remaining digits are
            // still passed over.
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        }
        scan.exponent += negativeExponent ? -exponent : exponent;
    }
    return ClassifyNumber(text, hasFraction, scan);
}

// Tries the types in order: Float, then Double with a fraction or exponent; Int, Long, then
// UnsignedLong without. scan must describe the same text, because FastFloat and the short integers
// take their value from it alone, while the other ways reread the characters.
NumberValue ClassifyNumber(std::string_view text, bool hasFraction, const NumberScan& scan) {
    NumberValue result;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (hasFraction) {
        float f;
        if (FastFloat(scan, f)) {
            result.type = NumberValue::Type::Float;
            result.f = f;
            return result;
        }
        // Only range leads on to a double, not precision: 0.123456789012 is delivered as a Float
        // although digits are lost.
        auto parsed = std::from_chars(begin, end, f);
        if (parsed.ec == std::errc()) {
            result.type = NumberValue::Type::Float;
            result.f = f;
            return result;
        }
        double d;
        auto wide = std::from_chars(begin, end, d);
        if (wide.ec == std::errc()) {
            // What missed the float range is either tiny or huge, so comparing with 1 tells which:
            // 1e-50 becomes Float 0, 1e39 a Double.
            if (std::fabs(d) < 1) {
                // Below the float range: the value reads as zero.
                result.type = NumberValue::Type::Float;
                result.f = text[0] == '-' ? -0.0f : 0.0f;
            } else {
                result.type = NumberValue::Type::Double;
                result.d = d;
            }
            return result;
        }
        // Out of range for a double: below it reads as zero, above it goes on to the integer
        // rules, which cannot read a fraction or exponent and so give Int 0.
        if (std::from_chars(begin, end, d).ec == std::errc::result_out_of_range) {
            // Tell underflow from overflow by the exponent's sign.
            const char* e = begin;
            while (e < end && *e != 'e' && *e != 'E') ++e;
            // So 1e-400 gives Float 0, while 1e400 goes on to Int 0.
            bool negativeExponent = e + 1 < end && e[1] == '-';
            if (e < end && negativeExponent) {
                result.type = NumberValue::Type::Float;
                result.f = text[0] == '-' ? -0.0f : 0.0f;
                return result;
            }
        }
        result.type = NumberValue::Type::Int;
        result.i = 0;
        return result;
    }
    // Integers: up to 18 digits fit a signed 64-bit value without overflow checks.
    bool negative = scan.negative;
    if (scan.digits <= 18) {
        auto magnitude = static_cast<int64_t>(scan.mantissa);
        int64_t value = negative ? -magnitude : magnitude;
        // 2147483647 is an Int, 2147483648 a Long.
        if (value >= std::numeric_limits<int32_t>::min() &&
            value <= std::numeric_limits<int32_t>::max()) {
            result.type = NumberValue::Type::Int;
            result.i = static_cast<int32_t>(value);
        } else {
            result.type = NumberValue::Type::Long;
            result.l = value;
        }
        return result;
    }
    // From 19 digits on the text is reread with overflow checks. 9223372036854775807 is still a
    // Long, one more is an UnsignedLong, and 18446744073709551616 or -9223372036854775809 ends as
    // Int 0.
    int64_t l;
    auto parsed = std::from_chars(begin, end, l);
    if (parsed.ec == std::errc() && parsed.ptr == end) {
        result.type = NumberValue::Type::Long;
        result.l = l;
        return result;
    }
    uint64_t u;
    parsed = std::from_chars(begin, end, u);
    if (!negative && parsed.ec == std::errc() && parsed.ptr == end) {
        result.type = NumberValue::Type::UnsignedLong;
        result.u = u;
        return result;
    }
    result.type = NumberValue::Type::Int;
    result.i = 0;
    return result;
}

bool ParseBoolText(std::string_view text, bool& out) {
    text = Trim(text);
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            // Only the text is folded, so word must be given in lower case.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        out = true;
        return true;
    }
    if (equalsIgnoringCase("false")) {
        out = false;
        return true;
    }
    return false;
}

// Takes an optional sign and digits only, so "1,000" and "1.0" fail. maximum must not be negative,
// because it is compared as an unsigned value.
bool ParseIntegerText(std::string_view text, int64_t minimum, int64_t maximum, int64_t& out) {
    text = Trim(text);
    if (text.empty()) return false;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // Tested before multiplying, so that one more digit, even a 9, cannot wrap around 2^64.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - 9) / 10) return false;
        magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    }
    if (negative) {
        // The negative side reaches one further than the positive, to 2^63, so that
        // -9223372036854775808 can be read.
        if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1)
            return false;
        int64_t value = static_cast<int64_t>(0 - magnitude);
        if (value < minimum) return false;
        out = value;
        return true;
    }
    if (magnitude > static_cast<uint64_t>(maximum)) return false;
    out = static_cast<int64_t>(magnitude);
    return true;
}

bool ParseFloatText(std::string_view text, float& out) {
    return ParseFloatTextImpl(text, out);
}
bool ParseFloatText(std::string_view text, double& out) {
    return ParseFloatTextImpl(text, out);
}

}  // namespace json::detail
