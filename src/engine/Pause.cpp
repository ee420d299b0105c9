// The pause: its immediate part, the three-step sequence, the frame snapshot, and the pieces the
// resume undoes.
#include "engine/Pause.h"

#include "engine/Engine.h"
#include "engine/Minigames.h"
#include "engine/SoundServices.h"
#include "engine/TestControls.h"
#include "shell/Main.h"
#include "world/Costume.h"

namespace wag {

namespace Pause {

Clip* RootChild(const std::string& name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

// Looks at the child's own flag; a missing child counts as hidden.
bool RootChildShows(const std::string& name) {
    Clip* c = RootChild(name);
    return c && c->visible;
}

namespace {

void SetSceneInput(bool on) {
    Scene* s = Engine::S().curScene;
    if (Clip* c = s ? s->Movie.get() : nullptr) c->mouseEnabled = c->mouseChildren = on;
}

// Visits the children of a container from the last to the first, each one's own children right
// after it, and calls `visit` for every timeline clip.
template <class F>
void WalkClipFrames(Clip& container, F& visit) {
    for (int i = container.numChildren() - 1; i >= 0; --i) {
        Clip* child = container.getChildAt(i);
        if (!child) continue;
        if (child->symbol()) visit(*child);
        WalkClipFrames(*child, visit);
    }
}

void ExitMenuInput(Clip& menu, bool on) { menu.mouseEnabled = menu.mouseChildren = on; }

}  // namespace

// The handlers' clips may be gone by now, so each reference is checked. Clearing the list keeps an
// id from being removed twice.
void RemoveMouseListeners() {
    EngineState& e = Engine::S();
    for (auto& a : e.MouseHandlers)
        if (Clip* c = a.clip.get()) c->removeEventListener(a.id);
    e.MouseHandlers.clear();
}

// Drops the old handlers first, so that calling this repeatedly does not make one click act twice.
void AttachMouseListeners() {
    RemoveMouseListeners();
    Engine::AddMouseListeners();
}

// The immediate part of the pause: silences and freezes the game and records what is needed to go
// back. It leaves PauseStep at 0, from where RunPauseSequence carries on.
void PauseGame() {
    EngineState& e = Engine::S();
    LifecycleHooks& hooks = e.Life.Hooks;
    Clip* menu = RootChild("mcExit");
    // A pause from the test button shows no menu and leaves open popups as they are. Otherwise
    // visible popups become transparent but keep their visible flag, which still tells that they
    // were open.
    if (!e.PauseFromButton) {
        if (menu) hooks.ShowExitMenu(*menu);
        for (const char* p : {"mcPopUp", "mcPopUp2"})
            if (Clip* c = RootChild(p); c && c->visible) c->alpha = 0;
    }
    e.FullPause = RootChild("mcGameLoader") != nullptr;
    if (menu) {
        menu->gotoAndStop(1);
        hooks.AddExitListeners(*menu);
        // The menu takes no clicks until step 2 of the sequence turns its input on, so a choice
        // cannot arrive while the pause is half done.
        ExitMenuInput(*menu, false);
        hooks.ShowMenuButtons(*menu, !e.AutoSaveDue);
        menu->alpha = 1;
    }
    e.GameState = GAME_STATE_PAUSED;
    e.PauseStep = 0;
    SetSceneInput(false);

    const double volume = SoundServices::GlobalVolume();
    // Must be read before the volume is set to 0 below, or the level to return to would be lost.
    e.PrevVolume = volume;
    Main::Log("PauseGame ... PrevVolume=" + Value::numberToString(volume));
    SoundServices::SetGlobalVolume(0);
    SoundServices::StopEverything();
    SoundServices::StopMusic();

    PauseVoices();
    PauseSoundFriends();
    StopWalkingMovies(true);
    PauseAnimations(true);
    Minigames::PauseMinigames();
    // Records where each timeline clip stands now; step 1 of the sequence compares against it.
    SnapshotFrames(1);
    PauseWalks();
    CloseMenus();
    SaveTimerState();
}

// Does one step per call, so a full pause takes three calls: 0 to 1, 1 to 2, 2 to 3. Later calls
// do nothing until PauseGame sets the step back to 0.
void RunPauseSequence() {
    EngineState& e = Engine::S();
    switch (e.PauseStep) {
        case 0:
            Costume::RefreshDisguises("PAUSING", true);
            e.PauseStep = 1;
            break;
        case 1:
            Costume::RefreshDisguises("PAUSING", true);
            // Emptied just before the second walk fills them, so that clips from an earlier pause
            // are not replayed.
            e.Life.ClipsToReplay.clear();
            e.Life.FramesToReplay.clear();
            SnapshotFrames(2);
            Costume::RefreshDisguises("PAUSING", true);
            RemoveMouseListeners();
            e.PauseStep = 2;
            break;
        case 2: {
            Main::Log("-----------JUEGO PAUSADO!!!!!!!!!!!!!!!!!!!!!!!!!!");
            Clip* menu = RootChild("mcExit");
            if (e.AutoSaveDue) {
                // The automatic save runs from the menu with its buttons hidden, at the game rate.
                if (menu) {
                    e.Life.Hooks.ShowMenuButtons(*menu, false);
                    e.Life.Hooks.RemoveExitListeners(*menu);
                    if (Clip* saving = menu->getChildByName("mcSaving")) saving->visible = true;
                }
                e.SaveWaitFrames = 0;
                e.SavingFromExitMenu = true;
            } else {
                if (menu) ExitMenuInput(*menu, true);
                // Nothing has to move behind a waiting menu, so the stage drops to one frame per
                // second. The saving branch leaves the rate alone.
                TestControls::SetStageRate(1);
            }
            e.OpeningExitMenu = false;
            e.PauseStep = 3;
            Costume::RefreshDisguises("PAUSING", true);
            break;
        }
        default:
            break;
    }
}

// Mode 1 records frames, mode 2 sends back the clips that have moved since. A clip at frame 12 on
// the request and at 15 on the second walk returns to 12 and is listed with 12 for ReplayClips. A
// clip still at its recorded frame is not listed, so a stopped one is not set playing on resume.
void SnapshotFrames(int mode) {
    LifecycleState& life = Engine::S().Life;
    if (mode == 1) life.FrameSnapshot.clear();
    int visited = 0;
    auto visit = [&](Clip& clip) {
        ++visited;
        if (mode == 1) {
            // The map key is just an address. The weak pointer beside it does not keep the clip
            // alive, and lets mode 2 check that the address still belongs to the same clip.
            life.FrameSnapshot[&clip] = {clip.shared(), clip.currentFrame()};
            return;
        }
        auto it = life.FrameSnapshot.find(&clip);
        // A clip that appeared since the first walk (or a new one at a freed address) has no
        // recorded frame to go back to.
        if (it == life.FrameSnapshot.end() || it->second.clip.lock().get() != &clip) return;
        const int frame = it->second.frame;
        if (clip.currentFrame() != frame) {
            clip.gotoAndStop(frame);
            life.ClipsToReplay.push_back(clip.ref());
            life.FramesToReplay.push_back(frame);
        }
    };
    // All scenes are walked, not just the current one. Each walk begins with the children of the
    // scene's clip, so that clip itself is neither recorded nor stopped.
    for (Scene* s : Engine::S().Scenes)
        if (Clip* c = s->Movie.get()) WalkClipFrames(*c, visit);
    life.nSnapshotClips = visited;
}

// The two lists run in parallel: entry i of one belongs to entry i of the other. A clip destroyed
// during the pause is skipped without shifting the rest.
void ReplayClips() {
    LifecycleState& life = Engine::S().Life;
    for (size_t i = 0; i < life.ClipsToReplay.size(); ++i)
        if (Clip* c = life.ClipsToReplay[i].get()) c->gotoAndPlay(life.FramesToReplay[i]);
}

// This hook has no default, so it is checked before use; until one is installed, voices are left
// as they are.
void PauseVoices() {
    if (auto& f = Engine::S().Life.Hooks.PauseVoices) f(true);
}

void RestartVoices() {
    if (auto& f = Engine::S().Life.Hooks.PauseVoices) f(false);
}

// Chooses tasks by the same flag as ResumeSoundFriends, so the two must see it unchanged between
// them.
void PauseSoundFriends() {
    for (Task* t : Engine::S().SoundFriends)
        if (t->PlayingSound) t->PauseSound();
}

void ResumeSoundFriends() {
    for (Task* t : Engine::S().SoundFriends)
        if (t->PlayingSound) t->ResumeSound();
}

// Saves the path of each character who is walking; ResumeWalks loads it again for those whose
// walking flag is still set.
void PauseWalks() {
    EngineState& e = Engine::S();
    for (MovieCharacter* c : e.MovieCharacters)
        if (c->swWalking) c->SavePath();
}

void ResumeWalks() {
    EngineState& e = Engine::S();
    for (MovieCharacter* c : e.MovieCharacters)
        if (c->swWalking) c->LoadPath();
}

// True stops the walking clips, false plays them on. Empty entries and characters without a live
// clip are skipped.
void StopWalkingMovies(bool stop) {
    for (MovieCharacter* c : Engine::S().WalkingMovieCharacters) {
        Clip* clip = c ? c->CurMovie.get() : nullptr;
        if (!clip) continue;
        stop ? clip->stop() : clip->play();
    }
}

// Covers the main flow, if one runs, and the free flows beside it.
void PauseAnimations(bool pause) {
    EngineState& e = Engine::S();
    if (e.curFlowFriend) e.curFlowFriend->PauseAnimations(pause);
    for (Friend* f : e.FreeFlows)
        if (f) f->PauseAnimations(pause);
}

// A menu is closed by finishing the task that opened it, so its flow is not left waiting. A
// visible menu without a task stays open.
void CloseMenus() {
    EngineState& e = Engine::S();
    if (RootChildShows("mcMenuScene") && e.MenuSceneTask) e.MenuSceneTask->Finish();
    if (RootChildShows("mcMenuInv") && e.MenuInvTask) e.MenuInvTask->Finish();
}

// Copies the visibility of the timers and their buttons, and the timer texts, into the engine
// state. A missing clip is recorded as hidden, a missing text field as empty text.
void SaveTimerState() {
    EngineState& e = Engine::S();
    auto shows = [](const char* n) { return RootChildShows(n); };
    auto text = [](const char* n) {
        Clip* t = RootChild(n);
        Clip* f = t ? t->getChildByName("txtTimer") : nullptr;
        return f && f->textField() ? f->textField()->text : std::string();
    };
    e.mcTimerVisible = shows("mcTimer");
    e.mcTimerVisible2 = shows("mcTimer2");
    e.btnContinuarVisible = shows("btnTimerContinuar");
    e.btnAlcanzarVisible = shows("btnTimerAlcanzar");
    e.btnPausarVisible = shows("btnTimerPausar");
    e.mcTimerText = text("mcTimer");
    e.mcTimerText2 = text("mcTimer2");
}

void StopEngine() {
    Engine::StopEngineLeast();
    SetGlobalBlocks(true);
}

// The lists of exceptions are emptied for false as well as for true, so after either call the
// global flags alone decide.
void SetGlobalBlocks(bool value) {
    EngineState& e = Engine::S();
    e.WalkBlocked = e.MenuSceneBlocked = e.InventoryBlocked = e.SceneDragBlocked = e.InventoryDragBlocked = value;
    for (std::string* list : {&e.EnabledMenuItems, &e.DisabledMenuItems, &e.DraggableItems, &e.NotDraggableItems,
                              &e.EnabledSceneDragItems, &e.DisabledSceneDragItems, &e.EnabledInventoryDragItems,
                              &e.DisabledInventoryDragItems})
        list->clear();
}

// Switches between paused and playing, and swaps the two buttons to match.
void OnPauseGameClick() {
    EngineState& e = Engine::S();
    Main::Log("Entra a OnPauseGameClick");
    // Tells PauseGame to leave the exit menu out. It is lowered again at the end, so that a later
    // pause by the back key shows the menu.
    e.PauseFromButton = true;
    auto show = [](const char* name, bool on) {
        if (Clip* c = RootChild(name)) c->visible = on;
    };
    if (e.GameState == GAME_STATE_PAUSED) {
        // When the exit menu shows, the pause belongs to that menu and this click changes nothing.
        if (!RootChildShows("mcExit")) {
            RestartGame();
            TestControls::ApplyTestFrameRate();
            show("btnPauseGame", true);
            show("btnContinueGame", false);
        }
    } else {
        PauseGame();
        show("btnContinueGame", true);
        show("btnPauseGame", false);
    }
    e.PauseFromButton = false;
}

}  // namespace Pause

}  // namespace wag
