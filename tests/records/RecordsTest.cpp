/*
 * Checks the records in memory, without JSON or a store: what a new one starts with, and what the
 * methods that look up or change an entry do to the rest of it. Asking the daily challenge data
 * about a month or day creates the entry, so even a read can make the maps grow. Tiers count from
 * 0 and levels from 1, and the tests try the values just outside both ranges.
 */
#include "records/Records.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "PinnedClock.h"
#include "records/DataController.h"

namespace records {
namespace {

TEST(RecordsTest, NewSettingsRecordStampsItsMoments) {
    // Shortly after midnight on 1 March of a leap year, so the calendar day before is 29 February.
    // The clock must be pinned before DateTime::Now() is called.
    test_support::PinnedClock clock(foundation::UnixFromCivil({2024, 3, 1, 0, 20, 0}), 3600);
    const DateTime now = DateTime::Now();
    const SetData data = SetData::New(now);
    EXPECT_EQ(data.curLevel, 1);
    EXPECT_EQ(data.curMaxLevel, 1);
    EXPECT_FALSE(data.isPassAllLevels);
    EXPECT_FALSE(data.timer);
    EXPECT_EQ(data.difficultyModel, 0);
    EXPECT_EQ(data.GameMode, 0);
    EXPECT_EQ(data.GameModeinSet, 1);
    EXPECT_TRUE(data.shouldPractise);
    EXPECT_TRUE(data.firstTip);
    EXPECT_TRUE(data.isFirstDay);
    EXPECT_EQ(data.lastAD, now);
    EXPECT_EQ(data.lastADfin, now);
    // A calendar day earlier, across the month's start: the first daily challenge of the first
    // day passes the once-a-day test.
    EXPECT_EQ(data.DailyChan.Month(), 2);
    EXPECT_EQ(data.DailyChan.Day(), 29);
    // Whole days are compared, not instants: the start of the earlier day must lie strictly before
    // the start of today.
    EXPECT_LT(DataController::DayStart(data.DailyChan), DataController::DayStart(now));
}

TEST(RecordsTest, StatisticsResetClearsOnlyTheGivenTier) {
    const StatisticsData fresh;
    for (int i = 0; i < StatisticsData::MODELS; ++i) {
        EXPECT_EQ(fresh.games[i], 0);
        EXPECT_EQ(fresh.avgt[i], 0);
        EXPECT_EQ(fresh.bestt[i], INT_MAX);
    }
    // -1 and 4 lie just outside the tiers 0..3. No index equals them below, so the test demands
    // that Reset leaves everything as it was.
    for (int model : {-1, 0, 1, 2, 3, 4}) {
        SCOPED_TRACE(model);
        StatisticsData data;
        data.games = {5, 6, 7, 8};
        data.bestt = {50, 60, 70, 80};
        data.avgt = {55, 66, 77, 88};
        const StatisticsData before = data;
        data.Reset(model);
        for (int i = 0; i < StatisticsData::MODELS; ++i) {
            const bool cleared = i == model;
            EXPECT_EQ(data.games[i], cleared ? 0 : before.games[i]);
            EXPECT_EQ(data.avgt[i], cleared ? 0 : before.avgt[i]);
            EXPECT_EQ(data.bestt[i], cleared ? INT_MAX : before.bestt[i]);
        }
    }
}

TEST(RecordsTest, AskingAboutAMonthCreatesItsEntry) {
    DailyChallengeData data;
    EXPECT_EQ(data.GetMothData(2024, 11), 0);
    ASSERT_EQ(data.monthData.count("2024-11"), 1u);
    EXPECT_EQ(data.monthData.at("2024-11"), 0);

    data.MonthDataAdd(2024, 3);  // missing: created with 0, then counted
    data.MonthDataAdd(2024, 3);
    data.MonthDataAdd(2025, 1);
    EXPECT_EQ(data.GetMothData(2024, 3), 2);
    EXPECT_EQ(data.GetMothData(2025, 1), 1);
    EXPECT_EQ(data.GetMothData(2024, 12), 0);
    EXPECT_EQ(data.GetMothData(2024, 1), 0);  // "2024-1" is not "2024-11"
    // Five keys, three of them (2024-11, 2024-12 and 2024-1) created merely by asking for their
    // count.
    EXPECT_EQ(data.monthData.size(), 5u);
}

TEST(RecordsTest, DayRecordsAreCreatedNewAndChangedInPlace) {
    DailyChallengeData data;
    dayData& day = data.GetDayData(2024, 3, 7);
    EXPECT_EQ(day.pro, 0);
    EXPECT_EQ(day.level, 0);
    EXPECT_FALSE(day.isComplated);
    ASSERT_EQ(data.dayData.count("2024-3-7"), 1u);

    day.pro = 0.25f;  // through the reference: the stored record changes
    EXPECT_EQ(data.GetDayData(2024, 3, 7).pro, 0.25f);

    // Neighbouring days across a year's end and keys that read alike stay apart.
    data.DayDataisComplatedChange(2024, 12, 31, true);
    // Each change creates the missing day and sets one member; the others keep their new values,
    // as the checks below show.
    data.DayDataProChange(2025, 1, 1, 1.0f);
    data.DayDatalevelChange(2024, 1, 11, 3);
    // Without the separators 2024-1-11 and 2024-11-1 would both read 2024111 and share one record.
    data.DayDatalevelChange(2024, 11, 1, 4);
    EXPECT_TRUE(data.GetDayData(2024, 12, 31).isComplated);
    EXPECT_EQ(data.GetDayData(2024, 12, 31).pro, 0);
    EXPECT_FALSE(data.GetDayData(2025, 1, 1).isComplated);
    EXPECT_EQ(data.GetDayData(2025, 1, 1).pro, 1.0f);
    EXPECT_EQ(data.dayData.at("2024-1-11").level, 3);
    EXPECT_EQ(data.dayData.at("2024-11-1").level, 4);
    EXPECT_EQ(data.dayData.size(), 5u);
    EXPECT_TRUE(data.monthData.empty());  // days do not touch the month counts
}

TEST(RecordsTest, NewLevelRecordsAndSetPro) {
    LevelInfos levels = LevelInfos::New();
    ASSERT_EQ(levels.infos.size(), 400u);
    for (int k = 0; k < 400; ++k) {
        EXPECT_EQ(levels.infos[k].LevelNo, k + 1);
        EXPECT_TRUE(levels.infos[k].isLocked);
        EXPECT_EQ(levels.infos[k].pro, 0);
    }
    levels.SetPro(400, 0.5f);
    levels.SetPro(1, 0.75f);
    EXPECT_EQ(levels.infos[399].pro, 0.5f);
    EXPECT_EQ(levels.infos[0].pro, 0.75f);
    EXPECT_EQ(levels.infos[398].pro, 0);
    // The numbers on either side of 1..400 throw instead of touching memory outside the list.
    EXPECT_THROW(levels.SetPro(0, 1), std::out_of_range);
    EXPECT_THROW(levels.SetPro(401, 1), std::out_of_range);
}

}  // namespace
}  // namespace records
