// The real program driven through `--script -` on the test's data folder, as ScriptedWinTest
// and the kill test play it: the command line, its standard error, the tree on screen.
#pragma once

#include <optional>
#include <string>

#include "BoardOnScreen.h"
#include "DrivenProgram.h"
#include "ProgramRun.h"

namespace e2e {

class ScriptedGame : public ProgramRun {
  protected:
    static constexpr const char* kNow = "--now 2024-03-07T10:00:00 --seed 7";

    // Run through exec, so that the process the test holds is the game itself.
    std::string Command(const std::string& arguments) {
        return "cd '" + dir_ + "' && LANGUAGE=" + deviceLocale_ + " XDG_DATA_HOME='" + Path("xdg") +
               "' exec " + NONOGRAM_BINARY + " --headless --data-dir " + Path("data") + " " + kNow +
               " " + arguments + " --script - 2>" + Path("stderr.txt");
    }
    // The device's language, which a first run takes as the player's.
    std::string deviceLocale_ = "en";

    std::string Stderr() { return ReadTextFile(Path("stderr.txt")); }
    json::JToken Tree(Driven& game) {
        const std::string reply = game.Ask("tree " + Path("tree.json"));
        EXPECT_EQ(reply, "ok");
        return ReadJsonFile(Path("tree.json"));
    }
    // Frames until `screen` is open (at most `seconds` of virtual time); the last tree.
    json::JToken WaitForScreen(Driven& game, const std::string& screen, int seconds) {
        json::JToken tree = Tree(game);
        for (int i = 0; i < seconds * 4 && !HasScreen(tree, screen); ++i) {
            EXPECT_EQ(game.Ask("wait 0.25"), "ok");
            tree = Tree(game);
        }
        return tree;
    }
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
                if (solved.solution.At(row, column) != model::solver::Cell::Filled) {
                    ++column;
                    continue;
                }
                int last = column;
                while (last + 1 < n &&
                       solved.solution.At(row, last + 1) == model::solver::Cell::Filled)
                    ++last;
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
};

}  // namespace e2e
