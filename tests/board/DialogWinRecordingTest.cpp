// The record changes of a win and the finish advert's turn, as plain functions of the records:
// the edges the dialog tests do not reach (damaged records, the level before the last, ties
// and odd times in the statistics, a wait that ends exactly now).
#include "board/dialogs/WinRecording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"

namespace board {
namespace {

// Each case runs RecordLevelWin on fresh level records and checks the returned level number, both
// counters, the passed-all flag and that exactly one level entry changed. A win at 399 moves
// curLevel to 400 but leaves isPassAllLevels false; only a win at 400 itself sets it, and there
// the counters stay at 400.
TEST(DialogWinRecordingTest, LevelWinStaysWithinTheFourHundredLevels) {
    platform::LogCapture log;
    log.SetEcho(false);
    struct Case {
        const char* name;
        int cur, max;
        int shown, curAfter, maxAfter;
        bool passedAll;
        int unlockedLevel;  // 0: none
    };
    const Case cases[] = {
        {"the level before the last", 399, 400, 399, 400, 400, false, 399},
        {"the last, again", 400, 400, 400, 400, 400, true, 400},
        {"a level above the newest (a damaged record)", 20, 12, 20, 21, 21, false, 20},
        {"curLevel 0 reads as level 1", 0, 1, 1, 2, 2, false, 1},
        {"curLevel 401 reads as level 400", 401, 400, 400, 400, 400, true, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records::SetData set;
        set.curLevel = c.cur;
        set.curMaxLevel = c.max;
        records::LevelInfos levels = records::LevelInfos::New();
        EXPECT_EQ(RecordLevelWin(set, levels), c.shown);
        EXPECT_EQ(set.curLevel, c.curAfter);
        EXPECT_EQ(set.curMaxLevel, c.maxAfter);
        EXPECT_EQ(set.isPassAllLevels, c.passedAll);
        // Just the won level may differ from the fresh state of locked with pro 0. The following
        // level is expected to stay locked even though curLevel already points at it: after the
        // win at 399, entry 400 is still locked.
        for (const records::LevelInfomation& info : levels.infos) {
            const bool won = info.LevelNo == c.unlockedLevel;
            EXPECT_EQ(info.isLocked, !won) << info.LevelNo;
            EXPECT_FLOAT_EQ(info.pro, won ? 1.0f : 0.0f) << info.LevelNo;
        }
    }
    // The capture spans the whole loop, so this finds the message raised by the case that starts
    // from curLevel 0.
    EXPECT_TRUE(log.Contains("curLevel 0 is outside 1..400"));

    // Level records cut short are filled up rather than written past their end.
    records::SetData set;
    set.curLevel = set.curMaxLevel = 300;
    records::LevelInfos levels;
    levels.infos.resize(10);
    RecordLevelWin(set, levels);
    // An ASSERT, because the next two lines index entry 299, which does not exist in the ten
    // entries the test started with. Level N sits at index N - 1.
    ASSERT_EQ(levels.infos.size(), 400u);
    EXPECT_FALSE(levels.infos[299].isLocked);
    EXPECT_EQ(levels.infos[299].LevelNo, 300);
}

TEST(DialogWinRecordingTest, DailyWinCountsTheDayInItsMonthOnlyOnce) {
    records::DailyChallengeData daily;
    // Starts the day part-way, so the last checks also show that a win lifts pro from 0.4 to 1.
    daily.GetDayData(2024, 3, 7).pro = 0.4f;
    EXPECT_TRUE(RecordDailyWin(daily, 2024, 3, 7));
    EXPECT_FALSE(RecordDailyWin(daily, 2024, 3, 7));
    EXPECT_TRUE(RecordDailyWin(daily, 2024, 3, 8));
    EXPECT_TRUE(RecordDailyWin(daily, 2024, 4, 8));
    // March holds two won days, the 7th counted once despite two wins and the 8th. The 8th of
    // April is a day of its own and counts in April's total alone.
    EXPECT_EQ(daily.GetMothData(2024, 3), 2);
    EXPECT_EQ(daily.GetMothData(2024, 4), 1);
    EXPECT_FLOAT_EQ(daily.GetDayData(2024, 3, 7).pro, 1);
    EXPECT_TRUE(daily.GetDayData(2024, 3, 7).isComplated);
}

// Expert wins land in slot 3 and Easy wins in slot 0 of the three statistics arrays.
TEST(DialogWinRecordingTest, PracticeStatisticsFollowTheirRoundingRule) {
    platform::LogCapture log;
    log.SetEcho(false);
    records::StatisticsData statistics;
    model::GameData game;
    game._gameType = model::GameType::Expert;
    struct Win {
        float seconds;
        int games, best, average;
    };
    // The average keeps each game's exact time and the earlier truncated average:
    // 2/3 * 75 + 75.9 / 3 = 75.3 and 3/4 * 75 + 50.9 / 4 = 68.975.
    const Win wins[] = {
        {100.7f, 1, 100, 100}, {50.2f, 2, 50, 75}, {75.9f, 3, 50, 75}, {50.9f, 4, 50, 68}};
    // The wins build on one another in a single statistics object, so their order matters. The
    // fourth row is the one that tells the rounding rule apart: carrying 75.3 on instead of the
    // truncated 75 would give 3/4 * 75.3 + 50.9 / 4 = 69.2 and an average of 69, not 68.
    for (const Win& win : wins) {
        game.gameTime = win.seconds;
        EXPECT_TRUE(CountPracticeWin(statistics, game));
        EXPECT_EQ(statistics.games[3], win.games);
        EXPECT_EQ(statistics.bestt[3], win.best);
        EXPECT_EQ(statistics.avgt[3], win.average);
    }

    // Not a time: counted as a win of no time, and said so.
    game._gameType = model::GameType::Easy;
    // NaN compares false with every number, so an ordinary "shorter than the best" comparison
    // cannot deal with it; the value has to be caught before it reaches the best time or the
    // average.
    game.gameTime = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(CountPracticeWin(statistics, game));
    EXPECT_EQ(statistics.bestt[0], 0);
    EXPECT_TRUE(log.Contains("is not a time"));

    // Begin, numbered levels and daily challenges are never counted.
    const records::StatisticsData before = statistics;
    model::GameData begin;
    begin._gameType = model::GameType::Begin;
    model::GameData level;
    level._gameType = model::GameType::Hard;
    level._gameType2 = model::GameType::Level;
    // Copied from `level`, so the tier stays Hard, and it is _gameType2 alone that keeps these two
    // games out of the statistics. `begin` is kept out by its tier.
    model::GameData daily = level;
    daily._gameType2 = model::GameType::Daily;
    for (const model::GameData* other : {&begin, &level, &daily}) {
        EXPECT_FALSE(CountPracticeWin(statistics, *other));
    }
    // Whole arrays are compared, so a change in the slot of some other tier would show up too.
    EXPECT_EQ(statistics.games, before.games);
    EXPECT_EQ(statistics.bestt, before.bestt);
    EXPECT_EQ(statistics.avgt, before.avgt);
}

TEST(DialogWinRecordingTest, FinishAdvertWaitsForItsIntervalAndItsTime) {
    const records::DateTime now{1709807445, 0};
    struct Case {
        const char* name;
        int finTimeBefore, interval;
        // Seconds from `now` to the stored time: negative means the wait is already over, positive
        // that it still runs.
        double lastADfinFromNow;
        bool due;
        int finTimeAfter;
    };
    // Two strict conditions must both hold: the count after this finish is above the interval, and
    // lastADfin is earlier than `now`. With interval 2, a count going from 1 to 2 is not enough,
    // while 2 to 3 is. A turn resets the count to 0; a refused one keeps the raised count, so the
    // advert comes at the first finish after the wait.
    const Case cases[] = {
        {"the count reaches the interval", 1, 2, -10, false, 2},
        {"the count passes the interval", 2, 2, -10, true, 0},
        {"the wait ends exactly now", 2, 2, 0, false, 3},
        {"the wait is not over", 5, 2, 60, false, 6},
        {"an interval of 0: every finish", 0, 0, -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int finTime = c.finTimeBefore;
        records::DateTime lastADfin = now.AddSeconds(c.lastADfinFromNow);
        const records::DateTime before = lastADfin;
        EXPECT_EQ(TakeFinishAdvertTurn(finTime, lastADfin, c.interval, 300, now), c.due);
        EXPECT_EQ(finTime, c.finTimeAfter);
        // A turn that is taken starts the next wait of 300 seconds from `now`; a refused one must
        // leave the stored time untouched.
        EXPECT_EQ(lastADfin, c.due ? now.AddSeconds(300) : before);
    }
}

}  // namespace
}  // namespace board
