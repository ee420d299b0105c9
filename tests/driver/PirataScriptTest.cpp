// The pirate ship played by item name through the program, in a game begun there: the game's
// tables make the companion the start character on deck, so a new game runs the ship's own start,
// which hands out what the other rooms give and sets no flag. The crow put to sleep
// by the balloon, the nest emptied, the cabin boy lured away by the rod, the pirate blown away by
// the basement's cannon and his chest kept; the two lose cases, the refusals, the exits and the
// funnel and key for other rooms.
#include "RoomGameFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

// The things the ship's start and its puzzle use that other rooms make, with the room clip that
// holds each one's clip.
const std::pair<const char*, const char*> kMadeElsewhere[] = {
    {"CANA", "mcCuartoPosteriorHyde"}, {"MAIZ", "mcCuartoPosteriorHyde"}, {"SIRENITA", "mcCuartoJinete"},
    {"ANTIDOTO_INV", "mcCuartoJinete"}, {"SOMNIFERO", "mcCuartoHyde"},    {"LUPA", "mcCuartoPayaso"},
    {"CUERVO_INV", "mcCuartoCalabaza"}};

struct Language {
    const char* name;
    const char* asleep;
    const char* surprise;
    const char* chest;
    const char* funnel;
    const char* withAntidote;
    const char* key;
};
const Language kLanguages[] = {
    {"English", "The crow is fast asleep now!", "That ghost got an explosive surprise!", "Captain Tiburcio's treasure",
     "A funnel", "A funnel with an antidote", "A key"},
    {"Aleman", "Der Rabe schläft jetzt tief und fest!", "Dieser Geist hat eine explosive Überraschung erlebt!",
     "Der Schatz von Kapitän Tiburcio", "Ein Trichter", "Ein Trichter mit einem Gegengift", "Ein Schlüssel"},
};

class PirataScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcLanko", "CUARTO_PIRATA");
        afterNewGame = "idle\n";
        popUpSteps = 1500;
    }
    static Clip* Deck() { return Main::Root()->getChildByName("mcCuartoPirata"); }
    static bool Zoomed() { return Deck()->scaleX > 1.01; }
    static bool Blocked() {
        const auto& e = Engine::S();
        return e.WalkBlocked || e.MenuSceneBlocked || e.InventoryBlocked;
    }
    // Whether the item's clip stands at the guide clip of the deck.
    static bool AtGuide(const std::string& id, const char* guide) {
        Clip* g = Deck()->getChildByName(guide);
        Clip* c = Find(id)->Movie.get();
        const Point a = At(c), b = At(g);
        return std::abs(a.x - b.x) < 2 && std::abs(a.y - b.y) < 2;
    }
    static std::string PirateLabel() { return Find("PIRATA_CUARTO_PIRATA")->Movie->currentLabel(); }
    static bool Has(const std::string& flag) {
        const auto& a = Engine::S().Actions;
        return std::find(a.begin(), a.end(), flag) != a.end();
    }
    // What the bottle room's balloon combinations would have done.
    static void BalloonReady() {
        Engine::AddAction("INFLO_GLOBO");
        Engine::AddAction("GLOBO_MAIZ");
    }
};

