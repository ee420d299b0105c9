#pragma once
// A walk grid of a scene: rows by columns of cells that are either set (1: walkable, or floor)
// or empty. Scenes keep two of them, the walk map and the terrain map.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace wag {

// A cell of a grid, 0-based, row 0 at the top.
struct Cell {
    int Row = 0;
    int Col = 0;
    bool operator==(const Cell&) const = default;
};

class WalkGrid {
public:
    WalkGrid() = default;
    // A grid of rows by cols empty cells.
    WalkGrid(int rows, int cols);
    WalkGrid(const WalkGrid&) = default;
    WalkGrid& operator=(const WalkGrid&) = default;
    // A moved-from grid is left empty (with a stamp of its own).
    WalkGrid(WalkGrid&& other) noexcept;
    WalkGrid& operator=(WalkGrid&& other) noexcept;

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    bool Empty() const { return rows_ == 0 || cols_ == 0; }
    bool Contains(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }

    // True when the cell is inside the grid and set; cells outside the grid are never walkable.
    bool IsWalkable(int row, int col) const { return Contains(row, col) && cells_[Index(row, col)] != 0; }
    // Sets (walkable) or empties (blocked) a cell; cells outside the grid are ignored.
    void Set(int row, int col, bool walkable) {
        if (!Contains(row, col)) return;
        std::uint8_t& cell = cells_[Index(row, col)];
        const std::uint8_t value = walkable ? 1 : 0;
        if (cell == value) return;
        cell = value;
        stamp_ = NextStamp();
    }

    // Sets (walkable) the cells from index `first` to `last` (excluded), row by row; one stamp
    // for the whole change.
    void SetRun(std::size_t first, std::size_t last) {
        last = std::min(last, cells_.size());
        if (first >= last) return;
        const auto from = cells_.begin() + static_cast<std::ptrdiff_t>(first);
        const auto to = cells_.begin() + static_cast<std::ptrdiff_t>(last);
        if (std::find(from, to, std::uint8_t{0}) == to) return;
        std::fill(from, to, std::uint8_t{1});
        stamp_ = NextStamp();
    }

    // Names the grid's content: two grids with the same stamp hold the same cells (a copy keeps
    // its original's stamp), and every change of a cell takes a stamp no grid has had before.
    // Lets a search keep what it derived from a grid until the grid changes.
    std::uint64_t Stamp() const { return stamp_; }

    bool operator==(const WalkGrid& o) const { return rows_ == o.rows_ && cols_ == o.cols_ && cells_ == o.cells_; }

private:
    std::size_t Index(int row, int col) const { return static_cast<std::size_t>(row) * cols_ + col; }
    static std::uint64_t NextStamp();

    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::uint8_t> cells_;
    std::uint64_t stamp_ = NextStamp();
};

// Where a grid lies in the scene clip: the walk range's top-left corner and the cell size.
struct WalkGeometry {
    double Left = 0;
    double Top = 0;
    double CellWidth = 7;
    double CellHeight = 5;

    // Cells across an extent of the walk range (from its first to its last unit, both included),
    // rounded to the nearest whole number, halves up: 700 units wide make 100 columns.
    static int CellCount(double first, double last, double cellSize) {
        return static_cast<int>(std::floor((last - first + 1) / cellSize + 0.5));
    }

    // The cell under a point; points left of or above the walk range give negative numbers.
    Cell PointToCell(double x, double y) const {
        return {static_cast<int>(std::floor((y - Top) / CellHeight)), static_cast<int>(std::floor((x - Left) / CellWidth))};
    }

    // The centre of a cell; fractional rows and columns (half-way points) fall between centres.
    Point CellToPoint(double row, double col) const {
        return {col * CellWidth + Left + CellWidth / 2, row * CellHeight + Top + CellHeight / 2};
    }
};

} // namespace wag
