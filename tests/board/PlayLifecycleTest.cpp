// A game on the real play screen from its start to a loss, a win or a pause: lives and the
// revive dialog, the save keys and moments, the mode label, the start reports and advert, the
// hint, the finish sequence's hand-over.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "board/dialogs/FinishDialog.h"
#include "board/dialogs/ReviveDialog.h"
#include "board/play/PlaySession.h"
#include "board/play/RestartBoard.h"
#include "economy/CommonMod.h"
#include "economy/GetCoinDialog.h"
#include "economy/pot/SavingPotMod.h"
#include "foundation/events/EventCenter.h"
#include "model/data/RecordJson.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Node.h"
#include "platform/host/Host.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "widgets/audio/AudioManager.h"

namespace board::testing {
namespace {

using model::BlockType;
using model::GameType;

// Adds to the play scene a reader for the mode label and a way to set the coin balance outright.
class PlayLifecycleTest : public PlayScene {
  protected:
    std::string ModeLabel() {
        return Screen().GetNode()->Find("BG/Head/Mode")->GetComponent<platform::Text>()->GetText();
    }
    void SetCoins(int coins) {
        // The balance can only be changed by an amount, so the difference is passed: with 120
        // coins held and 50 wanted, -70.
        economy::CommonMod::Ins()->ChangeItemAmount(economy::ItemType::Coin, coins - Coins());
    }
};

// A game starts with 3 lives and the third wrong touch takes the last. The lost game's own copy
// must go, while the copy of a numbered level, under another key, must stay.
TEST_F(PlayLifecycleTest, ThreeWrongTouchesOpenTheReviveDialogAndTheLostGameSavesNothing) {
    const model::GameData level = GameOf(kFiveByFive, GameType::Begin, GameType::Level);
    ASSERT_TRUE(Store().Save("level_12", model::GameDataToText(level)));
    // Stored beforehand, so the check at the end shows that the old copy is removed and not merely
    // that no new one is written.
    ASSERT_TRUE(Store().Save("_justNow_game_data", model::GameDataToText(level)));
    Start(GameOf(kFiveByFive, GameType::Begin));

    Touch(1, 2);
    Touch(3, 1);
    EXPECT_EQ(Game().life, 1);
    // With one life left the dialog must not be open yet.
    EXPECT_EQ(Open<ReviveDialog>(), nullptr);
    Touch(3, 3);
    EXPECT_EQ(Game().life, 0);
    EXPECT_NE(Open<ReviveDialog>(), nullptr);

    // Going to the background saves a running game, so this is where a lost one could slip back
    // into the store.
    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine->RunFrame();
    EXPECT_FALSE(Store().Exists("_justNow_game_data"));
    EXPECT_TRUE(Store().Exists("level_12"));
}

TEST_F(PlayLifecycleTest, ABackgroundSaveOfANumberedLevelRestoresMarksLivesAndTime) {
    // The current level decides the save key, level_12, and so must be set before the game starts.
    Controller().SetData().curLevel = 12;
    Start(GameOf(kFiveByFive, GameType::Begin, GameType::Level));
    // The stroke fills row 0 and the wrong touch leaves a cross and takes a life, so the copy has
    // both kinds of mark and a changed life count to bring back.
    Stroke(0, 0, 0, 4);
    Touch(1, 2);
    bot->Wait(2.0);
    // A copy taken before the pause, so that the stored record is compared with the state as
    // played.
    const model::GameData played = Game();

    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine->RunFrame();
    std::optional<model::GameData> saved = PlaySession::LoadSaved(Store(), "level_12");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->_blockTypes, played._blockTypes);
    EXPECT_EQ(saved->life, 2);
    EXPECT_GE(saved->gameTime, 2.0f);
    // Levels count from 1 and the list from 0, so level 12 is entry 11. Saving also brings its
    // progress up to date.
    EXPECT_FLOAT_EQ(Controller().LevelInfomation().infos[11].pro,
                    PlaySession::CalcLevelPro(*saved));

    screens->Back(true);
    engine->RunFrame();
    // The new game starts from the stored record alone. The grid must show its marks, and the
    // lives must stay at 2 and not go back to 3.
    Start(*saved);
    EXPECT_EQ(Game()._blockTypes, saved->_blockTypes);
    EXPECT_EQ(Grid().CellAt(0, 3)->m_type, BlockType::Black);
    EXPECT_EQ(Grid().CellAt(1, 2)->m_type, BlockType::X);
    EXPECT_EQ(Game().life, 2);
}

// The stored copy goes as soon as the game is won. Otherwise a pause during the finish would let
// the player resume a game already won.
TEST_F(PlayLifecycleTest, AWinDeletesTheKeyBeforeTheFinishAndLaterSavesStoreNothing) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    Touch(0, 0);
    Screen().OnBackBtnClick();  // saves, and opens the restart dialog
    engine->RunFrame();
    ASSERT_TRUE(Store().Exists("_justNow_game_data"));
    // Closes the restart dialog, so that the next touches reach the board again.
    screens->Back(true);
    engine->RunFrame();

