/*
 * Runs the game's task flows: at most one main flow, held in curFlowFriend, beside a list of free
 * flows. InitTasks resets a flow, registers it and performs its first task; from then on
 * ProcessFlows, called once per frame, runs event tasks, starts a pending flow, moves task states
 * forward, launches tasks whose parents have finished and ends flows that stay idle. FinishFlow
 * unregisters a flow and releases the input it blocked, while StopAllTasks first stops the scene
 * change, popups, dialogue and walking tied to it. All of them share the state in Engine::S(), and
 * Install must run before the engine can reach this code through its services.
 */
#include "engine/FlowScheduler.h"

#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineServices.h"
#include "shell/DebugFlags.h"
#include "shell/Main.h"
#include "engine/FlowHooks.h"
#include "engine/TextCase.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

// Task kinds are told by name in every pass over every task: literals compared as views test
// the length first.
using namespace std::string_view_literals;

namespace {

const std::string kMainMark = "%%%%%%%%%%%%%%%%%%%%%%%%%%";  // 26
const std::string kFreeMark = "==========================";  // 26

std::string Upper(const std::string& s) { return FlowScheduler::ToUpper(s); }

// Flows are compared by name, not by address, so two objects with the same name count as one flow.
// A null on either side gives false, even when both are null.
bool SameFlow(const Friend* a, const Friend* b) { return a && b && a->Name == b->Name; }

// A task slot belongs to `flow` when its task's flow has that name; without a flow every
// running task qualifies.
bool BelongsTo(const Task* t, const Friend* flow) {
    // The empty slot is refused before the case without a flow, so a caller that gets true can use
    // the task pointer.
    if (!t) return false;
    if (!flow) return true;
    return SameFlow(t->TaskFriend, flow);
}

}  // namespace

void FlowScheduler::Install(EngineServices& services) {
    services.ProcessFlows = [] { ProcessFlows(); };
    services.Perform = [](Task& t) { t.Perform(); };
    services.DisableEventTask = [](Task& t) { t.DisableEventTask(); };
}

// ---------------------------------------------------------------------------------------------
// Starting a flow

