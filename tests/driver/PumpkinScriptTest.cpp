// The last room played by item name through the program, in a game begun there with the
// companion in charge: its test start hands out the lifebuoy, the honey and the crow and runs the
// companion's arrival, after which the pumpkin climbs out of the painting. The fight won to the
// end of the game, each of its six losses and the way back through the painting room, the
// countdowns, the keypad, the paper and the exit, in two languages.
#include "RoomGameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

struct Language {
    const char* name;
    const char* beaten;     // the balloon once the pumpkin is beaten
    const char* wrongCode;  // the keypad's answer to a wrong code
};
const Language kLanguages[] = {{"English", "We beat the evil pumpkin!", "Looks like that's not the code."},
                               {"Aleman", "Wir haben den bösen Kürbis besiegt!", "Das scheint nicht der Code zu sein."}};

const char* const kPumpkin = "CALABAZA_CUARTO_CALABAZA";
const char* const kBuoy = "SALVAVIDAS_INV_CALABAZA";
const char* const kHoney = "MIEL_INV_CALABAZA";
const char* const kCrow = "CUERVO_INV";

std::string DropOnPumpkin(const char* item) { return std::string("drop ") + item + " on " + kPumpkin + "\nidle\n"; }

class PumpkinScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcLanko", "CUARTO_CALABAZA");
        afterNewGame = "idle\n";
    }
    static Clip* Room() { return Main::Root()->getChildByName("mcCuartoCalabaza"); }
    static Point Guide(const char* name) { return At(Room()->getChildByName(name)); }
    static Point Where(const char* id) { return At(Find(id)->Movie.get()); }
    // The pumpkin is a character: its frames are those of its whole clip.
    static std::string PumpkinLabel() { return Find(kPumpkin)->Movie->currentLabel(); }
    static std::string TimerText() {
        Clip* display = Main::Root()->getChildByName("mcTimer");
        Clip* text = display && display->visible ? display->getChildByName("txtTimer") : nullptr;
        return text && text->textField() ? text->textField()->text : std::string();
    }
    static std::vector<std::string> FlagsOf(const std::string& prefix) {
        std::vector<std::string> out;
        for (int n = 1; n <= 6; ++n)
            if (Engine::HaveAction(prefix + std::to_string(n))) out.push_back(prefix + std::to_string(n));
        return out;
    }
    // No play frees the room during the fight: the countdown disarmed and the blocks lifted, so
    // that the room's other things can be reached.
    static void SetFightAside() {
        Engine::AddAction("DESACTIVA_TIMER_CALABAZA1");
        EngineState& e = Engine::S();
        e.WalkBlocked = false;
        e.MenuSceneBlocked = false;
        e.InventoryBlocked = false;
    }
};

#define EXPECT_AT(point, guide, tolerance)                 \
    do {                                                   \
        const Point p_ = (point), g_ = (guide);            \
        EXPECT_NEAR(p_.x, g_.x, tolerance);                \
        EXPECT_NEAR(p_.y, g_.y, tolerance);                \
    } while (0)

