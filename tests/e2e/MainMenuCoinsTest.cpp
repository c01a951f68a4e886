// The main menu's coin counter as the player sees it: the coins held, counted to every change,
// and the same amount at the next start of the program.
#include <gtest/gtest.h>

#include <string>

#include "MenuRunFixture.h"
#include "economy/CommonMod.h"
#include "economy/GetCoinDialog.h"
#include "foundation/util/NumberText.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"

namespace {

constexpr const char* kCounter = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/Coins";
constexpr const char* kCoinLabel = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/Coins/Label";

class MainMenuCoins : public e2e::MenuRun {
  protected:
    int Shown() {
        platform::Node* label = engine_->Root()->Find(kCoinLabel);
        EXPECT_NE(label, nullptr);
        if (label == nullptr) return -1;
        return foundation::NumberText::ParseInt(label->GetComponent<platform::Text>()->GetText())
            .value_or(-1);
    }
    // The open coin dialog, or null.
    economy::GetCoinDialog* Dialog() { return ShownScreen<economy::GetCoinDialog>(); }
    void TapInDialog(platform::Automation& bot, const char* path) {
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_TRUE(TapInside(bot, Dialog()->GetNode(), path)) << path;
    }
};

TEST_F(MainMenuCoins, CoinDialogGivesFiftyCoinsForAVideoWatchedToTheEnd) {
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    ASSERT_TRUE(bot.Tap(kCounter)) << bot.Error();
    bot.Frames(2);
    ASSERT_NE(Dialog(), nullptr) << "a click on the counter opens the dialog";
    EXPECT_EQ(Dialog()->coinCountText->GetText(), "+50");
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("coin-dialog")));

    // Closed before the end: nothing given, and the banner says why.
    TapInDialog(bot, "Content/GetBtn");
    bot.Wait(2);
    ASSERT_TRUE(bot.Tap("ShellAdvert/Card/Close")) << bot.Error();
    bot.Frames(2);
    EXPECT_EQ(ShownBanner(), text::LocalizedUtil::T("AD_NOT_FINISH"));
    EXPECT_EQ(economy::CommonMod::Ins()->GetItemAmount(economy::ItemType::Coin), 1000);
    ASSERT_NE(Dialog(), nullptr);

    TapInDialog(bot, "Content/GetBtn");
    bot.Wait(5.5);
    ASSERT_TRUE(bot.Tap("ShellAdvert/Card/Close")) << bot.Error();
    bot.Frames(2);
    EXPECT_EQ(economy::CommonMod::Ins()->GetItemAmount(economy::ItemType::Coin), 1050);
    EXPECT_EQ(Dialog(), nullptr) << "the dialog closes on the reward";
    bot.Wait(0.6);
    EXPECT_EQ(Shown(), 1050);

    // The close button closes it with nothing given.
    ASSERT_TRUE(bot.Tap(kCounter)) << bot.Error();
    bot.Frames(2);
    TapInDialog(bot, "Content/CloseBtn");
    bot.Frames(2);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(economy::CommonMod::Ins()->GetItemAmount(economy::ItemType::Coin), 1050);
}

TEST_F(MainMenuCoins, CounterShowsTheCoinsHeldAndFollowsChanges) {
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    ASSERT_NE(economy::CommonMod::Ins(), nullptr) << "the menu scene loads the item module";
    EXPECT_EQ(Shown(), economy::CommonMod::kStartAmount);

    economy::CommonMod::Ins()->ChangeItemAmount(economy::ItemType::Coin, -250);
    bot.Wait(0.25);
    EXPECT_GT(Shown(), 750) << "counting down, not jumping";
    EXPECT_LT(Shown(), 1000);
    bot.Wait(0.35);
    EXPECT_EQ(Shown(), 750);

    // The program's end saves the coins; the next start shows them.
    Run();
    platform::Automation again(*engine_);
    again.Wait(0.6);
    EXPECT_EQ(Shown(), 750);
}

}  // namespace
