// The plain data a nonogram solver works on: clues and a grid of cells that are unknown,
// filled or empty. Rectangular puzzles are allowed (the game's are square, benchmark sets
// are not).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace model::solver {

// Run lengths of one line, in order; an empty clue is a line without filled cells.
using Clue = std::vector<int>;

enum class Cell : std::uint8_t { Unknown = 0, Filled = 1, Empty = 2 };

struct Puzzle {
    std::vector<Clue> rows;     // top to bottom; each describes its row left to right
    std::vector<Clue> columns;  // left to right; each describes its column top to bottom

    int Width() const { return static_cast<int>(columns.size()); }
    int Height() const { return static_cast<int>(rows.size()); }
};

struct CellGrid {
    int width = 0;
    int height = 0;
    std::vector<Cell> cells;  // row-major

    CellGrid() = default;
    CellGrid(int w, int h) : width(w), height(h), cells(static_cast<std::size_t>(w) * h) {}

    Cell& At(int row, int column) { return cells[static_cast<std::size_t>(row) * width + column]; }
    Cell At(int row, int column) const {
        return cells[static_cast<std::size_t>(row) * width + column];
    }
    bool IsComplete() const;
    int UnknownCount() const;
    bool operator==(const CellGrid&) const = default;
};

// The runs of filled cells of a finished line (Unknown counts as empty).
Clue RunsOf(const Cell* line, int length, int stride = 1);

// The clues of a finished grid: the puzzle whose solution it is.
Puzzle PuzzleFromGrid(const CellGrid& solution);

// A grid from rows of text, '#' filled, '.' empty, '?' unknown; for tests and tools.
CellGrid GridFromText(const std::vector<const char*>& rows);

}  // namespace model::solver
