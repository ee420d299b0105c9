/*
 * Holds the game's content tables and feeds them row by row to the engine. Install stores them and
 * hangs the Define functions on the loader's hooks, so the rows are read when the loader calls,
 * not at installation. The functions share the one table set, which a new Install or Reset
 * replaces whole.
 */
#include "shell/RootTables.h"

#include "engine/Engine.h"
#include "engine/EngineServices.h"
#include "engine/TextCase.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"

namespace wag {

namespace {
ContentTables g_tables;
}

void RootTables::Install(EngineServices& svc, ContentTables tables) {
    g_tables = std::move(tables);
    svc.DefineScenes = [] { DefineScenes(); };
    svc.DefineCharacters = [] { DefineCharacters(); };
    svc.DefineTerrains = [] { DefineTerrains(); };
    svc.DefineBlocks = [] { DefineBlocks(); };
    // The loader runs a root operation of the class name only when no class is registered.
    auto& ops = Main::S().RootOperations;
    for (const SceneRow& s : g_tables.Scenes) {
        // The operation keeps its own copy of the ID, so it doesn't depend on a row that a later
        // Install or Reset destroys.
        const std::string id = s.ID;
        ops[Engine::RoomScriptClassName(id)] = [id] { BuildPlaceholderRoom(id); };
    }
}

const ContentTables& RootTables::Tables() { return g_tables; }

void RootTables::DefineScenes() {
    Clip* root = Main::Root();
    // A scene whose clip isn't found on the root is still added, with a null clip.
    for (const SceneRow& s : g_tables.Scenes)
        Main::AddScene(s.ID, root ? root->getChildByName(s.Clip) : nullptr, s.Sound);
}

void RootTables::DefineCharacters() {
    // The characters must exist by now, made by their rooms; this pass just completes them. A row
    // without a DesignOrientation leaves the character's own.
    for (const CharacterRow& row : g_tables.Characters) {
        MovieCharacter* c = Main::FindMovieCharacter(row.Clip);
        if (!c) continue;  // no room made such a character
        for (const FlagBoundPart& p : row.Parts) c->AddDisfraz(p.Path, p.Flag);
        if (row.DesignOrientation) c->DesignOrientation = *row.DesignOrientation;
        c->StartCharacter = row.StartCharacter;
        c->StartScene = row.StartScene;
    }
}

void RootTables::DefineTerrains() {
    for (const TerrainRow& t : g_tables.Terrains) Engine::AddTerrainMap(t.SceneID, t.WalkRuns, t.TerrainRuns);
}

void RootTables::DefineBlocks() {
    if (!Engine::S().UseTerrainMaps) return;
    for (const BlockRow& b : g_tables.Blocks) Engine::AddItemBaseCache(b.ItemID, b.Cells);
}

void RootTables::AddSceneGroups() {
    for (const SceneGroupCall& g : g_tables.SceneGroups) Main::AddSceneGroup(g.Group, g.Scene, g.Character);
}

void RootTables::BuildPlaceholderRoom(const std::string& sceneId) {
    Scene* scene = Main::FindScene(sceneId);
    if (!scene) return;
    // AddItem is given no scene, so the current one is set first.
    Main::curScene() = scene;
    Main::AddItem("mcWalkRange", "Terreno" + ToCamelCase(sceneId), "T");
}

void RootTables::Reset() { g_tables = ContentTables{}; }

}  // namespace wag
