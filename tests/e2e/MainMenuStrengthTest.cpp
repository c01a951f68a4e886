// The main menu's strength counter and the strength dialog as the player sees them: the points
// held, the dialog's countdown, 15 points for a video watched to the end, all of them for 100
// coins, and the refusals, in each of the game's languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../records/PinnedClock.h"
#include "MenuRunFixture.h"
#include "economy/CommonMod.h"
#include "economy/StrengthDialog.h"
#include "economy/StrengthMod.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Text.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"

namespace {

using economy::StrengthMod;

constexpr const char* kCounter = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/Strength";
constexpr const char* kCountLabel = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/Strength/Label";
constexpr std::int64_t kNow = 1709800245;

// Two times run side by side. Points refill by the pinned clock, which moves only when a test
// advances it, while frames and bot.Wait move the engine's time, which drives adverts and label
// updates. The tests rest on a limit of 30 points and one point back every 180 s.
class MainMenuStrength : public e2e::MenuRun {
  protected:
    StrengthMod& Strength() { return *StrengthMod::Ins(); }
    int Coins() { return economy::CommonMod::Ins()->GetItemAmount(economy::ItemType::Coin); }
    void SetCoins(int amount) {
        economy::CommonMod::Ins()->ChangeItemAmount(economy::ItemType::Coin, amount - Coins());
    }
    // Leaves the player with `points`, the countdown started now.
    void SetPoints(int points) {
        // Filling up first gives a known start whatever was held; the rest is then spent. For 12
        // points that is 30 - 12 = 18. Spending from full is also what starts the countdown
        // afresh.
        Strength().RecoverStrength(StrengthMod::MaxStrength);
        Strength().UseStrength(nullptr, StrengthMod::MaxStrength - points);
    }
    std::string Shown() {
        platform::Node* label = engine_->Root()->Find(kCountLabel);
        // A missing label gives a readable mismatch instead of a crash.
        return label != nullptr ? label->GetComponent<platform::Text>()->GetText() : "(none)";
    }
    // The open strength dialog, or null.
    economy::StrengthDialog* Dialog() { return ShownScreen<economy::StrengthDialog>(); }
    void TapInDialog(platform::Automation& bot, const char* path) {
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_TRUE(TapInside(bot, Dialog()->GetNode(), path)) << path;
    }
    void OpenDialog(platform::Automation& bot) {
        ASSERT_TRUE(bot.Tap(kCounter)) << bot.Error();
        bot.Frames(2);
        ASSERT_NE(Dialog(), nullptr) << "a click on the counter opens the dialog";
    }
    // The video button, then the advert closed after `seconds` (5.5: watched to the end).
    void WatchVideo(platform::Automation& bot, double seconds) {
        TapInDialog(bot, "Content/VideoBtn");
        // The close button is tapped in either case; how long the advert ran before that decides
        // whether it pays.
        bot.Wait(seconds);
        ASSERT_TRUE(bot.Tap("ShellAdvert/Card/Close")) << bot.Error();
        bot.Frames(2);
    }
    int AnalyticsLinesWith(const std::string& fragment) {
        // Counts lines, not matches: a line holding the fragment twice adds one. A file that
        // cannot be opened gives 0.
        std::ifstream in(dataDir_ / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(in, line);)
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    // In place before the test body calls Run, so the program never starts on the real time. As a
    // member of this class it goes before the base destructor closes the engine.
    records::test_support::PinnedClock clock{kNow};
};

TEST_F(MainMenuStrength, CounterShowsThePointsAndSaysWhenThereIsNoNeedForTheDialog) {
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    ASSERT_NE(StrengthMod::Ins(), nullptr) << "the menu scene loads the strength module";
    EXPECT_EQ(Shown(), "30");
    ASSERT_TRUE(bot.Tap(kCounter)) << bot.Error();
    bot.Frames(2);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(ShownBanner(), text::LocalizedUtil::T(text::LString::Strength_Full));

    SetPoints(12);
    bot.Frames(1);
    EXPECT_EQ(Shown(), "12");
    // With 12 points the counter is not full, so the refusal that follows can only be due to the
    // free time.
    Strength().AddFreeTime(600);
    ASSERT_TRUE(bot.Tap(kCounter)) << bot.Error();
    bot.Frames(2);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(ShownBanner(), text::LocalizedUtil::T(text::LString::Strength_InFree));

    // The program's end saves the points; the next start, 1000 s later, shows 5 more.
    clock.Advance(1000);
    Run();
    // The first bot is bound to the engine that Run has just replaced, so a new one is needed.
    platform::Automation again(*engine_);
    again.Wait(0.6);
    EXPECT_EQ(Shown(), "17");
}

TEST_F(MainMenuStrength, VideoGivesFifteenPointsClosingTheDialogOnlyWhenFull) {
    frameSeconds_ = 0.05;  // the advert's countdown takes seconds
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    SetPoints(10);
    OpenDialog(bot);
    // The pinned clock has not moved since SetPoints, so the full 180 s are still shown.
    EXPECT_EQ(Dialog()->timeText->GetText(), "03:00");
    EXPECT_EQ(Dialog()->costText->GetText(), "100");
    EXPECT_EQ(Dialog()->adText->GetText(),
              text::LocalizedUtil::T(text::LString::UI_STRENGTHDIALOG_ONUISHOW, {"15"}));

    // Closed before the end: nothing.
    WatchVideo(bot, 2);
    EXPECT_EQ(Strength().Strength(), 10);
    ASSERT_NE(Dialog(), nullptr);
    // The click is logged when the video is asked for, the finish only when it was watched to the
    // end, so an early close raises just the first count.
    EXPECT_EQ(AnalyticsLinesWith("Ad_Reward_GetPower_Click"), 1);
    EXPECT_EQ(AnalyticsLinesWith("Ad_Reward_GetPower_Finish"), 0);

    WatchVideo(bot, 5.5);
    EXPECT_EQ(Strength().Strength(), 25);
    EXPECT_EQ(ShownBanner(),
              text::LocalizedUtil::T(text::LString::UI_STRENGTHDIALOG_ONVIDEOCLICK_1));
    ASSERT_NE(Dialog(), nullptr) << "not full: the dialog stays for another video";

    WatchVideo(bot, 5.5);
    // 25 + 15 would be 40; the limit holds it at 30.
    EXPECT_EQ(Strength().Strength(), 30) << "capped";
    EXPECT_EQ(ShownBanner(), text::LocalizedUtil::T(text::LString::UI_STRENGTHDIALOG_ONVIDEOCLICK));
    EXPECT_EQ(Dialog(), nullptr) << "full: the dialog closes";
    EXPECT_EQ(Shown(), "30");
    EXPECT_EQ(AnalyticsLinesWith("Ad_Reward_GetPower_Click"), 3);
    EXPECT_EQ(AnalyticsLinesWith("Ad_Reward_GetPower_Finish"), 2);
    // Five is the three clicks and two finishes counted above taken together.
    EXPECT_EQ(AnalyticsLinesWith(R"("GetStrength":"StrengthDialog")"), 5);
}

TEST_F(MainMenuStrength, FullRefillCostsAHundredCoinsAndIsRefusedWithFewer) {
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    SetPoints(20);
    // One coin short of the price: neither points nor coins may change, and the dialog stays open.
    SetCoins(99);
    OpenDialog(bot);
    TapInDialog(bot, "Content/FullBtn");
    bot.Frames(2);
    EXPECT_EQ(Strength().Strength(), 20);
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(ShownBanner(), text::LocalizedUtil::T(
                                 text::LString::GAME_GAMESCRIPTS_UI_GAMEBOARD_ONHINTTOGGLECLICK));
    ASSERT_NE(Dialog(), nullptr);

    // Exactly the price is accepted and leaves 0 coins.
    SetCoins(100);
    TapInDialog(bot, "Content/FullBtn");
    bot.Frames(2);
    EXPECT_EQ(Strength().Strength(), 30);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(ShownBanner(), text::LocalizedUtil::T(text::LString::UI_STRENGTHDIALOG_ONVIDEOCLICK));
    EXPECT_EQ(Dialog(), nullptr);
    bot.Frames(1);
    EXPECT_EQ(Shown(), "30");
}

TEST_F(MainMenuStrength, TheTimeLabelCountsDownToTheNextPointAndReadsZeroWhenItIsDue) {
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    SetPoints(28);
    OpenDialog(bot);
    clock.Advance(100);
    // Advancing the clock draws nothing by itself; the frames run here let the dialog read it
    // again. 180 - 100 = 80 s left, shown as 01:20.
    bot.Wait(1.1);
    EXPECT_EQ(Dialog()->timeText->GetText(), "01:20") << "the label follows the refill";
    struct Case {
        std::int64_t passed;
        const char* label;
    };
    // The label shows 180 minus the seconds passed. 121 leaves 59, which drops the minutes; 179
    // leaves 1, padded to 01s; 180 leaves 0, written without padding; 400 would give -220 and is
    // held at 0.
    for (const Case& c :
         {Case{0, "03:00"}, Case{121, "59s"}, Case{179, "01s"}, Case{180, "0s"}, Case{400, "0s"}}) {
        // Called directly and read back with no frame between, so the dialog's own update cannot
        // overwrite the label first.
        Dialog()->OnStrengthRecover(28, c.passed);
        EXPECT_EQ(Dialog()->timeText->GetText(), c.label) << c.passed;
    }
    TapInDialog(bot, "Content/CloseBtn");
    bot.Frames(2);
    EXPECT_EQ(Dialog(), nullptr);
}

// The dialog in each language, to look at.
struct Speaker {
    // Names both the screenshots and the test case, so it has to be unique and made of letters,
    // digits or underscores.
    const char* folder;
    // This goes into LANGUAGE and the next field into LANG, the variables SetDeviceLocale sets.
    const char* language;
    const char* lang;
    // Written out rather than looked up, so the title and redeem checks do not compare the text
    // table with itself.
    const char* title;
    const char* redeem;
};

class StrengthDialogLanguages : public MainMenuStrength,
                                public ::testing::WithParamInterface<Speaker> {};

TEST_P(StrengthDialogLanguages, ShowsItsTextsInThePlayersLanguage) {
    const Speaker& speaker = GetParam();
    // Has to precede Run, since the language is settled while the program starts.
    SetDeviceLocale(speaker.language, speaker.lang);
    pixelWidth_ = 540;
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    SetPoints(7);
    // 45 s of the first 180 are gone, which leaves 135 s, or 02:15.
    clock.Advance(45);
    OpenDialog(bot);
    bot.Wait(1.1);
    EXPECT_EQ(Dialog()->timeText->GetText(), "02:15");
    EXPECT_EQ(Dialog()->adText->GetText(),
              text::LocalizedUtil::T(text::LString::UI_STRENGTHDIALOG_ONUISHOW, {"15"}));
    platform::Node* title = Dialog()->GetNode()->Find("Content/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<platform::Text>()->GetText(), speaker.title);
    bot.Wait(0.4);
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath(std::string("strength-dialog-") + speaker.folder)));

    // The redeem panel as a dialog nests it: over the dimmer, slid in.
    TapInDialog(bot, "Content/CloseBtn");
    bot.Frames(2);
    platform::Node* group = engine_->Root()->CreateChild("SettingsCard");
    group->SetRectTransform(platform::RectTransform::Stretch());
    group->AddComponent<platform::Canvas>()->SetSortingOrder(500);
    ASSERT_NE(engine_->Templates().Instantiate("UI/BlackBg", group), nullptr);
    platform::Node* panel = engine_->Templates().Instantiate("UI/RedeemChoose", group);
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    // Gives the panel time to finish sliding in before the picture is taken.
    bot.Wait(0.7);
    platform::Node* placeholder = panel->Find("Entry/Placeholder");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetComponent<platform::Text>()->GetText(), speaker.redeem);
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath(std::string("redeem-panel-") + speaker.folder)));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StrengthDialogLanguages,
    ::testing::Values(Speaker{"en", "en", "en_US.UTF-8", "Strength", "Redeem Code"},
                      Speaker{"zh", "zh_CN", "zh_CN.UTF-8", "体力", "兑换码"},
                      Speaker{"zht", "zh_TW", "zh_TW.UTF-8", "體力", "兌換碼"}),
    [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
