/*
 * Ties the platform's application events and the engine's service slots to the functions that
 * handle them. Install fills the slots and hooks, and InitNativeApp listens on the stage's top
 * clip for back, Escape, deactivate and exiting. Leaving the application opens the pause through
 * the back key's handler, while closing the window either exits at once or sets flags that let the
 * pause sequence save first. Loading ends with the start button's click. StartGame then picks the
 * start scene and hands over to its flow. All of it works on the one shared engine state, so the
 * order in which flags are set before a call matters.
 */
#include "engine/Lifecycle.h"

#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "engine/Minigames.h"
#include "engine/Pause.h"
#include "engine/SoundServices.h"
#include "engine/TestControls.h"
#include "platform/Stage.h"
#include "platform/services/Application.h"
#include "shell/Main.h"
#include "world/Comments.h"
#include "world/Costume.h"
#include "world/Groups.h"
#include "world/SceneChangeLinks.h"

namespace wag {

namespace Lifecycle {

namespace {

constexpr int KEY_ESCAPE = 27;

Stage* TheStage() {
    Clip* root = Main::Root();
    return root ? root->stage() : nullptr;
}

// Registers the listener and keeps its id beside a reference to the clip, the two things needed to
// remove it again.
void Listen(Clip& target, EventType type, Listener fn) {
    Engine::S().Life.AppListeners.push_back({target.ref(), target.addEventListener(type, std::move(fn))});
}

// The controlled character's clip name in a scene, or empty.
std::string ControlledCharacter(const Scene& scene) {
    // The name of a live character clip wins over the name stored in the scene.
    if (Clip* c = scene.Personaje.get()) return c->name;
    return scene.CurCharacter;
}

}  // namespace

// Without a stage just the keep-awake request is made. Each call adds a further set of listeners,
// so call it once per stage.
void InitNativeApp() {
    EngineState& e = Engine::S();
    if (Application* app = e.Life.Platform.application) app->setKeepAwake(true);
    Stage* stage = TheStage();
    if (!stage) return;
    Clip& top = stage->top();
    Listen(top, EventType::Back, [](Event& ev) {
        BackKey::OnBackKeyDown(ev);
        // The platform reports a press of the back key once, without its release: a press that
        // put the key in held mode is its own release.
        if (Engine::S().BackKeyHeld) BackKey::OnBackKeyUp(ev);
    });
    // On a desktop Escape is the back key, unless a conversation runs: the game step lets
    // Escape cancel that.
    Listen(top, EventType::KeyDown, [stage](Event& ev) {
        if (ev.keyCode == KEY_ESCAPE && !Engine::S().DialogTask) stage->queueBack();
    });
    Listen(top, EventType::Deactivate, [](Event&) { OnAppDeactivate(); });
    Listen(top, EventType::Exiting, [](Event& ev) { OnApplicationExiting(ev); });
}

// Opens the pause when the exit menu exists and is hidden. If the menu already shows, or there is
// none, the flag stays as it was and the log is still saved.
void OnAppDeactivate() {
    EngineState& e = Engine::S();
    Main::Log("Main.Engin_.AppDeactivate=" + std::string(e.AppDeactivate ? "true" : "false"));
    if (Clip* menu = Pause::RootChild("mcExit"); menu && !menu->visible) {
        // Set before the call, so that the back handler runs with the flag already up.
        e.AppDeactivate = true;
        BackKey::HandleBackPressed();
    }
    Main::Log("--------Se desactiva la aplicacion!!!!!!!!!!!!!!!!", true);
    Engine::Services().SaveLog();
}

// The default closing is refused in each case, and CloseFromWindow decides when to leave. The log
// is written first because the exit may be requested at once.
void OnApplicationExiting(Event& ev) {
    Main::Log("onApplicationExiting!!!!!!!!!!!!!", true);
    Engine::Services().SaveLog();
    ev.preventDefault();
    ev.stopImmediatePropagation();
    CloseFromWindow();
}

// Leaves at once unless there is a game in play and saving is possible. For example, a started
// game outside the menu and not over, but with AutoSave off, exits without a save; with AutoSave,
// LocalStorageEnabled and SaveSupported all true it goes on to the save below.
void CloseFromWindow() {
    EngineState& e = Engine::S();
    const bool inPlay = e.Started && e.GameState != GAME_STATE_MENU && !e.GameOver;
    const bool canSave = e.AutoSave && e.LocalStorageEnabled && e.SaveSupported;
    Application* app = e.Life.Platform.application;
    if (!inPlay || !canSave) {
        if (app) app->requestExit();
        return;
    }
    // Both flags are raised before the branches, so they also hold for a save that has already
    // begun.
    e.Life.ExitAfterWindowClose = true;
    e.QuitAfterSave = true;
    if (e.SavingFromExitMenu) return;  // the save under way quits when done
    // Step 3 means that RunPauseSequence has finished and will not look at AutoSaveDue again, so
    // the save has to be started directly. A pause still at step 0, 1 or 2 falls through, and its
    // step 2 finds the flag set below.
    if (e.GameState == GAME_STATE_PAUSED && e.PauseStep >= 3) {
        if (Pause::RootChildShows("mcExit"))
            BackKey::SaveFromMenu(true);
        else if (app)
            app->requestExit();  // the test pause has no menu to save from
        return;
    }
    // In play: the pause opens as for the automatic save, and its third step starts the save.
    e.AutoSaveDue = true;
    // A pause that is still opening needs no second back press; the flag alone turns it into a
    // saving one.
    if (e.GameState != GAME_STATE_PAUSED) BackKey::HandleBackPressed();
}

// Settles whether storage can be used. If the question is put to the user, the root's timeline
// waits until HandlePermission plays it on; if it cannot be put, storage is turned off and the
// timeline goes on here.
void RequestFilePermission() {
    EngineState& e = Engine::S();
    LifecycleHooks& hooks = e.Life.Hooks;
    if (hooks.PermissionGranted()) {
        Main::Log("Cambiamos a LocalStorageEnabled=true porque el permiso ya está otorgado!!!!");
        e.LocalStorageEnabled = true;
        hooks.InitStoragePaths();
        return;
    }
    // Stopped before asking, so that an answer given during the call can start the timeline again
    // without this stop undoing it.
    Clip* root = Main::Root();
    if (root) root->stop();
    if (!hooks.AskPermission()) {
        e.LocalStorageEnabled = false;
        Main::Log("RequestFilePermissionError Avanza el timeline");
        if (root) root->play();
    }
}

// The timeline plays on after either answer, or loading would stay where RequestFilePermission
// stopped it. A refusal leaves LocalStorageEnabled at its present value.
void HandlePermission(bool granted) {
    EngineState& e = Engine::S();
    if (granted) {
        Main::Log("usuario dio permiso!!!!!!");
        e.LocalStorageEnabled = true;
        e.Life.Hooks.InitStoragePaths();
    } else {
        Main::Log("usuario NEGO permiso!!!!!!");
    }
    Main::Log(" HandlePermission Avanza el timeline");
    if (Clip* root = Main::Root()) root->play();
}

// Enters the start scene. When the scene is not found it returns early, before the current scene,
// the pointer block and the frame rate are touched.
void StartGame() {
    EngineState& e = Engine::S();
    FlowHooks::ProcessRollOver();
    Costume::RefreshDisguises("START_GAME", true);
    // This concerns the scene that was current on entry; the start scene takes its place further
    // down.
    if (e.curScene && e.curScene->SortOnGameStart) Engine::Services().CheckVisibility();
    Scene* scene = Engine::FindScene(e.StartSceneName);
    if (!scene) {
        Main::Log("FATAL ERROR!!!!!!!!!! ....Startgame ... no hay StartSceneName!!!");
        return;
    }
    e.curScene = scene;
    const std::string character = ControlledCharacter(*scene);
    // With a controlled character the group is looked up by character and scene together,
    // otherwise by the scene alone. Either search may find none.
    SceneGroup* group = character.empty() ? Groups::FindGroupWithScene(scene->Name)
                                          : Groups::FindGroupOfCharacterScene(character, scene->Name);
    // The start scene becomes the group's current one without counting as a change of scene.
    if (group && group->CurrentScene != scene->Name) group->CurrentScene = scene->Name;
    SceneLinks::Start(*scene, !scene->AmbientalSound.empty());
    // A scene flow starts as a main flow, which blocks the pointer itself. Without one, nothing
    // here would release the pointer, so the else branch does.
    if (scene->HasSceneFlow && scene->SceneFlow)
        FlowScheduler::InitTasks(scene->SceneFlow);
    else
        e.MouseBlocked = false;
    TestControls::SetStageRate(Main::S().InitialFrameRate);
}

// A null button is still stored, which replaces an earlier one. The services are read at the
// click, so whatever LoadingFinished is installed by then is the one that runs.
void StartButton(Clip* button) {
    Engine::SetStartButton(button);
    if (!button) return;
    button->visible = false;
    button->addEventListener(EventType::Click, [](Event&) {
        SoundServices::StopMenuMusic();
        Engine::Services().LoadingFinished();
    });
}

void LoadBar(Clip* bar) {
    Engine::SetLoadBar(bar);
    if (!bar) return;
    if (Clip* inner = bar->getChildByName("mcBar")) inner->setWidth(0);
    bar->visible = true;
}

// Applies the saved text, size, look and place to an existing clip. A popup without its text field
// still gets its bars, style and position.
void LoadPopup(Clip& popup, const PopupState& s) {
    auto num = [](double v) { return Value::numberToString(v); };
    auto flag = [](bool v) { return std::string(v ? "true" : "false"); };
    Main::Log("LoadPopup=" + popup.name + "," + s.text + "," + s.background + "," + flag(s.shadow) + "," +
              flag(s.rounded) + "," + flag(s.second) + "," + num(s.width) + "," + num(s.height) + "," + num(s.x) +
              "," + num(s.y) + "," + num(s.fontSize));
    Clip* field = popup.getChildByName("txtPopUp");
    TextField* text = field ? field->textField() : nullptr;
    if (text) {
        // A shadowed popup is one line that does not wrap.
        text->multiline = text->wordWrap = !s.shadow;
        // A passing width while the text is set; the saved width replaces it below.
        if (s.shadow) text->width = 10;
        text->text = s.text;
        text->format.size = s.fontSize;
        text->width = s.width;
        text->height = s.height;
    }
    // Both bars are sized with 20 to spare in each direction, so a 200 by 50 text gets bars of 220
    // by 70. They start hidden, and the style hook called next can show the one it needs.
    for (const char* name : {"mcBarFondo", "mcBarFondo2"}) {
        Clip* bar = popup.getChildByName(name);
        if (!bar) continue;
        bar->visible = false;
        bar->setWidth(s.width + 20);
        bar->setHeight(s.height + 20);
    }
    Engine::S().Life.Hooks.SetPopupStyle(popup, s.background, s.rounded, s.shadow, s.second);
    popup.x = s.x;
    popup.y = s.y;
}

// Fills the engine's slots. LoadingFinished must already hold the engine's own handler, since it
// is wrapped here and not replaced.
void Install(EngineServices& services, const Services& platform) {
    EngineState& e = Engine::S();
    e.Life.Platform = platform;
    // An absent mixer or random source leaves the one FlowHooks already has.
    if (platform.mixer) FlowHooks::mixer = platform.mixer;
    if (platform.random) FlowHooks::random = platform.random;

    services.CheckAppDeactivate = BackKey::CheckAppDeactivate;
    services.ControlBackPressedMobile = BackKey::ControlBackPressedMobile;
    services.HandleBackPressed = BackKey::HandleBackPressed;
    services.StartGame = StartGame;
    // The menu step hands over to the game step when loading ends.
    services.LoadingFinished = [finish = services.LoadingFinished] {
        // The copy captured from the slot. Reading the slot here instead would call this same
        // function again without end.
        finish();
        BackKey::DetachMenuStep();
    };
    services.RestartGame = Pause::RestartGame;
    services.StopEngine = Pause::StopEngine;
    SoundServices::Install(services);
    Costume::Install(services);
    Minigames::Install(services);
    TestControls::Install(services);
    services.IncrementCounter = Groups::IncrementCounter;
    // Three answers: no value for an unknown group, otherwise true or false, so a caller can tell
    // a missing group from an incomplete one.
    FlowHooks::itemGroupComplete = [](const std::string& name) -> std::optional<bool> {
        const ItemGroup* g = Groups::FindItemGroup(name);
        if (!g) return std::nullopt;
        return g->IsComplete();
    };
    FlowHooks::resetRepeats = [] { Engine::S().Repeats.Reset(); };
    FlowHooks::removeRootPointerHandlers = Pause::RemoveMouseListeners;
    SceneLinks::getGroupScene = Groups::GetGroupScene;
    // Scenes that belong to no group are passed over.
    SceneLinks::recordGroupScene = [](const std::string& sceneName) {
        if (SceneGroup* g = Groups::FindGroupOfScene(sceneName)) g->SetCurrentScene(sceneName);
    };
    // Until the ads bridge takes it over, a time-out gives the request up and play goes on.
    e.Life.Hooks.OnAdTimeout = [] {
        Engine::S().AdTimedOut = true;
        StopAdTimer();
        IMA_ResumeGame();
    };
}

}  // namespace Lifecycle

}  // namespace wag
