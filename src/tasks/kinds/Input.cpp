// INPUT: locks and unlocks what the player may do, for everyone or for one character.
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

// The thirteen locks of a task copied onto a holder of the engine's or a record's names. The
// engine calls the two inventory lists DraggableItems and NotDraggableItems.
template <class Holder>
void TakeLocks(Holder& h, const Task& t, std::string Holder::*enabledInv, std::string Holder::*disabledInv) {
    // Each value is overwritten, not merged, so an empty list in the task empties the holder's
    // list.
    h.WalkBlocked = t.WalkBlocked;
    h.MenuSceneBlocked = t.MenuSceneBlocked;
    h.InventoryBlocked = t.InventoryBlocked;
    h.EnabledMenuItems = t.EnabledMenuItems;
    h.*enabledInv = t.EnabledInventoryItems;
    h.DisabledMenuItems = t.DisabledMenuItems;
    h.*disabledInv = t.DisabledInventoryItems;
    h.SceneDragBlocked = t.SceneDragBlocked;
    h.EnabledSceneDragItems = t.EnabledSceneDragItems;
    h.DisabledSceneDragItems = t.DisabledSceneDragItems;
    h.InventoryDragBlocked = t.InventoryDragBlocked;
    h.EnabledInventoryDragItems = t.EnabledInventoryDragItems;
    h.DisabledInventoryDragItems = t.DisabledInventoryDragItems;
}

void EngineTakesLocks(const Task& t) {
    TakeLocks(Engine::S(), t, &EngineState::DraggableItems, &EngineState::NotDraggableItems);
}

void CheckDraggableWhenLocked() {
    if (Engine::S().InventoryBlocked) KindServices::S().CheckDraggable();
}

// The current scene's character clip is this record's.
bool IsControlled(const MovieCharacter& r) {
    Scene* s = Engine::S().curScene;
    Clip* c = s ? s->Personaje.get() : nullptr;
    // The match is by clip name. With no scene or no character clip the answer is false, and a
    // per-character lock then goes to the record alone.
    return c && c->name == r.MovieName;
}

// Works in two passes over the sub-type. The first handles WALK, SCENE_MENU, INVENTORY and ALL,
// which need InputAction to say ENABLED or DISABLED; the second handles the total, listed and
// per-character locks, where the sub-type itself says which way.
void PerformInput(Task& t, bool) {
    EngineState& e = Engine::S();
    KindServices& k = KindServices::S();
    const std::string& sub = t.SubType;
    const bool enable = t.InputAction == "ENABLED";
    const bool disable = t.InputAction == "DISABLED";

    if (sub == "WALK") {
        if (enable) e.WalkBlocked = false;
        if (disable) e.WalkBlocked = true;
    } else if (sub == "SCENE_MENU") {
        if (enable) {
            e.MenuSceneBlocked = false;
            e.EnabledMenuItems.clear();
        } else if (disable) {
            e.MenuSceneBlocked = true;
            e.EnabledMenuItems = t.EnabledMenuItems;
        }
    } else if (sub == "INVENTORY") {
        if (enable) {
            e.InventoryBlocked = false;
            e.DraggableItems.clear();
        } else if (disable) {
            e.InventoryBlocked = true;
            // The lock and its list are set before CheckDraggable runs, so it runs on the new
            // state.
            e.DraggableItems = t.DraggableItems;
            k.CheckDraggable();
        }
    } else if (sub == "ALL") {
        // Cleared whatever InputAction says; the four locks below change only for ENABLED or
        // DISABLED.
        e.DraggableItems.clear();
        if (enable || disable) {
            // The value of disable is enough, since one of the two actions is known to hold:
            // ENABLED sets all four to false, DISABLED to true.
            e.InventoryBlocked = e.MouseDisabled = e.MenuSceneBlocked = e.WalkBlocked = disable;
            if (disable) k.CheckDraggable();
        }
    }

    // Reset for each INPUT task, so character mode stays on just when this task is a per-character
    // one whose record was found.
    e.MouseStateCharacterMode = false;
    MovieCharacter* record = nullptr;
    if (!t.CharacterMovieName.empty())
        record = Main::FindMovieCharacter(Engine::ResolveText(t.CharacterMovieName, &t).text());

    if (sub == "CHARACTER_DISABLED_TOTAL" && record) {
        // The record takes the lock even when its character is not the controlled one; the
        // engine's own locks follow only if it is.
        k.SetAllBlocked(*record, true);
        e.MouseStateCharacterMode = true;
        if (IsControlled(*record)) {
            k.SetGlobalBlocks(true);
            CheckDraggableWhenLocked();
        }
    } else if (sub == "DISABLED_TOTAL") {
        k.SetGlobalBlocks(true);
        CheckDraggableWhenLocked();
    } else if (sub == "DISABLED") {
        EngineTakesLocks(t);
        CheckDraggableWhenLocked();
    } else if (sub == "CHARACTER_DISABLED" && record) {
        e.MouseStateCharacterMode = true;
        TakeLocks(*record, t, &MovieCharacter::EnabledInventoryItems, &MovieCharacter::DisabledInventoryItems);
        if (IsControlled(*record)) {
            // The engine's locks come first because CheckDraggableWhenLocked reads the
            // InventoryBlocked they set.
            EngineTakesLocks(t);
            CheckDraggableWhenLocked();
        }
    } else if (sub == "ENABLED") {
        k.SetGlobalBlocks(false);
    } else if (sub == "CHARACTER_ENABLED" && record) {
        e.MouseStateCharacterMode = true;
        k.SetAllBlocked(*record, false);
        if (IsControlled(*record)) {
            k.SetGlobalBlocks(false);
            CheckDraggableWhenLocked();
        }
    }
    t.Finish();
}

}  // namespace

void InstallInputKinds() { TaskDispatch::Set("INPUT", {.start = PerformInput}); }

}  // namespace wag::kinds
