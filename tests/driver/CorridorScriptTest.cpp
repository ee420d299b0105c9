// The corridor played by item name through the program, in a game begun in the corridor itself:
// the game's tables make the dog the start character there, so a new game runs the corridor's
// own start. The bundle, the cylinder, the blowgun loaded in the inventory and the three exits,
// each in two languages.
#include "RoomGameFixture.h"

#include <vector>

#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "platform/Graphics.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

struct Language {
    const char* name;
    const char* blowgun;
    const char* loaded;
    const char* cylinder;
};
const Language kLanguages[] = {
    {"English", "A blowgun", "A blowgun and a stone", "A hollow metal cylinder"},
    {"Aleman", "Ein Blasrohr", "Ein Blasrohr und ein Stein", "Ein hohler Metallzylinder"},
};

class CorridorScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcWagbert", "CUARTO_DUMMY");
    }
};

const char* const kTakeBundle =
    "expect visible COMBO_SEMILLA\n"
    "click COMBO_SEMILLA\n"
    "idle\n"
    "expect hidden COMBO_SEMILLA\n"
    "expect inventory SEMILLA\n"
    "expect inventory PIEDRA\n"
    "expect inventory CERBATANA\n"
    "expect label CERBATANA Normal\n";

TEST_F(CorridorScriptTest, AGameBegunHereStartsWithTheDogEmptyHandedAndEveryThingInPlace) {
    EXPECT_EQ(Play("expect scene CUARTO_DUMMY\n"
                   "expect character mcWagbert\n"
                   "expect visible COMBO_SEMILLA\n"
                   "expect visible CINTURON_JINETE_INV\n"
                   "expect hidden CERBATANA\n"
                   "expect hidden PIEDRA\n"
                   "expect hidden SEMILLA\n"
                   "expect visible FLECHA_ARRIBA_CUARTO_DUMMY\n"
                   "expect visible FLECHA_DERECHA_CUARTO_DUMMY\n"
                   "expect visible FLECHA_ABAJO_CUARTO_DUMMY\n"),
              "");
    EXPECT_TRUE(Carried().empty());
    EXPECT_TRUE(Engine::S().Actions.empty());
    // The rooms around put the dog at these arrows' targets when he comes back: on the floor.
    ExpectOnTheFloor("mcCuartoDummy", {},
                     {"FLECHA_ARRIBA_CUARTO_DUMMY", "FLECHA_DERECHA_CUARTO_DUMMY", "FLECHA_ABAJO_CUARTO_DUMMY"});
    // Every clip and text the room names is in the document.
    EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
    EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
}

TEST_F(CorridorScriptTest, TheBundleGivesSeedStoneAndBlowgunAtOnceAndTheCylinderItsLabelOnlyWhenTaken) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("idle\n", l.name), "");
        EXPECT_EQ(Find("CINTURON_JINETE_INV")->InfoText(), "") << "lying in the corridor it has no label";
        EXPECT_EQ(More(kTakeBundle), "");
        // Gained seed, stone, blowgun in that order: the newest stands first.
        EXPECT_EQ(Carried(), (std::vector<std::string>{"CERBATANA", "PIEDRA", "SEMILLA"}));
        EXPECT_EQ(Find("CERBATANA")->InfoText(), l.blowgun);
        EXPECT_EQ(More("click CINTURON_JINETE_INV\n"
                       "idle\n"
                       "expect inventory CINTURON_JINETE_INV\n"
                       "expect hidden CINTURON_JINETE_INV\n"),
                  "");
        EXPECT_EQ(Find("CINTURON_JINETE_INV")->InfoText(), l.cylinder);
        // The bundle is gone: it cannot be taken twice.
        const std::string again = More("click COMBO_SEMILLA\n");
        EXPECT_NE(again.find("failed: the item COMBO_SEMILLA is hidden"), std::string::npos) << again;
    }
}

