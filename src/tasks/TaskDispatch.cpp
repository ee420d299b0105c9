/*
 * Maps a task kind to its step functions, keeps a second map of named functions, and starts tasks.
 * Both maps are function-local statics, built on first use, so other translation units can reach
 * them during static initialisation. Perform prepares the task's fields, looks up the row for its
 * Type, runs the start step if there is one, and then applies the interface and mouse flags. The
 * State left behind tells later passes how far the task has got.
 */
#include "tasks/TaskDispatch.h"

#include <map>
#include <unordered_map>

#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag {

namespace kinds {
// Each family of kinds installs its rows (src/tasks/kinds/).
void InstallFlowControlKinds();
void InstallSimpleKinds();
void InstallVariableKinds();
void InstallSoundKinds();
void InstallDecisionKinds();
void InstallEventKinds();
void InstallMoveKinds();
void InstallMovieKinds();
void InstallSceneKinds();
void InstallItemKinds();
void InstallCharacterKinds();
void InstallInventoryKinds();
void InstallInputKinds();
void InstallOrientationKinds();
void InstallEndGameKinds();
void InstallDragKinds();
void InstallWatcherKinds();
void InstallScreenKinds();
void InstallMenuKinds();
void InstallPanelKinds();
void InstallTalkKinds();
void InstallCameraKinds();
void InstallFacingKinds();
void InstallAlignKinds();
void InstallTypedTextKinds();
void InstallMaskKinds();
void InstallMapKinds();
}  // namespace kinds

namespace {

struct Table {
    std::unordered_map<std::string, KindSteps> rows;
    Table() {
        // Filled before any other subsystem's Set() can run, since every access goes through here.
        current = this;
        kinds::InstallFlowControlKinds();
        kinds::InstallSimpleKinds();
        kinds::InstallVariableKinds();
        kinds::InstallSoundKinds();
        kinds::InstallDecisionKinds();
        kinds::InstallEventKinds();
        kinds::InstallMoveKinds();
        kinds::InstallMovieKinds();
        kinds::InstallSceneKinds();
        kinds::InstallItemKinds();
        kinds::InstallCharacterKinds();
        kinds::InstallInventoryKinds();
        kinds::InstallInputKinds();
        kinds::InstallOrientationKinds();
        kinds::InstallEndGameKinds();
        kinds::InstallDragKinds();
        kinds::InstallWatcherKinds();
        kinds::InstallScreenKinds();
        kinds::InstallMenuKinds();
        kinds::InstallPanelKinds();
        kinds::InstallTalkKinds();
        kinds::InstallCameraKinds();
        kinds::InstallFacingKinds();
        kinds::InstallAlignKinds();
        kinds::InstallTypedTextKinds();
        kinds::InstallMaskKinds();
        kinds::InstallMapKinds();
        current = nullptr;
    }
    // Non-null just while the constructor runs. An installer that reached TheTable() then would
    // re-enter the initialisation of its static, which is undefined behaviour.
    static inline Table* current = nullptr;
};

Table& TheTable() {
    static Table table;
    return table;
}

std::map<std::string, std::function<void()>>& Functions() {
    static std::map<std::string, std::function<void()>> fns;
    return fns;
}

}  // namespace

// The pointer stays good when other kinds are added, since unordered_map does not move its
// elements on a rehash. Setting the same kind again changes the row behind it.
const KindSteps* TaskDispatch::Find(std::string_view kind) {
    Table& t = TheTable();
    auto it = t.rows.find(std::string(kind));
    return it == t.rows.end() ? nullptr : &it->second;
}

void TaskDispatch::Set(const std::string& kind, const KindSteps& steps) {
    // While the table is being built the installers write into it directly.
    Table& t = Table::current ? *Table::current : TheTable();
    // Replaces the whole row: steps left null in the new one are not merged from the old.
    t.rows[kind] = steps;
}

void ScriptFunctions::Register(const std::string& name, std::function<void()> fn) { Functions()[name] = std::move(fn); }

void ScriptFunctions::Unregister(const std::string& name) { Functions().erase(name); }

bool ScriptFunctions::Call(const std::string& name) {
    auto it = Functions().find(name);
    // A name registered with an empty std::function counts as missing, because calling it would
    // throw.
    if (it == Functions().end() || !it->second) return false;
    it->second();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Starting a task

void Task::Perform(bool tickOnly) {
    if (Engine::S().GameOver) return;

    if (KeepX || FixedX) swKeepX = true;
    if (KeepY || FixedY) swKeepY = true;

    const bool event = Type == "EVENT";
    if (!event) {
        ResolveValVariable();
        bool free = TaskFriend && TaskFriend->FreeFlow;
        if (free)
            Main::Log("######Empieza la tarea:  " + ID + " de Tipo: " + Type + " y Subtipo:" + SubType);
        else
            Main::Log("---Empieza la tarea:  " + ID + " de Tipo: " + Type + " y Subtipo:" + SubType +
                        " State=" + std::to_string(State));
        StartFrame = Engine::S().NewVersion;
        // The named sibling goes back to 0 before this task's start step runs.
        if (!ResetTaskOnStart.empty() && TaskFriend)
            if (Task* other = TaskFriend->FindTask(ResetTaskOnStart)) other->State = 0;
    }
    // A finished task can run again: 3 becomes 0 here, then 1 after the start step, unless that
    // step moved State itself, say to 10, which is kept.
    if (State == 3) State = 0;

    // These fallbacks are stored in the task. With an Item whose ID is "door" and both names
    // empty, an ITEM task gets "door" in both, while a WALK task gets just ItemName.
    if (ItemName.empty() && Item) ItemName = Item->ID;
    if (Type != "WALK" && Type != "WATCH" && !event && !ItemName.empty() && CharacterName.empty())
        CharacterName = ItemName;
    if (!CharacterName.empty()) {
        ItemCharacter = Engine::FindItem(CharacterName, false, this);
        // A missing item is logged but does not stop the start, so start steps can meet a null
        // ItemCharacter.
        if (!ItemCharacter) Main::Log("1..El Item xxxx " + CharacterName + " NO EXISTE!!!");
    }

    if (const KindSteps* steps = TaskDispatch::Find(Type); steps && steps->start) steps->start(*this, tickOnly);

    if (State == 0) State = 1;

    // Comes after the start step, so it also undoes blocks which that step set.
    if (TaskFriend && TaskFriend->LocksInterface && UnblockAllOnStart) {
        Engine::S().MouseDisabled = false;
        Engine::S().MenuSceneBlocked = false;
        Engine::S().InventoryBlocked = false;
        Engine::S().WalkBlocked = false;
    }
    // A defined override skips both flags. When both are set, blocking wins because it is applied
    // last.
    if (MouseOnStartOverride.isUndefined()) {
        if (UnblockMouseOnStart) Engine::S().MouseBlocked = false;
        if (BlockMouseOnStart) Engine::S().MouseBlocked = true;
    }
}

}  // namespace wag
