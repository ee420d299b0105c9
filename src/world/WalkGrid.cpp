/*
 * Builds a scene's walk and terrain grids and answers whether a point or cell can be walked on.
 * TakeWalkRange measures the walk range, GeometryOf turns it into an origin and cell size, and
 * InitMap sizes both grids from that, so it has to run before they are filled. The walk map
 * changes as items come and go, while the terrain map tells where there is floor. OpenWalkCross
 * and CloseOpenedCells work as a pair through the scene's list of opened cells.
 */
#include "world/WalkGrid.h"

#include <cmath>

#include "engine/Engine.h"
#include "shell/DebugFlags.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/TerrainTables.h"

namespace wag {

namespace {

// Numbered clips past this count are not looked at.
constexpr int kNumberedBlockClips = 50;

// "mcBlockWalk", then "mcBlockWalk1" upward until the first missing number.
template <class F>
void ForEachBlockClip(const Scene& scene, F&& f) {
    Clip* clip = scene.Movie.get();
    if (!clip) return;
    if (Clip* c = clip->getChildByName("mcBlockWalk")) f(*c, false);
    for (int n = 1; n <= kNumberedBlockClips; ++n) {
        Clip* c = clip->getChildByName("mcBlockWalk" + std::to_string(n));
        if (!c) break;
        f(*c, true);
    }
}

}  // namespace

bool FastTesting() { return Main::RootSetting("FastTesting").toBool(); }

WalkGeometry GeometryOf(const Scene& scene) {
    // Without a measured range, Left and Top keep the defaults of WalkGeometry.
    WalkGeometry g;
    if (scene.BoundsTerreno) {
        g.Left = scene.BoundsTerreno->x;
        g.Top = scene.BoundsTerreno->y;
    }
    // Cell sizes are set while loading; a scene used before that gets the standard ones.
    g.CellWidth = scene.CellWidth > 0 ? scene.CellWidth : 7;
    g.CellHeight = scene.CellHeight > 0 ? scene.CellHeight : 5;
    return g;
}

// Measures once: a range or bottom line already stored is kept, so calling this again is harmless.
// HasProximityLines depends on the bottom line alone.
void TakeWalkRange(Scene& scene) {
    Clip* clip = scene.Movie.get();
    if (!clip) return;
    if (!scene.BoundsTerreno)
        if (Clip* range = clip->getChildByName("mcWalkRange")) scene.BoundsTerreno = range->getBounds(clip);
    if (!scene.ProximityLineBottom) {
        Clip* bottom = clip->getChildByName("mcProximityLineBottom");
        Clip* front = clip->getChildByName("mcProximityLineFront");
        scene.HasProximityLines = bottom != nullptr;
        for (Clip* line : {bottom, front})
            if (line) line->visible = false;
        if (bottom) scene.ProximityLineBottom = bottom->ref();
        if (front) scene.ProximityLineFront = front->ref();
    }
}

void InitMap(Scene& scene) {
    // Must come first, because GeometryOf below reads the BoundsTerreno set here.
    TakeWalkRange(scene);
    if (!scene.BoundsTerreno) {
        Main::Log("WARNING!!! Entro a InitMap de la escena: " + scene.Name +
                  " BoundsTerreno=undefined .... la unica posiblidad es que WalkRange no existe");
        return;
    }
    const Rect& b = *scene.BoundsTerreno;
    const WalkGeometry g = GeometryOf(scene);
    scene.nCols = WalkGeometry::CellCount(b.x, b.right(), g.CellWidth);
    scene.nRows = WalkGeometry::CellCount(b.y, b.bottom(), g.CellHeight);
    // Both grids are replaced, so cells set before this call are lost and footprints have to be
    // blocked again.
    scene.WalkMap = WalkGrid(scene.nRows, scene.nCols);
    scene.TerrainMap = WalkGrid(scene.nRows, scene.nCols);
    scene.Mapped = true;
}

// Touches the terrain map only, and a repeated number in the runs ends the reading.
void ApplyTerrainRuns(Scene& scene) { ApplyToggleList(scene.TerrainMap, scene.TerrainRuns); }

Cell PointToCell(double x, double y) {
    const Scene* s = Engine::S().curScene;
    return s ? GeometryOf(*s).PointToCell(x, y) : WalkGeometry{}.PointToCell(x, y);
}

Point CellToPoint(double row, double col) {
    const Scene* s = Engine::S().curScene;
    return s ? GeometryOf(*s).CellToPoint(row, col) : WalkGeometry{}.CellToPoint(row, col);
}

// With NoTerrain or FastTesting every cell passes, even one outside the grid. Code that needs the
// real state of a cell asks the map directly, as OpenWalkCross does for the cells it opens.
bool IsCellWalkable(const WalkGrid& map, int row, int col) {
    if (Engine::S().NoTerrain || FastTesting()) return true;
    return map.IsWalkable(row, col);
}

// Takes a stage point and tests it against the block clips, then the items' bases, then the grid;
// the first obstacle found answers false. The clip tests follow exact shapes, while the grid is
// only as fine as its cells.
bool PointIsWalkable(Scene& scene, double stageX, double stageY, std::optional<bool> useBlockClips, bool warn) {
    if (!useBlockClips) {
        Main::Log("El parametro : UseBlockWalk de la funcion : PointIsWalkable no puede ser undefined!!!!!!!");
        return false;
    }
    if (FastTesting()) return true;
    if (*useBlockClips) {
        bool blocked = false;
        ForEachBlockClip(scene, [&](Clip& c, bool numbered) {
            // The walk over the clips cannot be cut short, so once one has hit, the others return
            // here and a single warning is logged.
            if (blocked || !c.visible || !c.hitTestPoint(stageX, stageY, true)) return;
            blocked = true;
            if (!warn) return;
            if (numbered)
                Main::Log("¡¡¡WARNING!!! El BlockWalk=" + c.name + " contiene el punto deseado, no es caminable");
            else
                Main::Log("¡¡¡WARNING!!! El BlockWalk contiene el punto deseado, no es caminable");
        });
        if (blocked) return false;
    }
    for (Item* item : scene.Items) {
        // The current character is passed over, so its own base cannot block the point.
        if (item == scene.CurCharacterItem) continue;
        Clip* c = item->Movie.get();
        if (!c || !item->BaseBlocked || !c->visible || item->AlwaysWalkable || !item->BlockWalkOnBase) continue;
        Clip* base = c->getChildByName("mcBase");
        if (!base || !base->hitTestPoint(stageX, stageY, true)) continue;
        if (warn)
            Main::Log("¡¡¡WARNING!!! El item =" + item->ID + " tiene su base en el punto deseado, no es caminable",
                      false, true);
        return false;
    }
    const Clip* clip = scene.Movie.get();
    // The grid lies in scene clip coordinates, unlike the tests above. Without a scene clip the
    // point is used as it is.
    const Point local = clip ? clip->globalToLocal({stageX, stageY}) : Point{stageX, stageY};
    const Cell cell = GeometryOf(scene).PointToCell(local.x, local.y);
    if (!IsCellWalkable(scene.WalkMap, cell.Row, cell.Col)) {
        if (warn) Main::Log("¡¡¡WARNING!!! El punto no es caminable según el arreglo de terreno");
        return false;
    }
    return true;
}

// Takes scene clip coordinates, not stage ones as PointIsWalkable does, and looks at the grid
// alone.
bool IsCellBlockedAt(Scene& scene, double x, double y) {
    const Cell cell = GeometryOf(scene).PointToCell(x, y);
    return !IsCellWalkable(scene.WalkMap, cell.Row, cell.Col);
}

// Opens the blocked target cell and the floor cells in its row and column, out to the grid's edges
// and past any obstacle between. True means the cross was tried, not that a cell was opened: where
// there is no floor, nothing changes.
bool OpenWalkCross(Scene& scene, double x, double y) {
    if (FastTesting()) return false;
    const Cell target = GeometryOf(scene).PointToCell(x, y);
    if (target.Row < 0 || target.Row >= scene.nRows || target.Col < 0 || target.Col >= scene.nCols) return false;
    if (IsCellWalkable(scene.WalkMap, target.Row, target.Col)) return false;
    // Cells still listed from an earlier cross are forgotten here and would stay open, so
    // CloseOpenedCells has to run between two crosses.
    scene.OpenedRows.clear();
    scene.OpenedCols.clear();
    const auto open = [&](int row, int col) {
        // Cells that were already walkable are not recorded; otherwise closing the cross would
        // block them.
        if (!scene.TerrainMap.IsWalkable(row, col) || scene.WalkMap.IsWalkable(row, col)) return;
        scene.WalkMap.Set(row, col, true);
        scene.OpenedRows.push_back(row);
        scene.OpenedCols.push_back(col);
    };
    open(target.Row, target.Col);
    // For target row 5, column 8 in a grid of 10 rows and 12 columns this takes rows 6 to 9, then
    // 4 to 0, then columns 9 to 11 and 7 to 0.
    for (int r = target.Row + 1; r < scene.nRows; ++r) open(r, target.Col);
    for (int r = target.Row - 1; r >= 0; --r) open(r, target.Col);
    for (int c = target.Col + 1; c < scene.nCols; ++c) open(target.Row, c);
    for (int c = target.Col - 1; c >= 0; --c) open(target.Row, c);
    return true;
}

void CloseOpenedCells(Scene& scene) {
    for (size_t k = 0; k < scene.OpenedRows.size() && k < scene.OpenedCols.size(); ++k)
        scene.WalkMap.Set(scene.OpenedRows[k], scene.OpenedCols[k], false);
    // With the lists emptied, a second call does nothing.
    scene.OpenedRows.clear();
    scene.OpenedCols.clear();
}

void HideBlockWalks(Scene& scene) {
    TakeWalkRange(scene);
    if (DebugFlags::DebugMode()) return;
    ForEachBlockClip(scene, [](Clip& c, bool) {
        // Hidden through alpha and not through visible, because PointIsWalkable ignores clips that
        // are not visible and these must go on blocking.
        c.alpha = 0;
        c.mouseEnabled = false;
        c.mouseChildren = false;
    });
}

std::string DumpWalkMap(const Scene& scene, std::optional<Point> point) {
    const WalkGeometry g = GeometryOf(scene);
    const Clip* walker = scene.Personaje.get();
    // Cells of nothing lie outside every grid.
    const Cell none{-1, -1};
    const Cell walkerCell = walker ? g.PointToCell(walker->x, walker->y) : none;
    const Cell pointCell = point ? g.PointToCell(point->x, point->y) : none;
    std::string out;
    for (int r = 0; r < scene.WalkMap.Rows(); ++r) {
        for (int c = 0; c < scene.WalkMap.Cols(); ++c) {
            const bool walkerHere = walker && walkerCell == Cell{r, c};
            const bool pointHere = point && pointCell == Cell{r, c};
            if (scene.WalkMap.IsWalkable(r, c)) {
                // Marks go in front of the cell's own 1 or X, so a row with a mark is longer than
                // the others and columns after it shift.
                if (walkerHere) out += "▒";
                // On a walkable cell the point is marked only in a scene without a walker; on a
                // blocked cell it is marked either way.
                if (!walker && pointHere) out += "O";
                out += "1";
            } else {
                if (walkerHere) out += "■";
                if (pointHere) out += "Ø";
                out += "X";
            }
        }
        out += '\r';
    }
    return out;
}

}  // namespace wag
