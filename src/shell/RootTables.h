#pragma once
// The root's content tables handed to the engine: the rooms (`DefineScenes`, loader step 1), the
// characters' settings (`DefineCharacters`, step 3), the walk grids (`DefineTerrains`, step 5),
// the footprints (`DefineBlocks`, step 6) and the heroes' scene groups (`AddSceneGroups`, before
// the engine starts). A room without a script class of its own is built as a placeholder: its
// floor only, so that it shows with its name and exits and its walk grid can be made.
#include "shell/ContentTables.h"

namespace wag {

struct EngineServices;

namespace RootTables {

// Keeps the tables (they are the ones the root hands over from now on), installs the four
// loader hooks and the placeholder rooms' scripts. Call after Engine::Reset.
void Install(EngineServices& services, ContentTables tables);
const ContentTables& Tables();

void DefineScenes();
void DefineCharacters();
void DefineTerrains();
void DefineBlocks();  // nothing unless the engine's UseTerrainMaps is on
void AddSceneGroups();

// The floor item of a placeholder room: "Terreno" + CamelCase of the ID, on its walk range.
void BuildPlaceholderRoom(const std::string& sceneId);

void Reset();

}  // namespace RootTables

}  // namespace wag
