/*
 * Exercises a date-time value that pairs a UTC instant with the offset of the local zone, so
 * calendar fields come from the two together. Each test that builds values from local fields or
 * the current time first pins the clock, because that is where the offset is taken from. The pin
 * lasts as long as its object, which must therefore outlive the calls that depend on it. Expected
 * instants are computed directly in UTC, independent of the pinned zone.
 */
#include "records/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PinnedClock.h"
#include "records/DataController.h"

namespace records {
namespace {

using test_support::PinnedClock;

std::int64_t Utc(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return foundation::UnixFromCivil({y, m, d, h, mi, s});
}

// The failures point at these lines, not at the caller, so looping tests add a SCOPED_TRACE to
// name the case.
void ExpectLocal(const DateTime& t, int y, int m, int d, int h, int mi, int s) {
    const foundation::CivilTime local = t.Local();
    EXPECT_EQ(local.year, y);
    EXPECT_EQ(local.month, m);
    EXPECT_EQ(local.day, d);
    EXPECT_EQ(local.hour, h);
    EXPECT_EQ(local.minute, mi);
    EXPECT_EQ(local.second, s);
}

TEST(DateTimeTest, LocalDateComesFromTheOffsetNotFromUtc) {
    PinnedClock clock(0, 3600);
    // 00:30 on the 7th in a zone one hour east is still the 6th in UTC.
    const DateTime t = DateTime::FromLocal(2024, 3, 7, 0, 30, 0);
    EXPECT_EQ(t.unixSeconds, Utc(2024, 3, 6, 23, 30));
    EXPECT_EQ(t.utcOffsetSeconds, 3600);
    EXPECT_EQ(t.Day(), 7);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Year(), 2024);

    // Only the instant moves; the zone stays one hour east, so 23:30 UTC on New Year's Eve reads
    // 00:30 on 1 January.
    clock.Set(Utc(2024, 12, 31, 23, 30));
    const DateTime now = DateTime::Now();
    ExpectLocal(now, 2025, 1, 1, 0, 30, 0);
}

TEST(DateTimeTest, DayStartIsLocalMidnightOfTheSameDate) {
    struct Case {
        int offset;
        int y, m, d, h, mi, s;
    };
    // The 1969 case is at -32400 seconds and its day starts at -86400; rounding toward zero would
    // give 0, which is later than the time itself.
    const Case cases[] = {
        {0, 2024, 3, 7, 23, 59, 59},         {3600, 2024, 3, 7, 0, 0, 0},
        {-5 * 3600, 2024, 12, 31, 20, 0, 0}, {9 * 3600, 2025, 1, 1, 0, 0, 1},
        {19800, 2024, 2, 29, 12, 0, 0},      {0, 1969, 12, 31, 15, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.y) + "-" +
                     std::to_string(c.m) + "-" + std::to_string(c.d));
        PinnedClock clock(0, c.offset);
        const DateTime t = DateTime::FromLocal(c.y, c.m, c.d, c.h, c.mi, c.s);
        const DateTime start = DataController::DayStart(t);
        ExpectLocal(start, c.y, c.m, c.d, 0, 0, 0);
        EXPECT_LE(start, t);
        EXPECT_LT(t.unixSeconds - start.unixSeconds, 86400);
    }
}

TEST(DateTimeTest, AddDaysCrossesMonthsYearsAndLeapDays) {
    PinnedClock clock(0, -4 * 3600);
    struct Case {
        int y, m, d, days, ey, em, ed;
    };
    // Going back 366 days from 2024-03-07 lands on the same date in 2023 because 29 February 2024
    // lies between.
    const Case cases[] = {
        {2024, 1, 31, 1, 2024, 2, 1},   {2024, 2, 28, 1, 2024, 2, 29},
        {2023, 2, 28, 1, 2023, 3, 1},   {2024, 12, 31, 1, 2025, 1, 1},
        {2025, 1, 1, -1, 2024, 12, 31}, {2024, 3, 1, -1, 2024, 2, 29},
        {2024, 3, 7, -366, 2023, 3, 7}, {2024, 4, 30, 31, 2024, 5, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d) +
                     " + " + std::to_string(c.days));
        // At four hours west, 21:15:07 is already 01:15:07 UTC on the next day, so mixing up the
        // local and UTC dates would show.
        const DateTime t = DateTime::FromLocal(c.y, c.m, c.d, 21, 15, 7);
        ExpectLocal(t.AddDays(c.days), c.ey, c.em, c.ed, 21, 15, 7);
    }
    // A day past the month's end runs on into the next month.
    ExpectLocal(DateTime::FromLocal(2023, 2, 29), 2023, 3, 1, 0, 0, 0);
}

TEST(DateTimeTest, ClockChangeDayKeepsLocalTimesAndIsShort) {
    // Summer time from 2024-03-31 01:00 UTC: one hour east before, two after.
    const std::int64_t change = Utc(2024, 3, 31, 1);
    PinnedClock clock(0);
    clock.SetZone([change](std::int64_t at) { return at < change ? 3600 : 7200; });

    const DateTime noon = DateTime::FromLocal(2024, 3, 31, 12, 0, 0);
    EXPECT_EQ(noon.utcOffsetSeconds, 7200);
    const DateTime midnight = DataController::DayStart(noon);
    ExpectLocal(midnight, 2024, 3, 31, 0, 0, 0);
    EXPECT_EQ(midnight.utcOffsetSeconds, 3600);
    // Noon is 10:00 UTC and midnight was 23:00 UTC the evening before, hence 11 hours rather than
    // 12.
    EXPECT_EQ(noon.unixSeconds - midnight.unixSeconds, 11 * 3600);

    const DateTime dayBefore = noon.AddDays(-1);
    ExpectLocal(dayBefore, 2024, 3, 30, 12, 0, 0);
    EXPECT_EQ(noon.unixSeconds - dayBefore.unixSeconds, 23 * 3600);
}

TEST(DateTimeTest, AddSecondsRoundsAndIgnoresValuesThatAreNotNumbers) {
    PinnedClock clock(0, 3600);
    const DateTime t = DateTime::FromUnix(Utc(2024, 3, 7, 10));
    EXPECT_EQ(t.AddSeconds(0.4).unixSeconds, t.unixSeconds);
    EXPECT_EQ(t.AddSeconds(1.6).unixSeconds, t.unixSeconds + 2);
    EXPECT_EQ(t.AddSeconds(-90).unixSeconds, t.unixSeconds - 90);
    EXPECT_EQ(t.AddSeconds(std::nan("")), t);
    EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::infinity()), t);
    // 1e300 is finite but far beyond a 64-bit count of seconds, so only a plausible result is
    // required, not a particular one.
    EXPECT_TRUE(t.AddSeconds(1e300).IsPlausible());
}

TEST(DateTimeTest, ComparesInstantsWhateverTheOffset) {
    const DateTime east{1000, 7200};
    const DateTime west{1000, -18000};
    // Equality looks at the instant alone, so a test that cares about the offset must check it
    // separately.
    EXPECT_EQ(east, west);
    EXPECT_LT((DateTime{999, 7200}), west);
    EXPECT_GT((DateTime{1001, -18000}), east);
    // 86399 + 3600 = 89999 local seconds, which is past midnight and so 2 January.
    EXPECT_EQ((DateTime{86400 - 1, 3600}).Day(), 2);
    EXPECT_EQ((DateTime{86400 - 1, 0}).Day(), 1);
}

}  // namespace
}  // namespace records
