// Line logic over a whole grid: solves the rows and columns that changed since they were last
// solved, until no line yields anything new. Each line touched by a new cell is queued again,
// so work follows the deductions instead of sweeping every line.
#pragma once

#include <cstdint>
#include <vector>

#include "model/solver/LineSolver.h"
#include "model/solver/Nonogram.h"

namespace model::solver {

class Propagator {
  public:
    // The puzzle must outlive the propagator.
    explicit Propagator(const Puzzle& puzzle);

    void MarkAllLines();
    // Queues the row and the column of a cell whose value was set from outside.
    void MarkCell(int row, int column);

    // Solves queued lines until none is left. Returns false when some line has no arrangement
    // (the grid is then partly updated and must be discarded). The queue is empty afterwards.
    // `passes` counts sweeps, each over the queued rows and then the queued columns.
    bool Run(CellGrid& grid, int* passes = nullptr);

    long LineSolveCount() const { return lineSolves_; }
    long CacheHitCount() const { return cacheHits_; }

    // Remembers line results from now on. Worth it once the same line states recur, as they
    // do when probing and searching try one cell after another on the same grid.
    void EnableLineCache();

  private:
    struct CacheEntry {
        std::uint64_t fillable = 0, emptiable = 0;  // the line before solving
        std::uint64_t solvedFillable = 0, solvedEmptiable = 0;
        int line = -1;  // rows 0.., then columns; -1 for a free slot
        bool solvable = false;
    };

    // Solves row `index` (or column) in place, queueing the crossing lines of changed cells.
    bool SolveLine(CellGrid& grid, bool row, int index);
    bool SolveLongLine(CellGrid& grid, bool row, int index);
    bool SolveMasks(int line, const Clue& runs, int n, std::uint64_t& fillable,
                    std::uint64_t& emptiable);
    void Queue(bool row, int index);
    void ClearQueue();

    const Puzzle& puzzle_;
    LineSolver lineSolver_;
    std::vector<Cell> buffer_;
    std::vector<std::uint8_t> rowQueued_, columnQueued_;
    int rowsQueued_ = 0, columnsQueued_ = 0;
    long lineSolves_ = 0;
    long cacheHits_ = 0;
    std::vector<CacheEntry> cache_;  // direct-mapped; empty while the cache is off
};

}  // namespace model::solver