// Each thing is taken with the dog's crouch, facing it, and he ends turned the same way.
TEST_F(CorridorScriptTest, TheDogCrouchesToTakeEachThing) {
    struct Case {
        const char* item;
        const char* pose;
        const char* standing;
        const char* gained;
    } cases[] = {
        {"COMBO_SEMILLA", "AgachaEspalda", "Stand_Back", "SEMILLA"},
        {"CINTURON_JINETE_INV", "AgachaPerfil", "Stand_Lateral", "CINTURON_JINETE_INV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_EQ(Play(std::string("click ") + c.item + "\n"), "");
        Clip* dog = Engine::S().curScene->CurCharacterItem->Movie.get();
        bool crouched = false;
        for (int k = 0; k < 300 && Engine::S().curFlowFriend; ++k) {
            crouched = crouched || dog->currentLabel() == c.pose;
            runner->step();
        }
        EXPECT_TRUE(crouched);
        EXPECT_EQ(More(std::string("idle\nexpect inventory ") + c.gained + "\n"), "");
        EXPECT_EQ(dog->currentLabel().rfind(c.standing, 0), 0u) << dog->currentLabel();
    }
}

// The stone on the blowgun, or the blowgun on the stone: either way the blowgun is loaded.
TEST_F(CorridorScriptTest, TheStoneAndTheBlowgunCombinedLoadItInOneStepAndOnlyOnce) {
    for (const Language& l : kLanguages)
        for (const char* combine : {"combine PIEDRA on CERBATANA", "combine CERBATANA on PIEDRA"}) {
            SCOPED_TRACE(std::string(l.name) + ": " + combine);
            ASSERT_EQ(Play(std::string(kTakeBundle) + combine +
                               "\n"
                               "idle\n"
                               "expect label CERBATANA Piedra\n"
                               "expect flag PUSO_PIEDRA_CERBATANA\n"
                               "expect flag CARGO_CERBATANA\n"
                               "expect no-inventory PIEDRA\n"
                               "expect inventory CERBATANA\n"
                               "expect inventory SEMILLA\n",
                           l.name),
                      "");
            EXPECT_EQ(Find("CERBATANA")->InfoText(), l.loaded);
            EXPECT_EQ(Carried(), (std::vector<std::string>{"CERBATANA", "SEMILLA"}));
            // The stone is spent: there is nothing left to drop a second time.
            const std::string again = More("combine PIEDRA on CERBATANA\n");
            EXPECT_NE(again.find("failed: the item PIEDRA is not carried"), std::string::npos) << again;
            EXPECT_EQ(Find("CERBATANA")->InfoText(), l.loaded);
        }
}

// Only the stone and the blowgun combine: any other pair changes nothing.
TEST_F(CorridorScriptTest, AnyOtherDropOnTheBlowgunOrTheStoneChangesNothing) {
    for (const char* drop : {"combine SEMILLA on CERBATANA", "combine SEMILLA on PIEDRA", "combine PIEDRA on SEMILLA",
                             "combine CINTURON_JINETE_INV on CERBATANA", "combine PIEDRA on CINTURON_JINETE_INV"}) {
        SCOPED_TRACE(drop);
        ASSERT_EQ(Play(std::string(kTakeBundle) + "click CINTURON_JINETE_INV\nidle\n" + drop + "\nidle\n"), "");
        EXPECT_EQ(More("expect label CERBATANA Normal\nexpect no-flag CARGO_CERBATANA\nexpect no-flag PUSO_PIEDRA_CERBATANA\n"),
                  "");
        EXPECT_EQ(Carried(), (std::vector<std::string>{"CINTURON_JINETE_INV", "CERBATANA", "PIEDRA", "SEMILLA"}));
        EXPECT_EQ(Find("CERBATANA")->InfoText(), "A blowgun");
    }
}

TEST_F(CorridorScriptTest, TheArrowsPutTheDogAtOnceAtTheArrowAndLeadToTheHallAndTheBathroom) {
    struct Case {
        const char* arrow;
        const char* scene;
    } cases[] = {
        {"FLECHA_ARRIBA_CUARTO_DUMMY", "CUARTO_HALL"},
        {"FLECHA_DERECHA_CUARTO_DUMMY", "CUARTO_BAÑO"},
    };
    for (const Language& l : kLanguages)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(l.name) + " " + c.arrow);
            // No walk: the dog is at the arrow at once, and through it a few steps later.
            ASSERT_EQ(Play(std::string("click ") + c.arrow + "\nwait 3\nexpect scene " + c.scene + "\nidle\n", l.name), "");
        }
}

