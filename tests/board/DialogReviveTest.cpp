// The revive dialog on its real template over a stand-in play screen and the desktop shell's
// simulated adverts: one life back for a video watched to the end, nothing (and no message)
// for one left early, the refusal when no video is ready, and the restart.
#include "board/dialogs/ReviveDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DialogScene.h"
#include "board/play/GameBoard.h"
#include "foundation/events/EventCenter.h"
#include "text/LocalizedUtil.h"

namespace board {
namespace {

// Plays a lost game up to the revive dialog, presses its buttons and checks what comes out:
// events, open screens, banner text and logged analytics. The fixture listens for TouchWrong and
// RestartGame and keeps what they carry, so a test can tell that an event was sent, and how often.
// LostLevel makes the record, ShowRevive opens the dialog over a play screen of it, and WatchVideo
// goes through one advert.
class DialogReviveTest : public testing::DialogScene {
  protected:
    DialogReviveTest() {
        foundation::EventCenter::AddListener(foundation::EventDefine::TouchWrong, this,
                                             &DialogReviveTest::OnTouchWrong);
        foundation::EventCenter::AddListener(foundation::EventDefine::RestartGame, this,
                                             &DialogReviveTest::OnRestartGame);
    }
    // Runs before the DialogScene destructor takes the engine down. The listeners must go here,
    // since the event centre would otherwise keep pointing at a destroyed fixture.
    ~DialogReviveTest() override {
        foundation::EventCenter::RemoveListener(foundation::EventDefine::TouchWrong, this,
                                                &DialogReviveTest::OnTouchWrong);
        foundation::EventCenter::RemoveListener(foundation::EventDefine::RestartGame, this,
                                                &DialogReviveTest::OnRestartGame);
    }

    void OnTouchWrong(BlockManager* board, int lifeChange) {
        // Both lists grow together, so the same index in each belongs to the same event.
        lifeChanges.push_back(lifeChange);
        boards.push_back(board);
    }
    void OnRestartGame(model::GameData data) { restarted.push_back(data); }

    model::GameData LostLevel(int levelNo) {
        Controller().SetData().curLevel = levelNo;
        std::optional<model::GameData> game =
            Catalogue().BuildSequenceGame(*Catalogue().GetLevelInfo(levelNo));
        // ASSERT_TRUE can't be used in a function that returns a value, so this only records the
        // failure. The same holds for the null check in ShowRevive, whose callers can get null
        // back.
        EXPECT_TRUE(game);
        game->_gameType2 = model::GameType::Level;
        // The dialog belongs to a game with no lives left, so one life given back must bring the
        // count to exactly 1.
        game->life = 0;
        return *game;
    }
    // Over a play screen of the game.
    ReviveDialog* ShowRevive(const model::GameData& game) {
        OpenPlayScreen(game);
        ReviveDialog::Show(game, "02:05");
        bot->Frames(1);
        ReviveDialog* dialog = Open<ReviveDialog>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // The video button, then the advert watched for `seconds` and closed.
    void WatchVideo(ReviveDialog* dialog, double seconds) {
        TapIn(dialog, "Content/ReviveBtn");
        bot->Frames(2);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(AdvertShown());
        bot->Wait(seconds);
        CloseAdvert();
    }

    std::vector<int> lifeChanges;
    std::vector<BlockManager*> boards;
    std::vector<model::GameData> restarted;
};

TEST_F(DialogReviveTest, VideoWatchedToTheEndGivesOneLifeAndCloses) {
    ReviveDialog* dialog = ShowRevive(LostLevel(7));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{kMenuScreen, kPlayScreen, "UI/BlackBg",
                                                       "UI/ReviveDialog"}));
    EXPECT_EQ(Reported(client::StatEvent::LoseTime, "总数"), 1);
    // The parameter carries the level number, so level 7 is looked up as "LV7".
    EXPECT_EQ(Reported(client::StatEvent::Level_Failed, "LV7"), 1);

