// The engine start and the start-up loader over the test content of tests/fixtures/kernel: its
// steps and pages frame by frame, the room scripts by page, the links it makes, its log lines,
// a continued game, and the content faults that stop it.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/Lifecycle.h"
#include "fixtures/kernel/KernelContent.h"
#include "platform/services/HeadlessServices.h"
#include "shell/DebugFlags.h"
#include "world/WalkGrid.h"

namespace wag {
namespace {

namespace content = test::kernel;

// Runs the engine on content built fresh under root for each test. A test sets properties, faults
// or state, starts the engine and then advances the loader with Frames. Many tests rely on the
// frame numbers traced in the first one, such as 3 for the built rooms, 16 for the finished loader
// steps and 23 for the change to play.
class Loader : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The faults are state that outlives a test, so they are cleared here and again in
        // TearDown; one left set would break the loads that follow.
        content::Faults() = {};
        content::BuildRoot(*root);
        root->setProp("StartSceneName", Value("CUARTO_BAÑO"));
        root->setProp("Language", Value("English"));
    }
    void TearDown() override {
        content::Faults() = {};
        EngineTest::TearDown();
    }

    // The content installed and the engine started, as the root's game frame does.
    void Start() {
        // Tests that must replace a service before InitEngine repeat these calls with their own
        // lines in between.
        content::Install(*root);
        Engine::SetLoadBar(root->getChildByName("mcStageLoader"));
        Engine::InitEngine();
    }
    // One displayed frame: the enter-frame and exit-frame events of mcMain.
    void Frame() {
        // Goes through the events of mcMain and not straight to the engine, so the main loop's
        // listeners are tested too.
        Clip* loop = root->getChildByName("mcMain");
        Event enter{EventType::EnterFrame};
        loop->dispatchLocal(enter);
        Event exit{EventType::ExitFrame};
        loop->dispatchLocal(exit);
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) Frame();
    }
    // Yields null until the item index is built with the last page of rooms, in frame 3.
    Item* ItemNamed(const std::string& id) { return Engine::FindItem(Value(id)); }
};

struct FrameRow {
    int frame;  // displayed frames so far
    // units is LoadUnits, which in these rows equals loadStep + mapScene - 1: after frame 17 that
    // is 14 + 2 - 1 = 15.
    int loadStep, loadPage, loadBatch, mapScene, units, gameState;
};

// A step with pages or batches keeps its number until the last one is done: step 2 takes frames 2
// and 3, step 4 frames 5 and 6, step 11 frames 13 and 14. The 13 loader steps thus end with frame
// 16, and seven walk grids, one per scene, fill frames 17 to 23.
TEST_F(Loader, ANewGameRunsItsStepsPagesBatchesAndWalkGridsOnePerFrame) {
    Start();
    EXPECT_EQ(E().LoadUnitsTotal, 0);
    // Seven scenes make two pages (5 and 2), 81 items two batches (80 and 1).
    const FrameRow rows[] = {
        {1, 2, 0, 0, 1, 2, 100},   {2, 2, 1, 0, 1, 2, 100},   {3, 3, 0, 0, 1, 3, 100},
        {4, 4, 0, 0, 1, 4, 100},   {5, 4, 1, 0, 1, 4, 100},   {6, 5, 0, 0, 1, 5, 100},
        {7, 6, 0, 0, 1, 6, 100},   {8, 7, 0, 0, 1, 7, 100},   {9, 8, 0, 0, 1, 8, 100},
        {10, 9, 0, 0, 1, 9, 100},  {11, 10, 0, 0, 1, 10, 100}, {12, 11, 0, 0, 1, 11, 100},
        {13, 11, 0, 1, 1, 11, 100}, {14, 12, 0, 2, 1, 12, 100}, {15, 13, 0, 2, 1, 13, 100},
        {16, 14, 0, 2, 1, 14, 100}, {17, 14, 0, 2, 2, 15, 100}, {22, 14, 0, 2, 7, 20, 100},
        {23, 14, 0, 2, 8, 21, 101},
    };
    int shown = 0;
    for (const FrameRow& r : rows) {
        // The rows count frames from the start, so only the difference is run: from 17 to 22 that
        // is five frames, one walk grid each.
        Frames(r.frame - shown);
        shown = r.frame;
        SCOPED_TRACE("after frame " + std::to_string(r.frame));
        EXPECT_EQ(E().LoadStep, r.loadStep);
        EXPECT_EQ(E().LoadPage, r.loadPage);
        EXPECT_EQ(E().LoadBatch, r.loadBatch);
        EXPECT_EQ(E().MapScene, r.mapScene);
        EXPECT_EQ(E().LoadUnits, r.units);
        EXPECT_EQ(E().GameState, r.gameState);
        EXPECT_EQ(E().NewVersion, 0);
    }
    EXPECT_EQ(E().nScenePages, 2);
    EXPECT_EQ(E().nItems(), content::kItemsInAll);
    EXPECT_EQ(E().nItemBatches, 2);
    // LoadUnits has reached 21 by now, one more than this total, because it counts from 1.
    EXPECT_EQ(E().LoadUnitsTotal, 7 + 13);  // the scenes and the loader steps
    // Play begins on the next frame.
    Frame();
    EXPECT_EQ(E().NewVersion, 1);
}

