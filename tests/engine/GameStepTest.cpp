// The game step after loading: its sub-steps in order, the places where it ends early, the
// counters it advances and the automatic-save check.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "EngineFixture.h"
#include "tasks/Friend.h"

namespace wag {
namespace {

// Replaces the engine's services with recorders, so a test reads from calls which sub-steps ran
// and in what order. SetUp leaves the engine just past loading and in play, with a conversation
// window present and the exit menu hidden; each test then changes what it needs. The plain fields
// decide what the recorded services answer. The members are public because the table rows reach
// them through a GameStep& from outside the class.
class GameStep : public test::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        EngineState& e = E();
        e.LoadStep = e.LOAD_STEPS + 1;  // loading is over
        e.MapScene = 1;                 // past the (no) scenes
        e.GameState = GAME_STATE_PLAYING;
        e.DialogWindow = Child(*root, "mcDialogWindow")->ref();
        exitMenu = Child(*root, "mcExit");
        exitMenu->visible = false;
        EngineServices& s = Engine::Services();
        auto rec = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        s.CheckAppDeactivate = rec("CheckAppDeactivate");
        s.ControlBackPressedMobile = [this] {
            calls.push_back("ControlBackPressedMobile");
            return backAnswer;
        };
        s.CreateDialogManager = rec("CreateDialogManager");
        s.DialogCancel = rec("DialogCancel");
        s.DialogTimerTick = rec("DialogTimerTick");
        s.HandleBackPressed = rec("HandleBackPressed");
        s.ProcessWalking = rec("ProcessWalking");
        s.BeforePerform = rec("BeforePerform");
        s.ProcessCursor = rec("ProcessCursor");
        // Recorded before the engine is stopped, so ProcessFlows itself still appears in the list
        // of a step that ends there.
        s.ProcessFlows = [this] {
            calls.push_back("ProcessFlows");
            if (stopInFlows) E().GameOver = true;
        };
        s.ProcessDialogManager = rec("ProcessDialogManager");
        s.ProcessPopUpTimeout = rec("ProcessPopUpTimeout");
        s.ProcessTips = rec("ProcessTips");
        s.RefreshHeads = rec("RefreshHeads");
        s.RefreshDisguises = [this](Scene&, const std::string& event) { calls.push_back("RefreshDisguises " + event); };
        s.CheckVisibility = rec("CheckVisibility");
        s.ProcessMinigames = rec("ProcessMinigames");
        s.AfterPerform = rec("AfterPerform");
        s.KeyIsDown = [this](int code) { return code == 27 && escapeDown; };
    }
    // One step takes an enter-frame call followed by an exit-frame call. calls is emptied first
    // and returned as a copy, so the result holds this step alone, while calls itself can still be
    // read until the next one.
    std::vector<std::string> Step() {
        calls.clear();
        Engine::OnEnterFrame();
        Engine::OnExitFrame();
        return calls;
    }

