/*
 * Writes numbers as display text by rounding decimal digits rather than the binary value. Format
 * picks the route from the pattern: general text, FormatStandard for F and N, or FormatCustom for
 * placeholder patterns. The last two share RoundToDigits, which works on the magnitude, so they
 * add the sign themselves at the end. FormatBigInt stands apart and only cuts the digit string,
 * while ToPercent scales a float and passes it on to Format.
 */
#include "foundation/util/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "foundation/util/NumberText.h"

namespace foundation {

namespace {

// Rounds |value| to `decimals` places (halves away from zero) and returns its digits without a
// point, with the count of integer digits.
struct Digits {
    std::string integer;   // at least "0"
    std::string fraction;  // exactly `decimals` digits
};

Digits RoundToDigits(double magnitude, int decimals) {
    // The largest double has 309 integer digits, so with 99 decimals, the most a standard pattern
    // can ask for, and the guard digits the text still fits.
    char buffer[512];
    // Fixed notation with a few guard digits, then decimal rounding on the text, so that a
    // value written 0.125 rounds as the person reading it expects.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), magnitude,
                                   std::chars_format::fixed, decimals + 3);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    auto point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // Makes sure the digit at index `decimals`, which decides the rounding, exists.
    fraction.resize(static_cast<std::size_t>(decimals) + 3, '0');
    std::string kept = integer + fraction.substr(0, static_cast<std::size_t>(decimals));
    // Only the first guard digit counts: 0.125 at two decimals is "0.12500", the digit after "12"
    // is 5, and the result is 0.13.
    bool roundUp = fraction[static_cast<std::size_t>(decimals)] >= '5';
    if (roundUp) {
        // Carries through trailing nines: 9.996 at two decimals keeps "999", which turns to "000"
        // and gets a leading 1. The split below counts from the right, so "1000" reads as 10 and
        // 00.
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            kept = "1" + kept;
        }
    }
    std::size_t integerDigits = kept.size() - static_cast<std::size_t>(decimals);
    Digits digits{kept.substr(0, integerDigits), kept.substr(integerDigits)};
    if (digits.integer.empty()) digits.integer = "0";
    return digits;
}

// Works from the last digit backwards, so the short group ends up in front: "1234567" becomes
// "1,234,567".
std::string GroupThousands(const std::string& integer) {
    std::string out;
    int count = 0;
    for (auto it = integer.rbegin(); it != integer.rend(); ++it) {
        if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++count;
    }
    return out;
}

std::string FormatStandard(double value, char kind, int decimals) {
    Digits d = RoundToDigits(std::fabs(value), decimals);
    // A value that rounds to nothing loses its minus: -0.001 with F2 is "0.00".
    bool zero = d.integer.find_first_not_of('0') == std::string::npos &&
                d.fraction.find_first_not_of('0') == std::string::npos;
    std::string text = kind == 'N' ? GroupThousands(d.integer) : d.integer;
    if (decimals > 0) text += "." + d.fraction;
    return (value < 0 && !zero ? "-" : "") + text;
}