// The edge of a batch: 80 items fill one exactly and must not open an empty second one. Step 11
// then takes a single frame, so 13 frames reach step 12, where the 81 items of the usual content
// are still at step 11.
TEST_F(Loader, EightyItemsAreOneBatch) {
    content::Faults().ItemsInAll = 80;
    Start();
    Frames(13);
    EXPECT_EQ(E().nItems(), 80);
    EXPECT_EQ(E().nItemBatches, 1);
    EXPECT_EQ(E().LoadStep, 12);
}

TEST_F(Loader, RoomScriptsRunFiveScenesPerFrameFromClassesOrRootOperations) {
    Start();
    // Frame 1 is spent on step 1, so the second frame builds the first page.
    Frames(2);
    const std::vector<std::string> firstPage{"CUARTO_HALL", "CUARTO_BAÑO", "CUARTO_DESVAN", "CUARTO_EXTRA_1",
                                             "CUARTO_EXTRA_2"};
    EXPECT_EQ(content::RoomsBuilt(), firstPage);
    EXPECT_EQ(Engine::FindItemIndex("PUERTA"), -1);  // no index before the last page
    Frame();
    EXPECT_EQ(content::RoomsBuilt(), content::SceneIds());
    EXPECT_EQ(Engine::FindItemIndex("PUERTA"), 7);
}

