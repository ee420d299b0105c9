// Watchers (EVENT tasks in their scene's event list): arming and disarming by story flags, the
// countdown timer, the flag watch, firing, and CHECKTASK_ENABLE. The watches that test clips
// and characters install their rows in WatchTests() through Watchers::SetWatch.
#include <cstdio>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "engine/FlowScheduler.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/Kinds.h"
#include "world/Item.h"

namespace wag {

namespace {

// Arms watchers, polls them and fires them. EnableEventTask sets Waiting; PerformEvent then
// handles a pending disarm or pause, ticks a timer and runs the sub-kind's test from WatchTests,
// and Fire launches the flow through kinds::PerformDelay or hands over to OnTimerEnd. Story flags
// carry requests and results between tasks, and a timer moves through TimerState S (stopped), E
// (running) and P (paused).
constexpr int kFramesPerCount = 25;  // a count passes every 26 calls

std::string FlowName(const Task& t) { return t.TaskFriend ? t.TaskFriend->Name : std::string(); }
std::string FrameTag() { return " (ENTERFRAME=" + std::to_string(Engine::S().NewVersion) + ")"; }

bool Have(const std::string& flag) { return !flag.empty() && Engine::HaveAction(flag); }

bool CheckFlags(const Task& t) {
    // An empty name sets no condition, so a task with neither name passes at once. With
    // RequiredAction A and ForbiddenAction B the result is true while A is held and B is not.
    return (t.RequiredAction.empty() || Have(t.RequiredAction)) &&
           (t.ForbiddenAction.empty() || !Have(t.ForbiddenAction));
}

// The watch of each sub-kind: true when it holds. Sub-kinds without a row never hold.
using Watch = bool (*)(Task&);
std::unordered_map<std::string, Watch>& WatchTests() {
    static std::unordered_map<std::string, Watch> tests{
        {"HAVE_ACTION", [](Task& t) { return CheckFlags(t); }},
        {"TIMER", [](Task& t) { return CheckFlags(t) && t.TimerCounter == 0; }},
    };
    return tests;
}

void DropFireAndArmFlags(Task& t) {
    Engine::RemoveAction(t.FireAction);
    Engine::RemoveActions(t.FireActions);
    Engine::RemoveAction(t.DisableAction);
    Engine::RemoveAction(t.EnableAction);
}

Clip* TimerClip(Task& t) { return t.mcTimer.get(); }

void ShowTimerText(Task& t) {
    if (Clip* c = TimerClip(t))
        if (Clip* field = c->getChildByName("txtTimer"))
            if (TextField* tf = field->textField()) tf->text = t.TimerText();
}

void ShowRootChild(const char* name, bool visible) {
    if (Clip* root = Main::Root())
        if (Clip* c = root->getChildByName(name)) c->visible = visible;
}

// Visibility is kept in the engine state as well as on the clips, because PauseTimer reads
// btnAlcanzarVisible back to leave that button as it was.
void ShowTimerButtons(bool alcanzar, bool pausar, bool continuar) {
    Engine::S().btnAlcanzarVisible = alcanzar;
    Engine::S().btnPausarVisible = pausar;
    Engine::S().btnContinuarVisible = continuar;
    ShowRootChild("btnTimerAlcanzar", alcanzar);
    ShowRootChild("btnTimerPausar", pausar);
    ShowRootChild("btnTimerContinuar", continuar);
}

void Fire(Task& t) {
    t.Waiting = false;
    if (t.SubType == "TIMER") {
        if (Clip* c = TimerClip(t)) c->visible = false;
        if (FlowHooks::IsLocalRun()) ShowTimerButtons(false, false, false);
        Engine::S().TimerTask = nullptr;
        Main::Log("***************TIMER ALCANZADO :" + FlowName(t) + FrameTag());
        // A timer with OnTimerEnd leaves here: the callback replaces the flow launch and the stop
        // below, but the fire flags are still added.
        if (t.OnTimerEnd) {
            t.OnTimerEnd(t);
            t.CheckCode = 5;
            Engine::AddAction(t.FireAction);
            Engine::AddActions(t.FireActions);
            return;
        }
    }
    // Without DelayRunsFree this just queues the flow in FriendToLunch, so the stop below hits the
    // tasks that run now while the launch still waits. With it the flow has been started already
    // and nothing is stopped.
    kinds::PerformDelay(t);
    // The stop that follows a firing.
    if (!t.DelayRunsFree) {
        if (!t.StopOnlyMainFriend)
            FlowScheduler::StopAllTasks();
        else if (Engine::S().curFlowFriend)
            FlowScheduler::StopAllTasks(Engine::S().curFlowFriend);
    }
    t.CheckCode = 5;
    Engine::AddAction(t.FireAction);
    Engine::AddActions(t.FireActions);
}

void PerformEvent(Task& t, bool tickOnly) {
    if (t.HasDisableAction && t.Waiting) {
        Main::Log("***************SE DESACTIVA EL TIMER : " + FlowName(t) + FrameTag());
        t.DisableEventTask();
        return;
    }
    // The pause flag is used up by the first waiting watcher that sees it. A watcher that is not a
    // running timer merely skips this call.
    if (t.Waiting && Have(t.PauseAction)) {
        Engine::RemoveAction(t.PauseAction);
        if (t.TimerState == "E" && t.SubType == "TIMER") t.PauseTimer();
        return;
    }
    // The countdown runs before the blocking checks, so it goes on while the watcher is blocked.
    // At zero it stays there, and the timer fires on the first later call that is not blocked and
    // whose flags hold.
    if (t.SubType == "TIMER") t.TickTimer();
    if (tickOnly) return;
    if (t.IsBlockedByFriend() || t.IsBlockedByItem() || Engine::S().SceneChangeTask) return;
    auto it = WatchTests().find(t.SubType);
    if (it != WatchTests().end() && it->second(t)) {
        Fire(t);
        return;
    }
    t.Finish();
}

void StartCheckTaskEnable(Task& t, bool) { t.EnableEventTask(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Arming and disarming

void Task::EnableEventTask() {
    HasEnableAction = false;
    // A disarm that is already pending cancels this arming: both requests are used up, and Waiting
    // and the timer stay as they were.
    if (HasDisableAction) {
        HasDisableAction = false;
        DropFireAndArmFlags(*this);
        Main::Log("*************SE ABORTA EL INICIO  DEL TIMER :" + FlowName(*this) + FrameTag());
        return;
    }
    DropFireAndArmFlags(*this);
    const bool timer = SubType == "TIMER";
    // A paused timer is not reset: stopped at 40 of 60 it goes on from 40. One that still runs
    // goes back to S here, and StartTimer begins again at TimerStart.
    if (timer && TimerState != "P") ResetTimer();
    Finish();
    Waiting = true;
    if (timer) {
        if (TimerState == "S")
            StartTimer();
        else if (TimerState == "P")
            ResumeTimer();
    }
}

void Task::DisableEventTask() {
    HasDisableAction = false;
    const bool timer = SubType == "TIMER";
    if (timer && TimerState == "S") {
        Main::Log("No está corriendo el timer ... no se tiene que deshabilitar nada, se invoco de Engine!!!!");
        return;
    }
    if (timer) StopTimer();
    Waiting = false;
    Finish();
    // A watcher disarmed right after it fired cancels its launch while that still waits.
    if (Friend* queued = Engine::S().FriendToLunch) {
        ::wag::Item* owner = Engine::FindItem(ItemName, false, this);
        Friend* own = owner ? FlowScheduler::FindFriend(owner, FriendToLunch) : nullptr;
        if (own && own->Name == queued->Name) Engine::S().FriendToLunch = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// The countdown

void Task::ResetTimer() {
    TimerCounter = TimerStart;
    TimerFrameCounter = 0;
    TimerState = 'S';
}

void Task::StartTimer() {
    TimerCounter = TimerStart;
    TimerFrameCounter = 0;
    if (FlowHooks::IsLocalRun()) {
        ShowTimerButtons(true, true, false);
        Engine::S().TimerTask = this;
    }
    if (Main::S().TestVersion && !mcTimer) {
        if (Clip* borrowed = (Main::Root() ? Main::Root()->getChildByName("mcTimer") : nullptr)) {
            mcTimer = ClipRef(borrowed);
            // The alpha below 1 also marks the clip as borrowed: StopTimer looks for it to restore
            // the clip and let go of the reference.
            borrowed->alpha = 0.35;
        }
    }
    if (Clip* c = mcTimer.get()) {
        c->visible = true;
        ShowTimerText(*this);
    }
    TimerState = 'E';
}

void Task::PauseTimer() {
    TimerState = 'P';
    if (FlowHooks::IsLocalRun()) {
        ShowTimerButtons(Engine::S().btnAlcanzarVisible, false, true);
        Engine::S().TimerTask = this;
    }
}

void Task::ResumeTimer() { TimerState = 'E'; }

void Task::StopTimer() {
    TimerState = 'S';
    if (Clip* c = mcTimer.get()) {
        c->visible = false;
        if (c->alpha < 1) {
            c->alpha = 1;
            mcTimer = ClipRef();
        }
    }
    if (FlowHooks::IsLocalRun()) ShowTimerButtons(false, false, false);
    Engine::S().TimerTask = nullptr;
}

void Task::TickTimer() {
    if (TimerState != "E" || TimerCounter == 0) return;
    // TimerFrameCounter climbs from 0 to 25 in 25 calls and the 26th takes one off TimerCounter,
    // so a TimerStart of 2 reaches zero after 52 calls.
    if (TimerFrameCounter < kFramesPerCount) {
        TimerFrameCounter++;
        return;
    }
    TimerFrameCounter = 0;
    TimerCounter--;
    ShowTimerText(*this);
}

std::string Task::TimerText() const {
    // 125 gives 02:05. Minutes are not capped at two digits: 6000 gives 100:00.
    int minutes = TimerCounter / 60;
    int seconds = TimerCounter % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}

namespace Watchers {
// A later call for the same sub-kind replaces the earlier row, built-in ones included.
void SetWatch(const std::string& subKind, Watch watch) { WatchTests()[subKind] = watch; }
bool CheckFlags(const Task& task) { return ::wag::CheckFlags(task); }
}  // namespace Watchers

namespace kinds {
void InstallEventKinds() {
    TaskDispatch::Set("EVENT", {.start = PerformEvent});
    TaskDispatch::Set("CHECKTASK_ENABLE", {.start = StartCheckTaskEnable});
}
}  // namespace kinds

}  // namespace wag
