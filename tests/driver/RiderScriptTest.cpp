// The headless rider's room played by item name through the program, in a game begun there: the
// game's tables make the companion the start character in the room, so a new game runs the room's
// own start, which walks in as from the ante-room and springs the ambush. The rider beaten with
// the goggles and the belt, each way he catches the companion and the room put back, what does
// nothing, the picture and the antidote taken once he is gone, and the way out and back in.
#include "RoomGameFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

const char* const kRider = "JINETE_CUARTO_JINETE";
const char* const kLanko = "LANKO_CUARTO_JINETE";
const char* const kArrow = "FLECHA_IZQUIERDA_CUARTO_JINETE";

struct Language {
    const char* name;
    const char* seeMe;
    const char* won;
    const char* picture;
    const char* antidote;
};
const Language kLanguages[] = {
    {"English", "Now you see me", "I beat the headless ghost!", "A picture of a mermaid", "A universal antidote"},
    {"Aleman", "Jetzt siehst du mich", "Ich habe den kopflosen Geist besiegt!", "Ein Bild einer Meerjungfrau",
     "Ein Universal-Gegengift"},
};

const char* const kGoggles = "bar LENTES_JINETE\nexpect flag PUSO_LENTES_JINETE\n";
const char* const kDark = "until-flag APAGO_LUZ_JINETE 3000\n";
const char* const kBelt = "drop CINTURON_JINETE_INV on AUX_CINTURON\n";

class RiderScriptTest : public RoomGameTest {
protected:
    void SetUp() override { StartIn("mcLanko", "CUARTO_JINETE", true); }

    static Clip* RoomClip(const char* name) { return ChildOfRoom("mcCuartoJinete", name); }
    static bool Shown(const char* id) { return Find(id)->Movie && Find(id)->Movie->visible; }
    // Whether the item's clip stands on the guide clip (a path of the current scene's clip).
    static bool AtGuide(const char* id, Clip* guide) {
        if (!guide || !Find(id)->Movie) return false;
        const Point a = At(Find(id)->Movie.get()), b = At(guide);
        return std::hypot(a.x - b.x, a.y - b.y) < 2;
    }
    static std::string Face() {
        Clip* head = Find(kLanko)->Movie->getChildByName("mcCabeza");
        return head ? head->currentFrameLabel() : std::string("no head");
    }
    // The goggles drawn on the companion's head and on the rider (the flag-bound parts).
    static bool GogglesShown() {
        Clip* head = Find(kLanko)->Movie->getChildByName("mcCabeza");
        Clip* on = head ? head->getChildByName("mcLentes") : nullptr;
        Clip* rider = Find(kRider)->Movie->getChildByName("mcLentes");
        return on && rider && on->visible && rider->visible;
    }
    // The balloon of the ambush: a free flow speaks in the second balloon.
    std::string UntilSaid(const std::string& part, int steps = 3000) {
        std::string last;
        for (int n = 0; n < steps; ++n) {
            Clip* p = Main::Root()->getChildByName("mcPopUp2");
            Clip* t = p && p->visible ? p->getChildByName("txtPopUp") : nullptr;
            last = t && t->textField() ? t->textField()->text : std::string();
            if (last.find(part) != std::string::npos) return "";
            runner->step();
        }
        return "the ambush never said \"" + part + "\"; last: \"" + last + "\"";
    }
    // Steps until `cond` holds; false when it never does.
    bool StepUntil(const std::function<bool()>& cond, int steps = 2000) {
        for (int k = 0; k < steps && !cond(); ++k) runner->step();
        return cond();
    }
    // The goggles on, the belt laid in the dark, and the ambush played out to the open exit.
    std::string Win() {
        if (std::string e = More(std::string(kGoggles) + kDark + kBelt + "until-flag DERROTO_JINETE 3000\n"); !e.empty())
            return e;
        if (!StepUntil([] { return Shown(kArrow); })) return "the exit arrow never showed";
        return More("wait 5\n");
    }
};