TEST_F(Loader, TheStartMakesTheIdleTaskLanguageLayersAndMainLoop) {
    Clip* exitMenu = root->getChildByName("mcExit");
    // Puts the exit menu at the bottom, so that finding it on top afterwards shows that the start
    // moved it.
    root->setChildIndex(exitMenu, 0);
    Start();
    EXPECT_EQ(E().nTasks(), 1);
    // Tasks are counted from 1 and the idle task takes the first place, so nTasks() is also the
    // index of the newest task.
    EXPECT_EQ(E().Tasks[1], E().NullTask);
    EXPECT_EQ(E().NullTask->ID, "NULL_TASK");
    EXPECT_EQ(E().NullTask->Type, "NULL_TASK");
    EXPECT_EQ(E().NullTask->TaskFriend, nullptr);
    EXPECT_EQ(E().LanguageIndex, 2);
    EXPECT_EQ(E().LanguageLetter, "E");
    Clip* help = root->getChildByName("mcDialogWindow")->getChildByName("mcDialogHelp");
    EXPECT_EQ(help->currentFrame(), 2);
    EXPECT_FALSE(help->isPlaying());
    EXPECT_EQ(E().GameFrameRate, 24);
    // The popups, loaders and exit menu end on top, in that order.
    const int top = root->numChildren() - 1;
    const char* layers[] = {"mcPopUp2", "mcPopUp", "mcGameLoader", "mcStageLoader", "mcExit"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(root->getChildAt(top - 4 + k)->name, layers[k]);
    EXPECT_FALSE(root->getChildByName("mcGlobalDrag")->visible);
    EXPECT_TRUE(root->hasEventListener(EventType::MouseDown));
    // The popup counter starts beyond its limit, so it counts as run out and no popup is being
    // timed.
    EXPECT_GT(E().curDelayTexto, E().curDelay);
    EXPECT_TRUE(E().Started);
}

TEST_F(Loader, LoadingBuildsTheWorldLinksFlowsAndStartsInTheStartScene) {
    Start();
    Frames(23);
    Item* door = ItemNamed("PUERTA");
    Item* key = ItemNamed("LLAVE");
    ASSERT_TRUE(door && key);
    // The key used on the door: the door's "LLAVE" flow, recorded on the key.
    Friend* keyFlow = door->Friends[1];
    // Friends is counted from 0, unlike Scenes, Tasks and EventScenes: 0 is the click flow, 1 the
    // flow for the key.
    EXPECT_EQ(keyFlow->Name, "LLAVE");
    EXPECT_EQ(keyFlow->DragItem, key);
    EXPECT_EQ(keyFlow->TargetItem, door);
    ASSERT_EQ(key->FriendLinks.size(), 1u);
    EXPECT_EQ(key->FriendLinks[0].LinkedFlow, keyFlow);
    // The click flows, named after the rooms' mouse holders.
    EXPECT_EQ(door->MouseFriend, door->Friends[0]);
    EXPECT_EQ(door->MouseFriend->Name, "MOUSECUARTOHALL");
    EXPECT_EQ(key->MouseFriend->Name, "MOUSECUARTOBAÑO");
    // Task links: parents found in the same flow, the missing one left empty.
    Friend* click = door->MouseFriend;
    EXPECT_EQ(click->FindTask("PREGUNTA")->Parents, TaskList{click->FindTask("IR")});
    // A parent that is not found still takes its place as a null entry, so code that walks Parents
    // has to expect null.
    EXPECT_EQ(click->FindTask("NUNCA")->Parents, TaskList{nullptr});
    // Event scenes and the watcher's item.
    ASSERT_EQ(E().nEventScenes(), 1);
    EXPECT_EQ(E().EventScenes[1]->Name, "CUARTO_HALL");
    EXPECT_EQ(E().EventScenes[1]->EventTasks[1]->ItemName, "DELAY_CUARTO_HALL");
    // Texts were fixed in the language of the start.
    EXPECT_EQ(ItemNamed("INIT"), nullptr);
    EXPECT_EQ(E().Scenes[1]->SceneFlow->StartTask->PanelText, "Hello [en]");
    EXPECT_EQ(door->InfoText(), "A door");
    EXPECT_EQ(door->MouseFriend->FlowLabel(), "Open door");
    // The start scene shows; every other scene clip is parked out of sight.
    EXPECT_EQ(E().curScene->Name, "CUARTO_BAÑO");
    for (Scene* s : E().Scenes) EXPECT_EQ(s->Movie->y, s == E().curScene ? 0 : -3000) << s->Name;
    // The end of loading.
    EXPECT_FALSE(root->getChildByName("mcStageLoader")->visible);
    EXPECT_FALSE(root->getChildByName("mcGameLoader")->visible);
    EXPECT_TRUE(E().MouseBlocked);
    EXPECT_FALSE(root->getChildByName("mcMenuInv")->visible);
    EXPECT_FALSE(root->getChildByName("mcMenuScene")->visible);
    EXPECT_FALSE(root->getChildByName("mcPopUp")->mouseEnabled);
    EXPECT_FALSE(root->getChildByName("mcPopUp2")->mouseChildren);
    EXPECT_EQ(E().GameState, GAME_STATE_PLAYING);
    EXPECT_EQ(key->BaseCacheText, "");
    EXPECT_EQ(door->BaseCacheText, "0;1;2|1;1;2");
}

TEST_F(Loader, TheLastStepSetsUpTheMenusForTouchOrPointer) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "pointer");
        // Reset clears the engine and main state, so Root is attached again and TouchMode is set
        // only afterwards.
        Engine::Reset();
        Main::S().Root = root->ref();
        // The first pass has changed these clips, so the second gets new menus and cannot succeed
        // on leftovers.
        root->removeChild(root->getChildByName("mcMenuInv"));
        root->removeChild(root->getChildByName("mcMenuScene"));
        Clip* menuInv = content::Add(*root, "mcMenuInv");
        for (const char* c : {"mcOpcion1", "mcOpcion2", "mcOpcion3", "mcOpcion4", "mcTarget"}) content::Add(*menuInv, c);
        Clip* menuScene = content::Add(*root, "mcMenuScene");
        for (const char* c : {"mcEye", "mcHand", "mcMouth", "mcTouchEye", "mcTouchHand", "mcTouchMouth", "mcTarget"})
            content::Add(*menuScene, c);
        E().TouchMode = touch;
        std::vector<std::string> setup;
        content::Install(*root);
        Engine::Services().SetupMenuInvOption = [&](Clip& option, int over, int out, int number) {
            // Packs the three numbers into one text: "mcOpcion2 122" is over 1, out 2, number 2.
            setup.push_back(option.name + " " + std::to_string(over) + std::to_string(out) + std::to_string(number));
        };
        Engine::Services().SetupMenuSceneButton = [&](Clip& button) { setup.push_back(button.name); };
        Engine::InitEngine();
        // The menus belong to step 13, which frame 16 runs.
        Frames(16);
        const std::vector<std::string> verbs =
            touch ? std::vector<std::string>{"mcTouchEye", "mcTouchHand", "mcTouchMouth"}
                  : std::vector<std::string>{"mcEye", "mcHand", "mcMouth"};
        std::vector<std::string> expected{"mcOpcion1 121", "mcOpcion2 122", "mcOpcion3 123", "mcOpcion4 124"};
        expected.insert(expected.end(), verbs.begin(), verbs.end());
        EXPECT_EQ(setup, expected);
        EXPECT_EQ(menuInv->scaleX, touch ? 1.2 : 1.0);
        EXPECT_EQ(menuInv->scaleY, touch ? 1.2 : 1.0);
        EXPECT_FALSE(menuInv->getChildByName("mcTarget")->visible);
        EXPECT_FALSE(menuScene->getChildByName("mcTarget")->visible);
        for (const char* b : {"mcTouchEye", "mcTouchHand", "mcTouchMouth"}) {
            Clip* c = menuScene->getChildByName(b);
            EXPECT_EQ(c->visible, touch) << b;
            if (touch) {
                // The touch buttons lie unseen over the menu: visible, so they can take input, but
                // with alpha 0.
                EXPECT_EQ(c->alpha, 0) << b;
                EXPECT_TRUE(c->buttonMode) << b;
            }
        }
        for (const char* b : {"mcEye", "mcHand", "mcMouth"})
            EXPECT_EQ(menuScene->getChildByName(b)->mouseEnabled, !touch) << b;
    }
}