void FlowScheduler::InitTasks(Friend* flow, const std::string& jumpTask, Item* target, bool freeFlow) {
    if (!flow) {
        Main::Log("Se intentó invocar a InitTasks con Friend=undefined");
        return;
    }
    // Only main flows exclude each other. The refusal comes before FriendToLunch is cleared below,
    // so a pending flow that is turned away here stays pending.
    if (!freeFlow && Engine::S().curFlowFriend) {
        Main::Log("Hay un main flow en curso, salimos y dejamos que se cumplan las tareas del flow actual: " +
                    Engine::S().curFlowFriend->Name);
        return;
    }
    // While a restriction is in force, a flow passes if its item matches an exception or is the
    // restriction's own item. Any other is swapped for the restriction's flow, started by a nested
    // call as a main flow even if a free one was asked for. The pass for the rule's own item is
    // what keeps that nested call from being redirected again.
    if (Task* rule = Engine::S().ExclusiveTask) {
        const std::string id = flow->Item ? flow->Item->ID : std::string();
        Item* ruleItem = Engine::FindItem(rule->ItemName);
        bool allowed = MatchesRestrictionException(id) || (ruleItem && ruleItem->ID == id);
        if (!allowed) {
            Main::Log("Se lanza el flujo alternativo de Restricción porque el item: " + id + " está restringido");
            // Without its item the restriction has no flow of its own to run: nothing starts.
            InitTasks(ruleItem ? FlowScheduler::FindFriend(ruleItem, rule->FriendToLunch) : nullptr);
            return;
        }
    }
    // The request is met by this start, whoever made it. Left in place, it would start the same
    // flow again once this one ended.
    if (SameFlow(Engine::S().FriendToLunch, flow)) Engine::S().FriendToLunch = nullptr;

    std::string line = (freeFlow ? kFreeMark + "Se inicia el Flujo Libre: " : kMainMark + "Se inicia el flujo: ") +
                       flow->Name;
    if (target) line += " sobre :" + target->ID;
    Main::Log(line);

    // FinishFlow reads this flag to choose between clearing the main slot and leaving the free
    // list, so it must be set before a task can end the flow.
    flow->FreeFlow = freeFlow;
    // The debug view's drawing of the last flow goes.
    if (DebugFlags::DebugMode() && Engine::S().curScene)
        if (Clip* sceneClip = Engine::S().curScene->Movie.get()) sceneClip->graphics.clear();
    // Each main flow blocks the pointer, but only one with LocksInterface also shuts the menu, the
    // inventory and walking. FinishFlow undoes both; a new flag set here needs its release there.
    if (!freeFlow) {
        Engine::S().MouseBlocked = true;
        if (flow->LocksInterface) {
            Engine::S().MouseDisabled = true;
            Engine::S().MenuSceneBlocked = true;
            Engine::S().InventoryBlocked = true;
            Engine::S().WalkBlocked = true;
        }
    }
    flow->FinishedTasks = 0;
    // LaunchReadyTasks takes only tasks in state 0 and counts parents in state 3, so states left
    // from an earlier run would hold tasks back or launch them too soon. A StartFrame of -1 keeps
    // the watchdog, which asks for more than 0, off tasks that have not started.
    for (Task* t : flow->Tasks) {
        t->State = 0;
        t->StartFrame = -1;
    }
    flow->LastWalkTask = false;

    auto join = [&] {
        // A free flow started again while it runs starts over where it is listed: a second entry
        // would be run twice per pass and never leave the list.
        if (freeFlow) {
            bool listed = false;  // this very flow: other items' flows may share its name
            for (Friend* f : Engine::S().FreeFlows) listed = listed || f == flow;
            if (!listed) AddFreeFlow(flow);
        } else {
            Engine::S().curFlowFriend = flow;
        }
        // LaunchReadyTasks performs tasks only while the flow's state is 1; in another state it
        // just logs them.
        flow->State = 1;
    };

    if (jumpTask.empty()) {
        flow->PassedFrames = 0;
        // The flow is registered before its first task runs, because that task may end the flow at
        // once and FinishFlow must then find it in its slot or list.
        join();
        // A target already in the inventory starts the flow at StartInvTask, unless the flow's
        // item has Tipo "D", which takes the normal start. With a target in the inventory and no
        // StartInvTask, nothing is performed here.
        bool inInventory = flow->TargetItem && FlowHooks::IsInInventory(*flow->TargetItem);
        bool delayHolder = flow->Item && flow->Item->Tipo == "D";
        if (!inInventory || delayHolder) {
            if (!flow->StartTask) {
                Main::Log("CRITICAL ERROR!!!!!! NO SE HA DEFINIDO NINGUNA TAREA <START> PARA EL FLUJO: " + flow->Name);
                StopAllTasks(Engine::S().curFlowFriend);
                // A free flow that cannot start must not stay listed: with nothing busy and its
                // idle count already past the end it would never end and block auto-saves.
                if (freeFlow && IsFreeFlowRunning(flow)) FinishFlow(flow);
                return;
            }
            flow->StartTask->Perform();
        } else if (flow->StartInvTask) {
            flow->StartInvTask->Perform();
        }
    } else {
        // On a jump the task is performed before the flow is registered, and PassedFrames keeps
        // its earlier count.
        if (Task* t = flow->FindTask(jumpTask)) t->Perform();
        join();
        flow->FreeFlow = freeFlow;
    }

    // An empty main slot here means that the flow ended inside its own first task.
    if (!freeFlow && !Engine::S().curFlowFriend) {
        if (!Engine::S().GameOver) Main::Log("El flujo se cancelo ni bien se inicio, pudo ser por un punto no caminable");
        FlowHooks::HideInventoryLabels();
    }
    // FinishFlow leaves this counter at 2, so a restarted flow must count its idle passes from 0
    // again.
    flow->conFinalizado = 0;
}

void FlowScheduler::ProcessFriendToLunch() {
    // With TotalFramesDelay at 3, a count of 2 still waits and 3 starts the flow. The count goes
    // back to 0 before InitTasks, so a start that is refused waits out the delay again.
    if (Engine::S().FriendToLunch && Engine::S().curFramesDelay >= Engine::S().TotalFramesDelay) {
        Engine::S().curFramesDelay = 0;
        InitTasks(Engine::S().FriendToLunch);
    }
}

// ---------------------------------------------------------------------------------------------
// The per-frame pass

