// The program's start as a player meets it: the menu scene settles the language, starts the
// client and opens the main menu; the continue button follows the saved practice game; a
// stored language survives a restart of the program.
#include <gtest/gtest.h>

#include "MenuRunFixture.h"
#include "board/play/GameBoard.h"
#include "client/Client.h"
#include "client/EventManager.h"
#include "daily/DailyWelcomeDialog.h"
#include "foundation/ui/UIMod.h"
#include "foundation/util/WallClock.h"
#include "levels/ModData.h"
#include "menus/mainmenu/Main_Board.h"
#include "menus/mainmenu/MiscConfig.h"
#include "model/StaticData.h"
#include "model/data/RecordJson.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/store/PlayerDatabase.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"
#include "text/LanguageEnum.h"
#include "text/Localization.h"
#include "text/LocalizedUtil.h"
#include "tutorial/TutorialBoard.h"

namespace {

using text::LanguageEnum;

constexpr const char* kBoard = "Menu/Group/MainBoard";
// Ends in a slash so that a button's name can be appended. One side has to be made a std::string
// first, since two character pointers cannot be added.
constexpr const char* kLobby = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/BG/";

// The tests restart in two ways: Run builds a new engine on the same data folder, while
// Client::RestartGame starts over inside the running one. Both replace the menu, so Board looks it
// up on each call and nodes found earlier must be found again.
class MainMenuStart : public e2e::MenuRun {
  protected:
    menus::Main_Board& Board() {
        platform::Node* node = engine_->Root()->Find(kBoard);
        // EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // returns a reference.
        EXPECT_NE(node, nullptr);
        return *node->GetComponent<menus::Main_Board>();
    }
};

TEST_F(MainMenuStart, FirstRunReachesTheMainMenuInTheDeviceLanguage) {
    // Set before Run, which otherwise stores the tutorial flag itself; the tutorial would then
    // stay away and the key checked below would be there from the start.
    offerTutorial_ = true;
    Run();
    // The first show opens the tutorial over the menu and remembers that it did; its skip
    // button leads to the menu.
    tutorial::TutorialBoard* offered = ShownScreen<tutorial::TutorialBoard>();
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(engine_->Database().HasKey("is_do_tutorial"));
    platform::Automation bot(*engine_);
    ASSERT_TRUE(TapInside(bot, offered->GetNode(), "SkipBtn"));
    bot.Frames(2);
    EXPECT_EQ(ShownScreen<tutorial::TutorialBoard>(), nullptr);
    Script("expect-node " + std::string(kBoard) + "\nexpect-node " + kLobby + "Btn_NewGame\n");
    EXPECT_EQ(text::Localization::Language(), LanguageEnum::en);
    EXPECT_TRUE(client::Client::IsInited());
    EXPECT_TRUE(menus::MiscConfig::loaded());
    EXPECT_EQ(menus::MiscConfig::MinSavingPot(), 100);
    EXPECT_EQ(menus::MiscConfig::MaxSavingPot(), 1000);
    EXPECT_EQ(menus::MiscConfig::MaxAdCount5(), 10);
    // Without a saved practice game there is nothing to continue.
    EXPECT_FALSE(Board().SavedGame().has_value());
    platform::Node* cont = engine_->Root()->Find(std::string(kLobby) + "Btn_Continue");
    // The button exists but is inactive, so the node has to be found first for the next check to
    // mean anything.
    ASSERT_NE(cont, nullptr);
    EXPECT_FALSE(cont->ActiveInHierarchy());
    // The title is the game's name in the player's language, not its key.
    auto* title = engine_->Root()
                      ->Find("Menu/Group/MainBoard/Panels/Strip/LobbyBoard/Title/Name")
                      ->GetComponent<platform::Text>();
    // If the text table lacked the key, both sides could show the bare key and still agree; the
    // second check rules that out.
    EXPECT_EQ(title->GetText(), text::LocalizedUtil::T("GAME_NAME"));
    EXPECT_NE(title->GetText(), "GAME_NAME");
}

TEST_F(MainMenuStart, ContinueFollowsTheSavedPracticeGameAcrossARestart) {
    offerTutorial_ = true;
    Run();
    ASSERT_NE(ShownScreen<tutorial::TutorialBoard>(), nullptr);
    std::optional<model::GameData> game =
        levels::ModData::Ins()->BuildFixedGame(model::GameType::Mid, 1);
    ASSERT_TRUE(game.has_value());
    // Written straight to the database before the restart, so the menu finds it while starting, as
    // it would a game left by an earlier session.
    engine_->Database().Save(model::StaticData::_justNow_game_data(), model::GameDataToText(*game));
    capture_.Clear();
    // Restarts within the same engine and database, then runs as many frames as Run does to settle
    // the first screen.
    client::Client::RestartGame();
    engine_->RunFrames(4);

    ASSERT_TRUE(Board().SavedGame().has_value());
    EXPECT_EQ(Board().SavedGame()->_gameType, model::GameType::Mid);
    auto* tier = engine_->Root()
                     ->Find(std::string(kLobby) + "Btn_Continue/Tier")
                     ->GetComponent<platform::Text>();
    EXPECT_EQ(tier->GetText(), "Mid");
    // The scene the restart left behind takes none of the new run's texts with it.
    auto* label = engine_->Root()
                      ->Find(std::string(kLobby) + "Btn_Continue/Text")
                      ->GetComponent<platform::Text>();
    EXPECT_EQ(label->GetText(), "Continue");
    // The tutorial was offered in the first run already.
    EXPECT_EQ(ShownScreen<tutorial::TutorialBoard>(), nullptr);
    Script("tap " + std::string(kLobby) + "Btn_Continue\nframes 2\n");
    // The saved game itself is played on.
    board::GameBoard* screen = board::GameBoard::Ins();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->HasGame());
    EXPECT_EQ(screen->CurrentGame()._gameType, model::GameType::Mid);
    // The tier alone would also match a newly dealt Mid puzzle; the same textureId shows it is the
    // stored one.
    EXPECT_EQ(screen->CurrentGame().textureId, game->textureId);
}

