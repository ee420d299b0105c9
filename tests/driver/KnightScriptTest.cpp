// The knight-armour room played by item name through the program, in a game begun in the room
// itself: the game's tables make the dog the start character there, so a new game runs the room's
// own start. The ghost beaten by the water under the armour and the glued dome, every other way
// it ends with the room put back, the answers of the bucket, the dome, the chest and the armour,
// the battery and the two ways out.
#include "RoomGameFixture.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "platform/Graphics.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

// What the room's start hands out or the chest gives that other rooms make, with the clips they
// made for them: the pirate ship's key, the laboratory's dome and the mummy room's mask.
const std::pair<const char*, const char*> kMadeElsewhere[] = {
    {"LLAVE_COFRE", "mcLlaveCofre"}, {"CUPULA", "mcCupula"}, {"MASCARA_MOMIA", "mcMascaraMomia"}};

class KnightScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcWagbert", "CUARTO_CABALLERO", true);
        afterNewGame = "idle\n";
        popUpSteps = 2500;
    }
    static Clip* RoomClip(const char* name) { return ChildOfRoom("mcCuartoCaballero", name); }
    static bool PartShown(const char* part) {
        Clip* graph = Find("CABALLERO")->Movie->getChildByName("mcGraph");
        Clip* c = graph ? graph->getChildByName(part) : nullptr;
        return c && c->visible;
    }
    // The balloon of the free flows, where the armour speaks while the player may still act.
    static std::string FreePopUpText() {
        Clip* p = Main::Root()->getChildByName("mcPopUp2");
        Clip* t = p && p->visible ? p->getChildByName("txtPopUp") : nullptr;
        return t && t->textField() ? t->textField()->text : std::string();
    }
    std::string UntilFreePopUp(const std::string& part) {
        for (int n = 0; n < popUpSteps; ++n) {
            if (FreePopUpText().find(part) != std::string::npos) return "";
            runner->step();
        }
        return "the armour never said \"" + part + "\"";
    }
    static Point HeroAt() { return Engine::S().curScene->CurCharacterItem->Movie->localToGlobal({0, 0}); }
};

// Water poured on the dormant armour: the floor is wet and the bucket empty.
const char* const kPour =
    "drop BALDE on CABALLERO\n"
    "idle\n"
    "expect flag MOJO_CABALLERO\n"
    "expect flag CABALLERO_AGUA\n"
    "expect no-flag LLENO_BALDE\n"
    "expect label BALDE Normal\n";
// The key opens the chest; the ghost goes into the armour and speaks. The next line plays as soon
// as the opening flow has ended, while the armour is still speaking.
const char* const kOpen =
    "drop LLAVE_COFRE on COFRE\n"
    "idle\n"
    "expect flag FREEFLOW_CABALLERO\n"
    "expect label COFRE Abierto\n"
    "expect inventory LLAVE_COFRE\n";
const char* const kDome = "drop CUPULA on CABALLERO\n";
// The lose screen has been closed: the room as the dog found it, less the water poured before.
const char* const kPutBack =
    "expect no-flag FREEFLOW_CABALLERO\n"
    "expect no-flag PUSO_CUPULA\n"
    "expect no-flag ROMPIO_CUPULA\n"
    "expect no-flag INTENTO_MOVER_CABALLERO\n"
    "expect no-flag PIERDE_COFRE\n"
    "expect no-flag PIERDE_OJO\n"
    "expect no-flag PIERDE_FALTA_AGUA\n"
    "expect no-flag DERROTO_CABALLERO\n"
    "expect flag PERDIO_CABALLERO\n"
    "expect label COFRE Normal\n"
    "expect label CABALLERO Normal\n"
    "expect label OJO Normal\n"
    "expect visible WAGBERT_CUARTO_CABALLERO\n"
    "expect visible CABALLERO\n"
    "expect inventory CUPULA\n"
    "expect inventory LLAVE_COFRE\n"
    "expect hidden AUX_MASCARA\n";

