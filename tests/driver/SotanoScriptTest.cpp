// The basement played by item name through the program, in a game begun there: the game's tables
// make the companion the start character in the basement, so a new game runs its own start, which
// hands out the ball, the magnifier and the fuse and counts the cabin boy as lured away. The
// cannon turned, loaded, fused and fired, the refusals of uses made too early, the cabin boy's
// ambush, the lure, the three pick-ups, the firewood lit and the sunglasses worn, and the stairs.
#include "RoomGameFixture.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

struct Language {
    const char* name;
    const char* empty;  // the cannon found empty
    const char* buoy;
    const char* wood;
    const char* glasses;
    const char* burning;
    const char* noReason;
};
const Language kLanguages[] = {
    {"English", "There's no ball inside the cannon.", "A lifeguard", "Firewood", "Sunglasses", "Some firewood burning",
     "There's no reason to wear sunglasses now."},
    {"Aleman", "In der Kanone steckt keine Kugel.", "Ein Rettungsring", "Brennholz", "Eine Sonnenbrille",
     "Brennendes Holz", "Jetzt gibt es keinen Grund"},
};

class SotanoScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcLanko", "CUARTO_SOTANO");
        afterNewGame = "idle\n";
        popUpSteps = 1500;
    }
    // Runs a flow of the basement's delay holder, as the pirate room above queues it.
    std::string Launch(const char* flow, const std::string& script) {
        FlowScheduler::InitTasks(FlowScheduler::FindFriend(Find("DELAY_CUARTO_SOTANO"), flow));
        return More("idle\n" + script);
    }
    // The ball is let go over the cannon's drop area, as a player drags it there.
    std::string BallOnCannon() { return More("drop BOLICHE on CANON_SOTANO\n"); }
    static bool FuseShown() {
        Clip* graph = Find("CANON_SOTANO")->Movie->getChildByName("mcGraph");
        Clip* fuse = graph ? graph->getChildByName("mcMechaCanonSotano") : nullptr;
        return fuse && fuse->visible;
    }
};

TEST_F(SotanoScriptTest, TheCannonTurnedLoadedFusedAndLitHandsTheShotToTheRoomAbove) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("expect scene CUARTO_SOTANO\n"
                       "expect character mcLanko\n"
                       "expect flag DERROTO_GRUMETE\n"
                       "expect hidden GRUMETE_CUARTO_SOTANO\n"
                       "expect inventory BOLICHE\n"
                       "expect inventory LUPA\n"
                       "expect inventory MECHA\n"
                       "expect label CANON_SOTANO Normal\n",
                       l.name),
                  "");
        EXPECT_FALSE(FuseShown());
        // The magnifier is the clown room's and the match the kitchen's, each on the clip its room
        // made for it.
        EXPECT_EQ(Find("LUPA")->Movie->parent(), Main::Root()->getChildByName("mcCuartoPayaso"));
        EXPECT_EQ(Find("FOSFORO")->Movie->parent(), Main::Root()->getChildByName("mcCuartoCocina"));
        // Every item of the room stands on its clip of the document.
        for (const char* id : {"LANKO_CUARTO_SOTANO", "GRUMETE_CUARTO_SOTANO", "MECHA", "ESCALERA_SOTANO",
                               "FLECHA_SUBE_ESCALERA_SOTANO", "CANON_SOTANO", "AUX_MECHA", "SALVAVIDAS_INV_CALABAZA",
                               "LENA", "DINAMITA", "LENTES_OSCUROS"}) {
            Item* item = Find(id);
            EXPECT_TRUE(item && item->Movie) << id;
        }
        ASSERT_EQ(More("click CANON_SOTANO\n"), "");
        EXPECT_EQ(UntilPopUp(l.empty), "");
        ASSERT_EQ(More("idle\n"
                       "expect flag GIRO_CANON\n"
                       "expect label CANON_SOTANO Gira2\n"),
                  "");
        ASSERT_EQ(BallOnCannon(), "");
        ASSERT_EQ(More("idle\n"
                       "expect flag METIO_BOLICHE\n"
                       "expect no-inventory BOLICHE\n"
                       "drop MECHA on AUX_MECHA\n"
                       "idle\n"
                       "expect flag PUSO_MECHA_CANON_SOTANO\n"
                       "expect no-inventory MECHA\n"),
                  "");
        EXPECT_TRUE(FuseShown());
        ASSERT_EQ(More("drop LUPA on AUX_MECHA\nidle\n"
                       "expect label CANON_SOTANO Enciende2\n"
                       "expect inventory LUPA\n"),
                  "");
        // The shot plays the pirate room's defeat flow, which ends back down here.
        EXPECT_EQ(More("expect flag DERROTO_PIRATA\nexpect scene CUARTO_SOTANO\n"), "");
        // After the pirate's defeat the magnifier does nothing at all.
        Engine::AddAction("DERROTO_PIRATA");
        std::vector<std::string> flags = Engine::S().Actions;
        ASSERT_EQ(More("drop LUPA on AUX_MECHA\nidle\n"), "");
        EXPECT_EQ(Engine::S().Actions, flags);
        EXPECT_EQ(PopUpText(), "");
    }
}

