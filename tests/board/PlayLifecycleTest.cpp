// A game on the real play screen from its start to a loss, a win or a pause: lives and the
// revive dialog, the save keys and moments, the mode label, the start reports and advert, the
// hint, the finish sequence's hand-over.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "board/dialogs/FinishDialog.h"
#include "board/dialogs/ReviveDialog.h"
#include "board/play/PlaySession.h"
#include "economy/CommonMod.h"
#include "economy/GetCoinDialog.h"
#include "model/data/RecordJson.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace board::testing {
namespace {

using model::BlockType;
using model::GameType;

class PlayLifecycleTest : public PlayScene {
  protected:
    std::string ModeLabel() {
        return Screen().GetNode()->Find("BG/Head/Mode")->GetComponent<platform::Text>()->GetText();
    }
    void SetCoins(int coins) {
        economy::CommonMod::Ins()->ChangeItemAmount(economy::ItemType::Coin, coins - Coins());
    }
};

TEST_F(PlayLifecycleTest, ThreeWrongTouchesOpenTheReviveDialogAndTheLostGameSavesNothing) {
    const model::GameData level = GameOf(kFiveByFive, GameType::Begin, GameType::Level);
    ASSERT_TRUE(Store().Save("level_12", model::GameDataToText(level)));
    ASSERT_TRUE(Store().Save("_justNow_game_data", model::GameDataToText(level)));
    Start(GameOf(kFiveByFive, GameType::Begin));

    Touch(1, 2);
    Touch(3, 1);
    EXPECT_EQ(Game().life, 1);
    EXPECT_EQ(Open<ReviveDialog>(), nullptr);
    Touch(3, 3);
    EXPECT_EQ(Game().life, 0);
    EXPECT_NE(Open<ReviveDialog>(), nullptr);

    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine->RunFrame();
    EXPECT_FALSE(Store().Exists("_justNow_game_data"));
    EXPECT_TRUE(Store().Exists("level_12"));
}

TEST_F(PlayLifecycleTest, ABackgroundSaveOfANumberedLevelRestoresMarksLivesAndTime) {
    Controller().SetData().curLevel = 12;
    Start(GameOf(kFiveByFive, GameType::Begin, GameType::Level));
    Stroke(0, 0, 0, 4);
    Touch(1, 2);
    bot->Wait(2.0);
    const model::GameData played = Game();

    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine->RunFrame();
    std::optional<model::GameData> saved = PlaySession::LoadSaved(Store(), "level_12");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->_blockTypes, played._blockTypes);
    EXPECT_EQ(saved->life, 2);
    EXPECT_GE(saved->gameTime, 2.0f);
    EXPECT_FLOAT_EQ(Controller().LevelInfomation().infos[11].pro, PlaySession::CalcLevelPro(*saved));

    screens->Back(true);
    engine->RunFrame();
    Start(*saved);
    EXPECT_EQ(Game()._blockTypes, saved->_blockTypes);
    EXPECT_EQ(Grid().CellAt(0, 3)->m_type, BlockType::Black);
    EXPECT_EQ(Grid().CellAt(1, 2)->m_type, BlockType::X);
    EXPECT_EQ(Game().life, 2);
}

TEST_F(PlayLifecycleTest, AWinDeletesTheKeyBeforeTheFinishAndLaterSavesStoreNothing) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    Touch(0, 0);
    Screen().OnBackBtnClick();  // saves, and opens the restart dialog
    engine->RunFrame();
    ASSERT_TRUE(Store().Exists("_justNow_game_data"));
    screens->Back(true);
    engine->RunFrame();

    WinFiveByFive();
    EXPECT_FALSE(Store().Exists("_justNow_game_data"));
    EXPECT_TRUE(Screen().Finished());
    EXPECT_NE(Open<FinishDialog>(), nullptr);

    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine->RunFrame();
    EXPECT_FALSE(Store().Exists("_justNow_game_data"));
}

TEST_F(PlayLifecycleTest, TheFinishHandsThePictureOverOneSecondAfterTheFadeStarts) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    platform::Node* picture = Screen().GetNode()->Find("BoardArea/_ori_Img");
    WinFiveByFive();
    ASSERT_TRUE(Screen().Finished());
    EXPECT_TRUE(picture->ActiveSelf());
    EXPECT_FALSE(Screen().GetNode()->Find("BG/Head")->ActiveSelf());
    bot->Wait(0.85);
    EXPECT_TRUE(picture->ActiveSelf());
    bot->Wait(0.3);
    EXPECT_FALSE(picture->ActiveSelf());
    FinishDialog* dialog = Open<FinishDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->finish_img->GetNode()->ActiveSelf());
}

