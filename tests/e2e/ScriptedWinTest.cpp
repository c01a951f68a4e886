// Scripted wins: the real program started with `--play`, driven through `--script -` as a
// player would play it. The driver reads the clues off the screen (`tree`), solves the puzzle
// from them alone, drags one stroke over every run of filled cells, and ends in the finish
// dialog; a later run's `dump` shows the win recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "json/JToken.h"
#include "model/solver/Solver.h"

namespace {

using e2e::BoardOnScreen;
using e2e::CellOnScreen;
using e2e::Driven;
using e2e::HasScreen;
using e2e::Number;
using e2e::ReadBoard;
using model::solver::Cell;

// A key the dump does not have.
bool Missing(const json::JToken& token) {
    return token.IsAbsent() || token.IsNone();
}

class ScriptedWin : public e2e::ScriptedGame {
  protected:
    // Plays the game on screen to its win (a test failure says where it could not).
    void PlayToTheFinish(Driven& game) {
        const json::JToken tree = WaitForScreen(game, "UI/GameBoard", 10);
        ASSERT_TRUE(HasScreen(tree, "UI/GameBoard")) << tree["screens"].ToString() << Stderr();
        // Nothing of the menu's or an advert's lies over the game at launch.
        EXPECT_EQ(tree["screens"][tree["screens"].Count() - 1].AsString(), "UI/GameBoard");
        const std::optional<BoardOnScreen> board = ReadBoard(tree);
        ASSERT_TRUE(board.has_value()) << "no board on screen";
        const model::solver::SolveReport solved =
            model::solver::Solve({board->rows, board->columns});
        ASSERT_EQ(solved.solutions, 1) << "the clues on screen do not make one picture";
        // One stroke a run: pressed on its first cell's centre, released a third of a cell
        // past its last one's, so that every cell of it and no other is passed.
        const int n = board->n;
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n;) {
                if (solved.solution.At(row, column) != Cell::Filled) {
                    ++column;
                    continue;
                }
                int last = column;
                while (last + 1 < n && solved.solution.At(row, last + 1) == Cell::Filled) ++last;
                const CellOnScreen& from = board->At(row, column);
                const CellOnScreen& to = board->At(row, last);
                const std::string drag = "drag " + Number(from.x) + " " + Number(from.y) + " " +
                                         Number(to.x + to.width / 3) + " " + Number(to.y) + " " +
                                         std::to_string(last - column + 2);
                ASSERT_EQ(game.Ask(drag), "ok") << drag;
                column = last + 1;
            }
        }
        const json::JToken finished = WaitForScreen(game, "UI/FinishDialog", 10);
        EXPECT_TRUE(HasScreen(finished, "UI/FinishDialog"))
            << finished["screens"].ToString() << Stderr();
        // The dialog records the win once its picture has settled.
        EXPECT_EQ(game.Ask("wait 3"), "ok");
    }

    // The game `arguments` start won, then the program quit.
    void WinAndQuit(const std::string& arguments) {
        Driven game(Command(arguments));
        ASSERT_TRUE(game.Started());
        PlayToTheFinish(game);
        if (HasFailure()) return;
        EXPECT_EQ(game.Ask("quit"), "ok");
        EXPECT_EQ(game.Finish(), 0) << Stderr();
    }

    // The stores as a later run finds them (the records are written when the game quits).
    json::JToken Dump() {
        const e2e::RunResult run =
            Nonogram(std::string(kNow), "dump " + Path("dump.json") + "\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return e2e::ReadJsonFile(Path("dump.json"));
    }
};

class ScriptedPracticeWin : public ScriptedWin, public ::testing::WithParamInterface<int> {};

TEST_P(ScriptedPracticeWin, OnePuzzleOfTheTierPlayedFromItsCluesToTheFinishDialog) {
    const int tier = GetParam();
    WinAndQuit("--play practice:" + std::to_string(tier));
    if (HasFailure()) return;
    const json::JToken dump = Dump();
    // The won game leaves no saved copy to continue.
    EXPECT_TRUE(Missing(dump["saves"]["_justNow_game_data"])) << dump["saves"].ToString();
    const json::JToken statistics = dump["saves"]["DataController_statisticsData"];
    if (tier == 0) {
        // The tier Begin is not counted in the statistics.
        if (statistics.IsObject()) {
            EXPECT_EQ(statistics["games"].ToString(), "[0,0,0,0]");
        }
    } else {
        ASSERT_TRUE(statistics.IsObject()) << dump["saves"].ToString();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(statistics["games"][k].AsInt(), k == tier - 1 ? 1 : 0) << k;
        }
    }
}

std::string TierName(const ::testing::TestParamInfo<int>& info) {
    const char* names[] = {"Begin", "Easy", "Mid", "Hard", "Expert"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryTier, ScriptedPracticeWin, ::testing::Values(0, 1, 2, 3, 4),
                         TierName);

TEST_F(ScriptedWin, TheFirstNumberedLevelWonOpensTheNext) {
    WinAndQuit("--play level:1");
    if (HasFailure()) return;
    const json::JToken dump = Dump();
    EXPECT_TRUE(Missing(dump["saves"]["level_1"]));
    const json::JToken set = dump["saves"]["DataController_setData"];
    ASSERT_TRUE(set.IsObject()) << dump["saves"].ToString();
    EXPECT_EQ(set["curMaxLevel"].AsInt(), 2);
    EXPECT_EQ(set["curLevel"].AsInt(), 2);
}

}  // namespace
