/*
 * Checks the small helpers for time, chance and number text, mostly with tables of inputs and
 * exact expected strings. The clock source and the random generator are shared by the whole
 * process, so tests that depend on them set the source or the seed first, and the clock test puts
 * the real clock back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "foundation/util/NumberFormat.h"
#include "foundation/util/NumberText.h"
#include "foundation/util/Random.h"
#include "foundation/util/StringUtility.h"
#include "foundation/util/TimeUtil.h"
#include "foundation/util/WallClock.h"

namespace foundation {
namespace {

TEST(TimeUtilTest, DurationTexts) {
    // With an empty format the length picks the form: seconds below 60, then minutes and seconds,
    // then hours. Hours are not split into days, so 90061 = 25 * 3600 + 61 gives "25:01:01", while
    // an explicit "HH:mm:ss" wraps at a day and gives "01:01:01". Zero and negative lengths give
    // "0s", even with a format.
    struct Case {
        std::int64_t seconds;
        const char* format;
        const char* text;
    } cases[] = {
        {0, "", "0s"},
        {-5, "", "0s"},
        {7, "", "07s"},
        {59, "", "59s"},
        {60, "", "01:00"},
        {3599, "", "59:59"},
        {3600, "", "01:00:00"},
        {86399, "", "23:59:59"},
        {86400, "", "24:00:00"},
        {90061, "", "25:01:01"},
        {90061, "HH:mm:ss", "01:01:01"},
        {-1, "mm:ss", "0s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtil::FormatTime(c.seconds, c.format), c.text) << c.seconds;
    }
}

TEST(TimeUtilTest, DateTextsAreUtc) {
    using PimUtil::TimeUtil;
    // Here an integer is a moment in Unix seconds, not a length. The explicit type selects that
    // overload over the float one used for the game clock.
    EXPECT_EQ(TimeUtil::FormatTime(std::int64_t{0}), "1970-01-01 00:00:00");
    // 2000 is divisible by 400, so it has a leap day although it is a century year.
    EXPECT_EQ(TimeUtil::FormatTime(std::int64_t{951782400}), "2000-02-29 00:00:00");
    EXPECT_EQ(TimeUtil::FormatTime(std::int64_t{1798070399}), "2026-12-23 23:59:59");
    // Moments before 1970 must round down to the previous day; truncating toward zero would put
    // this one on the wrong date.
    EXPECT_EQ(TimeUtil::FormatTime(std::int64_t{-1}), "1969-12-31 23:59:59");
    EXPECT_EQ(TimeUtil::FormatTime(std::int64_t{1798070399}, "M/d/yy h:mm tt"),
              "12/23/26 11:59 PM");
    // The game clock: truncated toward zero, minutes within the hour.
    EXPECT_EQ(TimeUtil::FormatTime(75.9f, "mm:ss"), "01:15");
    // 3725 seconds are 62 minutes and 5 seconds, and the minutes wrap to 02.
    EXPECT_EQ(TimeUtil::FormatTime(3725.0f, "mm:ss"), "02:05");
    EXPECT_EQ(TimeUtil::FormatTime(-0.5f, "mm:ss"), "00:00");
}

TEST(TimeUtilTest, TodayStampIsLocalMidnight) {
    // 2026-12-23 08:30 UTC, in a zone nine hours east: local date is 2026-12-23 17:30, so local
    // midnight is 2026-12-22 15:00 UTC.
    WallClock::SetSource([] { return std::int64_t{1798014600}; },
                         [](std::int64_t) { return std::int64_t{9 * 3600}; });
    EXPECT_EQ(TimeUtil::Timestamp(), 1798014600);
    // 1797984000 is midnight UTC of that date; the zone's nine hours are taken off to get the
    // local one.
    EXPECT_EQ(TimeUtil::TodayStamp(), 1797984000 - 9 * 3600);
    // Null restores the real clock, which the next line confirms with a lower bound from 2023.
    WallClock::SetSource(nullptr);
    EXPECT_GT(TimeUtil::Timestamp(), 1700000000);
}

TEST(RandomTest, SequenceIsADistinctDrawOfTheRequestedSize) {
    Random::Seed(42);
    for (int count : {0, 1, 3, 5}) {
        auto drawn = RandomUtil::GetRandomSequence(5, count);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(count));
        std::set<int> distinct(drawn.begin(), drawn.end());
        EXPECT_EQ(distinct.size(), drawn.size());
        for (int v : drawn) EXPECT_TRUE(v >= 0 && v < 5);
    }
    // Drawing all five must give a permutation, so sorting it yields 0 to 4.
    auto all = RandomUtil::GetRandomSequence(5, 5);
    std::sort(all.begin(), all.end());
    EXPECT_THAT(all, ::testing::ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THROW(RandomUtil::GetRandomSequence(3, 4), std::invalid_argument);
}

TEST(RandomTest, PartialShuffleGivesEveryOrderOfAPair) {
    // Every one of the six ordered pairs out of three must come up; a shuffle that forgot to
    // move the last element into the drawn slot would repeat values or miss pairs.
    Random::Seed(7);
    std::set<std::pair<int, int>> seen;
    // With six equally likely pairs, 400 draws miss one with negligible chance, and the fixed seed
    // makes the result repeatable.
    for (int i = 0; i < 400; ++i) {
        auto d = RandomUtil::GetRandomSequence(3, 2);
        seen.emplace(d[0], d[1]);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomTest, ProbabilityEdges) {
    Random::Seed(1);
    int hitsHalf = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(Utils::GetRandom(0.0f));
        EXPECT_FALSE(Utils::GetRandom(0));
        EXPECT_TRUE(Utils::GetRandom(100));
        hitsHalf += Utils::GetRandom(50) ? 1 : 0;
        float v = Random::Value();
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
    }
    // 2000 tries at 50 percent average 1000 hits with a deviation of about 22, so these limits are
    // very wide.
    EXPECT_GT(hitsHalf, 800);
    EXPECT_LT(hitsHalf, 1200);
}

TEST(NumberFormatTest, BigIntShortForms) {
    // Each letter stands for another factor of 1000, and the two decimals are cut, not rounded:
    // 12345 gives "12.34a" and 9999999999 gives "9.99c".
    struct Case {
        std::int64_t value;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},        {1000, "1.00a"},    {1234, "1.23a"},
                 {12345, "12.34a"}, {123456, "123.45a"}, {1234567, "1.23b"}, {9999999999, "9.99c"},
                 {-1234, "-1.23a"}, {-12, "-12"}};
    for (const auto& c : cases) EXPECT_EQ(Utils::FormatBigInt(c.value), c.text) << c.value;
}

TEST(NumberFormatTest, PercentPatterns) {
    // The value is multiplied by 100 and then formatted, with halves rounded away from zero: 0.125
    // becomes 12.5 and prints "13".
    struct Case {
        float val;
        const char* format;
        const char* text;
    } cases[] = {
        {0.5f, "0", "50"},        {0.1f, "0.00", "10.00"}, {0.125f, "0", "13"},
        {0.3333f, "F1", "33.3"},  {0.257f, "0.#", "25.7"}, {0.25f, "0.#", "25"},
        {12.345f, "N0", "1,235"}, {0.005f, "0'%'", "1%"},  {0.0f, "0.0", "0.0"},
        {-0.5f, "0", "-50"},      {0.75f, "", "75"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::ToPercent(c.val, c.format), c.text) << c.val << " " << c.format;
    }
}

TEST(NumberTextTest, StoredFormsUseADotAndRoundTrip) {
    EXPECT_EQ(NumberText::FormatFloat(0.1f), "0.1");
    // Floats keep seven significant digits, so this value is rounded and written with an exponent.
    EXPECT_EQ(NumberText::FormatFloat(123456789.0f), "1.234568E+08");
    EXPECT_EQ(NumberText::FormatFloat(1e-5f), "1E-05");
    // The sum is slightly more than 0.3 in binary; the stored form drops those last digits.
    EXPECT_EQ(NumberText::FormatDouble(0.1 + 0.2), "0.3");
    EXPECT_EQ(NumberText::FormatDouble(-2.5), "-2.5");
    EXPECT_EQ(NumberText::FormatDouble(INFINITY), "Infinity");
    EXPECT_EQ(NumberText::ParseDouble("0.3"), 0.3);
    EXPECT_EQ(NumberText::ParseFloat(" +1.5E+02 "), 150.0f);
    EXPECT_EQ(NumberText::ParseDouble("-Infinity"), -INFINITY);
    for (const char* bad : {"", "1,5", "abc", "0x10", "inf", "1.5f", "--1"}) {
        EXPECT_EQ(NumberText::ParseDouble(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(NumberText::ParseInt("-5"), -5);
    // One more than the largest 32-bit int is refused, not wrapped; ParseLong accepts it.
    EXPECT_EQ(NumberText::ParseInt("2147483648"), std::nullopt);
    EXPECT_EQ(NumberText::ParseLong("2147483648"), 2147483648LL);
    EXPECT_EQ(NumberText::ParseInt("abc"), std::nullopt);
    EXPECT_EQ(NumberText::ParseInt("1.0"), std::nullopt);
    EXPECT_EQ(NumberText::ParseBool("tRuE"), true);
    EXPECT_EQ(NumberText::ParseBool("False"), false);
    EXPECT_EQ(NumberText::ParseBool("1"), std::nullopt);
}

TEST(StringUtilityTest, ReplacesEveryOccurrenceOnce) {
    EXPECT_EQ(StringUtility::Replace("{0} of {0}", "{0}", "3"), "3 of 3");
    // The replacement contains the searched text, so the search must go on behind what was
    // inserted or it would never end.
    EXPECT_EQ(StringUtility::Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(StringUtility::Replace("abc", "x", "y"), "abc");
    EXPECT_THROW(StringUtility::Replace("abc", "", "y"), std::invalid_argument);
}

}  // namespace
}  // namespace foundation
