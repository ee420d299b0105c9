// Registries of scenes and items: registration checks, the ANY item, look-ups by ID, keyword and
// variable reference, and the item index.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/ClipFields.h"
#include "engine/Registry.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {
namespace {

using test::EngineTest;

// An empty subclass: it gives these tests a suite name of their own while they run on the set-up
// of EngineTest.
class Registries : public EngineTest {};

// The order of the cases matters. A missing clip and a repeated ID must leave GameOver false, and
// that can be checked only before the two-frame clip at the end sets it.
TEST_F(Registries, AScenesRegistrationRefusesMissingMultiFrameAndDuplicateClips) {
    EXPECT_EQ(Engine::AddScene("CUARTO_HALL", nullptr, ""), nullptr);
    EXPECT_EQ(Logged().back(), "ERROR!!!: no se encontro el movie :mcCuartoHall para  LA ESCENA :CUARTO_HALL");

    // The refusal above must have left no record behind, or this ID would now count as a
    // duplicate. The count of 1 below covers both refusals.
    Scene* hall = MakeScene("CUARTO_HALL");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(MakeScene("CUARTO_HALL"), nullptr);
    EXPECT_EQ(Logged().back(), "La escena: CUARTO_HALL ya existe");
    EXPECT_EQ(E().nScenes(), 1);
    EXPECT_FALSE(E().GameOver);

    // A scene's clip may have one frame only. This one has two, and the refusal names the clip,
    // not the scene's ID; it is also the one refusal here that ends the game.
    SymbolDef twoFrames;
    twoFrames.name = "Room";
    twoFrames.totalFrames = 2;
    ClipPtr clip = Clip::fromSymbol(twoFrames, "mcCuartoZombie");
    root->addChild(clip);
    EXPECT_EQ(Engine::AddScene("CUARTO_ZOMBIE", clip.get(), ""), nullptr);
    EXPECT_EQ(Logged().back(), "ERROR!!!: La escena: mcCuartoZombie tiene mas de un frame!!!!!");
    EXPECT_TRUE(E().GameOver);
    EXPECT_EQ(E().nScenes(), 1);
}

// Registering the first scene also registers an item, so item numbers that scripts see start at 2.
// The second scene must leave the item count at 1 and the ANY item attached to the first scene.
TEST_F(Registries, TheFirstSceneAloneMakesTheAnyItemAsItemOne) {
    Scene* hall = MakeScene("CUARTO_HALL");
    Scene* zombie = MakeScene("CUARTO_ZOMBIE");
    ASSERT_TRUE(hall && zombie);
    EXPECT_EQ(E().nItems(), 1);
    Item* any = E().Items[1];
    EXPECT_EQ(any->ID, "ANY");
    EXPECT_EQ(any->Tipo, "A");
    EXPECT_EQ(any->Scene, hall);
    EXPECT_TRUE(E().AnyItemAdded);
    EXPECT_EQ(hall->Index, 1);
    EXPECT_EQ(zombie->Index, 2);
    EXPECT_EQ(E().curScene, zombie);  // the scene being built
    Engine::BuildItemIndex();
    EXPECT_EQ(Engine::FindItemIndex("ANY"), 1);
}

TEST_F(Registries, ASceneClipIsHiddenWithItsGuides) {
    // The guides are attached before AddScene because the registration itself looks for them. It
    // treats them in two ways: the proximity lines become invisible, while the walk range gets
    // alpha 0 and stays visible.
    Clip* clip = Child(*root, "mcCuartoHall");
    Clip* range = Child(*clip, "mcWalkRange");
    Clip* line1 = Child(*clip, "mcProximityLine1");
    Clip* line2 = Child(*clip, "mcProximityLine2");
    ASSERT_NE(Engine::AddScene("CUARTO_HALL", clip, "amb_hall"), nullptr);
    EXPECT_FALSE(clip->visible);
    EXPECT_TRUE(range->visible);  // still takes presses for the floor
    EXPECT_EQ(range->alpha, 0);
    EXPECT_FALSE(line1->visible);
    EXPECT_FALSE(line2->visible);
    EXPECT_EQ(Engine::FindSceneByMovie("mcCuartoHall"), E().Scenes[1]);
    EXPECT_EQ(Engine::FindScene("CURRENT_SCENE"), E().Scenes[1]);
    EXPECT_EQ(Engine::FindScene("CUARTO_NADA"), nullptr);
}

TEST_F(Registries, AnItemIsRegisteredUpperCasedWithItsClipPrepared) {
    Scene* hall = MakeScene("CUARTO_HALL");
    Clip* sceneClip = hall->Movie.get();
    Clip* tree = Child(*sceneClip, "mcArbol");
    for (const char* helper : {"mcBase", "mcFront", "mcTarget", "mcDrag", "mcPanel", "mcRoll", "mcSincro", "mcSombra"})
        Child(*tree, helper);
    Clip* fondo = Child(*tree, "mcFondo");

    // Given a name instead of a clip, AddItem searches the current scene's clip. The ID is
    // upper-cased on the way in, so later look-ups must use "ARBOL".
    Item* item = Main::AddItem("mcArbol", "arbol", "W", "Un arbol");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ID, "ARBOL");
    EXPECT_EQ(item->Index, 2);
    EXPECT_EQ(item->Scene, hall);
    EXPECT_EQ(item->Movie.get(), tree);
    EXPECT_EQ(hall->Items[2], item);  // after the ANY item
    EXPECT_EQ(item->InfoText(), "Un arbol");
    for (const char* helper : {"mcBase", "mcFront", "mcTarget", "mcDrag", "mcPanel", "mcRoll", "mcSincro"})
        EXPECT_FALSE(tree->getChildByName(helper)->visible) << helper;
    // Of the eight helper clips made above, this one must stay on show; the other seven are
    // hidden. mcFondo is a third case: it turns transparent but keeps its visible flag.
    EXPECT_TRUE(tree->getChildByName("mcSombra")->visible);
    EXPECT_EQ(fondo->alpha, 0);
    EXPECT_EQ(ClipFieldsOf(*tree).OwnerItem, item);
    EXPECT_EQ(ClipFieldsOf(*tree).Parent, item);

