// Watchers: armed and disarmed by story flags, run by the scheduler before the flows, firing by
// queuing their flow, stopping what runs and raising flags; and the countdown timer.
#include <functional>

#include "FlowFixture.h"

namespace wag {
namespace {

using test::FlowTest;

// Fixture for watchers: flow is the main flow, and lose is the flow that a firing launches. Both
// hold a TEST_CUE task, which keeps its flow running until something ends it, so a test can tell a
// flow that was stopped from one that simply ran out. A watcher's armed state is its Waiting
// field, not its State.
class Watchers : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        lose = delays->AddFriend("DELAY_PIERDE");
        lose->AddTask("PIERDE", "TEST_CUE", "", Value(""), "START");
        flow->AddTask("INICIO", "TEST_CUE", "", Value(""), "START");
    }
    // A watcher of the delay holder that launches DELAY_PIERDE, armed by ACTIVA_<id> and
    // disarmed by DESACTIVA_<id>.
    Task* Watcher(const std::string& id, const std::string& sub) {
        // Each watcher gets a holder of its own, so two watchers in one test share nothing but the
        // flow they launch. The holder's name is also what the timer's log line shows, as in
        // DELAY_VIGILA_T.
        Friend* holder = delays->AddFriend("DELAY_VIGILA_" + id);
        Task* t = holder->AddTask(id, "EVENT", sub, Value(""), "");
        t->FriendToLunch = "DELAY_PIERDE";
        t->EnableAction = "ACTIVA_" + id;
        t->DisableAction = "DESACTIVA_" + id;
        return t;
    }
    // Only leaves the request: the watcher is armed by the next pass, so a test must call Pass()
    // before it looks at Waiting.
    void Arm(const Task& t) { Engine::AddAction(t.EnableAction); }
    // Its flow is queued, or already started because stopping the main flow let it start.
    bool Fired(const Task& t) const {
        // Waiting alone proves nothing, since it is also false before arming and after a disarm;
        // the launched flow has to be seen as well. A launch with DelayRunsFree needs
        // IsFreeFlowRunning instead.
        return !t.Waiting && (E().FriendToLunch == lose || E().curFlowFriend == lose);
    }

    Friend* lose = nullptr;
};

TEST_F(Watchers, AnArmFlagArmsInTheNextPassAndIsNotStored) {
    Task* w = Watcher("V", "HAVE_ACTION");
    // Nobody raises this flag here, so the watcher stays armed through all the passes instead of
    // firing in the first one.
    w->RequiredAction = "PELIGRO";
    Prepare();
    Arm(*w);
    // An arm flag is taken by the watcher that names it: it sets HasEnableAction and never shows
    // up among the held story flags.
    EXPECT_FALSE(Engine::HaveAction("ACTIVA_V"));
    EXPECT_TRUE(w->HasEnableAction);
    EXPECT_FALSE(w->Waiting);
    Pass();
    EXPECT_TRUE(w->Waiting);
    EXPECT_EQ(w->State, TASK_FINISHED);  // between its runs
    Passes(3);
    EXPECT_TRUE(w->Waiting);
    // Watchers log no start or end line.
    EXPECT_FALSE(LoggedContaining("la tarea:  V"));
    EXPECT_FALSE(LoggedContaining("Tarea : V"));
}

TEST_F(Watchers, FiringQueuesTheFlowStopsTheMainFlowRaisesFlagsAndEndsThePass) {
    Task* w = Watcher("V", "HAVE_ACTION");
    w->RequiredAction = "PELIGRO";
    // Limits the stop to the main flow, which is why keyFlow, started as a free flow, has to
    // survive the firing.
    w->StopOnlyMainFriend = true;
    w->FireAction = "PERDIO";
    w->FireActions = "PERDIO_1;PERDIO_2";
    keyFlow->AddTask("K", "TEST_CUE", "", Value(""), "START");
    Prepare();
    Arm(*w);
    // Arms the watcher before any flow starts, so that the later firing depends on PELIGRO alone.
    Pass();
    FlowScheduler::InitTasks(flow);
    FlowScheduler::InitTasks(keyFlow, "", nullptr, true);
    Pass();
    // The baseline: one pass advances a running flow by one frame. The count must still be 1 after
    // the firing pass and 2 after the one that follows.
    ASSERT_EQ(keyFlow->PassedFrames, 1);

    Engine::AddAction("PELIGRO");
    Pass();
    EXPECT_FALSE(w->Waiting);
    EXPECT_EQ(w->CheckCode, 0);
    EXPECT_FALSE(Running(flow));
    // Stopping the main flow let the queued flow start at once.
    EXPECT_EQ(E().curFlowFriend, lose);
    EXPECT_EQ(E().FriendToLunch, nullptr);
    EXPECT_TRUE(Running(keyFlow));
    EXPECT_EQ(keyFlow->PassedFrames, 1);  // no flow advanced in the pass of the firing
    EXPECT_EQ(E().LastCheckEventDelayFrame, E().NewVersion);
    // FireAction holds a single flag and FireActions a list parted by semicolons; a firing raises
    // both.
    for (const char* flag : {"PERDIO", "PERDIO_1", "PERDIO_2"}) EXPECT_TRUE(Engine::HaveAction(flag)) << flag;

    Pass();
    EXPECT_EQ(keyFlow->PassedFrames, 2);
    EXPECT_EQ(lose->PassedFrames, 1);
}

