/*
 * Does the date arithmetic behind a month grid with plain numbers and no stored state. LeadCells
 * rests on WeekdayOf, while AddMonths and ParseDayName both rely on DaysofMonth to keep a day
 * within its month. DayName and ParseDayName form a pair and must change together.
 */
#include "daily/CalendarMonth.h"

#include <charconv>

#include "foundation/util/DateFormat.h"

namespace daily {

int DaysofMonth(int year, int month) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2: {
            const bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
            return leap ? 29 : 28;
        }
        default:
            return 31;
    }
}

int WeekdayOf(int year, int month, int day) {
    const std::int64_t seconds = foundation::UnixFromCivil({year, month, day, 0, 0, 0});
    std::int64_t days = seconds / 86400;
    // Division rounds toward zero, so a moment before 1970 that is not a whole day needs one day
    // less.
    if (seconds % 86400 < 0) --days;
    // 1 January 1970 was a Thursday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

int LeadCells(int year, int month) {
    // Turns Sunday-first into Monday-first: Monday 1 gives 0, Friday 5 gives 4, Sunday 0 gives 6.
    return (WeekdayOf(year, month, 1) + 6) % 7;
}

records::DateTime FirstOfMonth(const records::DateTime& t) {
    return t.AddDays(1 - t.Day());
}

records::DateTime AddMonths(const records::DateTime& t, int months) {
    const foundation::CivilTime local = t.Local();
    // Counts months from year 0, so crossing a year needs no special case: January 2024 less one
    // is 24287, which splits into 2023 and remainder 11, December.
    const std::int64_t index = local.year * 12 + (local.month - 1) + months;
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    const int day = std::min(local.day, DaysofMonth(year, month));
    return records::DateTime::FromLocal(year, month, day, local.hour, local.minute, local.second);
}

std::string DayName(int year, int month, int day) {
    return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
}

std::optional<model::CalendarDate> ParseDayName(std::string_view name) {
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const size_t slash = name.find('/');
        const std::string_view part = i < 2 ? name.substr(0, slash) : name;
        if ((i < 2 && slash == std::string_view::npos) || part.empty()) return std::nullopt;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        // The whole part must be digits, so a third slash or a trailing space is refused.
        if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        if (i < 2) name.remove_prefix(slash + 1);
    }
    const model::CalendarDate date{parts[0], parts[1], parts[2]};
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysofMonth(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

}  // namespace daily