// Makes two passes over the pattern: the first counts placeholders to fix the rounding and
// padding, the second copies the literals and drops the finished number in. Both must skip quotes
// and backslashes alike, or a quoted 0 would count as a digit.
std::string FormatCustom(double value, std::string_view pattern) {
    // Split off the literals and learn the shape of the digit placeholders.
    int percents = 0;
    bool grouping = false;
    bool seenPoint = false;
    int minInteger = 0, minFraction = 0, maxFraction = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            std::size_t close = pattern.find(c, i + 1);
            i = close == std::string_view::npos ? pattern.size() : close;
        } else if (c == '\\') {
            ++i;
        } else if (c == '%') {
            ++percents;
        } else if (c == '.') {
            seenPoint = true;
        } else if (c == ',' && !seenPoint) {
            grouping = true;
        } else if (c == '0') {
            if (seenPoint) {
                // A 0 also makes the # places before it compulsory: "0.#0" always shows two
                // decimals.
                minFraction = ++maxFraction;
            } else {
                ++minInteger;
            }
        } else if (c == '#' && seenPoint) {
            ++maxFraction;
        }
    }
    // Scaling comes before rounding, so the decimals apply to the percentage: 0.256 with "0.0%"
    // gives "25.6%".
    for (int i = 0; i < percents; ++i) value *= 100;
    Digits d = RoundToDigits(std::fabs(value), maxFraction);
    // Drops zeros only from the optional # places: 1.5 with "0.0#" has the fraction "50" and shows
    // "1.5".
    while (static_cast<int>(d.fraction.size()) > minFraction && !d.fraction.empty() &&
           d.fraction.back() == '0') {
        d.fraction.pop_back();
    }
    // A lone zero is dropped so that only 0 placeholders bring it back: 0.5 is ".5" with "#.##"
    // and "0.5" with "0.##".
    std::string integer = d.integer == "0" ? "" : d.integer;
    if (static_cast<int>(integer.size()) < minInteger) {
        integer = std::string(static_cast<std::size_t>(minInteger) - integer.size(), '0') + integer;
    }
    // Grouping follows the padding so that filled-in zeros are grouped too: 12 with "0,000" gives
    // "0,012".
    if (grouping) integer = GroupThousands(integer);
    bool zero = d.integer.find_first_not_of('0') == std::string::npos &&
                d.fraction.find_first_not_of('0') == std::string::npos;

    std::string out;
    bool numberWritten = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            std::size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos) close = pattern.size();
            out += pattern.substr(i + 1, close - i - 1);
            i = close;
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) out += pattern[++i];
        } else if (c == '0' || c == '#' || c == '.' || c == ',') {
            // The first placeholder writes the whole number and later ones write nothing, since
            // their effect is already in the digits.
            if (!numberWritten) {
                out += integer;
                if (!d.fraction.empty()) out += "." + d.fraction;
                numberWritten = true;
            }
        } else {
            out += c;
        }
    }
    if (!numberWritten) out += integer + (d.fraction.empty() ? "" : "." + d.fraction);
    // The sign goes in front of the literals as well: -5 with "$0" is "-$5".
    return (value < 0 && !zero ? "-" : "") + out;
}

}  // namespace

namespace NumberFormat {

std::string Format(double value, std::string_view pattern) {
    // Special values are settled first because the digit routines expect a finite number.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (pattern.empty() || pattern == "G" || pattern == "g") {
        return NumberText::FormatFloat(static_cast<float>(value));
    }
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
    // At most two digits may follow the letter. "N0" turns 1234.5 into "1,235", and a bare "F" or
    // "N" means two decimals.
    if ((kind == 'F' || kind == 'N') &&
        pattern.substr(1).find_first_not_of("0123456789") == std::string_view::npos &&
        pattern.size() <= 3) {
        int decimals = pattern.size() == 1 ? 2 : std::atoi(std::string(pattern.substr(1)).c_str());
        return FormatStandard(value, kind, decimals);
    }
    return FormatCustom(value, pattern);
}

}  // namespace NumberFormat

namespace Utils {

std::string FormatBigInt(std::int64_t value) {
    // The magnitude of the most negative value does not fit; its digits are written directly.
    std::string digits = std::to_string(value);
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    const std::size_t length = digits.size();
    if (length < 4) return sign + digits;
    // One to three digits stand before the point, always with two after it: "12345" has a = 1,
    // keeps "1234" and gives "12.34a".
    const std::size_t a = (length - 1) % 3;
    std::string kept = digits.substr(0, a + 3);
    // 96 is the code just before 'a', and four digits or more give a group of at least 1. The
    // longest 64-bit value has 19 digits, so the letters end at 'f'.
    char letter = static_cast<char>(96 + (length - 1) / 3);
    return sign + kept.substr(0, a + 1) + "." + kept.substr(a + 1) + letter;
}

std::string ToPercent(float val, std::string_view format) {
    // The product is a float: take the value its shortest text stands for, so that 0.1f x 100
    // reads as 10 and not 10.000000149.
    float product = val * 100.0f;
    double shown = NumberText::ParseDouble(NumberText::FormatFloat(product)).value_or(product);
    return NumberFormat::Format(shown, format);
}

}  // namespace Utils
}  // namespace foundation