TEST_F(Loader, WalkGridsComeFromTheTerrainRunsAndBasesBlockByTheirKind) {
    Start();
    // Replaced after Start but before the walk grids begin in frame 17. A grid of 2 by 4 cells is
    // small enough to check cell by cell.
    Engine::Services().InitMap = [](Scene& s) {
        s.WalkMap = WalkGrid(2, 4);
        s.TerrainMap = WalkGrid(2, 4);
        s.Mapped = true;
    };
    // Items can only be looked up and changed once frame 3 has built the index, and the changes
    // must be in before their scene's walk grid is made.
    Frames(3);  // the rooms are built
    Scene* hall = E().Scenes[1];
    Clip* floor = hall->Movie->getChildByName("mcWalkRange");
    floor->visible = false;  // the floor blocks even when hidden
    ItemNamed("PUERTA")->PerformBaseCache = true;
    Frames(20);
    // Toggles at cells 2, 4 and 7 (counted from 1, row by row).
    const bool open[2][4] = {{false, true, true, false}, {false, false, true, true}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(hall->WalkMap.IsWalkable(r, c), open[r][c]) << r << "," << c;
    EXPECT_TRUE(hall->Items[6]->BaseBlocked);   // the hidden floor
    EXPECT_TRUE(ItemNamed("PUERTA")->BaseBlocked);
    EXPECT_TRUE(ItemNamed("PUERTA")->BaseCached);
    EXPECT_FALSE(ItemNamed("LANKO")->BaseBlocked);   // the room's current character
    EXPECT_FALSE(ItemNamed("TOALLA")->BaseBlocked);  // hidden
    EXPECT_TRUE(ItemNamed("LLAVE")->BaseBlocked);
    EXPECT_FALSE(ItemNamed("LLAVE")->BaseCached);
    EXPECT_FALSE(ItemNamed("FANTASMA")->BaseBlocked);  // no clip
}

TEST_F(Loader, WithoutTerrainOrInFastTestingLoadingEndsInOneStep) {
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast testing" : "no terrain");
        Engine::Reset();
        Main::S().Root = root->ref();
        root->setProp("FastTesting", Value(fast));
        // Each pass uses one of the two shortcuts, never both, so each is shown to be enough by
        // itself.
        E().NoTerrain = !fast;
        content::Install(*root);
        int mapped = 0;
        Engine::Services().InitMap = [&](Scene&) { ++mapped; };
        Engine::SetLoadBar(root->getChildByName("mcStageLoader"));
        Engine::InitEngine();
        Frames(16);
        EXPECT_EQ(E().GameState, GAME_STATE_MENU);
        // The 17th frame finishes all seven scenes, which take seven frames in the usual load.
        Frame();
        EXPECT_EQ(E().GameState, GAME_STATE_PLAYING);
        // One past the last of the seven scenes, the value that means no walk grid is left.
        EXPECT_EQ(E().MapScene, 8);
        EXPECT_FALSE(root->getChildByName("mcStageLoader")->visible);
        for (Scene* s : E().Scenes) EXPECT_EQ(s->Movie->y, s == E().curScene ? 0 : -3000) << s->Name;
        // Fast testing goes on to play in the same step; without terrain the step ends.
        EXPECT_EQ(E().NewVersion, fast ? 1 : 0);
        // Without terrain each scene still gets its map set up; fast testing leaves that out as
        // well.
        EXPECT_EQ(mapped, fast ? 0 : 7);
        if (!fast) {
            EXPECT_EQ(E().nMappedItems, E().nItems());
            EXPECT_EQ(E().TerrainSaveState, 2);
            EXPECT_EQ(E().ItemBaseSaveState, 2);
            for (Item* item : E().Items) EXPECT_TRUE(item->AlwaysWalkable) << item->ID;
            EXPECT_EQ(E().Scenes[1]->curMapItem, E().Scenes[1]->nItems());
        }
    }
}