// The whole puzzle of the deck, through the basement's real cannon and back.
TEST_F(PirataScriptTest, TheSleepingCrowTheNestTheLureAndTheShotLetTheChestBeKept) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("expect scene CUARTO_PIRATA\n"
                       "expect character mcLanko\n"
                       "expect label CUERVO Normal\n"
                       "expect hidden GLOBO_BARCO\n"
                       "expect hidden AGUJERO_BARCO\n"
                       "expect hidden FLECHA_BAJA_CANASTA\n",
                       l.name),
                  "");
        for (const char* id : {"MAIZ", "GLOBO_PIRATA", "HELIO", "CANA", "SOMNIFERO", "SIRENITA", "BOLICHE", "LUPA", "MECHA"})
            EXPECT_EQ(More(std::string("expect inventory ") + id + "\n"), "") << id;
        for (const auto& [id, room] : kMadeElsewhere) {
            ASSERT_NE(Find(id), nullptr) << id;
            EXPECT_EQ(Find(id)->Movie->parent(), Main::Root()->getChildByName(room)) << id;
        }
        EXPECT_EQ(Engine::S().Actions, std::vector<std::string>{"ACTIVA_CHECKZONE_ALFOMBRA_BARCO"});
        EXPECT_TRUE(AtGuide("LANKO_CUARTO_PIRATA", "mcGuiaInicio"));
        EXPECT_TRUE(AtGuide("PIRATA_CUARTO_PIRATA", "mcGuiaTimon"));
        EXPECT_EQ(PirateLabel(), "Timon");
        EXPECT_FALSE(Zoomed());

        BalloonReady();
        ASSERT_EQ(More("drop GLOBO_PIRATA on AUX_GLOBO\n"), "");
        EXPECT_EQ(UntilPopUp(l.asleep), "");
        ASSERT_EQ(More("idle\n"
                       "expect flag DERROTO_CUERVO\n"
                       "expect no-inventory GLOBO_PIRATA\n"
                       "expect hidden GLOBO_BARCO\n"
                       "expect label CUERVO Come\n"),
                  "");
        EXPECT_FALSE(Zoomed());

        // From the deck the nest lies behind the inventory bar: neither the crow nor what the nest
        // holds can be taken without climbing.
        for (const char* id : {"CUERVO", "AUX_BOLICHE"}) {
            const std::string refused = More(std::string("click ") + id + "\n");
            EXPECT_NE(refused.find("covered"), std::string::npos) << refused;
        }
        ASSERT_EQ(More("idle\nexpect no-inventory CUERVO_INV\nexpect visible CUERVO\n"), "");
        ASSERT_EQ(More("click FLECHA_MASTIL\nidle\nexpect visible FLECHA_BAJA_CANASTA\n"), "");
        EXPECT_TRUE(Zoomed());
        EXPECT_TRUE(AtGuide("LANKO_CUARTO_PIRATA", "mcGuiaLankoCanasta"));
        EXPECT_TRUE(Blocked());
        EXPECT_EQ(Engine::S().EnabledMenuItems, "FLECHA_BAJA_CANASTA;CUERVO;AUX_BOLICHE");
        ASSERT_EQ(More("click CUERVO\nidle\n"
                       "expect inventory CUERVO_INV\n"
                       "expect hidden CUERVO\n"
                       "click AUX_BOLICHE\nidle\n"
                       "expect inventory BOLICHE\n"
                       "expect inventory DINAMITA\n"
                       "expect label MASTIL Vacio\n"
                       "expect hidden AUX_BOLICHE\n"
                       "click FLECHA_BAJA_CANASTA\nidle\n"
                       "expect hidden FLECHA_BAJA_CANASTA\n"),
                  "");
        EXPECT_FALSE(Zoomed());
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(Find("MASTIL")->AlwaysBackward);

        // The baited rod lures the cabin boy below away and stays in hand.
        Engine::AddAction("CANA_SIRENITA");
        ASSERT_EQ(More("drop CANA on AUX_SIRENITA\nidle\n"
                       "expect scene CUARTO_PIRATA\n"
                       "expect flag DERROTO_GRUMETE\n"
                       "expect inventory CANA\n"),
                  "");

        // Down in the hold the cannon is turned, loaded, fused and lit: the shot comes up here.
        ASSERT_EQ(More("click FLECHA_SOTANO\nidle\n"
                       "expect scene CUARTO_SOTANO\n"
                       "click CANON_SOTANO\nidle\n"
                       "drop BOLICHE on CANON_SOTANO\nidle\n"
                       "drop MECHA on AUX_MECHA\nidle\n"
                       "drop LUPA on AUX_MECHA\n"),
                  "");
        EXPECT_EQ(UntilPopUp(l.surprise, 3000), "");
        ASSERT_EQ(More("idle\n"
                       "expect scene CUARTO_SOTANO\n"
                       "expect flag DERROTO_PIRATA\n"
                       "click FLECHA_SUBE_ESCALERA_SOTANO\nidle\n"
                       "expect scene CUARTO_PIRATA\n"
                       "expect hidden PIRATA_CUARTO_PIRATA\n"
                       "expect visible AGUJERO_BARCO\n"
                       "expect label AGUJERO_BARCO Dispara2\n"
                       "click COFRE_PIRATA\nidle\n"
                       "expect inventory COFRE_PIRATA\n"
                       "expect hidden COFRE_PIRATA\n"
                       "expect hidden PIRATA_CUARTO_PIRATA\n"),
                  "");
        EXPECT_EQ(Find("COFRE_PIRATA")->InfoText(), l.chest);
        EXPECT_EQ(CountLoggedLines("SCREEN mcPerdiste"), 0);
    }
    EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
    EXPECT_EQ(CountLoggedLines("No se encontró la tarea padre"), 0);
}

