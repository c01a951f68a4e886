// The tutorial as a new player sees it in each language: the step's hint comes from the text
// tables (never a key, and a new one at each step that names one), and a screenshot of every
// step at 540 x 960 to look at (kept when NONOGRAM_SCREENSHOTS names a folder).
#include <gtest/gtest.h>

#include <string>

#include "TutorialScene.h"
#include "board/dialogs/FinishDialog.h"
#include "platform/ui/Text.h"
#include "text/LanguageEnum.h"
#include "text/LocalizedUtil.h"

namespace tutorial::testing {
namespace {

class TutorialLookTest : public TutorialScene,
                         public ::testing::WithParamInterface<text::LanguageEnum> {
  protected:
    TutorialLookTest() : TutorialScene(GetParam(), 540) {}

    std::string Hint() { return Script().tipMessageText->GetText(); }
    // Lets the masks settle, then checks the hint and takes the step's picture.
    void Look(const std::string& what, std::string_view key) {
        bot->Wait(1.2);
        EXPECT_EQ(Hint(), text::LocalizedUtil::T(key)) << what;
        EXPECT_EQ(Hint().find("Tutorial_Step"), std::string::npos) << what;
        EXPECT_TRUE(bot->Screenshot(
            ScreenshotPath("tutorial-" + what + "-" + text::LanguageName(GetParam()))));
    }
};

TEST_P(TutorialLookTest, EveryStepShowsItsHintAndPicture) {
    OpenTutorial(false);
    EXPECT_TRUE(bot->Screenshot(
        ScreenshotPath("tutorial-start-" + std::string(text::LanguageName(GetParam())))));
    Tap(Script().GetNode()->Find("StartBlock/Window/StartBtn"));
    Look("step1", text::LString::Tutorial_Step_2);
    TapSwitch();
    Look("step2", text::LString::Tutorial_Step_3);
    FillRow(0);
    Look("step3", text::LString::Tutorial_Step_3);
    FillRow(1);
    Look("step4", text::LString::Tutorial_Step_5);
    FillRow(2);
    Look("step5", text::LString::Tutorial_Step_6);
    FillRow(3);
    Look("step6", text::LString::Tutorial_Step_4);
    TapSwitch();
    Look("step7", text::LString::Tutorial_Step_4);
    Tap(Script().GetNode()->Find("ClueTaps"));
    Tap(Script().GetNode()->Find("ClueTaps"));
    Look("step8", text::LString::Tutorial_Step_4);
    TapSwitch();
    Look("step9", text::LString::Tutorial_Step_7);
    FillRow(4);
    ASSERT_EQ(Script().Step(), 10);
    bot->Wait(3);
    ASSERT_NE(Open<board::FinishDialog>(), nullptr);
    EXPECT_TRUE(bot->Screenshot(
        ScreenshotPath("tutorial-finish-" + std::string(text::LanguageName(GetParam())))));
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialLookTest,
                         ::testing::Values(text::LanguageEnum::en, text::LanguageEnum::zh,
                                           text::LanguageEnum::zht),
                         [](const auto& info) {
                             return std::string(text::LanguageName(info.param));
                         });

}  // namespace
}  // namespace tutorial::testing
