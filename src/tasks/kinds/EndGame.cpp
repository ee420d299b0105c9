// FINISH_GAME: ends the game at the root timeline's end label.
#include "dialogue/GameEnd.h"
#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"

namespace wag::kinds {

namespace {

void PerformFinishGame(Task& t, bool) {
    t.Finish();
    EngineState& e = Engine::S();
    e.EndLabel = t.EndLabel.empty() ? END_LABEL : t.EndLabel;
    e.EndScene = t.EndScene.empty() ? END_SCENE : t.EndScene;
    FlowScheduler::StopAllTasks();
    // Only an explicit false keeps the sounds playing.
    GameEnd::FinishGame(t.StopAllSounds);
}

}  // namespace

void InstallEndGameKinds() { TaskDispatch::Set("FINISH_GAME", {.start = PerformFinishGame}); }

}  // namespace wag::kinds
