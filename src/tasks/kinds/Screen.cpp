// SCREEN: shows a full-screen clip of the root (the lose screen, the code keypad, a close-up)
// and waits until the clip closes it, or closes it itself after ScreenFrames frames.
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "shell/Screens.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

void PerformScreen(Task& t, bool) {
    if (t.SubType == "END") {
        t.Finish();
        return;
    }
    if (t.SubType != "" && t.SubType != "START") return;
    if (t.ScreenFrames > 0) {
        t.CurScreenDelay = 0;
        t.State = TASK_PER_FRAME;
    }
    KindServices::S().ShowPointer();
    FlowHooks::HidePopUp(false);
    Engine::S().ScreenTask = &t;
    Screens::ShowScreen(t);
    if (t.PauseScene)
        if (Scene* s = Engine::S().curScene) KindServices::S().SaveView(*s);
    if (t.HideInventory) KindServices::S().SetInventoryVisible(false);
}

void ProcessScreen(Task& t) {
    if (t.ScreenFrames <= 0) return;
    if (t.CurScreenDelay >= t.ScreenFrames)
        t.Finish();
    else
        ++t.CurScreenDelay;
}

void ScreenEnds(Task& t) {
    EngineState& e = Engine::S();
    if (Clip* shown = e.curMovieScreen.get()) {
        Task* owner = ClipFieldsOf(*shown).WaitingTask;
        if (owner ? owner->HideScreenOnFinish : t.HideScreenOnFinish) {
            shown->visible = false;
            if (Clip* root = Main::Root())
                if (Clip* bg = root->getChildByName("mcFondo")) bg->visible = false;
        }
    }
    if (t.PauseScene)
        if (Scene* s = e.curScene) KindServices::S().RestoreView(*s);
    if (t.HideInventory) KindServices::S().SetInventoryVisible(true);
    // Only the task that holds the slot frees it: a screen replaced by another keeps the new one's.
    if (e.ScreenTask == &t || !e.ScreenTask) e.ScreenTask = nullptr;
    KindServices::S().ShowPointer();
}

}  // namespace

void InstallScreenKinds() {
    TaskDispatch::Set("SCREEN", {.start = PerformScreen, .process = ProcessScreen, .cleanUp = ScreenEnds});
}

}  // namespace wag::kinds
