#pragma once
// Start steps shared between families of task kinds.
#include <string>

namespace wag {
class Task;
namespace kinds {
// Queues the flow FriendToLunch of the item ItemName as the delay flow (or starts it at once as a
// free flow with DelayRunsFree) and finishes the task. Also the launch step of a firing watcher.
void PerformDelay(Task& task);
// Points the scheduler's scene-change steps (cross-fade, settling a stopped change) and the
// engine's depth refresh at the scene code (tasks/kinds/ChangeScene.cpp).
void InstallSceneHooks();
// Points the ITEM kind's expression step at ApplyExpression (tasks/kinds/CharacterExpression.cpp).
void InstallExpressionHook();
}  // namespace kinds

// The watch of an EVENT sub-kind: true when it holds. The clip and character watches install
// theirs (tasks/kinds/Watchers.cpp); a sub-kind without one never holds.
namespace Watchers {
using Watch = bool (*)(Task&);
void SetWatch(const std::string& subKind, Watch watch);
// The required flag is held (or none is named) and the forbidden one is not.
bool CheckFlags(const Task& task);
}  // namespace Watchers
}  // namespace wag
