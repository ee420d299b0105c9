// The bathroom played by item name through the program, in a game begun in the bathroom itself:
// the game's tables make the dog the start character there, so a new game runs the bathroom's
// own start. The lid and the drill, the glasses that wake the diver ghost and the lose screen
// that puts the room back, the fish bowl that beats him, and the two exits.
#include "RoomGameFixture.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "platform/Graphics.h"
#include "platform/Symbol.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

class BathroomScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        // The log from the start, so that the start's own lines are kept.
        StartIn("mcWagbert", "CUARTO_BAÑO", true);
    }
    static Clip* RoomClip(const char* name) { return ChildOfRoom("mcCuartoBaño", name); }
    static std::string Face() {
        Item* dog = Find("WAGBERT_CUARTO_BAÑO");
        Clip* head = dog && dog->Movie ? dog->Movie->getChildByName("mcCabeza") : nullptr;
        return head ? head->currentFrameLabel() : std::string("no head");
    }
};

const char* const kLiftLid =
    "click INODORO\n"
    "idle\n"
    "expect flag ABRIO_TAPA\n"
    "expect label INODORO AbiertoConObjeto\n"
    "expect visible AUX_INODORO\n";
const char* const kTakeDrill =
    "click AUX_INODORO\n"
    "idle\n"
    "expect flag GANO_OBJETO_2\n"
    "expect inventory TALADRO_INV\n"
    "expect label INODORO Abre\n"
    "expect hidden AUX_INODORO\n";
// The glasses taken while the ghost is there: he pulls the dog in and the lose screen shows.
const char* const kWakeGhost =
    "click OBJETO_BANO\n"
    "idle\n"
    "expect lose bano1\n"
    "close\n"
    "idle\n"
    "expect no-flag AGARRO_OBJETO_BANO\n"
    "expect no-inventory LENTES_JINETE\n"
    "expect visible OBJETO_BANO\n"
    "expect visible WAGBERT_CUARTO_BAÑO\n"
    "expect label TINA_BANO Normal\n"
    "expect no-flag DERROTO_BUZO\n";

TEST_F(BathroomScriptTest, AGameBegunHereHasTheFishBowlAndEverythingInPlace) {
    EXPECT_EQ(Play("expect scene CUARTO_BAÑO\n"
                   "expect character mcWagbert\n"
                   "expect inventory PESCERA\n"
                   "expect visible OBJETO_BANO\n"
                   "expect hidden AUX_INODORO\n"
                   "expect label INODORO Normal\n"
                   "expect label TINA_BANO Normal\n"
                   "expect visible FLECHA_IZQUIERDA_CUARTO_BAÑO\n"
                   "expect visible FLECHA_ABAJO_CUARTO_BAÑO\n"),
              "");
    // The bowl is the one the ante-room of the rider made, handed out by the start itself.
    EXPECT_EQ(Find("PESCERA")->Movie->name, "mcPescera");
    EXPECT_EQ(CountLoggedLines("No se encontró el item"), 0);
    ASSERT_NE(RoomClip("mcWater"), nullptr);
    EXPECT_TRUE(RoomClip("mcWater")->visible);
    // The dog must reach every place the room sends him to, and the corridor and the garden
    // put him at these arrows' targets.
    ExpectOnTheFloor("mcCuartoBaño", {"mcGuiaInodoro", "mcGuiaObjInodoro", "mcGuiaTiraPiraña", "mcGuiaJalaWagbert"},
                     {"FLECHA_IZQUIERDA_CUARTO_BAÑO", "FLECHA_ABAJO_CUARTO_BAÑO"});
    // Every prop the script names has its clip in the document.
    for (const char* id : {"WAGBERT_CUARTO_BAÑO", "ESPEJO_BANO", "INODORO", "TINA_BANO", "OBJETO_BANO", "AUX_INODORO",
                           "CAÑO_BANO", "FLECHA_IZQUIERDA_CUARTO_BAÑO", "FLECHA_ABAJO_CUARTO_BAÑO"}) {
        Item* item = Find(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_NE(item->Movie.get(), nullptr) << id;
    }
}

TEST_F(BathroomScriptTest, TheDrillLiesOutOfReachUntilTheLidIsUpAndIsTakenWithTheWater) {
    const std::string early = Play("click AUX_INODORO\n");
    EXPECT_NE(early.find("AUX_INODORO is hidden"), std::string::npos) << early;
    ASSERT_EQ(Play(kLiftLid), "");
    // The lid goes up once: a second click reaches nothing and the toilet stays open.
    EXPECT_EQ(More("click 292 180\nidle\nexpect label INODORO AbiertoConObjeto\n"), "");
    EXPECT_EQ(CountLoggedLines("Empieza la tarea:  ADD_ABRIO_TAPA"), 1);
    EXPECT_TRUE(RoomClip("mcWater")->visible);
    EXPECT_EQ(More(kTakeDrill), "");
    EXPECT_FALSE(RoomClip("mcWater")->visible);
    // The drill taken is the one the back room of the doctor's house made.
    EXPECT_EQ(Find("TALADRO_INV")->Movie->name, "mcTaladroInv");
    EXPECT_EQ(CountLoggedLines("No se encontró el item"), 0);
}

// The ghost attacks every time the glasses are taken while he is there; the lose screen puts the
// dog, the glasses and the tub back. The toilet keeps its state, and a drill still inside stays
// within reach.
TEST_F(BathroomScriptTest, TheGhostPullsTheDogInEveryTimeAndTheRoomIsPutBack) {
    struct Case {
        const char* name;
        std::string before;
        const char* toiletAfter;
    } cases[] = {
        {"lid down", "", "expect hidden AUX_INODORO\nexpect label INODORO Normal\n"},
        {"lid up, drill inside", kLiftLid, "expect visible AUX_INODORO\nexpect label INODORO AbiertoConObjeto\n"},
        {"drill taken", std::string(kLiftLid) + kTakeDrill, "expect hidden AUX_INODORO\nexpect inventory TALADRO_INV\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Play(c.before), "");
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(More(kWakeGhost), "") << "attempt " << attempt;
            EXPECT_EQ(More(c.toiletAfter), "");
            EXPECT_EQ(Face(), "Normal");
            Clip* start = RoomClip("mcGuiaInicioWagbert");
            Item* dog = Find("WAGBERT_CUARTO_BAÑO");
            EXPECT_EQ(dog->Movie->x, start->x);
            EXPECT_EQ(dog->Movie->y, start->y);
        }
        EXPECT_EQ(More("expect inventory PESCERA\n"), "") << "the fish bowl is not part of the attempt";
    }
    // With the drill still inside after a loss it can be taken as before.
    ASSERT_EQ(Play(std::string(kLiftLid) + kWakeGhost + kTakeDrill), "");
}

TEST_F(BathroomScriptTest, ThePiranhasBeatTheGhostForGoodAndTheGlassesAreThenKept) {
    struct Language {
        const char* name;
        const char* comment;
    } languages[] = {
        {"English", "The piranhas finished off the diver ghost!"},
        {"Aleman", "Die Piranhas haben den Taucher-Geist erledigt!"},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("drop PESCERA on TINA_BANO\n", l.name), "");
        // The bowl leaves the bar as soon as the dog starts pouring.
        Clip* dog = Find("WAGBERT_CUARTO_BAÑO")->Movie.get();
        bool pouring = false, goneWhilePouring = false, commented = false;
        bool started = false;
        for (int k = 0; k < 3000 && !(started && !Engine::S().curFlowFriend); ++k) {
            started = started || Engine::S().curFlowFriend;
            if (dog->currentLabel() == "TiraPirañas") {
                pouring = true;
                goneWhilePouring = goneWhilePouring || !Find("PESCERA")->InInventory;
            }
            commented = commented || PopUpText().find(l.comment) != std::string::npos;
            runner->step();
        }
        EXPECT_TRUE(pouring);
        EXPECT_TRUE(goneWhilePouring);
        EXPECT_TRUE(commented) << PopUpText();
        EXPECT_EQ(More("idle\n"
                       "expect flag DERROTO_BUZO\n"
                       "expect no-inventory PESCERA\n"
                       "expect label TINA_BANO Desaparece\n"
                       "click OBJETO_BANO\n"
                       "idle\n"
                       "expect inventory LENTES_JINETE\n"
                       "expect hidden OBJETO_BANO\n"
                       "expect flag AGARRO_OBJETO_BANO\n"
                       "expect label TINA_BANO Desaparece\n"),
                  "");
        EXPECT_EQ(CountLoggedLines("Empieza la tarea:  TINA_BANO_GPLAY_SALE_BUZO"), 0) << "no attack";
    }
}

