#pragma once
// What the flow scheduler and the task lifecycle need of the subsystems around them (inventory,
// popups, dialogue, walking, walk grids, scenes, costume parts, test controls). Each subsystem
// installs its function when it starts; until then the least behaviour below applies, which lets
// flows run to their end headless.
#include <functional>
#include <optional>
#include <string>

#include "platform/services/Mixer.h"

namespace wag {

class Item;
class Random;
class Scene;
class Task;

struct FlowHooks {
    // Inventory: the item is in the inventory (START_INV starts then); the labels and the hovered
    // item; the box label under the pointer; the inventory bar; a running drag.
    static inline std::function<bool(const Item&)> isInInventory;
    static inline std::function<void()> hideInventoryLabels, showBoxLabel, forgetRolledItem, hideInventory,
        cancelDrag;
    // Popups 1 (main flows) and 2 (free flows): hide a "PANEL" text.
    static inline std::function<void(bool secondPopup)> hidePopUp;
    // Pointer hover re-evaluated after a flow ends.
    static inline std::function<void()> processRollOver;
    // Conversation: cancel it (default: its task finishes).
    static inline std::function<void(Task&)> cancelDialog;
    // Walking characters.
    static inline std::function<bool()> isAnyCharacterWalking;
    static inline std::function<void()> stopAllCharactersWalking;
    // Walk grid: re-block the base of the task's item after it changed (terrain refresh).
    static inline std::function<void(Task&)> refreshTerrainUnder;
    // Scene change: a SCENE task in state 1, once per pass (cross-fade); default: it finishes.
    static inline std::function<void(Task&)> stepSceneFade;
    // A stopped scene change: the old scene keeps its view and hides, the new one shows.
    static inline std::function<void()> settleSceneChange;
    // The talking heads of the scene take their frame.
    static inline std::function<void(Scene&)> processVoices;
    // Costume parts of every item and character refreshed (finish of ACTION and SCENE tasks,
    // DISFRAZ).
    static inline std::function<void()> refreshDisguises;
    // The character of the task (or the scene's controlled one) stands facing the task's Position.
    static inline std::function<void(Task&)> standCharacter;
    // FUNCTION commands of the walk-grid overlay and the skip-intro control: "SHOWMAP",
    // "SHOWSKIP", "HIDESKIP".
    static inline std::function<void(const std::string&)> command;
    // Sound: the mixer that sound tasks play through, unless the engine's sound services are
    // installed (play a sound by name as an effect; stop everything; the scene's ambient sound).
    static inline Mixer* mixer = nullptr;
    static inline std::function<SoundChannelPtr(const std::string& name, int loops, double startMs)> playSound;
    static inline std::function<SoundChannelPtr(const std::string& name, int loops)> playMusic;
    static inline std::function<void()> stopAllSounds, stopSceneAmbientSound;
    // Whether the sound library defines a sound (installed beside playSound).
    static inline std::function<bool(const std::string& name)> isSoundDefined;
    // Random numbers of SET_RANDOM (null: a fixed sequence).
    static inline Random* random = nullptr;
    // Inventory data read by VARIABLE: an item's stack count, the ID of the item dragged last.
    static inline std::function<int(const Item&)> stackCount;
    static inline std::function<std::string()> lastDraggedItemId;
    // POOL: the repeat tracker of item-on-target tries starts over.
    static inline std::function<void()> resetRepeats;
    // PROXIMITY CHARACTER_ENABLED / CHARACTER_DISABLED for the character of that clip name.
    static inline std::function<void(const std::string& movieName, bool on)> setCharacterProximity;
    // Conditions that read other subsystems: a stage point on the current walk grid; an item
    // group's completion (nothing: no such group); an item's freeze flag and its design scale
    // sign; an inventory item owned by a character clip name, not used.
    static inline std::function<bool(double stageX, double stageY)> pointIsWalkable;
    static inline std::function<std::optional<bool>(const std::string& group)> itemGroupComplete;
    static inline std::function<bool(const Item&)> isFrozen;
    static inline std::function<double(const Item&)> startXScale;
    static inline std::function<bool(const Item&, const std::string& owner)> isOwnedBy;
    // Development runs: the watchdog, the stuck-game log and the abort button.
    static inline std::function<bool()> isLocalRun;
    static inline std::function<void()> saveLog, removeRootPointerHandlers;

    static bool IsInInventory(const Item& i) { return isInInventory ? isInInventory(i) : false; }
    static void HideInventoryLabels() { if (hideInventoryLabels) hideInventoryLabels(); }
    static void ShowBoxLabel() { if (showBoxLabel) showBoxLabel(); }
    static void ForgetRolledItem() { if (forgetRolledItem) forgetRolledItem(); }
    static void HideInventory() { if (hideInventory) hideInventory(); }
    static void CancelDrag() { if (cancelDrag) cancelDrag(); }
    static void HidePopUp(bool second) { if (hidePopUp) hidePopUp(second); }
    static void ProcessRollOver() { if (processRollOver) processRollOver(); }
    static void CancelDialog(Task& t);
    static bool IsAnyCharacterWalking() { return isAnyCharacterWalking ? isAnyCharacterWalking() : false; }
    static void StopAllCharactersWalking() { if (stopAllCharactersWalking) stopAllCharactersWalking(); }
    static void RefreshTerrainUnder(Task& t) { if (refreshTerrainUnder) refreshTerrainUnder(t); }
    static void StepSceneFade(Task& t);
    static void SettleSceneChange() { if (settleSceneChange) settleSceneChange(); }
    static void ProcessVoices(Scene& s) { if (processVoices) processVoices(s); }
    static void RefreshDisguises() { if (refreshDisguises) refreshDisguises(); }
    static void StandCharacter(Task& t) { if (standCharacter) standCharacter(t); }
    static void Command(const std::string& c) { if (command) command(c); }
    static SoundChannelPtr PlaySound(const std::string& name, int loops, double startMs);
    // Music (the rooms' ambient sounds): heard whatever the effects switch says.
    static SoundChannelPtr PlayMusic(const std::string& name, int loops);
    static bool IsSoundDefined(const std::string& name);
    static void StopAllSounds();
    static void StopSceneAmbientSound() { if (stopSceneAmbientSound) stopSceneAmbientSound(); }
    static double RandomUnit();
    static int StackCount(const Item& i) { return stackCount ? stackCount(i) : 0; }
    static std::string LastDraggedItemId() { return lastDraggedItemId ? lastDraggedItemId() : std::string(); }
    static void ResetRepeats() { if (resetRepeats) resetRepeats(); }
    static void SetCharacterProximity(const std::string& m, bool on) { if (setCharacterProximity) setCharacterProximity(m, on); }
    static bool IsLocalRun() { return isLocalRun ? isLocalRun() : false; }
    static void SaveLog() { if (saveLog) saveLog(); }
    static void RemoveRootPointerHandlers() { if (removeRootPointerHandlers) removeRootPointerHandlers(); }

    // Back to the least behaviour (tests start from it).
    static void Reset();
};

}  // namespace wag
