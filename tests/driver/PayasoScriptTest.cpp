// The clown room played by item name through the program, in a game begun there: the game's
// tables make the dog the start character in the clown room, so a new game runs its own start.
// The spell turned on the clown, each of its five lose screens with the room put back, the
// dynamite swapped for the fuse, the paper's close-up and the way back to the winner's room.
#include "RoomGameFixture.h"

#include <string>

#include "engine/Engine.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

struct Language {
    const char* name;
    const char* glass;   // the magnifier's label once carried
    const char* paper;   // the paper's
    const char* coin;    // a part of the clown's coin spell
    const char* won;     // a part of the dog's words when the clown is gone
};
const Language kLanguages[] = {
    {"English", "A magnifying glass", "A sheet", "pretty gold coin", "We got rid of the ghost clown!"},
    {"Spanish", "Una lupa", "Una hoja", "linda moneda de oro", "Nos libramos del payaso fantasma!"},
};

class PayasoScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcWagbert", "CUARTO_PAYASO");
        afterNewGame = "idle\n";
    }
    static Clip* RoomClip(const char* name) { return ChildOfRoom("mcCuartoPayaso", name); }
    // A flag-bound part of the cannon's graph, as it shows now.
    static bool CannonPart(const char* name) {
        Clip* graph = Find("CANON")->Movie->getChildByName("mcGraph");
        Clip* part = graph ? graph->getChildByName(name) : nullptr;
        return part && part->visible;
    }
    static bool Shown(const char* id) {
        Item* item = Find(id);
        return item && item->Movie && item->Movie->visible;
    }
    // Steps until the item shows, at most `steps` steps; "" or why not.
    std::string UntilShown(const char* id, int steps) {
        for (int n = 0; n < steps; ++n) {
            if (Shown(id)) return "";
            runner->step();
        }
        return std::string(id) + " never showed";
    }
    // What the spell's own balloon shows: the free flow's, beside the main one.
    static std::string FreePopUpText() {
        Clip* p = Main::Root()->getChildByName("mcPopUp2");
        Clip* t = p && p->visible ? p->getChildByName("txtPopUp") : nullptr;
        return t && t->textField() ? t->textField()->text : std::string();
    }
    std::string UntilFreePopUp(const std::string& part, int steps) {
        for (int n = 0; n < steps; ++n) {
            if (FreePopUpText().find(part) != std::string::npos) return "";
            runner->step();
        }
        return "the spell's balloon never said \"" + part + "\"";
    }
    static bool At(const char* heroId, const char* guide) {
        Clip* g = RoomClip(guide);
        Clip* hero = Find(heroId)->Movie.get();
        return g && hero && hero->x == g->x && hero->y == g->y;
    }
};

const char* const kDynamite =
    "drop DINAMITA on AUX_MECHA\n"
    "idle\n"
    "expect flag PUSO_DINAMITA\n"
    "expect flag SACO_MECHA\n"
    "expect no-inventory DINAMITA\n"
    "expect inventory MECHA\n";
// The pick-up: the clown comes down and its spell runs beside play.
const char* const kPickUp =
    "click LUPA\n"
    "idle\n"
    "expect flag FREEFLOW_PAYASO\n"
    "expect inventory LUPA\n"
    "expect inventory PAPEL_PAYASO\n"
    "expect visible PAYASO\n";
const char* const kGlasses =
    "bar LENTES_OSCUROS\n"
    "idle\n"
    "expect flag PUSO_LENTES_PAYASO\n";
// Playing along: the cannon clicked while the clown gives its order.
const char* const kPlayAlong =
    "until-flag ORDENO_ENTRAR_CANON 3000\n"
    "click AUX_CANON\n"
    "wait 5\n"
    "expect flag AGARRO_CANON\n"
    "expect hidden AUX_CANON\n"
    "expect hidden WAGBERT_CUARTO_PAYASO\n";

TEST_F(PayasoScriptTest, AGameBegunHereFindsTheRoomQuietWithTheDynamiteAndTheSunglassesInHand) {
    ASSERT_EQ(Play("expect scene CUARTO_PAYASO\n"
                   "expect character mcWagbert\n"
                   "expect inventory LENTES_OSCUROS\n"
                   "expect inventory DINAMITA\n"
                   "expect no-flag FREEFLOW_PAYASO\n"
                   "expect hidden PAYASO\n"
                   "expect hidden FLECHA_CANON\n"
                   "expect hidden AUX_CANON\n"
                   "expect visible LUPA\n"
                   "expect visible PAPEL_PAYASO\n"
                   "expect visible CANON\n"
                   "expect label CANON Normal\n"),
              "");
    EXPECT_TRUE(CannonPart("mcMecha"));
    EXPECT_FALSE(CannonPart("mcDinamita"));
    ExpectOnTheFloor("mcCuartoPayaso", {"mcGuiaObjeto", "mcGuiaMecha", "mcGuiaFlecha", "mcGuiaInicio"}, {});
    // The room's own magnifier and fuse zone are the ones every room finds by name.
    EXPECT_EQ(Find("AUX_MECHA")->Scene, Main::FindScene("CUARTO_PAYASO"));
    EXPECT_EQ(Find("LUPA")->Scene, Main::FindScene("CUARTO_PAYASO"));
}

