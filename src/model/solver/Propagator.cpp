#include "model/solver/Propagator.h"

#include <algorithm>

namespace model::solver {

Propagator::Propagator(const Puzzle& puzzle)
    : puzzle_(puzzle),
      buffer_(static_cast<std::size_t>(std::max(puzzle.Width(), puzzle.Height()))),
      rowQueued_(puzzle.Height(), 0),
      columnQueued_(puzzle.Width(), 0) {}

void Propagator::MarkAllLines() {
    std::fill(rowQueued_.begin(), rowQueued_.end(), 1);
    std::fill(columnQueued_.begin(), columnQueued_.end(), 1);
    rowsQueued_ = puzzle_.Height();
    columnsQueued_ = puzzle_.Width();
}

void Propagator::MarkCell(int row, int column) {
    if (!rowQueued_[row]) {
        rowQueued_[row] = 1;
        ++rowsQueued_;
    }
    if (!columnQueued_[column]) {
        columnQueued_[column] = 1;
        ++columnsQueued_;
    }
}

void Propagator::ClearQueue() {
    std::fill(rowQueued_.begin(), rowQueued_.end(), 0);
    std::fill(columnQueued_.begin(), columnQueued_.end(), 0);
    rowsQueued_ = columnsQueued_ = 0;
}

bool Propagator::SolveRow(CellGrid& grid, int row) {
    ++lineSolves_;
    Cell* cells = &grid.cells[static_cast<std::size_t>(row) * grid.width];
    std::copy(cells, cells + grid.width, buffer_.begin());
    const LineResult result =
        lineSolver_.Solve(puzzle_.rows[row], std::span<Cell>(buffer_.data(), grid.width));
    if (result == LineResult::Contradiction) return false;
    if (result == LineResult::Changed) {
        for (int c = 0; c < grid.width; ++c) {
            if (cells[c] != buffer_[c]) {
                cells[c] = buffer_[c];
                if (!columnQueued_[c]) {
                    columnQueued_[c] = 1;
                    ++columnsQueued_;
                }
            }
        }
    }
    return true;
}

bool Propagator::SolveColumn(CellGrid& grid, int column) {
    ++lineSolves_;
    const int h = grid.height;
    for (int r = 0; r < h; ++r) buffer_[r] = grid.At(r, column);
    const LineResult result =
        lineSolver_.Solve(puzzle_.columns[column], std::span<Cell>(buffer_.data(), h));
    if (result == LineResult::Contradiction) return false;
    if (result == LineResult::Changed) {
        for (int r = 0; r < h; ++r) {
            Cell& cell = grid.At(r, column);
            if (cell != buffer_[r]) {
                cell = buffer_[r];
                if (!rowQueued_[r]) {
                    rowQueued_[r] = 1;
                    ++rowsQueued_;
                }
            }
        }
    }
    return true;
}

bool Propagator::Run(CellGrid& grid, int* passes) {
    while (rowsQueued_ > 0 || columnsQueued_ > 0) {
        if (passes) ++*passes;
        for (int r = 0; r < grid.height && rowsQueued_ > 0; ++r) {
            if (!rowQueued_[r]) continue;
            rowQueued_[r] = 0;
            --rowsQueued_;
            if (!SolveRow(grid, r)) {
                ClearQueue();
                return false;
            }
        }
        for (int c = 0; c < grid.width && columnsQueued_ > 0; ++c) {
            if (!columnQueued_[c]) continue;
            columnQueued_[c] = 0;
            --columnsQueued_;
            if (!SolveColumn(grid, c)) {
                ClearQueue();
                return false;
            }
        }
    }
    return true;
}

}  // namespace model::solver