int FlowScheduler::ProcessFlows() {
    Scene* scene = Engine::S().curScene;
    if (!scene) {
        Main::Log("Al parecer la escena de arranque no tiene definidos characters o ninguno está como character "
                    "inicial, por favor revisar");
        Engine::StopEngine();
        return 0;
    }
    FlowHooks::ProcessVoices(*scene);
    // Cleared on each pass and set again by RunEventTasks when a timer may run, so it tells about
    // the current pass only.
    Engine::S().TimerRunning = false;

    // A pending flow goes first: while FriendToLunch is set, event tasks are not even looked at.
    // An event that fires ends the pass before flows are touched, so their tasks and PassedFrames
    // stand still for that frame.
    if (!Engine::S().FriendToLunch && RunEventTasks()) return 0;

    if (!Engine::S().curFlowFriend) ProcessFriendToLunch();

    // The flows of this pass, as they stand now: flows started during the pass wait for the
    // next one; a flow ended during the pass is still visited to its end.
    std::vector<Friend*> flows;
    if (Engine::S().curFlowFriend) flows.push_back(Engine::S().curFlowFriend);
    for (Friend* f : Engine::S().FreeFlows) flows.push_back(f);

    for (Friend* flow : flows) {
        flow->PassedFrames++;
        // False means that the engine was stopped, so the remaining flows are skipped too.
        if (!ProcessFlowTasks(*flow)) return 0;
        // Launching comes before the end check so that a child started now can count as busy. In
        // the other order, the gap between a finished parent and its child would be counted as an
        // idle pass.
        LaunchReadyTasks(*flow);
        CheckFlowEnd(*flow);
    }
    return 0;
}

// Runs the armed event tasks; true when one fired, which ends the whole pass.
bool FlowScheduler::RunEventTasks() {
    // The pass walks copies of the lists (a task's run may change them). The copies' storage is
    // kept from frame to frame; a pass started from within a pass takes lists of its own.
    static std::vector<Scene*> keptScenes;
    static std::vector<Task*> keptEvents;
    static bool kept = false;
    std::vector<Scene*> ownScenes;
    std::vector<Task*> ownEvents;
    // Read before the flag is raised below: only the outermost pass finds it down and takes the
    // kept lists. A nested pass that used them would overwrite the lists its caller is still
    // walking.
    const bool reuse = !kept;
    std::vector<Scene*>& scenes = reuse ? keptScenes : ownScenes;
    std::vector<Task*>& events = reuse ? keptEvents : ownEvents;
    // Lowers the flag on both ways out, including the early return when an event fires. A nested
    // pass carries false and leaves the flag to its owner.
    struct Release {
        bool on;
        ~Release() {
            if (on) kept = false;
        }
    } release{reuse};
    kept = true;
    scenes.assign(Engine::S().EventScenes.begin(), Engine::S().EventScenes.end());
    for (size_t k = 0; k < scenes.size(); ++k) {
        events.assign(scenes[k]->EventTasks.begin(), scenes[k]->EventTasks.end());
        for (Task* t : events) {
            // A task tied to its scene is skipped when another scene is current. Names are
            // compared after the pointers, so a different scene object with the same name still
            // counts as its own scene.
            if (t->OnlyInOwnScene && t->ParentScene && Engine::S().curScene && t->ParentScene != Engine::S().curScene &&
                t->ParentScene->Name != Engine::S().curScene->Name)
                continue;
            // The arm and disarm calls come before the Waiting test, so a change they make to it
            // takes effect in this same pass.
            if (t->HasEnableAction)
                t->EnableEventTask();
            else if (t->HasDisableAction)
                t->DisableEventTask();
            if (!t->Waiting) continue;
            // An OnlyWhenIdle task is held back by a main flow, not by free flows, unless
            // IsAllowedFriend lets it through.
            bool mayRun = !t->OnlyWhenIdle || !Engine::S().curFlowFriend || t->IsAllowedFriend();
            bool timer = t->SubType == "TIMER"sv;
            if (mayRun) {
                // Back to 0 because an event task can be performed pass after pass and would
                // otherwise carry the state of its last run.
                t->State = 0;
                if (timer) Engine::S().TimerRunning = true;
                t->Perform();
                // A CheckCode of 5 after Perform is the sign that the event fired. It is cleared
                // at once so that it is not taken for a new firing later, and the events behind it
                // wait for another pass.
                if (t->CheckCode == 5) {
                    t->CheckCode = 0;
                    return true;
                }
            } else if (timer && t->OnlyWhenIdle) {
                // A timer held back by a main flow is still performed, with true as its argument,
                // and its CheckCode is not looked at. Other held events are left alone.
                t->Perform(true);
            }
        }
    }
    return false;
}