TEST_F(PayasoScriptTest, TheDynamiteTheSunglassesAndAQuickWayOutOfTheBarrelTurnTheCannonOnTheClown) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play(kDynamite, l.name), "");
        EXPECT_FALSE(CannonPart("mcMecha"));
        EXPECT_TRUE(CannonPart("mcDinamita"));
        ASSERT_EQ(More(std::string(kPickUp) + kGlasses), "");
        EXPECT_EQ(Find("LUPA")->InfoText(), l.glass);
        EXPECT_EQ(Find("PAPEL_PAYASO")->InfoText(), l.paper);
        ASSERT_EQ(More(kPlayAlong), "");
        ASSERT_EQ(UntilShown("FLECHA_CANON", 600), "");
        ASSERT_EQ(More("click FLECHA_CANON\n"
                       "until-flag DERROTO_PAYASO 3000\n"
                       "expect flag SALE_CANON\n"
                       "expect flag CANON_SOLO\n"
                       "expect no-flag FREEFLOW_PAYASO\n"
                       "expect visible WAGBERT_CUARTO_PAYASO\n"),
                  "");
        EXPECT_TRUE(At("WAGBERT_CUARTO_PAYASO", "mcGuiaFlecha"));
        EXPECT_EQ(UntilFreePopUp(l.won, 600), "");
        ASSERT_EQ(More("wait 400\n"
                       "idle\n"
                       "expect hidden CANON\n"
                       "expect hidden AUX_MECHA\n"
                       "expect hidden PAYASO\n"
                       "expect no-flag PUSO_LENTES_PAYASO\n"
                       "expect no-inventory LENTES_OSCUROS\n"
                       "expect inventory LUPA\n"
                       "expect inventory PAPEL_PAYASO\n"
                       "expect inventory MECHA\n"
                       "expect no-flag PAYASO_PIERDE_EXPLOTA\n"),
                  "");
        EXPECT_FALSE(Engine::S().WalkBlocked);
        EXPECT_FALSE(Engine::S().InventoryBlocked);
        // Play is free again: the paper shows the winner room's code now.
        ASSERT_EQ(More("bar PAPEL_PAYASO\nidle\n"), "");
        EXPECT_TRUE(Main::Root()->getChildByName("mcScreen")->visible);
        ASSERT_EQ(More("close\nidle\n"), "");
    }
}

