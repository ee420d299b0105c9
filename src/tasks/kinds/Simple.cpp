// One-step kinds that switch an engine setting, and the wait for a story flag.
#include "engine/Engine.h"
#include "platform/Stage.h"
#include "shell/DebugFlags.h"
#include "shell/Main.h"
#include "engine/FlowScheduler.h"
#include "engine/FlowHooks.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "world/Item.h"

namespace wag::kinds {

namespace {

void PerformVisibility(Task& t, bool) {
    if (t.SubType == "ENABLED")
        Engine::S().VisibilityDisabled = false;
    else if (t.SubType == "DISABLED")
        Engine::S().VisibilityDisabled = true;
    else if (t.SubType == "PROCESS")
        Engine::S().CheckVisibilityEnterFrame = true;
    t.Finish();
}

void PerformProximity(Task& t, bool) {
    if (t.SubType == "ENABLED") Engine::S().CheckProximity = true;
    if (t.SubType == "DISABLED") Engine::S().CheckProximity = false;
    if (t.SubType == "CHARACTER_ENABLED" || t.SubType == "CHARACTER_DISABLED")
        FlowHooks::SetCharacterProximity(Engine::ResolveText(t.CharacterMovieName, &t).text(),
                                         t.SubType == "CHARACTER_ENABLED");
    t.Finish();
}

void PerformPool(Task& t, bool) {
    FlowHooks::ResetRepeats();
    if (t.SubType == "STATE") Engine::S().StateMode = t.val.toBool();
    if (t.SubType == "COUNTER_STATE") Engine::S().CounterStateMode = t.val.toBool();
    t.Finish();
}

void PerformScoreTimer(Task& t, bool) {
    if (t.SubType == "START") Engine::S().ProcessScoreTimer = true;
    if (t.SubType == "STOP") Engine::S().ProcessScoreTimer = false;
    t.Finish();
}

void PerformTestMode(Task& t, bool) {
    DebugFlags::SetDebugMode(t.val.toBool());
    t.Finish();
}

// Stores and removes nothing (no script uses it), but ends so that its flow is not held up.
void PerformData(Task& t, bool) { t.Finish(); }

void PerformFrameRate(Task& t, bool) {
    double fps = t.val.toNumber();
    Engine::S().GameFrameRate = fps;
    if (Clip* root = Main::Root())
        if (Stage* stage = root->stage()) stage->setFrameRate(fps);
    Main::Log("FRAME_RATE: " + Value::numberToString(fps) + " GameFrameRate: " + t.val.toString());
    t.Finish();
}

void PerformDisfraz(Task& t, bool) {
    Main::Log("Entra a procesar disfraz!!!!!");
    FlowHooks::RefreshDisguises();
    t.Finish();
}

void PerformWaitForAction(Task& t, bool) {
    t.CurWaitForActionFrames = 0;
    t.State = 10;
}

void ProcessWaitForAction(Task& t) {
    if (Engine::HaveAction(Engine::ResolveText(t.val.toString(), &t).text())) {
        t.Finish();
    } else if (t.CurWaitForActionFrames >= t.WaitForActionFrames) {
        t.Finish();
    } else {
        t.CurWaitForActionFrames++;
    }
}

// FRIEND CHANGE_TEXT: relabels a flow of the target item.
void PerformFriend(Task& t, bool) {
    if (t.SubType == "CHANGE_TEXT" && t.TaskFriend && t.TaskFriend->TargetItem) {
        if (Friend* f = FlowScheduler::FindFriend(t.TaskFriend->TargetItem, t.TargetFriendName)) {
            f->SetFlowLabel(t.NewFriendText);
            FlowHooks::ProcessRollOver();
        }
    }
    t.Finish();
}

}  // namespace

void InstallSimpleKinds() {
    TaskDispatch::Set("VISIBILITY", {.start = PerformVisibility});
    TaskDispatch::Set("PROXIMITY", {.start = PerformProximity});
    TaskDispatch::Set("POOL", {.start = PerformPool});
    TaskDispatch::Set("SCORE_TIMER", {.start = PerformScoreTimer});
    TaskDispatch::Set("TEST_MODE", {.start = PerformTestMode});
    TaskDispatch::Set("DATA", {.start = PerformData});
    TaskDispatch::Set("FRAME_RATE", {.start = PerformFrameRate});
    TaskDispatch::Set("DISFRAZ", {.start = PerformDisfraz});
    TaskDispatch::Set("WAIT_FOR_ACTION", {.start = PerformWaitForAction, .process = ProcessWaitForAction});
    TaskDispatch::Set("FRIEND", {.start = PerformFriend});
}

}  // namespace wag::kinds
