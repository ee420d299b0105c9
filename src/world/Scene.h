#pragma once
// A room: its clip, its items (1-based), its event tasks, its controlled character and the data
// its walk grid is built from. The fields the engine core needs; the scene subsystem adds the
// rest to the same tables.
#include <string>
#include <vector>

#include "engine/FieldTable.h"
#include "engine/Registry.h"
#include "platform/Clip.h"
#include "world/DepthSceneFields.h"
#include "world/WalkMap.h"
#include "world/WalkSceneFields.h"

namespace wag {

class Item;
class Task;
class Friend;

// Saved fields, in the order of the scene's saved section.
#define WAG_SCENE_SAVED_FIELDS(X)              \
    X(bool, Mapped, false)                     \
    X(int, nVisibleChars, 0)                   \
    X(bool, MaxDepth, false)                   \
    X(std::string, AmbientalSound, "")         \
    X(Value, mcBlockWalk, {})                  \
    X(int, nEventTasks, 0)                     \
    X(RefList<::wag::Task*>, EventTasks, {})   \
    X(double, CurrentY, 0)                     \
    X(double, CurrentX, 0)                     \
    X(double, CurrentXScale, 1)                \
    X(double, CurrentYScale, 1)                \
    X(bool, InZoom, false)                     \
    X(::wag::Item*, CurCharacterItem, nullptr) \
    X(ClipRef, Personaje, {})                  \
    X(int, nCols, 0)                           \
    X(int, nRows, 0)                           \
    X(std::string, CurCharacter, "")           \
    X(Value, PrevCharacter, {})                \
    X(int, NewVersionSube, 0)                  \
    X(bool, TunedSorted, false)

#define WAG_SCENE_OTHER_FIELDS(X)                   \
    X(std::string, Name, "")                        \
    X(int, Index, 0)                                \
    X(ClipRef, Movie, {})                           \
    X(std::string, SceneFamily, "")                 \
    X(RefList<::wag::Item*>, Items, {})             \
    X(::wag::Item*, MouseItem, nullptr)             \
    X(::wag::Item*, InventoryItem, nullptr)         \
    X(bool, HasSceneFlow, false)                    \
    X(::wag::Friend*, SceneFlow, nullptr)           \
    X(bool, SortOnGameStart, true)                  \
    X(bool, MultiCharacterScene, false)             \
    X(int, CellWidth, 0)                            \
    X(int, CellHeight, 0)                           \
    X(std::vector<int>, WalkRuns, {})               \
    X(std::vector<int>, TerrainRuns, {})            \
    X(int, curMapItem, 0)                           \
    X(bool, ReleaseNearBases, true)                 \
    X(bool, FreeTargetPointIfBlocked, true)         \
    X(double, ProximityPercent, 15)                 \
    X(WalkGrid, WalkMap, {})                        \
    X(WalkGrid, TerrainMap, {})                     \
    X(RefList<::wag::Item*>, DisguisedItems, {})    \
    X(double, InitialX, 0)                          \
    X(double, InitialY, 0)                          \
    X(double, InitialXScale, 1)                     \
    X(double, InitialYScale, 1)                     \
    X(double, Width, 0)                             \
    X(double, Height, 0)                            \
    WAG_SCENE_DEPTH_FIELDS(X)                       \
    WAG_SCENE_WALK_FIELDS(X)

class Scene {
public:
    // Gives the clip a back-reference to the scene.
    Scene(std::string id, ClipRef movie, std::string sound);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    WAG_DECLARE_FIELDS(Scene, WAG_SCENE_SAVED_FIELDS, WAG_SCENE_OTHER_FIELDS)

    int nItems() const { return Items.count(); }
    void AddItem(::wag::Item* item) { Items.Add(item); }
    // True, with a warning, when an item of the scene has a clip of that name or that ID.
    bool ItemAlreadyAdded(const Clip* clip, const std::string& id) const;
    // The scene's item of that ID, or null (logged).
    ::wag::Item* FindItem(const std::string& id) const;
    // Makes that item's character the one the player controls here.
    void ChangeCharacter(const std::string& itemId, bool keepScene, bool releaseBase = true,
                         bool skipSettings = false);

    // Sort rules (world/SortRules.cpp): a new rule of this scene, registered with the engine; the
    // scene's first rule of that name, or null.
    ::wag::SortRule* AddSortRule(const std::string& name);
    ::wag::SortRule* FindSortRule(const std::string& name) const;
    int nGraphItems() const { return GraphItems.count(); }
    int nSortRules() const { return SortRules.count(); }
    int nSortCharacters() const { return SceneSortCharacters.count(); }

    // Pointer input of the scene clip's own timeline children by their MouseMark: off at
    // construction unless marked, on again after the room script for those marked true.
    void DisableUnmarkedClips();
    void EnableMarkedClips();
    // The first item whose clip has that instance name, or null.
    ::wag::Item* FindItemByMovie(const std::string& movieName) const;
    // The clip at a path inside the scene clip, or null (logged).
    Clip* FindClip(const std::string& path) const;
    // The items with a graphic (not the floor), collected once; their rectangles refreshed
    // (-2 as soon as one fails).
    void CollectGraphItems();
    void AddGraphItem(::wag::Item* item);
    int RefreshGraphItems();
    // The controlled character: none any more; marked without pointer, base or settings
    // changes; its 13 input settings copied into the engine (per-character input mode only).
    void DeactivateCharacter();
    void ActivateCharacter(const std::string& itemId);
    void ApplyCharacterSettings();
    // The ambient sound: stopped (current scene only); its name set without playing.
    void StopAmbientSound();
    void SetAmbientSound(const std::string& name);
    void ChangeAmbientSound(const std::string& name);
};

}  // namespace wag
