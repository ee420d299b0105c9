#pragma once
// What the engine core calls in the subsystems built on top of it (dialogue and popups, scenes
// and items, walking, persistence, the shell's root hooks, the flow scheduler and the task
// kinds). Each entry starts as the least implementation the core needs; the subsystem that
// owns the operation installs its own when it hooks up. Engine::Reset() restores the least ones.
#include <functional>
#include <string>

#include "platform/Event.h"

namespace wag {

class Clip;
class Item;
class Scene;
class Task;

struct EngineServices {
    EngineServices();  // the least implementations

    // --- root hooks of the shell ---
    std::function<void()> DefineScenes, DefineCharacters, DefineTerrains, DefineBlocks;
    std::function<void()> BeforePerform, AfterPerform;

    // --- engine start ---
    std::function<void()> StartAudioCheck;  // plays "detect_audio"; its end sets AudioDetected
    std::function<void()> KeyInit;
    std::function<void(Event&)> OnRootMouseDown, OnRootMouseUp, OnRootMouseMove;
    // Click handlers of the root's test buttons (attached in test builds) and debug buttons.
    std::function<void(Event&)> OnPauseGameClick, OnFastPanelClick, OnNormalPanelClick, OnFastTestingClick,
        OnNormalTestingClick, OnFPS1Click, OnAbortFlowClick;
    std::function<void(Event&)> OnShowMapClick, OnShowActionsClick, OnShowVisClick;
    // The exit menu's own operations (least: show it; nothing).
    std::function<void()> ExitMenuShow, ExitMenuRemoveListeners;
    std::function<void()> HideLabels;  // the inventory's label popups close

    // --- start-up steps of the dialogue, character and inventory code ---
    std::function<void()> PlaceStartCharacters;  // least: StartSceneName from the root when unset
    std::function<void()> InitMovieCharacters;
    std::function<void()> StartDisguises;
    std::function<void()> InitInventoryBoxes;
    std::function<void(Clip&)> InitPopUp;
    std::function<void()> InitDialogWindow;
    std::function<void(Clip& option, int overFrame, int outFrame, int number)> SetupMenuInvOption;
    std::function<void(Clip& button)> SetupMenuSceneButton;
    std::function<void()> LoadingFinished;  // least: see Engine::LoadingFinishedLeast
    std::function<void()> StartGame;        // the new game's start scene and start flow
    std::function<void()> RestartGame;      // resume a restored game from pause

    // --- scenes, items and walk grids ---
    std::function<void(Scene&)> CollectSortCharacters, EnableMarkedClips, CollectGraphItems;
    std::function<void(Scene&)> HideBlockWalks, InitMap, ApplyTerrainRuns;
    std::function<void(Item&, bool)> AddMouseEvents;
    std::function<void(Item&, bool)> RemoveMouseEvents;
    std::function<void(Clip&)> ScanFrontBlocks;
    std::function<void(Item&, const std::string& cache)> UnzipBaseCache;  // least: the footprint's cells
    std::function<int(Scene&)> RefreshGraphItems;  // -2 stops
    std::function<void(bool)> ShowMap;
    std::function<void(Scene&, const std::string& event)> RefreshDisguises;
    std::function<void()> RefreshSceneDisguises;
    std::function<void(const std::string& family)> IncrementCounter;

    // --- persistence ---
    std::function<int(const std::string& slot)> LoadGame;  // 2 when the restore failed
    std::function<void()> AbortLoadAndExit;
    std::function<void()> SaveLog;
    // A warning or error line of the log, whether logging is on or not. Least: standard error.
    std::function<void(const std::string& line)> ReportProblem;
    // Writes the whole game into the slot: 2 when it failed; otherwise it marks the game saved
    // (NewVersionSaved = NewVersion, AutoSaveDue off). Least: marks it saved.
    std::function<int(const std::string& slot)> SaveGame;
    std::function<void()> SaveSettings;

    // --- game step ---
    std::function<void()> CheckAppDeactivate;
    std::function<int()> ControlBackPressedMobile;  // 0 nothing to do, 1 quit, 2 save failed, 3 handled
    std::function<void()> HandleBackPressed;
    std::function<void()> CreateDialogManager;
    std::function<void()> DialogCancel, DialogTimerTick, ProcessDialogManager;
    std::function<void()> ProcessMinigames, ProcessWalking, ProcessCursor, ProcessFlows;
    std::function<void()> ProcessPopUpTimeout, ProcessTips, RefreshHeads, CheckVisibility;
    std::function<bool(int keyCode)> KeyIsDown;

    // --- flows and tasks ---
    std::function<void(Task&)> Perform;           // a task kind's start step
    std::function<void(Task&)> DisableEventTask;  // least: disarm (Waiting false)
    std::function<void()> StopEngine;             // least: see Engine::StopEngine
};

}  // namespace wag
