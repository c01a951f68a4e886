/*
 * Repeats single-line solving over a grid until the queue of rows and columns runs dry. Run takes
 * lines off the queue and gives them to SolveLine, which packs the cells into two bit masks for
 * SolveMasks or passes lines too long for a word to SolveLongLine. A cell that becomes known
 * queues its crossing line, which keeps the loop going. The queue is one flag per line plus two
 * counters, and each counter must equal the number of set flags on its side.
 */
#include "model/solver/Propagator.h"

#include <algorithm>

namespace model::solver {

namespace {
// Must stay a power of two: SolveMasks picks a slot with `hash & (kCacheSize - 1)`.
constexpr std::size_t kCacheSize = 1 << 12;
}  // namespace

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
    Queue(true, row);
    Queue(false, column);
}

void Propagator::ClearQueue() {
    std::fill(rowQueued_.begin(), rowQueued_.end(), 0);
    std::fill(columnQueued_.begin(), columnQueued_.end(), 0);
    rowsQueued_ = columnsQueued_ = 0;
}

void Propagator::EnableLineCache() {
    if (cache_.empty()) cache_.resize(kCacheSize);
}

void Propagator::Queue(bool row, int index) {
    auto& queued = row ? rowQueued_ : columnQueued_;
    if (!queued[index]) {
        queued[index] = 1;
        ++(row ? rowsQueued_ : columnsQueued_);
    }
}

// The line number stands in for the clue in the key, which works because a propagator serves one
// puzzle. The whole key is compared, so two states that share a slot only overwrite each other and
// never return a wrong result. Contradictions are remembered as well, through `solvable`.
bool Propagator::SolveMasks(int line, const Clue& runs, int n, std::uint64_t& fillable,
                            std::uint64_t& emptiable) {
    if (cache_.empty()) return SolveLineMasks(runs, n, fillable, emptiable);
    std::uint64_t hash = fillable * 0x9E3779B97F4A7C15ULL ^ emptiable * 0xC2B2AE3D27D4EB4FULL ^
                         static_cast<std::uint64_t>(line) * 0x165667B19E3779F9ULL;
    hash ^= hash >> 29;
    CacheEntry& entry = cache_[hash & (kCacheSize - 1)];
    if (entry.line == line && entry.fillable == fillable && entry.emptiable == emptiable) {
        ++cacheHits_;
        fillable = entry.solvedFillable;
        emptiable = entry.solvedEmptiable;
        return entry.solvable;
    }
    // The key is stored before the solve because SolveLineMasks narrows both masks in place.
    entry.line = line;
    entry.fillable = fillable;
    entry.emptiable = emptiable;
    entry.solvable = SolveLineMasks(runs, n, fillable, emptiable);
    entry.solvedFillable = fillable;
    entry.solvedEmptiable = emptiable;
    return entry.solvable;
}

bool Propagator::SolveLine(CellGrid& grid, bool row, int index) {
    const int n = row ? grid.width : grid.height;
    if (n > LineSolver::kMaxMaskLength) return SolveLongLine(grid, row, index);
    ++lineSolves_;
    Cell* first = row ? &grid.cells[static_cast<std::size_t>(index) * grid.width]
                      : &grid.cells[static_cast<std::size_t>(index)];
    const std::size_t step = row ? 1 : static_cast<std::size_t>(grid.width);
    std::uint64_t fillable = 0, emptiable = 0;
    for (int i = 0; i < n; ++i) {
        const Cell cell = first[i * step];
        if (cell != Cell::Empty) fillable |= std::uint64_t{1} << i;
        if (cell != Cell::Filled) emptiable |= std::uint64_t{1} << i;
    }
    const std::uint64_t unknown = fillable & emptiable;
    const int line = row ? index : grid.height + index;
    if (!SolveMasks(line, row ? puzzle_.rows[index] : puzzle_.columns[index], n, fillable,
                    emptiable)) {
        return false;
    }
    // These are the cells that had both bits set and have now lost one. A successful solve leaves
    // every cell at least one bit, so testing `fillable` alone gives the new value. Only crossing
    // lines are queued, since one solve already finds all that this line can yield.
    std::uint64_t changed = unknown & ~(fillable & emptiable);
    while (changed) {
        const int i = __builtin_ctzll(changed);
        changed &= changed - 1;
        first[i * step] = (fillable >> i & 1) ? Cell::Filled : Cell::Empty;
        Queue(!row, i);
    }
    return true;
}

bool Propagator::SolveLongLine(CellGrid& grid, bool row, int index) {
    ++lineSolves_;
    const int n = row ? grid.width : grid.height;
    auto cell = [&](int i) -> Cell& { return row ? grid.At(index, i) : grid.At(i, index); };
    // Solving a copy leaves the old cells in the grid, so the comparison below shows which ones
    // changed.
    for (int i = 0; i < n; ++i) buffer_[i] = cell(i);
    const LineResult result = lineSolver_.SolveWithTables(
        row ? puzzle_.rows[index] : puzzle_.columns[index], std::span<Cell>(buffer_.data(), n));
    if (result == LineResult::Contradiction) return false;
    if (result == LineResult::Changed) {
        for (int i = 0; i < n; ++i) {
            if (cell(i) != buffer_[i]) {
                cell(i) = buffer_[i];
                Queue(!row, i);
            }
        }
    }
    return true;
}

// Solving a row queues only columns, so those are handled in the same pass, while rows queued by
// columns wait for the next one. The loop ends because a line is queued again only when an unknown
// cell becomes known. A contradiction clears the queue, so leftovers cannot leak into a later run
// on another grid.
bool Propagator::Run(CellGrid& grid, int* passes) {
    while (rowsQueued_ > 0 || columnsQueued_ > 0) {
        if (passes) ++*passes;
        for (int r = 0; r < grid.height && rowsQueued_ > 0; ++r) {
            if (!rowQueued_[r]) continue;
            rowQueued_[r] = 0;
            --rowsQueued_;
            if (!SolveLine(grid, true, r)) {
                ClearQueue();
                return false;
            }
        }
        for (int c = 0; c < grid.width && columnsQueued_ > 0; ++c) {
            if (!columnQueued_[c]) continue;
            columnQueued_[c] = 0;
            --columnsQueued_;
            if (!SolveLine(grid, false, c)) {
                ClearQueue();
                return false;
            }
        }
    }
    return true;
}

}  // namespace model::solver
