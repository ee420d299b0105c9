#pragma once
// Item footprints ("mcBase") in the walk grid: blocking and freeing an item's cells as it
// appears, moves and walks (from its remembered cells, or by scanning the footprint's shape),
// and the bases that touch a walker's own, freed with it and blocked again after its search.
#include <optional>
#include <string>

namespace wag {

class Clip;
class Item;
class Scene;

// Blocks (true) or frees the cells under the item's footprint. Freeing also frees the blocked
// footprints that touch it; with reblockNear (which the caller must give) they are blocked again
// at once unless skipReblock, else they wait for ReblockNearBases.
void BlockItemBase(Scene& scene, Item& item, bool block, std::optional<bool> reblockNear, bool skipReblock = false);

// The scan window of the footprint (its bounds in cells, 4 cells wider on each side): 0 when set,
// 1 without clip, 2 without footprint.
int ComputeBaseCells(Scene& scene, Item& item);
// Scans the next chunk of rows of the window: 0 while rows remain, 2 after the last chunk or
// without a scanned clip.
int RasterizeBase(Scene& scene, Item& item, bool block);
// The clip's shape covers the scene point (walk range's left + dx, top + dy).
bool HitCell(const Scene& scene, double dx, double dy, const Clip& clip);

void ReleaseOverlappingBases(Item& item);
void ReblockNearBases();
void ReblockOverlappingBases(Item& item);

// The item's remembered cells from their text ("row;first column;count" runs joined by "|");
// an empty or malformed text changes nothing.
void UnzipBaseCache(Item& item, const std::string& text);

}  // namespace wag
