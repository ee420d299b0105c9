// The back key and the pause menu's requests, frame by frame.
#include "engine/BackKey.h"
#include "engine/Pause.h"
#include "LifecycleFixture.h"

namespace wag::test {
namespace {

// Drives the back key and the menu requests through the stage or directly through BackKey, then
// counts steps to see in which frame each effect appears. A press only sets BackPressed; the
// following Step acts on it, opening the pause over several steps or closing it in one. Saving
// from the menu adds a step for the notice to be drawn before the save service is called. Tests
// that act on an open menu call PauseFully first, and most replace the save service or the menu
// hooks with counters.
class BackKeyTest : public LifecycleTest {
protected:
    // The game paused with its menu clickable.
    void PauseFully() {
        ASSERT_TRUE(stage->back());
        // One step for the immediate part and three pause steps. The assertions here leave only
        // this helper when they fail, not the calling test.
        Step(4);
        ASSERT_EQ(E().PauseStep, 3);
    }
    // A fresh event for each call, so that a defaultPrevented seen afterwards was set by the
    // handler under test.
    Event BackEvent() {
        Event ev;
        ev.type = EventType::Back;
        return ev;
    }
};

// What must hold after one Step; the rows are checked in order.
struct FrameState {
    int pauseStep;
    int gameState;
    double stageRate;
    bool menuClickable;
};

TEST_F(BackKeyTest, ABackPressPausesOverThreeStepsAndASecondOneResumes) {
    E().NewVersion = 40;
    ASSERT_TRUE(stage->back()) << "the back key is swallowed during play";
    EXPECT_TRUE(E().BackPressed);
    const FrameState frames[] = {
        {0, GAME_STATE_PAUSED, kRate, false},  // the immediate part: menu up, not clickable yet
        {1, GAME_STATE_PAUSED, kRate, false},
        {2, GAME_STATE_PAUSED, kRate, false},
        {3, GAME_STATE_PAUSED, 1, true},  // open: clickable, 1 frame per second
        {3, GAME_STATE_PAUSED, 1, true},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        Step();
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(E().PauseStep, frames[i].pauseStep);
        EXPECT_EQ(E().GameState, frames[i].gameState);
        EXPECT_EQ(stage->frameRate(), frames[i].stageRate);
        EXPECT_TRUE(exitMenu->visible);
        EXPECT_EQ(exitMenu->mouseEnabled, frames[i].menuClickable);
        EXPECT_FALSE(sceneClip->mouseEnabled);
    }
    EXPECT_EQ(E().NewVersion, 40) << "no game time passes while paused";
    EXPECT_EQ(CountLogged("-----------JUEGO PAUSADO!!!!!!!!!!!!!!!!!!!!!!!!!!"), 1);
    EXPECT_FALSE(E().OpeningExitMenu);

    // At 1 frame a second the resume could take a whole second to begin, so the press itself
    // restores the rate before any step runs.
    ASSERT_TRUE(stage->back());
    EXPECT_EQ(stage->frameRate(), kRate) << "the closing does not wait on the paused rate";
    Step();
    EXPECT_EQ(E().GameState, GAME_STATE_PLAYING);
    EXPECT_FALSE(exitMenu->visible);
    EXPECT_TRUE(sceneClip->mouseEnabled);
    EXPECT_EQ(CountLogged("/////TERMINO RESTARTGAME*****"), 1);
    // The step that resumes does not count as play. The counter stands at 40 until this one makes
    // it 41.
    Step();
    EXPECT_EQ(E().NewVersion, 41) << "play goes on the step after the resume";
}

// The presses fall at pause steps 0, 1 and 2. None may leave a request behind, or the menu would
// close as soon as it had opened.
TEST_F(BackKeyTest, BackPressesWhileThePauseOpensAreDropped) {
    ASSERT_TRUE(stage->back());
    Step();
    for (int i = 0; i < 3; ++i) {
        stage->back();
        EXPECT_FALSE(E().BackPressed);
        Step();
    }
    EXPECT_EQ(E().GameState, GAME_STATE_PAUSED);
    EXPECT_EQ(E().PauseStep, 3);
    EXPECT_EQ(CountLogged("sale de HandleBackPressed por  1"), 3);
}

TEST_F(BackKeyTest, AQuickSecondPressHoldsTheKeyUntilItsRelease) {
    // Moves the clock well away from its start, so the first press is not taken for a quick
    // repeat.
    services->clock.advance(1000);
    Event down1 = BackEvent();
    BackKey::OnBackKeyDown(down1);
    EXPECT_TRUE(down1.defaultPrevented);
    EXPECT_TRUE(E().BackPressed) << "the first press asks at once";
    // No step runs here to consume the request, so it is cleared by hand; otherwise the second
    // press could not be told apart from the first.
    E().BackPressed = false;

    services->clock.advance(50);
    Event down2 = BackEvent();
    BackKey::OnBackKeyDown(down2);
    EXPECT_TRUE(E().BackKeyHeld);
    EXPECT_FALSE(E().BackPressed) << "a press 50 ms after the last one only holds";
    EXPECT_DOUBLE_EQ(root->alpha, 0.5);

    Event up = BackEvent();
    BackKey::OnBackKeyUp(up);
    EXPECT_TRUE(up.defaultPrevented);
    EXPECT_TRUE(E().BackPressed) << "the release asks once more";
    EXPECT_FALSE(E().BackKeyHeld);
    EXPECT_DOUBLE_EQ(root->alpha, 1);
    EXPECT_EQ(CountLogged("Presiono tecla BACK!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"), 2);
}

// Here the quick press comes through the stage and not through the separate down and up handlers,
// so press and release have to be settled within the one call.
TEST_F(BackKeyTest, APlatformPressThatHoldsIsItsOwnRelease) {
    services->clock.advance(1000);
    stage->back();
    E().BackPressed = false;
    services->clock.advance(30);
    EXPECT_TRUE(stage->back());
    EXPECT_TRUE(E().BackPressed);
    EXPECT_FALSE(E().BackKeyHeld) << "the platform gives no release: the root must not stay dimmed";
    EXPECT_DOUBLE_EQ(root->alpha, 1);
}

// The result of back() says whether the key was swallowed. An advert swallows it without asking
// for a pause, while after the end it is passed on.
TEST_F(BackKeyTest, TheKeyIsSwallowedDuringAnAdvertAndLeftAloneAfterTheEnd) {
    E().ShowingAd = true;
    EXPECT_TRUE(stage->back());
    EXPECT_FALSE(E().BackPressed) << "an advert ignores the key";
    E().ShowingAd = false;
    E().GameOver = true;
    EXPECT_FALSE(stage->back()) << "after the end the platform's own back action runs";
    EXPECT_FALSE(E().BackPressed);
}

TEST_F(BackKeyTest, LeavingTheApplicationPausesOnceEvenWithTheMenuUp) {
    stage->lifecycle(EventType::Deactivate);
    EXPECT_TRUE(E().BackPressed);
    Step();
    EXPECT_EQ(E().GameState, GAME_STATE_PAUSED);
    Step(3);
    ASSERT_EQ(E().PauseStep, 3);

    // Leaving again with the menu open must not count as a back press, since that would resume the
    // game while the player is away.
    stage->lifecycle(EventType::Deactivate);
    EXPECT_FALSE(E().AppDeactivate);
    EXPECT_FALSE(E().BackPressed) << "the menu already shows: no second request";
    Step(2);
    EXPECT_EQ(E().GameState, GAME_STATE_PAUSED);
    EXPECT_EQ(CountLogged("--------Se desactiva la aplicacion!!!!!!!!!!!!!!!!"), 2);
}

// The save flag outlives the resume by one step. The last check shows that this does not lead to a
// second save.
TEST_F(BackKeyTest, ASaveAndResumeKeepsTheSaveFlagForOneMoreStep) {
    PauseFully();
    int saves = 0;
    Engine::Services().SaveGame = [&](const std::string& slot) {
        EXPECT_EQ(slot, "Player1");
        ++saves;
        // Stands in for what a successful save does to the step counter.
        E().NewVersionSaved = E().NewVersion;
        return 0;
    };
    BackKey::SaveFromMenu(false);
    EXPECT_EQ(stage->frameRate(), kRate) << "the save runs at the start rate";
    Step();
    EXPECT_EQ(saves, 0) << "one step for the notice to be drawn";
    EXPECT_EQ(E().SaveWaitFrames, 1);
    Step();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(E().GameState, GAME_STATE_PLAYING);
    EXPECT_FALSE(exitMenu->visible);
    EXPECT_TRUE(E().SavingFromExitMenu);
    const int steps = E().NewVersion;
    Step();
    EXPECT_FALSE(E().SavingFromExitMenu);
    EXPECT_EQ(E().NewVersion, steps + 1);
    EXPECT_EQ(saves, 1);
}

TEST_F(BackKeyTest, SaveAndExitEndsTheApplication) {
    PauseFully();
    BackKey::SaveFromMenu(true);
    // One step for the notice and one for the save, which then ends the application.
    Step(2);
    EXPECT_TRUE(services->application.exitRequested());
    EXPECT_TRUE(E().FrameHandlers.empty()) << "no game step runs after the exit";
}

TEST_F(BackKeyTest, AFailingSaveIsTriedABoundedNumberOfTimesThenTheMenuComesBack) {
    PauseFully();
    int saves = 0;
    Engine::Services().SaveGame = [&](const std::string&) {
        ++saves;
        return 2;
    };
    bool buttonsShown = false;
    E().Life.Hooks.ShowMenuButtons = [&](Clip&, bool show) { buttonsShown = show; };
    // No hook for removal is set, so the count does not go down: 2 at the end means a single new
    // attachment.
    int listening = 1;  // attached when the menu opened, taken away by the save request
    E().Life.Hooks.AddExitListeners = [&](Clip&) { ++listening; };
    int failedShown = 0;
    E().Life.Hooks.ShowSaveFailed = [&](Clip&) { ++failedShown; };
    BackKey::SaveFromMenu(true);
    // One step for the notice, then the tries, then five spare steps in which a further try would
    // show up in the count.
    Step(1 + BackKey::MAX_SAVE_TRIES + 5);
    EXPECT_EQ(saves, BackKey::MAX_SAVE_TRIES);
    EXPECT_EQ(CountLogged("3.b"), BackKey::MAX_SAVE_TRIES);
    EXPECT_EQ(CountLogged("no se pudo guardar la partida"), 1);
    EXPECT_FALSE(E().SavingFromExitMenu);
    // Clearing this matters as much as ending the save: a later successful save from the menu must
    // not quit the game on an old request.
    EXPECT_FALSE(E().QuitAfterSave);
    EXPECT_FALSE(services->application.exitRequested()) << "a save that failed does not quit";
    EXPECT_TRUE(exitMenu->visible);
    EXPECT_TRUE(exitMenu->mouseEnabled) << "the menu is the player's again";
    EXPECT_TRUE(buttonsShown);
    EXPECT_EQ(listening, 2) << "the listeners that the save request took away are attached again";
    EXPECT_EQ(failedShown, 1) << "the notice says once that the save failed";
    EXPECT_EQ(stage->frameRate(), 1);

    ASSERT_TRUE(stage->back());
    Step();
    EXPECT_EQ(E().GameState, GAME_STATE_PLAYING) << "continue still works";
}

TEST_F(BackKeyTest, ExitButtonSavesFirstOnlyWhenAutoSaveIsOnDuringPlay) {
    PauseFully();
    E().AutoSave = false;
    // With automatic saving off the exit is immediate, before any step has run.
    BackKey::ExitFromMenu();
    EXPECT_TRUE(services->application.exitRequested());
    EXPECT_FALSE(E().SavingFromExitMenu);

    // The same application object serves the second half, so its earlier exit request has to be
    // taken back.
    services->application.exitWanted = false;
    E().AutoSave = true;
    BackKey::ExitFromMenu();
    EXPECT_FALSE(services->application.exitRequested());
    EXPECT_TRUE(E().SavingFromExitMenu);
    EXPECT_TRUE(E().QuitAfterSave);
    // The exit now waits for the same two steps as a save and exit.
    Step(2);
    EXPECT_TRUE(services->application.exitRequested());
}

// The menu step before the game starts: opening takes two steps, closing one.
TEST_F(BackKeyTest, TheMenuStepOpensAndClosesTheExitMenuBeforeTheGameStarts) {
    E().Started = false;
    E().GameState = GAME_STATE_MENU;
    // Takes the game step off the clips, so that the menu step attached next is the only one to
    // handle the request.
    for (auto& a : E().FrameHandlers) a.clip->removeEventListener(a.id);  // no game frame yet
    BackKey::AttachMenuStep();
    BackKey::HandleBackPressed();
    BackKey::HandleBackPressed();  // a pending request drops the new one
    EXPECT_EQ(E().BackStep, 0);
    // The first step shows the menu and the second finishes the opening and drops the rate to 1
    // frame a second.
    Step();
    EXPECT_TRUE(exitMenu->visible);
    EXPECT_TRUE(E().OpeningExitMenu);
    EXPECT_EQ(stage->frameRate(), kRate);
    Step();
    EXPECT_FALSE(E().OpeningExitMenu);
    EXPECT_FALSE(E().BackPressed);
    EXPECT_EQ(stage->frameRate(), 1);

    // The closing request raises the rate at once, so the single closing step follows without the
    // slow frame.
    BackKey::HandleBackPressed();
    EXPECT_EQ(stage->frameRate(), kRate);
    Step();
    EXPECT_FALSE(exitMenu->visible);
    EXPECT_FALSE(E().ClosingExitMenu);
    EXPECT_FALSE(E().BackPressed);
}

}  // namespace
}  // namespace wag::test
