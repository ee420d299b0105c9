// The mummy room played by item name through the program, in a game begun in the room: its test
// start hands the companion the vacuum cleaner, the battery and the mask of Anubis. The trap set
// and sprung to the win, the three losses with the reset that keeps the trap, the answers at the
// wrong moment, the lock while the countdowns run, and the three exits, in two languages.
#include "RoomGameFixture.h"

#include <string>

#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

struct Language {
    const char* name;
    const char* mask;        // the mask's label
    const char* helium;      // the helium's label once the mummy is beaten
    const char* beaten;      // part of the companion's line after the win
    const char* missing;     // the vacuum without its battery
    const char* notYet;      // the vacuum with its battery, too early
    const char* useless;     // the mask outside countdown 1
    const char* sarcophagus; // the sarcophagus's click
};
const Language kLanguages[] = {
    {"English", "A mask of Anubis", "Helium", "We beat the mummy!", "still needs something", "not the right time",
     "of no use", "Egyptian sarcophagus"},
    {"Frances", "Un masque d'Anubis", "De l'hélium", "On a battu la momie", "encore quelque chose",
     "pas encore le moment", "ne me sert à rien", "sarcophage égyptien"},
};

const char* const kSetTrap =
    "drop ASPIRADORA_INV on AUX_ASPIRADORA\nidle\n"
    "drop BATERIA_MOMIA on ASPIRADORA_MOMIA\nidle\n";
const char* const kTakeObject = "click OBJETO_MOMIA\nuntil-flag ACTIVO_TIEMPO_1 600\n";
const char* const kMaskOn = "bar MASCARA_MOMIA\nwait 2\nexpect flag PUSO_MASCARA_MOMIA\n";

class MummyScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcLanko", "CUARTO_MOMIA");
        afterNewGame = "idle\n";
    }
    // Steps until no main flow runs, noting whether the balloon ever held `part`.
    bool SaidBeforeIdle(const std::string& part, int steps = 2000) {
        bool said = false;
        for (int n = 0; n < steps; ++n) {
            said = said || PopUpText().find(part) != std::string::npos;
            if (!Engine::S().curFlowFriend && !Engine::S().FriendToLunch && n > 2) break;
            runner->step();
        }
        return said;
    }
    static Clip* Display() { return Main::Root()->getChildByName("mcTimer"); }
    static std::string DisplayText() {
        Clip* d = Display();
        Clip* t = d ? d->getChildByName("txtTimer") : nullptr;
        return t && t->textField() ? t->textField()->text : std::string();
    }
};

TEST_F(MummyScriptTest, AGameBegunHereCarriesTheTrapAndTheMaskAndTheMummySleeps) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("expect scene CUARTO_MOMIA\nexpect character mcLanko\n"
                       "expect inventory ASPIRADORA_INV\nexpect inventory BATERIA_MOMIA\nexpect inventory MASCARA_MOMIA\n"
                       "expect no-inventory HELIO\n"
                       "expect hidden MOMIA_CUARTO_MOMIA\nexpect hidden ASPIRADORA_MOMIA\nexpect hidden ASPIRADORA2\n"
                       "expect hidden MASCARA_ESCENARIO\nexpect visible OBJETO_MOMIA\n"
                       "expect label SARCOFAGO_MOMIA Normal\n",
                       l.name),
                  "");
        EXPECT_EQ(Find("MASCARA_MOMIA")->InfoText(), l.mask);
        EXPECT_EQ(Find("HELIO")->InfoText(), "");
        EXPECT_FALSE(Display()->visible);
        // The battery is the knight-armour room's and the helium the pirate ship's, each on the
        // clip its room made for it.
        EXPECT_EQ(Find("BATERIA_MOMIA")->Movie->parent(), Main::Root()->getChildByName("mcCuartoCaballero"));
        EXPECT_EQ(Find("HELIO")->Movie->parent(), Main::Root()->getChildByName("mcCuartoPirata"));
        EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
        EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
    }
}

