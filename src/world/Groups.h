#pragma once
// Scene groups (the rooms one character moves between, remembering the one used last) and item
// groups (families of items and how many of them were collected).
#include <string>
#include <vector>

namespace wag {

struct SceneGroup {
    std::string ID;
    std::vector<std::string> Scenes;    // 1-based: entry 0 unused
    std::vector<std::string> Elements;  // per entry, the character clip name
    int nScenes = 0;
    std::string CurrentScene;   // saved
    std::string PreviousScene;  // saved
    int Index = 0;

    SceneGroup() : Scenes(1), Elements(1) {}
    void AddScene(const std::string& scene, const std::string& movieName);
    bool HasScene(const std::string& scene) const;
    bool HasEntry(const std::string& scene, const std::string& movieName) const;
    bool HasCharacter(const std::string& movieName) const;
    void SetCurrentScene(const std::string& scene);
};

struct ItemGroup {
    std::string Name;
    int nItems = 0;
    int nDone = 0;
    int Counter = 0;
    int Index = 0;

    bool IsComplete() const { return nItems == nDone; }
};

namespace Groups {
SceneGroup* AddSceneGroup(const std::string& id, const std::string& scene, const std::string& movieName);
SceneGroup* FindSceneGroup(const std::string& id);
SceneGroup* FindGroupOfCharacterScene(const std::string& movieName, const std::string& scene);
SceneGroup* FindGroupOfCharacter(const std::string& movieName);
SceneGroup* FindGroupWithScene(const std::string& scene);
// The group a change of scene returns through: by the current scene's controlled character, or,
// without one, the group used last when it holds the scene.
SceneGroup* FindGroupOfScene(const std::string& scene);
// The group's current scene; empty (logged) for a missing group.
std::string GetGroupScene(const std::string& id);

ItemGroup* AddItemGroup(const std::string& name);
ItemGroup* FindItemGroup(const std::string& name);
// Counts one more member into the family (made when missing).
void IncrementCounter(const std::string& family);
// One more member of the item's family was collected.
void CountCollected(const std::string& family);
}  // namespace Groups

}  // namespace wag
