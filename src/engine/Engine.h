#pragma once
// The engine: static operations over one EngineState. The room scripts and every subsystem call
// these statics; tests start from a fresh engine with Engine::Reset().
#include <memory>
#include <optional>
#include <string>

#include "engine/EngineServices.h"
#include "engine/EngineState.h"
#include "shell/PathEval.h"

namespace wag {

// A clip given directly, by its instance name in the current scene's clip, or none.
struct ClipOrName {
    ClipOrName() = default;
    ClipOrName(std::nullptr_t) {}
    ClipOrName(Clip* c) : clip(c) {}
    ClipOrName(const char* n) : name(n) {}
    ClipOrName(std::string n) : name(std::move(n)) {}
    Clip* clip = nullptr;
    std::optional<std::string> name;
};

class Engine {
public:
    // Asked many times in every step: inline, reaching the state through a plain pointer.
    static EngineState& S() { return current_ ? *current_ : Make(); }
    static EngineServices& Services() { return S().Services; }
    // A fresh engine: empty registries, default fields, least services, and a fresh shell
    // (Main's switches and the debug log).
    static void Reset();

    // --- registries of scenes and items ---
    static Scene* AddScene(const std::string& id, Clip* clip, const std::string& sound);
    static std::string SceneMovieName(const std::string& id);
    static Scene* FindScene(const std::string& id);
    static Scene* FindSceneByMovie(const std::string& movieName);
    static Item* AddItem(ClipOrName clip, const std::string& id, const std::string& letter,
                         const std::optional<std::string>& info = std::nullopt);
    // Appends a hint, making the hint manager on the first call.
    static void AddTip(const std::string& id, const std::string& spanish, const std::string& other,
                       const std::string& flag, const std::string& flag2 = "");
    static void SyncItemParts(Clip& clip);
    static void SyncPartFrame(Clip* part, Clip* graph);
    static Item* FindItem(const Value& name, bool ignored = false, Task* task = nullptr);
    static int FindItemIndex(const std::string& id);
    static void BuildItemIndex();
    static void SetupScenePage();
    static void CollectEventScenes();

    // --- dynamic variables, text resolution and flag lists ---
    static void SetDynamicVar(const Value& name, const Value& value);
    static int FindDynamicVar(const std::string& name);  // 0 when none
    static std::optional<std::string> GetDynamicVar(const std::string& name, Task* task = nullptr,
                                                    bool warn = true);
    static Thing ResolveText(const Value& text, Task* task = nullptr);
    static std::string DotsToSlashes(const std::string& path);
    static bool IsMet(const std::string& list);
    static bool InList(const std::string& list, const std::string& word);

    // --- story flags and walking characters ---
    static bool HaveAction(const std::string& name);
    static void AddAction(const std::string& name);
    static void RemoveAction(const std::string& name);
    static void AddActions(const std::string& list);
    static void RemoveActions(const std::string& list);
    static bool ProcessEventTaskAction(const std::string& name);
    static void AddWalkingCharacter(MovieCharacter* character);
    static void RemoveWalkingCharacter(MovieCharacter* character, const std::string& tag);

    // --- start-up and loader ---
    static void InitEngine();
    static void AddMouseListeners();
    // The exit menu: shown when hidden, else its listeners come off and it hides.
    static void Show();
    // Root pointer handlers (the press is the dialogue code's), the options button and the
    // stage's key logger.
    static void OnRootMouseUp(Event& ev);
    static void OnRootMouseMove(Event& ev);
    static void OnSetupGameClick(Event& ev);
    static void LogKeyDown(Event& ev);
    static int ProcessLoading();  // -2 when a flow is broken
    static void LoadSceneTasksPage();
    static std::string RoomScriptClassName(const std::string& sceneId);
    static void AddTerrainMap(const std::string& sceneId, std::vector<int> walkRuns, std::vector<int> terrainRuns);
    static void AddItemBaseCache(const std::string& itemId, const std::string& cache);
    static void SaveInitialFrames();
    static void LoadingFinishedLeast();
    // The progress bar (its child "mcBar" grows) and the start button, given by the root.
    static void SetLoadBar(Clip* bar);
    static void SetStartButton(Clip* button);
    static void SetVolume(double volume);

    // --- game step ---
    static void OnEnterFrame();
    static void OnExitFrame();

    // Ends play: no more game steps or flows, input stays blocked.
    static void StopEngine();
    static void StopEngineLeast();

    static std::unique_ptr<Task> MakeNullTask();
    // The character record of an item's clip (its clip is a character clip), or null.
    static MovieCharacter* FindMovieCharacterOf(const Item* item);

private:
    static bool WalkGridStep();
    static bool ScanBaseStep();
    static bool BlocksItsCells(const Scene& scene, const Item& item);
    static void LastLoaderStep();
    static void LoaderUnit();
    static void ParkHiddenScenes();

    static inline EngineState* current_ = nullptr;  // the state Engine.cpp owns
    static EngineState& Make();  // the first state
};

}  // namespace wag
