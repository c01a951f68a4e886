// Civil dates from Unix time and the custom date-and-time patterns the game's texts use:
// "yyyy-MM-dd HH:mm:ss", "mm:ss", "ss's'" and the like.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

struct CivilTime {
    std::int64_t year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0, minute = 0, second = 0;
};

// The UTC calendar date and time of a Unix time (seconds; negative is before 1970).
CivilTime CivilFromUnix(std::int64_t unixSeconds);
// Unix seconds of a calendar date and time read as UTC.
std::int64_t UnixFromCivil(const CivilTime& civil);

// Pattern letters: yyyy yy y, MM M, dd d, HH H, hh h (12-hour), mm m, ss s, tt t (AM/PM).
// Text in single or double quotes and a character after a backslash are literal; any other
// character is copied as it is.
std::string FormatDate(const CivilTime& civil, std::string_view pattern);

}  // namespace foundation
