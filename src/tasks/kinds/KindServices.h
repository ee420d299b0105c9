#pragma once
// What the character, inventory, input, camera, menu and screen kinds need of the subsystems
// around them: character placement and poses, perspective scaling, walk-grid bases, the scene's
// controlled character and view, the inventory bar, item groups, the system pointer and the end
// of game's save and score. Each entry starts as the least behaviour that lets a flow run to its
// end headless; the subsystem that owns the operation installs its own when it hooks up.
#include <functional>
#include <optional>
#include <string>

#include "platform/Value.h"

namespace wag {

class Clip;
class Item;
class Scene;
class Task;
struct MovieCharacter;

struct KindServices {
    KindServices();  // the least behaviours

    // --- characters ---
    // The scene where the character of that clip name stands now, or null.
    std::function<Scene*(const std::string& movieName)> GetCharacterScene;
    // Makes the character appear in the scene (empty ID: the current scene).
    std::function<void(const std::string& movieName, const std::string& sceneId, bool blockBases, bool hideOld)>
        BringCharacterToScene;
    // Finds the walk art again after the walk alias changed (front walk and separate side art).
    std::function<void(MovieCharacter&, Clip&)> CheckWalkArt;
    // The scene stands the item (null: its controlled character) facing the direction.
    std::function<void(Scene&, const std::string& direction, Item* item, bool force)> StandCharacter;
    // Rescales a clip for its depth.
    std::function<void(Clip&, bool force)> ProcessProximity;
    // Blocks or frees the walk-grid cells under the item's base.
    std::function<void(Item&, bool block, bool nearBases)> BlockItemBase;
    // The record takes every lock (true) or none, with empty lists.
    std::function<void(MovieCharacter&, bool)> SetAllBlocked;
    // The engine's five global locks take the value; their eight lists become empty.
    std::function<void(bool)> SetGlobalBlocks;

    // The item answers the pointer again (true) or stops answering it.
    std::function<void(Item&, bool on)> SetMouseEvents;

    // --- scenes ---
    std::function<void(Scene&, const std::string& itemId)> ChangeCharacter;
    std::function<void(Scene&)> DeactivateCharacter;
    // The scene keeps its view and stops answering the pointer / gets both back.
    std::function<void(Scene&)> SaveView, RestoreView;

    // --- inventory ---
    std::function<void(Item&, bool toFront, const std::string& owner)> AddToInventory;
    std::function<void(Item&)> DropFromInventory;
    std::function<void(Item&, const std::string& beforeId)> InsertInInventory;
    std::function<bool()> InventoryVisible;
    std::function<void(bool)> SetInventoryVisible;
    std::function<void(int firstBox, int firstIndex)> FillBoxes;
    std::function<void(const Value&)> SetDisplayOwner;
    std::function<void()> SelectLastItemDragged;
    // Cancels the drag of a carried item that the locks no longer allow.
    std::function<void()> CheckDraggable;
    // Puts a drag clip into the player's hand (by click: it stays until the next press).
    std::function<void(Clip& dragBox, bool byClick)> StartDrag;
    // The drag clip of an inventory box, or null.
    std::function<Clip*(int boxIndex)> DragBoxOf;
    // An item group counts one more collected member.
    std::function<void(const std::string& family)> CountFamilyMember;

    // --- comment groups ---
    // The next comment of the group into the three texts; false when there is no such group.
    std::function<bool(const std::string& group, std::string& expresion, std::string& position, std::string& text)>
        NextComment;

    // --- pointer, end of game ---
    std::function<void()> ShowPointer;
    std::function<void()> GlobalSaveFinishGame;
    std::function<void()> ComputeScore;

    static KindServices& S();
    static void Reset();
};

namespace kinds {
// Puts a character's head on an expression (see the .cpp for which expression wins).
void ApplyExpression(Task& task, const std::optional<std::string>& expression = std::nullopt, bool store = false,
                     Item* item = nullptr);
// The clip at the path from the root, else from the current scene's clip; null when none.
Clip* FindMovieByPath(const std::string& path);
// The current scene's clip, or null.
Clip* CurrentSceneClip();
}  // namespace kinds

}  // namespace wag
