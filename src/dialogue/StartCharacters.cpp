/*
 * Walks the engine's character list once, settling the opening room and putting characters into
 * their start rooms.
 */
#include "dialogue/StartCharacters.h"

#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "world/SceneChangeLinks.h"

namespace wag::StartCharacters {

void PlaceStartCharacters() {
    EngineState& e = Engine::S();
    if (e.StartSceneName.empty()) {
        const Value v = Main::RootSetting("StartSceneName");
        if (v.isString()) e.StartSceneName = v.toString();
    }
    for (MovieCharacter* c : e.MovieCharacters) {
        Scene* start = c->StartScene.empty() ? nullptr : Engine::FindScene(c->StartScene);
        if (!start) continue;
        // With several start characters the last one in the list whose room exists decides.
        if (c->StartCharacter) e.StartSceneName = c->StartScene;
        SceneLinks::SetCharacterScene(c->MovieName, start);
    }
}

}  // namespace wag::StartCharacters
