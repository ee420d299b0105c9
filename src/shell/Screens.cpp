/*
 * Shows one screen clip at a time for a task and finishes that task when the screen is closed. The
 * link between the two is the clip's WaitingTask field: ShowScreen sets it, and CloseScreen
 * finishes whatever task it holds. Each screen's own preparation is looked up by instance name in
 * a table filled through SetInit.
 */
#include "shell/Screens.h"

#include <exception>
#include <map>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Task.h"

namespace wag {

namespace {

std::map<std::string, Screens::InitFn>& Inits() {
    static std::map<std::string, Screens::InitFn> inits;
    return inits;
}

Clip* RootChild(const std::string& name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

}  // namespace

void Screens::ShowScreen(Task& task) {
    EngineState& e = Engine::S();
    // The screen shown before closes first: its task's end hides the background, which the new
    // screen then shows again.
    if (Clip* shown = e.curMovieScreen.get(); shown && shown->visible) {
        shown->visible = false;
        Task* old = ClipFieldsOf(*shown).WaitingTask;
        // Cleared before Finish, so a CloseScreen on the old clip during that call finds no task
        // to finish again. Showing the same task anew does not finish it.
        ClipFieldsOf(*shown).WaitingTask = nullptr;
        if (old && old != &task) old->Finish();
        e.curMovieScreen = ClipRef();
    }
    if (task.ShowBackground)
        if (Clip* bg = RootChild("mcFondo")) bg->visible = true;

    Clip* screen = RootChild(task.MovieName);
    if (!screen) {
        Main::Log("WARNING: No existe el Screen: " + task.MovieName);
        return;
    }
    e.curMovieScreen = screen->ref();
    ClipFieldsOf(*screen).WaitingTask = &task;
    const std::string label = Engine::ResolveText(task.Label, &task).text();
    if (!label.empty()) {
        // Goes back to frame 1 before the label is sought. An empty label leaves the clip on its
        // current frame.
        if (screen->totalFrames() > 1 && screen->currentFrame() != 1) screen->gotoAndStop(1);
        if (screen->symbol() && screen->symbol()->findLabel(label)) {
            screen->gotoAndStop(label);
        } else {
            Main::Log("El Screen: " + screen->name + " no tiene el label: " + label);
            Main::Log("Error: label not found");
        }
    }
    if (auto it = Inits().find(screen->name); it != Inits().end() && it->second) {
        try {
            it->second(*screen, label);
        } catch (const std::exception& ex) {
            Main::Log("Fallo en el Init del Screen: " + screen->name + " para el label: " + label);
            Main::Log(ex.what());
        }
    }
    // Bound again because the Init has run in between and had access to the clip.
    ClipFieldsOf(*screen).WaitingTask = &task;
    screen->visible = true;
    e.LastMovieScreen = screen->ref();
}

void Screens::CloseScreen(Clip& screen) {
    // A screen with no waiting task ignores the call. Hiding the clip is not done here.
    if (Task* t = ClipFieldsOf(screen).WaitingTask) t->Finish();
}

void Screens::SetInit(const std::string& screenName, InitFn init) { Inits()[screenName] = std::move(init); }

void Screens::Reset() { Inits().clear(); }

}  // namespace wag