// The down arrow queues the monk room's entry flow, which changes the scene itself: the dog
// arrives at that room's way back, facing into the room.
TEST_F(CorridorScriptTest, TheDownArrowQueuesTheMonkRoomsEntryFlow) {
    ASSERT_EQ(Play("click FLECHA_ABAJO_CUARTO_DUMMY\nidle\nexpect scene CUARTO_MONJE\nexpect character mcWagbert\n"), "");
    EXPECT_EQ(CountLoggedLines("FATAL ERROR .....No se encontr"), 0);
    EXPECT_FALSE(Engine::S().GameOver);
    Clip* hero = Engine::S().curScene->CurCharacterItem->Movie.get();
    Clip* target = Find("FLECHA_IZQUIERDA_CUARTO_MONJE")->Movie->getChildByName("mcTarget");
    const Point at = target->localToGlobal({0, 0});
    const Point stands = hero->localToGlobal({0, 0});
    EXPECT_NEAR(stands.x, at.x, 1);
    EXPECT_NEAR(stands.y, at.y, 1);
    // And back up by that room's left arrow.
    EXPECT_EQ(More("click FLECHA_IZQUIERDA_CUARTO_MONJE\nidle\nexpect scene CUARTO_DUMMY\n"), "");
}

// A continued game gives back what was taken, the loaded blowgun and the labels that changed.
TEST_F(CorridorScriptTest, AContinuedGameKeepsTheThingsTakenAndTheirLabels) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play(std::string(kTakeBundle) +
                           "click CINTURON_JINETE_INV\nidle\ncombine PIEDRA on CERBATANA\nidle\nsave\nload\n"
                           "expect scene CUARTO_DUMMY\n"
                           "expect hidden COMBO_SEMILLA\n"
                           "expect hidden CINTURON_JINETE_INV\n"
                           "expect label CERBATANA Piedra\n"
                           "expect flag CARGO_CERBATANA\n",
                       l.name),
                  "");
        EXPECT_EQ(Carried(), (std::vector<std::string>{"CINTURON_JINETE_INV", "CERBATANA", "SEMILLA"}));
        EXPECT_EQ(Find("CERBATANA")->InfoText(), l.loaded);
        EXPECT_EQ(Find("CINTURON_JINETE_INV")->InfoText(), l.cylinder);
    }
}

// The game's 26 boxes hold the whole inventory and it registers no paging arrows; this fixture
// gives the bar two boxes and a pair of arrows that turn its pages, so that the driver's `bar`
// has to page to reach the corridor's four things.
class PagedBarTest : public CorridorScriptTest {
protected:
    static Clip* AddArrow(const std::string& name, double x, bool next) {
        ClipPtr arrow = Clip::create(name);
        arrow->graphics.beginFill(0xffe080);
        arrow->graphics.drawRect(0, 0, 24, 24);
        arrow->graphics.endFill();
        arrow->x = x;
        arrow->y = 60;
        arrow->addEventListener(EventType::Click, [next](Event&) {
            Inventario::FillBoxes(0, next ? Inventario::NextPageIndex() : Inventario::PrevPageIndex());
        });
        return Main::Root()->addChild(arrow);
    }
    void PageTheBar() {
        Inventario::S().nBoxes = 2;
        Inventario::SetArrows(AddArrow("mcPrueba_Anterior", 120, false), AddArrow("mcPrueba_Siguiente", 150, true), nullptr,
                              nullptr);
        Inventario::FillBoxes(0, 0);
    }
    static std::string InBox(int box) {
        InventoryBoxFields* f = Inventario::BoxFields(box);
        return f && f->BoxItem ? f->BoxItem->ID : std::string();
    }
};

TEST_F(PagedBarTest, BarTurnsThePagesForwardAndBackToReachAnItemsBox) {
    ASSERT_EQ(Play("idle\n"), "");
    PageTheBar();
    ASSERT_EQ(More(std::string(kTakeBundle) + "click CINTURON_JINETE_INV\nidle\n"), "");
    ASSERT_EQ(InBox(0), "CINTURON_JINETE_INV");
    ASSERT_EQ(InBox(1), "CERBATANA");
    // The seed is on the second page: the next arrow turns to it and its box is pressed.
    EXPECT_EQ(More("bar SEMILLA\n"), "");
    EXPECT_EQ(InBox(1), "SEMILLA");
    EXPECT_EQ(Inventario::S().ItemDragged, Find("SEMILLA")) << "the press took up the seed";
    EXPECT_EQ(More("bar SEMILLA\n"), "") << "a second press puts it back";
    // Past the last page only the previous arrow leads to the cylinder.
    EXPECT_EQ(More("bar CINTURON_JINETE_INV\n"), "");
    EXPECT_EQ(InBox(0), "CINTURON_JINETE_INV");
    EXPECT_EQ(Inventario::S().ItemDragged, Find("CINTURON_JINETE_INV"));
}

}  // namespace
}  // namespace wag::test
