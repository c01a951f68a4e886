// The calendar arithmetic of the daily page: month lengths by the Gregorian rule, the weekday a
// month starts on and where its days fall in a grid of seven cells a row with Monday first, and
// the day names the cells carry ("2024/3/7").
//
//   daily::LeadCells(2024, 3);   // 4: 1 March 2024 is a Friday
//   daily::DaysofMonth(1900, 2); // 28
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/CatalogueRules.h"
#include "records/DateTime.h"

namespace daily {

// Days of the month; 30 for a month outside 1..12 is never asked for (callers hold real dates).
int DaysofMonth(int year, int month);
// 0 Sunday .. 6 Saturday.
int WeekdayOf(int year, int month, int day);
// Blank cells before day 1 in a Monday-first row.
int LeadCells(int year, int month);

// Day 1 of t's month at t's local time of day.
records::DateTime FirstOfMonth(const records::DateTime& t);
// The same local time of day `months` months later (earlier when negative); a day past the
// new month's end becomes its last day, so 31 March one month back is 29 February 2024.
records::DateTime AddMonths(const records::DateTime& t, int months);

// "{0}/{1}/{2}" with year, month and day, without leading zeros: a cell's name and the save
// key of the day's unfinished game.
std::string DayName(int year, int month, int day);
// The date of a DayName; none for a text that is not three numbers of a real date.
std::optional<model::CalendarDate> ParseDayName(std::string_view name);

}  // namespace daily
