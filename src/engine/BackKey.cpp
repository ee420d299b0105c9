/*
 * Turns presses of the back key, app deactivation and the exit menu's buttons into flags, and
 * carries those flags out one stage per step. Once the game has started, ControlBackPressedMobile
 * acts on them and answers the game step with one of the header's codes; before that, listeners on
 * mcMain2 run ControlBackPressedMenu. The opening, closing and saving flags in EngineState act as
 * a lock: while one is up, HandleBackPressed refuses new requests. A save from the menu stays
 * pending across steps until it succeeds, runs out of tries or finds the menu hidden.
 */
#include "engine/BackKey.h"

#include "engine/Engine.h"
#include "engine/Pause.h"
#include "engine/SoundServices.h"
#include "engine/TestControls.h"
#include "platform/services/Application.h"
#include "platform/services/Clock.h"
#include "shell/Main.h"
#include "world/Costume.h"

namespace wag {

namespace BackKey {

namespace {

bool ExitMenuShows() { return Pause::RootChildShows("mcExit"); }

// While one of these stages is under way a new back request is refused and a deactivation has to
// wait.
bool SequenceBusy() {
    const EngineState& e = Engine::S();
    return e.OpeningExitMenu || e.ClosingExitMenu || e.SavingFromExitMenu;
}

double Now() {
    LifecycleState& life = Engine::S().Life;
    if (life.Platform.clock) return life.Platform.clock->nowMs();
    // Without a clock every press counts as a new one.
    return life.LastBackKeyTime + 10 * HELD_MS;
}

// Keeps both the platform's default action and the remaining listeners from seeing the key.
void Swallow(Event& ev) {
    ev.preventDefault();
    ev.stopImmediatePropagation();
}

void SetRootAlpha(double alpha) {
    if (Clip* root = Main::Root()) root->alpha = alpha;
}

void DetachGameStep() {
    EngineState& e = Engine::S();
    for (auto& a : e.FrameHandlers)
        if (Clip* c = a.clip.get()) c->removeEventListener(a.id);
    e.FrameHandlers.clear();
}

// The game step comes off first, so no further step runs between here and the exit; the log is
// written before the exit is requested.
void Quit() {
    EngineState& e = Engine::S();
    DetachGameStep();
    Engine::Services().SaveLog();
    if (Application* app = e.Life.Platform.application) app->requestExit();
}

// The menu comes back after a save that kept failing: buttons, listeners, pointer, 1 frame per
// second, the notice saying the save failed, and the automatic save is no longer due. Every
// save request, from a button or automatic, took the buttons and their listeners away.
void GiveMenuBack(Clip& menu) {
    EngineState& e = Engine::S();
    e.SavingFromExitMenu = false;
    e.QuitAfterSave = false;
    e.AutoSaveDue = false;
    e.SaveWaitFrames = 0;
    e.Life.Hooks.ShowSaveFailed(menu);
    e.Life.Hooks.ShowMenuButtons(menu, true);
    e.Life.Hooks.AddExitListeners(menu);
    menu.mouseEnabled = menu.mouseChildren = true;
    TestControls::SetStageRate(1);
}

// The first call only marks the wait and the next one saves. A result of 2 from SaveGame is a
// failure. SaveWaitFrames stays at 1 after a failure, so the retry on the next step saves at once.
int SaveStep(Clip& menu) {
    EngineState& e = Engine::S();
    if (e.SaveWaitFrames == 0) {
        e.SaveWaitFrames = 1;  // one step for the "saving" notice to be drawn
        return STEP_USED;
    }
    if (Engine::Services().SaveGame(e.DEFAULT_PLAYER) == 2) {
        if (e.GameOver) return SAVE_FAILED;
        // With 3 tries, failures 1 and 2 leave SavingFromExitMenu up and the next step tries
        // again; the third goes on to log the error and give up. A failure after the game is over
        // is not counted.
        if (++e.Life.SaveFailures < MAX_SAVE_TRIES) return SAVE_FAILED;
        Main::Log("ERROR: no se pudo guardar la partida despues de " + std::to_string(MAX_SAVE_TRIES) + " intentos");
        e.Life.SaveFailures = 0;
        if (e.Life.ExitAfterWindowClose) {
            // The window is closing: the game goes without its save.
            Quit();
            return QUIT;
        }
        GiveMenuBack(menu);
        return SAVE_FAILED;
    }
    // Success clears the count, so a later save again gets its full number of tries.
    e.Life.SaveFailures = 0;
    if (e.QuitAfterSave) {
        Quit();
        return QUIT;
    }
    Pause::RestartGame();
    if (Clip* saving = menu.getChildByName("mcSaving")) saving->visible = false;
    menu.visible = false;
    return STEP_USED;
}

}  // namespace

void HandleBackPressed() {
    EngineState& e = Engine::S();
    if (SequenceBusy()) {
        Main::Log("sale de HandleBackPressed por  1");
        return;
    }
    if (e.Started) {
        e.BackPressed = true;
    } else {
        // Before the game starts, a second request is dropped while the first still waits for the
        // menu step.
        if (e.BackPressed) return;
        e.BackPressed = true;
        e.BackStep = 0;
        e.OpeningExitMenu = e.ClosingExitMenu = false;
    }
    // The closing must not wait on the paused rate of 1 frame per second.
    if (ExitMenuShows()) TestControls::SetStageRate(e.GameFrameRate.value_or(Main::S().InitialFrameRate));
}

// AppDeactivate stays raised while a sequence is busy, so a later call takes it up. A back request
// toggles the menu, so with the menu already showing none is made: it would close it.
void CheckAppDeactivate() {
    EngineState& e = Engine::S();
    if (!e.AppDeactivate || SequenceBusy()) return;
    if (!ExitMenuShows()) HandleBackPressed();
    e.AppDeactivate = false;
}

// The order matters: a running save comes before a back request, and a back request before the
// pause sequence. GO_ON comes back when there was nothing to do here, or when the menu vanished
// during a save and the save request was dropped.
int ControlBackPressedMobile() {
    EngineState& e = Engine::S();
    Clip* menu = Pause::RootChild("mcExit");
    const bool menuShows = menu && menu->visible;
    if (menuShows && e.SavingFromExitMenu) return SaveStep(*menu);
    if (!menuShows && e.SavingFromExitMenu) {
        e.SavingFromExitMenu = false;
        return GO_ON;
    }
    if (e.BackPressed) {
        if (e.GameState == GAME_STATE_PAUSED) {
            Pause::RestartGame();
        } else {
            // Raised before PauseGame, so the opening already counts as busy while the game
            // pauses.
            e.OpeningExitMenu = true;
            Pause::PauseGame();
        }
        e.BackPressed = false;
        Costume::RefreshDisguises("PAUSING", true);
        return STEP_USED;
    }
    if (e.GameState == GAME_STATE_PAUSED) {
        Pause::RunPauseSequence();
        return STEP_USED;
    }
    return GO_ON;
}

// Opening takes two steps: the first shows the menu and stops the music, the second lowers the
// rate to 1 frame per second. BackPressed stays up in between, or the second step would return
// early. Closing is done in one step.
void ControlBackPressedMenu() {
    EngineState& e = Engine::S();
    if (!e.BackPressed) return;
    Clip* menu = Pause::RootChild("mcExit");
    if (e.BackStep == 0) {
        if (menu && menu->visible)
            e.ClosingExitMenu = true;
        else
            e.OpeningExitMenu = true;
    }
    if (e.OpeningExitMenu) {
        if (e.BackStep == 0) {
            if (menu) e.Life.Hooks.ShowExitMenu(*menu);
            SoundServices::StopMusic();
            e.BackStep = 1;
        } else {
            TestControls::SetStageRate(1);
            e.BackPressed = false;
            e.BackStep = 0;
            e.OpeningExitMenu = false;
        }
        return;
    }
    if (menu) {
        e.Life.Hooks.RemoveExitListeners(*menu);
        menu->visible = false;
    }
    SoundServices::PlayMusic();
    e.BackPressed = false;
    e.BackStep = 0;
    e.ClosingExitMenu = false;
}

void OnMenuEnterFrame() { Engine::S().CanProcessExitFrame3 = true; }

// Works at most once for each enter-frame: the flag set there is used up here, so an exit-frame
// without a new enter-frame does nothing.
void OnMenuExitFrame() {
    EngineState& e = Engine::S();
    if (!e.CanProcessExitFrame3) return;
    e.CanProcessExitFrame3 = false;
    ControlBackPressedMenu();
    CheckAppDeactivate();
}

void AttachMenuStep() {
    // Detaching first keeps a repeated attach from running the menu step twice per frame.
    DetachMenuStep();
    Clip* loop = Pause::RootChild("mcMain2");
    if (!loop) return;
    LifecycleState& life = Engine::S().Life;
    life.MenuStepListeners.push_back({loop->ref(), loop->addEventListener(EventType::EnterFrame, [](Event&) { OnMenuEnterFrame(); })});
    life.MenuStepListeners.push_back({loop->ref(), loop->addEventListener(EventType::ExitFrame, [](Event&) { OnMenuExitFrame(); })});
}

// A clip that is already gone is passed over, and the list is emptied either way, so a second call
// does nothing.
void DetachMenuStep() {
    LifecycleState& life = Engine::S().Life;
    for (auto& [clip, id] : life.MenuStepListeners)
        if (Clip* c = clip.get()) c->removeEventListener(id);
    life.MenuStepListeners.clear();
}

void OnBackKeyDown(Event& ev) {
    EngineState& e = Engine::S();
    if (e.ShowingAd) {
        Swallow(ev);
        return;
    }
    // After the end of the game the platform's own back action takes place.
    if (e.GameOver) return;
    if (e.BackKeyHeld) {
        Swallow(ev);  // held: only the release counts
        return;
    }
    const double now = Now();
    const double since = now - e.Life.LastBackKeyTime;
    e.Life.LastBackKeyTime = now;
    // The first key-down acts at once. With key-downs at 1000 and 1050 ms, the second is 50 ms
    // later, under HELD_MS: the key counts as held, the root dims to half, and the next request
    // waits for the release.
    if (since < HELD_MS) {
        e.BackKeyHeld = true;
        SetRootAlpha(0.5);
    }
    Main::Log("Presiono tecla BACK!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", true);
    if (!e.BackKeyHeld) HandleBackPressed();
    Swallow(ev);
}

void OnBackKeyUp(Event& ev) {
    EngineState& e = Engine::S();
    // A release after a plain press is left alone, because the key-down already made the request.
    if (!e.BackKeyHeld) return;
    Swallow(ev);
    if (e.ShowingAd) return;
    e.BackKeyHeld = false;
    HandleBackPressed();
    SetRootAlpha(1);
}

void SaveFromMenu(bool quitAfter) {
    EngineState& e = Engine::S();
    // A second button press during a save is ignored, so it can neither restart the wait nor
    // change whether the game quits afterwards.
    if (e.SavingFromExitMenu) return;
    e.SaveWaitFrames = 0;
    e.SavingFromExitMenu = true;
    if (quitAfter) e.QuitAfterSave = true;
    // At the paused rate of 1 frame per second each stage of the save would take a second.
    TestControls::SetStageRate(Main::S().InitialFrameRate);
}

void ExitFromMenu() {
    EngineState& e = Engine::S();
    if (e.SavingFromExitMenu) return;
    // The game is saved before leaving only when all of these hold; otherwise the exit is
    // requested straight away, without a save.
    if (e.AutoSave && e.GameState != GAME_STATE_MENU && !e.GameOver && e.LocalStorageEnabled && e.SaveSupported) {
        SaveFromMenu(true);
        return;
    }
    if (Application* app = e.Life.Platform.application) app->requestExit();
}

}  // namespace BackKey

}  // namespace wag
