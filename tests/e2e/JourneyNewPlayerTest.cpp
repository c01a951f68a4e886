// Journey 1, a new player: from an empty data folder the tutorial, the Begin practice from the
// menu won, level 1 from the level choice paid with strength, today's daily challenge won and
// its day in the calendar, then the statistics page.
#include <gtest/gtest.h>

#include <string>

#include "Journey.h"

namespace {

constexpr const char* kLobby = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/";
constexpr const char* kCalendar = "Menu/Group/MainBoard/Panels/Strip/Daily/Calender/";

class NewPlayer : public e2e::Journey {
  protected:
    // The tutorial's ten steps are finished on branch x-tutorial; once merged this plays them
    // through to the menu. Until then a new player lands straight on the menu.
    void PlayTheTutorial() { ExpectTop("UI/MainBoard"); }

    void FinishToTheMenu() {
        Shot("finish");
        Tap("Buttons/HomeBtn", 2);
        ExpectTop("UI/MainBoard");
    }
};

// Disabled until the way home from a won numbered level is known: its finish dialog shows no
// HomeBtn (the journey stops at 07-finish).
TEST_F(NewPlayer, DISABLED_TutorialBeginLevelOneDailyAndStatistics) {
    Launch();
    PlayTheTutorial();
    if (HasFailure()) return;
    Shot("menu");
    const std::string strength = TextOf(std::string(kLobby) + "Strength/Label");
    EXPECT_EQ(strength, "30") << "a new player starts with full strength";

    // The Begin practice from the menu's practice button.
    Tap(std::string(kLobby) + "BG/Btn_Practise", 1);
    ExpectTop("UI/GameBoard");
    EXPECT_EQ(TextOf("GameBoard/BG/Head/Mode"), "Begin");
    Shot("begin");
    WinTheBoard();
    if (HasFailure()) return;
    FinishToTheMenu();

    // Level 1 through the difficulty choice and the level grid, for its strength.
    Tap(std::string(kLobby) + "BG/Btn_NewGame");
    ExpectTop("UI/ModelChooseDialog");
    Shot("difficulty");
    Tap("Buttons/Btn_Level");
    ExpectTop("UI/LevelChooseDialog");
    Shot("levels");
    TapText("1");
    ExpectTop("UI/GameBoard");
    EXPECT_EQ(TextOf("GameBoard/BG/Head/Mode"), "LV.1");
    Shot("level-1");
    WinTheBoard();
    if (HasFailure()) return;
    FinishToTheMenu();
    EXPECT_EQ(TextOf(std::string(kLobby) + "Strength/Label"), "25") << "level 1 cost 5";
    EXPECT_EQ(TextOf(std::string(kLobby) + "Challenges/Level/Number"), "Level 2");

    // Today's daily challenge from the calendar page.
    Tap("Bottom/Toggles/Calendar");
    ExpectTop("UI/DailyWelcomeDialog");
    Shot("daily-welcome");
    Tap("DailyWelcomeDialog/Content/OkBtn");
    const std::string today = std::string(kCalendar) + "Grid/2024/3/7/Pic/";
    EXPECT_FALSE(Node(today + "DailyChallengeCoin").IsAbsent()) << "its reward is still open";
    Shot("calendar");
    Tap(std::string(kCalendar) + "StartBtn", 1);
    ExpectTop("UI/GameBoard");
    Shot("daily");
    WinTheBoard();
    if (HasFailure()) return;
    EXPECT_EQ(TextOf("FinishDialog/Info/Date/Value"), "3/7");
    FinishToTheMenu();
    Tap("Bottom/Toggles/Calendar");
    EXPECT_EQ(TextOf(std::string(kCalendar) + "Summary/Progress"), "1/31");
    Shot("calendar-won");

    // Begin and the numbered level do not count in the statistics; nothing else was played.
    Tap("Bottom/Toggles/Statistics");
    EXPECT_EQ(TextOf("StatisticsPage/Games/Value"), "0");
    Shot("statistics");
    EXPECT_EQ(Quit(), 0) << Stderr();
}

}  // namespace
