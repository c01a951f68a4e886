// The formatting culture of the run: how numbers and dates shown to the player are written in
// the current language ("1,234.5" in en-US, "1.234,5" in de-DE). Only texts made for the
// player go through it; stored values, saves and JSON keep their one culture-free form, which
// is why the C and C++ global locales are never changed.
#pragma once

#include <string>
#include <string_view>

#include "foundation/util/DateFormat.h"

namespace text {

struct CultureInfo {
    std::string name;              // "en-US"
    std::string decimalSeparator;  // "."
    std::string groupSeparator;    // ","
    std::string shortDatePattern;  // "M/d/yyyy" (pattern letters of foundation::FormatDate)

    // A known culture by name; an unknown name gives "en-US", so a culture is always complete.
    static CultureInfo ForName(std::string_view name);

    // The culture texts of the run are formatted in; "en-US" until a language is set (and
    // while no engine runs). Setting one needs a live engine (std::logic_error without).
    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(const CultureInfo& culture);

    // `value` rounded to `decimals` places (halves away from zero), thousands grouped.
    std::string FormatNumber(double value, int decimals) const;
    // The calendar date in this culture's short form.
    std::string FormatShortDate(const foundation::CivilTime& date) const;
};

}  // namespace text