TEST_F(Loader, ADeveloperBuildScansTheBasesAFewRowsPerStepThenRunsTheSavers) {
    auto rect = [](Clip* c, double x, double y, double w, double h) {
        c->graphics.beginFill(0x00ff00);
        c->graphics.drawRect(x, y, w, h);
        c->graphics.endFill();
    };
    Clip* hall = root->getChildByName("mcCuartoHall");
    // Gives each scene clip that has an mcWalkRange a drawn floor of 70 by 50, since the scan has
    // to find real shapes.
    for (int k = 0; k < root->numChildren(); ++k)
        if (Clip* range = root->getChildAt(k)->getChildByName("mcWalkRange")) rect(range, 0, 0, 70, 50);
    Clip* door = hall->getChildByName("mcPuerta");
    rect(Child(*door, "mcBase"), 14, 10, 14, 10);
    // Makes the loader scan the drawn shapes in place of the stored terrain runs.
    E().UseTerrainMaps = false;
    Start();
    Engine::Services().InitMap = [](Scene& s) { InitMap(s); };
    Frames(16);
    Scene* hallScene = E().Scenes[1];
    Item* floor = hallScene->Items[6];
    ASSERT_EQ(floor->Tipo, "T");
    // Follow the hall's item cursor until play begins.
    std::vector<int> cursor;
    // The bound keeps a load that does not finish from hanging the test; the ASSERT below then
    // reports it.
    for (int k = 0; k < 500 && E().GameState != GAME_STATE_PLAYING; ++k) {
        Frame();
        // While MapScene is 1 the hall is being scanned. The floor is item 6, so several 6s in
        // this list mean that its scan was spread over several frames.
        if (E().MapScene == 1) cursor.push_back(hallScene->curMapItem);
    }
    ASSERT_EQ(E().GameState, GAME_STATE_PLAYING);
    EXPECT_GT(std::count(cursor.begin(), cursor.end(), 6), 1);  // the floor took several steps
    EXPECT_EQ(E().nMappedItems, E().nItems());
    EXPECT_EQ(E().TerrainSaveState, 2);
    EXPECT_EQ(E().ItemBaseSaveState, 2);
    EXPECT_TRUE(floor->BaseBlocked);
    EXPECT_TRUE(ItemNamed("PUERTA")->BaseBlocked);
    EXPECT_FALSE(ItemNamed("LANKO")->BaseBlocked);
    // The floor opened its cells; the door's footprint closed its own again.
    EXPECT_TRUE(hallScene->WalkMap.IsWalkable(8, 8));
    EXPECT_FALSE(hallScene->WalkMap.IsWalkable(3, 3));
}

