/*
 * Turns Unix seconds into calendar fields and back, and writes those fields through a pattern.
 * CivilFromUnix splits the seconds into a day count and a time of day and hands the day count to
 * CivilFromDays; UnixFromCivil goes the other way through DaysFromCivil. FormatDate then works
 * from the fields alone and walks the pattern run by run, with Padded writing the numbers. Nothing
 * is kept between calls.
 */
#include "foundation/util/DateFormat.h"

namespace foundation {

namespace {

// Days from 1970-01-01 to the given proleptic Gregorian date, and back (H. Hinnant's
// algorithms, exact for every 64-bit day count we can meet).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the very end.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 lands
    // in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the shifted year is 1969: era 4, yoe 369, doy 306, doe 135080, and 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, CivilTime& out) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = yoe + era * 400 + (out.month <= 2);
}

// The width counts digits only and the sign comes on top: -5 at width 2 gives "-05".
std::string Padded(std::int64_t value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits = std::string(width - digits.size(), '0') + digits;
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

CivilTime CivilFromUnix(std::int64_t unixSeconds) {
    std::int64_t days = unixSeconds / 86400;
    std::int64_t rest = unixSeconds % 86400;
    // Keeps the time of day in 0..86399 before 1970: -1 becomes day -1 with rest 86399, which is
    // 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    CivilTime civil;
    CivilFromDays(days, civil);
    civil.hour = static_cast<int>(rest / 3600);
    civil.minute = static_cast<int>(rest / 60 % 60);
    civil.second = static_cast<int>(rest % 60);
    return civil;
}

std::int64_t UnixFromCivil(const CivilTime& civil) {
    return DaysFromCivil(civil.year, civil.month, civil.day) * 86400 + civil.hour * 3600 +
           civil.minute * 60 + civil.second;
}

std::string FormatDate(const CivilTime& civil, std::string_view pattern) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            std::size_t close = pattern.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            if (close == std::string_view::npos) close = pattern.size();
            out += pattern.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (c == '\\' && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        int hour12 = civil.hour % 12 == 0 ? 12 : civil.hour % 12;
        switch (c) {
            case 'y':
                // Year 2005 gives "5" for y and "05" for yy; longer runs write the full year
                // padded to the run's length.
                if (run <= 2) {
                    out += Padded(civil.year % 100, run);
                } else {
                    out += Padded(civil.year, run);
                }
                break;
            case 'M':
                out += Padded(civil.month, run >= 2 ? 2 : 1);
                break;
            case 'd':
                out += Padded(civil.day, run >= 2 ? 2 : 1);
                break;
            case 'H':
                out += Padded(civil.hour, run >= 2 ? 2 : 1);
                break;
            case 'h':
                out += Padded(hour12, run >= 2 ? 2 : 1);
                break;
            case 'm':
                out += Padded(civil.minute, run >= 2 ? 2 : 1);
                break;
            case 's':
                out += Padded(civil.second, run >= 2 ? 2 : 1);
                break;
            case 't':
                out += run >= 2 ? (civil.hour < 12 ? "AM" : "PM") : (civil.hour < 12 ? "A" : "P");
                break;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace foundation