// The whole puzzle: the vacuum set and loaded, the object taken, the mask on in time, the mummy on
// its knees, the vacuum switched on. The mummy is a skeleton that fades, the helium is labelled,
// the mask is used up and the companion is free to leave.
TEST_F(MummyScriptTest, TheMaskAndTheLoadedVacuumBeatTheMummyAndLabelTheHelium) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play(std::string(kSetTrap) +
                           "expect flag PUSO_ASPIRADORA\nexpect flag PUSO_BATERIA\n"
                           "expect visible ASPIRADORA_MOMIA\nexpect visible ASPIRADORA2\nexpect hidden AUX_ASPIRADORA\n"
                           "expect label ASPIRADORA_MOMIA ConBateria\n"
                           "expect no-inventory ASPIRADORA_INV\nexpect no-inventory BATERIA_MOMIA\n",
                       l.name),
                  "");
        // As a player's game runs: the countdowns show on the display their scripts name.
        Main::S().TestVersion = false;
        ASSERT_EQ(More(std::string(kTakeObject) + "expect inventory HELIO\nexpect hidden OBJETO_MOMIA\n"
                                                  "expect flag AGARRO_OBJETO_MOMIA\nwait 2\n"),
                  "");
        EXPECT_TRUE(Display()->visible);
        EXPECT_EQ(DisplayText(), "00:02");
        ASSERT_EQ(More(std::string(kMaskOn) + "until-flag ACTIVO_TIEMPO_2 600\n"
                                              "expect visible MOMIA_CUARTO_MOMIA\nexpect label SARCOFAGO_MOMIA SinMomia\nwait 2\n"),
                  "");
        EXPECT_TRUE(Display()->visible);
        EXPECT_EQ(DisplayText(), "00:03");
        Main::S().TestVersion = true;

        // The vacuum stops the second countdown at once, before its own animation has begun.
        ASSERT_EQ(More("click ASPIRADORA_MOMIA\nwait 1\n"), "");
        EXPECT_FALSE(Display()->visible);
        EXPECT_TRUE(SaidBeforeIdle(l.beaten, 3000));
        EXPECT_EQ(More("idle\nexpect flag DERROTO_MOMIA\n"
                       "expect no-flag ACTIVO_TIEMPO_1\nexpect no-flag ACTIVO_TIEMPO_2\nexpect no-flag PUSO_MASCARA_MOMIA\n"
                       "expect no-flag PIERDE_MOMIA_2\nexpect inventory HELIO\nexpect no-inventory MASCARA_MOMIA\n"
                       "expect hidden MOMIA_CUARTO_MOMIA\nexpect hidden ASPIRADORA_MOMIA\nexpect hidden ASPIRADORA2\n"
                       "expect label SARCOFAGO_MOMIA SinMomia\nexpect hidden OBJETO_MOMIA\n"),
                  "");
        EXPECT_EQ(Find("HELIO")->InfoText(), l.helium);
        // Nothing wakes it again: the countdown that was stopped never fires.
        EXPECT_EQ(More("wait 120\nexpect no-flag PIERDE_MOMIA_2\nexpect scene CUARTO_MOMIA\n"), "");
        // The sarcophagus has nothing more to say, and the way out is free.
        ASSERT_EQ(More("click SARCOFAGO_MOMIA\n"), "");
        EXPECT_FALSE(SaidBeforeIdle(l.sarcophagus));
        EXPECT_EQ(More("click FLECHA_DERECHA_CUARTO_MOMIA\nidle\nexpect scene CUARTO_COCINA\nexpect inventory HELIO\n"), "");
        EXPECT_FALSE(Engine::S().GameOver);
        EXPECT_EQ(CountLoggedLines("FATAL ERROR !!!! No se lanzo"), 0);
    }
}

// Countdown 1 counts 2 from the step after the lid has opened: 52 steps. From the moment the object
// is taken the lid's opening comes first, so the mask (a press in the bar) still holds 55 steps
// after the object's flag, and one step later the mummy is out and the companion caught.
TEST_F(MummyScriptTest, TheMaskHoldsUntilTheLastStepOfTheFirstCountdownCountedFromTheOpenLid) {
    EXPECT_EQ(WindowEndsAfter([&] { return Play(std::string(kSetTrap) + "click OBJETO_MOMIA\nuntil-flag AGARRO_OBJETO_MOMIA 600\n"); },
                              55, std::string(kMaskOn) + "until-flag ACTIVO_TIEMPO_2 600\n"),
              "");
    EXPECT_EQ(More("wait 600\nidle\nexpect lose Momia1\n"), "");
}

