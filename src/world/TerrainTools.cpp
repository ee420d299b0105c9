/*
 * Draws the current scene's walk grid over its clip and writes the grids and cached footprints of
 * the scenes as table rows. The savers run in two stages that share their progress through the
 * engine state: the end of the terrain stage marks the item base stage as next, and the end of
 * that one finishes loading. A failed write ends its stage early but still takes the same closing
 * step, so loading goes on.
 */
#include "world/TerrainTools.h"

#include "engine/Engine.h"
#include "platform/services/Storage.h"
#include "shell/DebugFlags.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/TerrainTables.h"
#include "world/WalkGrid.h"

namespace wag {

namespace {

constexpr uint32_t kBlockedColour = 0xCC0000;
constexpr uint32_t kWalkableColour = 0x99FF99;

std::string ListText(const WalkGrid& grid) {
    std::string out;
    for (int n : MakeToggleList(grid)) {
        // The closing -1 is left out and each number keeps its comma, so TerrainMapRow can add
        // "-1" directly. A grid with nothing walkable then reads [-1].
        if (n == -1) break;
        out += std::to_string(n) + ",";
    }
    return out;
}

// Appends a text to the table file; false when it cannot be written.
bool AppendToTables(const std::string& text) {
    Storage* storage = WalkTableFile::storage;
    if (!storage) return false;
    // The file is read and written back whole, so rows from earlier calls stay in front of the new
    // ones. A missing file counts as empty.
    const std::string before = storage->read(WalkTableFile::name).value_or("");
    return storage->write(WalkTableFile::name, before + text);
}

std::string TableFilePath() {
    return WalkTableFile::storage ? WalkTableFile::storage->nativePath(WalkTableFile::name) : WalkTableFile::name;
}

// Reached after success and after a failed write alike; setting ItemBaseSaveState to 1 opens the
// second stage.
void TerrainSaved() {
    EngineState& e = Engine::S();
    e.TerrainSaveState = 2;
    e.ItemBaseSaveState = 1;
}

void ItemBasesSaved() {
    EngineState& e = Engine::S();
    e.ItemBaseSaveState = 2;
    if (Clip* bar = e.LoadBarClip.get()) bar->visible = false;
    if (DebugFlags::DebugMode() && !DebugFlags::DebugNoAutoStep) ShowMap(false);
    Engine::Services().LoadingFinished();
}

}  // namespace

void ShowMap(bool force) {
    EngineState& e = Engine::S();
    Scene* scene = e.curScene;
    Clip* sceneClip = scene ? scene->Movie.get() : nullptr;
    Clip* range = sceneClip ? sceneClip->getChildByName("mcWalkRange") : nullptr;
    if (!range) {
        Main::Log("Sale de SHOWMAP");
        return;
    }
    Clip* overlay = scene->WalkMapOverlay.get();
    if (!overlay) {
        ClipPtr made = Clip::create("WalkMapOverlay");
        made->mouseEnabled = false;
        made->mouseChildren = false;
        scene->WalkMapOverlay = made;
        overlay = sceneClip->addChild(made);
    } else if (overlay->parent() != sceneClip) {
        sceneClip->addChild(overlay->shared());
    }
    // Raised at each show, since clips added to the scene after the last one would otherwise cover
    // the grid.
    sceneClip->setChildIndex(overlay, sceneClip->numChildren() - 1);
    overlay->graphics.clear();
    range->alpha = 0.7;
    // This test comes after the clearing, so an unforced call outside debug mode wipes an earlier
    // drawing and still leaves the range clip at alpha 0.7.
    if (!DebugFlags::DebugMode() && !force) {
        Main::Log("Para mostrar el mapa debe usar el parámetro Force en true");
        return;
    }
    const WalkGeometry g = GeometryOf(*scene);
    for (int r = 0; r < scene->WalkMap.Rows(); ++r) {
        for (int c = 0; c < scene->WalkMap.Cols(); ++c) {
            overlay->graphics.lineStyle(0.2, 0x000000, 1);
            overlay->graphics.beginFill(scene->WalkMap.IsWalkable(r, c) ? kWalkableColour : kBlockedColour, 0.3);
            // Drawn in the scene clip's own coordinates: with Left 20 and cells 7 wide, column 3
            // starts at x = 41.
            overlay->graphics.drawRect(g.Left + c * g.CellWidth, g.Top + r * g.CellHeight, g.CellWidth, g.CellHeight);
            overlay->graphics.endFill();
        }
    }
}

void HideMap() {
    Scene* scene = Engine::S().curScene;
    if (!scene) return;
    Clip* overlay = scene->WalkMapOverlay.get();
    if (overlay) overlay->graphics.clear();
    if (Clip* sceneClip = scene->Movie.get()) {
        if (Clip* range = sceneClip->getChildByName("mcWalkRange")) range->alpha = 0;
        // Out of the tree the overlay is gone; the next show makes a new one.
        if (overlay && overlay->parent() == sceneClip) sceneClip->removeChild(overlay);
    }
}

std::string TerrainMapRow(const Scene& scene) {
    return "AddTerrainMap('" + scene.Name + "',[" + ListText(scene.WalkMap) + "-1],[" + ListText(scene.TerrainMap) +
           "-1]);";
}

std::string ItemBaseRows(const Scene& scene) {
    std::string out;
    for (const Item* item : scene.Items) {
        // Floor items (Tipo "T") are left out: their cells belong to the terrain map, which has
        // its own row.
        if (!item->PerformBaseCache || !item->BaseCached || item->Tipo == "T") continue;
        Footprint cells{item->BaseCacheRows, item->BaseCacheCols};
        out += "AddItemBaseCache('" + item->ID + "','" + ZipFootprint(cells) + "');\r\n";
    }
    return out;
}

void SaveTerrainData(int n) {
    EngineState& e = Engine::S();
    // Scene numbers run up to and including nScenes(). TerrainSaveScene names the next scene to
    // write, so nScenes() + 1 means none is left, whether the stage succeeded or failed.
    for (; n <= e.nScenes(); ++n) {
        if (!AppendToTables(TerrainMapRow(*e.Scenes[n]) + "\r\n")) {
            Main::Log("No se pudo grabar el terreno via PHP " + TableFilePath());
            e.TerrainSaveScene = e.nScenes() + 1;
            TerrainSaved();
            return;
        }
        e.TerrainSaveScene = n + 1;
    }
    TerrainSaved();
}

void SaveItemBase(int n) {
    EngineState& e = Engine::S();
    for (; n <= e.nScenes(); ++n) {
        const std::string rows = ItemBaseRows(*e.Scenes[n]);
        // A scene without cached bases causes no write, so it cannot fail here.
        if (!rows.empty() && !AppendToTables(rows)) {
            Main::Log("No se pudo grabar el cache de las bases de items  via PHP " + TableFilePath());
            e.ItemBaseSaveScene = e.nScenes() + 1;
            ItemBasesSaved();
            return;
        }
        e.ItemBaseSaveScene = n + 1;
    }
    Main::Log("Terminoooooo de grabar los terrenos de cache!!!!");
    ItemBasesSaved();
}

}  // namespace wag
