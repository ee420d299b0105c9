#pragma once
// Scene groups (the rooms one character moves between, remembering the one used last) and item
// groups (families of items and how many of them were collected).
#include <string>
#include <vector>

#include "engine/FieldTable.h"

namespace wag {

// Saved fields, in the order of the group's saved record.
#define WAG_SCENEGROUP_SAVED_FIELDS(X) \
    X(std::string, CurrentScene, "")   \
    X(std::string, PreviousScene, "")

#define WAG_SCENEGROUP_OTHER_FIELDS(X)                                       \
    X(std::string, ID, "")                                                   \
    X(std::vector<std::string>, Scenes, std::vector<std::string>(1))   /* 1-based */ \
    X(std::vector<std::string>, Elements, std::vector<std::string>(1)) /* character clip per entry */ \
    X(int, nScenes, 0)                                                       \
    X(int, Index, 0)

struct SceneGroup {
    WAG_DECLARE_FIELDS(SceneGroup, WAG_SCENEGROUP_SAVED_FIELDS, WAG_SCENEGROUP_OTHER_FIELDS)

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
