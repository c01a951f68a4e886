// Turning a level record into a fresh puzzle record, and resetting a record for a replay.
#pragma once

#include <optional>
#include <vector>

#include "model/GameData.h"
#include "model/Grid.h"
#include "model/LevelInfo.h"

namespace model {

// A fresh record of `info` at tier `type` (which decides the side, whatever `levelSize`
// says). `_gameType2` stays Easy; callers set Level or Daily for those modes.
GameData BuildGameData(GameType type, const LevelInfo& info);
// None when there is no level record.
std::optional<GameData> BuildGameData(GameType type, const std::optional<LevelInfo>& info);

// The flat cell list as an n x n grid, n the side of `type`. Values beyond n x n are ignored;
// missing values count as 0 (empty).
Grid<int> OneToTwo_ten(const std::vector<int>& cells, GameType type);
// True where the value is 1.
Grid<bool> TwoToBool(const Grid<int>& grid);
// Same side, all false.
Grid<bool> Init_Answer_Our(const Grid<int>& grid);
// All Empty.
Grid<BlockType> SetBlockType(int size);
// Every cell false, in place; returns the same grid.
Grid<bool>& SetFalseArr(Grid<bool>& grid);

// Resets the player's progress in place for another try at the same puzzle: no filled cells,
// no marks, no finished lines, three lives, no time. Returns the same record.
GameData& ClearGameData(GameData& data);

}  // namespace model