// Uses made too early are refused with a comment and change nothing.
TEST_F(SotanoScriptTest, UsesInTheWrongOrderAreRefusedWithAComment) {
    struct Case {
        const char* before;
        const char* use;
        const char* says;
    } cases[] = {
        {"", "ball", "Good idea, but I can't reach the muzzle."},
        {"click CANON_SOTANO\nidle\n", "click CANON_SOTANO", "The cannon is already in position."},
        // The fuse can go in first; the magnifier then asks for the look inside before the ball.
        {"drop MECHA on AUX_MECHA\nidle\n", "drop LUPA on AUX_MECHA", "I don't know if there's a ball inside."},
        {"drop MECHA on AUX_MECHA\nidle\nclick CANON_SOTANO\nidle\n", "drop LUPA on AUX_MECHA",
         "There's no ball inside the cannon."},
        {"click LENA\nidle\n", "combine FOSFORO on LENA", "Something is still missing."},
        {"click LENTES_OSCUROS\nidle\n", "bar LENTES_OSCUROS", "There's no reason to wear sunglasses now."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use + std::string(" after ") + c.before);
        ASSERT_EQ(Play(c.before), "");
        if (std::string(c.use).find("FOSFORO") != std::string::npos) Inventario::AddItem(Find("FOSFORO"));
        std::vector<std::string> flags = Engine::S().Actions;
        ASSERT_EQ(std::string(c.use) == "ball" ? BallOnCannon() : More(std::string(c.use) + "\n"), "");
        EXPECT_EQ(UntilPopUp(c.says), "");
        ASSERT_EQ(More("idle\n"), "");
        EXPECT_EQ(Engine::S().Actions, flags);
    }
    // The magnifier without a fuse does nothing at all.
    ASSERT_EQ(Play("click CANON_SOTANO\nidle\n"), "");
    ASSERT_EQ(BallOnCannon(), "");
    ASSERT_EQ(More("idle\nexpect flag METIO_BOLICHE\n"), "");
    std::vector<std::string> flags = Engine::S().Actions;
    ASSERT_EQ(More("drop LUPA on AUX_MECHA\nidle\nexpect label CANON_SOTANO Gira2\n"), "");
    EXPECT_EQ(Engine::S().Actions, flags);
}

TEST_F(SotanoScriptTest, GoingDownWhileTheCabinBoySitsThereLosesAndPutsTheCompanionUpstairs) {
    ASSERT_EQ(Play(""), "");
    Engine::RemoveAction("DERROTO_GRUMETE");
    Find("GRUMETE_CUARTO_SOTANO")->Movie->visible = true;
    ASSERT_EQ(Launch("DELAY_CUARTO_SOTANO_INTRO",
                     "expect lose Grumete\n"
                     "close\nidle\n"
                     "expect scene CUARTO_PIRATA\n"
                     "expect no-flag DERROTO_GRUMETE\n"),
              "");
    // The cabin boy sits at his place again, waiting for the next descent.
    Item* boy = Find("GRUMETE_CUARTO_SOTANO");
    EXPECT_TRUE(boy->Movie->visible);
    EXPECT_EQ(boy->Movie->currentLabel(), "Sentado");
}

