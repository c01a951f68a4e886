// Never losing progress: the real program is killed (SIGKILL, no save moment of its own) at
// random moments of a scripted practice game, 20 times on one data folder. After each kill the
// store passes SQLite's integrity check and holds the game with every mark made more than a
// second of game time before the kill, and the restart offers it to continue.
//
// Time here is the program's virtual clock (one frame is 1/60 s), counted by the test from
// the frames each command runs: a one-cell stroke is three (press, move, release; the mark
// is made in the release's), `frames N` is N. A kill sent while a command runs lands at an unknown
// frame of it and is counted at the command's start, so no mark is taken for older than it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ScriptedGame.h"
#include "model/data/RecordJson.h"
#include "model/solver/Solver.h"
#include "platform/store/IntegrityCheck.h"

namespace {

using e2e::Driven;
using model::BlockType;

constexpr int kFramesPerSecond = 60;
// The save of a mark waits for a later frame than its stroke's and for a second since the last
// save: made at most one second and two frames after the mark.
constexpr int kSaveLatestFrames = kFramesPerSecond + 2;
constexpr const char* kContinue = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/BG/Btn_Continue";

class KillAnyMoment : public e2e::ScriptedGame {};

TEST_F(KillAnyMoment, EveryMarkOlderThanASecondOutlivesAKill) {
    std::mt19937 random(20);
    for (int round = 0; round < 20 && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Driven game(Command("--play practice:Expert"));
        ASSERT_TRUE(game.Started());
        const json::JToken tree = WaitForScreen(game, "UI/GameBoard", 10);
        const std::optional<e2e::BoardOnScreen> board = e2e::ReadBoard(tree);
        ASSERT_TRUE(board.has_value()) << tree["screens"].ToString() << Stderr();
        const model::solver::SolveReport solved =
            model::solver::Solve({board->rows, board->columns});
        ASSERT_EQ(solved.solutions, 1);
        // Filled cells of the solution only: every tap marks, none costs a life.
        std::vector<std::pair<int, int>> filled;
        for (int row = 0; row < board->n; ++row) {
            for (int column = 0; column < board->n; ++column) {
                if (solved.solution.At(row, column) == model::solver::Cell::Filled) {
                    filled.emplace_back(row, column);
                }
            }
        }
        std::shuffle(filled.begin(), filled.end(), random);

        std::map<std::pair<int, int>, int> markFrame;
        int frame = 0;
        const int strokes = std::uniform_int_distribution<int>(3, 40)(random);
        for (int k = 0; k < strokes; ++k) {
            const e2e::CellOnScreen& cell = board->At(filled[k].first, filled[k].second);
            const std::string stroke = "drag " + e2e::Number(cell.x) + " " + e2e::Number(cell.y) +
                                       " " + e2e::Number(cell.x + cell.width / 3) + " " +
                                       e2e::Number(cell.y) + " 1";
            ASSERT_EQ(game.Ask(stroke), "ok");
            frame += 3;
            markFrame[filled[k]] = frame;
            const int gap = std::uniform_int_distribution<int>(0, 40)(random);
            if (gap > 0) {
                ASSERT_EQ(game.Ask("frames " + std::to_string(gap)), "ok");
                frame += gap;
            }
        }
        // Half the kills come while the program idles between commands, half while it runs
        // frames (and may be saving).
        if (random() % 2 == 0) {
            game.Send("frames 120");
            usleep(std::uniform_int_distribution<int>(0, 20000)(random));
        }
        EXPECT_EQ(game.Kill(), -1);

        const platform::StoreCheck store =
            platform::CheckStoreFile(Path("data/player.sqlite"), "_justNow_game_data");
        EXPECT_EQ(store.integrity, "ok");
        int older = 0;
        if (frame >= markFrame.begin()->second + kSaveLatestFrames) {
            ASSERT_TRUE(store.saved.has_value()) << "no game kept " << frame << " frames in";
        }
        std::optional<model::GameData> saved;
        if (store.saved) {
            std::string problem;
            saved = model::GameDataFromText(*store.saved, &problem, nullptr);
            ASSERT_TRUE(saved.has_value()) << problem;
        }
        for (const auto& [cell, madeAt] : markFrame) {
            if (frame - madeAt < kSaveLatestFrames) continue;
            ++older;
            EXPECT_EQ(saved->_blockTypes.At(cell.first, cell.second), BlockType::Black)
                << "the mark at " << cell.first << "," << cell.second << " made at frame " << madeAt
                << " of " << frame;
        }
        // No cell is kept filled that was not played (crosses the game lays itself may be).
        if (saved) {
            for (int row = 0; row < board->n; ++row) {
                for (int column = 0; column < board->n; ++column) {
                    if (markFrame.count({row, column}) == 0) {
                        EXPECT_NE(saved->_blockTypes.At(row, column), BlockType::Black);
                    }
                }
            }
        }
        if (older == 0) continue;

        Driven restart(Command(""));
        ASSERT_TRUE(restart.Started());
        EXPECT_EQ(restart.Ask("frames 10"), "ok");
        // The first plain start offers the tutorial over the menu; its skip button leads there.
        const json::JToken first = Tree(restart);
        if (e2e::HasScreen(first, "UI/TutorialBoard")) {
            const json::JToken skip = e2e::FindNode(first["root"], "TutorialBoard/SkipBtn")["rect"];
            EXPECT_EQ(restart.Ask("tap " + e2e::Number(skip[0].AsFloat() + skip[2].AsFloat() / 2) +
                                  " " + e2e::Number(skip[1].AsFloat() + skip[3].AsFloat() / 2)),
                      "ok");
            EXPECT_EQ(restart.Ask("frames 10"), "ok");
        }
        EXPECT_EQ(restart.Ask(std::string("expect-node ") + kContinue), "ok") << Stderr();
        EXPECT_EQ(restart.Ask("quit"), "ok");
        EXPECT_EQ(restart.Finish(), 0) << Stderr();
    }
}

}  // namespace
