// ZOOM, WATCH, ALIGN, MASK, INVENTORY, DRAG_ITEM and FINISH_GAME.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "KindsFixture.h"

namespace wag {
namespace {

using test::KindsTest;

// Each test gets a fresh hall with two boxes to aim the camera at and one flow to hang tasks on.
// The tasks get an empty last argument, where other fixtures pass "START" or an earlier task's ID,
// so nothing starts them on its own and a test performs them itself.
class CameraKinds : public KindsTest {
protected:
    void SetUp() override {
        // The base set-up must run first, because the room, clips and holder below are built on
        // what it prepares.
        KindsTest::SetUp();
        hall = Room("CUARTO_HALL");
        Clip* c = hall->Movie.get();
        // The painted background gives the room a size of its own, 1600 by 1200, larger than
        // either box, so a zoom that measured the room instead of the named child would end at
        // another scale.
        c->graphics.beginFill(0x202020);
        c->graphics.drawRect(0, 0, 1600, 1200);
        c->graphics.endFill();
        door = Box(*c, "mcZoomPuerta", 100, 50, 400, 300);
        window2 = Box(*c, "mcZoomVentana", 900, 100, 200, 100);
        delays = Holder(*hall, "DELAY_CUARTO_HALL");
        flow = delays->AddFriend("DELAY_TEST");
    }
    // The ID comes from the number of tasks already in the flow, so several zooms in one test
    // never share one. Prepare runs after the clip name is set and before the caller performs the
    // task. Fields a test sets on the returned task, such as ZoomFrames or SceneName, are
    // therefore set after Prepare.
    Task* Zoom(const std::string& sub, const std::string& movie) {
        Task* t = flow->AddTask("Z" + std::to_string(flow->nTasks), "ZOOM", sub, "", "");
        t->MovieName = movie;
        Prepare();
        return t;
    }
    Scene* hall;
    Clip *door, *window2;
    Item* delays;
    Friend* flow;
};

// The scale is a fixed view width divided by the child's width: a 400 wide door gives 2, and the
// 200 wide window in the next test gives 4, so the width is 800 in both. The room clip is what
// moves and grows; the door only lands at the global origin because its parent did. The scene must
// also remember the new scale and position, as checked at the end.
TEST_F(CameraKinds, ADirectZoomOnAChild400WideDoublesTheScaleAndPutsItAtTheCorner) {
    Clip* c = hall->Movie.get();
    Zoom("DIRECT", "mcZoomPuerta")->Perform();
    EXPECT_NEAR(c->scaleX, 2, 1e-9);
    EXPECT_NEAR(c->scaleY, 2, 1e-9);
    const Point corner = door->localToGlobal(Point{0, 0});
    EXPECT_NEAR(corner.x, 0, 1e-9);
    EXPECT_NEAR(corner.y, 0, 1e-9);
    EXPECT_TRUE(hall->InZoom);
    EXPECT_NEAR(hall->CurrentXScale, 2, 1e-9);
    EXPECT_NEAR(hall->CurrentX, c->x, 1e-9);
}

// The second zoom starts while the first still holds, so the child has to be measured without the
// current scale of 2 getting into the result. Only the view from before the first zoom is kept:
// the reset goes straight to scale 1 at 0,0 and not back to the door.
TEST_F(CameraKinds, ZoomingFromOneChildToAnotherReturnsToTheFirstRecordedView) {
    Clip* c = hall->Movie.get();
    Zoom("DIRECT", "mcZoomPuerta")->Perform();
    Zoom("DIRECT", "mcZoomVentana")->Perform();
    EXPECT_NEAR(c->scaleX, 4, 1e-9);
    const Point corner = window2->localToGlobal(Point{0, 0});
    EXPECT_NEAR(corner.x, 0, 1e-9);
    Zoom("RESET", "")->Perform();
    EXPECT_NEAR(c->scaleX, 1, 1e-9);
    EXPECT_NEAR(c->x, 0, 1e-9);
    EXPECT_NEAR(c->y, 0, 1e-9);
    EXPECT_FALSE(hall->InZoom);
}

// No zoom was made here, so there is no recorded view to return to and the reset falls back to x 0
// and scale 1. The y of -3000 must survive because the room is not the current one.
TEST_F(CameraKinds, ResetPutsTheClipBackEvenUnzoomedButKeepsTheYOfAnotherRoom) {
    Scene* other = Room("CUARTO_DUMMY");
    E().curScene = hall;
    other->Movie->x = 30;
    other->Movie->y = -3000;
    other->Movie->scaleX = 1.5;
    Task* t = Zoom("RESET", "");
    // The room is named after Prepare, so the task has to look it up when it performs.
    t->SceneName = "CUARTO_DUMMY";
    t->Perform();
    EXPECT_EQ(other->Movie->x, 0);
    EXPECT_EQ(other->Movie->y, -3000);
    EXPECT_EQ(other->Movie->scaleX, 1);
}

// Four frames take the scale from 1 to 2. An even pace would stand at 1.75 after three of them,
// inside the bounds checked, and the bounds leave room for another pace. The last frame must hit
// the target exactly rather than come close to it.
TEST_F(CameraKinds, ASteppedZoomLandsOnItsTargetInItsLastFrameAndFastTestingMakesItDirect) {
    Clip* c = hall->Movie.get();
    Task* t = Zoom("TWEEN", "mcZoomPuerta");
    t->ZoomFrames = 4;
    // Starting by ID is needed because the task has no trigger of its own.
    FlowScheduler::InitTasks(flow, t->ID);
    EXPECT_EQ(t->State, TASK_PER_FRAME);
    Step(3);
    EXPECT_GT(c->scaleX, 1.5);
    EXPECT_LT(c->scaleX, 2);
    Step();
    EXPECT_EQ(t->State, TASK_FINISHED);
    EXPECT_NEAR(c->scaleX, 2, 1e-9);
    EXPECT_NEAR(door->localToGlobal(Point{0, 0}).x, 0, 1e-9);
    // The flow has to settle before the next zooms, or the finished tween could still be part of
    // its run.
    RunUntilIdle(*flow);

    Zoom("RESET", "")->Perform();
    // With this property on the root, the same four-frame tween is done within Perform, so no Step
    // is needed before its state and scale are checked.
    root->setProp("FastTesting", true);
    Task* fast = Zoom("TWEEN", "mcZoomPuerta");
    fast->ZoomFrames = 4;
    fast->Perform();
    EXPECT_EQ(fast->State, TASK_FINISHED);
    EXPECT_NEAR(c->scaleX, 2, 1e-9);
}

// A zoom without its target is not skipped: the missing name is logged and play ends.
TEST_F(CameraKinds, AZoomOnAMissingChildStopsTheEngine) {
    Zoom("DIRECT", "mcNoExiste")->Perform();
    EXPECT_TRUE(LoggedLine("FATAL ERROR: No se encontró el movie zoom: mcNoExiste"));
    EXPECT_TRUE(E().GameOver);
}

// The rows build on each other. The chair starts at 10,20; the X row moves it to 300,20, and the Y
// row then expects 300,400 because the x of 300 is left over from the row before. Changing the
// order of the rows changes the expected numbers.
TEST_F(CameraKinds, AlignCopiesPositionsAndRescalesOnlyCharacters) {
    Item* hero = Character(*hall, "mcWagbert", "WAGBERT", 10, 20);
    Item* chair = Prop(*hall, "mcSilla", "SILLA", 10, 20);
    Clip* mark = Child(*hall->Movie.get(), "mcMarca");
    mark->x = 300;
    mark->y = 400;
    std::vector<Clip*> rescaled;
    KindServices::S().ProcessProximity = [&](Clip& c, bool) { rescaled.push_back(&c); };
    struct Case {
        const char* sub;
        Clip* target;
        double x, y;
        bool rescaled;
    } cases[] = {
        {"X", chair->Movie.get(), 300, 20, false},
        {"Y", chair->Movie.get(), 300, 400, false},
        {"XY", hero->Movie.get(), 300, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        rescaled.clear();
        Task* t = flow->AddTask(std::string("AL") + c.sub, "ALIGN", c.sub, "", "");
        t->MovieName = "mcMarca";
        t->TargetMovieName = c.target->name;
        Prepare();
        t->Perform();
        EXPECT_EQ(c.target->x, c.x);
        EXPECT_EQ(c.target->y, c.y);
        EXPECT_EQ(rescaled.size(), c.rescaled ? 1u : 0u);
    }
}

// ItemName is the source and ItemName2 the one that is changed: WAGBERT's facing ends up on LANKO.
// Both must be characters, and an ordinary prop as the second item stops the engine.
TEST_F(CameraKinds, AlignBetweenCharactersCopiesTheFacingAndRefusesOtherClips) {
    Item* hero = Character(*hall, "mcWagbert", "WAGBERT", 10, 20);
    Item* friendOne = Character(*hall, "mcLanko", "LANKO", 50, 20);
    Prop(*hall, "mcSilla", "SILLA");
    ClipFieldsOf(*hero->Movie.get()).Facing = "LEFT";
    Task* t = flow->AddTask("AL1", "ALIGN", "POSITION_ITEM", "", "");
    t->ItemName = "WAGBERT";
    t->ItemName2 = "LANKO";
    Prepare();
    t->Perform();
    EXPECT_EQ(ClipFieldsOf(*friendOne->Movie.get()).Facing, "LEFT");
    // This check separates the two halves: play is still on after the valid align, so the stop
    // seen below can only come from the second task.
    EXPECT_FALSE(E().GameOver);

    Task* bad = flow->AddTask("AL2", "ALIGN", "POSITION_ITEM", "", "");
    bad->ItemName = "WAGBERT";
    bad->ItemName2 = "SILLA";
    Prepare();
    bad->Perform();
    EXPECT_TRUE(LoggedLine("FATAL ERROR ... El item : SILLA no es character... se detiene el engine!!!!!"));
    EXPECT_TRUE(E().GameOver);
}

// The hero stands at x 600 and the door spans 100 to 500, so the target lies to the left whether
// its corner or its centre is measured. The task names no character, which is why the hero must be
// put in control first.
TEST_F(CameraKinds, WatchTurnsTheCharacterTowardItsTarget) {
    Item* hero = Character(*hall, "mcWagbert", "WAGBERT", 600, 300);
    Control(*hero);
    Task* t = flow->AddTask("MIRA", "WATCH", "MOVIE", "", "");
    t->MovieName = "mcZoomPuerta";
    Prepare();
    t->Perform();
    EXPECT_EQ(ClipFieldsOf(*hero->Movie.get()).Facing, "LEFT");
    EXPECT_EQ(t->State, TASK_FINISHED);
}

// The task's value names the clip to be masked and MovieName the clip that serves as the mask. The
// second END finds nothing masked and must leave the count at 0 instead of taking it to -1.
TEST_F(CameraKinds, MaskStartAndEndKeepTheListOfMaskedClips) {
    Clip* hole = Box(*hall->Movie.get(), "mcAgujero", 0, 0, 10, 10);
    // Inside this test the name Step means this row type and hides the fixture's frame-stepping
    // call.
    struct Step {
        const char* sub;
        const char* clip;
        int count;
        bool masked;
    } steps[] = {{"START", "mcZoomPuerta", 1, true}, {"END", "mcZoomPuerta", 0, false}, {"END", "mcZoomPuerta", 0, false}};
    int n = 0;
    for (const Step& s : steps) {
        // The row number is part of the trace because the two END rows are otherwise the same.
        SCOPED_TRACE(std::string(s.sub) + std::to_string(n));
        Task* t = flow->AddTask("MASK" + std::to_string(n++), "MASK", s.sub, s.clip, "");
        t->MovieName = "mcAgujero";
        Prepare();
        t->Perform();
        EXPECT_EQ(E().nMaskedClips, s.count);
        EXPECT_EQ(door->mask.get() == hole, s.masked);
    }
    // The clip to be masked does not exist, which is logged by its name.
    Task* missing = flow->AddTask("MASKX", "MASK", "START", "mcNada", "");
    Prepare();
    missing->Perform();
    EXPECT_TRUE(LoggedLine("ERROR!!!! .... No se encontró el movie: mcNada " + std::string(32, '!')));
}

// The room, flow and boxes come from the camera fixture; on top of them stands a small model of
// the inventory bar. The tasks reach the bar only through the KindServices hooks, so replacing
// those hooks is enough to test the counting without a real bar.
class InventoryKinds : public CameraKinds {
protected:
    void SetUp() override {
        CameraKinds::SetUp();
        coins = Prop(*hall, "mcMonedas", "MONEDAS");
        coins->InvMultiple = true;
        ClipPtr graph = Labelled("mcGraph", {"Normal", "Brillo"});
        coins->Movie->addChild(graph);
        // A bar whose boxes show every item: a stack counts one up or down per call.
        KindServices::S().AddToInventory = [](Item& i, bool, const std::string&) {
            // Stacks stop at 99, while items that do not stack only get their flag set.
            if (i.InvMultiple) i.InvMultipleCount = std::min(i.InvMultipleCount + 1, 99);
            i.InInventory = true;
        };
        KindServices::S().DropFromInventory = [](Item& i) {
            // The early return keeps the item in the inventory while any of the stack is left.
            // Dropping three from 4 passes 3 and 2 and ends at 1, still inside; the drop that
            // reaches 0 clears the flag, and further drops stay at 0.
            if (i.InvMultiple && (i.InvMultipleCount = std::max(0, i.InvMultipleCount - 1)) > 0) return;
            i.InInventory = false;
        };
        KindServices::S().InventoryVisible = [this] { return barVisible; };
        // Every call is counted, even one that sets the value the bar already has, so a needless
        // show or hide appears in barChanges.
        KindServices::S().SetInventoryVisible = [this](bool v) {
            barVisible = v;
            ++barChanges;
        };
    }
    // The task is prepared before it is returned, so a count, label or value set by the caller
    // must be read at Perform.
    Task* Inv(const std::string& sub, const std::string& action, const std::string& item) {
        Task* t = flow->AddTask("INV" + std::to_string(flow->nTasks), "INVENTORY", sub, action, "");
        t->ItemName = item;
        Prepare();
        return t;
    }
    Item* coins;
    bool barVisible = false;
    int barChanges = 0;
};

// One stack runs through all the rows: 0 + 3 = 3, an empty count adds 1 to make 4, 4 - 3 = 1, 1 +
// 5 = 6, and dropping 9 from 6 ends at 0 and takes the item out.
TEST_F(InventoryKinds, StacksGrowAndShrinkByTheTaskCount) {
    struct Step {
        const char* action;
        const char* count;
        int stack;
        bool inInventory;
    } steps[] = {
        {"ADD", "3", 3, true},  {"ADD", "", 4, true},  {"DROP", "3", 1, true},
        {"ADD", "5", 6, true},  {"DROP", "9", 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.action) + " " + s.count);
        Task* t = Inv("ITEM", s.action, "MONEDAS");
        if (*s.count) t->InvMultipleCount = s.count;
        t->Perform();
        EXPECT_EQ(coins->InvMultipleCount, s.stack);
        EXPECT_EQ(coins->InInventory, s.inInventory);
        EXPECT_FALSE(barVisible);  // a hidden bar shows for the change and hides again
    }
    // Five tasks each show and hide the bar once, giving 10. The number does not grow with the
    // item count, so the bar must not be switched for each coin.
    EXPECT_EQ(barChanges, 10);
}

// The frame shown at the first add is stored in curGraphFrame. Adding again after the picture went
// to "Normal" must not overwrite it. A label on the task, in contrast, moves the picture itself.
TEST_F(InventoryKinds, AnItemKeepsThePictureItCameInWith) {
    coins->Movie->getChildByName("mcGraph")->gotoAndStop("Brillo");
    Inv("ITEM", "ADD", "MONEDAS")->Perform();
    EXPECT_EQ(coins->curGraphFrame, "Brillo");
    coins->Movie->getChildByName("mcGraph")->gotoAndStop("Normal");
    Inv("ITEM", "ADD", "MONEDAS")->Perform();
    EXPECT_EQ(coins->curGraphFrame, "Brillo");
    Task* labelled = Inv("ITEM", "ADD", "MONEDAS");
    labelled->Label = "Brillo";
    labelled->Perform();
    EXPECT_EQ(coins->Movie->getChildByName("mcGraph")->currentLabel(), "Brillo");
}

// Two lookups can fail: the item's name is unknown, or the item exists but has no clip. Both end
// before the bar is touched, and play goes on even though the second line is logged as fatal.
TEST_F(InventoryKinds, MissingItemsAreLoggedAndChangeNothing) {
    Item* ghost = Holder(*hall, "SIN_CLIP");
    (void)ghost;
    Inv("ITEM", "ADD", "NADA")->Perform();
    Inv("ITEM", "ADD", "SIN_CLIP")->Perform();
    EXPECT_TRUE(LoggedLine("ERROR  No se encontró el item: NADA !!!!!"));
    EXPECT_TRUE(LoggedLine("FATAL ERROR No se encontró el movie del item : SIN_CLIP !!!!!!!!!"));
    EXPECT_EQ(barChanges, 0);
    EXPECT_FALSE(E().GameOver);
}

// These sub-kinds name no item. TARGET works on the flow's TargetItem and USED_ITEM on its
// DragItem, so both have to be set before the tasks perform.
TEST_F(InventoryKinds, TheTargetAndTheUsedItemOfTheFlowAndTheBarSwitches) {
    Item* key = Prop(*hall, "mcLlave", "LLAVE");
    flow->TargetItem = coins;
    flow->DragItem = key;
    Inv("TARGET", "ADD", "")->Perform();
    Inv("USED_ITEM", "DROP", "")->Perform();
    EXPECT_TRUE(coins->InInventory);
    EXPECT_FALSE(key->InInventory);
    Task* show = Inv("VISIBLE", "", "");
    show->val = true;
    show->Perform();
    EXPECT_TRUE(barVisible);
    std::vector<std::pair<int, int>> fills;
    // The recording hook goes in just before the last task, so the single refill counted is the
    // one asked for by DISPLAY_OWNER.
    KindServices::S().FillBoxes = [&](int b, int i) { fills.push_back({b, i}); };
    Inv("DISPLAY_OWNER", "", "")->Perform();
    EXPECT_EQ(fills.size(), 1u);
}

// Without a sub-kind the task takes the clip the flow carries; with ITEM it takes the box found
// through the item's BoxIndex. Both must start the drag in by-click mode.
TEST_F(InventoryKinds, DragItemPutsTheFlowsDragClipOrTheItemsBoxIntoTheHand) {
    std::vector<std::pair<Clip*, bool>> drags;
    KindServices::S().StartDrag = [&](Clip& c, bool byClick) { drags.push_back({&c, byClick}); };
    Clip* box = Child(*root, "mcDragBox3");
    KindServices::S().DragBoxOf = [&](int i) { return i == 3 ? box : nullptr; };
    Task* none = flow->AddTask("D1", "DRAG_ITEM", "", "", "");
    Prepare();
    none->Perform();
    EXPECT_TRUE(drags.empty());  // a flow the inventory did not start carries nothing
    Clip* carried = Child(*root, "mcCarried");
    flow->DragMovie = carried->ref();
    // The same task performs a second time and now finds a clip, so the flow's DragMovie has to be
    // read at each Perform.
    none->Perform();
    coins->BoxIndex = 3;
    Task* byItem = flow->AddTask("D2", "DRAG_ITEM", "ITEM", "", "");
    byItem->ItemName = "MONEDAS";
    Prepare();
    // The mouse is blocked on purpose: starting the drag must free it, or the player could not put
    // the item down.
    E().MouseBlocked = true;
    byItem->Perform();
    EXPECT_FALSE(E().MouseBlocked);
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0], std::make_pair(carried, true));
    EXPECT_EQ(drags[1], std::make_pair(box, true));
}

