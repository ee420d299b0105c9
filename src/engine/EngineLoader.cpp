// The start-up loader: one step per game step, pages of five scenes, batches of 80 items, then
// the walk grids one scene per step, then the end of loading.
#include <exception>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/RoomScripts.h"
#include "engine/TextCase.h"
#include "shell/DebugFlags.h"
#include "shell/Main.h"
#include "world/TerrainTables.h"
#include "world/TerrainTools.h"
#include "world/WalkBases.h"

namespace wag {

namespace {

// Rounds up, so a partly filled last page counts: 12 scenes at 5 per page give (12 + 4) / 5 = 3
// pages. A count of zero gives zero pages.
int PagesOf(int count, int perPage) { return (count + perPage - 1) / perPage; }

Clip* RootChild(const char* name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

void ShowBar(bool show) {
    if (Clip* bar = Engine::S().LoadBarClip.get()) bar->visible = show;
}

// The width is the step times the units done, so it can be redrawn at any time. With no units yet
// the bar keeps its width.
void DrawBar() {
    EngineState& e = Engine::S();
    Clip* bar = e.LoadBarClip.get();
    Clip* inner = bar ? bar->getChildByName("mcBar") : nullptr;
    if (inner && e.LoadUnits > 0) inner->setWidth(e.LoadBarStep * e.LoadUnits);
}

void HideAudioButton() {
    if (Clip* b = RootChild("btnAudio2")) b->visible = false;
}

// The scenes, first to last, of the current loader page.
std::pair<int, int> PageRange() {
    const EngineState& e = Engine::S();
    // Scene numbers start at 1. With 12 scenes in pages of 5, page 3 starts at 5 * 2 + 1 = 11 and,
    // being the last page, ends at 12 instead of 15.
    const int first = e.SCENES_PER_PAGE * (e.LoadPage - 1) + 1;
    const int last = e.LoadPage == e.nScenePages ? e.nScenes() : e.SCENES_PER_PAGE * e.LoadPage;
    return {first, last};
}

void FinishLoading() {
    ShowBar(false);
    Engine::Services().LoadingFinished();
    HideAudioButton();
}

}  // namespace

void Engine::LoaderUnit() {
    EngineState& e = S();
    ++e.LoadUnits;
    DrawBar();
}

// Builds the name under which a room's tasks are looked up: KITCHEN_ROOM becomes
// SF_Kitchen_roomTasks. An id with CUARTO_ goes through ToCamelCase instead, but the _ROOM test
// comes first and wins when an id has both. Changing the result for an id cuts that room off from
// its script.
std::string Engine::RoomScriptClassName(const std::string& id) {
    // The first character is kept whole, whatever its length in bytes.
    auto firstAndLowerRest = [](const std::string& s) {
        // An empty text has no first character to measure.
        if (s.empty()) return s;
        const size_t len = CharLength(s, 0);
        return s.substr(0, len) + ToLower(s.substr(len));
    };
    const size_t room = id.find("_ROOM");
    if (room != std::string::npos && room >= 1) return "SF_" + firstAndLowerRest(id) + "Tasks";
    if (id.find("CUARTO_") != std::string::npos) return "SF_" + ToCamelCase(id) + "Tasks";
    return "SF_" + firstAndLowerRest(id) + "Tasks";
}

// Runs the room scripts of the current page. A script registered in RoomScripts is preferred;
// otherwise an operation of the same name on the root is called. A scene with neither goes without
// tasks and raises no error.
void Engine::LoadSceneTasksPage() {
    EngineState& e = S();
    const auto [first, last] = PageRange();
    for (int n = first; n <= last; ++n) {
        Scene* scene = e.Scenes[n];
        if (!scene) continue;
        const std::string className = RoomScriptClassName(scene->Name);
        if (RoomScripts::InitTasksFn init = RoomScripts::Find(className)) {
            init();
        } else {
            auto& ops = Main::S().RootOperations;
            if (auto it = ops.find(className); it != ops.end() && it->second) it->second();
        }
        // Checked after each scene: the first error stops the engine and the rest of the page is
        // not loaded.
        if (e.LoadError) {
            StopEngine();
            return;
        }
        Services().EnableMarkedClips(*scene);
    }
}

void Engine::SaveInitialFrames() {
    EngineState& e = S();
    for (Scene* scene : e.Scenes) {
        for (Item* item : scene->Items) {
            Clip* clip = item->Movie.get();
            Clip* graph = clip ? clip->getChildByName("mcGraph") : nullptr;
            if (!graph) continue;
            // A character is remembered by the frame of its own clip, any other item by the frame
            // of its mcGraph child. Items without that child were skipped above, so they get no
            // mouse events here either.
            item->InitialFrame = FindMovieCharacterOf(item) ? clip->currentFrame() : graph->currentFrame();
            if (!item->MouseEventsRemoved) Services().AddMouseEvents(*item, false);
        }
        Services().CollectGraphItems(*scene);
    }
}

// Only stores the runs; WalkGridStep applies them when it reaches the scene. An unknown scene id
// is ignored.
void Engine::AddTerrainMap(const std::string& sceneId, std::vector<int> walkRuns, std::vector<int> terrainRuns) {
    Scene* scene = FindScene(sceneId);
    if (!scene) return;
    scene->WalkRuns = std::move(walkRuns);
    scene->TerrainRuns = std::move(terrainRuns);
}

void Engine::AddItemBaseCache(const std::string& itemId, const std::string& cache) {
    if (Item* item = FindItem(itemId)) Services().UnzipBaseCache(*item, cache);
}

// Does one piece of loading per call, chosen by LoadStep. A case that breaks is finished: it adds
// one unit to the bar and moves to the next step. A case that returns 0 either stays on its step
// for another call or, as in steps 1 and 2, has set the next step itself.
int Engine::ProcessLoading() {
    EngineState& e = S();
    EngineServices& svc = Services();
    switch (e.LoadStep) {
        case 1: {
            svc.DefineScenes();
            e.nScenePages = PagesOf(e.nScenes(), e.SCENES_PER_PAGE);
            // A new game adds a unit for each scene because its walk grids are built afterwards,
            // one scene at a time. A continued game takes its state from the save, so its bar
            // covers the loader steps alone.
            e.LoadUnitsTotal = e.ContinueGame ? e.LOAD_STEPS + 1 : e.nScenes() + e.LOAD_STEPS;
            e.LoadBarStep = e.LoadUnitsTotal > 0 ? e.LoadBarWidth / e.LoadUnitsTotal : 0;
            // The count starts at 2; step 2 adds one when its last page is done and steps 3 to 13
            // add one each, which makes 14 when the loader ends.
            e.LoadUnits = 2;
            DrawBar();
            ShowBar(true);
            SetVolume(0);
            e.LoadStep = 2;
            return 0;
        }
        case 2: {
            ++e.LoadPage;
            LoadSceneTasksPage();
            // LoadStep stays at 2 after an error, so the loader does not move on.
            if (e.LoadError) return 0;
            if (e.LoadPage >= e.nScenePages) {
                // The index and the number of item batches are worked out only after the scripts
                // of the last page have run, since both depend on the items registered by then.
                BuildItemIndex();
                // Step 4 counts its pages with the same field, so it has to start again from zero.
                e.LoadPage = 0;
                e.nItemBatches = PagesOf(e.nItems(), e.ITEMS_PER_BATCH);
                LoaderUnit();
                e.LoadStep = 3;
            }
            return 0;
        }
        case 3:
            SaveInitialFrames();
            CollectEventScenes();
            svc.DefineCharacters();
            svc.PlaceStartCharacters();
            svc.InitMovieCharacters();
            break;
        case 4:
            ++e.LoadPage;
            SetupScenePage();
            // Stays on this step, without a bar unit, until the last page is set up.
            if (e.LoadPage < e.nScenePages) return 0;
            e.LoadPage = 0;
            break;
        case 5:
            svc.DefineTerrains();
            break;
        case 6:
            svc.DefineBlocks();
            break;
        case 7: {
            // The start scene is the name in the state, else the root's StartSceneName setting if
            // that is text, else the scene that is already current.
            std::string name = e.StartSceneName;
            if (name.empty()) {
                const Value v = Main::RootSetting("StartSceneName");
                if (v.isString()) name = v.toString();
            }
            Scene* start = name.empty() ? e.curScene : FindScene(name);
            if (!start) return 0;  // tried again on the next step
            e.curScene = start;
            break;
        }
        case 8:
            svc.StartDisguises();
            break;
        case 9:
            svc.InitInventoryBoxes();
            break;
        case 10:
            // Every item has been through InitFriends before step 11 links the first one.
            for (Item* item : e.Items) item->InitFriends();
            break;
        case 11: {
            ++e.LoadBatch;
            // With 161 items in batches of 80 there are three batches: 1 to 80, 81 to 160, and 161
            // alone. The last batch ends at the item count, not at a multiple of 80.
            const int first = e.ITEMS_PER_BATCH * (e.LoadBatch - 1) + 1;
            const int last = e.LoadBatch == e.nItemBatches ? e.nItems() : e.ITEMS_PER_BATCH * e.LoadBatch;
            for (int n = first; n <= last; ++n) {
                Item* item = e.Items[n];
                if (!item) continue;
                item->LinkFriends();
                if (!item->FamilyName.empty()) svc.IncrementCounter(item->FamilyName);
            }
            if (e.LoadBatch < e.nItemBatches) return 0;
            break;
        }
        case 12:
            for (Item* item : e.Items)
                if (item->PrepareFriends() == -2) return -2;
            break;
        case 13:
            LastLoaderStep();
            break;
        // After step 13 further calls change nothing.
        default:
            return 0;
    }
    LoaderUnit();
    ++e.LoadStep;
    return 0;
}

void Engine::LastLoaderStep() {
    EngineState& e = S();
    EngineServices& svc = Services();
    if (DebugFlags::DebugMode() && !DebugFlags::DebugNoAutoStep)
        Main::Log("El Mapa solo se mostrará al finalizar ciertas tareas, no se mostrará al finalizar un flujo pues "
                  "ShowMapAtFlowEnd=false");
    // Input is blocked here while the pop-ups, the dialogue window and the menus are put into
    // their starting state.
    e.MouseBlocked = true;
    for (const char* name : {"mcPopUp", "mcPopUp2"}) {
        if (Clip* popup = RootChild(name)) {
            svc.InitPopUp(*popup);
            // The pop-ups and their children take no pointer input, so they cannot catch clicks
            // meant for what lies beneath them.
            popup->mouseEnabled = false;
            popup->mouseChildren = false;
        }
    }
    e.LastPopUpSource = "";
    svc.InitDialogWindow();
    if (Clip* menu = RootChild("mcMenuInv")) {
        for (int n = 1; n <= 4; ++n) {
            if (Clip* option = menu->getChildByName("mcOpcion" + std::to_string(n))) {
                svc.SetupMenuInvOption(*option, 1, 2, n);
                option->gotoAndStop(1);
            }
        }
        if (Clip* target = menu->getChildByName("mcTarget")) target->visible = false;
        menu->visible = false;
        // The scale is multiplied, not set, so running this a second time would enlarge the menu
        // again.
        if (e.TouchMode) {
            menu->scaleX *= 1.2;
            menu->scaleY *= 1.2;
        }
    }
    if (Clip* menu = RootChild("mcMenuScene")) {
        // With a mouse the icons themselves are the buttons and the touch areas are hidden. In
        // touch mode the icons ignore input and the touch areas are the buttons, made fully
        // transparent instead of hidden.
        if (!e.TouchMode) {
            for (const char* b : {"mcTouchHand", "mcTouchMouth", "mcTouchEye"})
                if (Clip* c = menu->getChildByName(b)) c->visible = false;
            for (const char* b : {"mcEye", "mcHand", "mcMouth"})
                if (Clip* c = menu->getChildByName(b)) svc.SetupMenuSceneButton(*c);
        } else {
            for (const char* b : {"mcHand", "mcMouth", "mcEye"})
                if (Clip* c = menu->getChildByName(b)) c->mouseEnabled = false;
            for (const char* b : {"mcTouchEye", "mcTouchHand", "mcTouchMouth"}) {
                if (Clip* c = menu->getChildByName(b)) {
                    c->alpha = 0;
                    c->buttonMode = true;
                    svc.SetupMenuSceneButton(*c);
                }
            }
        }
        if (Clip* target = menu->getChildByName("mcTarget")) target->visible = false;
        menu->visible = false;
    }
    if (Clip* start = RootChild("mcComenzar")) start->visible = false;
    if (Main::isLocal()) AddAction("LOCAL_MODE");
}

// Moves every scene clip except the current one to HiddenSceneY, so curScene must already be the
// start scene.
void Engine::ParkHiddenScenes() {
    EngineState& e = S();
    for (Scene* s : e.Scenes)
        if (s != e.curScene)
            if (Clip* c = s->Movie.get()) c->y = e.HiddenSceneY;
}

// The walk grids and the end of loading, once the loader steps are done. Answers true when the
// game step ends here.
bool Engine::WalkGridStep() {
    // MapScene is the number of the scene being worked on, counted from 1; a value of nScenes() +
    // 1 means the grids are done. Branches that need no grids jump straight to that value. The
    // order of the branches decides which way of loading wins.
    EngineState& e = S();
    EngineServices& svc = Services();
    if (e.ContinueGame) {
        // The save is loaded in a step of its own and loading is finished in a later one. An
        // exception from LoadGame is logged and handled like its failure result, 2.
        if (e.MapScene == 1) {
            int result = 0;
            try {
                result = svc.LoadGame(e.DEFAULT_PLAYER);
            } catch (const std::exception& ex) {
                Main::Log(ex.what());
                result = 2;
            }
            if (result == 2) svc.AbortLoadAndExit();
            // The bar is already full: the loader steps filled the units of a continued game.
            e.GameState = GAME_STATE_PAUSED;
            e.MapScene = e.nScenes() + 1;
            return true;
        }
        FinishLoading();
        return true;
    }
    // Fast testing builds no grids at all and answers false, so the game step goes on in the same
    // call.
    if (Main::RootSetting("FastTesting").toBool() && e.MapScene == 1) {
        e.MapScene = e.nScenes() + 1;
        ShowBar(false);
        ParkHiddenScenes();
        svc.LoadingFinished();
        return false;
    }
    // The developer savers send the grids away and then finish loading themselves.
    if (e.TerrainSaveState == 1) {
        SaveTerrainData(1);
        return true;
    }
    if (e.ItemBaseSaveState == 1) {
        SaveItemBase(1);
        return true;
    }
    // Without terrain each map is still initialised, but every item is made walkable and counted
    // as mapped. Setting both save states to 2 keeps the saver branches above from starting on a
    // later step.
    if (e.NoTerrain && e.MapScene == 1) {
        for (Scene* s : e.Scenes) {
            s->curMapItem = s->nItems();
            svc.InitMap(*s);
            for (Item* item : s->Items) item->AlwaysWalkable = true;
        }
        ParkHiddenScenes();
        e.nMappedItems = e.nItems();
        e.TerrainSaveState = e.ItemBaseSaveState = 2;
        e.MapScene = e.nScenes() + 1;
        FinishLoading();
        return true;
    }
    // Without stored maps the grids are scanned from the item bases; with them, the runs given to
    // AddTerrainMap are applied below, one scene per step.
    if (e.MapScene <= e.nScenes() && !e.UseTerrainMaps) return ScanBaseStep();
    if (e.MapScene <= e.nScenes()) {
        Scene* scene = e.Scenes[e.MapScene];
        // The map must exist before the runs are applied to it.
        if (!scene->Mapped) svc.InitMap(*scene);
        ApplyToggleList(scene->WalkMap, scene->WalkRuns);
        svc.ApplyTerrainRuns(*scene);
        for (Item* item : scene->Items) {
            if (!BlocksItsCells(*scene, *item)) continue;
            // No base is rasterised here: the stored runs stand in for the scan, and only the
            // flags that ScanBaseStep would leave behind are set. An item counts as cached only if
            // it really has cache rows.
            item->BaseBlocked = true;
            if (item->PerformBaseCache && !item->BaseCacheRows.empty()) item->BaseCached = true;
        }
        LoaderUnit();
        ++e.MapScene;
        // The last scene ends the loading in the same step; the other scenes are moved away before
        // LoadingFinished is called.
        if (e.MapScene > e.nScenes()) {
            ParkHiddenScenes();
            ShowBar(false);
            if (DebugFlags::DebugMode() && !DebugFlags::DebugNoAutoStep) svc.ShowMap(true);
            svc.LoadingFinished();
            HideAudioButton();
        }
        return true;
    }
    return false;
}

// Developer mode: one item base scanned into the grid per step, a few rows per call.
bool Engine::ScanBaseStep() {
    EngineState& e = S();
    Scene* scene = e.Scenes[e.MapScene];
    // Zero means the scene has not been begun. Items are numbered from 1.
    if (scene->curMapItem == 0) {
        scene->curMapItem = 1;
        if (!scene->Mapped) Services().InitMap(*scene);
    }
    if (scene->curMapItem <= scene->nItems()) {
        Item* item = scene->Items[scene->curMapItem];
        Clip* sceneClip = scene->Movie.get();
        if (BlocksItsCells(*scene, *item) && sceneClip && sceneClip->getChildByName("mcWalkRange")) {
            // The cells are worked out once per item; BaseScanDone spares the later calls that
            // only go on with more rows.
            if (!item->BaseScanDone) ComputeBaseCells(*scene, *item);
            if (RasterizeBase(*scene, *item, true) == 0) return true;  // more rows next step
            item->BaseBlocked = true;
            if (item->PerformBaseCache && !item->BaseCacheRows.empty()) item->BaseCached = true;
        }
        // Items that block nothing are counted too, or the total would never reach nItems() and
        // the scan would not end.
        ++e.nMappedItems;
        ++scene->curMapItem;
    }
    // Checked in the same call, so the scene ends together with its last item and a scene without
    // items takes just one step.
    if (scene->curMapItem > scene->nItems()) {
        e.LoadUnits = e.MapScene + 13;
        DrawBar();
        ++e.MapScene;
    }
    if (e.nMappedItems >= e.nItems()) {
        ParkHiddenScenes();
        // Sends the next WalkGridStep into SaveTerrainData.
        e.TerrainSaveState = 1;
    }
    return true;
}

// An item whose footprint goes into the walk grid: it has a clip, blocks walking, is not always
// walkable, is the floor or shows, and is not the room's controlled character.
bool Engine::BlocksItsCells(const Scene& scene, const Item& item) {
    Clip* c = item.Movie.get();
    if (!c || !item.BlocksWalk || item.AlwaysWalkable) return false;
    // An item of Tipo T counts even while its clip is hidden; any other item must be visible.
    if (item.Tipo != "T" && !c->visible) return false;
    // The controlled character moves about, so its footprint must not be fixed in the grid. It is
    // matched by pointer or by id, whichever the scene holds.
    return &item != scene.CurCharacterItem && item.ID != scene.CurCharacter;
}

void Engine::LoadingFinishedLeast() {
    EngineState& e = S();
    EngineServices& svc = Services();
    e.PrevVolume = e.RootVolume;
    for (const char* name : {"mcGameLoader", "mcComenzar"})
        if (Clip* c = RootChild(name)) c->visible = false;
    for (Scene* s : e.Scenes)
        if (svc.RefreshGraphItems(*s) == -2) return;
    if (!e.ContinueGame) {
        e.NewVersion = 0;
        svc.StartGame();
        // The loader muted the root in its first step; the player's volume comes back only after
        // StartGame has run.
        SetVolume(e.SettingsVolume);
    } else {
        if (RootChild("mcGameLoader")) e.FullPause = true;
        // The restored game starts silent; the resume brings back the volume remembered here,
        // the one play goes on with (the mute button's, whatever the effects switch says), not
        // the loader's muted one.
        // The saved room's music is wanted still: the resume starts it again.
        const bool sceneMusic = e.PlayingSceneMusic;
        FlowHooks::StopAllSounds();
        e.PlayingSceneMusic = sceneMusic;
        SetVolume(e.SettingsVolume);
        e.PrevVolume = e.RootVolume;
        svc.RestartGame();
        // Cleared only after RestartGame, which therefore still runs with the game marked as
        // continued.
        e.ContinueGame = false;
        Clip* root = Main::Root();
        // The listener is kept in MouseHandlers so that stopping or resetting the engine can take
        // it off again.
        if (root)
            e.MouseHandlers.push_back(
                {root->ref(), root->addEventListener(EventType::MouseDown, [](Event& ev) { Services().OnRootMouseDown(ev); })});
    }
    // Set last, for a new and a continued game alike, once everything above has been done.
    e.GameState = GAME_STATE_PLAYING;
}

}  // namespace wag