TEST_F(Watchers, StopAllByDefaultEndsFreeFlowsToo) {
    // With no RequiredAction the HAVE_ACTION watch holds at once, so the one pass below both arms
    // the watcher and fires it. StopOnlyMainFriend is left unset, so the free flow ends too.
    Task* w = Watcher("V", "HAVE_ACTION");
    keyFlow->AddTask("K", "TEST_CUE", "", Value(""), "START");
    Prepare();
    FlowScheduler::InitTasks(keyFlow, "", nullptr, true);
    Arm(*w);
    Pass();
    EXPECT_TRUE(Fired(*w));
    EXPECT_FALSE(Running(keyFlow));
}

TEST_F(Watchers, DisarmingActsAtOnceAndCancelsALaunchThatStillWaits) {
    Task* w = Watcher("V", "HAVE_ACTION");
    w->RequiredAction = "PELIGRO";
    Prepare();
    // Armed and disarmed in the same frame: the disarm finds nothing armed, the arm still comes.
    Arm(*w);
    // Arming waits for the next pass while disarming acts inside AddAction, so a disarm raised
    // after an arm in the same frame does not cancel it.
    Engine::AddAction(w->DisableAction);
    Pass();
    EXPECT_TRUE(w->Waiting);
    Engine::AddAction(w->DisableAction);
    EXPECT_FALSE(w->Waiting);

    // Fired, then disarmed while its flow still waits for its frames.
    w->DelayFrames = 10;
    Arm(*w);
    Engine::AddAction("PELIGRO");
    Pass();
    ASSERT_TRUE(Fired(*w));
    Engine::AddAction(w->DisableAction);
    EXPECT_EQ(E().FriendToLunch, nullptr);
}

TEST_F(Watchers, ArmingAfterAFiringDropsTheFlagsOfTheLastFiring) {
    Task* w = Watcher("V", "HAVE_ACTION");
    w->FireAction = "PERDIO";
    w->FireActions = "PERDIO_1";
    Prepare();
    Arm(*w);
    Pass();
    ASSERT_TRUE(Engine::HaveAction("PERDIO"));
    Pass();  // the launched flow starts
    // Ends the launched flow, so that the second arming happens with no main flow running.
    FlowScheduler::FinishFlow();
    // Without this condition the watcher would fire again in the very pass that arms it and raise
    // both flags anew, hiding that arming had dropped them.
    w->RequiredAction = "PELIGRO";
    Arm(*w);
    Pass();
    EXPECT_TRUE(w->Waiting);
    EXPECT_FALSE(Engine::HaveAction("PERDIO"));
    EXPECT_FALSE(Engine::HaveAction("PERDIO_1"));
}

// An armed watcher whose watch holds, and what keeps it from firing in a pass.
struct HoldCase {
    const char* name;
    // Runs after Prepare() and before the watcher is armed, so it can change both the watcher's
    // rules and the state of the engine.
    std::function<void(FlowTest&, Task& watcher)> setup;
    bool fires;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HoldCase. It makes a failure name its row instead of dumping the bytes of the struct.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

// Watchers already derives from a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class WatcherRules : public Watchers, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(WatcherRules, TheWatcherFiresOnlyWhenItsRulesAllow) {
    Task* w = Watcher("V", "HAVE_ACTION");
    Prepare();
    // The order matters: the single pass below arms the watcher and decides whether it fires, so
    // the rules must be in place before it.
    GetParam().setup(*this, *w);
    Arm(*w);
    Pass();
    EXPECT_EQ(Fired(*w), GetParam().fires);
}

// Starts the door's first flow as the main flow. The rows below refer to it by the flow name
// MOUSECUARTOPRUEBA or by its item PUERTA, so renaming either breaks them.
void RunDoorFlow(FlowTest&) { FlowScheduler::InitTasks(Engine::FindItem("PUERTA")->Friends[0]); }