    // The same clip, or the same ID, is refused in the same scene.
    EXPECT_EQ(Main::AddItem("mcArbol", "OTRO", "W"), nullptr);
    // The clip is new here and just the ID repeats, while the call before repeated the clip under
    // a new ID. Each call therefore trips one of the two checks, and the count of 2 (ANY and
    // ARBOL) shows that neither left a record.
    EXPECT_EQ(Main::AddItem(Child(*sceneClip, "mcArbol2"), "ARBOL", "W"), nullptr);
    EXPECT_EQ(Logged().back(), "!!! WARNING !!!!  El item : (mcArbol2,ARBOL) ya se agregó a la escena");
    EXPECT_EQ(E().nItems(), 2);
}

// An item whose scenery frame shows another look than its first frame: the look prepared is
// the one shown once the clip stands at "Escenary", not the one that frame took away.
TEST_F(Registries, AnItemsLookIsPreparedAfterItsClipStopsAtTheScenery) {
    Scene* hall = MakeScene("CUARTO_HALL");
    // Static, so the symbols outlive the test body, while the fixture's clip tree can still hold
    // clips made from them.
    static SymbolLibrary lib;
    for (const char* look : {"MiraAntes", "MiraEscena"}) {
        SymbolDef def;
        def.name = look;
        def.totalFrames = 2;
        // "Normal" sits on frame 2 in both looks. Finding a look at that label later proves that
        // the preparation moved it, since a fresh clip would not be there.
        def.labels = {{"Normal", 2}};
        lib.add(def);
    }
    SymbolDef prop;
    prop.name = "Cofre";
    prop.totalFrames = 2;
    prop.labels = {{"Escenary", 2}};
    ChildPlacement before, scenery;
    // Both placements share one name, so a look-up of "mcGraph" gives whichever the chest's
    // current frame holds. On frame 2, labelled "Escenary", that is MiraEscena. If the look were
    // prepared before the chest moved, the work would go to MiraAntes and be lost with it.
    before.name = scenery.name = "mcGraph";
    before.symbol = "MiraAntes";
    scenery.symbol = "MiraEscena";
    scenery.firstFrame = scenery.lastFrame = 2;
    prop.children = {before, scenery};
    hall->Movie.get()->addChild(Clip::fromSymbol(lib.add(prop), "mcCofre"));

    Item* item = Main::AddItem("mcCofre", "COFRE", "W", "");
    ASSERT_NE(item, nullptr);
    Clip* chest = item->Movie.get();
    EXPECT_EQ(chest->currentLabel(), "Escenary");
    Clip* look = chest->getChildByName("mcGraph");
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->symbol(), nullptr);
    EXPECT_EQ(look->symbol()->name, "MiraEscena");
    EXPECT_EQ(look->currentLabel(), "Normal");
    EXPECT_EQ(ClipFieldsOf(*look).WaitingTask, E().NullTask);
    EXPECT_EQ(item->Graph(), look);
}

