/*
 * Turns numbers into text and text into numbers, independent of locale. The writers put characters
 * at out, add no terminator and return the position after the last one, so the caller supplies the
 * room and can chain calls. Floating values get their rounded digits from std::to_chars and are
 * then laid out in plain or exponent form; the JSON writers adjust that text. In the other
 * direction, literals are sorted into the first type that takes them, while the forgiving reads
 * trim the text, check it by hand and report failure through their result.
 */
#include "json/detail/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace json::detail {

namespace {

// The two digits of n, from 00 to 99, start at offset 2 * n.
const char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Fills the buffer from its end, two digits per division, then copies the used part to out. 12345
// yields "45", then "23", then the single "1". Twenty characters suffice for the largest 64-bit
// value, 18446744073709551615.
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
    // One or two digits remain. A single one is written without a leading zero, and this branch
    // also gives "0" for zero.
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
    // NaN must be tested first: it compares false with 0 and would come out as "-Infinity".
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
    if (negative) *out++ = '-';
    // For a double with precision 15, 1e14 is still written in full and 1e15 becomes "1E+15". At
    // the small end 0.0001 (exponent -4) stays plain and 0.00001 becomes "1E-05".
    if (exponent >= precision || exponent <= -5) {
        *out++ = digits[0];
        // A single remaining digit takes no point: "1E+20", not "1.E+20".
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
        // The exponent has at least two digits, as in "E-05"; three-digit ones such as "E+100" are
        // written as they are.
        if (e < 10) *out++ = '0';
        return WriteDigits(out, static_cast<uint64_t>(e));
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        // One zero for each place between the point and the first digit: 0.00015 has exponent -4,
        // so three zeros precede "15".
        for (int i = -1; i > exponent; --i) *out++ = '0';
        std::memcpy(out, digits, count);
        return out + count;
    }
    // Number of digits before the point. 1500 arrives as "15" with exponent 3, so integral is 4
    // and two zeros are filled in.
    int integral = exponent + 1;
    if (count <= integral) {
        std::memcpy(out, digits, count);
        out += count;
        for (int i = count; i < integral; ++i) *out++ = '0';
        return out;
    }
    // More digits than integral places, and the last is not '0', so the fraction is never empty:
    // "125" with exponent 1 becomes "12.5".
    std::memcpy(out, digits, integral);
    out += integral;
    *out++ = '.';
    std::memcpy(out, digits + integral, count - integral);
    return out + (count - integral);
}

// Gets precision significant digits from std::to_chars and hands them to LayOutGeneral without
// point and exponent. 1234.5f becomes "1.234500e+03", so the digits are "1234500" and the exponent
// 3, which is laid out as "1234.5".
template <typename Float>
char* WriteGeneralImpl(char* out, Float value, int precision) {
    if (!std::isfinite(value)) return WriteNonFinite(out, static_cast<double>(value));
    // Negative zero is not less than 0, so its sign has to come from signbit; it is written as
    // "-0".
    if (value == 0) {
        if (std::signbit(value)) *out++ = '-';
        *out++ = '0';
        return out;
    }
    bool negative = value < 0;
    // Scientific with precision-1 fraction digits gives the correctly rounded digits and the
    // exponent after rounding.
    char buffer[64];
    // The exponent must be taken after rounding because a carry can raise it: the double
    // 999999999999999.9 rounds at 15 digits to 1 with exponent 15, and so is written "1E+15".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, negative ? -value : value,
                                std::chars_format::scientific, precision - 1);
    char digits[24];
    int count = 0;
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    int exponent = 0;
    // p stands on the 'e'. std::from_chars reads a minus but not a plus, so the plus of "e+03" is
    // stepped over.
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    return LayOutGeneral(out, digits, count, exponent, precision, negative);
}

template <typename Float>
char* WriteJsonNumberImpl(char* out, Float value) {
    // Must come before WriteGeneral, which would write "NaN" or "Infinity", and neither is JSON.
    if (!std::isfinite(value)) {
        std::memcpy(out, "null", 4);
        return out + 4;
    }
    char* start = out;
    out = WriteGeneral(out, value);
    // An integral value gets ".0" so that it reads back as a floating number and not as an Int: 5
    // becomes "5.0", while "1E+20" already shows what it is.
    for (char* p = start; p < out; ++p) {
        if (*p == '.' || *p == 'E') return out;
    }
    *out++ = '.';
    *out++ = '0';
    return out;
}

