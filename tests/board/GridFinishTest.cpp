// The finishing effects: a finished line's marks and its flash from the touched cell, the
// board fade from the top-left cell with the hand-over a second later, and the quick finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "board/grid/WorldSpace.h"
#include "model/MarkRules.h"
#include "platform/ui/Graphic.h"

namespace board::testing {
namespace {

// Filled cells are '#'. Both finishing-line tests and the fade test use this 10 x 10 puzzle, whose
// cells lie 8 world units apart.
const std::vector<std::string> kTen = {
    "##.....###", "#....###..", "..###....#", "##.....###", "#...###...",
    "..###....#", "###...###.", "....###...", "..###...##", "##....###.",
};

// Reads the solution, not the player's marks, so the tests can finish a line on a board nobody has
// played on.
std::vector<bool> RowOf(const model::GameData& game, int row) {
    std::vector<bool> data;
    for (int c = 0; c < game._size; ++c) data.push_back(game._answer.At(row, c));
    return data;
}

std::vector<bool> ColumnOf(const model::GameData& game, int column) {
    std::vector<bool> data;
    for (int r = 0; r < game._size; ++r) data.push_back(game._answer.At(r, column));
    return data;
}

TEST_F(GridTest, RowFlashRunsFromTheTouchedCellAtFiveMillisecondsPerUnit) {
    model::GameData game = GameOf(kTen, model::GameType::Mid);
    BlockManager& board = SetUp(game);
    const platform::Color rest = Cell(0, 0).UpperImg->GetColor();
    board.Finish_One_Row(0, 0, RowOf(game, 0));
    // The marks are checked before any frame has run: they are set at once for the whole line, and
    // only the flash is spread over time.
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(Cell(0, c).m_type,
                  game._answer.At(0, c) ? model::BlockType::Black : model::BlockType::X);
    }
    const float cellWidth = board.GetBlockPosition(0, 1).x - board.GetBlockPosition(0, 0).x;
    const double lastStart = 9 * cellWidth * BlockManager::kFlashDelayPerUnit;
    // The later waits are built on this value, so the test stops here if the layout's spacing or
    // the delay changes. Nine cells of 8 units at 0.005 s a unit make 0.36 s, or 0.04 s from one
    // cell to the next.
    ASSERT_NEAR(lastStart, 0.36, 1e-6);
    // The frame a tween is made in shows its start; its time runs from the next frame.
    engine_->RunFrames(2);
    EXPECT_NE(Cell(0, 0).UpperImg->GetColor(), rest) << "the touched cell flashes at once";
    // The two frames above put the tweens at 0.01 s, so this wait of 0.32 s brings them to 0.33 s:
    // cell 8 started at 0.32 s, cell 9 starts at 0.36 s. The next 0.05 s carries the time past
    // that start.
    Seconds(lastStart - 0.04);
    EXPECT_EQ(Cell(0, 9).UpperImg->GetColor(), rest);
    EXPECT_NE(Cell(0, 8).UpperImg->GetColor(), rest);
    Seconds(0.05);
    EXPECT_NE(Cell(0, 9).UpperImg->GetColor(), rest);
    Seconds(0.5);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(Cell(0, c).UpperImg->GetColor(), rest);
}

TEST_F(GridTest, CellFinishingARowAndAColumnFlashesBothFromItself) {
    model::GameData game = GameOf(kTen, model::GameType::Mid);
    BlockManager& board = SetUp(game);
    const platform::Color rest = Cell(0, 0).UpperImg->GetColor();
    // The row call takes the row and then the touched column, the column call the column and then
    // the touched row, so both name cell (4, 5). That cell is given two flashes with no frame
    // between them.
    board.Finish_One_Row(4, 5, RowOf(game, 4));
    board.Finish_One_Column(5, 4, ColumnOf(game, 5));
    engine_->RunFrames(2);
    EXPECT_NE(Cell(4, 5).UpperImg->GetColor(), rest);
    // Two cells away along either line: 16 units, 0.08 s.
    Seconds(0.05);
    for (auto [r, c] : {std::pair{4, 3}, {4, 7}, {2, 5}, {6, 5}}) {
        EXPECT_EQ(Cell(r, c).UpperImg->GetColor(), rest) << r << "," << c;
    }
    Seconds(0.04);
    for (auto [r, c] : {std::pair{4, 3}, {4, 7}, {2, 5}, {6, 5}}) {
        EXPECT_NE(Cell(r, c).UpperImg->GetColor(), rest) << r << "," << c;
    }
    Seconds(1.0);
    EXPECT_EQ(Cell(4, 5).UpperImg->GetColor(), rest) << "the crossing cell ends at rest";
}

TEST_F(GridTest, BoardFadeStartsAtTheTopLeftAndHandsOverAfterOneSecond) {
    model::GameData game = GameOf(kTen, model::GameType::Mid);
    BlockManager& board = SetUp(game);
    int handOvers = 0;
    board.OnGameFinish([&handOvers] { ++handOvers; });
    // The clue panels, the board background and the group frames are hidden by the call itself,
    // before a frame runs.
    EXPECT_FALSE(board.V_num_tran->ActiveSelf());
    EXPECT_FALSE(board.H_num_tran->ActiveSelf());
    EXPECT_FALSE(board.BlockBg->Enabled());
    for (const auto& group : board._Transformses) {
        EXPECT_FALSE(group->Find("Frame")->GetComponent<platform::Graphic>()->Enabled());
    }
    engine_->RunFrame();
    // The top-left cell is at distance 0 from the origin of the fade, so its turn comes in the
    // very first frame.
    EXPECT_FALSE(Cell(0, 0).UpperImg->GetNode()->ActiveSelf());
    EXPECT_TRUE(Cell(9, 9).UpperImg->GetNode()->ActiveSelf());
    // Halfway through: every cell nearer than 0.5 s of distance is gone, the farther ones not.
    Seconds(0.5 - 0.01);
    const platform::Vec3 origin = board.GetBlockPosition(0, 0);
    for (Block* block : board._blocks_one_dimensional) {
        const double due = WorldDistance(origin, board.GetBlockPosition(block->i, block->j)) *
                           BlockManager::kFadeDelayPerUnit;
        // Cells whose turn falls within two frames of the sampled moment are skipped, since the
        // exact frame they go in is not the point. With 8 units between cells and about 0.01 s a
        // unit, cell (0, 5) goes at 0.40 s and must be gone, while (0, 7) goes at 0.56 s and must
        // still show.
        if (std::abs(due - 0.5) < 0.02) continue;
        EXPECT_EQ(block->UpperImg->GetNode()->ActiveSelf(), due > 0.5)
            << block->i << "," << block->j;
    }
    // Up to here 98 frames have run, just short of the one-second hand-over; four more take the
    // clock past it, but not yet to the last cell's turn at about 1.018 s.
    Seconds(0.48);
    EXPECT_EQ(handOvers, 0);
    Seconds(0.04);
    EXPECT_EQ(handOvers, 1);
    // The bottom-right cell is 101.8 units away: it goes last, just after the hand-over.
    EXPECT_TRUE(Cell(9, 9).UpperImg->GetNode()->ActiveSelf());
    Seconds(0.05);
    EXPECT_FALSE(Cell(9, 9).UpperImg->GetNode()->ActiveSelf());
    Seconds(0.3);
    // UpperImg vanishes at the cell's turn, whereas the cell's own graphic has to be fully
    // transparent only some 0.34 s after it.
    EXPECT_EQ(Cell(9, 9).GetNode()->GetComponent<platform::Graphic>()->Alpha(), 0.0f);
}

TEST_F(GridTest, QuickFinishLeavesTheLastRowAndColumnToThePlayer) {
    model::GameData game =
        GameOf({"#.#.#", "##..#", "#####", ".#.#.", "#...#"}, model::GameType::Begin);
    BlockManager& board = SetUp(game);
    std::vector<model::Coords> visited;
    // The callback does the record keeping for each cell. The checks on _v_nums and _h_nums
    // further down read what ApplyMark leaves in `game`, so without it no line would count as
    // finished.
    board.QuickFinishGame([&](int row, int column, model::BlockType mark, bool filled) {
        EXPECT_EQ(filled, game._answer.At(row, column));
        EXPECT_EQ(mark, filled ? model::BlockType::Black : model::BlockType::X);
        visited.push_back({row, column});
        game._answer_our.Set(row, column, filled);
        model::ApplyMark(game, mark, row, column);
    });
    // Four rows of four cells: on a 5 x 5 board everything but row 4 and column 4 is visited.
    EXPECT_EQ(visited.size(), 16u);
    EXPECT_EQ(visited.front(), (model::Coords{0, 0}));
    EXPECT_EQ(visited.back(), (model::Coords{3, 3}));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Cell(k, k).m_type,
                  game._answer.At(k, k) ? model::BlockType::Black : model::BlockType::X);
        // Row k is finished exactly when its last cell is empty in the solution.
        const bool rowDone =
            std::find(game._v_nums.begin(), game._v_nums.end(), k) != game._v_nums.end();
        // The one unvisited cell of the row decides. Here only row 3 ends in an empty cell and is
        // finished; in the bottom row columns 1, 2 and 3 are empty, so those three columns are
        // finished and column 0 is not.
        EXPECT_EQ(rowDone, !game._answer.At(k, 4)) << "row " << k;
        const bool columnDone =
            std::find(game._h_nums.begin(), game._h_nums.end(), k) != game._h_nums.end();
        EXPECT_EQ(columnDone, !game._answer.At(4, k)) << "column " << k;
    }
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Cell(4, k).m_type, model::BlockType::Empty);
        EXPECT_EQ(Cell(k, 4).m_type, model::BlockType::Empty);
    }
}

}  // namespace
}  // namespace board::testing