    std::vector<std::string> calls;
    // What the pause sequence answers: 0 lets the step go on; 1, 2 and 3 end it before the counter
    // advances, 2 with a log line for a failed save.
    int backAnswer = 0;
    bool stopInFlows = false;
    bool escapeDown = false;
    Clip* exitMenu = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(GameStep, RunsItsSubStepsInOrder) {
    MakeScene("CUARTO_HALL");
    // MakeScene adds a scene, so the value 1 from SetUp would mean its walk grid is still to come;
    // one past the last scene is now 2.
    E().MapScene = 2;
    E().CheckVisibilityEnterFrame = true;
    const Calls first{"CheckAppDeactivate", "ControlBackPressedMobile", "CreateDialogManager", "ProcessWalking",
                      "BeforePerform",      "ProcessCursor",            "ProcessFlows",        "ProcessDialogManager",
                      "ProcessPopUpTimeout", "ProcessTips",             "RefreshHeads",        "RefreshDisguises AFTER_PERFORM",
                      "CheckVisibility",    "ProcessMinigames",         "AfterPerform"};
    EXPECT_EQ(Step(), first);
    EXPECT_FALSE(E().CheckVisibilityEnterFrame);
    EXPECT_EQ(E().NewVersion, 1);
    // Later steps: the dialogue manager exists, no pass was asked for, and a running main flow
    // keeps the pointer feedback away.
    Friend flow("MOUSE");
    // Of the 15 calls in the first step, 12 remain: CreateDialogManager and CheckVisibility are
    // done with, and ProcessCursor is held back by this flow.
    E().curFlowFriend = &flow;
    const Calls later{"CheckAppDeactivate", "ControlBackPressedMobile", "ProcessWalking", "BeforePerform",
                      "ProcessFlows",       "ProcessDialogManager",     "ProcessPopUpTimeout", "ProcessTips",
                      "RefreshHeads",       "RefreshDisguises AFTER_PERFORM", "ProcessMinigames", "AfterPerform"};
    EXPECT_EQ(Step(), later);
    EXPECT_EQ(E().NewVersion, 2);
}

// One enter-frame call pays for one step. The two extra exit-frame calls find none waiting, so
// they run no service and do not advance NewVersion.
TEST_F(GameStep, RunsOnlyAfterAnEnterFrame) {
    Step();
    calls.clear();
    Engine::OnExitFrame();
    Engine::OnExitFrame();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(E().NewVersion, 1);
}

struct EarlyEndRow {
    const char* what;
    std::function<void(GameStep&)> arrange;
    Calls calls;   // the sub-steps that ran
    // The counter after the step. A 1 does not mean the step ran to its end: it has already
    // advanced when the flows stop the engine.
    int newVersion;
};

class EarlyEnds : public GameStep, public ::testing::WithParamInterface<EarlyEndRow> {};

TEST_P(EarlyEnds, SkipTheRestOfTheStep) {
    GetParam().arrange(*this);
    Engine::Services().CreateDialogManager = [] {};
    E().FirstFrame = false;
    EXPECT_EQ(Step(), GetParam().calls) << GetParam().what;
    EXPECT_EQ(E().NewVersion, GetParam().newVersion) << GetParam().what;
}

// The play part of a step in this setting: no scene exists, so RefreshDisguises, whose service
// takes one, is absent, and no CheckVisibility pass was asked for.
const Calls kPlay{"ProcessWalking",       "BeforePerform",       "ProcessCursor", "ProcessFlows",
                  "ProcessDialogManager", "ProcessPopUpTimeout", "ProcessTips",   "RefreshHeads",
                  "ProcessMinigames",     "AfterPerform"};

// head comes by value, so the caller's list stays as it was. One call in front of the ten of kPlay
// gives eleven entries.
Calls Then(Calls head, const Calls& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlyEnds,
    ::testing::Values(
        EarlyEndRow{"the exit menu shows in the menu state",
                    [](GameStep& t) {
                        t.E().GameState = GAME_STATE_MENU;
                        t.exitMenu->visible = true;
                    },
                    {}, 0},
        EarlyEndRow{"the exit menu shows during play",
                    [](GameStep& t) { t.exitMenu->visible = true; },
                    Then({"CheckAppDeactivate", "ControlBackPressedMobile"}, kPlay), 1},
        EarlyEndRow{"the start button shows",
                    [](GameStep& t) { t.Child(*t.root, "mcComenzar"); }, {}, 0},
        EarlyEndRow{"no conversation window",
                    [](GameStep& t) { t.E().DialogWindow = ClipRef(); }, {"CheckAppDeactivate"}, 0},
        EarlyEndRow{"the menu state skips the pause sequence",
                    [](GameStep& t) { t.E().GameState = GAME_STATE_MENU; },
                    Then({"CheckAppDeactivate"}, kPlay), 1},
        EarlyEndRow{"the pause sequence handled a frame",
                    [](GameStep& t) { t.backAnswer = 3; }, {"CheckAppDeactivate", "ControlBackPressedMobile"}, 0},
        EarlyEndRow{"the application quits",
                    [](GameStep& t) { t.backAnswer = 1; }, {"CheckAppDeactivate", "ControlBackPressedMobile"}, 0},
        EarlyEndRow{"a continued game skips the window and pause checks while it loads",
                    [](GameStep& t) {
                        // LoadStep 13 takes back the finished loading of SetUp, so no play
                        // sub-step runs and NewVersion stays 0. The last row has the same step
                        // without ContinueGame and does call ControlBackPressedMobile.
                        t.E().ContinueGame = true;
                        t.E().DialogWindow = ClipRef();
                        t.E().LoadStep = 13;
                    },
                    {"CheckAppDeactivate"}, 0},
        EarlyEndRow{"the engine stopped in the flows",
                    [](GameStep& t) { t.stopInFlows = true; },
                    {"CheckAppDeactivate", "ControlBackPressedMobile", "ProcessWalking", "BeforePerform",
                     "ProcessCursor", "ProcessFlows"},
                    1},
        EarlyEndRow{"only the minigames run",
                    [](GameStep& t) { t.E().JustProcessMiniGames = true; },
                    {"CheckAppDeactivate", "ControlBackPressedMobile", "ProcessMinigames"}, 1},
        EarlyEndRow{"the loader still has steps",
                    [](GameStep& t) { t.E().LoadStep = 13; },
                    {"CheckAppDeactivate", "ControlBackPressedMobile"}, 0}));

TEST_F(GameStep, ASaveThatFailedFromTheExitMenuLogsAndEnds) {
    backAnswer = 2;
    Step();
    EXPECT_EQ(Logged(), std::vector<std::string>{"3.b"});
    EXPECT_EQ(E().NewVersion, 0);
}

TEST_F(GameStep, EscapeCancelsARunningConversationUnlessLocked) {
    Task talk("HABLAR", "TALK", "", Value("B1"), nullptr, "");
    E().DialogTask = &talk;
    escapeDown = true;
    Calls got = Step();
    EXPECT_EQ(std::count(got.begin(), got.end(), "DialogCancel"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "DialogTimerTick"), 1);
    // The key stays down throughout, so the lock alone accounts for the missing DialogCancel.
    E().DialogsLocked = true;
    got = Step();
    EXPECT_EQ(std::count(got.begin(), got.end(), "DialogCancel"), 0);
    E().DialogsLocked = false;
    E().DialogTask = nullptr;
    got = Step();
    EXPECT_EQ(std::count(got.begin(), got.end(), "DialogCancel"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "DialogTimerTick"), 0);
}

TEST_F(GameStep, PopupAndDelayCountersStopAtTheirLimits) {
    Task panel("P", "PANEL", "", Value("x"), nullptr, "");
    Friend delayed("DELAY_X");
    // curDelay and curDelayFreeFlow are limits and the Texto fields count towards them, as
    // curFramesDelay does towards TotalFramesDelay. After one step the three counters read 1, 1
    // and 1; after four they read 2, 1 and 2, each held at its limit.
    E().curDelay = 2;
    E().curDelayTexto = 0;
    E().curDelayFreeFlow = 1;
    E().curDelayTextoFreeFlow = 0;
    E().PanelTask = &panel;
    E().PanelTaskFreeFlow = &panel;
    E().FriendToLunch = &delayed;
    E().TotalFramesDelay = 2;
    Step();
    EXPECT_EQ(E().curDelayTexto, 1);
    EXPECT_EQ(E().curDelayTextoFreeFlow, 1);
    EXPECT_EQ(E().curFramesDelay, 1);
    for (int k = 0; k < 3; ++k) Step();
    EXPECT_EQ(E().curDelayTexto, 2);
    EXPECT_EQ(E().curDelayTextoFreeFlow, 1);
    EXPECT_EQ(E().curFramesDelay, 2);
    // A running conversation drives its own timer instead of the popup counters.
    Task talk("HABLAR", "TALK", "", Value("B1"), nullptr, "");
    E().DialogTask = &talk;
    // PanelTask is still set and 0 is below the limit of 2, so without the conversation this step
    // would count to 1.
    E().curDelayTexto = 0;
    Step();
    EXPECT_EQ(E().curDelayTexto, 0);
}

// The automatic save: seconds of play from frames with a fixed divisor.
class AutoSave : public GameStep {
protected:
    void SetUp() override {
        GameStep::SetUp();
        E().LocalStorageEnabled = true;
        E().FirstFrame = false;
    }
    // Steps until the save becomes due; the counter value then, or -1 when it never does.
    int FramesUntilDue(int limit) {
        // The step that makes the save due does not advance NewVersion, so the value returned is
        // the one the check saw.
        for (int k = 0; k < limit; ++k) {
            Step();
            if (E().AutoSaveDue) return E().NewVersion;
        }
        return -1;
    }
};

struct AutoSaveRow {
    const char* what;
    bool isApp;
    int mainFlow;  // 0 none, 1 a main flow runs
    bool freeFlow;
    bool timer;
    int dueAt;  // NewVersion when the save becomes due, -1 never within the limit
};

class AutoSaveCases : public AutoSave, public ::testing::WithParamInterface<AutoSaveRow> {};

TEST_P(AutoSaveCases, BecomesDueWhenTheWayIsClear) {
    const AutoSaveRow& r = GetParam();
    // Chooses the divisor that turns frames into seconds: 20 in an installed application, 25
    // elsewhere.
    Main::S().IsApp = r.isApp;
    Friend main("MOUSE"), free("DELAY");
    if (r.mainFlow) E().curFlowFriend = &main;
    if (r.freeFlow) E().FreeFlows.Add(&free);
    E().TimerRunning = r.timer;
    // Starting at 5,000 shortens the run. With 5,000 steps the checks see the values 5,000 to
    // 9,999, which covers the latest due value, 9,001.
    E().NewVersion = 5000;
    E().NewVersionSaved = 0;
    EXPECT_EQ(FramesUntilDue(5000), r.dueAt) << r.what;
    if (r.dueAt >= 0) {
        EXPECT_EQ(calls.back(), "HandleBackPressed") << r.what;
    }
}

// 6,000 / 20 and 7,500 / 25 are both 300 seconds, and reaching 300 is enough. The 360 seconds must
// be passed: 7,200 / 20 and 9,000 / 25 give exactly 360 and still wait, so the save comes at 7,201
// and 9,001.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSaveCases,
    ::testing::Values(
        // 300 seconds: 6,000 frames in an installed application, 7,500 elsewhere.
        AutoSaveRow{"app", true, 0, false, false, 6000},
        AutoSaveRow{"web", false, 0, false, false, 7500},
        // A main flow holds it back by at most 60 seconds: past 360 seconds it goes ahead.
        AutoSaveRow{"app, main flow", true, 1, false, false, 7201},
        AutoSaveRow{"web, main flow", false, 1, false, false, 9001},
        // A free flow or an on-screen timer holds it back without limit.
        AutoSaveRow{"free flow", true, 0, true, false, -1},
        AutoSaveRow{"timer", true, 0, false, true, -1}));