TEST_F(PumpkinScriptTest, TheArrivalBringsTheHeroesTogetherAndThePumpkinOutOfThePainting) {
    ASSERT_EQ(Play("expect scene CUARTO_CALABAZA\n"
                   "expect character mcLanko\n"
                   "expect inventory SALVAVIDAS_INV_CALABAZA\nexpect inventory MIEL_INV_CALABAZA\nexpect inventory CUERVO_INV\n"
                   "expect flag ACTIVO_TIEMPO_1\nexpect no-flag ACTIVO_TIEMPO_2\n"
                   "expect visible CALABAZA_CUARTO_CALABAZA\n"
                   "expect label PARED_GIRA_CUADRO SinCalabaza\n"
                   "expect visible WAGBERT_CUARTO_CALABAZA\n"
                   "expect hidden CUERVO_CALABAZA\nexpect hidden SALVAVIDAS_ROTO\n"
                   "expect hidden LANKO_CELULAR_CUARTO_CALABAZA\nexpect hidden PAPEL\n"),
              "");
    EXPECT_EQ(PumpkinLabel(), "FueraCuadro");
    EXPECT_AT(Where("WAGBERT_CUARTO_CALABAZA"), Guide("mcGuiaWagbertCamina1"), 1);
    EXPECT_AT(Where("LANKO_CUARTO_CALABAZA"), Guide("mcGuiaLankoCamina1"), 2);
    EXPECT_AT(Where(kPumpkin), Guide("mcGuiaSaleCalabaza"), 1);
    // Their faces as the pumpkin came out: the companion cornered, the dog frightened.
    EXPECT_EQ(Find("LANKO_CUARTO_CALABAZA")->Movie->getChildByName("mcCabeza")->currentLabel(), "Arrochado2");
    EXPECT_EQ(Find("WAGBERT_CUARTO_CALABAZA")->Movie->getChildByName("mcCabeza")->currentLabel(), "Asustado");
    // The dog's record came along: both heroes are drawn in this room.
    EXPECT_TRUE(Find("WAGBERT_CUARTO_CALABAZA")->Movie->visible);
    // The first countdown runs from four; only drags from the bar reach the room.
    EXPECT_EQ(TimerText(), "00:04");
    EXPECT_TRUE(Engine::S().WalkBlocked);
    EXPECT_TRUE(Engine::S().MenuSceneBlocked);
    EXPECT_FALSE(Engine::S().InventoryBlocked);
    ASSERT_EQ(More("click TECLADO_PERRO\nidle\n"), "");
    EXPECT_EQ(Main::Root()->getChildByName("mcIngresoCodigo")->visible, false) << "the keypad is out of reach";
    // The guides that the walks aim at stand on the floor.
    for (const char* g : {"mcGuiaApareceLanko", "mcGuiaLankoCamina1", "mcGuiaSalen", "mcGuiaSalen2"})
        EXPECT_TRUE(FlowHooks::pointIsWalkable(Guide(g).x, Guide(g).y)) << g;
    EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
    EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
    EXPECT_FALSE(Engine::S().GameOver);
}

// Lifebuoy, honey, crow, each before its countdown runs out: the pumpkin is beaten, the heroes
// catch the creature and walk out through the street door, and the game is won.
TEST_F(PumpkinScriptTest, TheRightOrderBeatsThePumpkinAndTheWalkOutWinsTheGame) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("", l.name), "");
        ASSERT_EQ(More(DropOnPumpkin(kBuoy) +
                       "expect flag PUSO_SALVAVIDAS_CALABAZA\nexpect flag ACTIVO_TIEMPO_2\nexpect no-inventory "
                       "SALVAVIDAS_INV_CALABAZA\n"),
                  "");
        EXPECT_EQ(PumpkinLabel(), "ConSalvadidas");
        EXPECT_EQ(TimerText(), "00:04") << "the second countdown starts afresh";
        ASSERT_EQ(More(DropOnPumpkin(kHoney) +
                       "expect flag TIRO_MIEL_CALABAZA\nexpect flag ACTIVO_TIEMPO_3\nexpect no-inventory MIEL_INV_CALABAZA\n"),
                  "");
        // The honey shows on the pumpkin's head while the flag is held.
        Clip* head = Find(kPumpkin)->Movie->getChildByName("mcCabeza");
        ASSERT_NE(head, nullptr);
        Clip* honey = head->getChildByName("mcMiel");
        ASSERT_NE(honey, nullptr);
        EXPECT_TRUE(honey->visible);
        ASSERT_EQ(More(std::string("drop ") + kCrow + " on " + kPumpkin + "\n"), "");
        EXPECT_EQ(UntilPopUp(l.beaten), "");
        // A driver line would wait for the game to be at rest, which it is only once it has ended.
        EXPECT_TRUE(Engine::HaveAction("DERROTO_CALABAZA"));
        EXPECT_EQ(Carried(), std::vector<std::string>{});
        // From the defeat no input reaches the room: the capture and the door follow at once, and
        // the dog's walk through the door ends the game.
        bool phoneShown = false, doorMoved = false;
        const Point leaf = Where("PUERTA_CALABAZA_IZQUIERDA");
        // The game's clips are gone once it has ended.
        for (int k = 0; k < 6000 && !Engine::S().GameOver; ++k) {
            phoneShown = phoneShown || Find("LANKO_CELULAR_CUARTO_CALABAZA")->Movie->visible;
            doorMoved = doorMoved || Where("PUERTA_CALABAZA_IZQUIERDA").x != leaf.x;
            runner->step();
        }
        EXPECT_EQ(More("wait 5\nexpect won\n"), "");
        EXPECT_TRUE(phoneShown);
        EXPECT_TRUE(doorMoved);
        EXPECT_EQ(FlagsOf("PIERDE_CALABAZA_"), std::vector<std::string>{});
        EXPECT_EQ(CountLoggedLines("No se encontró"), 0);
    }
}

