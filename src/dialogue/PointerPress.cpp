/*
 * Lets one press cut short up to three texts: the running conversation's line, the main flow's
 * comment and the free flow's comment, each tested on its own. Clips that swallow the press are
 * checked first, so a press on them skips nothing. The engine state names the running tasks;
 * DialogManager and Balloons do the ending.
 */
#include "dialogue/PointerPress.h"

#include "dialogue/Balloons.h"
#include "dialogue/DialogManager.h"
#include "engine/Engine.h"
#include "platform/Event.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"

namespace wag::PointerPress {

namespace {

constexpr const char* kDebugButtons[] = {"btnPauseGame", "btnContinueGame", "btnNormalTesting", "btnFastTesting",
                                         "btnShowMap",   "btnShowVis",      "btn1FPS",          "btn5FPS",
                                         "btn10FPS",     "btn25FPS",        "btn50FPS",         "btn150FPS",
                                         "btnShowActions", "btnAbortFlow"};

bool Over(Clip* root, const char* name, const Event& ev) {
    Clip* c = root->getChildByName(name);
    return c && c->visible && c->hitTestPoint(ev.stageX, ev.stageY, true);
}

bool FastSkip() { return Engine::S().FastPanel || Main::RootSetting("FastTesting").toBool(); }

// A comment task a press may end.
bool CommentSkippable(const Task& t) { return !t.SkipBlocked && (t.Skippable || FastSkip()); }

}  // namespace

bool ServeTexts(Event& ev) {
    EngineState& e = Engine::S();
    Clip* root = Main::Root();
    // Without a root no text can be served, yet the press still goes on to the inventory.
    if (!root) return true;
    if (Clip* exit = root->getChildByName("mcExit"); exit && exit->visible) return false;
    if (Over(root, "mcSetupGame", ev)) return false;
    if (Main::S().TestVersion)
        for (const char* name : kDebugButtons)
            if (Over(root, name, ev)) return false;

    if (Task* talk = e.DialogTask) {
        DialogManager& m = DialogManager::Get();
        DialogBlock* line = m.curBlock;
        const bool free = talk->TaskFriend && talk->TaskFriend->FreeFlow;
        // A free-flow conversation speaks in popup 2, so the visibility test must look at that
        // one.
        Clip* popup = root->getChildByName(free ? "mcPopUp2" : "mcPopUp");
        // Line and task must both be skippable; fast skipping overrides those two flags but not
        // SkipBlocked.
        if (line && popup && popup->visible && line->BlockType == "B" && !line->SkipBlocked &&
            ((line->Skippable && talk->Skippable) || FastSkip()))
            m.SkipLine();
    }
    if (Task* panel = e.PanelTask; panel && e.curFlowFriend && e.curFlowFriend->PassedFrames > 2 &&
                                   CommentSkippable(*panel))
        Balloons::EndPanelTask(panel->SkipCancelArg);
    // The frames counted here are those of the task's own flow, not of curFlowFriend.
    if (Task* panel = e.PanelTaskFreeFlow; panel && panel->TaskFriend && panel->TaskFriend->PassedFrames > 2 &&
                                           CommentSkippable(*panel))
        Balloons::EndPanelTaskFreeFlow(panel->SkipCancelArg);
    return true;
}

}  // namespace wag::PointerPress
