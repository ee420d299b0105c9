#pragma once
// The mini-game registry: clips that run their own game beside the flows, processed every game
// step while running, paused and restarted with the game.
#include <string>

#include "engine/LifecycleRecords.h"

namespace wag {

struct EngineServices;

namespace Minigames {

Minigame* AddMinigame(const std::string& name, Clip* movie);
Minigame* FindMinigame(const std::string& name);
void PauseMinigames();
void RestartMinigames();
void ProcessMinigames();
void ResetMinigames();
// The script of a mini-game whose clip keeps its own text with the saved game; null otherwise.
SavingMinigameScript* SavingScriptOf(const Minigame& game);

void Install(EngineServices& services);

}  // namespace Minigames

}  // namespace wag