// A continued game keeps the trap as it was set and, after the win, the mummy gone and the helium
// labelled.
TEST_F(MummyScriptTest, AContinuedGameKeepsTheTrapAndTheWin) {
    ASSERT_EQ(Play(std::string(kSetTrap) + "save\nload\nexpect scene CUARTO_MOMIA\nexpect flag PUSO_BATERIA\n"
                                            "expect visible ASPIRADORA_MOMIA\nexpect visible ASPIRADORA2\n"
                                            "expect hidden AUX_ASPIRADORA\nexpect label ASPIRADORA_MOMIA ConBateria\n"
                                            "expect hidden MOMIA_CUARTO_MOMIA\nexpect no-inventory BATERIA_MOMIA\n"),
              "");
    ASSERT_EQ(More(std::string(kTakeObject) + kMaskOn +
                   "until-flag ACTIVO_TIEMPO_2 600\nidle\nclick ASPIRADORA_MOMIA\nuntil-flag DERROTO_MOMIA 3000\nidle\n"
                   "save\nload\nexpect scene CUARTO_MOMIA\nexpect flag DERROTO_MOMIA\nexpect no-flag ACTIVO_TIEMPO_2\n"
                   "expect hidden MOMIA_CUARTO_MOMIA\nexpect hidden ASPIRADORA_MOMIA\nexpect label SARCOFAGO_MOMIA SinMomia\n"
                   "expect inventory HELIO\nexpect no-inventory MASCARA_MOMIA\n"),
              "");
    EXPECT_EQ(Find("HELIO")->InfoText(), "Helium");
    EXPECT_EQ(More("wait 200\nexpect no-flag PIERDE_MOMIA_2\nexpect no-flag PIERDE_MOMIA_1\n"), "");
}

// Each way to lose shows its own page of the lose screen; the reset puts the object back in the
// sarcophagus, takes the helium away and frees the companion, and keeps the trap as it was set.
TEST_F(MummyScriptTest, EachLossShowsItsPageAndTheResetKeepsTheTrap) {
    struct Case {
        const char* name;
        bool battery;     // the battery is in before the object is taken
        const char* play; // what the player does once the object is taken
        const char* page;
    } cases[] = {
        {"no mask when it comes out", true, "until-flag PIERDE_MOMIA_1 600\n", "Momia1"},
        {"kneeling too long", true, "bar MASCARA_MOMIA\nuntil-flag ACTIVO_TIEMPO_2 600\nuntil-flag PIERDE_MOMIA_2 600\n",
         "Momia2"},
        {"the trap left without its battery", false,
         "bar MASCARA_MOMIA\nuntil-flag ACTIVO_TIEMPO_2 600\nclick ASPIRADORA_MOMIA\nuntil-flag PIERDE_MOMIA_2 600\n",
         "Momia2"},
        {"the bandage pulled", true,
         "bar MASCARA_MOMIA\nuntil-flag ACTIVO_TIEMPO_2 600\nidle\nclick MOMIA_CUARTO_MOMIA\nuntil-flag AGACHO_VENDA 50\n"
         "until-flag PIERDE_MOMIA_3 600\nexpect visible MASCARA_ESCENARIO\n",
         "Momia3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Play(c.battery ? kSetTrap : "drop ASPIRADORA_INV on AUX_ASPIRADORA\nidle\n"), "");
        ASSERT_EQ(More(std::string(kTakeObject) + c.play), "");
        EXPECT_EQ(More(std::string("idle\nexpect lose ") + c.page + "\nexpect no-flag DERROTO_MOMIA\n"), "");
        EXPECT_EQ(More("close\nidle\n"
                       "expect no-flag PIERDE_MOMIA_1\nexpect no-flag PIERDE_MOMIA_2\nexpect no-flag PIERDE_MOMIA_3\n"
                       "expect no-flag ACTIVO_TIEMPO_1\nexpect no-flag ACTIVO_TIEMPO_2\nexpect no-flag PUSO_MASCARA_MOMIA\n"
                       "expect no-flag AGACHO_VENDA\nexpect no-flag AGARRO_OBJETO_MOMIA\n"
                       "expect visible OBJETO_MOMIA\nexpect no-inventory HELIO\nexpect inventory MASCARA_MOMIA\n"
                       "expect visible LANKO_CUARTO_MOMIA\nexpect hidden MOMIA_CUARTO_MOMIA\nexpect hidden MASCARA_ESCENARIO\n"
                       "expect label SARCOFAGO_MOMIA Normal\nexpect visible ASPIRADORA_MOMIA\nexpect flag PUSO_ASPIRADORA\n"
                       // Both back where the room began them, wherever the chase left them.
                       "expect at MOMIA_CUARTO_MOMIA mcGuiaInicioMomia\nexpect at LANKO_CUARTO_MOMIA mcGuiaInicioLanko\n"),
                  "");
        EXPECT_EQ(More(c.battery ? "expect flag PUSO_BATERIA\nexpect label ASPIRADORA_MOMIA ConBateria\n"
                                 : "expect no-flag PUSO_BATERIA\nexpect inventory BATERIA_MOMIA\n"),
                  "");
        EXPECT_FALSE(Display()->visible);
        // The companion's face is his own again and he walks where he is sent.
        Item* lanko = Find("LANKO_CUARTO_MOMIA");
        const double x = lanko->Movie->x;
        EXPECT_EQ(More("click 520 300\nidle\n"), "");
        EXPECT_NE(lanko->Movie->x, x);
        // The sequence can start again at once.
        EXPECT_EQ(More(std::string(kTakeObject) + "expect inventory HELIO\n"), "");
        EXPECT_FALSE(Engine::S().GameOver);
    }
}

// Out of turn every part of the trap answers in words, or not at all, and changes nothing.
TEST_F(MummyScriptTest, TheTrapOutOfTurnOnlyComments) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("drop ASPIRADORA_INV on AUX_ASPIRADORA\nidle\nclick ASPIRADORA_MOMIA\n", l.name), "");
        EXPECT_TRUE(SaidBeforeIdle(l.missing));
        ASSERT_EQ(More("drop BATERIA_MOMIA on ASPIRADORA_MOMIA\nidle\nclick ASPIRADORA_MOMIA\n"), "");
        EXPECT_TRUE(SaidBeforeIdle(l.notYet));
        ASSERT_EQ(More("bar MASCARA_MOMIA\n"), "");
        EXPECT_TRUE(SaidBeforeIdle(l.useless));
        ASSERT_EQ(More("click SARCOFAGO_MOMIA\n"), "");
        EXPECT_TRUE(SaidBeforeIdle(l.sarcophagus));
        EXPECT_EQ(More("idle\nexpect no-flag PUSO_MASCARA_MOMIA\nexpect no-flag DERROTO_MOMIA\n"
                       "expect no-flag ACTIVO_TIEMPO_1\nexpect visible OBJETO_MOMIA\nexpect label SARCOFAGO_MOMIA Normal\n"),
                  "");
    }
}

