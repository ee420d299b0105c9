#pragma once
// The two compact forms in which rooms receive their walk grids and item footprints:
//  - toggle lists: cell numbers (1-based, row by row) at which the state flips between blocked
//    and walkable, starting blocked, ended by -1;
//  - footprint texts: runs "row;first column;count" joined by "|".
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/WalkMap.h"

namespace wag {

// Number of a cell in toggle lists: row * cols + col + 1.
inline int CellNumber(int row, int col, int cols) { return row * cols + col + 1; }

// Sets every cell that the list opens; the other cells keep what they hold. An odd list leaves
// every cell from its last number to the end open. Numbers past the grid are never reached. The
// list is read as a scan of the cells in order reads it: a number below the cell reached stops
// it; a number repeated stops it too, or with `repeatsToggleAgain` flips the state back there.
void ApplyToggleList(WalkGrid& grid, std::span<const int> list, bool repeatsToggleAgain = false);

// The toggle list of a grid, the closing -1 included; applying it to an empty grid of the same
// size gives the grid back.
std::vector<int> MakeToggleList(const WalkGrid& grid);

// Footprint cells as the two parallel lists items keep (rows and columns, in scan order).
struct Footprint {
    std::vector<int> Rows;
    std::vector<int> Cols;
    bool operator==(const Footprint&) const = default;
};

// Reads a footprint text into the cells. An empty text changes nothing; any other text replaces
// the cells. A text that is not made of runs of three whole numbers is refused: the cells are
// kept and the answer is false.
bool UnzipFootprint(std::string_view text, Footprint& cells);

// The text of the cells: one run per stretch of cells of one row whose columns rise by one, in
// list order; the empty text for no cells.
std::string ZipFootprint(const Footprint& cells);

// A footprint's cells closed in the walk map (its item stands there) and opened again (it left):
// freeing opens a cell only where the terrain map has floor. Cells outside the grid are ignored.
void BlockFootprint(WalkGrid& walk, const Footprint& cells);
void FreeFootprint(WalkGrid& walk, const WalkGrid& terrain, const Footprint& cells);

} // namespace wag