// False when the watchdog ended the whole pass.
bool FlowScheduler::ProcessFlowTasks(Friend& flow) {
    const std::vector<Task*>& tasks = flow.Tasks;
    for (size_t i = 0; i < tasks.size(); ++i) {
        Task& t = *tasks[i];
        // The state is read before the names: most tasks of a pass wait, and the names cost a
        // string compare each.
        if (t.State == 1 && t.Type == "SOUND"sv && t.SubType == "PLAY_WAIT"sv) t.WatchSoundEnd();

        // The watchdog looks only at tasks that have started and not finished, and only in local
        // runs. Event tasks are left out.
        if (FlowHooks::IsLocalRun() && t.StartFrame > 0 && t.State != 3 && t.Type != "EVENT"sv) {
            // A mouse walk that has a start frame but is back in state 0 while nobody walks is
            // taken as a stuck game: the engine stops and the log is saved.
            if (t.Type == "WALK"sv && t.SubType == "MOUSE"sv && t.State == 0 && !IsAnyCharacterWalking()) {
                Engine::StopEngine();
                FlowHooks::HideInventory();
                FlowHooks::StopAllSounds();
                Engine::S().GameOver = true;
                Main::Log("Falló el juego en la escena: " + (Engine::S().curScene ? Engine::S().curScene->Name : std::string()) +
                            std::string(48, '!'));
                FlowHooks::SaveLog();
                return false;
            }
            // A task with StartFrame 200 is let go at 1200 and ends its flow at 1201. Setting
            // StartFrame to -1 afterwards stops the watchdog from reporting it again on the next
            // pass.
            if ((t.Type == "ITEM"sv || t.Type == "MOVIE"sv) && Engine::S().NewVersion - t.StartFrame > 1000) {
                Main::Log("********************");
                Main::Log("*******La Tarea: " + t.ID + " no terminó se aborta el flujo");
                FinishFlow(&flow);
                t.StartFrame = -1;
            }
            if (Engine::S().AbortFlowRequested) {
                Main::Log("********************");
                Main::Log("Se aborto el flujo por el boton auxiliar");
                Main::Log("*******La Tarea: " + t.ID + " sigue ejecutandose");
                FinishFlow(&flow);
                t.StartFrame = -1;
                Engine::S().AbortFlowRequested = false;
                FlowHooks::RemoveRootPointerHandlers();
                Engine::StopEngine();
                return false;
            }
        }

        // From here on the order of the tests matters: each reads the state again, so a change
        // made by one step can be picked up by a later one in the same pass.
        if (t.State == 10) t.Process();
        if (t.State == 1 && t.Type == "ITEM"sv && (t.SubType == "GOTOANDPLAY"sv || t.SubType == "GOTOANDPLAYMC"sv))
            t.Process();

        if (t.State == 4) {
            // With WaitFramesAtEnd at 2, the passes find the counter at 0, 1 and 2, and the third
            // one finishes the task.
            if (t.curWaitFramesAtEnd >= t.WaitFramesAtEnd) {
                t.curWaitFramesAtEnd = 0;
                t.Finish();
            } else {
                t.curWaitFramesAtEnd++;
            }
        }

        if (t.State == 1 && t.Type == "SCENE"sv) FlowHooks::StepSceneFade(t);

        // A task that refreshes terrain moves one step per pass. Without WaitTerrainUntilFinish it
        // goes from 1 to 2, and on the next pass the grid is refreshed and it becomes 3; with the
        // flag it stays in 1 until something sets 20, and only then goes to 2. Children look for a
        // parent in state 3, so they start after the grid has been brought up to date.
        if (t.pRefreshTerrain && t.State != 0) {
            if (t.State == 2) {
                FlowHooks::RefreshTerrainUnder(t);
                if (DebugFlags::DebugMode() && !DebugFlags::DebugNoAutoStep) Engine::Services().ShowMap(true);
                // The end wait is entered after the state 4 test above, so its counting starts on
                // the next pass.
                if (t.WaitFramesAtEnd > 0) {
                    t.State = 4;
                    t.curWaitFramesAtEnd = 0;
                } else {
                    t.State = 3;
                }
            } else if (t.State == 1) {
                if (!t.WaitTerrainUntilFinish) t.State = 2;
            } else if (t.State == 20) {
                if (t.WaitTerrainUntilFinish) t.State = 2;
            }
        }
    }
    return true;
}

