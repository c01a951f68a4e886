// The one text form of numbers and truth values that stored files use: a dot as the decimal
// separator whatever the device's language, so a value written on one device reads back the
// same on any other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation::NumberText {

// General form with at most 7 (float) or 15 (double) significant digits, exponent form
// ("1.234568E+08", "1E-05") for very large or very small magnitudes; "Infinity", "-Infinity",
// "NaN" for the special values.
std::string FormatFloat(float value);
std::string FormatDouble(double value);
std::string FormatInt(std::int64_t value);
// "True" or "False".
std::string FormatBool(bool value);

// Surrounding white space and a leading "+" are accepted; anything else that is not the number
// (or an overflow) gives none.
std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "True"/"False" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace foundation::NumberText
