// The automatic save: due after five minutes of play counted in game steps, held off by flows and
// timers, carried out through the pause menu in its "saving" state.
#include "engine/BackKey.h"
#include "engine/Pause.h"
#include "LifecycleFixture.h"

namespace wag::test {
namespace {

// Follows the automatic save from the step where it falls due to the resumed game, and checks what
// delays it. Play time is the distance between the step counter NewVersion and NewVersionSaved, so
// PlayedFor sets that distance instead of running thousands of steps. SetUp replaces the save
// service with one that records the slot and updates the state as a successful save does, and it
// notes each time the menu buttons are shown or hidden. A due save sets AutoSaveDue and asks for
// the pause as a back press would; the pause menu then carries it out and resumes the game.
class AutoSaveTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        Engine::Services().SaveGame = [this](const std::string& slot) {
            saved.push_back(slot);
            // Moving NewVersionSaved up restarts the play clock, and clearing AutoSaveDue ends the
            // request. The test with a failing save does neither and returns 2 instead of 0.
            E().NewVersionSaved = E().NewVersion;
            E().AutoSaveDue = false;
            return 0;
        };
        E().Life.Hooks.ShowMenuButtons = [this](Clip&, bool show) { buttons.push_back(show); };
    }
    // Game steps played for a number of seconds of play.
    int StepsFor(double seconds) const { return static_cast<int>(seconds * (Main::S().IsApp ? 20 : 25)); }
    void PlayedFor(double seconds) { E().NewVersion = E().NewVersionSaved + StepsFor(seconds); }
    // A main or free flow that stays busy until finished by hand.
    Friend* BusyFlow(const std::string& name, bool free) {
        // Its task does not end by itself, so the flow lasts until the test calls FinishFlow.
        Friend* f = Flow(name);
        f->AddTask("ESPERA", "PRUEBA", "", Value(""), "START");
        Start(f, free);
        return f;
    }

    std::vector<std::string> saved;
    std::vector<bool> buttons;
};

// The parameter is Main's IsApp, which decides how many steps make a second.
class AutoSaveRateTest : public AutoSaveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoSaveRateTest, FallsDueAtFiveMinutesOfStepsAndSavesThroughThePauseMenu) {
    Main::S().IsApp = GetParam();
    // One step under the limit: the first Step leaves the save undue, and the second finds the
    // full count.
    E().NewVersion = E().NewVersionSaved + StepsFor(300) - 1;
    Step();
    EXPECT_FALSE(E().AutoSaveDue) << "one step short";
    Step();
    ASSERT_TRUE(E().AutoSaveDue);
    EXPECT_TRUE(E().BackPressed);
    // Kept to show later that the pause and the save added no game steps.
    const int steps = E().NewVersion;

    struct Frame {
        int pauseStep;
        bool saving;
        int waitFrames;
        bool notice;
    };
    // State expected after each Step. An ordinary pause drops to 1 frame a second at its third
    // step, but here the rate stays up, or the save would take seconds to get through its waiting
    // frame.
    const Frame frames[] = {
        {0, false, 0, false},  // the pause, menu buttons hidden
        {1, false, 0, false},
        {2, false, 0, false},
        {3, true, 0, true},  // third pause step: the save starts, at the game rate
        {3, true, 1, true},  // the notice gets drawn
    };
    Clip* notice = exitMenu->getChildByName("mcSaving");
    for (size_t i = 0; i < std::size(frames); ++i) {
        Step();
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(E().GameState, GAME_STATE_PAUSED);
        EXPECT_EQ(E().PauseStep, frames[i].pauseStep);
        EXPECT_EQ(E().SavingFromExitMenu, frames[i].saving);
        EXPECT_EQ(E().SaveWaitFrames, frames[i].waitFrames);
        EXPECT_EQ(notice->visible, frames[i].notice);
        EXPECT_EQ(stage->frameRate(), kRate);
        EXPECT_TRUE(saved.empty());
    }
    // The sixth step after falling due saves and resumes at once.
    Step();
    EXPECT_EQ(saved, std::vector<std::string>{"Player1"});
    EXPECT_EQ(E().GameState, GAME_STATE_PLAYING);
    EXPECT_FALSE(exitMenu->visible);
    EXPECT_FALSE(notice->visible);
    EXPECT_FALSE(E().AutoSaveDue);
    EXPECT_EQ(E().NewVersionSaved, steps);
    ASSERT_FALSE(buttons.empty());
    EXPECT_FALSE(buttons.front()) << "the menu opened without its buttons";
}

INSTANTIATE_TEST_SUITE_P(InstalledOrNot, AutoSaveRateTest, ::testing::Bool());

