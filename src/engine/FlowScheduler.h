#pragma once
// The flow scheduler: starts flows, runs them one pass per game step, ends them when none of
// their tasks is busy, and stops tasks and flows on request.
//
// One main flow at a time (Engine curFlowFriend: it blocks the pointer and refuses a second main
// start), any number of free flows beside it, and one queued delay flow (FriendToLunch) that
// starts as a main flow once its frame delay has passed and no main flow runs. The scene event
// tasks (watchers, timers) are armed, disarmed and run before the flows of each pass.
#include <string>

namespace wag {

struct EngineServices;
class Friend;
class Item;
class Task;

class FlowScheduler {
public:
    // Hooks the scheduler and the task lifecycle into the engine's services (the game step's
    // scheduling pass, starting a task by name, disarming a watcher).
    static void Install(EngineServices& services);

    // Starts a flow at its START task (START_INV when its target item is in the inventory), or at
    // the task named `jumpTask`. `target` only names the target in the log line.
    static void InitTasks(Friend* flow, const std::string& jumpTask = "", Item* target = nullptr,
                          bool freeFlow = false);

    // One scheduling pass; called once per game step. Answers 0.
    static int ProcessFlows();

    // Starts the queued delay flow when its delay has passed.
    static void ProcessFriendToLunch();

    // Offers a story flag to the scenes' event tasks before it is stored: true when it armed or
    // disarmed one of them (the flag is then not stored).
    static bool ProcessEventTaskAction(const std::string& name);

    // Ends a flow (null: the main flow). With stopTasks the flow's engine-level tasks (scene
    // change, screen, popups, conversation, menus) are stopped first.
    static void FinishFlow(Friend* flow = nullptr, bool stopTasks = false);
    // Ends the main flow and then every free flow, as listed at the call.
    static void FinishAllFlows();
    // Stops the engine-level tasks of one flow (null: of all flows) and ends it (or all flows).
    static void StopAllTasks(Friend* flow = nullptr, bool recurringWalk = false);

    static bool IsAnyCharacterWalking();
    static void StopAllCharactersWalking();

    // The free-flow list; flows are compared by name.
    static void AddFreeFlow(Friend* flow);
    static bool IsFreeFlowRunning(const Friend* flow);
    static void RemoveFreeFlow(const Friend* flow);

    // Names that stay allowed while an item restriction runs (upper case; "PREFIX%" matches
    // every ID that begins with PREFIX).
    static bool IsRestrictionException(const std::string& name);
    static void AddRestrictionException(const std::string& name);
    static void RemoveRestrictionException(const std::string& name);
    static bool MatchesRestrictionException(const std::string& itemId);

    // Upper case of an ID or a flag name.
    static std::string ToUpper(const std::string& s);

    // The flow of an item by trigger name (names are stored upper-cased); null when none.
    static Friend* FindFriend(const Item* item, const std::string& name);

    // The per-pass states a task can be in that keep its flow running.
    static bool IsBusy(int state) { return state == 1 || state == 2 || state == 4 || state == 10; }

private:
    static void StopEngineLevelTasks(Friend* flow, bool recurringWalk);
    static bool RunEventTasks();
    static bool ProcessFlowTasks(Friend& flow);
    static void LaunchReadyTasks(Friend& flow);
    static void CheckFlowEnd(Friend& flow);
};

}  // namespace wag
