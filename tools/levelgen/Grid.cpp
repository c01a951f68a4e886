/*
 * Turns grids into clues and text rows into grids. Row and column clues share one run counter, and
 * ClueKey joins both sets into a single string, so two grids have equal keys exactly when a player
 * would see the same puzzle.
 */
#include "Grid.h"

#include <stdexcept>

namespace levelgen {
namespace {

template <typename CellAt>
std::string LineClue(int n, CellAt cellAt) {
    std::string clue;
    int run = 0;
    // Goes one step past the line so that a run touching the edge is closed too: filled, filled,
    // empty, filled gives "2,1". A line with no filled cell gives an empty clue.
    for (int i = 0; i <= n; ++i) {
        if (i < n && cellAt(i)) {
            ++run;
        } else if (run > 0) {
            if (!clue.empty()) clue += ',';
            clue += std::to_string(run);
            run = 0;
        }
    }
    return clue;
}

}  // namespace

int Grid::Filled() const {
    int filled = 0;
    for (std::uint8_t cell : cells) filled += cell == 1 ? 1 : 0;
    return filled;
}

std::vector<std::string> RowClues(const Grid& grid) {
    std::vector<std::string> clues;
    for (int r = 0; r < grid.n; ++r)
        clues.push_back(LineClue(grid.n, [&](int c) { return grid.At(r, c) == 1; }));
    return clues;
}

std::vector<std::string> ColumnClues(const Grid& grid) {
    std::vector<std::string> clues;
    for (int c = 0; c < grid.n; ++c)
        clues.push_back(LineClue(grid.n, [&](int r) { return grid.At(r, c) == 1; }));
    return clues;
}

// A 2 x 2 grid with only its top left cell filled gives "2|1|#|1|"; the separators keep empty
// clues in their place.
std::string ClueKey(const Grid& grid) {
    std::string key = std::to_string(grid.n);
    for (const std::string& clue : RowClues(grid)) key += "|" + clue;
    key += "#";
    for (const std::string& clue : ColumnClues(grid)) key += "|" + clue;
    return key;
}

// The number of rows sets the side, so each row must be exactly that long.
Grid GridFromRows(const std::vector<std::string>& rows) {
    Grid grid(static_cast<int>(rows.size()));
    for (int r = 0; r < grid.n; ++r) {
        if (static_cast<int>(rows[r].size()) != grid.n)
            throw std::invalid_argument("grid row " + std::to_string(r) + " has the wrong length");
        for (int c = 0; c < grid.n; ++c) grid.At(r, c) = rows[r][c] == '.' ? 0 : 1;
    }
    return grid;
}

}  // namespace levelgen
