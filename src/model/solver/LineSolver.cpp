/*
 * Deduces the cells of one line that must be filled or empty in every arrangement of its runs that
 * agrees with the known cells, and writes them into the line. Short lines go to SolveWithMasks;
 * longer ones fill a table of prefixes and one of suffixes and join them at each cell. The tables
 * are members that each call refills, so one solver object must not run two calls at once.
 */
#include "model/solver/LineSolver.h"

namespace model::solver {

LineResult LineSolver::Solve(std::span<const int> runs, std::span<Cell> line) {
    if (static_cast<int>(line.size()) <= kMaxMaskLength) return SolveWithMasks(runs, line);
    return SolveWithTables(runs, line);
}

LineResult LineSolver::SolveWithTables(std::span<const int> runs, std::span<Cell> line) {
    const int n = static_cast<int>(line.size());
    const int k = static_cast<int>(runs.size());
    const int stride = k + 1;
    prefix_.assign(static_cast<std::size_t>(n + 1) * stride, 0);
    suffix_.assign(static_cast<std::size_t>(n + 1) * stride, 0);
    blockedBefore_.resize(n + 1);
    coverage_.assign(n + 1, 0);
    canBeEmpty_.assign(n, 0);

    blockedBefore_[0] = 0;
    for (int i = 0; i < n; ++i) {
        // Running count of known empty cells: a stretch can hold a run exactly when the counts at
        // its two ends are equal.
        blockedBefore_[i + 1] = blockedBefore_[i] + (line[i] == Cell::Empty ? 1 : 0);
    }
    auto fillable = [&](int from, int to) { return blockedBefore_[to] == blockedBefore_[from]; };
    auto emptiable = [&](int i) { return line[i] != Cell::Filled; };
    auto P = [&](int i, int j) -> std::uint8_t& {
        return prefix_[static_cast<std::size_t>(i) * stride + j];
    };
    auto S = [&](int i, int j) -> std::uint8_t& {
        return suffix_[static_cast<std::size_t>(i) * stride + j];
    };

    // P(i, j) says whether the first i cells can hold exactly the first j runs.
    P(0, 0) = 1;
    for (int i = 1; i <= n; ++i) {
        const bool open = emptiable(i - 1);
        for (int j = 0; j <= k; ++j) {
            std::uint8_t v = open && P(i - 1, j);
            if (!v && j > 0) {
                const int start = i - runs[j - 1];
                if (start >= 0 && fillable(start, i)) {
                    // A run that does not start the line needs an empty cell before it, so the
                    // earlier runs must fit in start - 1 cells.
                    v = start == 0 ? (j == 1) : (emptiable(start - 1) && P(start - 1, j - 1));
                }
            }
            P(i, j) = v;
        }
    }
    if (!P(n, k)) return LineResult::Contradiction;

    // The mirror image: S(i, j) says whether the cells from i on can hold the runs from j on.
    S(n, k) = 1;
    for (int i = n - 1; i >= 0; --i) {
        const bool open = emptiable(i);
        for (int j = k; j >= 0; --j) {
            std::uint8_t v = open && S(i + 1, j);
            if (!v && j < k) {
                const int end = i + runs[j];
                if (end <= n && fillable(i, end)) {
                    v = end == n ? (j == k - 1) : (emptiable(end) && S(end + 1, j + 1));
                }
            }
            S(i, j) = v;
        }
    }

    for (int i = 0; i < n; ++i) {
        if (!emptiable(i)) continue;
        for (int j = 0; j <= k; ++j) {
            // The cell can be empty if, for some j, the first j runs fit before it and the others
            // after it.
            if (P(i, j) && S(i + 1, j)) {
                canBeEmpty_[i] = 1;
                break;
            }
        }
    }
    for (int j = 0; j < k; ++j) {
        const int len = runs[j];
        for (int start = 0; start + len <= n; ++start) {
            const int end = start + len;
            if (!fillable(start, end)) continue;
            const bool left = start == 0 ? j == 0 : (emptiable(start - 1) && P(start - 1, j));
            if (!left) continue;
            const bool right = end == n ? j == k - 1 : (emptiable(end) && S(end + 1, j + 1));
            if (!right) continue;
            // Marks only the ends of a placement; the running sum below recovers the cells
            // between. For a run of 3 in 4 unknown cells, both placements cover cells 1 and 2,
            // which can never be empty and become filled, while cells 0 and 3 stay unknown.
            ++coverage_[start];
            --coverage_[end];
        }
    }

    bool changed = false;
    int covered = 0;
    for (int i = 0; i < n; ++i) {
        covered += coverage_[i];
        if (line[i] != Cell::Unknown) continue;
        const bool filled = covered > 0;
        const bool empty = canBeEmpty_[i] != 0;
        if (filled && !empty) {
            line[i] = Cell::Filled;
            changed = true;
        } else if (empty && !filled) {
            line[i] = Cell::Empty;
            changed = true;
        } else if (!filled && !empty) {
            return LineResult::Contradiction;
        }
    }
    return changed ? LineResult::Changed : LineResult::Unchanged;
}

}  // namespace model::solver