// Every wrong move or run-out countdown loses at the first fault: the pumpkin turns both heroes
// into pumpkins, the case's lose screen shows, and the companion is back before the crooked
// painting with everything the attempt used back in the bar and no flag of the fight left.
TEST_F(PumpkinScriptTest, EachOfTheSixLossesShowsItsScreenAndSendsTheCompanionBackToThePainting) {
    const std::string buoy = DropOnPumpkin(kBuoy), honey = DropOnPumpkin(kHoney);
    const std::string crow = std::string("drop ") + kCrow + " on " + kPumpkin + "\n";
    struct Case {
        const char* name;
        std::string moves;  // the last one, or the countdown, plays out below
        int lost;
        bool torn;  // the lifebuoy was on and is torn off first
    } cases[] = {
        {"the first countdown runs out", "", 1, false},
        {"the crow at the first stage", crow, 2, false},
        {"the honey at the first stage", std::string("drop ") + kHoney + " on " + kPumpkin + "\n", 3, false},
        {"the second countdown runs out", buoy, 4, true},
        {"the crow at the second stage", buoy + crow, 5, true},
        {"the third countdown runs out", buoy + honey, 6, true},
    };
    for (const Language& l : kLanguages)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(l.name) + ": " + c.name);
            ASSERT_EQ(Play(c.moves, l.name), "");
            bool torn = false;
            std::vector<std::string> during;  // the lose flags held while the pumpkin attacks
            for (int k = 0; k < 1500 && Main::Root()->getChildByName("mcPerdiste")->visible == false; ++k) {
                torn = torn || Find("SALVAVIDAS_ROTO")->Movie->visible;
                if (std::vector<std::string> f = FlagsOf("PIERDE_CALABAZA_"); !f.empty()) during = f;
                runner->step();
            }
            const std::string lost = "PIERDE_CALABAZA_" + std::to_string(c.lost);
            ASSERT_EQ(More("expect lose Calabaza" + std::to_string(c.lost) + "\n"), "");
            EXPECT_EQ(torn, c.torn);
            EXPECT_EQ(during, std::vector<std::string>{lost}) << "one lose flag per attempt";
            ASSERT_EQ(More("close\nidle\n"
                           "expect scene CUARTO_CUADRO\nexpect character mcLanko\n"
                           "expect label PARED_GIRA_CUADRO2 Chueco\nexpect visible AUX_CUADRO\n"),
                      "");
            EXPECT_FALSE(Find("CUERVO_CALABAZA")->Movie->visible);
            EXPECT_FALSE(Find("SALVAVIDAS_ROTO")->Movie->visible);
            EXPECT_EQ(PumpkinLabel(), "Stand_Lateral") << "back in the painting, turned left";
            EXPECT_AT(Where(kPumpkin), Guide("mcGuiaInicioCalabaza"), 1);
            std::vector<std::string> carried = Carried();
            std::sort(carried.begin(), carried.end());
            EXPECT_EQ(carried, (std::vector<std::string>{kCrow, kHoney, kBuoy}));
            EXPECT_EQ(FlagsOf("PIERDE_CALABAZA_"), std::vector<std::string>{});
            EXPECT_EQ(FlagsOf("ACTIVO_TIEMPO_"), std::vector<std::string>{});
            for (const char* f : {"TIRO_CUERVO_CALABAZA", "TIRO_MIEL_CALABAZA", "PUSO_SALVAVIDAS_CALABAZA"})
                EXPECT_FALSE(Engine::HaveAction(f)) << f;
            // The reset frees the input.
            EXPECT_FALSE(Engine::S().WalkBlocked || Engine::S().MenuSceneBlocked || Engine::S().InventoryBlocked);
            EXPECT_FALSE(Engine::S().GameOver);
        }
}

// A lost fight starts over: the painting straightened again carries the companion back, and the
// first stage opens anew.
TEST_F(PumpkinScriptTest, ALostFightStartsOverWhenThePaintingIsStraightenedAgain) {
    ASSERT_EQ(Play(DropOnPumpkin(kHoney)), "");
    ASSERT_EQ(More("idle\nexpect lose Calabaza3\n"), "");
    ASSERT_EQ(More("close\nidle\nexpect scene CUARTO_CUADRO\nclick AUX_CUADRO\nidle\n"
                   "expect scene CUARTO_CALABAZA\nexpect flag ACTIVO_TIEMPO_1\nexpect inventory MIEL_INV_CALABAZA\n"),
              "");
    EXPECT_EQ(PumpkinLabel(), "FueraCuadro");
    EXPECT_EQ(TimerText(), "00:04");
    ASSERT_EQ(More(DropOnPumpkin(kBuoy) + "expect flag ACTIVO_TIEMPO_2\n"), "");
}

