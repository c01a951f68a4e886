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

#include "DrivenProgram.h"
#include "ProgramRun.h"
#include "json/JToken.h"
#include "model/solver/Solver.h"

namespace {

using e2e::Driven;
using e2e::FindNode;
using model::solver::Cell;
using model::solver::Clue;

struct CellOnScreen {
    float x = 0, y = 0, width = 0;  // centre and side, canvas units
};

// The board in use as the screen shows it: its clues (read from the labels' texts) and where
// each cell is.
struct BoardOnScreen {
    int n = 0;
    std::vector<Clue> rows, columns;
    std::vector<CellOnScreen> cells;  // row-major
    const CellOnScreen& At(int row, int column) const { return cells[row * n + column]; }
};

// The numbers of a label's text, markup such as "<color=grey>" left out; "0" is an empty line.
Clue ClueOfText(const std::string& text) {
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        plain += inTag ? ' ' : c;
        if (c == '>') inTag = false;
    }
    std::istringstream numbers(plain);
    Clue clue;
    int run = 0;
    while (numbers >> run) {
        if (run > 0) clue.push_back(run);
    }
    return clue;
}

bool Digits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), ::isdigit);
}

// "{row}_{column}"
bool IsCellName(const std::string& name) {
    const size_t bar = name.find('_');
    return bar != std::string::npos && Digits(name.substr(0, bar)) && Digits(name.substr(bar + 1));
}

void CollectCells(const json::JToken& node, std::vector<json::JToken>& cells) {
    if (node["active"].AsBool() && IsCellName(node["name"].AsString())) {
        cells.push_back(node);
    }
    for (const json::JToken& child : node["children"].AsArray()) CollectCells(child, cells);
}

std::string ParentPath(const std::string& path, int levels) {
    std::string out = path;
    for (int i = 0; i < levels; ++i) out = out.substr(0, out.rfind('/'));
    return out;
}

// The labels' clues, in the order of their names 0..n-1.
std::optional<std::vector<Clue>> CluesOfPanel(const json::JToken& panel, int n) {
    std::vector<Clue> clues(n);
    int found = 0;
    for (const json::JToken& label : panel["children"].AsArray()) {
        const std::string name = label["name"].AsString();
        if (!Digits(name)) continue;
        const int k = std::stoi(name);
        if (k >= n || label["children"].Count() == 0) return std::nullopt;
        clues[k] = ClueOfText(label["children"][0]["text"].AsString());
        ++found;
    }
    if (found != n) return std::nullopt;
    return clues;
}

std::optional<BoardOnScreen> ReadBoard(const json::JToken& tree) {
    std::vector<json::JToken> cells;
    CollectCells(tree["root"], cells);
    if (cells.empty()) return std::nullopt;
    BoardOnScreen board;
    while (board.n * board.n < static_cast<int>(cells.size())) ++board.n;
    if (board.n * board.n != static_cast<int>(cells.size())) return std::nullopt;
    board.cells.resize(cells.size());
    for (const json::JToken& cell : cells) {
        const std::string name = cell["name"].AsString();
        const int row = std::stoi(name.substr(0, name.find('_')));
        const int column = std::stoi(name.substr(name.find('_') + 1));
        if (row >= board.n || column >= board.n) return std::nullopt;
        const json::JToken rect = cell["rect"];
        board.cells[row * board.n + column] = {rect[0].AsFloat() + rect[2].AsFloat() / 2,
                                               rect[1].AsFloat() + rect[3].AsFloat() / 2,
                                               rect[2].AsFloat()};
    }
    // A cell is layout/Grid/Group_r_c/r_c: the layout holds the clue panels "left" and "top".
    const std::string layout = ParentPath(cells.front()["path"].AsString(), 3);
    auto rows = CluesOfPanel(FindNode(tree["root"], layout + "/left"), board.n);
    auto columns = CluesOfPanel(FindNode(tree["root"], layout + "/top"), board.n);
    if (!rows || !columns) return std::nullopt;
    board.rows = *rows;
    board.columns = *columns;
    return board;
}

// A key the dump does not have.
bool Missing(const json::JToken& token) {
    return token.IsAbsent() || token.IsNone();
}

bool HasScreen(const json::JToken& tree, const std::string& screen) {
    for (const json::JToken& name : tree["screens"].AsArray()) {
        if (name.AsString() == screen) return true;
    }
    return false;
}

std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

class ScriptedWin : public e2e::ProgramRun {
  protected:
    static constexpr const char* kNow = "--now 2024-03-07T10:00:00 --seed 7";

    std::string Command(const std::string& arguments) {
        return "cd '" + dir_ + "' && LANGUAGE=en XDG_DATA_HOME='" + Path("xdg") + "' " +
               NONOGRAM_BINARY + " --headless --data-dir " + Path("data") + " " + kNow + " " +
               arguments + " --script - 2>" + Path("stderr.txt");
    }
    std::string Stderr() { return e2e::ReadTextFile(Path("stderr.txt")); }
    json::JToken Tree(Driven& game) {
        const std::string reply = game.Ask("tree " + Path("tree.json"));
        EXPECT_EQ(reply, "ok");
        return e2e::ReadJsonFile(Path("tree.json"));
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
