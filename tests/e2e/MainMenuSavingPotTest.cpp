// The saving pot from the main menu as the player sees it: the four tiers' buttons at the video
// counts around their thresholds, collecting at the highest rate reached, collecting below the
// minimum refused, and a whole run: lines finished on the play screen send coins to the pot,
// the menu's button wobbles, simulated videos raise the rate and the pot is emptied into the
// coins.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../board/PlayScene.h"
#include "MenuRunFixture.h"
#include "board/dialogs/FinishDialog.h"
#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "board/play/GameBoard.h"
#include "economy/CommonMod.h"
#include "economy/MiscConfig.h"
#include "economy/pot/SavingPotBtn.h"
#include "economy/pot/SavingPotDialog.h"
#include "economy/pot/SavingPotMod.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Palette.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"

namespace {

using economy::MiscConfig;
using economy::SavingPotDialog;
using economy::SavingPotMod;

// Both the tap in OpenDialog and the component lookup in MenuButton go through this one path, so
// moving or renaming the node in the menu breaks both.
constexpr const char* kPotButton = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/BG/Row/Pot";

// The helpers look the pot, the dialog and the menu's button up anew on every call and keep no
// pointers, so a test can go on using them after a dialog closes or the player returns from a
// game. Run() has to come first: Coins(), Pot() and MenuButton() dereference what they find
// without a check.
class MainMenuSavingPot : public e2e::MenuRun {
  protected:
    int Coins() { return economy::CommonMod::Ins()->GetItemAmount(economy::ItemType::Coin); }
    SavingPotMod& Pot() { return *SavingPotMod::Ins(); }
    SavingPotDialog* Dialog() { return ShownScreen<SavingPotDialog>(); }
    economy::SavingPotBtn& MenuButton() {
        return *engine_->Root()->Find(kPotButton)->GetComponent<economy::SavingPotBtn>();
    }
    // Returns void because the ASSERT macros leave the function with a plain return; the same
    // holds for WatchVideo.
    void OpenDialog(platform::Automation& bot) {
        ASSERT_TRUE(bot.Tap(kPotButton)) << bot.Error();
        bot.Frames(2);
        ASSERT_NE(Dialog(), nullptr) << "the pot button opens the dialog";
        // The menu and the button both answer the click; one dialog opens.
        EXPECT_EQ(engine_->Root()->GetComponentsInChildren<SavingPotDialog>(false).size(), 1u);
    }
    // One video from the first video button shown, closed after `seconds` (5.5: watched to
    // the end).
    void WatchVideo(platform::Automation& bot, double seconds = 5.5) {
        SavingPotDialog& dialog = *Dialog();
        // Tried from the lowest tier up. A tier that already offers collecting has its video
        // button hidden and is passed over: with thresholds 0, 3, 6 and 10 and no video watched
        // yet, x1 shows its collect button, so the tap lands on the x2 video button.
        for (auto* button : {&dialog.adBtn, &dialog.ad2Btn, &dialog.ad3Btn, &dialog.ad5Btn}) {
            if (!(*button)->GetNode()->ActiveInHierarchy()) continue;
            ASSERT_TRUE(TapInside(bot, (*button)->GetNode(), ""));
            bot.Wait(seconds);
            ASSERT_TRUE(bot.Tap("ShellAdvert/Card/Close")) << bot.Error();
            bot.Frames(2);
            return;
        }
        // Reached when no tier is left to unlock, for example at 10 videos with a top threshold of
        // 10.
        FAIL() << "no video button shown";
    }
    // What a tier's buttons show: "video", "collect", "grey" (a collect button not usable).
    static std::string Tier(const platform::Ref<platform::Button>& video,
                            const platform::Ref<platform::Button>& collect, platform::Color grey) {
        // Each button's own switch is read, whatever its parents' state. Both on gives
        // "video+collect" or "video+grey" and both off gives an empty string, none of which a test
        // expects, so a wrong pair shows up in the comparison's message.
        const bool offersVideo = video->GetNode()->ActiveSelf();
        const bool offersCollect = collect->GetNode()->ActiveSelf();
        std::string shown = offersVideo ? "video" : "";
        if (offersCollect) {
            const bool usable = collect->Interactable();
            const bool looksGrey = collect->TargetGraphic()->GetColor() == grey;
            // The two flags must be opposites. A usable button in grey, or an unusable one in its
            // normal colour, returns a text that equals no expected tier and so fails the caller's
            // comparison.
            if (usable == looksGrey) return "grey and usable disagree";
            shown += std::string(shown.empty() ? "" : "+") + (usable ? "collect" : "grey");
        }
        return shown;
    }
    // Counts lines, not occurrences: a line holding the fragment twice adds one. If the file can't
    // be opened, the first read fails and the result is 0.
    int AnalyticsLinesWith(const std::string& fragment) {
        std::ifstream in(dataDir_ / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // In the order x1, x2, x3, x5, the same as Case::tiers, so the two vectors compare directly.
    std::vector<std::string> Tiers() {
        SavingPotDialog& d = *Dialog();
        return {
            Tier(d.adBtn, d.freeBtn, d.greyBtnColor), Tier(d.ad2Btn, d.free2Btn, d.greyBtnColor),
            Tier(d.ad3Btn, d.free3Btn, d.greyBtnColor), Tier(d.ad5Btn, d.free5Btn, d.greyBtnColor)};
    }
};

TEST_F(MainMenuSavingPot, EachTiersButtonsAtTheCountsAroundItsThreshold) {
    Run();
    // Fixes the thresholds the table below is written for, so the expected rows and the "/3" and
    // "/10" texts don't depend on other settings.
    MiscConfig::LoadFromText(
        R"([{"Key":"MaxAdCountNormal","Value":0},{"Key":"MaxAdCount2","Value":3},)"
        R"({"Key":"MaxAdCount3","Value":6},{"Key":"MaxAdCount5","Value":10}])");
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    OpenDialog(bot);
    struct Case {
        int videos;
        std::vector<std::string> tiers;  // x1, x2, x3, x5
    };
    // Each threshold is met exactly and from just below. A tier offers a video until its count is
    // reached, collects while it is the highest one reached, and turns grey after that. With 5
    // videos, 3 <= 5 < 6: x2 collects, x1 is grey, x3 and x5 still ask for videos.
    const std::vector<Case> cases = {
        {0, {"collect", "video", "video", "video"}}, {2, {"collect", "video", "video", "video"}},
        {3, {"grey", "collect", "video", "video"}},  {4, {"grey", "collect", "video", "video"}},
        {5, {"grey", "collect", "video", "video"}},  {6, {"grey", "grey", "collect", "video"}},
        {9, {"grey", "grey", "collect", "video"}},   {10, {"grey", "grey", "grey", "collect"}},
        {14, {"grey", "grey", "grey", "collect"}},
    };
    for (const Case& c : cases) {
        // The count is written straight into the pot while the dialog is open, so SetAdCount() is
        // called to bring the buttons and texts up to date before they are read.
        Pot().AdCount = c.videos;
        Dialog()->SetAdCount();
        EXPECT_EQ(Tiers(), c.tiers) << c.videos << " videos";
        // The count isn't capped at the threshold: 14 videos read "14/3" and "14/10".
        EXPECT_EQ(Dialog()->adCount2Text->GetText(), std::to_string(c.videos) + "/3");
        EXPECT_EQ(Dialog()->adCount5Text->GetText(), std::to_string(c.videos) + "/10");
    }
}

TEST_F(MainMenuSavingPot, CollectingAtTimesThreeEmptiesThePotIntoTheCoins) {
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    Pot().AddMoney(200);
    // Exactly the x3 threshold, set before the dialog opens. The labels still show each tier's own
    // payout, whichever is reached: 200 * 2 = 400, 200 * 3 = 600, 200 * 5 = 1000.
    Pot().AdCount = MiscConfig::MaxAdCount3();
    OpenDialog(bot);
    EXPECT_EQ(Dialog()->moneyText->GetText(), "200");
    EXPECT_EQ(Dialog()->count2Text->GetText(), "+400");
    EXPECT_EQ(Dialog()->count3Text[0]->GetComponent<platform::Text>()->GetText(), "+600");
    EXPECT_EQ(Dialog()->count5Text[0]->GetComponent<platform::Text>()->GetText(), "+1000");
    bot.Wait(1.2);
    EXPECT_NEAR(Dialog()->progressImg->FillAmount(), 0.2f, 1e-4) << "200 of 1000";

    // The x2 button is grey once x3 is reached: a tap on it gives nothing.
    ASSERT_TRUE(TapInside(bot, Dialog()->free2Btn->GetNode(), ""));
    bot.Frames(2);
    EXPECT_EQ(Pot().SavedMoney, 200);

    const int before = Coins();
    ASSERT_TRUE(TapInside(bot, Dialog()->free3Btn->GetNode(), ""));
    bot.Frames(2);
    EXPECT_EQ(Coins(), before + 600);
    EXPECT_EQ(Pot().SavedMoney, 0);
    // Collecting uses up the videos as well as the money, so the rate falls back to x1, as the
    // tiers read below confirm. The dialog stays open after the payout, which is why it can still
    // be read.
    EXPECT_EQ(Pot().AdCount, 0);
    EXPECT_EQ(ShownBanner(), text::LocalizedUtil::T(text::LString::UI_Get_Coins, {"600"}));
    EXPECT_EQ(Dialog()->moneyText->GetText(), "0");
    EXPECT_EQ(Tiers(), (std::vector<std::string>{"collect", "video", "video", "video"}));
    EXPECT_FALSE(MenuButton().Wobbling());
}

TEST_F(MainMenuSavingPot, CollectingBelowTheMinimumIsRefusedAndKeepsThePot) {
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    // Must stay below MinSavingPot(), which this test doesn't set itself; with a configured
    // minimum under 50 the tap would no longer be refused.
    Pot().AddMoney(50);
    OpenDialog(bot);
    const int before = Coins();
    ASSERT_TRUE(TapInside(bot, Dialog()->freeBtn->GetNode(), ""));
    bot.Frames(2);
    EXPECT_EQ(ShownBanner(), text::LocalizedUtil::T(text::LString::UI_SAVINGPOTDIALOG_CHECKMONEY,
                                                    {std::to_string(MiscConfig::MinSavingPot())}));
    EXPECT_EQ(Pot().SavedMoney, 50);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Dialog()->tip->GetText(),
              text::LocalizedUtil::T(text::LString::UI_SAVINGPOTDIALOG_ONUISHOW,
                                     {std::to_string(MiscConfig::MinSavingPot())}));
}

// The whole way: lines finished on the play screen until coins have flown to the pot, the
// menu's button wobbling from the minimum on, three simulated videos, the payout at x2.
TEST_F(MainMenuSavingPot, LinesFillThePotThenVideosRaiseTheRateAndThePlayerCollects) {
    pixelWidth_ = 540;
    Run();
    // A low minimum, so a few games' lines reach it.
    MiscConfig::LoadFromText(R"([{"Key":"MinSavingPot","Value":10}])");
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    const std::vector<int> fullGrid(25, 1);  // every line is one stroke
    // The minimum is checked between games only, so the pot can end above it. The later checks
    // therefore use the amount measured, not the minimum of 10.
    for (int game = 0; game < 8 && Pot().SavedMoney < MiscConfig::MinSavingPot(); ++game) {
        board::GameBoard::Show(board::testing::GameOf(fullGrid, model::GameType::Begin));
        bot.Wait(0.5);
        ASSERT_NE(board::GameBoard::Ins(), nullptr);
        board::BlockManager& grid = *board::GameBoard::Ins()->CurrentBlockManager();
        for (int row = 0; row < 5; ++row) {
            platform::Vec2 from = grid.CellAt(row, 0)->GetNode()->CanvasCenter();
            platform::Vec2 to = grid.CellAt(row, 4)->GetNode()->CanvasCenter();
            // The stroke ends 12 units beyond the centre of the row's last cell, so it doesn't
            // stop short of that cell.
            to.x += 12;
            bot.Drag(from, to, 6);
            // Outlasts the coins' flight by 0.2 seconds, so one line's coins have landed before
            // the next stroke and before the loop reads the pot.
            bot.Wait(board::GameBoard::kCoinFlightSeconds + 0.2);
            if (game == 0 && row == 2) {
                EXPECT_TRUE(bot.Screenshot(ScreenshotPath("pot-lines")));
            }
        }
        // The win's finish sequence, then home; the finish may show an interstitial advert
        // now and then, closed once it lets itself be.
        bot.Wait(6);
        ASSERT_NE(ShownScreen<board::FinishDialog>(), nullptr) << "game " << game << " won";
        // Each round taps home if the finish dialog is up, waits, then tries to close an advert.
        // The results of both taps are ignored because either target may be absent; the assertion
        // after the loop decides. Five rounds at most, so a stuck screen ends in a failure, not an
        // endless loop.
        for (int tap = 0; tap < 5 && board::GameBoard::Ins() != nullptr; ++tap) {
            if (board::FinishDialog* finish = ShownScreen<board::FinishDialog>()) {
                TapInside(bot, finish->GetNode(), "Buttons/HomeBtn");
            }
            bot.Wait(6);
            bot.Tap("ShellAdvert/Card/Close");
            bot.Frames(2);
        }
        ASSERT_EQ(board::GameBoard::Ins(), nullptr) << "back on the menu";
    }
    const int pot = Pot().SavedMoney;
    ASSERT_GE(pot, MiscConfig::MinSavingPot()) << "finished lines sent coins to the pot";
    // Coins arrive in whole lines' worth, so a remainder would mean a line was paid in part.
    EXPECT_EQ(pot % board::GameBoard::kPotCoinsPerLine, 0);
    EXPECT_TRUE(MenuButton().Wobbling());
    EXPECT_EQ(MenuButton().moneyText->GetText(), std::to_string(pot));
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("pot-menu")));