TEST_F(KnightScriptTest, AGameBegunHereCarriesTheKeyTheFullBucketAndTheDomeAndFindsTheArmourAtRest) {
    ASSERT_EQ(Play("expect scene CUARTO_CABALLERO\n"
                   "expect character mcWagbert\n"
                   "expect inventory LLAVE_COFRE\n"
                   "expect inventory BALDE\n"
                   "expect inventory CUPULA\n"
                   "expect inventory PEGAMENTO\n"
                   "expect flag LLENO_BALDE\n"
                   "expect flag DERROTO_ZOMBIE\n"
                   "expect label BALDE Agua\n"
                   "expect label COFRE Normal\n"
                   "expect label CABALLERO Normal\n"
                   "expect visible BATERIA_MOMIA\n"
                   "expect hidden AUX_MASCARA\n"),
              "");
    for (const char* part : {"mcAguaPiso", "mcCupula", "mcPegamentoCupulaFrente", "mcPegamentoCupulaDetras", "mcVidriosCupula"})
        EXPECT_FALSE(PartShown(part)) << part;
    EXPECT_EQ(Find("CABALLERO")->InfoText(), "An armor");
    EXPECT_EQ(Find("BATERIA_MOMIA")->InfoText(), "");
    for (const auto& [id, clip] : kMadeElsewhere) EXPECT_EQ(Find(id)->Movie->name, clip) << id;
    EXPECT_EQ(CountLoggedLines("No se encontró el item"), 0);
    ExpectOnTheFloor("mcCuartoCaballero", {"mcGuiaStart", "mcGuiaCofre", "mcGuiaMascara"},
                     {"COFRE", "BATERIA_MOMIA", "FLECHA_IZQUIERDA_CUARTO_CABALLERO", "FLECHA_DERECHA_CUARTO_CABALLERO"});
}

TEST_F(KnightScriptTest, WaterUnderTheArmourAndTheGluedDomeBeatTheGhostAndTheChestGivesTheMask) {
    struct Language {
        const char* name;
        const char* speech;
        const char* won;
        const char* emptyBucket;
        const char* notNeeded;
        const char* padlock;
    } langs[] = {
        {"English", "take my place", "black knight", "An empty bucket", "no longer necessary", "padlock"},
        {"Spanish", "ocupará mi lugar", "caballero negro", "Un balde vacío", "Ya no es necesario", "candado"},
    };
    for (const Language& l : langs) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play(kPour, l.name), "");
        EXPECT_TRUE(PartShown("mcAguaPiso"));
        EXPECT_EQ(Find("BALDE")->InfoText(), l.emptyBucket);
        Engine::AddAction("PUSO_PEGAMENTO_CUPULA");
        ASSERT_EQ(More(std::string("drop LLAVE_COFRE on COFRE\n")), "");
        ASSERT_EQ(UntilFreePopUp(l.speech), "");
        // Speaking, the armour keeps the ghost it has just taken in.
        EXPECT_EQ(More("expect label CABALLERO EntraFantasma\n"), "");
        ASSERT_EQ(More(kDome), "");
        ASSERT_EQ(UntilPopUp(l.won), "");
        EXPECT_TRUE(PartShown("mcCupula"));
        EXPECT_TRUE(PartShown("mcPegamentoCupulaFrente"));
        EXPECT_FALSE(PartShown("mcVidriosCupula"));
        ASSERT_EQ(More("idle\n"
                       "expect flag DERROTO_CABALLERO\n"
                       "expect flag PUSO_CUPULA\n"
                       "expect flag INTENTO_MOVER_CABALLERO\n"
                       "expect no-flag PIERDE_COFRE\n"
                       "expect no-inventory LLAVE_COFRE\n"
                       "expect no-inventory CUPULA\n"
                       "expect visible AUX_MASCARA\n"
                       "expect label CABALLERO Triste\n"),
                  "");
        // The kitchen's tap, where the bucket was filled, is gone.
        EXPECT_FALSE(Find("AUX_CANO")->Movie->visible);
        ASSERT_EQ(More(
                       "click AUX_MASCARA\n"
                       "idle\n"
                       "expect inventory MASCARA_MOMIA\n"
                       "expect hidden AUX_MASCARA\n"
                       "expect label COFRE Vacio\n"
                       // Beaten, the chest answers no click.
                       "click 300 240\n"),
                  "");
        EXPECT_NE(UntilPopUp(l.padlock, 300), "");
        // A dropped bucket still gets its answer.
        ASSERT_EQ(More("idle\nexpect label COFRE Vacio\ndrop BALDE on CABALLERO\n"), "");
        EXPECT_EQ(UntilPopUp(l.notNeeded), "");
        EXPECT_EQ(More("idle\nexpect label CABALLERO Triste\nexpect no-flag PERDIO_CABALLERO\n"), "");
    }
}