TEST_F(RiderScriptTest, AGameBegunHereWalksInAndTheRiderShutsTheDoorOnTheCompanion) {
    ASSERT_EQ(Play("expect scene CUARTO_JINETE\n"
                   "expect character mcLanko\n"
                   "expect inventory LENTES_JINETE\n"
                   "expect inventory CINTURON_JINETE_INV\n"
                   "expect hidden FLECHA_IZQUIERDA_CUARTO_JINETE\n"
                   "expect hidden CINTURON_JINETE\n"
                   "expect visible JINETE_CUARTO_JINETE\n"
                   "expect visible AUX_CINTURON\n"),
              "");
    EXPECT_TRUE(Engine::S().curScene->MultiCharacterScene);
    ASSERT_EQ(UntilSaid("Now you see me"), "");
    EXPECT_TRUE(AtGuide(kLanko, RoomClip("mcGuiaInicioLanko")));
    EXPECT_TRUE(AtGuide(kRider, RoomClip("mcGuiaInicioJinete")));
    EXPECT_EQ(Face(), "Asustado");
    // The ambush keeps the inventory free but locks walking and the verb menu.
    EXPECT_TRUE(Engine::S().WalkBlocked);
    EXPECT_TRUE(Engine::S().MenuSceneBlocked);
    EXPECT_FALSE(Engine::S().InventoryBlocked);
    EXPECT_EQ(More("expect label PUERTA_JINETE Cierra\n"
                   "expect label CHIMENEA Normal\n"
                   "expect no-flag APAGO_LUZ_JINETE\n"
                   "click SIRENITA\nwait 40\nexpect no-inventory SIRENITA\nexpect visible SIRENITA\n"),
              "");
    EXPECT_FALSE(GogglesShown());
    EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
    EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
    EXPECT_EQ(CountLoggedLines("FATAL ERROR"), 0);
}

// Put on before the candle goes out the goggles change nothing until it does, then the dark is
// green; put on in the dark they turn it green at once. Either way the belt laid in the dark
// beats the rider.
TEST_F(RiderScriptTest, TheBeltLaidInNightVisionBeatsTheRiderWhicheverTimeTheGogglesGoOn) {
    struct Case {
        const char* name;
        std::string first, then;
        bool wornFirst;  // the goggles are on after `first`
    } cases[] = {
        {"goggles before the candle goes out", std::string(kGoggles) + "expect label LUZ_VERDE Normal\n",
         std::string(kDark) + "expect label LUZ_VERDE LuzVerde\nexpect label SIN_LUZ Normal\n", true},
        {"goggles in the dark", std::string(kDark) + "wait 2\nexpect label SIN_LUZ SinLuz\nexpect label LUZ_VERDE Normal\n",
         std::string(kGoggles) + "expect label SIN_LUZ Normal\nexpect label LUZ_VERDE LuzVerde\n", false},
    };
    for (const Language& l : kLanguages)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(l.name) + ": " + c.name);
            ASSERT_EQ(Play(c.first, l.name), "");
            EXPECT_EQ(GogglesShown(), c.wornFirst) << "the goggles show as soon as they are on";
            ASSERT_EQ(More(c.then), "");
            EXPECT_TRUE(GogglesShown());
            ASSERT_EQ(More(std::string(kBelt) +
                           "expect flag PUSO_CINTURON_JINETE\n"
                           "expect no-inventory CINTURON_JINETE_INV\n"
                           "expect hidden AUX_CINTURON\n"),
                      "");
            EXPECT_EQ(Face(), "Normal") << "with the goggles on the companion calms down";
            ASSERT_EQ(UntilSaid(l.won), "");
            ASSERT_TRUE(StepUntil([] { return Shown(kArrow); }));
            EXPECT_EQ(More("wait 5\n"
                           "expect flag DERROTO_JINETE\n"
                           "expect no-flag PUSO_LENTES_JINETE\n"
                           "expect no-flag APAGO_LUZ_JINETE\n"
                           "expect no-flag PIERDE_JINETE_1\n"
                           "expect no-flag PIERDE_JINETE_2\n"
                           "expect hidden JINETE_CUARTO_JINETE\n"
                           "expect no-inventory LENTES_JINETE\n"
                           "expect label PUERTA_JINETE Abre\n"
                           "expect label LUZ_VERDE Normal\n"
                           "expect label SIN_LUZ Normal\n"
                           "expect visible LANKO_CUARTO_JINETE\n"),
                      "");
            EXPECT_FALSE(GogglesShown());
            EXPECT_FALSE(Engine::S().WalkBlocked || Engine::S().InventoryBlocked || Engine::S().MenuSceneBlocked);
            EXPECT_FALSE(Find(kRider)->HasMouseEvents);
            EXPECT_EQ(CountLoggedLines("FATAL ERROR"), 0);
        }
}

