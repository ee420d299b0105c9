#pragma once
// A scene's walk grid: its set-up from the walk range, walkability of cells and of stage points
// (walk-block clips and item footprints included), the cross of cells opened around a blocked
// target, and the text picture of the grid that failed walks log.
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "world/WalkMap.h"

namespace wag {

class Scene;

// Where the scene's grid lies in its clip: the walk range's top-left corner and the cell size.
WalkGeometry GeometryOf(const Scene& scene);
// Takes the scene's walk-range rectangle and proximity lines from its clip (once).
void TakeWalkRange(Scene& scene);

// The cell counts of the walk range and two empty maps; a scene without walk range stays
// unmapped (logged).
void InitMap(Scene& scene);
// Fills the terrain map from the scene's terrain toggle list.
void ApplyTerrainRuns(Scene& scene);

// The cell under a point and a cell's centre, in the current scene's geometry (scene-clip
// coordinates).
Cell PointToCell(double x, double y);
Point CellToPoint(double row, double col);

// True when the cell may be walked on: every cell in no-terrain and fast-testing runs, else
// only set cells inside the map.
bool IsCellWalkable(const WalkGrid& map, int row, int col);

// A stage point is walkable: not inside a visible walk-block clip (when asked to test them,
// which the caller must say), nor inside the blocking footprint of an item (the controlled
// character's own excepted), and on a walkable cell. Warnings are logged unless warn is false.
bool PointIsWalkable(Scene& scene, double stageX, double stageY, std::optional<bool> useBlockClips, bool warn = true);
// The walk-map cell under a scene-clip point is not walkable.
bool IsCellBlockedAt(Scene& scene, double x, double y);

// Lets a walk reach a target standing on a footprint: when the target cell is blocked floor,
// opens it and every blocked floor cell of its row and column, and remembers them. True when
// cells were opened.
bool OpenWalkCross(Scene& scene, double x, double y);
// Blocks again the cells that OpenWalkCross opened.
void CloseOpenedCells(Scene& scene);

// The walk-block clips drawn fully transparent and deaf to the pointer (they keep blocking);
// left as drawn in the debug view.
void HideBlockWalks(Scene& scene);

// One line per row, each ended by a carriage return: "X" blocked, "1" walkable, marked where the
// controlled character stands and where the given scene-clip point falls.
std::string DumpWalkMap(const Scene& scene, std::optional<Point> point = std::nullopt);

// The root's fast-testing switch of test builds.
bool FastTesting();

}  // namespace wag