// Compares plain character ranges, so no locale is involved and bytes above ASCII never count as
// white space.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Returns a part of the given view, without copying; a text of nothing but white space comes back
// empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Validates first and converts second: the accepted characters are gathered in clean without a
// leading plus and without commas, and std::from_chars reads that. " -1,000.5 " is converted as
// "-1000.5". On failure out keeps its old value.
template <typename Float>
bool ParseFloatTextImpl(std::string_view text, Float& out) {
    text = Trim(text);
    std::string clean;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') clean.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == ',')) {
        // The position of commas is not checked, and they do not count as digits, so "," alone
        // fails.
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
        // An exponent mark needs a digit after it: "1e" and "1e+" fail instead of reading as 1.
        if (!exponentDigits) return false;
    }
    // The whole text must have been used, so "12px" fails.
    if (i != text.size()) return false;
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

}  // namespace

char* WriteInt32(char* out, int32_t value) {
    return WriteInt64(out, value);
}

char* WriteInt64(char* out, int64_t value) {
    if (value < 0) {
        *out++ = '-';
        // Negating after the conversion to unsigned also works for the lowest value, whose
        // magnitude 9223372036854775808 does not fit int64_t.
        return WriteDigits(out, 0 - static_cast<uint64_t>(value));
    }
    return WriteDigits(out, static_cast<uint64_t>(value));
}

char* WriteUInt64(char* out, uint64_t value) {
    return WriteDigits(out, value);
}

// Seven digits hide the float's binary error, so 0.1f gives "0.1", but they can lose exactness:
// 16777216 gives "1.677722E+07".
char* WriteGeneral(char* out, float value) {
    return WriteGeneralImpl(out, value, 7);
}
// With 15 digits the double sum of 0.1 and 0.2 is written "0.3".
char* WriteGeneral(char* out, double value) {
    return WriteGeneralImpl(out, value, 15);
}
char* WriteJsonNumber(char* out, float value) {
    return WriteJsonNumberImpl(out, value);
}
char* WriteJsonNumber(char* out, double value) {
    return WriteJsonNumberImpl(out, value);
}

// Reads the characters directly and trusts the literal: it must not be empty, and after an
// optional minus a text without fraction must hold digits only. Integers that fit neither 64-bit
// type become Int 0.
NumberValue ClassifyNumber(std::string_view text, bool hasFraction) {
    NumberValue result;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (hasFraction) {
        float f;
        // Any value in the float range ends here, however many digits it has, so a Double is
        // delivered only for a magnitude floats cannot reach, such as 1e39.
        auto parsed = std::from_chars(begin, end, f);
        if (parsed.ec == std::errc()) {
            result.type = NumberValue::Type::Float;
            result.f = f;
            return result;
        }
        double d;
        auto wide = std::from_chars(begin, end, d);
        if (wide.ec == std::errc()) {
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
            // The sign after the "e" decides: 1e-400 gives Float 0, 1e400 falls through to Int 0.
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
    bool negative = begin[0] == '-';
    const char* digits = begin + negative;
    // Counts the digits without the minus, so the limit of 18 is the same for both signs.
    size_t count = static_cast<size_t>(end - digits);
    if (count <= 18) {
        uint64_t magnitude = 0;
        for (const char* p = digits; p < end; ++p) magnitude = magnitude * 10 + (*p - '0');
        int64_t value =
            negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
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
    int64_t l;
    // The check against end makes sure that the whole literal was read. 9223372036854775808 is out
    // of range here and is picked up by the unsigned attempt below.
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

// Accepts just the two words, in any mix of ASCII case and with white space around them; "1" and
// "yes" fail and leave out unchanged.
bool ParseBoolText(std::string_view text, bool& out) {
    text = Trim(text);
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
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

// Collects the magnitude unsigned and applies the sign and the limits afterwards. Against a range
// of 0 to 255, "+255" passes while "256" and "-1" fail. maximum must be zero or more.
bool ParseIntegerText(std::string_view text, int64_t minimum, int64_t maximum, int64_t& out) {
    text = Trim(text);
    if (text.empty()) return false;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A sign with nothing after it is not a number.
    if (text.empty()) return false;
    uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // Keeps the next step within 64 bits. The values just under 2^64 that it also refuses
        // exceed what int64_t can hold anyway.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - 9) / 10) return false;
        magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    }
    if (negative) {
        if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1)
            return false;
        // The subtraction wraps in unsigned arithmetic, so a magnitude of 2^63 turns into the
        // lowest int64_t without signed overflow.
        int64_t value = static_cast<int64_t>(0 - magnitude);
        if (value < minimum) return false;
        out = value;
        return true;
    }
    if (magnitude > static_cast<uint64_t>(maximum)) return false;
    out = static_cast<int64_t>(magnitude);
    return true;
}

// The target type sets the range: "1e39" fails here but can be read as a double.
bool ParseFloatText(std::string_view text, float& out) {
    return ParseFloatTextImpl(text, out);
}
bool ParseFloatText(std::string_view text, double& out) {
    return ParseFloatTextImpl(text, out);
}

}  // namespace json::detail