TEST_F(PlayLifecycleTest, TheModeLabelAndTheSaveKeyFollowTheMode) {
    Controller().SetData().curLevel = 12;
    Controller().year = 2024;
    Controller().month = 3;
    Controller().day = 7;
    const struct {
        GameType tier, mode;
        const char* label;
        const char* key;
    } cases[] = {
        {GameType::Mid, GameType::Easy, "Mid", "_justNow_game_data"},
        {GameType::Begin, GameType::Level, "LV.12", "level_12"},
        {GameType::Begin, GameType::Daily, "2024-3-7", "2024/3/7"},
    };
    for (const auto& c : cases) {
        std::vector<int> cells = kFiveByFive;
        if (c.tier == GameType::Mid) cells.resize(100, 1);
        Start(GameOf(cells, c.tier, c.mode));
        EXPECT_EQ(ModeLabel(), c.label);
        EXPECT_EQ(PlaySession::SaveKey(Game()), c.key);
        Screen().SaveGame();
        EXPECT_TRUE(Store().Exists(c.key)) << c.key;
        screens->Back(true);
        engine->RunFrame();
    }
}

TEST_F(PlayLifecycleTest, LevelStartEventsFireForLevelThirtyButNotThirtyOne) {
    for (int level : {30, 31}) {
        Controller().SetData().curLevel = level;
        Start(GameOf(kFiveByFive, GameType::Begin, GameType::Level));
        screens->Back(true);
        engine->RunFrame();
    }
    EXPECT_EQ(Reported(client::StatEvent::Level_Start), 2);
    EXPECT_EQ(Reported(client::StatEvent::Level_Start_30), 1);
}

TEST_F(PlayLifecycleTest, TheStartAdvertShowsOncePerCoolDownAndNeverOnTheFirstDay) {
    records::SetData& set = Controller().SetData();
    set.isFirstDay = true;
    set.lastAD = records::DateTime::Now().AddSeconds(-10);
    Start(GameOf(kFiveByFive, GameType::Begin));
    EXPECT_FALSE(AdvertShown());
    screens->Back(true);

    set.isFirstDay = false;
    Start(GameOf(kFiveByFive, GameType::Begin));
    EXPECT_TRUE(AdvertShown());
    CloseAdvert();
    screens->Back(true);

    Start(GameOf(kFiveByFive, GameType::Begin));
    EXPECT_FALSE(AdvertShown());
    screens->Back(true);

    now += static_cast<std::int64_t>(client::Client::Ins()->Config.cd_Time) + 1;
    Start(GameOf(kFiveByFive, GameType::Begin));
    EXPECT_TRUE(AdvertShown());
    CloseAdvert();
}

TEST_F(PlayLifecycleTest, AHintWithFiftyCoinsRevealsTheCellAndTurnsTheSwitchOff) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    SetCoins(50);
    platform::Toggle* hint =
        Screen().GetNode()->Find("BG/Controls/HintSwitch")->GetComponent<platform::Toggle>();
    bot->TapAt(hint->GetNode()->CanvasCenter());
    engine->RunFrame();
    ASSERT_TRUE(hint->IsOn());
    EXPECT_TRUE(ModLogic::Ins()->flags._is_hint_on);

    Touch(1, 2);  // empty in the solution, in fill mode
    EXPECT_EQ(Mark(1, 2), BlockType::X);
    EXPECT_EQ(Game().life, 3);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(hint->IsOn());
    EXPECT_FALSE(ModLogic::Ins()->flags._is_hint_on);
}

TEST_F(PlayLifecycleTest, TheHintSwitchRefusesWithFewerThanFiftyCoins) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    SetCoins(49);
    platform::Toggle* hint =
        Screen().GetNode()->Find("BG/Controls/HintSwitch")->GetComponent<platform::Toggle>();
    bot->TapAt(hint->GetNode()->CanvasCenter());
    engine->RunFrame();
    EXPECT_FALSE(hint->IsOn());
    EXPECT_FALSE(ModLogic::Ins()->flags._is_hint_on);
    EXPECT_NE(Open<economy::GetCoinDialog>(), nullptr);
}

}  // namespace
}  // namespace board::testing
