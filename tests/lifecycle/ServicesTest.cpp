// Mini-games, the keyboard, the score check sum, the version, save hooks and the test controls.
#include "engine/BackKey.h"
#include "engine/Lifecycle.h"
#include "engine/Minigames.h"
#include "engine/Pause.h"
#include "engine/TestControls.h"
#include "LifecycleFixture.h"
#include "platform/Symbol.h"

namespace wag::test {
namespace {

// Calls the engine's services directly or advances the game with Step(), then checks the shared
// state behind E(), the log and the clips. Where a service would leave the engine, the tests put
// counting or recording lambdas into Engine::Services() or E().Life.Hooks. The mini-game tests
// also register a script whose calls land in the static list below. That list outlives a single
// test, so the fixture clears it during set-up.
std::vector<std::string>& MinigameCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// Appends the name of each operation and leaves State alone, so the state changes asserted below
// come from the engine and the list shows the exact order of calls.
class RecordingMinigame : public MinigameScript {
public:
    void Pause() override { MinigameCalls().push_back("Pause"); }
    void Restart() override { MinigameCalls().push_back("Restart"); }
    void Process() override { MinigameCalls().push_back("Process"); }
    void Reset() override { MinigameCalls().push_back("Reset"); }
};

class MinigamesTest : public LifecycleTest {
protected:
    // The base set-up runs first because sceneClip, used below, belongs to the base fixture.
    void SetUp() override {
        LifecycleTest::SetUp();
        MinigameCalls().clear();
        // The name must equal def.className below; that string is what ties the symbol's clip to
        // the recording script.
        ScriptRegistry::add("MinijuegoPrueba", [] { return std::unique_ptr<ClipScript>(new RecordingMinigame); });
        SymbolDef def;
        def.name = "Minijuego";
        def.className = "MinijuegoPrueba";
        // Both games share one name on purpose, so that a lookup has a duplicate to choose from.
        // Only this one has a script; the next wraps a bare clip.
        game = Minigames::AddMinigame("LABERINTO", sceneClip->addChild(Clip::fromSymbol(lib.add(def), "mcLaberinto")));
        plain = Minigames::AddMinigame("LABERINTO", Child(*sceneClip, "mcSinScript"));
    }
    SymbolLibrary lib;
    Minigame* game = nullptr;
    Minigame* plain = nullptr;
};

// Follows two games through idle, running, paused, running again and idle. The call list is
// cleared between phases, so each comparison covers one phase only.
TEST_F(MinigamesTest, RunningGamesAreProcessedEachStepAndPausedWithTheGame) {
    EXPECT_EQ(E().nMinigames, 2);
    // Indexes start at 1 and follow the order of adding.
    EXPECT_EQ(game->Index, 1);
    EXPECT_EQ(plain->Index, 2);
    EXPECT_EQ(Minigames::FindMinigame("LABERINTO"), game) << "the first of that name";
    EXPECT_EQ(Minigames::FindMinigame("OTRO"), nullptr);
    Step(2);
    EXPECT_TRUE(MinigameCalls().empty()) << "the engine never starts one itself";

    // The states are set by hand since stepping alone leaves both games idle.
    game->State = plain->State = STATE_RUNNING;
    Step(2);
    // Two steps with one scripted game give two entries; the game without a script adds none.
    EXPECT_EQ(MinigameCalls(), (std::vector<std::string>{"Process", "Process"}));
    MinigameCalls().clear();
    // The same back call pauses here and resumes further down.
    ASSERT_TRUE(stage->back());
    Step(5);
    EXPECT_EQ(MinigameCalls(), std::vector<std::string>{"Pause"}) << "nothing runs while paused";
    EXPECT_EQ(game->State, STATE_PAUSED);
    EXPECT_EQ(plain->State, STATE_PAUSED) << "a clip without the operations still changes state";
    MinigameCalls().clear();
    ASSERT_TRUE(stage->back());
    Step(2);
    // Two steps follow the resume but only one Process is expected, so one of them passes without
    // processing.
    EXPECT_EQ(MinigameCalls(), (std::vector<std::string>{"Restart", "Process"}));
    EXPECT_EQ(game->State, STATE_RUNNING);
    MinigameCalls().clear();
    // Works without a step, and from the running state as well.
    Minigames::ResetMinigames();
    EXPECT_EQ(MinigameCalls(), std::vector<std::string>{"Reset"});
    EXPECT_EQ(game->State, STATE_IDLE);
    EXPECT_EQ(plain->State, STATE_IDLE);
}

class ServicesTest : public LifecycleTest {};

// The sum is over decimal digits: 135 gives 1+3+5 = 9 and 1999 gives 1+9+9+9 = 28.
TEST_F(ServicesTest, TheScoreCheckSumAddsTheDigits) {
    // Only the first element spells out std::pair; it fixes the element type for the plain braces
    // after it.
    for (auto [score, sum] : {std::pair{135, 9}, {0, 0}, {1999, 28}, {7, 7}}) {
        E().Puntaje = score;
        TestControls::ComputePais();
        EXPECT_EQ(E().pais, sum) << score;
    }
}

// The major number is the part before the first dot, so "2.5.1" gives 2. With no dot, as in "7",
// the number is 0 and the field stays empty, while AppVersion still holds the whole text.
TEST_F(ServicesTest, TheVersionShowsItsMajorNumber) {
    Clip* field = root->addChild(Clip::createText("txtVersion"));
    for (auto [version, major, shown] : {std::tuple{"2.5.1", 2.0, "2"}, {"10.0", 10.0, "10"}, {"7", 0.0, ""}}) {
        services->application.versionText = version;
        TestControls::ShowVersion();
        EXPECT_EQ(root->getProp("AppVersion").toString(), version);
        EXPECT_EQ(root->getProp("GameVersion").toNumber(), major) << version;
        EXPECT_EQ(field->textField()->text, shown) << version;
    }
}

TEST_F(ServicesTest, SaveHooksAreKeptInOrder) {
    SaveHook* a = TestControls::AddSaveHook("cofre");
    SaveHook* b = TestControls::AddSaveHook("reloj");
    // Assigned after the hook was added. The list holds the same object, so the call through
    // SaveHooks[1] below sees it.
    a->Save = [] { return std::string("1234"); };
    // Slots are counted from 1, so nSaveHooks is also the index of the last hook.
    EXPECT_EQ(E().nSaveHooks, 2);
    EXPECT_EQ(E().SaveHooks[1], a);
    EXPECT_EQ(E().SaveHooks[2], b);
    EXPECT_EQ(E().SaveHooks[1]->Save(), "1234");
}

TEST_F(ServicesTest, TheKeyboardStateFollowsTheKeysAndEscapeCancelsADialogue) {
    int cancels = 0;
    Engine::Services().DialogCancel = [&] { ++cancels; };
    Friend* talk = Flow("HABLAR");
    // Escape needs a dialogue to cancel, so a task is put in place before the key goes down.
    E().DialogTask = talk->AddTask("DIALOGO", "PRUEBA", "", Value(""), "START");
    stage->keyDown(TestControls::ESCAPE);
    EXPECT_TRUE(TestControls::isDown(TestControls::ESCAPE));
    EXPECT_FALSE(TestControls::isDown(65));
    // Codes outside the key range must answer false, whether negative or far too large.
    EXPECT_FALSE(TestControls::isDown(-1));
    EXPECT_FALSE(TestControls::isDown(100000));
    Step();
    EXPECT_EQ(cancels, 1);
    // Escape is still held during the next step, so the lock is what keeps the count at 1.
    E().DialogsLocked = true;
    Step();
    EXPECT_EQ(cancels, 1) << "a locked dialogue is not cancelled";
    stage->keyUp(TestControls::ESCAPE);
    EXPECT_FALSE(TestControls::isDown(TestControls::ESCAPE));
}

// One button is clicked in three situations: no dialogue task, a running task, and a running task
// with dialogues locked. Only the second may raise the count.
TEST_F(ServicesTest, TheDialogueWindowsQuitButtonsCancelOnlyARunningDialogue) {
    int cancels = 0;
    Engine::Services().DialogCancel = [&] { ++cancels; };
    Clip* window = Pause::RootChild("mcDialogWindow");
    // The button is already in the window when SetDialogWindow receives it, and nothing else here
    // wires its clicks.
    Clip* quit = Child(*window, "btnQuitDialogSpanish");
    TestControls::SetDialogWindow(window);
    EXPECT_EQ(E().DialogWindow.get(), window);
    Event click;
    click.type = EventType::Click;
    // Dispatches straight to the button, so neither pointer position nor layout matters.
    quit->dispatchLocal(click);
    EXPECT_EQ(cancels, 0) << "no dialogue runs";
    E().DialogTask = Flow("HABLAR")->AddTask("DIALOGO", "PRUEBA", "", Value(""), "START");
    quit->dispatchLocal(click);
    EXPECT_EQ(cancels, 1);
    E().DialogsLocked = true;
    quit->dispatchLocal(click);
    EXPECT_EQ(cancels, 1);
}

// The two button pairs work differently. The panel click takes no argument and flips its mode,
// leaving the fast button visible in fast mode; the testing click is told its mode and shows the
// button of the opposite one.
TEST_F(ServicesTest, TheTestButtonsSwitchTheirModesAndShowTheOtherButton) {
    Clip* fastPanel = Child(*root, "btnFastPanel");
    Clip* normalPanel = Child(*root, "btnNormalPanel");
    Clip* fastTesting = Child(*root, "btnFastTesting");
    Clip* normalTesting = Child(*root, "btnNormalTesting");
    TestControls::OnFastPanelClick();
    EXPECT_TRUE(E().FastPanel);
    EXPECT_TRUE(fastPanel->visible);
    EXPECT_FALSE(normalPanel->visible);
    TestControls::OnFastPanelClick();
    EXPECT_FALSE(E().FastPanel);
    EXPECT_EQ(CountLogged("Cambiamos a Fast Panel"), 1);
    EXPECT_EQ(CountLogged("Cambiamos a Normal Panel"), 1);

    TestControls::OnFastTestingClick(true);
    EXPECT_TRUE(Main::RootSetting("FastTesting").toBool());
    EXPECT_TRUE(E().FastTestingUsed);
    EXPECT_TRUE(normalTesting->visible);
    EXPECT_FALSE(fastTesting->visible);
    TestControls::OnFastTestingClick(false);
    EXPECT_FALSE(Main::RootSetting("FastTesting").toBool());
    // Switching back does not clear this flag, so it still tells that fast testing was on at some
    // point.
    EXPECT_TRUE(E().FastTestingUsed) << "it was used once";

    TestControls::OnFps1Click();
    EXPECT_EQ(stage->frameRate(), 1);
    EXPECT_EQ(E().GameFrameRate, kRate) << "only the stage rate";
    // Unlike the 1 fps button, this changes the stage rate and the game's own rate together.
    TestControls::SetFrameRate(10);
    EXPECT_EQ(stage->frameRate(), 10);
    EXPECT_EQ(E().GameFrameRate, 10);
    TestControls::OnAbortFlowClick();
    EXPECT_TRUE(E().AbortFlowRequested);
}


TEST_F(ServicesTest, TheStartButtonWaitsHiddenAndItsClickEndsLoading) {
    int starts = 0;
    Engine::Services().StartGame = [&] { ++starts; };
    // Fills the menu step listeners first; otherwise finding them empty at the end would prove
    // nothing.
    BackKey::AttachMenuStep();
    E().GameState = GAME_STATE_MENU;
    Clip* button = Child(*root, "mcComenzar");
    Lifecycle::StartButton(button);
    EXPECT_FALSE(button->visible);
    EXPECT_EQ(E().StartButtonClip.get(), button);
    Event click;
    click.type = EventType::Click;
    // The button is still hidden at this point; a direct dispatch reaches it anyway.
    button->dispatchLocal(click);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(E().GameState, GAME_STATE_PLAYING);
    EXPECT_TRUE(E().Life.MenuStepListeners.empty()) << "the menu step hands over to the game step";
}

TEST_F(ServicesTest, TheLoadingBarStartsEmptyAndShows) {
    Clip* bar = Child(*root, "mcStageLoader");
    // Hidden beforehand, so that being visible at the end is the work of LoadBar.
    bar->visible = false;
    Clip* inner = Child(*bar, "mcBar");
    inner->graphics.beginFill(0x00FF00);
    // Gives the bar a real width to measure. LoadBar has to store the 300 before it shrinks the
    // bar to 0.
    inner->graphics.drawRect(0, 0, 300, 10);
    inner->graphics.endFill();
    Lifecycle::LoadBar(bar);
    EXPECT_DOUBLE_EQ(E().LoadBarWidth, 300);
    EXPECT_DOUBLE_EQ(inner->width(), 0);
    EXPECT_TRUE(bar->visible);
}

TEST_F(ServicesTest, APopupIsRebuiltFromItsSavedState) {
    Clip* popup = Pause::RootChild("mcPopUp");
    Clip* field = popup->addChild(Clip::createText("txtPopUp"));
    Clip* back = Child(*popup, "mcBarFondo");
    back->graphics.beginFill(0);
    // Starts at 10 by 10, so the sizes checked later can only come from resizing.
    back->graphics.drawRect(0, 0, 10, 10);
    back->graphics.endFill();
    std::string style;
    // Captures style by reference and ignores the last two flags; the result is one string to
    // compare.
    E().Life.Hooks.SetPopupStyle = [&](Clip&, const std::string& bg, bool rounded, bool, bool) {
        style = bg + (rounded ? "+rounded" : "");
    };
    Lifecycle::PopupState state;
    state.text = "Hola";
    state.background = "A";
    state.rounded = true;
    state.width = 120;
    state.height = 40;
    state.x = 15;
    state.y = 25;
    state.fontSize = 14;
    Lifecycle::LoadPopup(*popup, state);
    // Points at the live text field, so it also shows the effect of the second LoadPopup below.
    const TextField* t = field->textField();
    EXPECT_EQ(t->text, "Hola");
    EXPECT_TRUE(t->wordWrap && t->multiline);
    EXPECT_DOUBLE_EQ(t->width, 120);
    EXPECT_DOUBLE_EQ(t->format.size, 14);
    EXPECT_FALSE(back->visible);
    // The background is 20 larger than the text each way: 120 becomes 140 and 40 becomes 60.
    EXPECT_DOUBLE_EQ(back->width(), 140);
    EXPECT_DOUBLE_EQ(back->height(), 60);
    EXPECT_EQ(style, "A+rounded");
    EXPECT_DOUBLE_EQ(popup->x, 15);
    EXPECT_DOUBLE_EQ(popup->y, 25);
    state.shadow = true;
    Lifecycle::LoadPopup(*popup, state);
    EXPECT_FALSE(t->wordWrap || t->multiline) << "a shadowed popup is one line";
    EXPECT_EQ(CountLogged("LoadPopup=mcPopUp,Hola,A,"), 2);
}

TEST_F(ServicesTest, PointerWiringFollowsEachItemsFlagAfterARestore) {
    std::vector<std::string> calls;
    Engine::Services().AddMouseEvents = [&](Item& i, bool) { calls.push_back("+" + i.ID); };
    Engine::Services().RemoveMouseEvents = [&](Item& i, bool) { calls.push_back("-" + i.ID); };
    Item* on = Engine::AddItem(Child(*sceneClip, "mcPuerta"), "PUERTA", "W");
    Item* off = Engine::AddItem(Child(*sceneClip, "mcVentana"), "VENTANA", "W");
    // Clears both flags on every item, so only the two set next can cause a call.
    for (Item* i : E().Items) i->HasMouseEvents = i->MouseEventsOn = false;
    on->HasMouseEvents = true;
    // An item with live events but no HasMouseEvents is the one whose wiring must be removed.
    off->MouseEventsOn = true;
    TestControls::RestoreMouseEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"+PUERTA", "-VENTANA"}));
}

