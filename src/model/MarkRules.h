// What a mark does to the record during play. The play screen calls these from its mark
// handler and adds the effects (flash, coins, grey labels) for lines reported finished.
// A cell outside the grid is a caller's mistake and throws std::out_of_range.
#pragma once

#include "model/GameData.h"

namespace model {

struct LineCheck {
    bool finished = false;    // the line's filled cells equal the solution's: its marks were set
    bool newlyAdded = false;  // and its index was appended to the finished list just now
};

struct MarkOutcome {
    LineCheck row;
    LineCheck column;
};

// Row i is finished when its filled cells equal the solution's (X marks play no part).
// Then every cell of the row gets its final mark (Black on solution cells, X elsewhere) and
// i is appended to `_v_nums` if not yet there. The play screen's DiffOurAnswser_H.
LineCheck CheckAndFinishRow(GameData& data, int row);
// The same for column j with `_h_nums`. The play screen's DiffOurAnswser_V.
LineCheck CheckAndFinishColumn(GameData& data, int column);

// A mark on cell (i, j): sets `_blockTypes`, records a Black in `_answer_our`, then checks
// row i and column j, in that order. The play screen's OnBlockStateChage.
MarkOutcome ApplyMark(GameData& data, BlockType type, int i, int j);

// Every row and every column finished.
bool JudgeGameDone(const GameData& data);

}  // namespace model