// Without the belt the rider catches the companion whether or not he sees in the dark; with the
// belt laid blind the companion stumbles and can do nothing more. The lose screen, then the
// ante-room, and the room as it was, where the ambush starts again and can still be won.
TEST_F(RiderScriptTest, MeetingTheRiderUnreadyEndsCaughtInTheAnteRoomAndTheRoomIsPutBack) {
    struct Case {
        const char* name;
        std::string play;
        const char* lost;  // the lose case's flag and its screen
        const char* screen;
        bool beltLaid;
    } cases[] = {
        {"neither belt nor goggles", kDark, "PIERDE_JINETE_1", "Jinete1", false},
        {"goggles but no belt", std::string(kGoggles) + kDark, "PIERDE_JINETE_1", "Jinete1", false},
        {"belt laid blind", std::string(kDark) + kBelt + "expect flag PUSO_CINTURON_JINETE\n", "PIERDE_JINETE_2",
         "Jinete2", true},
    };
    for (const Language& l : kLanguages)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(l.name) + ": " + c.name);
            ASSERT_EQ(Play(c.play, l.name), "");
            if (c.beltLaid) {
                // Everything is locked now: the goggles can no longer go on.
                ASSERT_EQ(More("wait 2\n"), "");
                EXPECT_TRUE(Engine::S().WalkBlocked && Engine::S().InventoryBlocked && Engine::S().MenuSceneBlocked);
                EXPECT_EQ(More("bar LENTES_JINETE\nwait 5\nexpect no-flag PUSO_LENTES_JINETE\n"), "");
                // The belt lies where it fell once the rider has him.
                EXPECT_TRUE(StepUntil([] { return Shown("CINTURON_JINETE"); }));
            }
            // (With the belt laid the catch has been stepped through already.)
            const std::string arrives = c.beltLaid ? "" : std::string("until-flag ") + c.lost + " 4000\n";
            ASSERT_EQ(More(arrives + "idle\nexpect lose " + c.screen + "\n"), "");
            EXPECT_EQ(More("close\nidle\n"
                           "expect scene CUARTO_PREVIO_JINETE\n"
                           "expect character mcLanko\n"
                           "expect inventory CINTURON_JINETE_INV\n"
                           "expect inventory LENTES_JINETE\n"),
                      "");
            for (const char* flag : {"PIERDE_JINETE_1", "PIERDE_JINETE_2", "PUSO_LENTES_JINETE", "PUSO_CINTURON_JINETE",
                                     "APAGO_LUZ_JINETE", "DERROTO_JINETE"})
                EXPECT_FALSE(Engine::HaveAction(flag)) << flag;
            Clip* ante = Main::Root()->getChildByName("mcCuartoPrevioJinete");
            EXPECT_TRUE(AtGuide("LANKO_CUARTO_PREVIO_JINETE", ante->getChildByName("mcGuiaInicioPrevJinete")));
            EXPECT_TRUE(Shown("AUX_CINTURON"));
            EXPECT_FALSE(Shown("CINTURON_JINETE"));
            EXPECT_FALSE(Engine::S().WalkBlocked || Engine::S().InventoryBlocked || Engine::S().MenuSceneBlocked);

            // Back in: the rider waits with his candle and the ambush begins again.
            ASSERT_EQ(More("click FLECHA_DERECHA_CUARTO_PREVIO_JINETE\nidle\n"
                           "expect scene CUARTO_JINETE\n"
                           "expect visible LANKO_CUARTO_JINETE\n"
                           "expect visible JINETE_CUARTO_JINETE\n"
                           "expect label CHIMENEA Normal\n"
                           "expect label LUZ_VERDE Normal\n"
                           "expect label SIN_LUZ Normal\n"),
                      "");
            EXPECT_TRUE(AtGuide(kRider, RoomClip("mcGuiaInicioJinete")));
            EXPECT_FALSE(GogglesShown()) << "the goggles must go on again";
            ASSERT_EQ(UntilSaid(l.seeMe), "");
            EXPECT_EQ(Win(), "");
            EXPECT_TRUE(Engine::HaveAction("DERROTO_JINETE"));
            EXPECT_EQ(CountLoggedLines("FATAL ERROR"), 0);
        }
}