// A game saved in the middle of the fight goes on at the same stage, with the same things carried,
// and can still be won.
TEST_F(PumpkinScriptTest, AGameSavedMidFightContinuesAtItsStageAndCanBeWon) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play(DropOnPumpkin(kBuoy) + "save\nload\n", l.name), "");
        ASSERT_EQ(More("expect scene CUARTO_CALABAZA\nexpect character mcLanko\nexpect flag ACTIVO_TIEMPO_2\n"
                       "expect flag PUSO_SALVAVIDAS_CALABAZA\nexpect no-inventory SALVAVIDAS_INV_CALABAZA\n"
                       "expect inventory MIEL_INV_CALABAZA\nexpect inventory CUERVO_INV\n"),
                  "");
        EXPECT_EQ(PumpkinLabel(), "ConSalvadidas");
        EXPECT_TRUE(Engine::S().WalkBlocked) << "still only drags from the bar";
        EXPECT_NE(TimerText(), "") << "the second countdown runs on";
        ASSERT_EQ(More(DropOnPumpkin(kHoney) + "expect flag ACTIVO_TIEMPO_3\n" + "drop " + kCrow + " on " + kPumpkin +
                       "\n"),
                  "");
        for (int k = 0; k < 6000 && !Engine::S().GameOver; ++k) runner->step();
        EXPECT_EQ(More("wait 5\nexpect won\n"), "");
    }
}

// Four counts of 26 game steps: the display counts down and the stage is lost at zero, not before;
// a right move disarms the countdown at once.
TEST_F(PumpkinScriptTest, ACountdownFiresAfterFourCountsAndARightMoveDisarmsIt) {
    ASSERT_EQ(Play(""), "");
    std::vector<std::string> shown{TimerText()};
    int steps = 0;
    for (; steps < 200 && !Engine::HaveAction("PIERDE_CALABAZA_1"); ++steps) {
        runner->step();
        const std::string t = TimerText();
        if (!t.empty() && t != shown.back()) shown.push_back(t);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:04", "00:03", "00:02", "00:01"}));
    EXPECT_GE(steps, 4 * 26 - 2);
    EXPECT_LE(steps, 4 * 26 + 2);

    ASSERT_EQ(Play(""), "");
    ASSERT_EQ(More(std::string("drop ") + kBuoy + " on " + kPumpkin + "\n"), "");
    EXPECT_EQ(TimerText(), "") << "disarmed before the lifebuoy's animation";
    ASSERT_EQ(More("idle\nexpect flag ACTIVO_TIEMPO_2\nwait 90\nexpect no-flag PIERDE_CALABAZA_4\n"
                   "expect no-flag PIERDE_CALABAZA_1\n"),
              "");
}

// The keypad: a wrong or no code only says so; the painting room's code opens the street door,
// and the heroes walk out as after the fight.
TEST_F(PumpkinScriptTest, TheKeypadOpensTheStreetDoorOnlyWithThePaintingRoomsCode) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("", l.name), "");
        SetFightAside();
        ASSERT_EQ(More("click TECLADO_PERRO\nkeypad 0000\n"), "");
        EXPECT_EQ(UntilPopUp(l.wrongCode), "");
        ASSERT_EQ(More("idle\nclick TECLADO_PERRO\nclose\n"), "");
        EXPECT_EQ(Engine::GetDynamicVar("CLAVE_INGRESADA").value_or(""), "UNDEFINED");
        EXPECT_EQ(UntilPopUp(l.wrongCode), "");
        ASSERT_EQ(More("idle\nexpect no-flag DERROTO_CALABAZA\nclick TECLADO_PERRO\n"
                       "keypad-code Main.Root.mcCuartoCuadro.mcSolucionCarta2\n"),
                  "");
        for (int k = 0; k < 4000 && !Engine::S().GameOver; ++k) runner->step();
        EXPECT_EQ(More("wait 5\nexpect won\n"), "");
    }
}