TEST_F(MainMenuStart, PractiseStartsTheNextBeginPuzzle) {
    Run();
    Script("tap " + std::string(kLobby) + "Btn_Practise\nframes 2\n");
    board::GameBoard* screen = board::GameBoard::Ins();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->HasGame());
    EXPECT_EQ(screen->CurrentGame()._gameType, model::GameType::Begin);
    // The first of the tier's sequence was handed out.
    EXPECT_EQ(levels::ModData::Ins()->LevelProDict().at(0), 0);
}

TEST_F(MainMenuStart, UnreadableSavedGameHidesContinue) {
    Run();
    // The JSON breaks off after the colon, so a value is stored but cannot be parsed. This differs
    // from having no saved game: continue hides in both cases, but here the log must say why.
    engine_->Database().Save(model::StaticData::_justNow_game_data(), "{\"_gameType\": ");
    // The save changed while the menu was already showing, so the menu is told to read it again.
    Board().UIUpdate();
    EXPECT_FALSE(Board().SavedGame().has_value());
    EXPECT_FALSE(engine_->Root()->Find(std::string(kLobby) + "Btn_Continue")->ActiveInHierarchy());
    EXPECT_TRUE(capture_.Contains("cannot be read"));
}

TEST_F(MainMenuStart, StoredLanguageWinsOverTheDeviceAtTheNextStart) {
    Run();
    text::Localization::StoreLanguage(LanguageEnum::zh);
    // Run replaces the engine but leaves the client alive, so a full program restart needs both
    // torn down, the engine first, as in the fixture's destructor. The device locale is still
    // English, so Chinese can only come from the stored choice.
    engine_.reset();
    client::Client::Destroy();
    Run();
    EXPECT_EQ(text::Localization::Language(), LanguageEnum::zh);
    auto* label = engine_->Root()
                      ->Find(std::string(kLobby) + "Btn_NewGame/Text")
                      ->GetComponent<platform::Text>();
    EXPECT_EQ(label->GetText(),
              text::LocalizedUtil::T("MainBoard_Panels_LobbyBoard_BG_Btn_NewGame_Text"));
    // Rules out an English text that both sides of the check above would share.
    EXPECT_NE(label->GetText(), "New Game");
}

TEST_F(MainMenuStart, PageTogglesMoveTheStripAndRemovalEventHidesPractice) {
    Run();
    platform::Node* strip = engine_->Root()->Find("Menu/Group/MainBoard/Panels/Strip");
    // The pages lie side by side, 2160 units apart: the lobby at 0, the daily page at -2160 and
    // the statistics at -4320. The lambda reads the position afresh at each call.
    auto x = [strip] { return strip->GetRectTransform().anchoredPosition.x; };
    Script("tap Menu/Group/MainBoard/Bottom/Toggles/Statistics\nframes 3\n");
    // Under way, not there at once.
    EXPECT_LT(x(), 0);
    EXPECT_GT(x(), -2160 * 2);
    // Killing the tween with true jumps it to its end, so the strip lands exactly on -4320 without
    // waiting out the slide.
    engine_->Tweens().Kill(strip, true);
    EXPECT_FLOAT_EQ(x(), -2160 * 2);

    // Arriving at the daily page offers its welcome once.
    records::SetData& set = records::DataController::Ins()->SetData();
    ASSERT_TRUE(set.firstTip);
    Script("tap Menu/Group/MainBoard/Bottom/Toggles/Calendar\nframes 1\n");
    engine_->Tweens().Kill(strip, true);
    EXPECT_FLOAT_EQ(x(), -2160);
    EXPECT_NE(ShownScreen<daily::DailyWelcomeDialog>(), nullptr);
    EXPECT_FALSE(set.firstTip);

    // The lobby comes back on the event that asks for it.
    client::EventManager::HomePage().Trigger();
    engine_->Tweens().Kill(strip, true);
    EXPECT_FLOAT_EQ(x(), 0);

    client::EventManager::deletePractise().Trigger();
    EXPECT_FALSE(engine_->Root()->Find(std::string(kLobby) + "Btn_Practise")->ActiveInHierarchy());
}

