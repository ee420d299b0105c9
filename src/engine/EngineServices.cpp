/*
 * Gives each entry of the service table a working default, so the core can call it with no
 * subsystem hooked up. Most defaults do nothing; the others do just enough for start-up, loading,
 * saving and stopping to carry on, and pass control back to Engine, Balloons or Conversation. They
 * fetch the engine state when called, not when the table is built, because the table is itself a
 * member of that state.
 */
#include "engine/EngineServices.h"

#include <iostream>

#include "dialogue/Balloons.h"
#include "dialogue/Conversation.h"
#include "engine/Engine.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "world/WalkBases.h"

namespace wag {

namespace {
// Makes a do-nothing callable for the given argument types. An entry left empty would throw
// std::bad_function_call when called, so a new service needs a default here too.
template <class... A>
std::function<void(A...)> Nothing() {
    return [](A...) {};
}
}  // namespace

EngineServices::EngineServices() {
    DefineScenes = DefineCharacters = DefineTerrains = DefineBlocks = Nothing<>();
    BeforePerform = AfterPerform = Nothing<>();

    StartAudioCheck = KeyInit = Nothing<>();
    OnRootMouseDown = Nothing<Event&>();
    OnRootMouseUp = [](Event& ev) { Engine::OnRootMouseUp(ev); };
    OnRootMouseMove = [](Event& ev) { Engine::OnRootMouseMove(ev); };
    OnPauseGameClick = OnFastPanelClick = OnNormalPanelClick = OnFastTestingClick = OnNormalTestingClick =
        OnFPS1Click = OnAbortFlowClick = Nothing<Event&>();
    OnShowMapClick = OnShowActionsClick = OnShowVisClick = Nothing<Event&>();
    ExitMenuShow = [] {
        if (Clip* root = Main::Root())
            if (Clip* exit = root->getChildByName("mcExit")) exit->visible = true;
    };
    ExitMenuRemoveListeners = HideLabels = Nothing<>();

    PlaceStartCharacters = [] {
        EngineState& e = Engine::S();
        if (e.StartSceneName.empty()) {
            const Value v = Main::RootSetting("StartSceneName");
            if (v.isString()) e.StartSceneName = v.toString();
        }
    };
    InitMovieCharacters = StartDisguises = InitInventoryBoxes = Nothing<>();
    InitPopUp = [](Clip& popup) { popup.visible = false; };
    InitDialogWindow = Nothing<>();
    SetupMenuInvOption = [](Clip&, int, int, int) {};
    SetupMenuSceneButton = Nothing<Clip&>();
    LoadingFinished = [] { Engine::LoadingFinishedLeast(); };
    StartGame = RestartGame = Nothing<>();

    CollectSortCharacters = EnableMarkedClips = CollectGraphItems = Nothing<Scene&>();
    HideBlockWalks = ApplyTerrainRuns = Nothing<Scene&>();
    // Marks the scene as mapped without building a grid.
    InitMap = [](Scene& s) { s.Mapped = true; };
    AddMouseEvents = [](Item&, bool) {};
    RemoveMouseEvents = [](Item&, bool) {};
    ScanFrontBlocks = Nothing<Clip&>();
    // The wag:: is needed: inside this constructor the plain name means the member being assigned,
    // not the free function.
    UnzipBaseCache = [](Item& item, const std::string& cache) { wag::UnzipBaseCache(item, cache); };
    RefreshGraphItems = [](Scene&) { return 0; };
    ShowMap = Nothing<bool>();
    RefreshDisguises = [](Scene&, const std::string&) {};
    RefreshSceneDisguises = Nothing<>();
    IncrementCounter = Nothing<const std::string&>();

    LoadGame = [](const std::string&) { return 0; };
    AbortLoadAndExit = [] { Engine::StopEngine(); };
    SaveLog = Nothing<>();
    ReportProblem = [](const std::string& line) { std::cerr << "wagbert: " << line << "\n"; };
    // Writes nothing, yet reports success and clears the signs of unsaved progress, so callers
    // carry on as after a real save.
    SaveGame = [](const std::string&) {
        EngineState& e = Engine::S();
        e.NewVersionSaved = e.NewVersion;
        e.AutoSaveDue = false;
        return 0;
    };
    SaveSettings = Nothing<>();

    CheckAppDeactivate = Nothing<>();
    ControlBackPressedMobile = [] { return 0; };
    HandleBackPressed = Nothing<>();
    CreateDialogManager = DialogCancel = DialogTimerTick = ProcessDialogManager = Nothing<>();
    ProcessMinigames = ProcessWalking = ProcessCursor = ProcessFlows = Nothing<>();
    ProcessPopUpTimeout = ProcessTips = RefreshHeads = CheckVisibility = Nothing<>();
    // Balloons time out and conversations end headless too.
    ProcessPopUpTimeout = [] { Balloons::ProcessPopUpTimeout(); };
    // Replaces the empty default given a few lines above. The later assignment wins, so these must
    // stay below that group.
    ProcessDialogManager = [] { Conversation::Process(); };
    DialogCancel = [] { Conversation::Cancel(); };
    KeyIsDown = [](int) { return false; };

    Perform = Nothing<Task&>();
    DisableEventTask = [](Task& t) { t.Waiting = false; };
    StopEngine = [] { Engine::StopEngineLeast(); };
}

}  // namespace wag
