// The calendar arithmetic: month lengths, where day 1 falls in a Monday-first row, moving by
// whole months, and the day names the cells carry.
#include <gtest/gtest.h>

#include <climits>

#include "../records/PinnedClock.h"
#include "daily/CalendarMonth.h"
#include "daily/StatisticsText.h"

namespace {

// `lead` is the number of blank cells before day 1 in a Monday-first row, from 0 for a Monday to 6
// for a Sunday.
struct MonthCase {
    int year, month, days, lead;
};

TEST(CalendarMonth, MonthLengthsFollowTheGregorianRuleAndDayOneFallsOnItsWeekday) {
    // 1 March 2024 is a Friday, so Monday to Thursday stay blank and the lead is 4.
    const MonthCase cases[] = {
        {2024, 3, 31, 4},   // starts on a Friday
        {2024, 9, 30, 6},   // starts on a Sunday
        {2024, 4, 30, 0},   // starts on a Monday
        {2024, 2, 29, 3},   // divisible by 4
        {2023, 2, 28, 2},   // not divisible by 4
        {2000, 2, 29, 1},   // divisible by 400
        {1900, 2, 28, 3},   // divisible by 100, not by 400
        {2024, 12, 31, 6},  // December has 31
        {1969, 12, 31, 0},  // before 1970: the weekday still comes out right
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        EXPECT_EQ(daily::DaysofMonth(c.year, c.month), c.days);
        EXPECT_EQ(daily::LeadCells(c.year, c.month), c.lead);
    }
}

TEST(CalendarMonth, MovingByMonthsKeepsTheTimeOfDayAndEndsAtTheShorterMonthsLastDay) {
    records::test_support::PinnedClock clock{0, 3600};
    const records::DateTime end = records::DateTime::FromLocal(2024, 3, 31, 22, 15, 5);
    // February 2024 has no 31st, so the day is cut to 29 and does not run over into March.
    const records::DateTime back = daily::AddMonths(end, -1);
    EXPECT_EQ(back.Local().year, 2024);
    EXPECT_EQ(back.Month(), 2);
    EXPECT_EQ(back.Day(), 29);
    EXPECT_EQ(back.Local().hour, 22);
    EXPECT_EQ(back.Local().minute, 15);
    // Fifteen months back crosses two year ends: three months lead to December 2023, twelve more
    // to December 2022. December has 31 days, so the day stays.
    const records::DateTime year = daily::AddMonths(end, -15);
    EXPECT_EQ(year.Year(), 2022);
    EXPECT_EQ(year.Month(), 12);
    EXPECT_EQ(year.Day(), 31);
    // Only the day changes; the result is not midnight but still 22:15:05 on the 1st, as the hour
    // below shows.
    const records::DateTime first = daily::FirstOfMonth(end);
    EXPECT_EQ(first.Day(), 1);
    EXPECT_EQ(first.Local().hour, 22);
}

TEST(CalendarMonth, DayNamesHaveNoLeadingZerosAndOnlyRealDatesReadBack) {
    EXPECT_EQ(daily::DayName(2024, 3, 7), "2024/3/7");
    const auto date = daily::ParseDayName("2024/12/31");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->year, 2024);
    EXPECT_EQ(date->month, 12);
    EXPECT_EQ(date->day, 31);
    // Refused are days and months that do not exist, too few or too many parts, empty parts and
    // letters. "blank" is the name of the calendar cells outside the month, so such a cell reads
    // back as no date.
    for (const char* bad : {"2024/2/30", "2023/2/29", "2024/13/1", "2024/3", "2024/3/7/1", "blank",
                            "2024//7", "2024/3/x", ""}) {
        EXPECT_FALSE(daily::ParseDayName(bad).has_value()) << bad;
    }
}

TEST(StatisticsText, TimesShowMinutesAndSecondsWithoutLeadingZerosAndBestTimesStopAt61Minutes) {
    struct Case {
        int seconds;
        const char* best;
        const char* average;
    };
    // 65 seconds are 1 minute and 5 seconds, written "1:5". A best time of 3659 is the last one
    // shown; from 3660, which is 61 minutes, it reads "0:0", while the average goes on counting.
    // INT_MAX is 35791394 × 60 + 7, so the largest input does not overflow.
    const Case cases[] = {
        {0, "0:0", "0:0"},        {65, "1:5", "1:5"},    {100, "1:40", "1:40"},
        {3659, "60:59", "60:59"}, {3660, "0:0", "61:0"}, {INT_MAX, "0:0", "35791394:7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daily::BestTimeText(c.seconds), c.best) << c.seconds;
        EXPECT_EQ(daily::MinutesSeconds(c.seconds), c.average) << c.seconds;
    }
}

TEST(StatisticsText, ATierToggleNamesItsTierAfterTheUnderscore) {
    // Tier 0 is a real answer, which is why a name without a usable number gives nullopt and not
    // 0.
    EXPECT_EQ(daily::TierOfToggleName("Easy_0"), 0);
    EXPECT_EQ(daily::TierOfToggleName("Expert_3"), 3);
    EXPECT_EQ(daily::TierOfToggleName("Hard_2_x"), std::nullopt);
    EXPECT_EQ(daily::TierOfToggleName("Hard"), std::nullopt);
    EXPECT_EQ(daily::TierOfToggleName("Hard_"), std::nullopt);
}

}  // namespace