TEST_F(Registries, AMissingClipIsFatalOnlyForWorldItemsAndTheItemStillExists) {
    MakeScene("CUARTO_HALL");
    Item* w = Main::AddItem("mcNada", "NADA", "W");
    ASSERT_NE(w, nullptr);
    // The item is registered with an empty Movie, so code that walks over the items has to allow
    // for one without a clip.
    EXPECT_FALSE(w->Movie);
    EXPECT_EQ(Logged().back(), "FATAL ERROR: NO EXISTE EL MOVIE:mcNada en la escena = mcCuartoHall");
    // Without this the message about the first item would still be in the log and the check for
    // silence below would fail.
    ClearLog();
    Item* d = Main::AddItem("mcDelays", "DELAYS", "D");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(Registries, HolderLettersBecomeTheScenesMouseAndInventoryItems) {
    Scene* hall = MakeScene("CUARTO_HALL");
    // The third argument gives the role: "M" fills the scene's MouseItem and "I" its
    // InventoryItem. Neither needs a clip.
    Item* mouse = Main::AddItem(nullptr, "MOUSE_HALL", "M");
    Item* inv = Main::AddItem(nullptr, "INV_HALL", "I");
    EXPECT_EQ(hall->MouseItem, mouse);
    EXPECT_EQ(hall->InventoryItem, inv);
}

// A small world: two scenes, a tree in each under the same ID, start items, a lower-case ID.
class ItemLookup : public EngineTest {
protected:
    // Items go to the scene made last, so each scene's items must be added before the next
    // MakeScene. The index is left unbuilt on purpose: each test builds it when it needs it.
    void SetUp() override {
        EngineTest::SetUp();
        hall = MakeScene("CUARTO_HALL");
        Main::AddItem(nullptr, "INIT", "S");
        treeHall = Main::AddItem(Child(*hall->Movie.get(), "mcArbol"), "ARBOL", "W");
        lanko = Main::AddItem(Child(*hall->Movie.get(), "mcLanko"), "LANKO", "W");
        hall->CurCharacterItem = lanko;
        zombie = MakeScene("CUARTO_ZOMBIE");
        Main::AddItem(nullptr, "INIT", "S");
        treeZombie = Main::AddItem(Child(*zombie->Movie.get(), "mcArbol"), "ARBOL", "W");
        shovel = Main::AddItem(Child(*zombie->Movie.get(), "mcPala"), "pala", "W");
        // The variable holds the upper-cased form because the shovel is stored as "PALA" and
        // look-ups compare exactly.
        Engine::SetDynamicVar(Value("HERRAMIENTA"), Value("PALA"));
        // MakeScene left the second scene current, and that one has no character. Going back to
        // the hall lets CURRENT_CHARACTER find lanko.
        E().curScene = hall;
    }
    Scene *hall = nullptr, *zombie = nullptr;
    Item *treeHall = nullptr, *treeZombie = nullptr, *lanko = nullptr, *shovel = nullptr;
};

TEST_F(ItemLookup, NothingIsFoundBeforeTheIndexIsBuilt) {
    EXPECT_EQ(Engine::FindItemIndex("ARBOL"), -1);
    EXPECT_EQ(Engine::FindItem(Value("ARBOL")), nullptr);
    Engine::BuildItemIndex();
    EXPECT_EQ(Engine::FindItem(Value("ARBOL")), treeHall);
}

// Rows name the expected item by a label instead of a pointer: parameters are created before any
// SetUp has run, when the items do not exist yet.
struct LookupRow {
    const char* name;
    const char* expected;  // "hall tree", "zombie tree", "lanko", "shovel" or "" for nothing
};

class FindItemCases : public ItemLookup, public ::testing::WithParamInterface<LookupRow> {};

TEST_P(FindItemCases, FirstMatchWins) {
    Engine::BuildItemIndex();
    // Built inside the test, once SetUp has filled the pointers. at() throws on a label missing
    // from the map, so a mistyped row fails instead of passing as "nothing found".
    const std::map<std::string, Item*> named{
        {"hall tree", treeHall}, {"zombie tree", treeZombie}, {"lanko", lanko}, {"shovel", shovel}, {"", nullptr}};
    EXPECT_EQ(Engine::FindItem(Value(GetParam().name)), named.at(GetParam().expected)) << GetParam().name;
}

// The forms <NAME> and *NAME read a dynamic variable and look up its value: HERRAMIENTA holds
// "PALA", which leads to the shovel. A variable that was not set finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, FindItemCases,
    ::testing::Values(LookupRow{"ARBOL", "hall tree"},  // equal IDs: the one registered first
                      LookupRow{"INIT", ""},            // start items are not in the index
                      LookupRow{"PALA", "shovel"},      // registered as "pala", stored upper-cased
                      LookupRow{"pala", ""},            // look-ups compare exactly
                      LookupRow{"CURRENT_CHARACTER", "lanko"}, LookupRow{"CHARACTER", "lanko"},
                      LookupRow{"<HERRAMIENTA>", "shovel"}, LookupRow{"*HERRAMIENTA", "shovel"},
                      LookupRow{"<SIN_VALOR>", ""},
                      // Without a task these are plain IDs.
                      LookupRow{"TARGET", ""}, LookupRow{"DRAGGED_ITEM", ""}, LookupRow{"NADA", ""}));