// The toilet emptied and the glasses lost again, continued in a fresh program: the room is
// restored as it was left, the water gone with the drill.
TEST_F(BathroomScriptTest, AContinuedGameFindsTheToiletAsItWasLeft) {
    ScriptRun r = Run(std::string("lang Spanish\nnew-game\n") + kLiftLid +
                          "click AUX_INODORO\n"
                          "idle\n"
                          "expect flag GANO_OBJETO_2\n"
                          "click OBJETO_BANO\n"
                          "idle\n"
                          "expect lose bano1\n"
                          "close\n"
                          "idle\n"
                          "save\n",
                      "game");
    ASSERT_EQ(r.code, 0) << r.err;
    r = Run("load\n"
            "expect scene CUARTO_BAÑO\n"
            "expect flag ABRIO_TAPA\n"
            "expect flag GANO_OBJETO_2\n"
            "expect no-flag AGARRO_OBJETO_BANO\n"
            "expect label INODORO Abre\n"
            "expect hidden AUX_INODORO\n"
            "expect visible OBJETO_BANO\n"
            "expect label TINA_BANO Normal\n",
            "game");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(RoomClip("mcWater")->visible);
}

TEST_F(BathroomScriptTest, TheExitsLeadToTheCorridorAndTowardsTheZombieGarden) {
    ASSERT_EQ(Play("click FLECHA_IZQUIERDA_CUARTO_BAÑO\n"
                   "idle\n"
                   "expect scene CUARTO_DUMMY\n"
                   "expect character mcWagbert\n"
                   "click FLECHA_DERECHA_CUARTO_DUMMY\n"
                   "idle\n"
                   "expect scene CUARTO_BAÑO\n"),
              "");
    Clip* target = RoomClip("mcFlechaIzquierda")->getChildByName("mcTarget");
    const Point at = target->localToGlobal({0, 0});
    const Point dog = Find("WAGBERT_CUARTO_BAÑO")->Movie->localToGlobal({0, 0});
    EXPECT_NEAR(dog.x, at.x, 1);
    EXPECT_NEAR(dog.y, at.y, 1);
    // The down arrow queues the garden's entry flow, which takes the dog there.
    EXPECT_EQ(More("click FLECHA_ABAJO_CUARTO_BAÑO\n"
                   "idle\n"
                   "expect scene CUARTO_ZOMBIE\n"
                   "expect character mcWagbert\n"),
              "");
    EXPECT_EQ(CountLoggedLines("No se encontró el item: DELAY_CUARTO_ZOMBIE"), 0);
}

}  // namespace
}  // namespace wag::test