void FlowScheduler::LaunchReadyTasks(Friend& flow) {
    const std::vector<Task*>& tasks = flow.Tasks;
    for (size_t i = 0; i < tasks.size(); ++i) {
        Task& t = *tasks[i];
        // Start tasks are performed by InitTasks alone, and a task that has left state 0 is not
        // launched twice in one run.
        if (t.State != 0 || t.IsStartTask) continue;
        // A task with another launch mode is left out unless it has finish parents.
        if (t.LaunchMode != "NORMAL"sv && t.nFinishParents == 0) continue;

        bool launch = false;
        // Finish parents work as an "or": one of them in state 3 is enough. A declared name that
        // was not resolved to a task is logged and counts for nothing.
        for (int k = 0; k < t.nFinishParents; ++k) {
            Task* p = k < static_cast<int>(t.FinishParents.size()) ? t.FinishParents[k] : nullptr;
            if (p) {
                if (p->State == 3) launch = true;
            } else if (k < static_cast<int>(t.FinishParentNames.size()) && !t.FinishParentNames[k].empty()) {
                Main::Log("La tarea:" + t.ID + " tiene declarado un Finish Parent que no ha sido definido: " +
                                t.FinishParentNames[k],
                            false, true);
            }
        }
        // Plain parents work as an "and": one that is missing or unfinished holds the task back.
        // They are asked only if no finish parent has launched it, and a task with neither kind is
        // not started by this pass.
        if (!launch && t.nParents > 0) {
            launch = true;
            for (int k = 0; k < t.nParents; ++k) {
                Task* p = k < static_cast<int>(t.Parents.size()) ? t.Parents[k] : nullptr;
                if (!p || p->State != 3) {
                    launch = false;
                    break;
                }
            }
        }
        if (!launch) continue;
        // The flow may have been ended earlier in this pass, and its tasks are still visited. The
        // state test keeps it from starting new work after its end.
        if (flow.State == 1)
            t.Perform();
        else
            Main::Log("Se iba a lanzar la Tarea " + t.ID + " pero el flujo:" + flow.Name + " no está activo");
    }
}

void FlowScheduler::CheckFlowEnd(Friend& flow) {
    bool busy = false;
    for (Task* t : flow.Tasks) {
        if (IsBusy(t->State)) {
            busy = true;
            break;
        }
    }
    // A busy task resets the count, so the idle passes must follow one another.
    if (busy) {
        flow.conFinalizado = 0;
        return;
    }
    flow.conFinalizado++;
    // The first idle pass gives 1 and the second gives 2, which ends the flow. The test is for
    // exactly 2 because FinishFlow leaves 2 behind: a flow ended earlier in the pass reaches 3
    // here and is not ended again.
    if (flow.conFinalizado == 2) {
        FinishFlow(&flow);
        FlowHooks::ShowBoxLabel();
    }
}

// ---------------------------------------------------------------------------------------------
// Ending and stopping