// Every wrong mix ends on its own lose screen, and the room is put back as before the pick-up;
// a dynamite once placed stays in the cannon.
TEST_F(PayasoScriptTest, EachWrongMixEndsOnItsLoseScreenAndTheRoomIsPutBack) {
    struct Case {
        const char* name;
        bool dynamite;
        bool glasses;
        bool playAlong;
        const char* cause;
        const char* label;
    } cases[] = {
        {"spellbound, no dynamite", false, false, false, "PAYASO_PIERDE_CANON", "Payaso"},
        {"glasses and obedience, no dynamite", false, true, true, "PAYASO_PIERDE_CANON", "PayasoLentes"},
        {"glasses, the cannon never clicked", false, true, false, "PAYASO_PIERDE_GOLPE", "PayasoGolpe"},
        {"dynamite, spellbound", true, false, false, "PAYASO_PIERDE_EXPLOTA", "PayasoExplota"},
        {"dynamite, glasses, obedience, no way out", true, true, true, "PAYASO_PIERDE_EXPLOTA", "PayasoExplotaLentes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Play(c.dynamite ? kDynamite : ""), "");
        ASSERT_EQ(More(kPickUp), "");
        if (c.glasses) { ASSERT_EQ(More(kGlasses), ""); }
        if (c.playAlong) { ASSERT_EQ(More(kPlayAlong), ""); }
        ASSERT_EQ(More(std::string("until-flag ") + c.cause + " 4000\nwait 120\nexpect lose " + c.label + "\n"), "");
        ASSERT_EQ(More("close\n"
                       "idle\n"
                       "expect no-flag FREEFLOW_PAYASO\n"
                       "expect no-flag PUSO_LENTES_PAYASO\n"
                       "expect no-flag ORDENO_ENTRAR_CANON\n"
                       "expect no-flag AGARRO_CANON\n"
                       "expect no-flag PAYASO_PIERDE_CANON\n"
                       "expect no-flag PAYASO_PIERDE_GOLPE\n"
                       "expect no-flag PAYASO_PIERDE_EXPLOTA\n"
                       "expect no-flag DERROTO_PAYASO\n"
                       "expect no-inventory LUPA\n"
                       "expect no-inventory PAPEL_PAYASO\n"
                       "expect inventory LENTES_OSCUROS\n"
                       "expect visible LUPA\n"
                       "expect visible PAPEL_PAYASO\n"
                       "expect hidden PAYASO\n"
                       "expect hidden AUX_CANON\n"
                       "expect hidden FLECHA_CANON\n"
                       "expect label CANON Normal\n"
                       "expect visible WAGBERT_CUARTO_PAYASO\n"),
                  "");
        EXPECT_TRUE(At("WAGBERT_CUARTO_PAYASO", "mcGuiaInicio"));
        EXPECT_FALSE(Engine::S().WalkBlocked);
        // The fuse comes back only where no dynamite took its place.
        EXPECT_EQ(CannonPart("mcMecha"), !c.dynamite);
        EXPECT_EQ(CannonPart("mcDinamita"), c.dynamite);
        EXPECT_EQ(More(c.dynamite ? "expect flag PUSO_DINAMITA\nexpect inventory MECHA\n"
                                  : "expect no-flag SACO_MECHA\nexpect no-flag PUSO_DINAMITA\n"),
                  "");
        // A new pick-up calls the clown down again.
        EXPECT_EQ(More(kPickUp), "");
    }
}

// The way out of the barrel stays open 50 steps from the moment its arrow shows: pressed on the
// last of them the dog slips out and the clown is beaten; one step later the fuse burns down with
// him inside.
TEST_F(PayasoScriptTest, TheWayOutOfTheBarrelHoldsForItsFiftySteps) {
    auto intoTheBarrel = [&] {
        if (std::string e = Play(std::string(kDynamite) + kPickUp + kGlasses + kPlayAlong); !e.empty()) return e;
        return UntilShown("FLECHA_CANON", 600);
    };
    EXPECT_EQ(WindowEndsAfter(intoTheBarrel, 50, "click FLECHA_CANON\nuntil-flag DERROTO_PAYASO 3000\n"), "");
    EXPECT_EQ(More("until-flag PAYASO_PIERDE_EXPLOTA 4000\nwait 120\nexpect lose PayasoExplotaLentes\n"), "");
}

// Put on while the dog answers the clown, the sunglasses come too late for his face, which the
// spell has already fixed, but in time for the order: the clown sees through them.
TEST_F(PayasoScriptTest, SunglassesPutOnDuringTheAnswerStillCountAtTheOrder) {
    ASSERT_EQ(Play(kPickUp), "");
    ASSERT_EQ(UntilFreePopUp("Yes, master", 1500), "");
    EXPECT_EQ(Find("WAGBERT_CUARTO_PAYASO")->LockedExpresion, "Asombrado");
    ASSERT_EQ(More(std::string(kGlasses) + "until-flag PAYASO_PIERDE_GOLPE 3000\nwait 60\nexpect lose PayasoGolpe\n"), "");
}

TEST_F(PayasoScriptTest, WithoutTheSunglassesTheDogEntersTheCannonWithoutBeingClicked) {
    ASSERT_EQ(Play(std::string(kPickUp) + "until-flag ORDENO_ENTRAR_CANON 3000\nexpect visible AUX_CANON\n"), "");
    // The order's balloon runs its full time; then he climbs in all the same.
    ASSERT_EQ(More("wait 40\nexpect visible WAGBERT_CUARTO_PAYASO\nexpect visible AUX_CANON\n"), "");
    for (int n = 0; n < 600 && Shown("WAGBERT_CUARTO_PAYASO"); ++n) runner->step();
    EXPECT_FALSE(Shown("WAGBERT_CUARTO_PAYASO"));
    EXPECT_FALSE(Shown("AUX_CANON"));
    EXPECT_EQ(More("expect no-flag AGARRO_CANON\n"), "");
}

// The paper's close-up waits for the spell to end: pressed during it, nothing shows.
TEST_F(PayasoScriptTest, ThePaperShowsItsCodeOnlyWhenNothingIsUnderWay) {
    ASSERT_EQ(Play(std::string(kPickUp) + "bar PAPEL_PAYASO\nwait 3\n"), "");
    EXPECT_FALSE(Main::Root()->getChildByName("mcScreen")->visible);
    EXPECT_EQ(UntilFreePopUp(kLanguages[0].coin, 600), "");
}

// Back to the winner's room after a loss, and in again: the things are on the floor and a new
// pick-up starts a new spell.
TEST_F(PayasoScriptTest, TheLeftArrowLeadsBackToTheWinnersRoomAndTheWayInStartsAfresh) {
    ASSERT_EQ(Play(std::string(kPickUp) + "until-flag PAYASO_PIERDE_CANON 4000\nwait 120\nexpect lose Payaso\nclose\n"
                   "idle\n"
                   "click FLECHA_IZQUIERDA_CUARTO_PAYASO\n"
                   "idle\n"
                   "expect scene CUARTO_GANADOR\n"
                   "click FLECHA_ABAJO_CUARTO_GANADOR\n"
                   "idle\n"
                   "expect scene CUARTO_PAYASO\n"
                   "expect visible LUPA\n"
                   "expect hidden PAYASO\n"),
              "");
    EXPECT_TRUE(At("WAGBERT_CUARTO_PAYASO", "mcGuiaFlecha"));
    EXPECT_EQ(More(std::string("click PAPEL_PAYASO\nidle\n") + "expect flag FREEFLOW_PAYASO\nexpect inventory LUPA\n"), "");
}

}  // namespace
}  // namespace wag::test