// The speech over, the armour already trying to walk off its wet floor: the inventory still
// answers, and the glued dome still wins.
TEST_F(KnightScriptTest, TheGluedDomeStillWinsWhileTheArmourTriesToWalkAfterItsSpeech) {
    ASSERT_EQ(Play(kPour), "");
    Engine::AddAction("PUSO_PEGAMENTO_CUPULA");
    ASSERT_EQ(More("drop LLAVE_COFRE on COFRE\n"), "");
    ASSERT_EQ(UntilFreePopUp("take my place"), "");
    Clip* graph = Find("CABALLERO")->Movie->getChildByName("mcGraph");
    int steps = 0;
    while (graph->currentLabel() != "IntentaMover" && steps++ < 1500) runner->step();
    ASSERT_EQ(graph->currentLabel(), "IntentaMover");
    EXPECT_FALSE(Engine::HaveAction("INTENTO_MOVER_CABALLERO"));
    EXPECT_EQ(More(std::string(kDome) +
                   "until-flag DERROTO_CABALLERO 4000\n"
                   "idle\n"
                   "expect flag INTENTO_MOVER_CABALLERO\n"
                   "expect no-flag PIERDE_OJO\n"
                   "expect no-flag PERDIO_CABALLERO\n"
                   "expect visible AUX_MASCARA\n"),
              "");
}

// Every other way the speech ends: the cause's lose screen, then the room put back. What was
// done before the chest was opened stays done, a pour during the speech is undone.
TEST_F(KnightScriptTest, EveryOtherEndingShowsItsLoseScreenAndPutsTheRoomBack) {
    struct Case {
        const char* name;
        bool pourFirst;
        bool glue;
        const char* during;  // played while the armour speaks
        const char* screen;
        const char* after;
        const char* bucket;  // the bucket's label after the reset
    } cases[] = {
        {"nothing done on a dry floor: shut in the chest", false, false, "", "Caballero",
         "expect no-flag CABALLERO_AGUA\nexpect flag LLENO_BALDE\n", "A bucket"},
        {"nothing done on a wet floor: the eye falls", true, false, "", "Caballero",
         "expect flag MOJO_CABALLERO\nexpect flag CABALLERO_AGUA\nexpect no-flag LLENO_BALDE\nexpect label BALDE Normal\n",
         "An empty bucket"},
        {"an unglued dome on a wet floor is pushed off", true, false, kDome, "Ojo",
         "expect flag CABALLERO_AGUA\n", "An empty bucket"},
        {"a glued dome on a dry floor is broken", false, true, kDome, "CaballeroAgua",
         "expect no-flag CABALLERO_AGUA\n", "A bucket"},
        {"water poured during the speech", false, false, "drop BALDE on CABALLERO\n", "Caballero",
         "expect no-flag CABALLERO_AGUA\nexpect no-flag ECHO_AGUA_CABALLERO_FREEFLOW\nexpect no-flag MOJO_CABALLERO\n"
         "expect flag LLENO_BALDE\nexpect label BALDE Agua\n", "A bucket with water"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Play(c.pourFirst ? kPour : ""), "");
        if (c.glue) Engine::AddAction("PUSO_PEGAMENTO_CUPULA");
        ASSERT_EQ(More(std::string(kOpen) + c.during +
                       "until-flag PERDIO_CABALLERO 4000\n"
                       "expect lose " + c.screen + "\n"),
                  "");
        ASSERT_EQ(More("close\nidle\n" + std::string(kPutBack) + c.after), "");
        for (const char* part : {"mcCupula", "mcVidriosCupula", "mcPegamentoCupulaFrente"}) EXPECT_FALSE(PartShown(part)) << part;
        EXPECT_EQ(PartShown("mcAguaPiso"), c.pourFirst);
        EXPECT_EQ(Find("BALDE")->InfoText(), c.bucket);
        Clip* start = RoomClip("mcGuiaStart");
        const Point want = start->localToGlobal({0, 0}), at = HeroAt();
        EXPECT_LT(std::abs(at.x - want.x) + std::abs(at.y - want.y), 2.0) << "the dog is back at his start";
    }
}

