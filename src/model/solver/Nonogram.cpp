/*
 * Converts between grids, clues and text. PuzzleFromGrid builds a puzzle by running RunsOf along
 * each row and then down each column, and GridFromText reads a grid from strings.
 */
#include "model/solver/Nonogram.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace model::solver {

bool CellGrid::IsComplete() const {
    return std::none_of(cells.begin(), cells.end(), [](Cell c) { return c == Cell::Unknown; });
}

int CellGrid::UnknownCount() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), Cell::Unknown));
}

// `stride` is the distance in memory between neighbouring cells, so the same loop reads a row or,
// given the grid width, a column. The line `##.#` gives 2, 1; a line without filled cells gives an
// empty clue.
Clue RunsOf(const Cell* line, int length, int stride) {
    Clue runs;
    int current = 0;
    for (int i = 0; i < length; ++i) {
        if (line[static_cast<std::size_t>(i) * stride] == Cell::Filled) {
            ++current;
        } else if (current > 0) {
            runs.push_back(current);
            current = 0;
        }
    }
    // A run that reaches the last cell has no cell after it to close it.
    if (current > 0) runs.push_back(current);
    return runs;
}

Puzzle PuzzleFromGrid(const CellGrid& solution) {
    Puzzle puzzle;
    for (int r = 0; r < solution.height; ++r) {
        puzzle.rows.push_back(
            RunsOf(&solution.cells[static_cast<std::size_t>(r) * solution.width], solution.width));
    }
    for (int c = 0; c < solution.width; ++c) {
        puzzle.columns.push_back(
            RunsOf(solution.cells.data() + c, solution.height, solution.width));
    }
    return puzzle;
}

CellGrid GridFromText(const std::vector<const char*>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(std::strlen(rows[0]));
    CellGrid grid(width, height);
    for (int r = 0; r < height; ++r) {
        if (static_cast<int>(std::strlen(rows[r])) != width) {
            throw std::invalid_argument("GridFromText: rows of different lengths");
        }
        for (int c = 0; c < width; ++c) {
            const char ch = rows[r][c];
            // Any character other than '#' and '.' becomes Unknown, not just '?'.
            grid.At(r, c) = ch == '#' ? Cell::Filled : ch == '.' ? Cell::Empty : Cell::Unknown;
        }
    }
    return grid;
}

}  // namespace model::solver