TEST_F(SotanoScriptTest, TheMermaidLuresTheCabinBoyAwayForGoodAndTheDescentThenOnlyChangesScene) {
    ASSERT_EQ(Play(""), "");
    Engine::RemoveAction("DERROTO_GRUMETE");
    Find("GRUMETE_CUARTO_SOTANO")->Movie->visible = true;
    // The picture sways once and stays on the wall, stopped at the end of its sway, while the cabin
    // boy jumps for it; it falls only when the flow says so.
    Friend* lure = FlowScheduler::FindFriend(Find("DELAY_CUARTO_SOTANO"), "DELAY_CUARTO_SOTANO_GANA");
    ASSERT_NE(lure, nullptr);
    FlowScheduler::InitTasks(lure);
    Clip* picture = Main::Root()->getChildByName("mcCuartoSotano")->getChildByName("mcSirenitaSotano");
    const Task* jump = lure->FindTask("GRUMETE_GPLAY_SALTA");
    const Task* fall = lure->FindTask("SIRENITA_GPLAY_CAE");
    int steps = 0;
    while (fall->State == TASK_WAITING && steps < 2000) {
        if (jump->State != TASK_WAITING) {
            ASSERT_EQ(picture->currentLabel(), "Mueve") << "step " << steps;
            ASSERT_FALSE(picture->isPlaying()) << "step " << steps;
        }
        ASSERT_EQ(More("wait 1\n"), "");
        ++steps;
    }
    ASSERT_NE(fall->State, TASK_WAITING);
    ASSERT_EQ(More("idle\n"
                   "expect scene CUARTO_PIRATA\n"
                   "expect flag DERROTO_GRUMETE\n"),
              "");
    EXPECT_FALSE(Find("GRUMETE_CUARTO_SOTANO")->Movie->visible);
    EXPECT_FALSE(picture->visible);
    ASSERT_EQ(Launch("DELAY_CUARTO_SOTANO_INTRO",
                     "expect scene CUARTO_SOTANO\n"
                     "expect hidden GRUMETE_CUARTO_SOTANO\n"
                     "click FLECHA_SUBE_ESCALERA_SOTANO\nidle\n"
                     "expect scene CUARTO_PIRATA\n"),
              "");
}

// The three pick-ups are taken alike; the firewood is lit by the struck match, the sunglasses are
// put on from the bar while the clown's free flow is on; both also upstairs, away from the basement.
TEST_F(SotanoScriptTest, ThePickUpsGetTheirLabelsTheWoodBurnsAndTheGlassesAreWornOnce) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("", l.name), "");
        struct Case {
            const char* item;
            const char* label;
        } cases[] = {{"SALVAVIDAS_INV_CALABAZA", l.buoy}, {"LENA", l.wood}, {"LENTES_OSCUROS", l.glasses}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.item);
            EXPECT_EQ(Find(c.item)->InfoText(), "");
            const std::string id = c.item;
            ASSERT_EQ(More("click " + id + "\nidle\nexpect inventory " + id + "\nexpect hidden " + id + "\n"), "");
            EXPECT_EQ(Find(c.item)->InfoText(), c.label);
        }
        // Both flows belong to the carried things: they run upstairs as well.
        ASSERT_EQ(More("click FLECHA_SUBE_ESCALERA_SOTANO\nidle\nexpect scene CUARTO_PIRATA\nbar LENTES_OSCUROS\n"), "");
        EXPECT_EQ(UntilPopUp(l.noReason), "");
        ASSERT_EQ(More("idle\nexpect no-flag PUSO_LENTES_PAYASO\n"), "");
        Inventario::AddItem(Find("FOSFORO"));
        Engine::AddAction("PRENDIO_FOSFORO");
        ASSERT_EQ(More("combine FOSFORO on LENA\nidle\n"
                       "expect flag PRENDIO_FOGATA\n"
                       "expect label LENA Encendida\n"
                       "expect no-inventory FOSFORO\n"),
                  "");
        EXPECT_EQ(Find("LENA")->InfoText(), l.burning);

        Engine::AddAction("FREEFLOW_PAYASO");
        ASSERT_EQ(More("bar LENTES_OSCUROS\nidle\nexpect flag PUSO_LENTES_PAYASO\nexpect inventory LENTES_OSCUROS\n"), "");
        std::vector<std::string> flags = Engine::S().Actions;
        ASSERT_EQ(More("bar LENTES_OSCUROS\nidle\nexpect inventory LENTES_OSCUROS\n"), "");
        EXPECT_EQ(Engine::S().Actions, flags);
        EXPECT_EQ(PopUpText().find(l.noReason), std::string::npos);
    }
}

}  // namespace
}  // namespace wag::test
