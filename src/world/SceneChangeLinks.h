#pragma once
// What the change of scene, the MOVE and MOVIE kinds and the depth refresh need of the walk
// grid, perspective, character, room-view, ambient-sound and scene-group code. Each of those
// subsystems points the entry at its own operation when it hooks up; until then the least
// behaviour below applies (the operations already in the tree, or the room's view, start and
// ambient sound done here), which lets flows that change rooms run headless.
#include <functional>
#include <string>

#include "platform/Geometry.h"

namespace wag {

class Clip;
class Item;
class Scene;

struct SceneLinks {
    // Walk grid: close (block) or free the cells under an item's base.
    static inline std::function<void(Scene&, Item&, bool block, bool nearBases)> blockItemBase;
    // Perspective: scale a character clip for its depth (null: the current scene's character).
    static inline std::function<void(Clip*, bool force)> processProximity;
    // Items: the graphic rectangle and the front line after the clip moved.
    static inline std::function<void(Item&)> updateGraphRect, computeFrontLine;
    // Items: the front test of a character's block against the item, and the touch of its
    // front zones.
    static inline std::function<bool(Item&, Clip* block, const Rect& blockRect)> isInFront;
    static inline std::function<bool(Item&, Clip* block)> hitFrontBlocks;
    // Character records: the room a character clip's character stands in.
    static inline std::function<void(const std::string& movieName, Scene* scene)> setCharacterScene;
    static inline std::function<Scene*(const std::string& movieName)> getCharacterScene;
    // A room stands a character (its controlled one when null) in a facing.
    static inline std::function<void(Scene&, const std::string& facing, Item*, bool force)> standCharacter;
    // The room's own order of its characters (rooms where several characters stand).
    static inline std::function<void(Scene&)> sortCharacters;
    // Room view and start.
    static inline std::function<void(Scene&)> saveView, restoreView;
    static inline std::function<void(Scene&, bool playSound)> start;
    static inline std::function<void(Scene&, const std::string& name, bool keep, bool force)> playAmbientSoundEx;
    // Popup 1 hidden for a request of that source (a "PANEL" text stays for any other source).
    static inline std::function<void(const std::string& source)> hidePopUp;
    // Scene groups: a family's current room ("" when none); the group of a room records it as
    // its current room.
    static inline std::function<std::string(const std::string& family)> getGroupScene;
    static inline std::function<void(const std::string& sceneName)> recordGroupScene;

    static void BlockItemBase(Scene& s, Item& i, bool block, bool nearBases);
    static void ProcessProximity(Clip* clip, bool force);
    static void UpdateGraphRect(Item& i);
    static void ComputeFrontLine(Item& i);
    static bool IsInFront(Item& i, Clip* block, const Rect& blockRect);
    static bool HitFrontBlocks(Item& i, Clip* block);
    static void SetCharacterScene(const std::string& movieName, Scene* scene);
    static Scene* GetCharacterScene(const std::string& movieName);
    static void StandCharacter(Scene& s, const std::string& facing, Item* item, bool force);
    static void SortCharacters(Scene& s);
    // Least: the clip's place and scale are stored (applied) and its pointer input goes off (on).
    static void SaveView(Scene& s);
    static void RestoreView(Scene& s);
    // Least: raised when the room asks for it, shown, and its ambient sound started.
    static void Start(Scene& s, bool playSound);
    // Least: one ambient sound at a time on the scene music channel (an empty name: the room's
    // own); the same sound again goes on playing unless forced.
    static void PlayAmbientSoundEx(Scene& s, const std::string& name, bool keep, bool force);
    static void HidePopUp(const std::string& source);
    static std::string GetGroupScene(const std::string& family);
    static void RecordGroupScene(const std::string& sceneName);

    // Back to the least behaviour.
    static void Reset();
};

}  // namespace wag
