/*
 * Blocks and frees the cells under an item's footprint in the scene's walk map. BlockItemBase
 * decides whether anything is to be done, has ComputeBaseCells set the scan window, and then
 * replays the cached cells or repeats RasterizeBase until it answers 2. Freeing first releases the
 * blocked bases that touch the item and lists them in WalkItemBases; ReblockNearBases later puts
 * them back. BaseBlocked and CheckingWalkItemBases on each item carry the state between these
 * calls.
 */
#include "world/WalkBases.h"

#include <algorithm>
#include <cmath>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/TerrainTables.h"
#include "world/WalkGrid.h"

namespace wag {

namespace {

// Halves go up for negative values too: -2.5 gives -2, where std::round would give -3.
int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

Clip* BaseOf(const Item& item) {
    Clip* c = item.Movie.get();
    return c ? c->getChildByName("mcBase") : nullptr;
}

// Replays the remembered cells without testing any shape. Freeing leaves cells without floor
// closed, as a scan does.
void UseCache(Scene& scene, Item& item, bool block) {
    const size_t n = std::min(item.BaseCacheRows.size(), item.BaseCacheCols.size());
    for (size_t k = 0; k < n; ++k) {
        const int row = item.BaseCacheRows[k], col = item.BaseCacheCols[k];
        if (block)
            scene.WalkMap.Set(row, col, false);
        else if (scene.TerrainMap.IsWalkable(row, col))
            scene.WalkMap.Set(row, col, true);
    }
}

}  // namespace

int ComputeBaseCells(Scene& scene, Item& item) {
    Clip* c = item.Movie.get();
    if (!c) return 1;
    Clip* scanned = item.Tipo == "T" ? c : c->getChildByName("mcBase");
    if (!scanned) return 2;
    const Rect r = scanned->getBounds(scene.Movie.get());
    const WalkGeometry g = GeometryOf(scene);
    // With Left 20, cells 7 wide and bounds from x = 90 to 125, the columns are 10 - 4 = 6 to 15 +
    // 4 = 19. The upper ends may pass the grid here; RasterizeBase cuts them off.
    item.BaseColMin = std::max(0, RoundHalfUp((r.x - g.Left + 1) / g.CellWidth) - 4);
    item.BaseColMax = RoundHalfUp((r.right() - g.Left + 1) / g.CellWidth) + 4;
    item.BaseRowMin = std::max(0, RoundHalfUp((r.y - g.Top + 1) / g.CellHeight) - 4);
    item.BaseRowMax = RoundHalfUp((r.bottom() - g.Top + 1) / g.CellHeight) + 4;
    item.BaseScanCol = item.BaseColMin;
    item.BaseScanRow = item.BaseRowMin;
    item.BaseScanMovie = scanned->ref();
    item.BaseScanDone = false;
    return 0;
}

// Works through the window from BaseScanRow, so ComputeBaseCells must have set it first.
// BaseScanDone is true while rows remain and false again after the last chunk.
int RasterizeBase(Scene& scene, Item& item, bool block) {
    Clip* scanned = item.BaseScanMovie.get();
    if (!scanned) return 2;
    const int first = item.BaseScanRow;
    // The last row is included, so a chunk holds ROWS_PER_STEP + 1 rows: with 10, a window of rows
    // 6 to 25 is read as 6 to 16, then 17 to 25. ROWS_PER_STEP must not be negative, or the loop
    // in BlockItemBase would not advance.
    int last = first + Engine::S().ROWS_PER_STEP;
    int answer = 0;
    if (last >= item.BaseRowMax) {
        last = item.BaseRowMax;
        item.BaseScanDone = false;
        answer = 2;
    } else {
        item.BaseScanDone = true;
    }
    const WalkGeometry g = GeometryOf(scene);
    const bool floor = item.Tipo == "T";
    for (int row = std::max(first, 0); row <= std::min(last, scene.nRows - 1); ++row) {
        for (int col = std::max(item.BaseColMin, 0); col <= std::min(item.BaseColMax, scene.nCols - 1); ++col) {
            if (!HitCell(scene, g.CellWidth * (col + 0.5), g.CellHeight * (row + 0.5), *scanned)) continue;
            // A floor item opens its cells in both maps whatever block says; the terrain map is
            // what later freeing consults.
            if (floor) {
                scene.WalkMap.Set(row, col, true);
                scene.TerrainMap.Set(row, col, true);
            } else if (block) {
                scene.WalkMap.Set(row, col, false);
                if (item.PerformBaseCache) {
                    item.BaseCacheRows.push_back(row);
                    item.BaseCacheCols.push_back(col);
                }
            } else if (scene.TerrainMap.IsWalkable(row, col)) {
                scene.WalkMap.Set(row, col, true);
            }
        }
    }
    item.BaseScanRow = last + 1;
    return answer;
}

bool HitCell(const Scene& scene, double dx, double dy, const Clip& clip) {
    const WalkGeometry g = GeometryOf(scene);
    const Clip* sceneClip = scene.Movie.get();
    const Point local{g.Left + dx, g.Top + dy};
    // The hit test takes stage coordinates, while the grid is laid out in the scene clip's.
    const Point stage = sceneClip ? sceneClip->localToGlobal(local) : local;
    return clip.hitTestPoint(stage.x, stage.y, true);
}

void BlockItemBase(Scene& scene, Item& item, bool block, std::optional<bool> reblockNear, bool skipReblock) {
    Clip* sceneClip = scene.Movie.get();
    if (item.AlwaysWalkable || !sceneClip || !sceneClip->getChildByName("mcWalkRange")) return;
    if (!reblockNear) {
        Main::Log("El valor de swBlockNearBases no puede ser undefined!!!!!");
        Engine::StopEngine();
        return;
    }
    if (FastTesting()) return;
    // Blocking twice is skipped unless a rescan is asked for, and freeing needs a base that is
    // blocked. Code that wants a base blocked afresh therefore clears BaseBlocked first, as
    // ReblockOverlappingBases does.
    if (block && item.BaseBlocked && !item.ReScanBase) return;
    if (!block && !item.BaseBlocked) return;
    Clip* clip = item.Movie.get();
    if (!clip || !clip->getChildByName("mcBase")) return;
    const EngineClipFields* flags = clip->findExt<EngineClipFields>();
    // Only blocking is refused while the clip moves or animates; freeing goes ahead.
    if (block && flags && flags->Moving) {
        Main::Log("WARNING: Se quiso bloquear la base de un item en MOVE, se omite porque al finalizar el MOVE se "
                  "bloqueara!!!!!!!!!!!!!!");
        return;
    }
    if (block && flags && flags->Animating) {
        Main::Log("WARNING: Se quiso bloquear la base de un item en ANIMACION, se omite porque al finalizar la "
                  "animacion se bloqueara!!!!!!!!!!!!!!");
        return;
    }
    if (!block && !item.CheckingWalkItemBases) {
        // The flag must be set before the release. This item still counts as blocked then, so a
        // neighbour being freed in turn would otherwise find it, free it again, and the two would
        // call each other without end.
        item.CheckingWalkItemBases = true;
        ReleaseOverlappingBases(item);
    }
    // The scan tests shapes geometrically, whatever part of the stage the scene clip stands on,
    // so the scene's view need not be moved back on screen for it.
    if (ComputeBaseCells(scene, item) == 0) {
        // A rescan drops the old cells, which sends the code below to the scan instead of the
        // cache.
        if (item.PerformBaseCache && block && item.ReScanBase) {
            item.BaseCached = false;
            item.BaseCacheRows.clear();
            item.BaseCacheCols.clear();
        }
        if (item.PerformBaseCache && item.BaseCached) {
            UseCache(scene, item, block);
        } else {
            // A fresh scan records the cells again: cells of an earlier scan would be doubled.
            if (item.PerformBaseCache && block) {
                item.BaseCacheRows.clear();
                item.BaseCacheCols.clear();
            }
            while (RasterizeBase(scene, item, block) != 2) {
            }
            if (item.PerformBaseCache && block) {
                item.ReScanBase = false;
                item.BaseCached = true;
            }
        }
        item.BaseBlocked = block;
    }
    if (!block && *reblockNear && !skipReblock) ReblockNearBases();
}

void ReleaseOverlappingBases(Item& item) {
    item.WalkItemBases.clear();
    Clip* base = BaseOf(item);
    Scene* scene = item.Scene;
    if (!base || !scene) return;
    Clip* clip = item.Movie.get();
    for (Item* other : scene->Items) {
        Clip* otherClip = other->Movie.get();
        Clip* otherBase = BaseOf(*other);
        // BaseOf gives null for an item without a clip, so otherBase has to be tested before
        // otherClip is read.
        if (!otherBase || other->CheckingWalkItemBases || other->ID == item.ID || !other->BaseBlocked ||
            !otherClip->visible || other->AlwaysWalkable || !other->BlockWalkOnBase)
            continue;
        bool overlaps;
        // Space movies and characters touch a base only when their clip's origin lies on it; other
        // items compare base with base.
        if (item.IsSpaceMovie || Engine::FindMovieCharacterOf(&item)) {
            const Point origin = clip->localToGlobal({0, 0});
            overlaps = otherBase->hitTestPoint(origin.x, origin.y, true);
        } else {
            overlaps = otherBase->hitTestObject(*base);
        }
        if (!overlaps) continue;
        // This call releases the neighbour's own neighbours in the same way: if A touches B and B
        // touches C, freeing A also frees C, which is listed under B and not under A. The last
        // argument holds back the blocking until the whole chain is free.
        BlockItemBase(other->Scene ? *other->Scene : *scene, *other, false, false, true);
        other->BaseBlocked = false;
        item.WalkItemBases.insert(item.WalkItemBases.begin(), other);
    }
}

void ReblockNearBases() {
    Scene* scene = Engine::S().curScene;
    if (!scene) return;
    // Goes by the flag, not by one item, so every list left by a chain of releases in the current
    // scene is worked off. The flagged items are not blocked themselves, unless another item's
    // list holds them.
    for (Item* item : scene->Items)
        if (item->CheckingWalkItemBases) ReblockOverlappingBases(*item);
    for (Item* item : scene->Items) item->CheckingWalkItemBases = false;
}

void ReblockOverlappingBases(Item& item) {
    const ItemRefs bases = item.WalkItemBases;
    for (Item* other : bases) {
        other->BaseBlocked = false;
        if (Scene* s = other->Scene) BlockItemBase(*s, *other, true, true);
    }
    item.WalkItemBases.clear();
}

// Fills the cells but leaves BaseCached alone; BlockItemBase uses them only once that flag is set.
void UnzipBaseCache(Item& item, const std::string& text) {
    Footprint cells{item.BaseCacheRows, item.BaseCacheCols};
    if (text.empty() || !UnzipFootprint(text, cells)) return;
    item.BaseCacheRows = std::move(cells.Rows);
    item.BaseCacheCols = std::move(cells.Cols);
    item.BaseCacheText = text;
}

}  // namespace wag
