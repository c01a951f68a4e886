// The check of a restored puzzle record: a record read back from the save store is used only
// if its shape and invariants hold, so a damaged save can never reach the board.
#pragma once

#include <string>

#include "model/GameData.h"

namespace model {

// Boards are at most this many cells a side; larger sides in a record mean damage.
inline constexpr int kMaxBoardSide = 64;

// What makes the record unusable, or "" when its shape is sound: a side outside
// 1..kMaxBoardSide or other than the side of `_gameType`, a GameType outside the
// enumeration, grids or clue lists of another size, marks outside the enumeration,
// finished lines out of range or listed twice, negative lives, a time that is no duration.
std::string CheckGameData(const GameData& data);

// Which play invariant the record breaks, or "": a mark contradicting the solution, filled
// cells that are not Black marks, a finished line with unmarked cells. Such a record can
// still be shown and played; the check is for diagnostics. Needs a record whose shape is sound.
std::string CheckGameDataInvariants(const GameData& data);

}  // namespace model
