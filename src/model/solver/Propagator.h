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

  private:
    bool SolveRow(CellGrid& grid, int row);
    bool SolveColumn(CellGrid& grid, int column);
    void ClearQueue();

    const Puzzle& puzzle_;
    LineSolver lineSolver_;
    std::vector<Cell> buffer_;
    std::vector<std::uint8_t> rowQueued_, columnQueued_;
    int rowsQueued_ = 0, columnsQueued_ = 0;
    long lineSolves_ = 0;
};

}  // namespace model::solver
