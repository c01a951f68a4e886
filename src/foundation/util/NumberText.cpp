/*
 * Converts numbers and truth values to text and back through to_chars and from_chars, which ignore
 * the locale. The public functions are thin wrappers that choose the type and, for floating
 * values, the precision; the shared work is in the templates FormatGeneral, ParseInteger and
 * ParseFloating. Parsing trims the text, drops a plus sign and then demands that the whole
 * remainder be consumed. A failed parse is an empty optional, never an exception or a default
 * value.
 */
#include "foundation/util/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace foundation::NumberText {

namespace {

// Returns a narrower view of the caller's characters, so nothing is copied. The cast to unsigned
// char is needed because isspace is undefined for negative values.
std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Drops one leading "+" unless a sign follows it ("+-1" is not a number).
std::string_view DropPlus(std::string_view text) {
    // from_chars takes a minus but no plus, so the plus has to go first. A lone "+" stays and
    // fails in the parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

template <typename F>
std::string FormatGeneral(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value,
                                   std::chars_format::general, precision);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // The exponent is written "E+08" / "E-05": upper case, sign, at least two digits.
    auto e = text.find('e');
    // Rewrites only the exponent form: "1e-05" becomes "1E-05", while text without an exponent
    // passes through as it is.
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        char sign = '+';
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            sign = exponent[0];
            exponent.erase(0, 1);
        }
        if (exponent.size() < 2) exponent = std::string(2 - exponent.size(), '0') + exponent;
        text = mantissa + "E" + sign + exponent;
    }
    return text;
}

// The type sets the range: "3000000000" gives none as a 32-bit integer but reads as a 64-bit one.
template <typename I>
std::optional<I> ParseInteger(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    I value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: the error code catches overflow and text without digits, the end
    // pointer catches trailing characters such as the "a" in "12a".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <typename F>
std::optional<F> ParseFloating(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    bool negative = text.front() == '-';
    std::string_view unsigned_part = negative ? text.substr(1) : text;
    // The spellings FormatGeneral writes for special values are matched by hand, since the
    // character check below turns away every letter but e and E.
    if (EqualsIgnoreCase(unsigned_part, "Infinity")) {
        return negative ? -INFINITY : INFINITY;
    }
    // Compares the text with its sign still on, so "-NaN" gives none.
    if (EqualsIgnoreCase(text, "NaN")) return static_cast<F>(NAN);
    // Only plain decimal forms: from_chars would also take "inf" spellings and hexadecimal.
    if (unsigned_part.empty() ||
        unsigned_part.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return std::nullopt;
    }
    F value{};
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // A magnitude outside the type's range gives none rather than infinity: "1e40" fails as a
    // float but reads as a double.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatFloat(float value) {
    // Seven digits hide the binary remainder of a float: 0.1f is written "0.1".
    return FormatGeneral(value, 7);
}
std::string FormatDouble(double value) {
    return FormatGeneral(value, 15);
}
std::string FormatInt(std::int64_t value) {
    return std::to_string(value);
}
std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}
std::optional<std::int64_t> ParseLong(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

// Only the two words count, so "1", "0" and empty text give none.
std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "True")) return true;
    if (EqualsIgnoreCase(text, "False")) return false;
    return std::nullopt;
}

}  // namespace foundation::NumberText