    // Left early: nothing given, nothing said, the dialog stays.
    WatchVideo(dialog, 2);
    EXPECT_TRUE(lifeChanges.empty());
    EXPECT_EQ(Banner(), "");
    ASSERT_EQ(Open<ReviveDialog>(), dialog);
    // The click counts as soon as the advert has opened, even if it is left early; the finish
    // needs the full video.
    EXPECT_EQ(Reported(client::StatEvent::Ad_Reward_Revival_Click), 1);
    EXPECT_EQ(Reported(client::StatEvent::Ad_Reward_Revival_Finish), 0);

    // 5.5 s is 110 frames of 0.05 s, past the end of the 5 s advert, where the 2 s before were
    // only 40.
    WatchVideo(dialog, 5.5);
    // A single entry also proves that the first, shortened attempt sent no event later on.
    EXPECT_EQ(lifeChanges, std::vector<int>{1});
    ASSERT_NE(GameBoard::Ins(), nullptr);
    EXPECT_EQ(boards, std::vector<BlockManager*>{GameBoard::Ins()->CurrentBlockManager()})
        << "addressed to the board in play";
    EXPECT_NE(boards[0], nullptr);
    EXPECT_EQ(GameBoard::Ins()->CurrentGame().life, 1) << "play goes on with one life";
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{kMenuScreen, kPlayScreen}))
        << "back to the game";
    EXPECT_EQ(Reported(client::StatEvent::Ad_Reward_Revival_Finish), 1);
    EXPECT_EQ(Reported(client::StatEvent::Revive, "Easy"), 1) << "Revive with the tier";
    EXPECT_TRUE(restarted.empty());
}

TEST_F(DialogReviveTest, NoVideoReadyIsRefusedOnTheBanner) {
    // Set before the button is pressed, so the press finds no video.
    shell->SetVideoReady(false);
    ReviveDialog* dialog = ShowRevive(LostLevel(3));
    TapIn(dialog, "Content/ReviveBtn");
    bot->Frames(2);
    EXPECT_FALSE(AdvertShown());
    EXPECT_EQ(Banner(), text::LocalizedUtil::T("AD_NOT_READY"));
    EXPECT_NE(Banner(), "AD_NOT_READY") << "the text, not its key";
    EXPECT_TRUE(lifeChanges.empty());
    EXPECT_EQ(Open<ReviveDialog>(), dialog);
    // A refused press isn't reported as a click, unlike the press in the test above that opened an
    // advert.
    EXPECT_EQ(Reported(client::StatEvent::Ad_Reward_Revival_Click), 0);
}

TEST_F(DialogReviveTest, RestartLeavesThePlayScreenAndBroadcastsTheRecord) {
    const model::GameData lost = LostLevel(9);
    ReviveDialog* dialog = ShowRevive(lost);
    TapIn(dialog, "Content/ReStartBtn");
    // Stops the test if nothing was broadcast, as the next line reads the first entry.
    ASSERT_EQ(restarted.size(), 1u);
    EXPECT_EQ(restarted[0], lost);
    EXPECT_TRUE(lifeChanges.empty());
    // The play state module plays it again from the start on a new play screen.
    bot->Frames(2);
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{kMenuScreen, kPlayScreen}));
    ASSERT_NE(GameBoard::Ins(), nullptr);
    // The lost record had 0 lives; the new game starts with 3 but keeps the same answer, so it is
    // the same puzzle.
    EXPECT_EQ(GameBoard::Ins()->CurrentGame().life, 3);
    EXPECT_EQ(GameBoard::Ins()->CurrentGame()._answer, lost._answer);
}

TEST_F(DialogReviveTest, PracticeLossReportsNoCheckPoint) {
    std::optional<model::GameData> game = Catalogue().BuildFixedGame(model::GameType::Hard, 2);
    ASSERT_TRUE(game);
    ShowRevive(*game);
    // Without a parameter name, Reported counts all LoseTime reports, so the loss itself is logged
    // exactly once.
    EXPECT_EQ(Reported(client::StatEvent::LoseTime), 1);
    EXPECT_EQ(Reported(client::StatEvent::Level_Failed), 0);
    EXPECT_EQ(Reported(client::StatEvent::DailyChallenge_Failed), 0);
}

}  // namespace
}  // namespace board
