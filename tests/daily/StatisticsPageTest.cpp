// The statistics page on the real main menu: the shown tier's games won, best and average
// time after the counting rule of a won game, the time texts at their thresholds, the modes
// that are not counted, and resetting one tier through the dialog.
#include <gtest/gtest.h>

#include <climits>

#include "DailyRun.h"
#include "board/dialogs/WinRecording.h"
#include "daily/ResetStatisticsDialog.h"

namespace {

using daily::testing::DailyRun;

// Checks the three figures of the statistics page against the records behind them. Tests change
// those records by counting a won game, by writing the fields directly or through the reset
// dialog, and then read the labels back as text. The page and the tests work on the same records,
// but the labels follow a change only after a flush, which Shown does for the tier it is asked
// for.
class StatisticsPage : public DailyRun {
  protected:
    records::StatisticsData& Data() { return Records().StatisticsData(); }
    // What the page shows for `tier`: games, best, average.
    std::array<std::string, 3> Shown(int tier) {
        // This also switches the labels to the given tier, so a later direct look at s1 sees
        // whichever tier was asked for last.
        Stats().Flush(tier);
        return {TextOf(Stats().s1), TextOf(Stats().s2), TextOf(Stats().s3)};
    }
    static model::GameData Won(model::GameType tier, float seconds,
                               model::GameType mode = model::GameType::Easy) {
        // Tier and mode are separate fields of the same enum: _gameType picks the counters,
        // _gameType2 decides whether the game counts at all. The default mode, Easy, is one that
        // counts.
        model::GameData game;
        game._gameType = tier;
        game._gameType2 = mode;
        game.gameTime = seconds;
        return game;
    }
    using Row = std::array<std::string, 3>;
};

TEST_F(StatisticsPage, ShowsNoWinThenTheCountBestAndAverageOfEachWin) {
    Run();
    EXPECT_EQ(Shown(0), (Row{"0", "0:0", "0:0"}));
    EXPECT_TRUE(board::CountPracticeWin(Data(), Won(model::GameType::Easy, 100.7f)));
    EXPECT_EQ(Shown(0), (Row{"1", "1:40", "1:40"}));
    EXPECT_TRUE(board::CountPracticeWin(Data(), Won(model::GameType::Easy, 50.2f)));
    // The fractions are dropped, so 50.2 reads 0:50. The average of the two wins is about 75
    // seconds, which reads 1:15.
    EXPECT_EQ(Shown(0), (Row{"2", "0:50", "1:15"}));
    EXPECT_EQ(Shown(1), (Row{"0", "0:0", "0:0"})) << "another tier is untouched";
}

TEST_F(StatisticsPage, BestTimesFrom61MinutesReadZeroAndSecondsHaveNoLeadingZero) {
    Run();
    struct Case {
        int best, average;
        Row shown;
    };
    // 3659 is 60 minutes and 59 seconds, the last best time shown. At 3660 the best time falls to
    // 0:0, while the average has no such limit and reads 61:0.
    const Case cases[] = {{65, 65, {"1", "1:5", "1:5"}},
                          {3659, 3659, {"1", "60:59", "60:59"}},
                          {3660, 3660, {"1", "0:0", "61:0"}},
                          {INT_MAX, 0, {"1", "0:0", "0:0"}}};
    for (const Case& c : cases) {
        // The fields are written directly, as a won game could not give a best and an average this
        // far apart.
        Data().games[2] = 1;
        Data().bestt[2] = c.best;
        Data().avgt[2] = c.average;
        EXPECT_EQ(Shown(2), c.shown) << c.best;
    }
}

TEST_F(StatisticsPage, LevelsDailyGamesAndTheBeginTierAreNotCounted) {
    Run();
    EXPECT_FALSE(
        board::CountPracticeWin(Data(), Won(model::GameType::Hard, 30, model::GameType::Level)));
    EXPECT_FALSE(
        board::CountPracticeWin(Data(), Won(model::GameType::Hard, 30, model::GameType::Daily)));
    // Here the mode would count, so it is the tier alone that keeps the game out.
    EXPECT_FALSE(board::CountPracticeWin(Data(), Won(model::GameType::Begin, 30)));
    // Looks through all four tiers, so a game counted under the wrong one would show up too.
    for (int tier = 0; tier < 4; ++tier) EXPECT_EQ(Shown(tier), (Row{"0", "0:0", "0:0"})) << tier;
}

TEST_F(StatisticsPage, ResettingHardThroughTheDialogLeavesTheOtherTiers) {
    Run();
    for (model::GameType tier : {model::GameType::Easy, model::GameType::Mid, model::GameType::Hard,
                                 model::GameType::Expert}) {
        board::CountPracticeWin(Data(), Won(tier, 90));
    }
    platform::Automation bot(*engine_);
    ASSERT_TRUE(bot.Tap(std::string(kMenu) + "Bottom/Toggles/Statistics")) << bot.Error();
    bot.Wait(1);
    ASSERT_TRUE(TapInside(bot, engine_->Root(), std::string(kStatistics) + "Tiers/Hard_2"));
    engine_->RunFrames(2);
    EXPECT_EQ(Stats().model, 2);
    EXPECT_EQ(TextOf(Stats().s1), "1");
    ASSERT_TRUE(TapInside(bot, engine_->Root(), std::string(kStatistics) + "ResetBtn"));
    bot.Wait(1);
    daily::ResetStatisticsDialog* dialog = ShownScreen<daily::ResetStatisticsDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(TextOf(dialog->text).find("Hard"), std::string::npos) << TextOf(dialog->text);
    ASSERT_TRUE(TapInside(bot, dialog->GetNode(), "Content/ResetBtn"));
    bot.Wait(1);
    EXPECT_EQ(ShownScreen<daily::ResetStatisticsDialog>(), nullptr);
    EXPECT_EQ(Data().games[2], 0);
    // The best time goes back to its own marker for no win, while the count and the average go to
    // 0.
    EXPECT_EQ(Data().bestt[2], records::StatisticsData::kNoBestTime);
    EXPECT_EQ(Data().avgt[2], 0);
    EXPECT_EQ(Stats().model, 2) << "the page shows the same tier again";
    EXPECT_EQ(TextOf(Stats().s1), "0");
    // Comes after the checks of the Hard labels, because Shown puts other tiers on the page.
    for (int tier : {0, 1, 3}) EXPECT_EQ(Shown(tier), (Row{"1", "1:30", "1:30"})) << tier;
    // Cancel changes nothing.
    Stats().Flush(0);
    // The loop above left tier 3 on the labels. Both they and the selected tier return to 0, the
    // tier the dialog is opened for.
    Stats().model = 0;
    daily::ResetStatisticsDialog::Show(0);
    bot.Wait(1);
    ASSERT_NE(ShownScreen<daily::ResetStatisticsDialog>(), nullptr);
    ASSERT_TRUE(TapInside(bot, ShownScreen<daily::ResetStatisticsDialog>()->GetNode(),
                          "Content/CancelBtn"));
    bot.Wait(1);
    EXPECT_EQ(ShownScreen<daily::ResetStatisticsDialog>(), nullptr);
    EXPECT_EQ(Data().games[0], 1);
}

}  // namespace
