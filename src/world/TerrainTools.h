#pragma once
// Developer tools of the walk grids: the overlay that draws the current room's grid (red
// blocked, green walkable), and the savers that write, room by room, the rows of the content
// tables (walk and terrain toggle lists, item footprint caches) of a build whose grids were
// computed by scanning, to a file in the storage folder.
#include <string>

namespace wag {

class Scene;
class Storage;

void ShowMap(bool force = false);
void HideMap();

// "AddTerrainMap('ID',[walk list-1],[terrain list-1]);" of a scene's two maps.
std::string TerrainMapRow(const Scene& scene);
// One "AddItemBaseCache('ID','cells');" line (ended by CR LF) per item of the scene that keeps
// a valid cache of its footprint; empty when none.
std::string ItemBaseRows(const Scene& scene);

// Where the savers write; null: nowhere (every write fails).
struct WalkTableFile {
    static inline Storage* storage = nullptr;
    static inline std::string name = "walk_tables.txt";
};

// The two savers: scene n and the rooms after it, one write per room; each hands on to the next
// when done or failed (terrain rows, then base rows, then the end of loading).
void SaveTerrainData(int sceneNumber);
void SaveItemBase(int sceneNumber);

}  // namespace wag
