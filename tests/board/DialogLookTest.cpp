// The finish and revive dialogs as the player sees them in each language: their texts come
// from the tables (never a key), and screenshots at 540 x 960 to look at (kept when
// NONOGRAM_SCREENSHOTS names a folder).
#include <gtest/gtest.h>

#include <string>

#include "DialogScene.h"
#include "board/dialogs/FinishDialog.h"
#include "board/dialogs/ReviveDialog.h"
#include "platform/ui/Text.h"
#include "text/LanguageEnum.h"
#include "text/LocalizedUtil.h"

namespace board {
namespace {

// Runs each test once per language on a scene 540 pixels wide, for which DialogScene works out a
// height of 540 * 16 / 9 = 960. A test opens the play screen, shows a dialog over it, lets frames
// pass, then checks the labels and saves a picture. ExpectNoKeysShown sweeps the whole dialog,
// while single labels are compared with the exact text they should hold.
class DialogLookTest : public testing::DialogScene,
                       public ::testing::WithParamInterface<text::LanguageEnum> {
  protected:
    DialogLookTest() : DialogScene(GetParam(), 540) {}

    // The language is part of the name because all runs may write to one kept folder, where equal
    // names would overwrite each other.
    std::string Shot(const std::string& what) {
        return ScreenshotPath("dialog-" + what + "-" + text::LanguageName(GetParam()));
    }
    // Every text under `node` that is shown: none may be a text key.
    void ExpectNoKeysShown(platform::Node* node) {
        for (platform::Text* label : node->GetComponentsInChildren<platform::Text>(false)) {
            const std::string& shown = label->GetText();
            EXPECT_EQ(shown.find("FINISHDIALOG"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("_Text"), std::string::npos) << shown;
        }
    }
};

TEST_P(DialogLookTest, FinishDialogOfAPracticeGameAndOfALevel) {
    std::optional<model::GameData> game = Catalogue().BuildFixedGame(model::GameType::Hard, 11);
    ASSERT_TRUE(game);
    // 205.4 s is 3 * 60 + 25.4, which matches the "03:25" handed to Show and expected on the
    // label.
    game->gameTime = 205.4f;
    OpenPlayScreen(*game);
    FinishDialog::Show(*game, false, "03:25");
    bot->Frames(1);
    FinishDialog* dialog = Open<FinishDialog>();
    ASSERT_NE(dialog, nullptr);
    // Switched on by hand so that the first picture catches the dialog before DoMoveAndZoomIn
    // starts.
    dialog->finish_img->GetNode()->SetActive(true);
    EXPECT_TRUE(bot->Screenshot(Shot("finish-handover")));
    dialog->DoMoveAndZoomIn();
    // At 0.05 s a frame, the extra 0.2 s gives four frames beyond the zoom.
    bot->Wait(FinishDialog::kZoomSeconds + 0.2);
    EXPECT_EQ(dialog->time->GetText(), "03:25");
    EXPECT_EQ(dialog->title->GetText(), text::LocalizedUtil::T("FINISHDIALOG_SHOWOTHERINFO_5"));
    // The index counts from zero and the name from one, so picture 11 is "Hard12".
    EXPECT_EQ(dialog->picName->GetText(), text::LocalizedUtil::T("Hard12"));
    EXPECT_NE(dialog->picName->GetText(), "Hard12") << "the picture's name, not its key";
    ExpectNoKeysShown(dialog->GetNode());
    EXPECT_TRUE(bot->Screenshot(Shot("finish-practice")));
    screens->Back(true);

    Controller().SetData().curLevel = 37;
    Controller().SetData().curMaxLevel = 37;
    game = Catalogue().BuildSequenceGame(*Catalogue().GetLevelInfo(37));
    ASSERT_TRUE(game);
    game->_gameType2 = model::GameType::Level;
    FinishDialog::Show(*game, false, "00:00");
    bot->Frames(1);
    dialog = Open<FinishDialog>();
    dialog->finish_img->GetNode()->SetActive(true);
    dialog->DoMoveAndZoomIn();
    bot->Wait(FinishDialog::kZoomSeconds + 0.2);
    ExpectNoKeysShown(dialog->GetNode());
    EXPECT_TRUE(bot->Screenshot(Shot("finish-level")));
}

TEST_P(DialogLookTest, ReviveDialog) {
    std::optional<model::GameData> game = Catalogue().BuildFixedGame(model::GameType::Easy, 4);
    ASSERT_TRUE(game);
    OpenPlayScreen(*game);
    ReviveDialog::Show(*game, "01:00");
    bot->Wait(0.3);
    ReviveDialog* dialog = Open<ReviveDialog>();
    ASSERT_NE(dialog, nullptr);
    ExpectNoKeysShown(dialog->GetNode());
    // The title's key contains neither fragment that ExpectNoKeysShown looks for, so the title is
    // compared with its table entry here.
    const platform::Text* title =
        dialog->GetNode()->Find("Content/Title")->GetComponent<platform::Text>();
    EXPECT_EQ(title->GetText(), text::LocalizedUtil::T("ReviveDialog_Content_BG_title"));
    EXPECT_TRUE(bot->Screenshot(Shot("revive")));
}

// The language name ends each test's name, from which DialogScene also builds the data folder, so
// the languages don't share one.
INSTANTIATE_TEST_SUITE_P(Languages, DialogLookTest,
                         ::testing::Values(text::LanguageEnum::en, text::LanguageEnum::zh,
                                           text::LanguageEnum::zht),
                         [](const auto& info) { return text::LanguageName(info.param); });

}  // namespace
}  // namespace board