    WinFiveByFive();
    EXPECT_FALSE(Store().Exists("_justNow_game_data"));
    EXPECT_TRUE(Screen().Finished());
    EXPECT_NE(Open<FinishDialog>(), nullptr);

    // The same pause that saves a running game must store nothing once the game is finished.
    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine->RunFrame();
    EXPECT_FALSE(Store().Exists("_justNow_game_data"));
}

TEST_F(PlayLifecycleTest, TheFinishHandsThePictureOverOneSecondAfterTheFadeStarts) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    // Looked up before the win, because the checks follow this one node while it goes from visible
    // to hidden.
    platform::Node* picture = Screen().GetNode()->Find("BoardArea/_ori_Img");
    WinFiveByFive();
    ASSERT_TRUE(Screen().Finished());
    EXPECT_TRUE(picture->ActiveSelf());
    EXPECT_FALSE(Screen().GetNode()->Find("BG/Head")->ActiveSelf());
    // The two waits bracket the hand-over: at 0.85 seconds the picture is still up, at 1.15 it is
    // gone and the dialog's own picture has taken its place.
    bot->Wait(0.85);
    EXPECT_TRUE(picture->ActiveSelf());
    bot->Wait(0.3);
    EXPECT_FALSE(picture->ActiveSelf());
    FinishDialog* dialog = Open<FinishDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->finish_img->GetNode()->ActiveSelf());
}

TEST_F(PlayLifecycleTest, TheModeLabelAndTheSaveKeyFollowTheMode) {
    // The level number and the date come from the controller and not from the record, so they are
    // set before the games start.
    Controller().SetData().curLevel = 12;
    Controller().year = 2024;
    Controller().month = 3;
    Controller().day = 7;
    // Practice shows the tier, a level its number and a daily game its date. The date has no
    // leading zeros and is joined by dashes in the label but by slashes in the key.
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
        // The Mid tier needs a board of 10 x 10, so 75 cells are added to the 25 of the small
        // picture.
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

// The counts run over both games: the general event fires for each, the one for the first thirty
// levels just once, which puts its limit at level 30.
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
    // This lets the cool-down be over, as the second game shows, so in the first game it is the
    // first-day flag alone that holds the advert back.
    set.lastAD = records::DateTime::Now().AddSeconds(-10);
    Start(GameOf(kFiveByFive, GameType::Begin));
    EXPECT_FALSE(AdvertShown());
    screens->Back(true);

    set.isFirstDay = false;
    Start(GameOf(kFiveByFive, GameType::Begin));
    EXPECT_TRUE(AdvertShown());
    CloseAdvert();
    screens->Back(true);

    // Nothing has changed but the advert just shown, so the cool-down must be what stops this one.
    Start(GameOf(kFiveByFive, GameType::Begin));
    EXPECT_FALSE(AdvertShown());
    screens->Back(true);

    // Moves the test's clock one second past the configured cool-down.
    now += static_cast<std::int64_t>(client::Client::Ins()->Config.cd_Time) + 1;
    Start(GameOf(kFiveByFive, GameType::Begin));
    EXPECT_TRUE(AdvertShown());
    CloseAdvert();
}

// The touch would be wrong in fill mode. With the hint on, it marks the cell by the solution,
// leaves the 3 lives alone, costs 50 coins and switches the hint off after one use.
TEST_F(PlayLifecycleTest, AHintWithFiftyCoinsRevealsTheCellAndTurnsTheSwitchOff) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    SetCoins(50);
    platform::Toggle* hint =
        Screen().GetNode()->Find("BG/Controls/HintSwitch")->GetComponent<platform::Toggle>();
    bot->TapAt(hint->GetNode()->CanvasCenter());
    engine->RunFrame();
    ASSERT_TRUE(hint->IsOn());
    // The switch on the screen and the flag the cells read are separate states and must change
    // together, here and after the hint is used.
    EXPECT_TRUE(ModLogic::Ins()->flags._is_hint_on);

    Touch(1, 2);  // empty in the solution, in fill mode
    EXPECT_EQ(Mark(1, 2), BlockType::X);
    EXPECT_EQ(Game().life, 3);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(hint->IsOn());
    EXPECT_FALSE(ModLogic::Ins()->flags._is_hint_on);
}

