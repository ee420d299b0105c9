/*
 * Keeps the scene groups and item groups held in the engine state. A scene group pairs scenes with
 * character clip names in two parallel lists, and remembers its current and previous scene. The
 * lookups return the first group that matches, in list order, or null. Setting a group's current
 * scene also records it as the one used last, which FindGroupOfScene relies on when the current
 * scene has no character.
 */
#include "world/Groups.h"

#include "engine/Engine.h"
#include "shell/Main.h"

namespace wag {

// The two lists must grow together, since one index names a pair. Duplicates are not filtered out,
// and only the first scene added becomes the current one.
void SceneGroup::AddScene(const std::string& scene, const std::string& movieName) {
    Scenes.push_back(scene);
    Elements.push_back(movieName);
    ++nScenes;
    if (nScenes == 1) CurrentScene = scene;
}

bool SceneGroup::HasScene(const std::string& scene) const {
    for (int i = 1; i <= nScenes; ++i)
        if (Scenes[static_cast<size_t>(i)] == scene) return true;
    return false;
}

bool SceneGroup::HasEntry(const std::string& scene, const std::string& movieName) const {
    // Both must match in the same entry. With entries (A, x) and (B, y), scene A and character y
    // are each in the group, but the pair is not.
    for (int i = 1; i <= nScenes; ++i)
        if (Scenes[static_cast<size_t>(i)] == scene && Elements[static_cast<size_t>(i)] == movieName) return true;
    return false;
}

bool SceneGroup::HasCharacter(const std::string& movieName) const {
    for (int i = 1; i <= nScenes; ++i)
        if (Elements[static_cast<size_t>(i)] == movieName) return true;
    return false;
}

void SceneGroup::SetCurrentScene(const std::string& scene) {
    // The old scene must be saved before it is overwritten. Setting the same scene twice makes the
    // previous scene equal to the current one.
    PreviousScene = CurrentScene;
    CurrentScene = scene;
    Engine::S().LastSceneGroupUsed = ID;
}

namespace Groups {

namespace {

template <class Pred>
SceneGroup* FirstGroup(Pred pred) {
    for (SceneGroup* g : Engine::S().SceneGroups)
        if (pred(*g)) return g;
    return nullptr;
}

}  // namespace

SceneGroup* AddSceneGroup(const std::string& id, const std::string& scene, const std::string& movieName) {
    EngineState& e = Engine::S();
    SceneGroup* group = FindSceneGroup(id);
    if (!group) {
        auto g = std::make_unique<SceneGroup>();
        g->ID = id;
        group = e.SceneGroups.Add(std::move(g));
        e.nSceneGroups = e.SceneGroups.count();
    }
    // An existing group gets the entry too, so repeated calls with one id build up its list.
    group->AddScene(scene, movieName);
    return group;
}

SceneGroup* FindSceneGroup(const std::string& id) {
    return FirstGroup([&](const SceneGroup& g) { return g.ID == id; });
}

SceneGroup* FindGroupOfCharacterScene(const std::string& movieName, const std::string& scene) {
    return FirstGroup([&](const SceneGroup& g) { return g.HasEntry(scene, movieName); });
}

SceneGroup* FindGroupOfCharacter(const std::string& movieName) {
    return FirstGroup([&](const SceneGroup& g) { return g.HasCharacter(movieName); });
}

SceneGroup* FindGroupWithScene(const std::string& scene) {
    return FirstGroup([&](const SceneGroup& g) { return g.HasScene(scene); });
}

SceneGroup* FindGroupOfScene(const std::string& scene) {
    EngineState& e = Engine::S();
    Clip* character = e.curScene ? e.curScene->Personaje.get() : nullptr;
    if (!character) {
        if (e.LastSceneGroupUsed.empty()) return nullptr;
        SceneGroup* last = FindSceneGroup(e.LastSceneGroupUsed);
        return last && last->HasScene(scene) ? last : nullptr;
    }
    // With a character present there is no fallback to the group used last: null means that no
    // group pairs this clip name with the scene.
    return FindGroupOfCharacterScene(character->name, scene);
}

std::string GetGroupScene(const std::string& id) {
    if (SceneGroup* g = FindSceneGroup(id)) return g->CurrentScene;
    Main::Log("No existe la familia:" + id);
    return "";
}

ItemGroup* AddItemGroup(const std::string& name) {
    EngineState& e = Engine::S();
    auto g = std::make_unique<ItemGroup>();
    g->Name = name;
    ItemGroup* added = e.ItemGroups.Add(std::move(g));
    e.nItemGroups = e.ItemGroups.count();
    // The counter is the group's place in the list, from 1, because the count is taken after
    // adding.
    added->Counter = e.nItemGroups;
    return added;
}

ItemGroup* FindItemGroup(const std::string& name) {
    for (ItemGroup* g : Engine::S().ItemGroups)
        if (g->Name == name) return g;
    return nullptr;
}

void IncrementCounter(const std::string& family) {
    if (family.empty()) return;
    ItemGroup* g = FindItemGroup(family);
    if (!g) g = AddItemGroup(family);
    ++g->nItems;
}

void CountCollected(const std::string& family) {
    if (family.empty()) return;
    // A family that was never counted is not made here. IsComplete compares the two counts, so
    // three members need three collections.
    if (ItemGroup* g = FindItemGroup(family)) ++g->nDone;
}

}  // namespace Groups

}  // namespace wag