TEST_F(ItemLookup, TargetAndDraggedItemAreTheAskingFlowsItems) {
    Engine::BuildItemIndex();
    Friend* flow = treeZombie->AddFriend("PALA");
    Task* task = flow->AddTask("CAVAR", "ACTION", "", Value(""), "START");
    EXPECT_EQ(Engine::FindItem(Value("TARGET"), false, task), nullptr);  // not linked yet
    // These keywords go from the task to its flow and read the flow's own links. Without a task
    // there is no flow to ask, and with an unset link the answer is null.
    flow->TargetItem = treeZombie;
    flow->DragItem = shovel;
    EXPECT_EQ(Engine::FindItem(Value("TARGET"), false, task), treeZombie);
    EXPECT_EQ(Engine::FindItem(Value("DRAGGED_ITEM"), false, task), shovel);
    // Even an item registered under the keyword's name is not what the keyword finds.
    EXPECT_EQ(Engine::FindItem(Value("CURRENT_CHARACTER"), false, task), lanko);
}

TEST_F(ItemLookup, IndexKeepsNumbersPastFourDigitsAndItemsAddedLaterStayOut) {
    // The item numbers of a large world are kept whole.
    for (int n = 0; n < 10010; ++n) Main::AddItem(nullptr, 'X' + std::to_string(n), "V");
    Engine::BuildItemIndex();
    // The loop's last item, X10009, has the highest number, which equals the count as numbering
    // starts at 1. X10005 lies four before it: 7 items exist before the loop, so it is item 10013
    // of 10017.
    EXPECT_EQ(Engine::FindItemIndex("X10005"), E().Items.count() - 4);
    // The index is a snapshot: an item added after the build is registered but stays unfindable by
    // ID until the index is built again.
    Main::AddItem(nullptr, "LATE", "V");
    EXPECT_EQ(Engine::FindItemIndex("LATE"), -1);
}

TEST_F(ItemLookup, ScenePagesCoverFiveScenesEachAndTheLastPageTheRest) {
    for (int n = 3; n <= 21; ++n) MakeScene("CUARTO_" + std::to_string(n));
    Child(*hall->Movie.get(), "mcWagbert");
    E().StartCharacterMovie = "mcLanko";
    // The character record marks mcLanko as a character clip.
    E().MovieCharacters.Add(std::make_unique<MovieCharacter>("mcLanko"));
    // Integer division rounded up: 21 scenes give (21 + 4) / 5 = 5 pages, where plain 21 / 5 would
    // lose the last one.
    E().nScenePages = (E().nScenes() + 4) / 5;
    EXPECT_EQ(E().nScenePages, 5);
    for (int page = 1; page <= 5; ++page) {
        E().LoadPage = page;
        Engine::SetupScenePage();
        // Pages 1 to 4 end at scenes 5, 10, 15 and 20. The fifth holds scene 21 alone, and 5 * 5
        // would run past the registry. Scenes of later pages must still have width 0, while those
        // of earlier pages keep their 7.
        const int last = page == 5 ? 21 : 5 * page;
        for (int n = 1; n <= 21; ++n)
            EXPECT_EQ(E().Scenes[n]->CellWidth, n <= last ? 7 : 0) << "page " << page << " scene " << n;
    }
    EXPECT_EQ(E().Scenes[1]->CellHeight, 5);
    EXPECT_EQ(hall->CurCharacterItem, lanko);
    EXPECT_EQ(zombie->CurCharacterItem, nullptr);
}

// A registry owns its records: each goes exactly once when the registry goes, in the order they
// were added (the order a game's teardown has always had), the last one included.
struct CountedRecord {
    // Nothing in the test assigns this, so the numbers that reach the log are the ones the
    // registry gave on Add. A record that was not numbered would log 0.
    int Index = 0;
    std::vector<int>* gone;
    explicit CountedRecord(std::vector<int>* log) : gone(log) {}
    ~CountedRecord() { gone->push_back(Index); }
};

TEST(RegistryTeardown, EveryRecordGoesOnceInTheOrderAdded) {
    for (int count : {0, 1, 2, 7}) {
        std::vector<int> gone;
        {
            // The inner block ends the registry's life before the comparison, while the log it
            // writes to is still alive outside.
            Registry<CountedRecord> registry;
            for (int k = 0; k < count; ++k) registry.Add(std::make_unique<CountedRecord>(&gone));
            // Adding may make the registry's storage grow, and that must not destroy a record.
            EXPECT_TRUE(gone.empty());
        }
        std::vector<int> expected;
        for (int k = 1; k <= count; ++k) expected.push_back(k);
        EXPECT_EQ(gone, expected) << count << " records";
    }
}

}  // namespace
}  // namespace wag