// Both lose runs put the deck back as the companion found it, however often they are played, and
// change no flag.
TEST_F(PirataScriptTest, TheChestTakenOrTheMastClimbedTooEarlyLosesAndPutsTheDeckBack) {
    struct Case {
        const char* action;
        const char* screen;
        const char* pirateSays;
    } cases[] = {
        {"click COFRE_PIRATA", "Pirata", "So you're trying to steal my treasure?"},
        {"click FLECHA_MASTIL", "Cuervo", "There's an intruder on my ship!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_EQ(Play(""), "");
        const std::vector<std::string> flags = Engine::S().Actions;
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            ASSERT_EQ(More(std::string(c.action) + "\n"), "");
            EXPECT_EQ(UntilPopUp(c.pirateSays), "");
            ASSERT_EQ(More(std::string("idle\nexpect lose ") + c.screen + "\nclose\nidle\n"
                           "expect scene CUARTO_PIRATA\n"
                           "expect no-inventory COFRE_PIRATA\n"
                           "expect visible COFRE_PIRATA\n"
                           "expect visible PIRATA_CUARTO_PIRATA\n"
                           "expect visible CUERVO\n"
                           "expect label CUERVO Normal\n"),
                      "");
            EXPECT_EQ(Engine::S().Actions, flags);
            EXPECT_EQ(PirateLabel(), "Timon");
            EXPECT_TRUE(AtGuide("PIRATA_CUARTO_PIRATA", "mcGuiaTimon"));
            EXPECT_TRUE(AtGuide("LANKO_CUARTO_PIRATA", "mcGuiaInicio"));
            EXPECT_FALSE(Zoomed());
            EXPECT_FALSE(Blocked());
            EXPECT_FALSE(Find("MASTIL")->AlwaysBackward);
        }
        // The chest keeps the label it got while it was held.
        EXPECT_EQ(Find("COFRE_PIRATA")->InfoText(), std::string(c.screen) == "Pirata" ? "Captain Tiburcio's treasure" : "");
    }
}

// The balloon needs its helium and its corn; the rod needs its picture and otherwise does nothing;
// the antidote meets the funnel only in the bar.
TEST_F(PirataScriptTest, UsesMadeTooEarlyAreRefusedOrIgnored) {
    struct Case {
        const char* flags;
        const char* use;
        const char* says;  // "": no comment at all
    } cases[] = {
        {"", "drop GLOBO_PIRATA on AUX_GLOBO", "The balloon is deflated."},
        {"INFLO_GLOBO", "drop GLOBO_PIRATA on AUX_GLOBO", "Just letting the helium balloon fly off wouldn't help at all."},
        {"GLOBO_MAIZ", "drop GLOBO_PIRATA on AUX_GLOBO", "The balloon is deflated."},
        {"", "drop CANA on AUX_SIRENITA", ""},
        {"", "drop ANTIDOTO_INV on EMBUDO_INV", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use + std::string(" with ") + c.flags);
        ASSERT_EQ(Play(""), "");
        if (*c.flags) Engine::AddAction(c.flags);
        Inventario::AddItem(Find("ANTIDOTO_INV"));
        const std::vector<std::string> flags = Engine::S().Actions;
        const std::vector<std::string> carried = Carried();
        ASSERT_EQ(More(std::string(c.use) + "\n"), "");
        if (*c.says) { EXPECT_EQ(UntilPopUp(c.says), ""); }
        ASSERT_EQ(More("idle\nexpect scene CUARTO_PIRATA\nexpect hidden GLOBO_BARCO\nexpect visible EMBUDO_INV\n"), "");
        if (!*c.says) { EXPECT_EQ(PopUpText(), ""); }
        EXPECT_EQ(Engine::S().Actions, flags);
        EXPECT_EQ(Carried(), carried);
    }
}