// The end of the game is a jump on the root timeline, so this fixture builds one: frames 1 to 7
// form Scene1 and frame 8, labelled "Ganaste", is Scene2. It starts at frame 6, where a jump that
// did not happen is easy to see.
class EndOfGame : public KindsTest {
protected:
    void SetUp() override {
        KindsTest::SetUp();
        SymbolDef def;
        def.name = "RootTimeline";
        def.totalFrames = 8;
        def.labels = {{"BeginGame", 4}, {"BeginGame2", 5}, {"Juego", 7}, {"Ganaste", 8}};
        def.scenes = {{"Scene1", 1, 7}, {"Scene2", 8, 8}};
        symbols.push_back(def);
        timeline = Clip::fromSymbol(symbols.back(), "root");
        timeline->gotoAndStop(6);
        Main::S().Root = timeline->ref();
        // The fixture's usual root hangs below the timeline, while Main's Root points at the
        // timeline itself.
        timeline->addChild(root);
        hall = Room("CUARTO_CALABAZA");
        delays = Holder(*hall, "DELAY_CUARTO_CALABAZA");
        flow = delays->AddFriend("DELAY_FIN");
        KindServices::S().GlobalSaveFinishGame = [this] { ++saves; };
    }
    ClipPtr timeline;
    Scene* hall;
    Item* delays;
    Friend* flow;
    int saves = 0;
};

