// Playing the daily challenge from the main menu: the once-a-day report, the return after a
// won day (the picture's flight into its cell, the first win's 30 coins, nothing the second
// time), the level widget's strength price, and a whole win of today's puzzle started from
// the calendar and played by strokes on the real play screen.
#include <gtest/gtest.h>

#include <fstream>

#include "DailyRun.h"
#include "board/dialogs/FinishDialog.h"
#include "board/dialogs/WinRecording.h"
#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "board/play/GameBoard.h"
#include "client/EventManager.h"
#include "client/services/StatEvent.h"
#include "economy/StrengthDialog.h"
#include "economy/StrengthMod.h"
#include "foundation/ui/UIMod.h"
#include "json/JObject.h"
#include "levels/ModData.h"

namespace {

using daily::testing::DailyRun;
using daily::testing::LocalUnix;

// Plays daily puzzles through the real main menu and checks what a start and a win leave behind in
// the records, the coins, the calendar cell and the analytics log. A test sets frame time or
// screen width before Run(), then acts either by taps through Automation or by raising the daily
// return event itself. Frames have to pass between an action and its checks, as screens open,
// close and animate over several of them. The records, the clock and the log carry over from step
// to step, so the order within a test matters.
class DailyPlay : public DailyRun {
  protected:
    // LevelPass reports in the shell's analytics log, and the days they name.
    std::vector<std::string> LevelPassDays() {
        // The log is read from its start on every call, so the result holds the reports of the
        // whole test so far, in the order written.
        std::ifstream in(dataDir_ / "analytics.jsonl");
        std::vector<std::string> days;
        for (std::string line; std::getline(in, line);) {
            const json::JToken event = json::JObject::OptParse(line);
            if (event["event"].OptString("") != client::StatEvent::LevelPass._id) continue;
            // The day is the name of the event's parameter, not its value, so the keys are
            // collected. They read "2024-03-07", padded with zeros, unlike the cell names such as
            // "2024/3/7".
            for (const std::string& key : event["params"].AsObject().Keys()) days.push_back(key);
        }
        return days;
    }
    board::GameBoard* PlayScreen() { return ShownScreen<board::GameBoard>(); }
    void LeavePlayScreen() {
        ASSERT_NE(PlayScreen(), nullptr);
        // The closing needs frames to take effect. A failed ASSERT in a helper like this ends the
        // helper and not the test that called it.
        foundation::ModMenu::Ins()->Back(true);
        engine_->RunFrames(2);
        ASSERT_EQ(PlayScreen(), nullptr);
    }
    void StartSelected(platform::Automation& bot) {
        ASSERT_TRUE(TapCalendar(bot, "StartBtn"));
        engine_->RunFrames(3);
    }
    void Select(const std::string& day) {
        // The day must be spelled as the cell is named and lie in the month shown. Otherwise the
        // index is -1, and the check stops here before CellToggle is asked for it.
        const int index = IndexOf(day);
        ASSERT_GE(index, 0) << day;
        CellToggle(index).SetIsOn(true);
    }
    // A won day's return as the finish dialog's continue raises it.
    void ReturnWith(std::shared_ptr<const platform::Sprite> picture) {
        // The event is raised without a finish dialog, so the test must have recorded the win and
        // set isFirstWin beforehand.
        client::EventManager::DailyFnish().Trigger({picture});
    }
    std::shared_ptr<const platform::Sprite> PictureOf(int year, int month, int day) {
        auto game = levels::ModData::Ins()->BuildDailyGame({year, month, day});
        if (!game) return nullptr;
        // The atlas is chosen by the puzzle's tier, and the sprite inside it is named by the
        // decimal textureId. A day without a puzzle or a tier without an atlas gives null, which
        // callers must check before using the picture.
        auto atlas = levels::ModData::Ins()->GetLevelAtlas(game->_gameType);
        return atlas ? atlas->GetSprite(std::to_string(game->textureId)) : nullptr;
    }
};

TEST_F(DailyPlay, TodaysChallengeIsReportedOnceADayAndAPastDayNever) {
    Run();
    platform::Automation bot(*engine_);
    OpenDailyPage(bot);
    StartSelected(bot);
    ASSERT_NE(PlayScreen(), nullptr) << "today's day is selected at start";
    EXPECT_EQ(PlayScreen()->CurrentGame()._gameType2, model::GameType::Daily);
    EXPECT_EQ(Records().day, 7);
    EXPECT_EQ(LevelPassDays(), std::vector<std::string>{"2024-03-07"});
    LeavePlayScreen();
    Select("2024/3/7");
    StartSelected(bot);
    EXPECT_EQ(LevelPassDays().size(), 1u) << "the second start of the same day";
    LeavePlayScreen();
    Select("2024/3/2");
    StartSelected(bot);
    ASSERT_NE(PlayScreen(), nullptr);
    EXPECT_EQ(Records().day, 2);
    EXPECT_EQ(LevelPassDays().size(), 1u) << "a past day is never reported";
    LeavePlayScreen();
    // The next morning today's start is reported again, also from the lobby's widget.
    clock.Set(LocalUnix(2024, 3, 8, 9));
    // The widget sits on the lobby page while the daily page is in view, so the menu goes back to
    // Home and gets a second to settle before the tap.
    ASSERT_TRUE(bot.Tap(std::string(kMenu) + "Bottom/Toggles/Home")) << bot.Error();
    bot.Wait(1);
    ASSERT_TRUE(TapInside(bot, engine_->Root(),
                          std::string(kMenu) + "Panels/Strip/LobbyBoard/Challenges/Daily"));
    engine_->RunFrames(3);
    ASSERT_NE(PlayScreen(), nullptr);
    EXPECT_EQ(Records().day, 8);
    // The clock went from 10:00 on the 7th to 9:00 on the 8th, just 23 hours. The new report
    // therefore depends on the calendar date and not on a full day having passed.
    EXPECT_EQ(LevelPassDays(), (std::vector<std::string>{"2024-03-07", "2024-03-08"}));
    EXPECT_FALSE(Cal().tapDay.has_value()) << "the widget's start makes the calendar forget";
}

TEST_F(DailyPlay, AWonDayFliesItsPictureIntoItsCellAndOnlyTheFirstWinPays) {
    // Short frames, 20 to the second, let the test look at the flight while it is still under way.
    frameSeconds_ = 0.05;
    Run();
    platform::Automation bot(*engine_);
    Select("2024/3/5");
    const int coins = Coins();
    records::DataController& records = Records();
    // RecordDailyWin returns true for a day not yet won. The flag has to be stored before the
    // return is raised, because the payment checked below goes with it.
    records.isFirstWin = board::RecordDailyWin(records.DailyChallengeData(), 2024, 3, 5);
    ASSERT_TRUE(records.isFirstWin);
    auto picture = PictureOf(2024, 3, 5);
    ASSERT_NE(picture, nullptr);
    ReturnWith(picture);
    engine_->RunFrame();
    EXPECT_TRUE(Cal().thistog->IsOn()) << "the daily page comes into view";
    EXPECT_TRUE(Cal().Flying());
    daily::InitDay& cell = Cell(IndexOf("2024/3/5"));
    // At 0.8 seconds the flying picture is visible and the cell's own is still hidden. Two seconds
    // later the two have swapped.
    bot.Wait(0.8);
    EXPECT_TRUE(Cal().lastPic->GetNode()->ActiveSelf()) << "the picture is on its way";
    EXPECT_FALSE(cell.backGround->GetNode()->ActiveSelf());
    bot.Wait(2);
    EXPECT_FALSE(Cal().Flying());
    EXPECT_FALSE(Cal().lastPic->GetNode()->ActiveSelf());
    EXPECT_TRUE(cell.backGround->GetNode()->ActiveSelf());
    EXPECT_TRUE(cell.backGround->Enabled());
    EXPECT_EQ(cell.backGround->Region().texture, platform::RegionOf(*picture).texture);
    // Won days over the days of the month: one win in March gives 1/31.
    EXPECT_EQ(TextOf(Cal().pro), "1/31");
    EXPECT_EQ(Coins(), coins + 30);
    // Won again: the month's count stays and nothing is paid.
    records.isFirstWin = board::RecordDailyWin(records.DailyChallengeData(), 2024, 3, 5);
    EXPECT_FALSE(records.isFirstWin);
    ReturnWith(picture);
    bot.Wait(3);
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_EQ(TextOf(Cal().pro), "1/31");
}

TEST_F(DailyPlay, TheLevelWidgetCostsFiveStrengthAndWithFourOpensTheStrengthDialog) {
    Run();
    platform::Automation bot(*engine_);
    economy::StrengthMod& strength = *economy::StrengthMod::Ins();
    // Leaves 4, one short of the price, so the tap on the widget has to be refused.
    strength.UseStrength(nullptr, economy::StrengthMod::MaxStrength - 4);
    const std::string widget = std::string(kMenu) + "Panels/Strip/LobbyBoard/Challenges/Level";
    ASSERT_TRUE(TapInside(bot, engine_->Root(), widget));
    engine_->RunFrames(3);
    EXPECT_NE(ShownScreen<economy::StrengthDialog>(), nullptr);
    EXPECT_EQ(PlayScreen(), nullptr);
    // A refused start takes nothing.
    EXPECT_EQ(strength.Strength(), 4);
    foundation::ModMenu::Ins()->Back(true);
    engine_->RunFrames(2);
    // 4 + 1 is exactly the price, which shows that 5 is enough and that the start leaves 0.
    strength.RecoverStrength(1);
    // The two levels differ on purpose: the widget must start the highest one, 3, and move
    // curLevel there from 1.
    Records().SetData().curMaxLevel = 3;
    Records().SetData().curLevel = 1;
    ASSERT_TRUE(TapInside(bot, engine_->Root(), widget));
    engine_->RunFrames(3);
    ASSERT_NE(PlayScreen(), nullptr);
    EXPECT_EQ(PlayScreen()->CurrentGame()._gameType2, model::GameType::Level);
    EXPECT_EQ(Records().SetData().curLevel, 3);
    EXPECT_EQ(strength.Strength(), 0);
}

TEST_F(DailyPlay, WinningTodaysPuzzleFromTheCalendarPutsItsPictureInItsCellAndPays30Coins) {
    pixelWidth_ = 540;
    frameSeconds_ = 1.0 / 30;
    Run();
    platform::Automation bot(*engine_);
    OpenDailyPage(bot);
    const int coins = Coins();
    StartSelected(bot);
    board::GameBoard* screen = PlayScreen();
    ASSERT_NE(screen, nullptr);
    bot.Wait(1);
    // A copy, so the solution walked below stays the same while the strokes change the screen's
    // own game. The grid is a reference and must not be used once the screen has closed.
    const model::GameData game = screen->CurrentGame();
    board::BlockManager& grid = *screen->CurrentBlockManager();
    // One stroke along every run of the solution, released a little past its last cell.
    for (int row = 0; row < game._size; ++row) {
        for (int column = 0; column < game._size;) {
            if (!game._answer.At(row, column)) {
                ++column;
                continue;
            }
            // Finds the end of the run that starts here. In a row "##.##" the first run is 0 to 1,
            // column 2 is skipped, and the second run is 3 to 4.
            int last = column;
            while (last + 1 < game._size && game._answer.At(row, last + 1)) ++last;
            platform::Vec2 from = grid.CellAt(row, column)->GetNode()->CanvasCenter();
            platform::Vec2 to = grid.CellAt(row, last)->GetNode()->CanvasCenter();
            // A third of a cell to the right of the centre is still short of the cell's edge, and
            // it gives a run of a single cell some movement too.
            to.x += grid.CellAt(row, last)->GetNode()->CanvasBounds().w / 3;
            // The last argument grows with the run: 2 for one cell, 6 for five.
            bot.Drag(from, to, last - column + 2);
            engine_->RunFrame();
            column = last + 1;
        }
    }
    // Looks every quarter second for at most 10 seconds and stops as soon as the dialog is there,
    // since the time from the last stroke to the dialog is not fixed here.
    for (int i = 0; i < 40 && ShownScreen<board::FinishDialog>() == nullptr; ++i) bot.Wait(0.25);
    board::FinishDialog* finish = ShownScreen<board::FinishDialog>();
    ASSERT_NE(finish, nullptr) << "the puzzle is solved";
    bot.Wait(3);
    ASSERT_TRUE(finish->WinRecorded());
    // Taken before Continue is tapped, because the dialog is not to be touched after that while
    // the picture is still compared with the cell.
    const auto picture = finish->Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(Records().isFirstWin);
    ASSERT_TRUE(TapInside(bot, finish->GetNode(), "Buttons/ContinueBtn"));
    bot.Wait(4);
    EXPECT_EQ(PlayScreen(), nullptr);
    daily::InitDay& cell = Cell(IndexOf("2024/3/7"));
    EXPECT_TRUE(cell.backGround->Enabled());
    EXPECT_TRUE(cell.backGround->GetNode()->ActiveSelf());
    EXPECT_EQ(cell.backGround->Region().texture, platform::RegionOf(*picture).texture);
    // Sprites of one atlas share a texture, so the position inside it is compared as well to tell
    // this picture from its neighbours.
    EXPECT_EQ(cell.backGround->Region().source.x, platform::RegionOf(*picture).source.x);
    EXPECT_EQ(cell.backGround->Region().source.y, platform::RegionOf(*picture).source.y);
    EXPECT_FALSE(cell.coinObj->ActiveSelf());
    EXPECT_EQ(TextOf(Cal().pro), "1/31");
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_TRUE(Day(2024, 3, 7).isComplated);
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("daily-won-today")));
}

}  // namespace
