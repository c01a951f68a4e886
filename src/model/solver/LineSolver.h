// Exact line solving: given a clue and a line whose cells are partly known, finds every cell
// that takes the same value in all arrangements of the runs that agree with the known cells.
// Dynamic programming over (cell, run) pairs, O(length x runs) per call; lines of up to 62
// cells run the same recurrence on 64-bit masks, a few word operations per run.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/solver/Nonogram.h"

namespace model::solver {

enum class LineResult : std::uint8_t {
    Contradiction,  // no arrangement of the runs agrees with the known cells
    Unchanged,      // nothing new could be deduced
    Changed,        // at least one unknown cell became known
};

// Holds its scratch buffers between calls, so keep one per thread and reuse it.
class LineSolver {
  public:
    // Deduces what it can about `line` (in place). Known cells are never changed.
    LineResult Solve(std::span<const int> runs, std::span<Cell> line);

    // The table form for any length; Solve uses it for lines too long for one word.
    LineResult SolveWithTables(std::span<const int> runs, std::span<Cell> line);
    // The mask form; only for lines of at most kMaxMaskLength cells.
    static LineResult SolveWithMasks(std::span<const int> runs, std::span<Cell> line);

    static constexpr int kMaxMaskLength = 62;

  private:
    std::vector<std::uint8_t> prefix_;  // prefix_[i*(k+1)+j]: cells [0,i) hold exactly runs [0,j)
    std::vector<std::uint8_t> suffix_;  // suffix_[i*(k+1)+j]: cells [i,n) hold exactly runs [j,k)
    std::vector<int> blockedBefore_;    // count of known-empty cells in [0,i)
    std::vector<int> coverage_;         // difference array of placements covering each cell
    std::vector<std::uint8_t> canBeEmpty_;
};

// The mask form's core. Bit i of `fillable` is set when cell i may be filled (is not known
// empty), of `emptiable` when it may be empty; a line of n <= kMaxMaskLength cells. On
// success both are narrowed to what every arrangement allows; false when none fits.
bool SolveLineMasks(std::span<const int> runs, int n, std::uint64_t& fillable,
                    std::uint64_t& emptiable);

}  // namespace model::solver
