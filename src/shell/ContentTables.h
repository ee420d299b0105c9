#pragma once
// The game's content tables as data: the rooms in registration order, the characters' settings,
// the scene groups' (scene, character) pairs ("tables.json"), and the rooms' walk grids and the
// items' footprints ("walk_tables.txt", the rows that `wagbert tools grids` writes). A broken
// table is refused whole with one line naming the file, the row and the field.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/TextTable.h"

namespace wag {

struct SceneRow {
    std::string ID;
    std::string Clip;   // the room clip, a root child
    std::string Sound;  // the ambient sound
};

// A sub-clip of a character's clip shown while a story flag is set.
struct FlagBoundPart {
    std::string Path;  // instance names joined by "."
    std::string Flag;
};

struct CharacterRow {
    std::string Clip;
    std::string StartScene;
    bool StartCharacter = false;
    std::optional<std::string> DesignOrientation;  // unset: the record's own default
    std::vector<FlagBoundPart> Parts;
};

struct SceneGroupCall {
    std::string Group, Scene, Character;
};

struct TerrainRow {
    std::string SceneID;
    std::vector<int> WalkRuns, TerrainRuns;  // toggle lists, each ended by -1
};

struct BlockRow {
    std::string ItemID;
    std::string Cells;  // footprint text
};

struct ContentTables {
    std::vector<SceneRow> Scenes;
    std::vector<CharacterRow> Characters;
    std::vector<SceneGroupCall> SceneGroups;
    std::vector<TerrainRow> Terrains;
    std::vector<BlockRow> Blocks;
    TextTable Texts;  // from the document's "texts" sections
};

inline constexpr const char* kRoomTablesFile = "tables.json";
inline constexpr const char* kWalkTablesFile = "walk_tables.txt";

// Each reader fills its part of `out` and answers nullopt, or the one-line reason and leaves
// `out` as it was. `fileName` only names the text in messages.
std::optional<std::string> ReadRoomTables(const std::string& fileName, const std::string& text, ContentTables& out);
// Scene IDs of the rows must be rooms of `out.Scenes`.
std::optional<std::string> ReadWalkTables(const std::string& fileName, const std::string& text, ContentTables& out);

// Both files of the folder.
std::optional<std::string> LoadContentTables(const std::filesystem::path& folder, ContentTables& out);

}  // namespace wag
