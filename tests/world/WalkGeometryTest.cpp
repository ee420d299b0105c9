/*
 * Pins down how an inclusive coordinate range becomes a cell count, and how points map to cells
 * and back to cell centres.
 */
#include "world/WalkMap.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

TEST(WalkGeometry, CellCountRoundsHalvesUp) {
    EXPECT_EQ(WalkGeometry::CellCount(0, 699, 7), 100);  // 700 / 7
    EXPECT_EQ(WalkGeometry::CellCount(0, 700, 7), 100);  // 701 / 7 = 100.14
    EXPECT_EQ(WalkGeometry::CellCount(10, 12.5, 7), 1);  // 3.5 / 7 = 0.5, half up
    EXPECT_EQ(WalkGeometry::CellCount(10, 12, 7), 0);    // 3 / 7
    // A tie goes up even from an even quotient; rounding half to even would give 20.
    EXPECT_EQ(WalkGeometry::CellCount(0, 101.5, 5), 21); // 102.5 / 5 = 20.5
}

TEST(WalkGeometry, PointsAndCells) {
    // Origin x, y, then cell width and height; cells are row first, so CellToPoint(2, 3) takes x
    // from the 3.
    const WalkGeometry g{100, 50, 7, 5};
    EXPECT_EQ(g.PointToCell(100, 50), (Cell{0, 0}));
    EXPECT_EQ(g.PointToCell(106.9, 54.9), (Cell{0, 0}));
    EXPECT_EQ(g.PointToCell(107, 55), (Cell{1, 1}));
    // Needs floor: -0.5 / 7 truncated toward zero would land in cell 0.
    EXPECT_EQ(g.PointToCell(99.5, 49.5), (Cell{-1, -1})); // just left of and above the range
    const Point centre = g.CellToPoint(2, 3);
    EXPECT_DOUBLE_EQ(centre.x, 100 + 3 * 7 + 3.5);
    EXPECT_DOUBLE_EQ(centre.y, 50 + 2 * 5 + 2.5);
    const Point half = g.CellToPoint(2.5, 3.5); // a slow walk's midpoint
    EXPECT_DOUBLE_EQ(half.x, centre.x + 3.5);
    EXPECT_DOUBLE_EQ(half.y, centre.y + 2.5);
    EXPECT_EQ(g.PointToCell(centre.x, centre.y), (Cell{2, 3}));
}

} // namespace
} // namespace wag