// The carpet and the arrow beside it both fade the companion out into the bottle room; the
// hatch's arrow goes down to the hold.
TEST_F(PirataScriptTest, TheExitsLeadBackIntoTheBottleAndDownToTheHold) {
    struct Case {
        const char* item;
        const char* scene;
    } cases[] = {{"ALFOMBRA_BARCO", "CUARTO_BOTELLA"}, {"FLECHA_BOTELLA", "CUARTO_BOTELLA"}, {"FLECHA_SOTANO", "CUARTO_SOTANO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_EQ(Play(""), "");
        // With the cabin boy lured away the hold lets him in.
        Engine::AddAction("DERROTO_GRUMETE");
        ASSERT_EQ(More(std::string("click ") + c.item + "\nidle\nexpect scene " + c.scene + "\nexpect character mcLanko\n"), "");
        if (std::string(c.scene) == "CUARTO_BOTELLA") {
            EXPECT_NEAR(Find("LANKO_CUARTO_PIRATA")->Movie->alpha, 0.0, 0.01) << "faded out on deck";
            EXPECT_NEAR(Find("LANKO_CUARTO_BOTELLA")->Movie->alpha, 1.0, 0.01) << "faded in by the bottle room";
        }
        // Back up the way it came: the bottle room's carpet and the basement's stairs.
        const std::string back = std::string(c.scene) == "CUARTO_BOTELLA" ? "ALFOMBRA_BOTELLA" : "FLECHA_SUBE_ESCALERA_SOTANO";
        ASSERT_EQ(More("click " + back + "\nidle\nexpect scene CUARTO_PIRATA\n"), "");
        EXPECT_EQ(PirateLabel(), "Timon");
        EXPECT_NEAR(Find("LANKO_CUARTO_PIRATA")->Movie->alpha, 1.0, 0.01);
    }
}

// The funnel and the key lie on deck for other rooms; the funnel joins the antidote in the bar.
TEST_F(PirataScriptTest, TheFunnelAndTheKeyAreTakenAndTheFunnelJoinsTheAntidote) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("click EMBUDO_INV\nidle\nclick LLAVE_COFRE\nidle\n"
                       "expect inventory EMBUDO_INV\nexpect hidden EMBUDO_INV\n"
                       "expect inventory LLAVE_COFRE\nexpect hidden LLAVE_COFRE\n",
                       l.name),
                  "");
        EXPECT_EQ(Find("EMBUDO_INV")->InfoText(), l.funnel);
        EXPECT_EQ(Find("LLAVE_COFRE")->InfoText(), l.key);
        Inventario::AddItem(Find("ANTIDOTO_INV"));
        ASSERT_EQ(More("combine ANTIDOTO_INV on EMBUDO_INV\nidle\n"
                       "expect flag JUNTO_EMBUDO\n"
                       "expect no-inventory EMBUDO_INV\n"
                       "expect inventory ANTIDOTO_INV\n"),
                  "");
        EXPECT_EQ(Find("ANTIDOTO_INV")->InfoText(), l.withAntidote);
    }
}

// The pirate answers the verbs only with the companion's comments, and his label is his name.
TEST_F(PirataScriptTest, TheVerbsOnThePirateAreCommentsOfTheCompanion) {
    struct Case {
        const char* lang;
        const char* verb;
        const char* says;
    } cases[] = {
        {"English", "eye", "It's the ghost of Captain Tiburcio, the most feared pirate of the seven seas."},
        {"English", "mouth", "I don't think it would be wise to talk to him."},
        {"English", "hand", "No, thanks."},
        {"Aleman", "eye", "Das ist der Geist von Kapitän Tiburcio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.verb);
        ASSERT_EQ(Play(std::string("verb PIRATA_CUARTO_PIRATA ") + c.verb + "\n", c.lang), "");
        EXPECT_EQ(UntilPopUp(c.says), "");
        const std::vector<std::string> flags = Engine::S().Actions;
        ASSERT_EQ(More("idle\n"), "");
        EXPECT_EQ(Engine::S().Actions, flags);
        EXPECT_EQ(PirateLabel(), "Timon");
        EXPECT_EQ(Find("PIRATA_CUARTO_PIRATA")->InfoText(),
                  std::string(c.lang) == "English" ? "Captain Tiburcio" : "Kapitän Tiburcio");
    }
}

}  // namespace
}  // namespace wag::test
