// A square grid indexed [row, column], row 0 at the top, stored row by row.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace model {

template <class T>
class Grid {
  public:
    Grid() = default;
    explicit Grid(int size, T value = T{})
        : size_(size < 0 ? 0 : size), cells_(static_cast<std::size_t>(size_) * size_, value) {}

    int Size() const { return size_; }
    T At(int row, int column) const { return cells_[Index(row, column)]; }
    void Set(int row, int column, T value) { cells_[Index(row, column)] = value; }
    void Fill(T value) { cells_.assign(cells_.size(), value); }
    // Row-major from the top-left cell.
    const std::vector<T>& Cells() const { return cells_; }

    bool operator==(const Grid&) const = default;

  private:
    // A cell outside the grid is a caller's mistake, never data to recover from.
    std::size_t Index(int row, int column) const {
        if (row < 0 || row >= size_ || column < 0 || column >= size_) {
            throw std::out_of_range("Grid: cell outside the grid");
        }
        return static_cast<std::size_t>(row) * size_ + column;
    }

    int size_ = 0;
    std::vector<T> cells_;
};

}  // namespace model