TEST_F(RiderScriptTest, TheBeltWhileTheCandleBurnsAndTheGogglesOutsideTheRoomAreOnlyCarried) {
    // The belt offered before the dark: nothing happens.
    ASSERT_EQ(Play(std::string(kBelt) +
                   "wait 5\n"
                   "expect no-flag PUSO_CINTURON_JINETE\n"
                   "expect inventory CINTURON_JINETE_INV\n"
                   "expect visible AUX_CINTURON\n"),
              "");
    // Lost and out in the ante-room, the goggles are only taken up, as any carried thing.
    ASSERT_EQ(More("until-flag PIERDE_JINETE_1 4000\nidle\nclose\nidle\nexpect scene CUARTO_PREVIO_JINETE\n"
                   "bar LENTES_JINETE\n"
                   "expect no-flag PUSO_LENTES_JINETE\n"),
              "");
    EXPECT_TRUE(Inventario::S().Dragging);
    EXPECT_EQ(Inventario::S().ItemDragged, Find("LENTES_JINETE"));
}

// Once the rider is gone the room gives the picture and the antidote (the room behind the
// laboratory and the pirate ship need them), and its door leads back to the ante-room; coming
// back springs no second ambush.
TEST_F(RiderScriptTest, OnceTheRiderIsGoneThePictureAndTheAntidoteAreTakenAndTheRoomStaysQuiet) {
    struct PickUp {
        const char* item;
        const char* pose;
        const char* stand;
    } pickUps[] = {{"SIRENITA", "EstiraManoEspalda", "Stand_Back"}, {"ANTIDOTO_INV", "EstiraManoPerfil", "Stand_Lateral"}};
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(NewGame(l.name), "");
        ASSERT_EQ(Win(), "");
        Clip* lanko = Find(kLanko)->Movie.get();
        for (const PickUp& p : pickUps) {
            SCOPED_TRACE(p.item);
            EXPECT_EQ(Find(p.item)->InfoText(), "") << "lying in the room it has no label";
            ASSERT_EQ(More(std::string("click ") + p.item + "\n"), "");
            bool reached = false;
            for (int k = 0; k < 300 && Engine::S().curFlowFriend; ++k) {
                reached = reached || lanko->currentLabel() == p.pose;
                runner->step();
            }
            EXPECT_TRUE(reached);
            EXPECT_EQ(More(std::string("idle\nexpect inventory ") + p.item + "\nexpect hidden " + p.item + "\n"), "");
            EXPECT_EQ(lanko->currentLabel().rfind(p.stand, 0), 0u) << lanko->currentLabel();
        }
        EXPECT_EQ(Find("SIRENITA")->InfoText(), l.picture);
        EXPECT_EQ(Find("ANTIDOTO_INV")->InfoText(), l.antidote);
        EXPECT_EQ(Carried(), (std::vector<std::string>{"ANTIDOTO_INV", "SIRENITA"}));

        ASSERT_EQ(More(std::string("click ") + kArrow + "\nidle\nexpect scene CUARTO_PREVIO_JINETE\n"), "");
        Item* back = Find("FLECHA_DERECHA_CUARTO_PREVIO_JINETE");
        EXPECT_TRUE(AtGuide("LANKO_CUARTO_PREVIO_JINETE", back->Movie->getChildByName("mcTarget")));
        ASSERT_EQ(More("click FLECHA_DERECHA_CUARTO_PREVIO_JINETE\nidle\nwait 200\n"
                       "expect scene CUARTO_JINETE\n"
                       "expect no-flag APAGO_LUZ_JINETE\n"
                       "expect label PUERTA_JINETE Abre\n"
                       "expect label SIN_LUZ Normal\n"
                       "expect visible FLECHA_IZQUIERDA_CUARTO_JINETE\n"
                       "expect hidden JINETE_CUARTO_JINETE\n"),
                  "");
        EXPECT_FALSE(Engine::S().WalkBlocked || Engine::S().InventoryBlocked || Engine::S().MenuSceneBlocked);
        // A continued game keeps the win and the two things, labelled.
        EXPECT_EQ(More("save\nload\nexpect scene CUARTO_JINETE\nexpect flag DERROTO_JINETE\n"
                       "expect inventory SIRENITA\nexpect inventory ANTIDOTO_INV\nexpect hidden JINETE_CUARTO_JINETE\n"),
                  "");
        EXPECT_EQ(Find("SIRENITA")->InfoText(), l.picture);
    }
}

}  // namespace
}  // namespace wag::test
