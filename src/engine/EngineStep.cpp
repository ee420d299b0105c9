// The game step: one per displayed frame, run by the exit-frame event of mcMain after an
// enter-frame event of the same clip.
#include "engine/Engine.h"
#include "shell/Main.h"

namespace wag {

namespace {

// A missing root or a missing child counts as not showing, so callers can ask about clips that may
// not be there.
bool RootChildShows(const char* name) {
    Clip* root = Main::Root();
    Clip* c = root ? root->getChildByName(name) : nullptr;
    return c && c->visible;
}

constexpr int KEY_ESCAPE = 27;

// Back-and-pause answers of the pause sequence.
constexpr int BACK_NOTHING = 0, BACK_SAVE_FAILED = 2;  // 1 is a quit

}  // namespace

// Arms one step. OnExitFrame clears the flag, so an exit-frame with no enter-frame before it does
// nothing.
void Engine::OnEnterFrame() { S().CanProcessExitFrame = true; }

void Engine::OnExitFrame() {
    EngineState& e = S();
    EngineServices& svc = Services();
    if (!e.CanProcessExitFrame) return;
    // Cleared ahead of the other early returns, so a step that stops early still uses up its
    // enter-frame.
    e.CanProcessExitFrame = false;
    if (e.GameState == GAME_STATE_MENU && RootChildShows("mcExit")) return;
    if (RootChildShows("mcComenzar")) return;
    svc.CheckAppDeactivate();
    if (!e.ContinueGame) {
        if (!e.DialogWindow) return;
        if (e.GameState != GAME_STATE_MENU) {
            const int answer = svc.ControlBackPressedMobile();
            if (answer == BACK_SAVE_FAILED) {
                Main::Log("3.b");
                return;
            }
            if (answer != BACK_NOTHING) return;  // quit, or a pause, menu or save frame
        }
        // Reached only with ContinueGame off and a DialogWindow present, in the menu state or
        // after a BACK_NOTHING answer. The count stops at TotalFramesDelay.
        if (e.FriendToLunch && e.curFramesDelay < e.TotalFramesDelay) ++e.curFramesDelay;
    }
    if (e.FirstFrame) {
        e.FirstFrame = false;
        svc.CreateDialogManager();
    }
    // The test includes equality, so play starts only once LoadStep has passed LOAD_STEPS. Loading
    // frames return before NewVersion is advanced and so add nothing to the autosave time.
    if (e.LoadStep <= e.LOAD_STEPS) {
        ProcessLoading();
        return;
    }
    if (WalkGridStep()) return;

    if (svc.KeyIsDown(KEY_ESCAPE) && !e.DialogsLocked && e.DialogTask) svc.DialogCancel();
    if (e.DialogTask) {
        svc.DialogTimerTick();
    } else {
        // These two delays advance only while there is no DialogTask, so an open dialog freezes
        // them.
        if (e.PanelTask && e.curDelayTexto < e.curDelay) ++e.curDelayTexto;
        if (e.PanelTaskFreeFlow && e.curDelayTextoFreeFlow < e.curDelayFreeFlow) ++e.curDelayTextoFreeFlow;
    }
    if (!e.AutoSaveSetupRunning && e.LocalStorageEnabled && e.AutoSave && !e.AutoSaveDue && e.SaveSupported) {
        const double divisor = Main::S().IsApp ? 20.0 : 25.0;
        // NewVersion serves as a frame clock. With 1200 steps since NewVersionSaved this gives 60
        // seconds when IsApp is set and 48 otherwise.
        e.SecondsSinceSave = (e.NewVersion - e.NewVersionSaved) / divisor;
        if (e.SecondsSinceSave >= e.SecondsAutoSave && !RootChildShows("mcFacebookShare")) {
            const double overdue = e.SecondsSinceSave - e.SecondsAutoSave;
            // A running timer or any free flow holds the save back however late it is, while
            // curFlowFriend does so only within the tolerance. With SecondsAutoSave 60 and a
            // tolerance of 10, a busy curFlowFriend is overruled once more than 70 seconds have
            // passed.
            if (!e.TimerRunning && e.FreeFlows.count() == 0 &&
                (!e.curFlowFriend || overdue > e.AutoSaveToleranciaSeconds)) {
                // While this stays set the block above is not entered again, so the save is asked
                // for once.
                e.AutoSaveDue = true;
                svc.HandleBackPressed();
                return;
            }
        }
    }
    ++e.NewVersion;
    if (e.ProcessScoreTimer) ++e.NewVersion2;
    if (e.JustProcessMiniGames) {
        svc.ProcessMinigames();
        return;
    }
    svc.ProcessWalking();
    svc.BeforePerform();
    if (!e.curFlowFriend) svc.ProcessCursor();
    svc.ProcessFlows();
    // Tested right after the flows, so a game over found by then skips the dialogs, tips,
    // minigames and AfterPerform of this frame.
    if (e.GameOver) return;
    svc.ProcessDialogManager();
    svc.ProcessPopUpTimeout();
    svc.ProcessTips();
    svc.RefreshHeads();
    if (e.curScene) svc.RefreshDisguises(*e.curScene, "AFTER_PERFORM");
    if (e.CheckVisibilityEnterFrame) {
        svc.CheckVisibility();
        e.CheckVisibilityEnterFrame = false;
    }
    svc.ProcessMinigames();
    svc.AfterPerform();
}

}  // namespace wag