// Digits typed on the open keypad and saved come back in the continued game, which still takes
// no more than the code's four.
TEST_F(PumpkinScriptTest, DigitsTypedOnTheKeypadComeBackAfterAContinue) {
    ASSERT_EQ(Play(""), "");
    SetFightAside();
    ASSERT_EQ(More("click TECLADO_PERRO\nidle\n"), "");
    auto keypad = [] { return Main::Root()->getChildByName("mcIngresoCodigo"); };
    ASSERT_TRUE(keypad()->visible);
    auto press = [&](int digit) {
        const Rect b = keypad()->getChildByName("btnNum" + std::to_string(digit))->getBounds(nullptr);
        return More("click " + std::to_string(int(b.x + b.width / 2)) + " " + std::to_string(int(b.y + b.height / 2)) +
                    "\nwait 2\n");
    };
    auto shown = [&] { return keypad()->getChildByName("txtCodigo")->textField()->text; };
    ASSERT_EQ(press(3), "");
    ASSERT_EQ(press(7), "");
    ASSERT_EQ(shown(), "37");
    ASSERT_EQ(Engine::Services().SaveGame(Engine::S().DEFAULT_PLAYER), 0);
    ASSERT_EQ(More("load\n"), "");
    ASSERT_TRUE(keypad()->visible);
    EXPECT_EQ(shown(), "37");
    for (int digit : {1, 5, 9}) ASSERT_EQ(press(digit), "");
    EXPECT_EQ(shown(), "3715");
}

TEST_F(PumpkinScriptTest, ThePaperStaysHiddenAndShowsItsCloseUpWhenCarried) {
    ASSERT_EQ(Play(""), "");
    const std::string hidden = More("click PAPEL\n");
    EXPECT_NE(hidden.find("failed: the item PAPEL is hidden"), std::string::npos) << hidden;
    SetFightAside();
    Inventario::AddItem(Find("PAPEL"));
    ASSERT_EQ(More("bar PAPEL\n"), "");
    Clip* screen = Main::Root()->getChildByName("mcScreen");
    EXPECT_TRUE(screen->visible);
    EXPECT_EQ(screen->currentLabel(), "Gemas");
    EXPECT_EQ(More("close\nidle\nexpect inventory PAPEL\n"), "");
}

TEST_F(PumpkinScriptTest, TheLeftArrowLeadsBackToTheContestWinnersRoom) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("", l.name), "");
        SetFightAside();
        ASSERT_EQ(More("click FLECHA_IZQUIERDA_CUARTO_CALABAZA\nidle\nexpect scene CUARTO_GANADOR\n"), "");
        // That room is the dog's and has no clip of the companion to carry him into.
        EXPECT_EQ(Engine::S().curScene->CurCharacterItem, nullptr);
        EXPECT_FALSE(Engine::S().GameOver);
    }
}

// The contest-winner room's right door plays its scene here with this room's things: the dog is
// shut in beside the painting, which shows him its painted pumpkin, before play passes on.
class ShutInTest : public RoomGameTest {
protected:
    void SetUp() override {
        editTables = [](ContentTables& t) {
            for (CharacterRow& c : t.Characters) {
                c.StartCharacter = c.Clip == "mcWagbert";
                if (c.StartCharacter) c.StartScene = "CUARTO_GANADOR";
                if (c.Clip == "mcLanko") c.StartScene = "CUARTO_BOTELLA";
            }
        };
    }
};

TEST_F(ShutInTest, TheWinnerRoomsDoorShutsTheDogInHereBesideThePainting) {
    ASSERT_EQ(Play("click TECLADO_GANADOR\nkeypad-code Main.Root.mcCuartoGanador.mcSolucionGanador2\nidle\n"
                   "click FLECHA_DERECHA_CUARTO_GANADOR\n"),
              "");
    bool here = false;
    std::string wall, door;
    Point dog{};
    for (int k = 0; k < 3000; ++k) {
        const bool inRoom = Engine::S().curScene && Engine::S().curScene->Name == "CUARTO_CALABAZA";
        if (here && !inRoom) break;
        if (inRoom) {
            here = true;
            wall = Find("PARED_GIRA_CUADRO")->Graph()->currentLabel();
            door = Find("PUERTA_CALABAZA")->Graph()->currentLabel();
            dog = At(Find("WAGBERT_CUARTO_CALABAZA")->Movie.get());
        }
        runner->step();
    }
    ASSERT_TRUE(here);
    EXPECT_EQ(wall, "Wagbert");
    EXPECT_EQ(door, "Cierra") << "the door was shut behind him";
    const Point guide = At(Main::Root()->getChildByName("mcCuartoCalabaza")->getChildByName("mcGuiaWagbertCamina1"));
    EXPECT_NEAR(dog.x, guide.x, 1);
    EXPECT_NEAR(dog.y, guide.y, 1);
    EXPECT_EQ(More("idle\nexpect scene CUARTO_BOTELLA\nexpect character mcLanko\n"), "");
}

}  // namespace
}  // namespace wag::test