// The grace period runs to 300 + 60 = 360 seconds. At exactly 360 the flow still holds the save,
// and one step more lets it through.
TEST_F(AutoSaveTest, AMainFlowHoldsTheSaveUntilItEndsOrAMinuteAfter) {
    BusyFlow("LARGO", false);
    PlayedFor(300);
    Step();
    EXPECT_FALSE(E().AutoSaveDue) << "the main flow holds it";
    PlayedFor(360);
    Step();
    EXPECT_FALSE(E().AutoSaveDue) << "exactly 60 seconds over: still held";
    Step();
    EXPECT_TRUE(E().AutoSaveDue) << "more than a minute over";
}

TEST_F(AutoSaveTest, TheSaveIsTakenWhenTheMainFlowEnds) {
    BusyFlow("LARGO", false);
    // 320 seconds lie inside the grace minute, so only the end of the flow can release the save.
    PlayedFor(320);
    Step();
    EXPECT_FALSE(E().AutoSaveDue);
    FlowScheduler::FinishFlow();
    Step(2);
    EXPECT_TRUE(E().AutoSaveDue);
}

TEST_F(AutoSaveTest, AFreeFlowOrARunningTimerHoldsTheSaveAsLongAsItLasts) {
    Friend* free = BusyFlow("PARALELO", true);
    // Ten times the limit, far beyond the minute after which a main flow gives way. The holders
    // are then lifted one at a time, so each check has a single cause.
    PlayedFor(3000);
    Step();
    EXPECT_FALSE(E().AutoSaveDue) << "a free flow holds it however long";
    FlowScheduler::FinishFlow(free);
    E().TimerRunning = true;
    Step();
    EXPECT_FALSE(E().AutoSaveDue) << "so does a running timer";
    E().TimerRunning = false;
    Child(*root, "mcFacebookShare");
    Step();
    EXPECT_FALSE(E().AutoSaveDue) << "and the share panel";
    // Hiding the panel is enough; it may stay on the root.
    Pause::RootChild("mcFacebookShare")->visible = false;
    Step();
    EXPECT_TRUE(E().AutoSaveDue);
}

TEST_F(AutoSaveTest, NeverRunsWithoutLocalStorageOrWithTheSettingOff) {
    // Pointers to members let one loop turn off each setting in turn. All three are turned on
    // first, so only one is off at a time.
    for (auto off : {&EngineState::LocalStorageEnabled, &EngineState::AutoSave, &EngineState::SaveSupported}) {
        E().LocalStorageEnabled = E().AutoSave = E().SaveSupported = true;
        E().*off = false;
        PlayedFor(1000);
        Step();
        EXPECT_FALSE(E().AutoSaveDue);
    }
}

TEST_F(AutoSaveTest, EveryResumeStartsTheClockAgain) {
    // Below the limit, so the pause that follows comes from the back key and not from the
    // automatic save.
    PlayedFor(290);
    ASSERT_TRUE(stage->back());
    // Opening takes four steps, and a back press before that would be dropped.
    Step(4);
    ASSERT_TRUE(stage->back());
    Step();
    ASSERT_EQ(E().GameState, GAME_STATE_PLAYING);
    // Resuming moves the saved mark up although nothing was saved; without it, 310 seconds would
    // have made the save due.
    EXPECT_EQ(E().NewVersionSaved, E().NewVersion);
    E().NewVersion += StepsFor(20);
    Step();
    EXPECT_FALSE(E().AutoSaveDue) << "290 + 20 seconds, but only 20 since the resume";
}

TEST_F(AutoSaveTest, AFailingAutomaticSaveGivesThePauseMenuBack) {
    int tries = 0;
    Engine::Services().SaveGame = [&](const std::string&) {
        ++tries;
        return 2;
    };
    int listening = 0;
    E().Life.Hooks.AddExitListeners = [&](Clip&) { ++listening; };
    E().Life.Hooks.RemoveExitListeners = [&](Clip&) { --listening; };
    PlayedFor(300);
    // The first six steps cover falling due and the five frames up to the drawn notice. The tries
    // follow, and the last three steps would show a try beyond the limit.
    Step(2 + 4 + BackKey::MAX_SAVE_TRIES + 3);
    // The count starts at 0 and goes up and down with the hooks, so 1 means that each removal was
    // matched and the listeners were not attached twice.
    EXPECT_EQ(listening, 1) << "the menu listens again, once";
    EXPECT_EQ(tries, BackKey::MAX_SAVE_TRIES);
    // The request is dropped even though nothing was saved, so the menu is not sent straight into
    // another round of tries.
    EXPECT_FALSE(E().AutoSaveDue);
    EXPECT_FALSE(E().SavingFromExitMenu);
    EXPECT_FALSE(exitMenu->getChildByName("mcSaving")->visible);
    ASSERT_FALSE(buttons.empty());
    EXPECT_TRUE(buttons.back()) << "the buttons come back";
    EXPECT_TRUE(exitMenu->mouseEnabled);
    EXPECT_EQ(E().GameState, GAME_STATE_PAUSED);
}

}  // namespace
}  // namespace wag::test
