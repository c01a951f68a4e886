/*
 * Tests a puzzle record and returns the first problem found as text, or an empty string.
 * CheckGameData looks at shape and ranges; CheckGameDataInvariants compares marks, solution and
 * finished lines. The first must have passed before the second runs, because the second indexes
 * the grids by _size and Grid throws on a cell outside.
 */
#include "model/GameDataCheck.h"

#include <cmath>
#include <set>

#include "model/StaticData.h"

namespace model {

namespace {

std::string CheckFinishedList(const GameData& data, const std::vector<int>& lines, bool rows) {
    const char* what = rows ? "_v_nums" : "_h_nums";
    std::set<int> seen;
    for (int line : lines) {
        if (line < 0 || line >= data._size) {
            return std::string(what) + " holds a line outside the grid";
        }
        // insert reports false in its second member when the line is already in the set.
        if (!seen.insert(line).second) return std::string(what) + " lists a line twice";
    }
    return "";
}

std::string CheckFinishedLinesMarked(const GameData& data, const std::vector<int>& lines,
                                     bool rows) {
    const char* what = rows ? "_v_nums" : "_h_nums";
    for (int line : lines) {
        for (int k = 0; k < data._size; ++k) {
            const BlockType mark =
                rows ? data._blockTypes.At(line, k) : data._blockTypes.At(k, line);
            // One Empty cell is enough to show that the line is not finished.
            if (mark == BlockType::Empty) {
                return std::string(what) + " lists line " + std::to_string(line) +
                       ", which has unmarked cells";
            }
        }
    }
    return "";
}

}  // namespace

std::string CheckGameData(const GameData& data) {
    const int n = data._size;
    if (n < 1 || n > kMaxBoardSide) return "_size " + std::to_string(n) + " is out of range";
    // Both values are range-checked before the tier is passed to SideLength. The limits are Defaut
    // (-1) and Daily (6), so a new enumerator has to widen them.
    for (GameType type : {data._gameType, data._gameType2}) {
        if (static_cast<int>(type) < -1 || static_cast<int>(type) > 6) {
            return "a GameType outside the enumeration";
        }
    }
    if (n != SideLength(data._gameType)) return "_size is not the side of the tier";
    // Each grid carries its own side, so each is compared; later code can then index all three
    // with _size.
    if (data._answer.Size() != n || data._answer_our.Size() != n || data._blockTypes.Size() != n) {
        return "a grid's side differs from _size";
    }
    if (static_cast<int>(data._v_num.size()) != n || static_cast<int>(data._h_num.size()) != n) {
        return "clue counts differ from _size";
    }
    if (data.life < 0) return "life is negative";
    // The finite test is needed beside the sign test: NaN < 0 is false, so NaN would otherwise
    // pass.
    if (!std::isfinite(data.gameTime) || data.gameTime < 0) return "gameTime is not a duration";
    for (BlockType mark : data._blockTypes.Cells()) {
        if (mark != BlockType::Empty && mark != BlockType::Black && mark != BlockType::X) {
            return "a mark outside the enumeration";
        }
    }
    if (auto problem = CheckFinishedList(data, data._v_nums, true); !problem.empty()) {
        return problem;
    }
    return CheckFinishedList(data, data._h_nums, false);
}

std::string CheckGameDataInvariants(const GameData& data) {
    const int n = data._size;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const BlockType mark = data._blockTypes.At(r, c);
            const bool solution = data._answer.At(r, c);
            if ((mark == BlockType::Black && !solution) || (mark == BlockType::X && solution)) {
                return "a mark contradicts the solution";
            }
            // This works in both directions: a filled cell without a Black mark fails, and so does
            // a Black mark on an unfilled cell.
            if (data._answer_our.At(r, c) != (mark == BlockType::Black)) {
                return "_answer_our differs from the Black marks";
            }
        }
    }
    if (auto problem = CheckFinishedLinesMarked(data, data._v_nums, true); !problem.empty()) {
        return problem;
    }
    return CheckFinishedLinesMarked(data, data._h_nums, false);
}

}  // namespace model
