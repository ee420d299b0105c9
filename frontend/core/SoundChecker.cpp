/*
 * Collects sound names with their players from the engine, the root and the tasks, then looks each
 * one up in a library and its folder. SoundsPlayed reads the Engine::S() and Main::S() singletons,
 * so the game must be set up first; CheckSounds uses only its arguments. List order matters,
 * because a finding names the first player.
 */
#include "core/SoundChecker.h"

#include <set>

#include "core/TaskPlace.h"
#include "engine/Engine.h"
#include "engine/SoundServices.h"
#include "shell/Main.h"
#include "shell/ScreenClips.h"
#include "tasks/Task.h"
#include "world/Scene.h"

namespace wag {

namespace {

// The kinds of task that play a sound by the name in their SoundName.
bool PlaysItsSound(const Task& t) {
    if (t.Type == "SOUND") return t.SubType == "PLAY_ASYNC" || t.SubType == "PLAY_WAIT";
    return t.Type == "SCENE" && t.SubType == "CHANGE_SOUND";
}

}  // namespace

std::vector<SoundUse> SoundsPlayed() {
    std::vector<SoundUse> uses = {{SoundServices::kAudioCheckSound, "the audio check"},
                                  {ScreenClips::kLoseSound, "the lose screen"},
                                  {Main::S().MenuMusic, "the root's MenuMusic"},
                                  {Main::RootSetting("WinSound").toString(), "the root's WinSound"}};
    for (const Scene* s : Engine::S().Scenes) uses.push_back({s->AmbientalSound, "the ambient sound of " + s->Name});
    for (const Task* t : Engine::S().Tasks)
        if (PlaysItsSound(*t)) uses.push_back({t->SoundName, TaskPlace(*t)});
    // A name containing '<' is built from variables and has no fixed sound to look up.
    std::erase_if(uses, [](const SoundUse& u) { return u.Name.empty() || u.Name.find('<') != std::string::npos; });
    return uses;
}

std::vector<std::string> CheckSounds(const std::vector<SoundUse>& uses, const SoundLibrary& library,
                                     const std::filesystem::path& folder) {
    std::vector<std::string> findings;
    std::set<std::string> named;
    for (const SoundUse& u : uses) {
        // Only failing names enter the set, so a missing sound played by three tasks gives one
        // finding, while a good name is simply looked up again.
        if (named.count(u.Name)) continue;
        const SoundInfo* info = library.find(u.Name);
        if (info && !SoundLibrary::audioFile(*info, folder.string()).empty()) continue;
        named.insert(u.Name);
        findings.push_back("sound " + u.Name + ": " + (info ? "no audio file" : "not in the sound library") +
                           " (played by " + u.Where + ")");
    }
    return findings;
}

}  // namespace wag
