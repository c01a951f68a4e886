// Journey 1, a new player: from an empty data folder the tutorial, the Begin practice from the
// menu won, level 1 from the level choice paid with strength, today's daily challenge won and
// its day in the calendar, then the statistics page.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Journey.h"

namespace {

constexpr const char* kLobby = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/";
constexpr const char* kCloseAdvert = "ShellAdvert/Card/Close";
constexpr const char* kCalendar = "Menu/Group/MainBoard/Panels/Strip/Daily/Calender/";

class NewPlayer : public e2e::Journey {
  protected:
    // The tutorial's ten steps with the mouse, from its start panel to its finish dialog and
    // home: the switch, the puzzle's rows one by one, the column clues tapped twice.
    void PlayTheTutorial() {
        ExpectTop("UI/TutorialBoard");
        Shot("tutorial");
        Tap("TutorialBoard/StartBlock/Window/StartBtn");
        Tap("TutorialBoard/Switch");
        for (int row = 0; row < 4; ++row) FillTutorialRow(row);
        Tap("TutorialBoard/Switch");
        Tap("TutorialBoard/ClueTaps");
        Tap("TutorialBoard/ClueTaps");
        Tap("TutorialBoard/Switch");
        FillTutorialRow(4);
        ExpectTop("UI/FinishDialog");
        Shot("tutorial-finish");
        FinishToTheMenu();
    }
    // Drags along each run of the tutorial puzzle's row.
    void FillTutorialRow(int row) {
        static const std::vector<std::vector<std::pair<int, int>>> kRuns = {
            {{0, 0}, {2, 2}, {4, 4}}, {{0, 4}}, {{0, 4}}, {{0, 1}, {3, 4}}, {{0, 1}, {3, 4}}};
        auto centre = [this, row](int column) {
            const json::JToken rect =
                Node("Group_0_0/" + std::to_string(row) + "_" + std::to_string(column))["rect"];
            return std::pair<float, float>{rect[0].AsFloat() + rect[2].AsFloat() / 2,
                                           rect[1].AsFloat() + rect[3].AsFloat() / 2};
        };
        for (const auto& [first, last] : kRuns[row]) {
            const auto [x0, y] = centre(first);
            const float x1 = centre(last).first + 12;
            ASSERT_EQ(Game().Ask("drag " + e2e::Number(x0) + " " + e2e::Number(y) + " " +
                                 e2e::Number(x1) + " " + e2e::Number(y) + " 6"),
                      "ok");
            Wait(0.3);
        }
    }

    // The finish interstitial may come at a finish (its turn is the player's count of
    // finishes); the player closes it and goes home.
    void FinishToTheMenu() {
        Wait(3);
        if (!Node(kCloseAdvert).IsAbsent()) {
            Shot("finish-advert");
            Tap(kCloseAdvert, 0.5);
        }
        // The board's finish, held while the advert showed, runs on to the dialog's buttons.
        WaitFor("Buttons/HomeBtn", 8);
        Shot("finish");
        Tap("Buttons/HomeBtn", 2);
        ExpectTop("UI/MainBoard");
    }
};

TEST_F(NewPlayer, TutorialBeginLevelOneDailyAndStatistics) {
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
    EXPECT_EQ(TextOf(std::string(kLobby) + "Challenges/Level/Number"),
              Said("LEVELCHALLENGE_ONENABLE", {"2"}));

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
    EXPECT_EQ(TextOf("FinishDialog/Info/Date/Value"),
              Said("FINISHDIALOG_SHOWOTHERINFO_3", {"3", "7"}));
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
