// The shape measures the generator chooses by and the catalogue checks hold it to: sameness up
// to the square's eight symmetries and shift, the near-twin distance, and the plain blob.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GridShape.h"

namespace levelgen {
namespace {

// A 10 x 10 grid from rows of '#' (filled) and '.', placed at the top left; rows and columns
// not drawn stay empty.
RowBits Drawn(const std::vector<std::string>& picture, int n = 10) {
    std::vector<int> cells(static_cast<std::size_t>(n) * n, 0);
    for (std::size_t r = 0; r < picture.size(); ++r)
        for (std::size_t c = 0; c < picture[r].size(); ++c)
            if (picture[r][c] == '#') cells[r * n + c] = 1;
    return BitsOf(n, cells);
}

bool At(const RowBits& grid, int r, int c) {
    return (grid.rows[r] >> c) & 1u;
}

// Written here from scratch, so that the test does not lean on the code it checks.
RowBits Turned(const RowBits& grid) {  // a quarter turn clockwise
    RowBits out{grid.n, std::vector<std::uint32_t>(grid.rows.size(), 0)};
    for (int r = 0; r < grid.n; ++r)
        for (int c = 0; c < grid.n; ++c)
            if (At(grid, r, c)) out.rows[c] |= 1u << (grid.n - 1 - r);
    return out;
}
RowBits Mirrored(const RowBits& grid) {  // left to right
    RowBits out{grid.n, std::vector<std::uint32_t>(grid.rows.size(), 0)};
    for (int r = 0; r < grid.n; ++r)
        for (int c = 0; c < grid.n; ++c)
            if (At(grid, r, c)) out.rows[r] |= 1u << (grid.n - 1 - c);
    return out;
}
// Moved so that its filled cells' box starts at (top, left); the box must still fit.
RowBits MovedTo(const RowBits& grid, int top, int left) {
    int firstRow = grid.n, firstColumn = grid.n;
    for (int r = 0; r < grid.n; ++r)
        for (int c = 0; c < grid.n; ++c)
            if (At(grid, r, c))
                firstRow = std::min(firstRow, r), firstColumn = std::min(firstColumn, c);
    RowBits out{grid.n, std::vector<std::uint32_t>(grid.rows.size(), 0)};
    for (int r = 0; r < grid.n; ++r)
        for (int c = 0; c < grid.n; ++c) {
            if (!At(grid, r, c)) continue;
            const int rr = r - firstRow + top, cc = c - firstColumn + left;
            EXPECT_TRUE(rr < grid.n && cc < grid.n) << "moved off the grid";
            if (rr < grid.n && cc < grid.n) out.rows[rr] |= 1u << cc;
        }
    return out;
}
RowBits Toggled(RowBits grid, int r, int c) {
    grid.rows[r] ^= 1u << c;
    return grid;
}

// No symmetry of its own, so each of the eight forms is a different grid.
const RowBits kFlag = Drawn({
    "####.",
    "#..#.",
    "###..",
    "#....",
    "##...",
});

TEST(GridShape, TheCanonicalShapeIsTheSameUnderEverySymmetryAndShift) {
    const std::string canonical = CanonicalShape(kFlag);
    RowBits form = kFlag;
    std::set<std::vector<std::uint32_t>> forms;
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("form " + std::to_string(k));
        if (k == 4) form = Mirrored(kFlag);
        if (k != 0 && k != 4) form = Turned(form);
        EXPECT_EQ(CanonicalShape(form), canonical);
        EXPECT_EQ(CanonicalShape(MovedTo(form, 3, 4)), canonical);
        forms.insert(form.rows);
    }
    EXPECT_EQ(forms.size(), 8u) << "the eight forms must really differ";
    // A cell more, or one cell moved, is another shape.
    EXPECT_NE(CanonicalShape(Toggled(kFlag, 3, 3)), canonical);
    EXPECT_NE(CanonicalShape(Toggled(Toggled(kFlag, 0, 0), 3, 3)), canonical);
    // The same picture on a bigger grid has the same shape; an empty grid is no shape.
    EXPECT_EQ(CanonicalShape(Drawn({"####.", "#..#.", "###..", "#....", "##..."}, 15)), canonical);
    EXPECT_NE(CanonicalShape(Drawn({})), canonical);
}

TEST(GridShape, ShapeDistanceCountsTheCellsThatDifferAfterTheBestSymmetryAndShift) {
    const RowBits far = Drawn({
        "##########",
        "#........#",
        "#........#",
        "#........#",
        "##########",
    });
    struct Case {
        const char* what;
        RowBits other;
        int limit;
        int expected;  // -1: anything above the limit
    };
    const Case cases[] = {
        {"itself", kFlag, 3, 0},
        {"one cell added", Toggled(kFlag, 4, 4), 3, 1},
        {"one cell taken", Toggled(kFlag, 0, 0), 3, 1},
        {"one cell moved", Toggled(Toggled(kFlag, 0, 0), 3, 3), 3, 2},
        {"shifted", MovedTo(kFlag, 2, 5), 3, 0},
        {"mirrored", Mirrored(kFlag), 3, 0},
        {"turned and shifted", MovedTo(Turned(kFlag), 1, 1), 3, 0},
        {"mirrored with a cell added", Toggled(Mirrored(kFlag), 4, 4), 3, 1},
        // A stray cell two columns beyond the box moves one edge of it only.
        {"a stray cell right of the box", Toggled(kFlag, 0, 6), 3, 1},
        {"far", far, 3, -1},
        {"far, with room to count it", far, 40, -2},
        {"three cells added at the limit", Toggled(Toggled(Toggled(kFlag, 4, 4), 4, 3), 4, 2), 3,
         3},
        {"four cells added past the limit",
         Toggled(Toggled(Toggled(Toggled(kFlag, 4, 4), 4, 3), 4, 2), 3, 4), 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int distance = ShapeDistance(kFlag, c.other, c.limit);
        const int back = ShapeDistance(c.other, kFlag, c.limit);
        if (c.expected == -1) {
            EXPECT_GT(distance, c.limit);
            EXPECT_GT(back, c.limit);
        } else if (c.expected == -2) {
            // The flag's 12 cells against the frame's 28: at least the difference in count.
            EXPECT_GE(distance, 16);
            EXPECT_LE(distance, c.limit);
            EXPECT_EQ(back, distance);
        } else {
            EXPECT_EQ(distance, c.expected);
            EXPECT_EQ(back, c.expected) << "the distance is the same both ways";
        }
    }
}

TEST(GridShape, TheNearTwinLimitGrowsWithTheSide) {
    EXPECT_EQ(NearTwinLimit(10), 3);
    EXPECT_EQ(NearTwinLimit(15), 6);
    EXPECT_EQ(NearTwinLimit(20), 10);
}

TEST(GridShape, ASolidConvexBlobIsOnePieceWithOneRunInEveryLine) {
    struct Case {
        const char* what;
        RowBits grid;
        bool blob;
    };
    const Case cases[] = {
        {"disc", Drawn({"..##..", ".####.", "######", "######", ".####.", "..##.."}), true},
        {"single cell", Drawn({"", "", "...#"}), true},
        {"full grid", Drawn(std::vector<std::string>(10, "##########")), true},
        // Every row and column still holds one run: line-convex, so a blob by this measure.
        {"L", Drawn({"#...", "#...", "#...", "####"}), true},
        {"ring", Drawn({"..##..", ".####.", "##..##", "##..##", ".####.", "..##.."}), false},
        {"U", Drawn({"#..#", "#..#", "####"}), false},
        {"two pieces side by side", Drawn({"##.##", "##.##"}), false},
        {"two pieces one above the other", Drawn({"###", "", "###"}), false},
        // One run in every line, yet only touching at a corner.
        {"two pieces corner to corner", Drawn({"##..", "##..", "..##", "..##"}), false},
        {"empty", Drawn({}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSolidConvexBlob(c.grid), c.blob) << c.what;
}

}  // namespace
}  // namespace levelgen