TEST_F(Loader, ItsLogShowsTheStartAndLoaderLinesInOrder) {
    DebugFlags::SetDebugMode(true);
    Start();
    Frames(23);
    const std::vector<std::string> expected{
        "GameFrameRate=24",
        "FATAL ERROR: NO EXISTE EL MOVIE:mcFantasma en la escena = mcCuartoHall",
        "No se encontró la tarea padre : FALTA para la tarea: NUNCA del flujo: MOUSECUARTOHALL sobre: PUERTA",
        "El Mapa solo se mostrará al finalizar ciertas tareas, no se mostrará al finalizar un flujo pues "
        "ShowMapAtFlowEnd=false",
    };
    // The whole log is compared, so an extra or reordered line fails here too.
    EXPECT_EQ(Logged(), expected);
    EXPECT_EQ(E().Actions, std::vector<std::string>{});  // not a local run
}

TEST_F(Loader, AContinuedGameRestoresTheSlotInsteadOfBuildingWalkGrids) {
    // Must be set before InitEngine, which leaves out the mouse listener for a continued game.
    E().ContinueGame = true;
    std::vector<std::string> calls;
    content::Install(*root);
    EngineServices& svc = Engine::Services();
    svc.LoadGame = [&](const std::string& slot) {
        calls.push_back("LoadGame " + slot);
        return 0;
    };
    svc.RestartGame = [&] { calls.push_back("RestartGame"); };
    svc.StartGame = [&] { calls.push_back("StartGame"); };
    svc.InitMap = [&](Scene& s) { calls.push_back("InitMap " + s.Name); };
    Engine::SetLoadBar(root->getChildByName("mcStageLoader"));
    Engine::InitEngine();
    // No click reaches the game until the restored game resumes.
    EXPECT_FALSE(root->hasEventListener(EventType::MouseDown));
    Frames(16);
    // The seven scenes drop out of the total, as no walk grids are built: 13 loader steps and one
    // for the restore.
    EXPECT_EQ(E().LoadUnitsTotal, 14);
    EXPECT_EQ(E().LoadUnits, 14);
    EXPECT_TRUE(calls.empty());
    // The restore takes two frames: frame 17 reads the slot and leaves the game paused, frame 18
    // restarts it, and the mouse listener is back after that.
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"LoadGame Player1"});
    EXPECT_EQ(E().GameState, GAME_STATE_PAUSED);
    EXPECT_EQ(E().LoadUnits, 14);
    Frame();
    // Equality with the whole list also shows that InitMap and StartGame were not called.
    EXPECT_EQ(calls, (std::vector<std::string>{"LoadGame Player1", "RestartGame"}));
    EXPECT_EQ(E().GameState, GAME_STATE_PLAYING);
    EXPECT_FALSE(E().ContinueGame);
    EXPECT_TRUE(root->hasEventListener(EventType::MouseDown));
}

