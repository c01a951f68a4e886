#include "GridShape.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace levelgen {
namespace {

int Count(const RowBits& grid) {
    int total = 0;
    for (std::uint32_t row : grid.rows) total += std::popcount(row);
    return total;
}

bool Cell(const RowBits& grid, int r, int c) {
    return (grid.rows[r] >> c) & 1u;
}

// The k-th of the eight symmetries of the square: k & 3 quarter turns, then a mirror when
// k & 4.
RowBits Transformed(const RowBits& grid, int k) {
    const int n = grid.n;
    RowBits out{n, std::vector<std::uint32_t>(static_cast<std::size_t>(n), 0)};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            if (!Cell(grid, r, c)) continue;
            int rr = r, cc = c;
            for (int turn = 0; turn < (k & 3); ++turn) {
                const int t = rr;
                rr = cc;
                cc = n - 1 - t;
            }
            if (k & 4) cc = n - 1 - cc;
            out.rows[rr] |= 1u << cc;
        }
    return out;
}

struct Box {
    int top = 0, left = 0, bottom = -1, right = -1;
};

Box BoxOf(const RowBits& grid) {
    Box box{grid.n, grid.n, -1, -1};
    for (int r = 0; r < grid.n; ++r) {
        if (grid.rows[r] == 0) continue;
        box.top = std::min(box.top, r);
        box.bottom = r;
        box.left = std::min(box.left, std::countr_zero(grid.rows[r]));
        box.right = std::max(box.right, 31 - std::countl_zero(grid.rows[r]));
    }
    return box;
}

std::string CroppedText(const RowBits& grid) {
    const Box box = BoxOf(grid);
    if (box.bottom < 0) return "empty";
    std::string text = std::to_string(box.bottom - box.top + 1) + "x" +
                       std::to_string(box.right - box.left + 1) + ":";
    for (int r = box.top; r <= box.bottom; ++r)
        for (int c = box.left; c <= box.right; ++c) text += Cell(grid, r, c) ? '#' : '.';
    return text;
}

// Cells in which `a` and `b` moved by (dy, dx) differ; cells moved off the grid count too.
int DifferenceShifted(const RowBits& a, const RowBits& b, int bCount, int dy, int dx) {
    const int n = a.n;
    const std::uint32_t mask = n == 32 ? ~0u : (1u << n) - 1u;
    int kept = 0, differ = 0;
    for (int r = 0; r < n; ++r) {
        const int from = r - dy;
        std::uint32_t moved = 0;
        if (from >= 0 && from < n)
            moved = (dx >= 0 ? b.rows[from] << dx : b.rows[from] >> -dx) & mask;
        kept += std::popcount(moved);
        differ += std::popcount(a.rows[r] ^ moved);
    }
    return differ + (bCount - kept);
}

}  // namespace

std::string CanonicalShape(const RowBits& grid) {
    std::string best;
    for (int k = 0; k < 8; ++k) {
        std::string text = CroppedText(Transformed(grid, k));
        if (k == 0 || text < best) best = std::move(text);
    }
    return best;
}

int ShapeDistance(const RowBits& a, const RowBits& b, int limit) {
    const int aCount = Count(a), bCount = Count(b);
    if (std::abs(aCount - bCount) > limit) return limit + 1;
    const Box aBox = BoxOf(a);
    int best = limit + 1;
    for (int k = 0; k < 8 && best > 0; ++k) {
        const RowBits t = Transformed(b, k);
        const Box tBox = BoxOf(t);
        // Either edge of the boxes lined up: a stray cell beyond one edge moves that edge only,
        // so lining up the top-left corners alone would miss it on one side of the pair.
        const int rowAnchors[2] = {aBox.top - tBox.top, aBox.bottom - tBox.bottom};
        const int columnAnchors[2] = {aBox.left - tBox.left, aBox.right - tBox.right};
        for (int rowAnchor : rowAnchors)
            for (int columnAnchor : columnAnchors)
                for (int ddy = -1; ddy <= 1; ++ddy)
                    for (int ddx = -1; ddx <= 1; ++ddx)
                        best = std::min(best, DifferenceShifted(a, t, bCount, rowAnchor + ddy,
                                                                columnAnchor + ddx));
    }
    return best;
}

int NearTwinLimit(int n) {
    return n <= 10 ? 3 : n <= 15 ? 6 : 10;
}

bool IsSolidConvexBlob(const RowBits& grid) {
    const int n = grid.n;
    auto singleRun = [](std::uint32_t line) {
        if (line == 0) return true;
        const std::uint32_t low = line >> std::countr_zero(line);
        return (low & (low + 1)) == 0;
    };
    for (std::uint32_t row : grid.rows)
        if (!singleRun(row)) return false;
    for (int c = 0; c < n; ++c) {
        std::uint32_t column = 0;
        for (int r = 0; r < n; ++r) column |= static_cast<std::uint32_t>(Cell(grid, r, c)) << r;
        if (!singleRun(column)) return false;
    }
    // Single runs in every line are one piece by sides exactly when each filled row's run
    // overlaps the next one and no empty row lies between filled ones.
    int previous = -1;
    for (int r = 0; r < n; ++r) {
        if (grid.rows[r] == 0) continue;
        if (previous >= 0 && (previous != r - 1 || (grid.rows[previous] & grid.rows[r]) == 0))
            return false;
        previous = r;
    }
    return previous >= 0;
}

}  // namespace levelgen
