// The life of every task: its end (Finish, with the end wait and the terrain refresh states),
// the end-of-task pointer flags, the per-frame step, starting a sibling by name, and the lists
// that keep an event task from firing.
#include <vector>

#include "engine/Engine.h"
#include "shell/Main.h"
#include "engine/FlowHooks.h"
#include "engine/TextCase.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "world/Scene.h"

namespace wag {

namespace {

// Clears the game-step flag while Finish runs and puts the old value back on every return, so
// that a clip script finishing a task can never start a game step inside the finish.
class ExitFrameGuard {
public:
    ExitFrameGuard() : saved_(Engine::S().CanProcessExitFrame) { Engine::S().CanProcessExitFrame = false; }
    ~ExitFrameGuard() { Engine::S().CanProcessExitFrame = saved_; }
    ExitFrameGuard(const ExitFrameGuard&) = delete;
    ExitFrameGuard& operator=(const ExitFrameGuard&) = delete;

private:
    bool saved_;
};

bool InList(const std::vector<std::string>& list, const std::string& name) {
    for (const std::string& s : list)
        if (s == name) return true;
    return false;
}

// ITEM sub-kinds whose end keeps the state reached instead of entering the terrain refresh.
bool KeepsStateAtEnd(const Task& t) {
    if (t.Type != "ITEM") return false;
    static const char* const kinds[] = {"VISIBLE",        "FREE_BASE",      "BLOCK_BASE",    "ALWAYS_BACKWARD",
                                        "ALWAYS_FORWARD", "ALWAYS_WALKABLE", "BRING_FORWARD", "ALPHA"};
    for (const char* k : kinds)
        if (t.SubType == k) return true;
    return false;
}

void LogEnd(const Task& t) {
    if (t.Type == "EVENT") return;
    bool free = t.TaskFriend && t.TaskFriend->FreeFlow;
    Main::Log((free ? "######Finaliza la Tarea : " : "---Finaliza la Tarea : ") + t.ID);
}

// The task of the same flow named by a reset field goes back to waiting.
void ResetNamed(const Task& t, const std::string& name) {
    if (name.empty() || !t.TaskFriend) return;
    if (Task* other = t.TaskFriend->FindTask(name)) other->State = 0;
}

}  // namespace

void Task::Finish(bool keepStance) {
    if (Type == "NULL_TASK") return;
    ExitFrameGuard guard;

    const KindSteps* steps = TaskDispatch::Find(Type);
    if (steps && steps->beforeEnd && steps->beforeEnd(*this)) return;

    // End wait: the first call enters state 4, the scheduler makes the second once it has passed.
    if (WaitFramesAtEnd > 0) {
        if (State == 4) {
            State = 3;
            if (steps && steps->onEnded) steps->onEnded(*this);
            LogEnd(*this);
            AfterFinish();
            ResetNamed(*this, ResetTaskOnFinish);
            return;
        }
        if (State == 0) State = 1;
        State = 4;
        curWaitFramesAtEnd = 0;
    } else {
        LogEnd(*this);
        if (steps && steps->onEnded) steps->onEnded(*this);
        State = 3;
        ResetNamed(*this, ResetTaskOnFinish);
    }

    if (steps && steps->cleanUp) steps->cleanUp(*this);

    // Final stance.
    if (!keepStance && !Position.empty() && Type != "SCENE" && Type != "ORIENT" && Type != "PANEL" &&
        SubType != "CHANGE") {
        FlowHooks::StandCharacter(*this);
        if (CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
    }

    // Terrain refresh: the scheduler resolves states 1 and 20 in the next passes.
    if (pRefreshTerrain && !KeepsStateAtEnd(*this)) State = WaitTerrainUntilFinish ? 20 : 1;

    // The controlled character's graph helper stays hidden; a character clip without one was
    // exported without its graphs and cannot be played.
    if (::wag::Scene* scene = Engine::S().curScene) {
        if (Clip* character = scene->Personaje.get()) {
            Clip* graph = character->getChildByName("mcGraph");
            if (!graph) {
                Main::Log("FATAL ERROR .... El personaje:" + character->name +
                          " no tiene mcGraph!!!! Volver a escanear los graficos (ScanGraphs) y exportar");
                Engine::StopEngine();
                return;
            }
            graph->visible = false;
        }
    }

    if (State == 3) AfterFinish();
}

void Task::AfterFinish() {
    if (!MouseOnFinishOverride.isUndefined()) return;
    if (UnblockMouseOnFinish) Engine::S().MouseBlocked = false;
    if (BlockMouseOnFinish) Engine::S().MouseBlocked = true;
}

void Task::Process() {
    const KindSteps* steps = TaskDispatch::Find(Type);
    if (steps && steps->process) steps->process(*this);
}

void Task::LaunchTask(const std::string& name) {
    if (!TaskFriend) return;
    if (Task* t = TaskFriend->FindTask(name)) t->Perform();
}

void Task::SetBlockingFriends(const std::string& text) {
    BlockingFriends = text;
    BlockingFriendList = text.empty() ? std::vector<std::string>{} : SplitText(text, ';');
}

void Task::SetBlockingItems(const std::string& text) {
    BlockingItems = text;
    BlockingItemList = text.empty() ? std::vector<std::string>{} : SplitText(text, ';');
}

void Task::SetAllowedFriends(const std::string& text) {
    AllowedFriends = text;
    AllowedFriendList = text.empty() ? std::vector<std::string>{} : SplitText(text, ';');
}

bool Task::IsAllowedFriend() const {
    if (AllowedFriendList.empty() || !Engine::S().curFlowFriend) return false;
    return InList(AllowedFriendList, Engine::S().curFlowFriend->Name);
}

bool Task::IsBlockedByFriend() const {
    if (BlockingFriendList.empty() || !Engine::S().curFlowFriend) return false;
    return InList(BlockingFriendList, Engine::S().curFlowFriend->Name);
}

bool Task::IsBlockedByItem() const {
    if (BlockingItemList.empty() || !Engine::S().curFlowFriend || !Engine::S().curFlowFriend->Item) return false;
    return InList(BlockingItemList, Engine::S().curFlowFriend->Item->ID);
}

}  // namespace wag
