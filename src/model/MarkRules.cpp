/*
 * Applies a mark to the game record and settles the lines it completes. ApplyMark writes the cell
 * and then runs both line checks, which compare `_answer_our` with `_answer`, overwrite a matching
 * line's marks and note its index. JudgeGameDone reads only those two index lists, so it counts a
 * line only once a check has recorded it.
 */
#include "model/MarkRules.h"

#include <algorithm>

namespace model {

namespace {

// Keeps the finished lists free of duplicates, which JudgeGameDone needs because it compares only
// their lengths with the side.
bool AppendOnce(std::vector<int>& finished, int index) {
    if (std::find(finished.begin(), finished.end(), index) != finished.end()) return false;
    finished.push_back(index);
    return true;
}

void FinishCell(GameData& data, int r, int c) {
    data._blockTypes.Set(r, c, data._answer.At(r, c) ? BlockType::Black : BlockType::X);
}

}  // namespace

LineCheck CheckAndFinishRow(GameData& data, int row) {
    LineCheck check;
    for (int c = 0; c < data._size; ++c) {
        if (data._answer_our.At(row, c) != data._answer.At(row, c)) return check;
    }
    for (int c = 0; c < data._size; ++c) FinishCell(data, row, c);
    check.finished = true;
    check.newlyAdded = AppendOnce(data._v_nums, row);
    return check;
}

LineCheck CheckAndFinishColumn(GameData& data, int column) {
    LineCheck check;
    for (int r = 0; r < data._size; ++r) {
        if (data._answer_our.At(r, column) != data._answer.At(r, column)) return check;
    }
    for (int r = 0; r < data._size; ++r) FinishCell(data, r, column);
    check.finished = true;
    check.newlyAdded = AppendOnce(data._h_nums, column);
    return check;
}

MarkOutcome ApplyMark(GameData& data, BlockType type, int i, int j) {
    data._blockTypes.Set(i, j, type);
    // Other marks leave `_answer_our` as it is, so an X does not undo a cell recorded as filled.
    if (type == BlockType::Black) data._answer_our.Set(i, j, true);
    MarkOutcome outcome;
    outcome.row = CheckAndFinishRow(data, i);
    outcome.column = CheckAndFinishColumn(data, j);
    return outcome;
}

bool JudgeGameDone(const GameData& data) {
    return static_cast<int>(data._h_nums.size()) == data._size &&
           static_cast<int>(data._v_nums.size()) == data._size;
}

}  // namespace model