// Each row's name becomes part of its test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Watchers, WatcherRules,
    ::testing::Values(
        HoldCase{"Plain", [](FlowTest&, Task&) {}, true},
        HoldCase{"WhileAMainFlowRuns", [](FlowTest& f, Task&) { RunDoorFlow(f); }, true},
        HoldCase{"InAnotherRoom",
                 [](FlowTest&, Task&) {
                     // The new room's clip is placed beside the current room's clip, under the
                     // same parent. The watcher was created in the first room, so making the new
                     // one current takes it out of its own.
                     Clip* other = Engine::S().curScene->Movie.get()->parent()->addChild(Clip::create("mcOtro"));
                     Engine::S().curScene = Engine::AddScene("CUARTO_OTRO", other, "");
                 },
                 false},
        HoldCase{"InAnotherRoomWhenNotTiedToItsOwn",
                 [](FlowTest&, Task& w) {
                     w.OnlyInOwnScene = false;
                     Clip* other = Engine::S().curScene->Movie.get()->parent()->addChild(Clip::create("mcOtro"));
                     Engine::S().curScene = Engine::AddScene("CUARTO_OTRO", other, "");
                 },
                 true},
        HoldCase{"IdleOnlyWhileAMainFlowRuns",
                 [](FlowTest& f, Task& w) {
                     w.OnlyWhenIdle = true;
                     RunDoorFlow(f);
                 },
                 false},
        HoldCase{"IdleOnlyWhileAnAllowedMainFlowRuns",
                 [](FlowTest& f, Task& w) {
                     w.OnlyWhenIdle = true;
                     // The list is parted by semicolons, and the match is put second to show that
                     // entries after the first count too.
                     w.SetAllowedFriends("OTRO;MOUSECUARTOPRUEBA");
                     RunDoorFlow(f);
                 },
                 true},
        HoldCase{"BlockedByTheRunningFlow",
                 [](FlowTest& f, Task& w) {
                     w.SetBlockingFriends("MOUSECUARTOPRUEBA");
                     RunDoorFlow(f);
                 },
                 false},
        HoldCase{"BlockedByTheRunningFlowsItem",
                 [](FlowTest& f, Task& w) {
                     w.SetBlockingItems("LLAVE;PUERTA");
                     RunDoorFlow(f);
                 },
                 false},
        HoldCase{"BlockingListsWithoutARunningFlow",
                 [](FlowTest&, Task& w) {
                     // Both lists are compared with the running main flow; with none running there
                     // is nothing to match, so they hold nothing back.
                     w.SetBlockingFriends("MOUSECUARTOPRUEBA");
                     w.SetBlockingItems("PUERTA");
                 },
                 true},
        HoldCase{"DuringAChangeOfScene",
                 [](FlowTest&, Task& w) { Engine::S().SceneChangeTask = &w; },
                 false},
        HoldCase{"AForbiddenFlagIsHeld",
                 [](FlowTest&, Task& w) {
                     w.ForbiddenAction = "A_SALVO";
                     Engine::AddAction("A_SALVO");
                 },
                 false},
        HoldCase{"ARequiredFlagIsMissing", [](FlowTest&, Task& w) { w.RequiredAction = "PELIGRO"; }, false},
        HoldCase{"ADelayFlowIsQueued",
                 [](FlowTest& f, Task&) {
                     // The running door flow keeps the queued one waiting in FriendToLunch, so the
                     // slot is still taken when the watcher gets its turn.
                     RunDoorFlow(f);
                     Engine::S().FriendToLunch = Engine::FindItem("PUERTA")->Friends[0];
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Watchers, OfTwoWatchersThatHoldTheFirstFiresAndTheSecondOnlyInTheNextFrame) {
    Friend* other = delays->AddFriend("DELAY_OTRO");
    other->AddTask("OTRO", "TEST_CUE", "", Value(""), "START");
    Task* first = Watcher("V1", "HAVE_ACTION");
    Task* second = Watcher("V2", "HAVE_ACTION");
    second->FriendToLunch = "DELAY_OTRO";
    for (Task* w : {first, second}) {
        w->RequiredAction = "PELIGRO";
        // Free launches do not go through the single FriendToLunch slot, so the second watcher is
        // held back only because a firing ends the pass.
        w->DelayRunsFree = true;
    }
    Prepare();
    Arm(*first);
    Arm(*second);
    Pass();
    // The flag stays held after the first firing, which is what lets the second watcher fire one
    // pass later.
    Engine::AddAction("PELIGRO");
    Pass();
    EXPECT_FALSE(first->Waiting);
    EXPECT_TRUE(FlowScheduler::IsFreeFlowRunning(lose));
    EXPECT_TRUE(second->Waiting);
    EXPECT_FALSE(FlowScheduler::IsFreeFlowRunning(other));
    Pass();
    EXPECT_FALSE(second->Waiting);
    EXPECT_TRUE(FlowScheduler::IsFreeFlowRunning(other));
}

TEST_F(Watchers, CheckTaskEnableArmsItselfAndDropsItsFlags) {
    flow->AddTask("ARMAR", "CHECKTASK_ENABLE", "", Value(""), "INICIO");
    Prepare();
    Task* t = flow->FindTask("ARMAR");
    t->FireAction = "PERDIO";
    t->EnableAction = "ACTIVA";
    for (const char* flag : {"PERDIO", "ACTIVA"}) Engine::AddAction(flag);
    // Performed directly, without running the flow. The task turns into an armed watcher while its
    // State is already TASK_FINISHED.
    t->Perform();
    EXPECT_TRUE(t->Waiting);
    EXPECT_EQ(t->State, TASK_FINISHED);
    EXPECT_FALSE(Engine::HaveAction("PERDIO"));
    EXPECT_FALSE(Engine::HaveAction("ACTIVA"));
}

// ---------------------------------------------------------------------------------------------
// The countdown

class Timers : public Watchers {
protected:
    // A timer shown on a clip of the root with its text field.
    Task* Timer(int start) {
        Task* t = Watcher("T", "TIMER");
        t->TimerStart = start;
        ClipPtr clip = Clip::create("mcTimer");
        clip->addChild(Clip::createText("txtTimer"));
        timerClip = root->addChild(std::move(clip));
        // Starts hidden, so that a visible clip proves that arming showed it.
        timerClip->visible = false;
        t->mcTimer = timerClip->ref();
        return t;
    }
    std::string Shown() const { return timerClip->getChildByName("txtTimer")->textField()->text; }
    // Passes until the timer fires; its run count, or 0 after `limit` passes.
    int RunsUntilFired(Task& t, int limit = 400) {
        // The first pass counts as run 1, even when it is also the one that arms the timer. Call
        // it with the timer armed or its arm flag raised; otherwise Waiting is false after that
        // pass and the result is 1.
        for (int run = 1; run <= limit; ++run) {
            Pass();
            if (!t.Waiting) return run;
        }
        return 0;
    }
    Clip* timerClip = nullptr;
};

TEST_F(Timers, ATimerFromFourShowsItsCountAndFiresInItsHundredAndFourthRun) {
    Task* t = Timer(4);
    Prepare();
    Arm(*t);
    Pass();
    EXPECT_TRUE(timerClip->visible);
    EXPECT_EQ(Shown(), "00:04");
    EXPECT_TRUE(E().TimerRunning);
    // With the arming pass these make 26 runs, the length of one count. Four counts are 4 * 26 =
    // 104 runs, so 78 are left for the loop below.
    Passes(25);
    EXPECT_EQ(Shown(), "00:03");
    EXPECT_EQ(RunsUntilFired(*t) + 26, 104);
    EXPECT_FALSE(timerClip->visible);
    EXPECT_EQ(E().FriendToLunch, lose);
    EXPECT_TRUE(LoggedContaining("***************TIMER ALCANZADO :DELAY_VIGILA_T"));
}

TEST_F(Timers, AnEndFunctionReplacesTheLaunchAndTheStop) {
    Task* t = Timer(1);
    int called = 0;
    t->OnTimerEnd = [&](Task&) {
        ++called;
        return Value();
    };
    t->FireAction = "SE_ACABO";
    Prepare();
    FlowScheduler::InitTasks(flow);
    Arm(*t);
    EXPECT_EQ(RunsUntilFired(*t), 26);
    EXPECT_EQ(called, 1);
    // With OnTimerEnd set, the main flow goes on and nothing is queued, yet FireAction is still
    // raised.
    EXPECT_TRUE(Running(flow));
    EXPECT_EQ(E().FriendToLunch, nullptr);
    EXPECT_TRUE(Engine::HaveAction("SE_ACABO"));
}

TEST_F(Timers, AnIdleOnlyTimerCountsWhileAFlowRunsButFiresOnlyAfterIt) {
    Task* t = Timer(1);
    t->OnlyWhenIdle = true;
    Prepare();
    FlowScheduler::InitTasks(flow);
    Arm(*t);
    // The count reaches 0 in run 26 and stays there for the other 34 passes instead of going below
    // zero, while the running flow holds the firing back.
    Passes(60);
    EXPECT_TRUE(t->Waiting);
    EXPECT_EQ(t->TimerCounter, 0);
    flow->FindTask("INICIO")->Finish();
    Passes(2);  // the flow ends at the end of the second pass
    ASSERT_FALSE(Running(flow));
    // Watchers run before the flows, so the pass in which the flow ended still saw it running;
    // this is the first one that finds the game idle.
    Pass();
    EXPECT_TRUE(Fired(*t));
}

TEST_F(Timers, NoTimerCountsWhileADelayFlowIsQueuedOrInAnotherRoom) {
    Task* t = Timer(2);
    Prepare();
    Arm(*t);
    Pass();
    // TimerFrameCounter moves with every counting run, so it reveals even one stray run that
    // TimerCounter would not show until the count is complete.
    const int counter = t->TimerCounter, frames = t->TimerFrameCounter;
    // A main flow has to run here, or the flow queued on the next line would start and leave the
    // slot.
    FlowScheduler::InitTasks(flow);
    E().FriendToLunch = keyFlow;
    Passes(30);
    EXPECT_EQ(t->TimerCounter, counter);
    EXPECT_EQ(t->TimerFrameCounter, frames);
    E().FriendToLunch = nullptr;
    E().curScene = AddRoom("CUARTO_OTRO");
    Passes(30);
    EXPECT_EQ(t->TimerFrameCounter, frames);
    t->OnlyInOwnScene = false;
    Pass();
    EXPECT_EQ(t->TimerFrameCounter, frames + 1);
}

TEST_F(Timers, APauseFlagHoldsTheCountUntilTheTimerIsArmedAgain) {
    Task* t = Timer(3);
    t->PauseAction = "PAUSA";
    Prepare();
    Arm(*t);
    Passes(30);  // one count gone, four calls into the next
    ASSERT_EQ(t->TimerCounter, 2);
    Engine::AddAction("PAUSA");
    Pass();
    EXPECT_EQ(t->TimerState, "P");
    EXPECT_FALSE(Engine::HaveAction("PAUSA"));
    // Far more than the 26 runs of a count, so a pause that leaked would change TimerCounter.
    Passes(100);
    EXPECT_EQ(t->TimerCounter, 2);
    Arm(*t);
    Pass();
    EXPECT_EQ(t->TimerState, "E");
    EXPECT_EQ(t->TimerCounter, 2);  // goes on from its count
    // The 31 are the 30 passes before the pause and the pass that armed the timer again; the pause
    // pass and the 100 held ones add nothing. That leaves 78 - 31 = 47 runs.
    EXPECT_EQ(RunsUntilFired(*t) + 31, 3 * 26);  // 31 counting calls so far
}

TEST_F(Timers, DisarmingStopsAndHidesTheTimerAndAStoppedTimerHasNothingToStop) {
    Task* t = Timer(3);
    Prepare();
    // The timer was never armed, so the disarm flag leads only to the log line below.
    Engine::AddAction(t->DisableAction);
    EXPECT_TRUE(LoggedLine("No está corriendo el timer ... no se tiene que deshabilitar nada, se invoco de Engine!!!!"));
    Arm(*t);
    Pass();
    ASSERT_TRUE(timerClip->visible);
    // No pass follows: the stop, the hiding and the clearing of TimerTask all happen within this
    // call.
    Engine::AddAction(t->DisableAction);
    EXPECT_FALSE(t->Waiting);
    EXPECT_EQ(t->TimerState, "S");
    EXPECT_FALSE(timerClip->visible);
    EXPECT_EQ(E().TimerTask, nullptr);
}

TEST(TimerText, MinutesAndSecondsWithTwoDigitsEach) {
    struct Row {
        int count;
        const char* shown;
    };
    // A count of 75 is one minute and 15 seconds, shown as 01:15. Two digits are a minimum: 6000
    // is 100 minutes and keeps all three.
    for (const Row& r : {Row{4, "00:04"}, Row{75, "01:15"}, Row{0, "00:00"}, Row{599, "09:59"}, Row{6000, "100:00"}}) {
        // Built without a flow or an engine fixture, as the text depends on TimerCounter alone.
        Task t("T", "EVENT", "TIMER", Value(""), nullptr, "");
        t.TimerCounter = r.count;
        EXPECT_EQ(t.TimerText(), r.shown) << r.count;
    }
}

}  // namespace
}  // namespace wag
