// The debug panel of a test build: the frame-rate buttons and their markers, the rate kept over
// a pause, the log buttons, the countdown's buttons, and a release build where none of it shows.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/EngineServices.h"
#include "engine/Pause.h"
#include "platform/Stage.h"
#include "shell/DebugLog.h"
#include "shell/DebugPanel.h"
#include "tasks/Task.h"

namespace wag::test {
namespace {

// Puts clips with the panel's names under a bare root, attaches DebugPanel to them and presses the
// buttons by sending click events. The results are read from the clips' visibility, the stage's
// and the engine's frame rates, the log and stubbed services. SetUp makes the clips but leaves
// Attach to each test, so that a test can first set what Attach depends on, such as TestVersion.
const int kRates[] = {1, 5, 10, 25, 50, 150};

class Panel : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage = std::make_unique<Stage>(640, 360);
        stage->setRoot(root);
        // 24 is none of kRates, so every rate button, even the first one pressed, makes a real
        // change.
        stage->setFrameRate(24);
        for (int r : kRates) {
            Child(*root, "btn" + std::to_string(r) + "FPS");
            Child(*root, "mcFastTestingBorder" + std::to_string(r));
        }
        for (const char* b : {"btnShowLog", "btnSaveLog", "btnRestartGame", "btnTimerAlcanzar", "btnTimerPausar",
                              "btnTimerContinuar", "btnScan", "btnRead", "btnPauseGame", "btnContinueGame"})
            Child(*root, b);
        // Starts hidden, so the first click on btnShowLog opens the window.
        root->addChild(Clip::createText("txtLog"))->visible = false;
    }
    // Sends the event straight to the clip, so a hidden button can be clicked too; the release
    // test relies on this. The name must be one that SetUp created.
    void Click(const std::string& name) {
        Event ev{EventType::Click};
        root->getChildByName(name)->dispatchLocal(ev);
    }
    bool Shows(const std::string& name) { return root->getChildByName(name)->visible; }
    // Collects every visible marker, so comparing with a list of one proves both that the right
    // marker shows and that the others are hidden.
    std::vector<int> ShownBorders() {
        std::vector<int> out;
        for (int r : kRates)
            if (Shows("mcFastTestingBorder" + std::to_string(r))) out.push_back(r);
        return out;
    }

    std::unique_ptr<Stage> stage;
};

TEST_F(Panel, EachRateButtonSetsTheGameAndStageRateShowsItsMarkerAndLogs) {
    DebugPanel::Attach();
    // Attach marks 25 although the stage runs at 24, and it leaves the rate alone: the first click
    // below still logs a change from 24.
    EXPECT_EQ(ShownBorders(), std::vector<int>{25});
    double before = 24;
    for (int r : kRates) {
        SCOPED_TRACE(r);
        // Emptied each round so that a line logged by an earlier click can't satisfy the check.
        ClearLog();
        Click("btn" + std::to_string(r) + "FPS");
        EXPECT_EQ(ShownBorders(), std::vector<int>{r});
        EXPECT_EQ(stage->frameRate(), r);
        EXPECT_EQ(E().GameFrameRate, r);
        const std::string begins = r == 1 ? "Se cambia FPS de " : "Se cambia frame de ";
        // Value writes the old rate as the log does; std::to_string on this double would give
        // 24.000000.
        EXPECT_TRUE(LoggedLine(begins + Value(before).toString() + " a " + std::to_string(r))) << Logged().back();
        before = r;
    }
}

TEST_F(Panel, ARateChosenOnThePanelSurvivesAPause) {
    // Only this test goes through Pause, so only it installs the panel in the engine's services as
    // well as attaching it.
    DebugPanel::Install(Engine::Services());
    DebugPanel::Attach();
    Click("btn50FPS");
    E().GameState = GAME_STATE_PLAYING;
    Pause::PauseGame();
    // Stands for a rate changed during the pause, so the 50 expected below must have been set
    // again on resuming.
    stage->setFrameRate(1);
    // Whatever rate the engine kept (here the document's), the panel's marker decides.
    E().GameFrameRate = 24;
    Pause::RestartGame();
    EXPECT_EQ(stage->frameRate(), 50);
    EXPECT_EQ(E().GameFrameRate, 50);
}

TEST_F(Panel, RefreshTurnsThePauseButtonsToTheEnginesState) {
    DebugPanel::Attach();
    // Begins with the opposite of the paused look, so both checks fail unless the refresh changes
    // both buttons.
    root->getChildByName("btnContinueGame")->visible = false;
    E().GameState = GAME_STATE_PAUSED;
    DebugPanel::RefreshTestPanel();
    EXPECT_FALSE(Shows("btnPauseGame"));
    EXPECT_TRUE(Shows("btnContinueGame"));
    E().GameState = GAME_STATE_PLAYING;
    DebugPanel::RefreshTestPanel();
    EXPECT_TRUE(Shows("btnPauseGame"));
    EXPECT_FALSE(Shows("btnContinueGame"));
}

