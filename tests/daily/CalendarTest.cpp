// The daily page's calendar on the real main menu: where the days of a month fall, which can
// be chosen at the pinned time, the month's progress and trophy, won and started days, the
// six-month navigation limit and the welcome dialog of the first visit.
#include <gtest/gtest.h>

#include "DailyRun.h"
#include "daily/DailyWelcomeDialog.h"
#include "platform/ui/Graphic.h"

namespace {

using daily::testing::DailyRun;
using daily::testing::LocalUnix;

class Calendar : public DailyRun {};

struct GridCase {
    int year, month, lead, days;
};

TEST_F(Calendar, DaysFallInMondayFirstRowsWithBlankCellsAroundTheMonth) {
    Run();
    const GridCase cases[] = {
        {2024, 3, 4, 31}, {2024, 9, 6, 30}, {2024, 2, 3, 29}, {2023, 2, 2, 28}, {2024, 4, 0, 30}};
    // The months are shown one after another on the same page, so cells that held a day in one
    // month must be fully reset when they turn blank in the next.
    for (const GridCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        ShowMonth(c.year, c.month);
        const int cells = static_cast<int>(Cal().toggles.size());
        // The longest layout is a 31-day month starting on a Sunday: 6 blank cells and 31 days
        // make 37.
        ASSERT_GE(cells, 37);
        for (int i = 0; i < cells; ++i) {
            // With a lead of 4, cell 4 is day 1 and cell 34 is day 31; cell 3 gives 0 and cell 35
            // gives 32, both outside the month.
            const int day = i - c.lead + 1;
            if (day < 1 || day > c.days) {
                EXPECT_EQ(CellName(i), "blank") << i;
                EXPECT_FALSE(CellToggle(i).Interactable()) << i;
                EXPECT_FALSE(Cell(i).coinObj->ActiveSelf()) << i;
                // The number of a blank cell is hidden by a fully transparent colour.
                EXPECT_EQ(Cell(i).tDay->GetColor().a, 0.0f) << i;
            } else {
                EXPECT_EQ(CellName(i), daily::DayName(c.year, c.month, day)) << i;
                EXPECT_EQ(TextOf(Cell(i).tDay), std::to_string(day));
            }
        }
        EXPECT_EQ(TextOf(Cal().pro), "0/" + std::to_string(c.days));
    }
    ShowMonth(2024, 3);
    EXPECT_EQ(CellName(4), "2024/3/1");
    EXPECT_EQ(CellName(34), "2024/3/31");
    EXPECT_EQ(TextOf(Cal().Tdate), "March 2024");
}

TEST_F(Calendar, TodayIsSelectedAtStartAndADayCanBeChosenOnceTheClockReachesItsTimeOfDay) {
    Run();
    EXPECT_EQ(Cal().tapDay, std::optional<std::string>("2024/3/7"));
    // March 2024 has 4 leading blanks, so the 7th sits in cell 4 + 7 - 1 = 10.
    EXPECT_EQ(Cal().iTog, 10);
    EXPECT_TRUE(CellToggle(10).IsOn());
    for (int day = 1; day <= 31; ++day) {
        // The same lead of 4 puts day 1 in cell 4, hence 3 + day.
        const int i = 3 + day;
        EXPECT_EQ(CellToggle(i).Interactable(), day <= 7) << day;
        EXPECT_EQ(Cell(i).coinObj->ActiveSelf(), day <= 7) << day;
    }
    // The calendar keeps the time of day it started with: the 8th opens at 10:00 on the 8th.
    clock.Set(LocalUnix(2024, 3, 8, 9, 59));
    // The clock was moved underneath the page, so the cells are worked out again before they are
    // read. Cell 11 is the 8th, and one minute before 10:00 it must still be closed.
    Cal().FF();
    EXPECT_FALSE(CellToggle(11).Interactable());
    clock.Set(LocalUnix(2024, 3, 8, 10, 0));
    Cal().FF();
    EXPECT_TRUE(CellToggle(11).Interactable());
    // A month wholly ahead is grey and can be chosen nowhere.
    ShowMonth(2024, 4);
    for (int i = 0; i < static_cast<int>(Cal().toggles.size()); ++i) {
        EXPECT_FALSE(CellToggle(i).Interactable()) << i;
    }
}

TEST_F(Calendar, TheTrophyTurnsGoldOnlyWhenEveryDayOfTheMonthIsWon) {
    Run();
    auto& months = Records().DailyChallengeData().monthData;
    // The count of won days is set directly, under a key without a leading zero. April 2024 has 30
    // days, so 29 is one short of gold.
    months["2024-4"] = 29;
    ShowMonth(2024, 4);
    EXPECT_EQ(TextOf(Cal().pro), "29/30");
    EXPECT_EQ(Cal().Trophy->SpritePath(), "Atlas/Daily#silver-4");
    months["2024-4"] = 30;
    // The month is shown again because the progress text and the trophy are checked as drawn from
    // the changed count.
    ShowMonth(2024, 4);
    EXPECT_EQ(TextOf(Cal().pro), "30/30");
    EXPECT_EQ(Cal().Trophy->SpritePath(), "Atlas/Daily#gold-4");
    EXPECT_TRUE(Cal().Trophy->HasSprite());
}

TEST_F(Calendar, AWonDayShowsItsPictureAndAStartedDayItsProgress) {
    Run();
    // The 5th is won and the 6th only begun, both before the pinned today, so the two looks can be
    // compared on one page.
    Records().DailyChallengeData().DayDataisComplatedChange(2024, 3, 5, true);
    Day(2024, 3, 6).pro = 0.4f;
    Cal().FF();
    daily::InitDay& won = Cell(IndexOf("2024/3/5"));
    EXPECT_TRUE(won.backGround->Enabled());
    EXPECT_TRUE(won.backGround->HasSprite());
    // A won day gives up its number and its coin for the picture and takes the frame; a started
    // day keeps its coin and the circle and adds the progress ring's fill.
    EXPECT_FALSE(won.tDay->GetNode()->ActiveSelf());
    EXPECT_FALSE(won.coinObj->ActiveSelf());
    EXPECT_EQ(won.choose->SpritePath(), won.frame);
    daily::InitDay& started = Cell(IndexOf("2024/3/6"));
    EXPECT_FALSE(started.backGround->Enabled());
    EXPECT_TRUE(started.pro1->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(started.pro2->FillAmount(), 0.4f);
    EXPECT_TRUE(started.coinObj->ActiveSelf());
    EXPECT_EQ(started.choose->SpritePath(), started.circle);
}

TEST_F(Calendar, LastMonthGoesSixMonthsBackFromTheSelectedDayAndTheSeventhPressDoesNothing) {
    Run();
    platform::Automation bot(*engine_);
    OpenDailyPage(bot);
    for (int press = 1; press <= 7; ++press) {
        ASSERT_TRUE(TapCalendar(bot, "Nav/LastBtn"));
        engine_->RunFrames(2);
        // The offset counts months from the centre month, one less for each press, and stops at
        // -6. The seventh press therefore leaves it where the sixth put it.
        EXPECT_EQ(Cal().offset, -std::min(press, 6)) << press;
    }
    EXPECT_EQ(TextOf(Cal().Tdate), "September 2023");
    EXPECT_FALSE(Cal().tapDay.has_value()) << "the selected day is not in the month shown";
    // Choosing a day there makes its month the centre: six more months back are open.
    CellToggle(10).SetIsOn(true);
    // September 2023 also starts on a Friday, so cell 10 is its 7th. Selecting it makes the shown
    // month the new zero, and both limits are measured from there.
    EXPECT_EQ(Cal().offset, 0);
    EXPECT_EQ(Cal().tapDay, std::optional<std::string>(CellName(10)));
    Cal().LastMonth();
    EXPECT_EQ(TextOf(Cal().Tdate), "August 2023");
    // Forward again: six months past the new centre, then no further.
    for (int press = 0; press < 9; ++press) Cal().NextMonth();
    // LastMonth left the offset at -1, so seven of the nine presses reach 6 and the last two
    // change nothing. Six months after September 2023 is March 2024.
    EXPECT_EQ(Cal().offset, 6);
    EXPECT_EQ(TextOf(Cal().Tdate), "March 2024");
}

TEST_F(Calendar, TheFirstVisitOfTheDailyPageOpensTheWelcomeDialogAndOnlyThatClearsFirstTip) {
    Run();
    platform::Automation bot(*engine_);
    EXPECT_TRUE(Records().SetData().firstTip) << "opening the menu alone clears nothing";
    ASSERT_TRUE(bot.Tap(std::string(kMenu) + "Bottom/Toggles/Calendar")) << bot.Error();
    bot.Wait(1);
    EXPECT_NE(ShownScreen<daily::DailyWelcomeDialog>(), nullptr);
    // The flag is already cleared while the dialog is still open, so it does not depend on the OK
    // button being pressed.
    EXPECT_FALSE(Records().SetData().firstTip);
    ASSERT_TRUE(
        TapInside(bot, ShownScreen<daily::DailyWelcomeDialog>()->GetNode(), "Content/OkBtn"));
    bot.Wait(1);
    EXPECT_EQ(ShownScreen<daily::DailyWelcomeDialog>(), nullptr);
    // Leaving for the home page and coming back makes a second visit within the same run.
    ASSERT_TRUE(bot.Tap(std::string(kMenu) + "Bottom/Toggles/Home")) << bot.Error();
    bot.Wait(1);
    ASSERT_TRUE(bot.Tap(std::string(kMenu) + "Bottom/Toggles/Calendar")) << bot.Error();
    bot.Wait(1);
    EXPECT_EQ(ShownScreen<daily::DailyWelcomeDialog>(), nullptr) << "only the first visit";
    // The help button opens it whenever asked.
    ASSERT_TRUE(TapInside(bot, engine_->Root(), std::string(kCalendar) + "TipBtn"));
    // firstTip is already false here, so the dialog shows that the button does not go by the flag.
    bot.Wait(1);
    EXPECT_NE(ShownScreen<daily::DailyWelcomeDialog>(), nullptr);
}

}  // namespace
