/*
 * Connects the persistence modules to the engine by filling its function slots, and passes the
 * storage, flush and reset calls on to the modules that do the work.
 */
#include "persistence/Persistence.h"

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "persistence/ProblemLog.h"
#include "persistence/SavedGame.h"
#include "persistence/Settings.h"
#include "persistence/SlotContainer.h"
#include "persistence/StorageFolders.h"
#include "tasks/kinds/KindServices.h"

namespace wag::Persistence {

void Install(EngineServices& services) {
    services.SaveGame = SavedGame::SaveGame;
    services.LoadGame = SavedGame::LoadGame;
    services.AbortLoadAndExit = SavedGame::AbortLoadAndExit;
    services.SaveSettings = [] { Settings::SaveSettings(); };
    services.SaveLog = Settings::SaveLog;
    services.ReportProblem = ProblemLog::Report;
    FlowHooks::saveLog = Settings::SaveLog;
    KindServices::S().GlobalSaveFinishGame = SavedGame::GlobalSaveFinishGame;
    Engine::S().Life.Hooks.InitStoragePaths = StorageFolders::InitStoragePaths;
}

void InitStorage() { StorageFolders::InitStorage(); }

void FlushProblems() { ProblemLog::Flush(); }

void Reset() {
    // Problem lines still waiting are dropped here, not written, so FlushProblems has to run first
    // if they are to reach log.txt.
    ProblemLog::Reset();
    StorageFolders::Reset();
    Settings::Reset();
    SlotContainer::Reset();
    SavedGame::Reset();
}

}  // namespace wag::Persistence