    OpenDialog(bot);
    WatchVideo(bot, 2);
    EXPECT_EQ(ShownBanner(), text::LocalizedUtil::T(text::LString::AD_NOT_FINISH));
    EXPECT_EQ(Pot().AdCount, 0) << "a video closed early is not counted";
    // The early close left the count at 0, so it takes the full threshold of watched videos to
    // reach x2.
    for (int video = 0; video < MiscConfig::MaxAdCount2(); ++video) WatchVideo(bot);
    EXPECT_EQ(Pot().AdCount, MiscConfig::MaxAdCount2());
    EXPECT_EQ(Tiers(), (std::vector<std::string>{"grey", "collect", "video", "video"}));
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("pot-dialog")));

    const int before = Coins();
    ASSERT_TRUE(TapInside(bot, Dialog()->free2Btn->GetNode(), ""));
    bot.Frames(2);
    // Videos raise the rate but leave the amount alone, so the payout is twice the sum read on the
    // menu before the dialog opened.
    EXPECT_EQ(Coins(), before + 2 * pot);
    EXPECT_EQ(Pot().SavedMoney, 0);
    EXPECT_EQ(Pot().AdCount, 0);
    EXPECT_FALSE(MenuButton().Wobbling());
    EXPECT_EQ(MenuButton().moneyText->GetText(), "0");

    // The figures follow from the steps above and need MaxAdCount2() to be 3: one video closed
    // early plus three watched make 4 clicks but 3 finishes, 4 + 3 = 7 lines. The quotes inside a
    // fragment make it match the whole JSON string, not a longer name containing it.
    EXPECT_EQ(AnalyticsLinesWith("\"OpenCount\""), 1);
    EXPECT_EQ(AnalyticsLinesWith("Ad_Reward_PiggyBank_Click"), 4);
    EXPECT_EQ(AnalyticsLinesWith("Ad_Reward_PiggyBank_Finish"), 3);
    EXPECT_EQ(AnalyticsLinesWith("\"SavingPotGetCoin\""), 7) << "4 clicks and 3 finishes";
    EXPECT_EQ(AnalyticsLinesWith("\"AdReceive\":\"2\""), 1);
}

}  // namespace
