#pragma once
// Path search over a walk grid: a best-first search on the 8-connected grid whose result (ties
// included) is part of the game's behaviour, so every build walks characters along the same cells.
#include <optional>
#include <vector>

#include "world/WalkMap.h"

namespace wag {

// Step costs and estimate scale of the search.
inline constexpr int kStraightStepCost = 10;
inline constexpr int kDiagonalStepCost = 14;
inline constexpr int kEstimatePerCell = 10;

// The cells from the goal back to the start, both included; one cell when start and goal are
// the same. Nothing when the goal is blocked, outside the map or cut off from the start.
//
// The search: cost so far in steps of 10 (straight) and 14 (diagonal, corners may be cut),
// estimate = Manhattan distance x 10; the open cell of least total is expanded, and among equal
// totals the one opened first. Neighbours go in the order: row above (left, middle, right), same
// row (left, right), row below (left, middle, right). A cheaper way to an open cell updates its
// cost and parent but not its estimate or its turn among equals. The start cell itself is not
// tested for walkability, so a walker standing on a blocked cell can still leave it.
// With noTerrain every cell of the grid counts as walkable.
std::optional<std::vector<Cell>> FindPath(const WalkGrid& map, int startRow, int startCol, int goalRow,
                                          int goalCol, bool noTerrain = false);

// A point of a walk path in cell units; half-way points of slow walks have fractional parts.
struct PathPoint {
    double Row = 0;
    double Col = 0;
    bool operator==(const PathPoint&) const = default;
};

// The path's cells as points, in the same order.
std::vector<PathPoint> ToPathPoints(const std::vector<Cell>& path);

// A slow walk covers the same cells in twice as many steps: after the first cell, each cell is
// preceded by the midpoint between it and the one before. n cells give 2n - 1 points.
std::vector<PathPoint> MakeSlowPath(const std::vector<Cell>& path);

} // namespace wag