TEST_F(Loader, AContinuedGameIsMutedWhileItLoadsAndResumesAtFullVolumeWithNothingPlaying) {
    SoundLibrary sounds;
    sounds.add({"fondo_halloween", "", 30000});
    HeadlessServices services(sounds);
    // Makes the engine use this test's mixer, so services and sounds must outlive the frames run
    // below.
    Lifecycle::Install(Engine::Services(), services.services());  // the resume and the sounds
    E().ContinueGame = true;
    content::Install(*root);
    Engine::Services().LoadGame = [](const std::string&) { return 0; };
    Engine::InitEngine();
    // Started after InitEngine, so there is a sound for the load to mute and for the continue to
    // stop.
    SoundChannelPtr playing = services.mixer.play("fondo_halloween", 0, 0, 1.0);
    Frames(3);
    EXPECT_DOUBLE_EQ(services.mixer.masterVolume(), 0) << "loading mutes what plays";
    for (int k = 0; k < 40 && E().GameState != GAME_STATE_PLAYING; ++k) Frame();
    ASSERT_EQ(E().GameState, GAME_STATE_PLAYING);
    EXPECT_DOUBLE_EQ(E().RootVolume, 1);
    EXPECT_DOUBLE_EQ(services.mixer.masterVolume(), 1);
    EXPECT_FALSE(playing->playing()) << "the continue stops the sounds";
}

TEST_F(Loader, PlayStartsAtThePlayersMasterVolumeAfterTheLoadersSilence) {
    struct Case {
        bool continued;
        double chosen;  // the mute button's volume, as the settings gave it
    } cases[] = {{false, 0}, {false, 1}, {true, 0}, {true, 1}};
    // The cases with 1 show that the loader's silence is lifted at the start of play, those with 0
    // that lifting it does not override a player who muted the game.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.continued ? "continued" : "new") + " at " + std::to_string(c.chosen));
        Engine::Reset();
        Main::S().Root = root->ref();
        SoundLibrary sounds;
        HeadlessServices services(sounds);
        Lifecycle::Install(Engine::Services(), services.services());
        Engine::Services().LoadGame = [](const std::string&) { return 0; };
        E().ContinueGame = c.continued;
        E().SettingsVolume = c.chosen;
        Start();
        for (int k = 0; k < 300 && E().GameState != GAME_STATE_PLAYING; ++k) Frame();
        ASSERT_EQ(E().GameState, GAME_STATE_PLAYING);
        EXPECT_DOUBLE_EQ(services.mixer.masterVolume(), c.chosen);
        EXPECT_DOUBLE_EQ(E().RootVolume, c.chosen);
    }
}