// Each row gives what the platform replies and what start-up must do: enable storage or not, and
// let the root timeline play on or hold it.
TEST_F(ServicesTest, StoragePermissionOfTestBuilds) {
    struct Case {
        bool granted, askable;
        // Empty means the user has not replied yet, which is the one row where the timeline stays
        // stopped.
        std::optional<bool> answer;
        bool storage;
        bool rootStopped;
        const char* line;
    } cases[] = {
        {true, true, {}, true, false, "Cambiamos a LocalStorageEnabled=true porque el permiso ya está otorgado!!!!"},
        {false, false, {}, false, false, "RequestFilePermissionError Avanza el timeline"},
        {false, true, {}, false, true, nullptr},
        {false, true, true, true, false, "usuario dio permiso!!!!!!"},
        {false, true, false, false, false, "usuario NEGO permiso!!!!!!"},
    };
    SymbolDef def;
    def.name = "Raiz";
    // Several frames are needed for the timeline to be able to keep playing.
    def.totalFrames = 8;
    SymbolLibrary lib;
    for (const Case& c : cases) {
        // A new timeline for each row, so a stop in one row cannot carry over to the next.
        ClipPtr timeline = Clip::fromSymbol(lib.add(def), "root");
        Main::S().Root = timeline->ref();
        E().LocalStorageEnabled = false;
        int paths = 0;
        E().Life.Hooks.PermissionGranted = [&] { return c.granted; };
        E().Life.Hooks.AskPermission = [&] { return c.askable; };
        E().Life.Hooks.InitStoragePaths = [&] { ++paths; };
        Lifecycle::RequestFilePermission();
        if (c.answer) Lifecycle::HandlePermission(*c.answer);
        EXPECT_EQ(E().LocalStorageEnabled, c.storage);
        // Paths are set up once when storage is enabled, and not at all otherwise.
        EXPECT_EQ(paths, c.storage ? 1 : 0);
        EXPECT_EQ(!timeline->isPlaying(), c.rootStopped) << "start-up waits only for an answer";
        // The log runs on across rows, so a count of 1 also shows that no earlier row wrote the
        // line.
        if (c.line) { EXPECT_EQ(CountLogged(c.line), 1) << c.line; }
    }
    // Two rows carry an answer, one yes and one no, and both move the timeline on.
    EXPECT_EQ(CountLogged(" HandlePermission Avanza el timeline"), 2);
}

}  // namespace
}  // namespace wag::test
