// Journey 2, a returning player: a game left by the back button and resumed by continue, after
// a restart of the program too; a numbered level left and resumed from the level grid; the
// language switched to another (traditional Chinese, or simplified from it) and back in the
// settings dialog, each switch restarting the game in the language chosen.
#include <gtest/gtest.h>

#include <string>

#include "Journey.h"
#include "model/data/RecordJson.h"

namespace {

constexpr const char* kLobby = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/";
constexpr const char* kLanguages = "SetDialog/BG/Panels/Lan/LanChoose/";

class ReturningPlayer : public e2e::Journey {
  protected:
    // The filled cells of the game the store keeps under `key` (-1 when it keeps none).
    int SavedMarks(const std::string& key) {
        EXPECT_EQ(Game().Ask("dump " + Path("dump.json")), "ok");
        const json::JToken record = e2e::ReadJsonFile(Path("dump.json"))["saves"][key];
        if (record.IsAbsent() || record.IsNone()) return -1;
        std::string problem;
        const std::optional<model::GameData> game = model::GameDataFromText(
            record.IsString() ? record.AsString() : record.ToString(), &problem, nullptr);
        EXPECT_TRUE(game.has_value()) << problem;
        if (!game) return -1;
        int filled = 0;
        for (int row = 0; row < game->_blockTypes.Size(); ++row) {
            for (int column = 0; column < game->_blockTypes.Size(); ++column) {
                filled += game->_blockTypes.At(row, column) == model::BlockType::Black ? 1 : 0;
            }
        }
        return filled;
    }
    // One tap on the first cell the solution fills.
    void MarkOneCell() {
        const std::optional<e2e::BoardOnScreen> board = e2e::ReadBoard(Now());
        ASSERT_TRUE(board.has_value());
        const model::solver::SolveReport solved =
            model::solver::Solve({board->rows, board->columns});
        for (int cell = 0; cell < board->n * board->n; ++cell) {
            if (solved.solution.At(cell / board->n, cell % board->n) ==
                model::solver::Cell::Filled) {
                const e2e::CellOnScreen& at = board->cells[cell];
                const std::string stroke = "drag " + e2e::Number(at.x) + " " + e2e::Number(at.y) +
                                           " " + e2e::Number(at.x + at.width / 3) + " " +
                                           e2e::Number(at.y) + " 1";
                ASSERT_EQ(Game().Ask(stroke), "ok");
                Wait(1.5);
                return;
            }
        }
    }
    // Leaving a numbered level returns to the level grid, any other game to the menu.
    void LeaveByTheBackButton(const char* returnsTo = "UI/MainBoard") {
        Tap("GameBoard/BG/Head/Back");
        ExpectTop("UI/RestartBoard");
        Shot("paused");
        Tap("RestartBoard/Content/ExitBtn", 1);
        ExpectTop(returnsTo);
    }
    void ChooseLanguage(const std::string& toggle) {
        Tap(std::string(kLobby) + "Settings");
        ExpectTop("UI/SetDialog");
        Tap("SetDialog/BG/BtnLan");
        Shot("languages");
        Tap(kLanguages + toggle, 2);
        ExpectTop("UI/MainBoard");
    }
};

TEST_F(ReturningPlayer, ContinueLevelGridAndTraditionalChinese) {
    Launch();
    SkipTheTutorial();
    Tap(std::string(kLobby) + "BG/Btn_Practise", 1);
    ExpectTop("UI/GameBoard");
    MarkOneCell();
    Shot("practice-marked");
    LeaveByTheBackButton();
    EXPECT_EQ(SavedMarks("_justNow_game_data"), 1) << "the mark made before leaving";
    ASSERT_FALSE(Node(std::string(kLobby) + "BG/Btn_Continue").IsAbsent()) << "a game to go on";
    EXPECT_EQ(TextOf(std::string(kLobby) + "BG/Btn_Continue/Tier"), "Begin");
    Shot("menu-continue");

    // A later run offers the same game, its mark kept.
    EXPECT_EQ(Quit(), 0) << Stderr();
    Launch();
    Tap(std::string(kLobby) + "BG/Btn_Continue", 1);
    ExpectTop("UI/GameBoard");
    EXPECT_EQ(TextOf("GameBoard/BG/Head/Mode"), "Begin");
    Shot("continued");
    LeaveByTheBackButton();
    EXPECT_EQ(SavedMarks("_justNow_game_data"), 1) << "the continued game kept its mark";

    // Level 1 left half played and found again through the level grid; every opening of a
    // level, a resumed one too, costs its 5 strength.
    const std::string fullStrength = TextOf(std::string(kLobby) + "Strength/Label");
    Tap(std::string(kLobby) + "BG/Btn_NewGame");
    Tap("Buttons/Btn_Level");
    ExpectTop("UI/LevelChooseDialog");
    TapText("1");
    ExpectTop("UI/GameBoard");
    MarkOneCell();
    LeaveByTheBackButton("UI/LevelChooseDialog");
    EXPECT_EQ(SavedMarks("level_1"), 1) << "the level's mark is kept";
    Shot("levels-in-progress");
    TapText("1");
    ExpectTop("UI/GameBoard");
    EXPECT_EQ(TextOf("GameBoard/BG/Head/Mode"), "LV.1");
    EXPECT_EQ(SavedMarks("level_1"), 1) << "the resumed level shows its mark";
    Shot("level-resumed");
    LeaveByTheBackButton("UI/LevelChooseDialog");
    Key("Escape");
    Key("Escape");
    ExpectTop("UI/MainBoard");
    EXPECT_EQ(std::stoi(TextOf(std::string(kLobby) + "Strength/Label")),
              std::stoi(fullStrength) - 10)
        << "two openings of level 1, 5 strength each";

    // Another language and back, each a restart into the language chosen.
    const std::string other = Language() == "zht" ? "zh" : "zht";
    const std::string first = TextOf(std::string(kLobby) + "BG/Btn_NewGame/Text");
    ChooseLanguage("Tog_" + other);
    const std::string switched = TextOf(std::string(kLobby) + "BG/Btn_NewGame/Text");
    EXPECT_NE(switched, first);
    EXPECT_FALSE(switched.empty());
    Shot("menu-" + other);
    ChooseLanguage("Tog_" + Language());
    EXPECT_EQ(TextOf(std::string(kLobby) + "BG/Btn_NewGame/Text"), first);
    Shot("menu-" + Language());
    EXPECT_EQ(Quit(), 0) << Stderr();

    // The choice outlives the program: the saved game survived both restarts.
    Launch();
    EXPECT_FALSE(Node(std::string(kLobby) + "BG/Btn_Continue").IsAbsent());
    EXPECT_EQ(Quit(), 0) << Stderr();
}

}  // namespace