TEST_F(AutoSave, TheStepInWhichItBecomesDueDoesNotCountAFrame) {
    // The check comes before the counter: this step sees 5,999 frames, just under 300 seconds, and
    // counts to 6,000; the next step sees 6,000, makes the save due and ends without counting.
    E().NewVersion = 5999;
    Step();
    EXPECT_EQ(E().NewVersion, 6000);
    EXPECT_FALSE(E().AutoSaveDue);
    const Calls due = Step();
    EXPECT_TRUE(E().AutoSaveDue);
    EXPECT_EQ(E().NewVersion, 6000);
    EXPECT_EQ(due.back(), "HandleBackPressed");
    // Once due it is not checked again; play goes on counting.
    Step();
    EXPECT_EQ(E().NewVersion, 6001);
}

TEST_F(AutoSave, AMainFlowThatEndsLetsTheWaitingSaveHappen) {
    Friend main("MOUSE");
    E().curFlowFriend = &main;
    // 6,500 frames are 325 seconds at 20 a second: past the 300 needed, but short of the 360 at
    // which a main flow no longer holds the save.
    E().NewVersion = 6500;
    Step();
    EXPECT_FALSE(E().AutoSaveDue);
    E().curFlowFriend = nullptr;
    Step();
    EXPECT_TRUE(E().AutoSaveDue);
}

