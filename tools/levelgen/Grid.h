#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

// A square solution grid, row-major from the top-left cell: 1 = filled, 0 = empty.
struct Grid {
    int n = 0;
    std::vector<std::uint8_t> cells;

    Grid() = default;
    explicit Grid(int side) : n(side), cells(static_cast<std::size_t>(side) * side, 0) {}

    std::uint8_t& At(int row, int col) { return cells[static_cast<std::size_t>(row) * n + col]; }
    std::uint8_t At(int row, int col) const {
        return cells[static_cast<std::size_t>(row) * n + col];
    }
    int Filled() const;
    double FillRatio() const { return n == 0 ? 0.0 : static_cast<double>(Filled()) / (n * n); }
    bool operator==(const Grid&) const = default;
};

// Clue strings as the catalogue stores them: run lengths joined by ",", "" for an empty line.
std::vector<std::string> RowClues(const Grid& grid);
std::vector<std::string> ColumnClues(const Grid& grid);
// Both clue lists in one text, for telling puzzles with the same clues apart.
std::string ClueKey(const Grid& grid);

// Parses rows of '.' (empty) and any other character (filled); all rows must be as long as
// there are rows. Throws std::invalid_argument otherwise.
Grid GridFromRows(const std::vector<std::string>& rows);

}  // namespace levelgen
