// Story flags and the list of walking characters.
#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "shell/Main.h"

namespace wag {

namespace {

void RefreshAfterFlagChange() {
    EngineState& e = Engine::S();
    if (!e.curScene) return;
    Engine::Services().RefreshDisguises(*e.curScene, "SCENE");
    Engine::Services().RefreshSceneDisguises();
}

}  // namespace

bool Engine::HaveAction(const std::string& name) {
    if (name.empty()) return false;
    // Asked for every costume part on every refresh: most flags differ from the name in length
    // or in the last letter, which are looked at before the whole text.
    const size_t size = name.size();
    const char last = name.back();
    for (const auto& a : S().Actions)
        if (a.size() == size && a.back() == last && a == name) return true;
    return false;
}

bool Engine::ProcessEventTaskAction(const std::string& name) {
    for (Scene* scene : S().EventScenes) {
        for (Task* t : scene->EventTasks) {
            if (!t->EnableAction.empty() && t->EnableAction == name) {
                t->HasEnableAction = true;
                return true;
            }
            if (!t->DisableAction.empty() && t->DisableAction == name) {
                t->HasDisableAction = true;
                Services().DisableEventTask(*t);
                return true;
            }
        }
    }
    return false;
}

void Engine::AddAction(const std::string& name) {
    EngineState& e = S();
    if (HaveAction(name)) return;
    if (!ProcessEventTaskAction(name)) {
        e.Actions.push_back(name);
        e.nActions = static_cast<int>(e.Actions.size());
    }
    RefreshAfterFlagChange();
}

void Engine::RemoveAction(const std::string& name) {
    EngineState& e = S();
    for (auto it = e.Actions.begin(); it != e.Actions.end(); ++it) {
        if (*it == name) {
            e.Actions.erase(it);
            break;
        }
    }
    e.nActions = static_cast<int>(e.Actions.size());
    RefreshAfterFlagChange();
}

// An empty list names no flag (splitting it would give one empty name, stored as a flag).
void Engine::AddActions(const std::string& list) {
    if (list.empty()) return;
    for (const auto& n : SplitText(list, ';')) AddAction(n);
}

void Engine::RemoveActions(const std::string& list) {
    if (list.empty()) return;
    for (const auto& n : SplitText(list, ';')) RemoveAction(n);
}

void Engine::AddWalkingCharacter(MovieCharacter* character) {
    EngineState& e = S();
    if (!character) return;
    for (MovieCharacter* c : e.WalkingMovieCharacters)
        if (c->MovieName == character->MovieName) return;
    e.WalkingMovieCharacters.Add(character);
    e.nWalkingMovieCharacters = e.WalkingMovieCharacters.count();
}

void Engine::RemoveWalkingCharacter(MovieCharacter* character, const std::string&) {
    EngineState& e = S();
    if (!character) return;
    for (int n = 1; n <= e.WalkingMovieCharacters.count(); ++n) {
        if (e.WalkingMovieCharacters[n]->MovieName == character->MovieName) {
            e.WalkingMovieCharacters.RemoveAt(n);
            break;
        }
    }
    e.nWalkingMovieCharacters = e.WalkingMovieCharacters.count();
}

}  // namespace wag
