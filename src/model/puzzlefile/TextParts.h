// What the readers share: splitting text into lines and numbers, and the bounds every puzzle
// read must keep.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/puzzlefile/PuzzleText.h"

namespace model::puzzlefile::detail {

// Lines without their end-of-line characters (\n, \r\n or \r).
std::vector<std::string_view> SplitLines(std::string_view text);
std::string_view Trim(std::string_view text);

// A whole number of at most four digits, nothing else; sides and runs are bounded by
// their lines later, so the message can say what is too large.
std::optional<int> ReadSmallNumber(std::string_view text);

// Runs of a clue line: numbers separated by commas and/or spaces; "" or a lone 0 is the empty
// clue. None (with `problem`) for anything else, a 0 among other runs included.
std::optional<solver::Clue> ReadClueLine(std::string_view text, std::string& problem);

// A side of 1..kMaxSide; `what` names it in the problem.
bool CheckSide(int side, const char* what, std::string& problem);

// Line counts equal to the sides, and every clue fits its line. `problem` names the first
// line that does not.
bool CheckClueBounds(const solver::Puzzle& puzzle, int width, int height, std::string& problem);

// "row 3" / "column 12", counted from 1 as players do.
std::string LineName(bool row, int index);

}  // namespace model::puzzlefile::detail