// A lost room is played again at once: after the pushed-off dome, with the glue on, it is won.
TEST_F(KnightScriptTest, AfterALossTheRoomCanBeWonAtOnce) {
    ASSERT_EQ(Play(std::string(kPour) + kOpen + kDome + "until-flag PERDIO_CABALLERO 4000\nexpect lose Ojo\nclose\nidle\n",
                   "Spanish"),
              "");
    Engine::AddAction("PUSO_PEGAMENTO_CUPULA");
    EXPECT_EQ(More(std::string(kOpen) + kDome +
                   "until-flag DERROTO_CABALLERO 4000\n"
                   "idle\n"
                   "expect visible AUX_MASCARA\n"
                   "expect no-inventory LLAVE_COFRE\n"),
              "");
}

TEST_F(KnightScriptTest, TheArmourTheChestTheBucketAndTheDomeAnswerWhatCannotBeDoneYet) {
    struct Case {
        const char* name;
        const char* lang;
        const char* before;
        bool empty;  // the bucket's water gone by other means
        const char* action;
        const char* says;
    } cases[] = {
        {"eye", "English", "", false, "verb CABALLERO eye\n", "looks very old"},
        {"hand", "English", "", false, "verb CABALLERO hand\n", "a good idea"},
        {"mouth", "Spanish", "", false, "verb CABALLERO mouth\n", "Las armaduras no hablan"},
        {"the padlock", "English", "", false, "click COFRE\n", "padlock"},
        {"a second pour", "English", kPour, false, "drop BALDE on CABALLERO\n", "already poured water"},
        {"an empty bucket", "Spanish", "", true, "drop BALDE on CABALLERO\n", "El balde está vacío"},
        {"the dome before any loss", "English", "", false, kDome, "no sense"},
        {"the dome after a loss", "English",
         "drop LLAVE_COFRE on COFRE\nuntil-flag PERDIO_CABALLERO 4000\nclose\nidle\n", false, kDome,
         "not the moment yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Play(c.before, c.lang), "");
        if (c.empty) Engine::RemoveAction("LLENO_BALDE");
        ASSERT_EQ(More(c.action), "");
        EXPECT_EQ(UntilPopUp(c.says), "");
        EXPECT_EQ(More("idle\n"
                       "expect no-flag FREEFLOW_CABALLERO\n"
                       "expect no-flag PUSO_CUPULA\n"
                       "expect inventory CUPULA\n"),
                  "");
        EXPECT_EQ(Engine::HaveAction("MOJO_CABALLERO"), c.before == kPour);
    }
}

TEST_F(KnightScriptTest, TheBatteryIsTakenBeforeOrAfterTheArmourIsBeaten) {
    struct Case {
        const char* name;
        const char* lang;
        bool beatFirst;
        const char* label;
    } cases[] = {
        {"before", "English", false, "A battery"},
        {"after", "Portugues", true, "Uma bateria"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Play(c.beatFirst ? kPour : "", c.lang), "");
        if (c.beatFirst) {
            Engine::AddAction("PUSO_PEGAMENTO_CUPULA");
            ASSERT_EQ(More(std::string(kOpen) + kDome + "until-flag DERROTO_CABALLERO 4000\nidle\n"), "");
        }
        EXPECT_EQ(Find("BATERIA_MOMIA")->InfoText(), "");
        ASSERT_EQ(More("click BATERIA_MOMIA\nidle\nexpect inventory BATERIA_MOMIA\n"), "");
        EXPECT_EQ(Find("BATERIA_MOMIA")->InfoText(), c.label);
    }
}

TEST_F(KnightScriptTest, TheArrowsLeadToTheHallAndTheContestWinnerRoom) {
    struct Case {
        const char* arrow;
        const char* scene;
        const char* arrival;  // the arrow of the next room before which the dog stands
    } cases[] = {
        {"FLECHA_IZQUIERDA_CUARTO_CABALLERO", "CUARTO_HALL", "FLECHA_DERECHA_CUARTO_HALL"},
        {"FLECHA_DERECHA_CUARTO_CABALLERO", "CUARTO_GANADOR", "FLECHA_IZQUIERDA_CUARTO_GANADOR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        ASSERT_EQ(Play(std::string("click ") + c.arrow + "\nidle\nexpect scene " + c.scene + "\nexpect character mcWagbert\n"),
                  "");
        Clip* target = Find(c.arrival)->Movie->getChildByName("mcTarget");
        ASSERT_NE(target, nullptr);
        const Point want = target->localToGlobal({0, 0}), at = HeroAt();
        EXPECT_LT(std::abs(at.x - want.x) + std::abs(at.y - want.y), 2.0);
    }
}

}  // namespace
}  // namespace wag::test
