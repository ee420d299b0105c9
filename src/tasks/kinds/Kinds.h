#pragma once
// Start steps shared between families of task kinds.
namespace wag {
class Task;
namespace kinds {
// Queues the flow FriendToLunch of the item ItemName as the delay flow (or starts it at once as a
// free flow with DelayRunsFree) and finishes the task. Also the launch step of a firing watcher.
void PerformDelay(Task& task);
// Points the scheduler's scene-change steps (cross-fade, settling a stopped change) and the
// engine's depth refresh at the scene code (tasks/kinds/ChangeScene.cpp).
void InstallSceneHooks();
}  // namespace kinds
}  // namespace wag
