// Number texts shown to the player: the short form of big amounts ("1.23a") and percentages
// through a numeric format pattern. Always with a dot, whatever the device's language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

namespace NumberFormat {
// Standard patterns "F<n>" (fixed, n decimals, 2 by default), "N<n>" (the same with "," between
// thousands), "G"/"" (general, 7 significant digits for a float value); custom patterns of
// "0" (digit), "#" (digit when significant), "." (decimal point), "," (thousands, inside the
// integer digits), "%" (multiplies by 100), quoted text and other characters copied as they
// are. Halves round away from zero.
std::string Format(double value, std::string_view pattern);
}  // namespace NumberFormat

namespace Utils {
// Fewer than 4 digits as they are; otherwise the first (L - 1) % 3 + 3 digits with a point
// after the first (L - 1) % 3 + 1 and the letter of the thousands group: 1234 -> "1.23a",
// 1234567 -> "1.23b". Digits beyond those kept are cut off, not rounded. A negative amount
// gets its sign in front of the short form of its magnitude.
std::string FormatBigInt(std::int64_t value);
// val x 100 formatted with `format` (see NumberFormat::Format).
std::string ToPercent(float val, std::string_view format);
}  // namespace Utils

}  // namespace foundation
