#pragma once

// Shape measures of a solution grid that the generator chooses by and the catalogue checks
// hold it to: sameness up to symmetry and shift, near-twins, and plain blobs.

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

// A square grid of side n (at most 32) as one bit mask a row; bit c is column c.
struct RowBits {
    int n = 0;
    std::vector<std::uint32_t> rows;
};

template <typename Cells>
RowBits BitsOf(int n, const Cells& cells) {
    RowBits bits{n, std::vector<std::uint32_t>(static_cast<std::size_t>(n), 0)};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (cells[static_cast<std::size_t>(r) * n + c] == 1) bits.rows[r] |= 1u << c;
    return bits;
}

// The same text for two grids exactly when one is the other mirrored, rotated and/or shifted
// (the picture cropped to its filled cells, the least of its eight symmetric forms).
std::string CanonicalShape(const RowBits& grid);

// The fewest cells in which the two grids differ, over the eight symmetries of one and every
// shift of it that lines up the filled cells' boxes by their top or bottom and their left or
// right edges, to within one cell. Gives up and
// returns a number above `limit` as soon as the answer is known to be above it.
int ShapeDistance(const RowBits& a, const RowBits& b, int limit);

// The near-twin distance of a side: within 3 cells at 10 x 10, 6 at 15 x 15, 10 at 20 x 20.
int NearTwinLimit(int n);

// One solid piece: every row and every column with filled cells holds a single run, and the
// filled cells are one piece by sides. Its clues are all single numbers, so it is both a poor
// picture and mostly plain overlap.
bool IsSolidConvexBlob(const RowBits& grid);

}  // namespace levelgen