TEST_F(MainMenuStart, ClientEventsReachTheShownMenuOnlyUntilItCloses) {
    Run();
    // The menu listens through this module. The count of listeners per event ID shows a double or
    // leftover registration even when the visible result would be the same.
    client::EventModule& events = *client::Client::Ins()->Event;
    const client::ClientEvent& homePage = client::EventManager::HomePage();
    const client::ClientEvent& deletePractise = client::EventManager::deletePractise();
    // Showing and resuming the menu must not stack up a second registration.
    EXPECT_EQ(events.ListenerCount(homePage.ID), 1u);
    EXPECT_EQ(events.ListenerCount(deletePractise.ID), 1u);

    platform::Node* strip = engine_->Root()->Find("Menu/Group/MainBoard/Panels/Strip");
    platform::Node* practise = engine_->Root()->Find(std::string(kLobby) + "Btn_Practise");
    auto* home = engine_->Root()
                     ->Find("Menu/Group/MainBoard/Bottom/Toggles/Home")
                     ->GetComponent<platform::Toggle>();
    ASSERT_TRUE(strip && practise && home);
    auto x = [strip] { return strip->GetRectTransform().anchoredPosition.x; };
    // Puts the strip at -4320 with the home toggle off, so that a HomePage event has something to
    // change. Without this, a menu already in the lobby would look the same whether or not it
    // heard the event.
    auto awayFromTheLobby = [&] {
        Script("tap Menu/Group/MainBoard/Bottom/Toggles/Statistics\nframes 1\n");
        engine_->Tweens().Kill(strip, true);
        ASSERT_FLOAT_EQ(x(), -2160 * 2);
        ASSERT_FALSE(home->IsOn());
    };

    awayFromTheLobby();
    ASSERT_TRUE(practise->ActiveSelf());
    homePage.Trigger();
    engine_->Tweens().Kill(strip, true);
    EXPECT_TRUE(home->IsOn());
    EXPECT_FLOAT_EQ(x(), 0);
    deletePractise.Trigger();
    EXPECT_FALSE(practise->ActiveSelf());

    // Kept in the pool rather than destroyed, so a listener left behind would still reach it.
    awayFromTheLobby();
    // The earlier event hid the button. It is shown again before the menu closes, so that a stray
    // listener would visibly hide it.
    practise->SetActive(true);
    foundation::ModMenu::Ins()->Back(false);
    EXPECT_EQ(events.ListenerCount(homePage.ID), 0u);
    EXPECT_EQ(events.ListenerCount(deletePractise.ID), 0u);
    homePage.Trigger();
    deletePractise.Trigger();
    engine_->RunFrames(2);
    EXPECT_FALSE(home->IsOn());
    EXPECT_FLOAT_EQ(x(), -2160 * 2);
    // ActiveSelf reads the node's own flag. ActiveInHierarchy also depends on the parents, so it
    // could be false merely because the menu is closed.
    EXPECT_TRUE(practise->ActiveSelf());
}

TEST_F(MainMenuStart, FirstDayIsComparedByDayOfTheMonthOnly) {
    int64_t now = records::DateTime::FromLocal(2026, 2, 5, 10).unixSeconds;
    // The clock reads now by reference, so adding to the variable later moves the time for the
    // whole program.
    foundation::WallClock::SetSource([&now] { return now; }, [](int64_t) { return 0; });
    Run();
    {
        records::SetData& set = records::DataController::Ins()->SetData();
        set.isFirstDay = true;
        // 5 January against today's 5 February: 31 days apart but the same day number, so the
        // restart leaves isFirstDay true.
        set.lastAD = records::DateTime::FromLocal(2026, 1, 5, 9);
    }
    client::Client::RestartGame();
    engine_->RunFrames(4);
    EXPECT_TRUE(records::DataController::Ins()->SetData().isFirstDay);

    // One day on is 6 February. Day 6 differs from day 5, and the next start clears the flag.
    now += 24 * 3600;
    client::Client::RestartGame();
    engine_->RunFrames(4);
    EXPECT_FALSE(records::DataController::Ins()->SetData().isFirstDay);
    // The source refers to the local variable now and would outlive it, so it is removed before
    // the test returns. The checks above are EXPECTs, which let the test reach this line even when
    // one fails.
    foundation::WallClock::SetSource(nullptr, nullptr);
}

}  // namespace