TEST_F(Panel, ShowLogPutsTheLoadersLogInFrontOnceAndTogglesTheWindow) {
    DebugPanel::Attach();
    // The loader's log arrives escaped: %20 becomes a space and %u00F1 becomes ñ, while the game's
    // own log is taken as it is.
    root->setProp("LoaderLog", Value("carga%20lista%u00F1"));
    DebugLog::S().GameLog = "juego\r\n";
    Click("btnShowLog");
    const std::string shown = "carga listañ\n" + std::string(37, '-') + "\njuego\r\n";
    EXPECT_TRUE(Shows("txtLog"));
    EXPECT_EQ(root->getChildByName("txtLog")->textField()->text, shown);
    Click("btnShowLog");
    EXPECT_FALSE(Shows("txtLog"));
    // The third click opens the window again; the loader's part must not be added a second time.
    Click("btnShowLog");
    EXPECT_EQ(root->getChildByName("txtLog")->textField()->text, shown) << "put in front only once";
}

TEST_F(Panel, TheSlotAndLogButtonsReachTheEngineAndFailuresAreLogged) {
    std::vector<std::string> calls;
    EngineServices& svc = Engine::Services();
    // A result other than 0 counts as a failure, so both slot buttons must log an error after
    // making their call.
    svc.SaveGame = [&](const std::string& slot) { calls.push_back("save " + slot); return 2; };
    svc.LoadGame = [&](const std::string& slot) { calls.push_back("load " + slot); return 2; };
    svc.SaveLog = [&] { calls.push_back("log"); };
    DebugPanel::Attach();
    Click("btnScan");
    Click("btnRead");
    Click("btnSaveLog");
    EXPECT_EQ(calls, (std::vector<std::string>{"save Player1", "load Player1", "log"}));
    EXPECT_TRUE(LoggedLine("FATAL ERROR: no se pudo grabar el juego en Player1"));
    EXPECT_TRUE(LoggedLine("FATAL ERROR: no se pudo cargar el juego de Player1"));
}

TEST_F(Panel, CountdownButtonsEndPauseAndRestartTheCountdown) {
    DebugPanel::Attach();
    EXPECT_FALSE(Shows("btnTimerPausar")) << "shown only by the countdown task";
    // With no countdown task set, the button only logs a warning.
    Click("btnTimerAlcanzar");
    EXPECT_TRUE(LoggedLine("WARNING: no hay cuenta regresiva activa"));
    Task timer("RELOJ", "TIMER", "", Value(""), nullptr, "");
    timer.TimerState = "S";
    timer.TimerCounter = 90;
    timer.PauseAction = "PAUSA_RELOJ";
    timer.EnableAction = "INICIA_RELOJ";
    // The engine holds a plain pointer to this local task, so it is cleared at the end, before the
    // task goes out of scope.
    E().TimerTask = &timer;
    Click("btnTimerAlcanzar");
    EXPECT_EQ(timer.TimerState, "E");
    EXPECT_EQ(timer.TimerCounter, 0);
    // The pause and continue buttons raise the actions named in the task, and continuing also
    // swaps the two buttons.
    Click("btnTimerPausar");
    EXPECT_TRUE(Engine::HaveAction("PAUSA_RELOJ"));
    Click("btnTimerContinuar");
    EXPECT_TRUE(Shows("btnTimerPausar"));
    EXPECT_FALSE(Shows("btnTimerContinuar"));
    EXPECT_TRUE(Engine::HaveAction("INICIA_RELOJ"));
    E().TimerTask = nullptr;
}

TEST_F(Panel, AReleaseBuildHidesThePanelAndIgnoresClicks) {
    // Set before Attach, which decides there whether the panel shows at all.
    Main::S().TestVersion = false;
    bool saved = false;
    Engine::Services().SaveGame = [&](const std::string&) { saved = true; return 0; };
    DebugPanel::Attach();
    for (const char* b : {"btn50FPS", "btnShowLog", "btnScan", "btnRestartGame", "mcFastTestingBorder25"})
        EXPECT_FALSE(Shows(b)) << b;
    // The hidden buttons are clicked anyway: hiding them is not enough, the clicks themselves must
    // have no effect.
    Click("btnScan");
    Click("btn50FPS");
    EXPECT_FALSE(saved);
    EXPECT_EQ(stage->frameRate(), 24);
}

}  // namespace
}  // namespace wag::test