struct SwitchRow {
    const char* what;
    std::function<void(EngineState&)> arrange;
};

class AutoSaveSwitches : public AutoSave, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(AutoSaveSwitches, KeepItFromBecomingDue) {
    GetParam().arrange(E());
    // This is 400 seconds even at 25 frames a second, past both limits, so only the row's switch
    // can hold the save back. The counter at 10,001 shows that the step itself was not cut short.
    E().NewVersion = 10000;
    Step();
    EXPECT_FALSE(E().AutoSaveDue) << GetParam().what;
    EXPECT_EQ(E().NewVersion, 10001);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSaveSwitches,
    ::testing::Values(SwitchRow{"no local storage", [](EngineState& e) { e.LocalStorageEnabled = false; }},
                      SwitchRow{"the player turned it off", [](EngineState& e) { e.AutoSave = false; }},
                      SwitchRow{"saving unsupported", [](EngineState& e) { e.SaveSupported = false; }},
                      SwitchRow{"permission setup runs", [](EngineState& e) { e.AutoSaveSetupRunning = true; }}));

TEST_F(AutoSave, WaitsWhileTheSharePanelShows) {
    Clip* share = Child(*root, "mcFacebookShare");
    E().NewVersion = 10000;
    Step();
    EXPECT_FALSE(E().AutoSaveDue);
    // Hiding is enough; the panel need not be removed.
    share->visible = false;
    Step();
    EXPECT_TRUE(E().AutoSaveDue);
}

}  // namespace
}  // namespace wag