// One coin short, the switch goes back to off and the flag stays clear, so the next touch is an
// ordinary one. The player is offered coins instead.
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

TEST_F(PlayLifecycleTest, ALostLifeFliesItsHeartAwayAndARevivedOneGrowsBack) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    // The hearts count from 0, so going from 3 lives to 2 takes Heart2 and leaves Heart1
    // untouched.
    platform::Node* heart = Screen().GetNode()->Find("BG/Head/Hearts/Heart2");
    auto* picture = heart->GetComponent<platform::Image>();
    const platform::Vec2 home = heart->AnchoredPosition();
    Touch(1, 2);
    // Half-way through the flight; after 1.1 seconds in total it is over.
    bot->Wait(0.5);
    EXPECT_GT(heart->AnchoredPosition().x, home.x + 50) << "on its way to the right";
    EXPECT_LT(heart->AnchoredPosition().y, home.y) << "and up";
    EXPECT_GT(picture->Alpha(), 0.0f);
    bot->Wait(0.6);
    EXPECT_EQ(picture->Alpha(), 0.0f);
    // The heart returns to its place while invisible, so that a revived life can grow there
    // without moving.
    EXPECT_EQ(heart->AnchoredPosition().x, home.x) << "back in its place, unseen";
    EXPECT_EQ(
        Screen().GetNode()->Find("BG/Head/Hearts/Heart1")->GetComponent<platform::Image>()->Alpha(),
        1.0f);

    // The revive dialog raises the life change with the board in use.
    foundation::EventCenter::Broadcast(foundation::EventDefine::TouchWrong, &Grid(), 1);
    // The event that takes a life with -1 gives one back with +1, so the count and the hearts pass
    // through the same path.
    EXPECT_EQ(Game().life, 3);
    bot->Wait(0.5);
    // The heart comes back by its scale, which is strictly between 0 and 1 half a second in.
    EXPECT_GT(heart->LocalScale().x, 0.0f);
    EXPECT_LT(heart->LocalScale().x, 1.0f);
    bot->Wait(0.6);
    EXPECT_EQ(heart->LocalScale().x, 1.0f);
    EXPECT_EQ(picture->Alpha(), 1.0f);
}

// A desktop window that loses the focus holds the clock and falls silent, as going to the
// background holds the clock; both give back what they took when the window returns.
TEST_F(PlayLifecycleTest, LosingTheFocusOrTheWindowHoldsTheClockAndTheFocusAlsoMutes) {
    struct Case {
        platform::HostEventType away, back;
        bool mutes;
    };
    Start(GameOf(kFiveByFive, GameType::Begin));
    widgets::AudioManager* audio = widgets::AudioManager::Ins();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->MusicPlayer.Get(), nullptr);
    const float volume = audio->MusicPlayer->Vol();
    // With a volume of 0 a muted player could not be told from a playing one.
    ASSERT_GT(volume, 0);
    for (const Case& c :
         {Case{platform::HostEventType::FocusLost, platform::HostEventType::FocusGained, true},
          Case{platform::HostEventType::Paused, platform::HostEventType::Resumed, false}}) {
        platform::HostEvent event;
        event.type = c.away;
        engine->GetHost().PushEvent(event);
        // Gives the event time to be handled before the clock is read; a reading taken at once
        // might still move.
        bot->Wait(0.2);
        const float held = Game().gameTime;
        bot->Wait(2);
        EXPECT_EQ(Game().gameTime, held) << "the clock ran while away";
        for (widgets::AudioPlayer* player : {audio->MusicPlayer.Get(), audio->SfxPlayer.Get()}) {
            // Silence is made at the source, while the player keeps its own volume, and so the old
            // loudness is known when the focus returns.
            EXPECT_EQ(player->Source()->Volume(), c.mutes ? 0 : player->Vol());
        }
        EXPECT_EQ(audio->MusicPlayer->Vol(), volume) << "the stored volume is kept";
        event.type = c.back;
        engine->GetHost().PushEvent(event);
        bot->Wait(1);
        // One second has passed since the return; half of it is asked for, which leaves room for
        // the frames that handle the event.
        EXPECT_GT(Game().gameTime, held + 0.5f) << "the clock did not resume";
        EXPECT_EQ(audio->MusicPlayer->Source()->Volume(), volume);
    }
}