void FlowScheduler::FinishFlow(Friend* flow, bool stopTasks) {
    // Without an argument the running main flow is meant; if there is none, nothing happens.
    if (!flow) flow = Engine::S().curFlowFriend;
    if (!flow) return;
    if (stopTasks) StopEngineLevelTasks(flow, false);

    std::string line = (flow->FreeFlow ? kFreeMark + "Termino el Flujo Libre: " : kMainMark + "Termino el flujo: ") +
                       flow->Name;
    if (flow->TargetItem) line += " sobre " + flow->TargetItem->ID;
    Main::Log(line);
    // When debug mode runs without auto step, the map is shown here, at the end of a main flow,
    // instead of after each terrain refresh.
    if (!flow->FreeFlow && DebugFlags::DebugMode() && DebugFlags::DebugNoAutoStep) Engine::Services().ShowMap(true);

    // Each kind of flow has its own popup, false for main and true for free. It is hidden only if
    // its task belongs to this flow, so a panel opened by another flow stays up.
    if (!flow->FreeFlow) {
        if (Engine::S().PanelTask && SameFlow(Engine::S().PanelTask->TaskFriend, flow)) {
            Main::Log("1.El panel actual pertenece al flujo que se termina");
            FlowHooks::HidePopUp(false);
        }
    } else if (Engine::S().PanelTaskFreeFlow && SameFlow(Engine::S().PanelTaskFreeFlow->TaskFriend, flow)) {
        Main::Log("2.El panel actual pertenece al flujo que se termina");
        FlowHooks::HidePopUp(true);
    }

    FlowHooks::ForgetRolledItem();
    flow->LastWalkTask = false;
    if (flow->LocksInterface) {
        Engine::S().MouseDisabled = false;
        Engine::S().MenuSceneBlocked = false;
        Engine::S().InventoryBlocked = false;
        Engine::S().WalkBlocked = false;
    }
    // State 0 stops further launches, and the counter at 2 marks the flow as ended for
    // CheckFlowEnd.
    flow->State = 0;
    flow->conFinalizado = 2;

    if (flow->FreeFlow) {
        RemoveFreeFlow(flow);
    } else if (Engine::S().curFlowFriend == flow) {
        // Only the running main flow frees the pointer: ending an idle flow must not end another.
        Engine::S().curFlowFriend = nullptr;
        Engine::S().MouseBlocked = false;
        // A pending flow whose delay is over starts right here. The slot must be empty by now or
        // InitTasks would refuse it, and the pointer must be freed first or the new flow's block
        // would be undone.
        ProcessFriendToLunch();
    }
    // Comes last so that the hover is worked out with the input flags as they finally stand,
    // including those of a flow just started.
    FlowHooks::ProcessRollOver();
}

void FlowScheduler::FinishAllFlows() {
    // FinishFlow takes free flows out of the list, so the loop walks a copy.
    std::vector<Friend*> flows;
    if (Engine::S().curFlowFriend) flows.push_back(Engine::S().curFlowFriend);
    for (Friend* f : Engine::S().FreeFlows) flows.push_back(f);
    for (Friend* f : flows) FinishFlow(f);
}

void FlowScheduler::StopEngineLevelTasks(Friend* flow, bool recurringWalk) {
    std::string line = flow ? "....Detenemos el flujo: " + flow->Name + " con (StopAllTasks)!!!"
                            : std::string("....Detenemos todos los flujos con (StopAllTasks)!!!");
    if (recurringWalk) line = "RecurringWalk=true" + line;
    Main::Log(line);

    // The task is finished first and the scenes are settled after it, so that a fade cut short
    // does not leave a scene half transparent.
    if (Task* t = Engine::S().SceneChangeTask; BelongsTo(t, flow)) {
        t->Finish();
        Main::Log("Se agrego este parche para que las escenas no quedaran con alpha menor a 100");
        FlowHooks::SettleSceneChange();
    }
    // A screen that is not closable stays open even when all flows are stopped.
    if (Task* t = Engine::S().ScreenTask; BelongsTo(t, flow) && t->ClosableScreen) t->Finish();
    if (Task* t = Engine::S().PanelTask; BelongsTo(t, flow)) {
        t->Finish();
        // With the slot empty, the FinishFlow that follows in StopAllTasks does not hide the same
        // popup a second time.
        Engine::S().PanelTask = nullptr;
        Main::Log("HidePopUp desde STOPALLTASKS");
        FlowHooks::HidePopUp(false);
    }
    if (Task* t = Engine::S().PanelTaskFreeFlow; BelongsTo(t, flow)) {
        t->Finish();
        Engine::S().PanelTaskFreeFlow = nullptr;
        Main::Log("HidePopUp desde STOPALLTASKS");
        FlowHooks::HidePopUp(true);
    }
    if (Task* t = Engine::S().DialogTask; BelongsTo(t, flow)) FlowHooks::CancelDialog(*t);

    // With recurringWalk the characters keep walking. Otherwise they all stop, whichever flow is
    // being stopped.
    if (!recurringWalk && IsAnyCharacterWalking()) StopAllCharactersWalking();

    if (Task* t = Engine::S().MenuSceneTask; BelongsTo(t, flow)) t->Finish();
    if (Task* t = Engine::S().MenuInvTask; BelongsTo(t, flow)) t->Finish();

    // A drag is cancelled with the main flow or with all flows; stopping a free flow leaves it
    // running.
    if (!flow || flow == Engine::S().curFlowFriend) FlowHooks::CancelDrag();
}

