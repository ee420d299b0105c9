// The mini-game clips' own texts in the saved game, one section per mini-game that is running or
// paused and whose clip keeps a text.
#include "engine/Engine.h"
#include "engine/Minigames.h"
#include "persistence/ClipSections.h"

namespace wag::ClipSections {

std::vector<std::pair<std::string, std::string>> SaveMinigameClips() {
    std::vector<std::pair<std::string, std::string>> sections;
    for (Minigame* game : Engine::S().Minigames) {
        if (game->State == STATE_IDLE) continue;
        if (SavingMinigameScript* script = Minigames::SavingScriptOf(*game))
            sections.emplace_back(game->Name + "_mg.txt", script->Save());
    }
    return sections;
}

void LoadMinigameClips(const std::function<std::string(const std::string&)>& section, const std::vector<int>& states,
                       bool apply) {
    int position = 0;
    for (Minigame* game : Engine::S().Minigames) {
        const size_t k = static_cast<size_t>(position++);
        if (k >= states.size() || states[k] == STATE_IDLE) continue;
        SavingMinigameScript* script = Minigames::SavingScriptOf(*game);
        if (!script) continue;
        // A mini-game saved running or paused wrote its section: a saved game without it is broken.
        const std::string text = section(game->Name + "_mg.txt");
        if (apply && !text.empty()) script->Load(text);
    }
}

}  // namespace wag::ClipSections