TEST_F(PlayLifecycleTest, TheTimeRunsInFixedStepsAndShowsAsMinutesAndSecondsWhenAsked) {
    // Set before the start, since the label must already be visible when the screen opens.
    Controller().SetData().timer = true;
    Start(GameOf(kFiveByFive, GameType::Begin));
    platform::Node* label = Screen().GetNode()->Find("BG/Head/Time");
    ASSERT_TRUE(label->ActiveSelf());
    // 64.5 plus 0.6 seconds is 65.1, shown as one minute and five whole seconds. The start just
    // below 65 makes the label change during the wait.
    Game().gameTime = 64.5f;
    bot->Wait(0.6);
    EXPECT_EQ(label->GetComponent<platform::Text>()->GetText(), "01:05");
    EXPECT_NEAR(Game().gameTime, 65.1f, 0.05f);

    Controller().SetData().timer = false;
    // The screen looks at the setting again when it resumes, so a change made in the settings
    // takes effect without a new game.
    Screen().OnUIResume(false);
    EXPECT_FALSE(label->ActiveSelf());
}

TEST_F(PlayLifecycleTest, TheBackKeyOpensTheRestartDialogAndClosesItAgain) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    bot->Key("Escape");
    engine->RunFrame();
    ASSERT_NE(Open<RestartBoard>(), nullptr);
    EXPECT_TRUE(Store().Exists("_justNow_game_data")) << "the back button saves";
    // The same key now goes to the dialog on top, which closes; the game screen below stays open,
    // as the list of screens shows.
    bot->Key("Escape");
    engine->RunFrame();
    EXPECT_EQ(Open<RestartBoard>(), nullptr);
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"UI/MainBoard", "UI/GameBoard"}));
}

TEST_F(PlayLifecycleTest, TheQuickFinishLeavesTheLastRowAndColumnToThePlayer) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    Screen().QuickFinishGame();
    // A row above the last is finished exactly when its last cell is empty in the solution
    // (row 2, empty anyway); a column left of the last when its bottom cell is (column 3).
    EXPECT_EQ(Game()._v_nums, (std::vector<int>{2}));
    EXPECT_EQ(Game()._h_nums, (std::vector<int>{3}));
    // A filled cell at the end of row 0 and one at the bottom of column 2 are still unmarked, so
    // the game cannot be won yet.
    EXPECT_EQ(Mark(0, 4), BlockType::Empty);
    EXPECT_EQ(Mark(4, 2), BlockType::Empty);
    EXPECT_FALSE(Screen().Finished());

    // These strokes fill what was left: (0, 4), (1, 4) and (3, 4) in the last column, then (4, 0)
    // to (4, 2) in the last row.
    Stroke(0, 4, 1, 4);
    Touch(3, 4);
    Stroke(4, 0, 4, 2);
    EXPECT_TRUE(Screen().Finished()) << "the win is seen on the next release";
}

TEST_F(PlayLifecycleTest, FinishedLinesSometimesSendFiveCoinsToThePotASecondLater) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    const platform::Vec3 middle = Grid().GetBlockPosition(0, 2);
    // A single call may send nothing, so twenty are made. At about three in ten, some 6 of them
    // send coins, or 30 coins in total.
    for (int k = 0; k < 20; ++k) Screen().AddCoinToPot(middle);
    EXPECT_EQ(economy::SavingPotMod::Ins()->SavedMoney, 0) << "not before the coins arrive";
    bot->Wait(1.1);
    const int money = economy::SavingPotMod::Ins()->SavedMoney;
    EXPECT_EQ(money % 5, 0);
    // The bounds rule out the two fixed outcomes: 0 if no call ever sent coins, and 20 x 5 = 100
    // if each one did.
    EXPECT_GT(money, 0);
    EXPECT_LT(money, 100) << "about three lines in ten";
}

// Without a layout the screen has no board, and its buttons, a drag and the save must all cope
// with that.
TEST_F(PlayLifecycleTest, ARecordOfNoTierIsLoggedAndShowsNoBoard) {
    model::GameData odd = GameOf(kFiveByFive, GameType::Begin);
    // The record is built as a normal one first; only its tier is then changed to a value that has
    // no layout.
    odd._gameType = GameType::Daily;  // not a tier: no layout to play it on
    Start(odd);
    EXPECT_TRUE(log.Contains("GameBoard: no board layout for the tier 6"));
    EXPECT_EQ(Screen().CurrentBlockManager(), nullptr);
    Screen().OnZoomInClick();
    Screen().QuickFinishGame();
    bot->Drag({300, 900}, {600, 900}, 4);
    Screen().SaveGame();
    EXPECT_TRUE(Store().Exists("_justNow_game_data")) << "the record itself is kept";
}

}  // namespace
}  // namespace board::testing