void FlowScheduler::StopAllTasks(Friend* flow, bool recurringWalk) {
    // This must come before the flow is finished: the drag test compares with curFlowFriend, which
    // FinishFlow clears.
    StopEngineLevelTasks(flow, recurringWalk);
    if (flow)
        FinishFlow(flow);
    else
        FinishAllFlows();
}

bool FlowScheduler::IsAnyCharacterWalking() { return FlowHooks::IsAnyCharacterWalking(); }
void FlowScheduler::StopAllCharactersWalking() { FlowHooks::StopAllCharactersWalking(); }

bool FlowScheduler::ProcessEventTaskAction(const std::string& name) {
    // An empty flag names no watcher (a watcher without an arm or disarm flag has "" there).
    if (name.empty()) return false;
    return Engine::ProcessEventTaskAction(name);
}

// ---------------------------------------------------------------------------------------------
// Free flows, flag lists, restrictions

std::string FlowScheduler::ToUpper(const std::string& s) { return ::wag::ToUpper(s); }

Friend* FlowScheduler::FindFriend(const Item* item, const std::string& name) {
    if (!item) return nullptr;
    // Only the name asked for is put in upper case, so a flow is found only if its own name is
    // stored that way.
    const std::string up = Upper(name);
    for (Friend* f : item->Friends)
        if (f && f->Name == up) return f;
    return nullptr;
}

void FlowScheduler::AddFreeFlow(Friend* flow) {
    // The list and its separate count change together; code that edits FreeFlows elsewhere must
    // keep nFreeFlows in step.
    Engine::S().FreeFlows.Add(flow);
    Engine::S().nFreeFlows = Engine::S().FreeFlows.count();
}

bool FlowScheduler::IsFreeFlowRunning(const Friend* flow) {
    if (!flow) return false;
    for (Friend* f : Engine::S().FreeFlows)
        if (SameFlow(f, flow)) return true;
    return false;
}

void FlowScheduler::RemoveFreeFlow(const Friend* flow) {
    auto& list = Engine::S().FreeFlows;
    // The list is indexed from 1. Removing shifts the entries behind, so the loop stops at the
    // first match.
    for (int i = 1; i <= list.count(); ++i) {
        if (SameFlow(list[i], flow)) {
            list.RemoveAt(i);
            break;
        }
    }
    Engine::S().nFreeFlows = list.count();
}

bool FlowScheduler::IsRestrictionException(const std::string& name) {
    // The whole entry is compared and '%' is an ordinary character here, so "DOOR%" is found only
    // by asking for "DOOR%".
    const std::string up = Upper(name);
    for (const std::string& e : Engine::S().BlockedNames)
        if (e == up) return true;
    return false;
}

void FlowScheduler::AddRestrictionException(const std::string& name) {
    // Keeps duplicates out, so a single removal is enough to lift an exception.
    if (IsRestrictionException(name)) return;
    Engine::S().BlockedNames.Add(Upper(name));
    Engine::S().nBlockedNames = Engine::S().BlockedNames.count();
}

void FlowScheduler::RemoveRestrictionException(const std::string& name) {
    const std::string up = Upper(name);
    TextList kept;
    // The entry is blanked rather than dropped, so those behind it keep their positions.
    for (const std::string& e : Engine::S().BlockedNames) kept.Add(e == up ? std::string() : e);
    Engine::S().BlockedNames = std::move(kept);
}

bool FlowScheduler::MatchesRestrictionException(const std::string& itemId) {
    const std::string id = Upper(itemId);
    for (const std::string& e : Engine::S().BlockedNames) {
        size_t p = e.find('%');
        // An entry without '%' must equal the whole ID. With one, only the part before it counts:
        // "DOOR%" gives p = 4 and matches "door" and "Door_2" but not "DOO", and text after the
        // '%' is ignored. A lone "%" gives p = 0 and matches any ID.
        if (p == std::string::npos) {
            if (e == id) return true;
        } else if (id.compare(0, p, e, 0, p) == 0 && id.size() >= p) {
            return true;
        }
    }
    return false;
}

}  // namespace wag