// The task may spell the scene "Scene 2" where the timeline has "Scene2", and the label is reached
// all the same. An empty value falls back to "Ganaste" and an empty scene to "Scene2", while a
// given scene is kept in EndScene as written.
TEST_F(EndOfGame, FinishGameReachesTheRootsGanasteFrameWhateverTheSceneName) {
    struct Case {
        const char* value;
        const char* scene;
        const char* endScene;
    } cases[] = {{"Ganaste", "Scene 2", "Scene 2"}, {"", "Scene 2", "Scene 2"}, {"Ganaste", "", "Scene2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + "|" + c.scene);
        // Every row needs a game that has not ended. Reset clears the engine, so the root, the log
        // switches, the room and the flow are set up again, and the shared timeline goes back to
        // frame 6.
        Engine::Reset();
        Main::S().Root = timeline->ref();
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
        timeline->gotoAndStop(6);
        hall = Room("CUARTO_CALABAZA");
        delays = Holder(*hall, "DELAY_CUARTO_CALABAZA");
        flow = delays->AddFriend("DELAY_FIN");
        flow->AddTask("FIN", "FINISH_GAME", "", c.value, "START")->EndScene = c.scene;
        Prepare();
        FlowScheduler::InitTasks(flow);
        EXPECT_EQ(timeline->currentFrameLabel(), "Ganaste");
        EXPECT_EQ(timeline->currentSceneName(), "Scene2");
        EXPECT_FALSE(timeline->isPlaying());
        EXPECT_EQ(E().EndLabel, "Ganaste");
        EXPECT_EQ(E().EndScene, c.endScene);
        EXPECT_TRUE(E().GameOver);
        EXPECT_EQ(flow->State, 0);
        EXPECT_TRUE(LoggedLine("Mandamos a :Ganaste"));
    }
    // One save call per row. The counting hook was set once in SetUp, so it has to outlast the
    // resets.
    EXPECT_EQ(saves, 3);
}

// The jump fails and the timeline stays on frame 6, but the engine stops anyway. The task sets no
// EndScene, so the logged scene is the default one.
TEST_F(EndOfGame, AMissingEndLabelIsLoggedAndTheEngineStopsAllTheSame) {
    flow->AddTask("FIN", "FINISH_GAME", "", "Perdiste", "START");
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_TRUE(LoggedLine("No se encontró el label: Perdiste en la escena Scene2 ... o no existe la escena Scene2"))
        << "a task's end scene is spelt as the document's timeline scene";
    EXPECT_EQ(timeline->currentFrame(), 6);
    EXPECT_TRUE(E().GameOver);
}

// The leftover text is hidden and logged, and neither holds up the rest of the ending: the jump,
// the stop and the one save still happen.
TEST_F(EndOfGame, TheSkipIntroTextStillShowingIsHiddenLoggedAndPlayEndsAllTheSame) {
    Clip* skip = Child(*timeline, "mcSkipIntroText");
    flow->AddTask("FIN", "FINISH_GAME", "", "Ganaste", "START");
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_TRUE(LoggedLine("NO SE HA OCULTADO EL BOTON DE SALTAR INTRO!!!!!!!!!!!!!!!!!"));
    EXPECT_FALSE(skip->visible);
    EXPECT_EQ(timeline->alpha, 1) << "the ending stays visible";
    EXPECT_EQ(timeline->currentFrameLabel(), "Ganaste");
    EXPECT_TRUE(E().GameOver);
    EXPECT_EQ(saves, 1) << "the finished game's save is emptied as at every end";
}

// The winning ending plays over silence: the room's music and sounds stop with play unless the
// task says to keep them.
TEST_F(EndOfGame, TheEndStopsEverySoundUnlessItsTaskSaysToKeepThem) {
    // An unset value must behave like true; only an explicit false keeps the sounds playing.
    struct Case {
        std::optional<bool> stop;
        int stops;
    };
    for (const Case& c : {Case{std::nullopt, 1}, Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.stop ? (*c.stop ? "stop" : "keep") : "unset");
        Engine::Reset();
        Main::S().Root = timeline->ref();
        timeline->gotoAndStop(6);
        hall = Room("CUARTO_CALABAZA");
        delays = Holder(*hall, "DELAY_CUARTO_CALABAZA");
        flow = delays->AddFriend("DELAY_FIN");
        flow->AddTask("FIN", "FINISH_GAME", "", "Ganaste", "START")->StopAllSounds = c.stop;
        Prepare();
        int stops = 0;
        FlowHooks::stopAllSounds = [&stops] { ++stops; };
        FlowScheduler::InitTasks(flow);
        // The hook holds a reference to this row's counter, so it is removed before the counter
        // goes out of scope.
        FlowHooks::stopAllSounds = nullptr;
        EXPECT_EQ(timeline->currentFrameLabel(), "Ganaste");
        EXPECT_EQ(stops, c.stops);
    }
}

}  // namespace
}  // namespace wag
