#pragma once
// The item fields of the walk grid: how the item's footprint ("mcBase") blocks the grid, the
// cache of its cells and the cursor of a footprint scan, and the start placement of a
// character clip. Item.h pulls these lists into the item's field tables.
#include <string>
#include <vector>

#include "engine/Registry.h"
#include "platform/Clip.h"

namespace wag {
class Item;
using ItemRefs = std::vector<Item*>;
}  // namespace wag

// Rebuilt at start-up.
#define WAG_ITEM_WALK_OTHER_FIELDS(X)             \
    X(std::vector<int>, BaseCacheRows, {})        \
    X(std::vector<int>, BaseCacheCols, {})        \
    X(int, BaseColMin, 0)                         \
    X(int, BaseColMax, 0)                         \
    X(int, BaseRowMin, 0)                         \
    X(int, BaseRowMax, 0)                         \
    X(int, BaseScanRow, 0)                        \
    X(int, BaseScanCol, 0)                        \
    X(::wag::ClipRef, BaseScanMovie, {})          \
    X(bool, BaseScanDone, false)                  \
    X(bool, StartScene, false)                    \
    X(bool, StartCharacter, false)                \
    X(bool, HasProximity, false)                  \
    X(std::vector<::wag::ClipRef>, ProximityMovies, {}) \
    X(int, nProximity, 0)
