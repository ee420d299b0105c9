// The ante-room of the headless rider played by item name through the program, in a game begun
// there: the game's tables make the companion the start character in the room, so a new game runs
// the room's own start. The fishbowl taken once, what the start hands out for the room next door,
// and the three exits, each in two languages.
#include "RoomGameFixture.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

struct Language {
    const char* name;
    const char* fishbowl;
};
const Language kLanguages[] = {
    {"English", "A fishbowl with piranhas"},
    {"Portugues", "Um aquário com piranhas"},
};

class AnteRiderScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        // The log from the start, so that the start's own lines are kept.
        StartIn("mcLanko", "CUARTO_PREVIO_JINETE", true);
    }
};

const char* const kArrows[] = {"FLECHA_DERECHA_CUARTO_PREVIO_JINETE", "FLECHA_ABAJO_CUARTO_PREVIO_JINETE",
                               "FLECHA_IZQUIERDA_CUARTO_PREVIO_JINETE"};

TEST_F(AnteRiderScriptTest, AGameBegunHereHandsOutTheCylinderAndLeavesTheFishbowlInPlace) {
    EXPECT_EQ(Play("expect scene CUARTO_PREVIO_JINETE\n"
                   "expect character mcLanko\n"
                   "expect visible PESCERA\n"
                   "expect no-inventory PESCERA\n"
                   "expect inventory CINTURON_JINETE_INV\n"
                   "expect inventory LENTES_JINETE\n"),
              "");
    EXPECT_EQ(Carried(), (std::vector<std::string>{"CINTURON_JINETE_INV", "LENTES_JINETE"}));
    EXPECT_FALSE(Engine::S().GameOver);
    EXPECT_TRUE(Engine::S().Actions.empty()) << "the room sets no story flag";
    EXPECT_EQ(Find("PESCERA")->InfoText(), "") << "lying in the room the bowl has no label";
    // The neighbours put the companion at these arrows' targets, and the rider's room after a
    // loss at the guide: all on the floor.
    Clip* room = Main::Root()->getChildByName("mcCuartoPrevioJinete");
    ASSERT_NE(room, nullptr);
    std::vector<Clip*> places{room->getChildByName("mcGuiaInicioPrevJinete")};
    for (const char* arrow : kArrows) places.push_back(Find(arrow)->Movie->getChildByName("mcTarget"));
    for (Clip* c : places) {
        ASSERT_NE(c, nullptr);
        const Point at = At(c);
        EXPECT_TRUE(FlowHooks::pointIsWalkable(at.x, at.y)) << c->name;
    }
    EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
    EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
}

TEST_F(AnteRiderScriptTest, TheFishbowlIsTakenOnceWithACrouchAndLabelledWhenCarried) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("click PESCERA\n", l.name), "");
        Clip* lanko = Engine::S().curScene->CurCharacterItem->Movie.get();
        bool crouched = false;
        for (int k = 0; k < 300 && Engine::S().curFlowFriend; ++k) {
            crouched = crouched || lanko->currentLabel() == "AgachaPerfil";
            runner->step();
        }
        EXPECT_TRUE(crouched);
        EXPECT_EQ(More("idle\nexpect inventory PESCERA\nexpect hidden PESCERA\n"), "");
        EXPECT_EQ(lanko->currentLabel().rfind("Stand_Lateral", 0), 0u) << lanko->currentLabel();
        EXPECT_EQ(Find("PESCERA")->InfoText(), l.fishbowl);
        EXPECT_EQ(Carried(), (std::vector<std::string>{"PESCERA", "CINTURON_JINETE_INV", "LENTES_JINETE"}));
        // Taken once: afterwards the room holds only its exits.
        const std::string again = More("click PESCERA\n");
        EXPECT_NE(again.find("failed: the item PESCERA is hidden"), std::string::npos) << again;
        // A continued game still carries it, labelled.
        EXPECT_EQ(More("save\nload\nexpect scene CUARTO_PREVIO_JINETE\nexpect hidden PESCERA\nexpect inventory PESCERA\n"),
                  "");
        EXPECT_EQ(Find("PESCERA")->InfoText(), l.fishbowl);
    }
}

// The businessman's, the bottle and the rider's rooms: the first two are entered by a plain change
// of scene; the rider's room changes the scene in its own entry flow, queued by the arrow.
TEST_F(AnteRiderScriptTest, TheArrowsLeadToTheThreeNeighbours) {
    struct Case {
        const char* arrow;
        const char* scene;
    } cases[] = {
        {"FLECHA_ABAJO_CUARTO_PREVIO_JINETE", "CUARTO_NEGOCIOS"},
        {"FLECHA_IZQUIERDA_CUARTO_PREVIO_JINETE", "CUARTO_BOTELLA"},
        {"FLECHA_DERECHA_CUARTO_PREVIO_JINETE", "CUARTO_JINETE"},
    };
    for (const Language& l : kLanguages)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(l.name) + " " + c.arrow);
            ASSERT_EQ(Play(std::string("click ") + c.arrow + "\nidle\nexpect scene " + c.scene + "\n", l.name), "");
            EXPECT_FALSE(Engine::S().GameOver);
            EXPECT_EQ(CountLoggedLines("No se encontró el item"), 0);
            EXPECT_EQ(CountLoggedLines("No se encontró el Flujo"), 0);
        }
}

}  // namespace
}  // namespace wag::test
