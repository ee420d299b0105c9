/*
 * Keeps the registry of mini-games and moves each through idle, running and paused, calling its
 * clip's script along the way. The entries live in the engine state, and pausing and restarting
 * are a pair joined by the state value. Processing is reached through the service slot that
 * Install fills.
 */
#include "engine/Minigames.h"

#include "engine/Engine.h"

namespace wag {

namespace Minigames {

namespace {

// Null when the clip is gone or its script is of another kind. Callers skip the script call then,
// but still change the state.
MinigameScript* ScriptOf(const Minigame& game) {
    Clip* clip = game.Movie.get();
    return clip ? dynamic_cast<MinigameScript*>(clip->script()) : nullptr;
}

}  // namespace

SavingMinigameScript* SavingScriptOf(const Minigame& game) {
    Clip* clip = game.Movie.get();
    return clip ? dynamic_cast<SavingMinigameScript*>(clip->script()) : nullptr;
}

// Names are not checked for duplicates; FindMinigame returns the first match. A null movie gives
// an entry without a script.
Minigame* AddMinigame(const std::string& name, Clip* movie) {
    EngineState& e = Engine::S();
    auto game = std::make_unique<Minigame>();
    game->Name = name;
    game->Movie = movie ? movie->ref() : ClipRef();
    Minigame* added = e.Minigames.Add(std::move(game));
    e.nMinigames = e.Minigames.count();
    return added;
}

Minigame* FindMinigame(const std::string& name) {
    for (Minigame* g : Engine::S().Minigames)
        if (g->Name == name) return g;
    return nullptr;
}

// Idle games are left alone, so RestartMinigames cannot start one that was not running before the
// pause.
void PauseMinigames() {
    for (Minigame* g : Engine::S().Minigames) {
        if (g->State != STATE_RUNNING) continue;
        if (MinigameScript* s = ScriptOf(*g)) s->Pause();
        g->State = STATE_PAUSED;
    }
}

void RestartMinigames() {
    for (Minigame* g : Engine::S().Minigames) {
        if (g->State != STATE_PAUSED) continue;
        if (MinigameScript* s = ScriptOf(*g)) s->Restart();
        g->State = STATE_RUNNING;
    }
}

void ProcessMinigames() {
    for (Minigame* g : Engine::S().Minigames)
        if (g->State == STATE_RUNNING)
            if (MinigameScript* s = ScriptOf(*g)) s->Process();
}

// Applies whatever the state, paused games included.
void ResetMinigames() {
    for (Minigame* g : Engine::S().Minigames) {
        if (MinigameScript* s = ScriptOf(*g)) s->Reset();
        g->State = STATE_IDLE;
    }
}

void Install(EngineServices& services) { services.ProcessMinigames = ProcessMinigames; }

}  // namespace Minigames

}  // namespace wag