// While the first countdown runs the companion cannot walk or leave, the trap cannot be set any
// more, and the mask pressed twice stays on.
TEST_F(MummyScriptTest, TheFirstCountdownLocksEverythingButTheBarTheVacuumAndTheMummy) {
    ASSERT_EQ(Play(kTakeObject), "");
    Item* lanko = Find("LANKO_CUARTO_MOMIA");
    const double x = lanko->Movie->x;
    EXPECT_EQ(More("click 120 330\nwait 3\n"
                   "click FLECHA_IZQUIERDA_CUARTO_MOMIA\nwait 3\nexpect scene CUARTO_MOMIA\n"
                   "drop ASPIRADORA_INV on AUX_ASPIRADORA\nwait 3\nexpect inventory ASPIRADORA_INV\n"
                   "expect hidden ASPIRADORA_MOMIA\nexpect no-flag PUSO_ASPIRADORA\n"),
              "");
    EXPECT_EQ(lanko->Movie->x, x);
    EXPECT_EQ(More(std::string(kMaskOn) + kMaskOn), "");
    // The mask is on the companion's face.
    Clip* part = lanko->Movie->getChildByName("mcCabeza")->getChildByName("mcMascara");
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->visible);
    EXPECT_EQ(More("until-flag ACTIVO_TIEMPO_2 600\nexpect no-flag PIERDE_MOMIA_1\n"), "");
}

// Each arrow walks the companion to it and changes scene without any flow of the next room; he
// arrives at the target of that room's arrow back.
TEST_F(MummyScriptTest, TheArrowsLeadToTheBusinessmanTheKitchenAndTheRoomBehindTheLaboratory) {
    struct Case {
        const char* arrow;
        const char* scene;
        const char* back;  // that room's arrow back here
    } cases[] = {{"FLECHA_IZQUIERDA_CUARTO_MOMIA", "CUARTO_NEGOCIOS", "mcFlechaDerecha"},
                 {"FLECHA_DERECHA_CUARTO_MOMIA", "CUARTO_COCINA", "mcFlechaIzquierda"},
                 {"FLECHA_ABAJO_CUARTO_MOMIA", "CUARTO_POSTERIOR_HYDE", "mcFlechaArriba"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        ASSERT_EQ(Play(std::string("click ") + c.arrow + "\nidle\nexpect scene " + c.scene +
                       "\nexpect inventory MASCARA_MOMIA\n"),
                  "");
        // A room still without its script has no companion clip to place.
        Item* hero = Engine::S().curScene->CurCharacterItem;
        Clip* arrow = Engine::S().curScene->Movie->getChildByName(c.back);
        Clip* target = arrow ? arrow->getChildByName("mcTarget") : nullptr;
        if (!hero || !target) continue;
        const Point here = At(hero->Movie.get()), there = At(target);
        EXPECT_NEAR(here.x, there.x, 1);
        EXPECT_NEAR(here.y, there.y, 1);
    }
}

}  // namespace
}  // namespace wag::test