TEST_F(Loader, ARestoreThatFailsOrThrowsGivesUpTheLoad) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "answers 2");
        Engine::Reset();
        Main::S().Root = root->ref();
        Main::S().LogEnabled = Main::S().TestVersion = true;
        E().ContinueGame = true;
        content::Install(*root);
        int aborted = 0;
        Engine::Services().LoadGame = [throws](const std::string&) -> int {
            if (throws) throw std::runtime_error("slot1.txt ilegible");
            return 2;
        };
        Engine::Services().AbortLoadAndExit = [&] { ++aborted; };
        Engine::InitEngine();
        // Frame 17 is the one that restores the slot. One abort is expected whether the service
        // answers 2 or throws; only the exception leaves its text in the log.
        Frames(17);
        EXPECT_EQ(aborted, 1);
        EXPECT_EQ(LoggedLine("slot1.txt ilegible"), throws);
    }
}

TEST_F(Loader, ASecondStartTaskStopsTheEngineAfterThatRoom) {
    content::Faults().SecondStartInBathroom = true;
    Start();
    Frames(5);
    // The engine stops within the first page: the bathroom is its second room, and the other three
    // are not built in this or the later frames.
    EXPECT_EQ(content::RoomsBuilt(), (std::vector<std::string>{"CUARTO_HALL", "CUARTO_BAÑO"}));
    EXPECT_TRUE(LoggedLine("FATAL ERROR: EL FLUJO: MOUSECUARTOBAÑO perteneciente al Item: LLAVE de la escena: "
                           "CUARTO_BAÑO tiene mas de una tarea START"));
    EXPECT_TRUE(E().LoadError);
    EXPECT_TRUE(E().GameOver);
    EXPECT_EQ(E().LoadStep, 2);
    // The extra task was still made, as a start task.
    EXPECT_TRUE(ItemNamed("LLAVE") == nullptr);  // the index is never built
    EXPECT_TRUE(E().Tasks[E().nTasks()]->IsStartTask);
}

TEST_F(Loader, ADecisionAsParentStopsTheEngineAtTheLinkStep) {
    content::Faults().DecideAsParent = true;
    Start();
    Frames(20);
    EXPECT_TRUE(LoggedLine("CRITICAL ERROR!!!!! ESCENA: CUARTO_HALL La tarea: TRAS_DECIDIR del flujo: MOUSECUARTOHALL "
                           "sobre: PUERTA tiene como padre a una tarea que no puede ser padre: PREGUNTA por ser de "
                           "tipo : DECIDE"));
    EXPECT_TRUE(E().GameOver);
    // Without the fault, step 12 is done in frame 15; here it stays put for all the later frames.
    EXPECT_EQ(E().LoadStep, 12);
    EXPECT_EQ(E().GameState, GAME_STATE_MENU);
}

TEST_F(Loader, AStartSceneThatNamesNoSceneHoldsLoadingAtItsStep) {
    root->setProp("StartSceneName", Value("CUARTO_NADA"));
    Start();
    // 30 frames are more than the 23 of a full load, yet the loader stays at step 7 and the engine
    // is not stopped.
    Frames(30);
    EXPECT_EQ(E().LoadStep, 7);
    EXPECT_FALSE(E().GameOver);
}

TEST_F(Loader, NoStepRunsWithoutAnEnterFrameSinceTheLast) {
    Start();
    Clip* loop = root->getChildByName("mcMain");
    Frame();
    EXPECT_EQ(E().LoadStep, 2);
    // If each of these exit frames ran a step, the three would finish the rooms and move on to
    // step 4.
    for (int k = 0; k < 3; ++k) {
        Event exit{EventType::ExitFrame};
        loop->dispatchLocal(exit);
    }
    EXPECT_EQ(E().LoadStep, 2);
    Frame();
    // The next full frame goes on with the first page of step 2, so no work was skipped or done
    // ahead.
    EXPECT_EQ(E().LoadPage, 1);
}

}  // namespace
}  // namespace wag
