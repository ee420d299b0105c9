// Closing the application: the phone application refuses, the desktop window ends the program,
// saving first as the pause menu's exit button would.
#include "engine/BackKey.h"
#include "engine/Lifecycle.h"
#include "engine/Pause.h"
#include "LifecycleFixture.h"

namespace wag::test {
namespace {

// Sends the exit event to a running game and checks how many steps and saves pass before the
// application asks to quit. A counting stub replaces the save service once the base set-up has
// installed the services, and failSaves makes it report failure. Closing during play first goes
// through the pause and its menu, while a state with nothing to save quits inside the event
// itself, without a step.
class ClosingTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        Engine::Services().SaveGame = [this](const std::string&) {
            ++saves;
            // A failed save returns before the marks below, so NewVersionSaved and AutoSaveDue
            // keep telling that a save is due.
            if (failSaves) return 2;
            E().NewVersionSaved = E().NewVersion;
            E().AutoSaveDue = false;
            return 0;
        };
    }
    bool Exited() { return services->application.exitRequested(); }
    // Steps until the game quits, at most `limit`; the steps taken.
    int StepsToExit(int limit) {
        // Steps before it asks, so 1 is the smallest count; -1 means the limit ran out.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (Exited()) return i;
        }
        return -1;
    }

    int saves = 0;
    bool failSaves = false;
};

TEST_F(ClosingTest, ClosingDuringPlaySavesThenQuits) {
    EXPECT_TRUE(stage->lifecycle(EventType::Exiting)) << "the exit is refused at first";
    EXPECT_EQ(CountLogged("onApplicationExiting!!!!!!!!!!!!!"), 1);
    EXPECT_FALSE(Exited());
    const int steps = StepsToExit(20);
    EXPECT_EQ(steps, 6) << "pause, three pause steps, the notice, the save";
    EXPECT_EQ(saves, 1);
}

TEST_F(ClosingTest, ClosingWithThePauseMenuOpenSavesThenQuits) {
    ASSERT_TRUE(stage->back());
    Step(4);
    ASSERT_EQ(E().PauseStep, 3);
    stage->lifecycle(EventType::Exiting);
    // The pause took four of the six steps already, which leaves the notice and the save.
    EXPECT_EQ(StepsToExit(20), 2);
    EXPECT_EQ(saves, 1);
}

TEST_F(ClosingTest, ClosingQuitsAtOnceWhenThereIsNothingToSave) {
    struct Case {
        const char* what;
        void (*set)(EngineState&);
    } cases[] = {
        {"automatic save off", [](EngineState& e) { e.AutoSave = false; }},
        {"no local storage", [](EngineState& e) { e.LocalStorageEnabled = false; }},
        {"menu screens", [](EngineState& e) { e.GameState = GAME_STATE_MENU; }},
        {"after the end", [](EngineState& e) { e.GameOver = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One engine serves the four cases, so the last case's exit and settings are undone before
        // the next one is set.
        services->application.exitWanted = false;
        E().AutoSave = E().LocalStorageEnabled = true;
        E().GameState = GAME_STATE_PLAYING;
        E().GameOver = false;
        c.set(E());
        stage->lifecycle(EventType::Exiting);
        EXPECT_TRUE(Exited());
        EXPECT_EQ(saves, 0);
    }
}

TEST_F(ClosingTest, ClosingUnderTheTestPauseQuitsAtOnce) {
    Pause::OnPauseGameClick();
    Step(4);
    stage->lifecycle(EventType::Exiting);
    EXPECT_TRUE(Exited()) << "no menu to save from";
    EXPECT_EQ(saves, 0);
}

TEST_F(ClosingTest, ASaveThatKeepsFailingStillLetsTheWindowClose) {
    failSaves = true;
    stage->lifecycle(EventType::Exiting);
    // StepsToExit gives -1 when the game never quits, so any positive count will do.
    EXPECT_GT(StepsToExit(30), 0);
    EXPECT_EQ(saves, BackKey::MAX_SAVE_TRIES);
}

TEST_F(ClosingTest, ClosingWhileASaveRunsQuitsWhenItEnds) {
    ASSERT_TRUE(stage->back());
    Step(4);
    BackKey::SaveFromMenu(false);
    Step();
    stage->lifecycle(EventType::Exiting);
    EXPECT_EQ(StepsToExit(5), 1);
    // Still one save: closing waits for the running one and starts no second.
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace wag::test
