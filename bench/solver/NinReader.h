// Reads puzzles in the NIN text form: "W H", then H row clues and W column clues, one line
// each, run lengths separated by spaces.
#pragma once

#include <optional>
#include <string>

#include "model/solver/Nonogram.h"

namespace bench {

// None when the file is missing or not in the form above.
std::optional<model::solver::Puzzle> ReadNinFile(const std::string& path);

}  // namespace bench
