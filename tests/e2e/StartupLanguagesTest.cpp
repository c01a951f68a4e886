// First runs on devices set to simplified and traditional Chinese: the language the device
// names, every label of the main menu in it and inside its box, and the client's texts,
// banner and waiting indicator reaching the player in that language.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "MenuRunFixture.h"
#include "client/ClientTexts.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"
#include "text/LanguageEnum.h"
#include "text/Localization.h"
#include "text/LocalizedUtil.h"
#include "text/TextHelper.h"
#include "widgets/CommonTip.h"
#include "widgets/WaitTip.h"

namespace {

using text::LanguageEnum;

constexpr const char* kBoard = "Menu/Group/MainBoard";
constexpr const char* kNewGame = "Panels/Strip/LobbyBoard/BG/Btn_NewGame";

struct Device {
    const char* name;
    const char* language;  // LANGUAGE
    const char* lang;      // LANG
    LanguageEnum expected;
    const char* gameName;  // the title the player reads
};

void PrintTo(const Device& device, std::ostream* out) {
    *out << device.name;
}

class FirstRunInChinese : public e2e::MenuRun, public ::testing::WithParamInterface<Device> {};

// A label is clipped when its laid-out text is larger than its box (a line cut short, or
// more lines than the box holds).
void ExpectInsideItsBox(platform::Text& label) {
    const platform::Vec2 box = label.GetNode()->Size();
    const platform::Vec2 text = label.PreferredSize();
    EXPECT_LE(text.x, box.x + 1) << label.GetNode()->Path() << ": \"" << label.GetText() << "\"";
    EXPECT_LE(text.y, box.y + 1) << label.GetNode()->Path() << ": \"" << label.GetText() << "\"";
}

bool HasCjk(const std::string& text) {
    // Every CJK ideograph is three bytes in UTF-8 starting with 0xE3..0xE9.
    for (unsigned char c : text) {
        if (c >= 0xE3 && c <= 0xE9) return true;
    }
    return false;
}

TEST_P(FirstRunInChinese, MainMenuTextsBannerAndWaitSpeakTheDeviceLanguage) {
    const Device& device = GetParam();
    SetDeviceLocale(device.language, device.lang);
    pixelWidth_ = 540;  // screenshots to look at
    frameSeconds_ = 0.05;
    Run();
    ASSERT_TRUE(Script(std::string("expect-node ") + kBoard + "\n"));
    EXPECT_EQ(text::Localization::Language(), device.expected);

    platform::Node* board = engine_->Root()->Find(kBoard);
    auto* title = board->Find("Panels/Strip/LobbyBoard/Title/Name")->GetComponent<platform::Text>();
    EXPECT_EQ(title->GetText(), device.gameName);
    int localized = 0;
    for (text::TextHelper* helper : board->GetComponentsInChildren<text::TextHelper>()) {
        auto* label = helper->GetNode()->GetComponent<platform::Text>();
        if (label == nullptr || !label->GetNode()->ActiveInHierarchy()) continue;
        SCOPED_TRACE(helper->Key);
        EXPECT_NE(label->GetText(), helper->Key);
        EXPECT_TRUE(HasCjk(label->GetText())) << label->GetText();
        ExpectInsideItsBox(*label);
        ++localized;
    }
    EXPECT_GT(localized, 3);
    const std::string menuShot = ScreenshotPath(std::string("first-run-") + device.name);
    ASSERT_TRUE(Script("screenshot " + menuShot + "\n"));
    EXPECT_GT(std::filesystem::file_size(menuShot), 0u);

    // The text lookup every layer calls now reaches the tables; the client's hooks reach the
    // banner and the indicator.
    const std::string notReady = text::LocalizedUtil::T("AD_NOT_READY");
    EXPECT_TRUE(HasCjk(notReady));
    EXPECT_EQ(text::LocalizedUtil::T("NO_SUCH_TEXT_KEY"), "NO_SUCH_TEXT_KEY");
    // Picture names are texts of the run too (the finish dialog and level choice show them).
    EXPECT_TRUE(HasCjk(text::LocalizedUtil::T("Mid1"))) << text::LocalizedUtil::T("Mid1");
    // The client's services (prices the store has not answered, the account screen) follow
    // the language found on the device, with no choice stored yet.
    EXPECT_EQ(text::Localization::CurrentLanguageName(), device.name);

    client::ClientTexts::Tip(notReady);
    widgets::CommonTip* tip = widgets::CommonTip::Ins();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetNode()->Parent(), engine_->Root()->Find("Menu/ModTip"));
    EXPECT_EQ(tip->Content->GetText(), notReady);
    ExpectInsideItsBox(*tip->Content);
    ASSERT_TRUE(Script("wait 0.4\nscreenshot " +
                       ScreenshotPath(std::string("banner-") + device.name) + "\n"));
    EXPECT_TRUE(tip->GetNode()->ActiveInHierarchy());

    client::ClientTexts::Wait(true);
    EXPECT_TRUE(widgets::WaitTip::IsShown());
    ASSERT_TRUE(Script("wait 0.3\nscreenshot " +
                       ScreenshotPath(std::string("wait-") + device.name) + "\n"));
    // The indicator takes the taps the menu's buttons would get; once it is gone they work.
    const platform::Vec2 newGame = board->Find(kNewGame)->CanvasCenter();
    const size_t groups = foundation::ModMenu::Ins()->TopGroups().size();
    auto newGameOpened = [&] {
        return foundation::ModMenu::Ins()->TopGroups().size() > groups ||
               capture_.Contains("UI/ModelChooseDialog");
    };
    platform::Automation bot(*engine_);
    bot.TapAt(newGame);
    EXPECT_FALSE(newGameOpened());
    client::ClientTexts::Wait(false);
    EXPECT_FALSE(widgets::WaitTip::IsShown());
    bot.TapAt(newGame);
    EXPECT_TRUE(newGameOpened());
}

INSTANTIATE_TEST_SUITE_P(
    Devices, FirstRunInChinese,
    ::testing::Values(Device{"zh", "zh_CN", "zh_CN.UTF-8", LanguageEnum::zh, "数织"},
                      Device{"zht", "zh_TW", "zh_TW.UTF-8", LanguageEnum::zht, "數織"}),
    [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

}  // namespace
