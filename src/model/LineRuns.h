// The runs of filled cells of each row and column of a solution, the clue texts they make,
// and the check of a level record against its own solution.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/GameType.h"
#include "model/Grid.h"
#include "model/LevelInfo.h"
#include "model/solver/Nonogram.h"

namespace model {

// Run index (0 = leftmost, respectively topmost) to the cells of that run in walking order.
using LineRunMap = std::map<int, std::vector<Coords>>;

// One map per row, top to bottom; a row without filled cells gives an empty map.
std::vector<LineRunMap> ReadTestArr_V(const Grid<bool>& solution);
// One map per column, left to right.
std::vector<LineRunMap> ReadTestArr_H(const Grid<bool>& solution);

// The sizes of the runs in index order joined by ",": the clue text of the line.
std::string ClueText(const LineRunMap& runs);
std::string ClueText(const solver::Clue& runs);
// Clue texts of every row (`_v_num`) and every column (`_h_num`) of a solution.
std::vector<std::string> RowClueTexts(const Grid<bool>& solution);
std::vector<std::string> ColumnClueTexts(const Grid<bool>& solution);

// The runs of a clue text: decimal numbers above zero joined by single commas, "" for none.
// None for any other text.
std::optional<solver::Clue> ParseClueText(const std::string& text);

// What is wrong with a catalogue entry of tier `tier`, or "" when it is sound: a tier outside
// Begin .. Expert, too few cells, clue counts other than the side, clue texts that are not
// the runs of the solution, numX outside 0..10.
std::string CheckLevelInfo(const LevelInfo& info, GameType tier);

// The entry's clues as a solver puzzle (None when a clue text does not parse), and its
// solution as a solver grid.
std::optional<solver::Puzzle> PuzzleOfLevel(const LevelInfo& info);
solver::CellGrid SolutionOfLevel(const LevelInfo& info, GameType tier);

}  // namespace model
