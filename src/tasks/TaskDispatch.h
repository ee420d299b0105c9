#pragma once
// The one table from a task kind to its steps: the start step run by Task::Perform, the
// per-frame step run by Task::Process while the task is in state 10, and the two clean-up hooks
// of Task::Finish (before the end wait is applied, and after it). Kinds that no row names do
// nothing at their start, as a script that uses an unknown kind expects.
//
// The rows of this engine's flow-control, flag, variable, sound, decision and watcher kinds are
// filled by TaskDispatch.cpp; subsystems that own other kinds (items, walking, scenes, menus)
// install their rows with Set() before the game starts.
#include <functional>
#include <string>
#include <string_view>

namespace wag {

class Task;

struct KindSteps {
    // Start step; for EVENT the flag is the tick-only mode of the event pass.
    void (*start)(Task& task, bool tickOnly) = nullptr;
    // Per-frame step (state 10, and the running animation of some ITEM sub-kinds).
    void (*process)(Task& task) = nullptr;
    // Runs in Finish before the end wait; answers true when Finish must return at once.
    bool (*beforeEnd)(Task& task) = nullptr;
    // Runs in Finish when the task really ends (state 3), with or without an end wait.
    void (*onEnded)(Task& task) = nullptr;
    // Runs in Finish after the end wait is applied, before the final stance and the terrain
    // refresh (once per end: not on the scheduler's second call after an end wait).
    void (*cleanUp)(Task& task) = nullptr;
};

class TaskDispatch {
public:
    // The row of a kind; nullptr for a kind that no row names.
    static const KindSteps* Find(std::string_view kind);
    // Installs or replaces the row of a kind.
    static void Set(const std::string& kind, const KindSteps& steps);
};

// Functions that FUNCTION CALL tasks may call, registered by name by the game's code. Nothing
// else is reachable from a script: names are never looked up in the program or evaluated.
class ScriptFunctions {
public:
    static void Register(const std::string& name, std::function<void()> fn);
    static void Unregister(const std::string& name);
    // Calls the function of that name; false when none is registered.
    static bool Call(const std::string& name);
};

}  // namespace wag
