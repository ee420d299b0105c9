// The monk room played by item name through the program, in a game begun in the room itself: its
// test start hands out the anvil, the winner and the hologram and runs the room's entry. The
// danger zones, the winner set down, the guards, the bucket and the exit, in two languages.
#include "RoomGameFixture.h"

#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "fixtures/LogLines.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

class MonkScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcWagbert", "CUARTO_MONJE");
        afterNewGame = "idle\n";
    }
    // The hologram, the laboratory's item that the room's start hands out, dropped on its spot.
    std::string ThrowHologram() {
        return More("idle\ndrop HOLOGRAMA_INV on AUX_HOLOGRAMA\nuntil-flag ACTIVO_TIEMPO_1 400\n");
    }
};

TEST_F(MonkScriptTest, AGameBegunHereGivesTheAnvilAndTheWinnerAndGuardsThePit) {
    for (const char* lang : {"English", "Aleman"}) {
        SCOPED_TRACE(lang);
        ASSERT_EQ(Play("expect scene CUARTO_MONJE\n"
                       "expect character mcWagbert\n"
                       "expect inventory YUNQUE\n"
                       "expect inventory GANADOR_INV\n"
                       "expect inventory HOLOGRAMA_INV\n"
                       "expect visible MONJE\n"
                       "expect visible OBJETO_MONJE\n"
                       "expect hidden GANADOR_CUARTO_MONJE\n"
                       "expect hidden YUNQUE_PUERTA_MONJE\n"
                       "expect hidden HOLOGRAMA\n"
                       "expect no-flag DERROTO_MONJE\n",
                       lang),
                  "");
        // The winner's name reads the same in every language.
        EXPECT_EQ(Find("GANADOR_INV")->InfoText(), "Telmo Ardiel Vancura");
        // The hologram is the laboratory's, on the clip that room made for it.
        EXPECT_EQ(Find("HOLOGRAMA_INV")->Movie->parent(), Main::Root()->getChildByName("mcCuartoHyde"));
        EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
        EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
    }
}

// Walking into either zone: the monk pushes the dog into the pit, lose case 1; the reset puts
// him back at the door with the zones armed again.
TEST_F(MonkScriptTest, EitherDangerZoneLosesTheFirstCaseAndTheRoomIsReset) {
    struct Case {
        const char* zone;
        const char* side;
    } cases[] = {{"mcDangerZone1", "ENTRO_IZQUIERDA_MONJE"}, {"mcDangerZone2", "ENTRO_DERECHA_MONJE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ASSERT_EQ(Play(""), "");
        Clip* room = Main::Root()->getChildByName("mcCuartoMonje");
        Clip* zone = room->getChildByName(c.zone);
        ASSERT_NE(zone, nullptr);
        EXPECT_FALSE(zone->visible);
        // Put the dog straight into the zone; the watcher does the rest.
        Clip* dog = Engine::S().curScene->CurCharacterItem->Movie.get();
        const Point mid = zone->localToGlobal({5, 5});
        const Point local = dog->parent()->globalToLocal(mid);
        dog->x = local.x;
        dog->y = local.y;
        EXPECT_EQ(More(std::string("until-flag ") + c.side + " 200\n"), "");
        // The push plays out, then the lose screen of the first case.
        EXPECT_EQ(More("wait 150\nexpect lose monje1\n"), "");
        EXPECT_EQ(More("close\nidle\nexpect no-flag PIERDE_MONJE_1\n"
                       "expect no-flag ENTRO_IZQUIERDA_MONJE\nexpect no-flag ENTRO_DERECHA_MONJE\n"),
                  "");
        // The zones are armed again: a second step in is caught the same way.
        const Point again = dog->parent()->globalToLocal(mid);
        dog->x = again.x;
        dog->y = again.y;
        EXPECT_EQ(More(std::string("until-flag ") + c.side + " 200\nwait 150\nexpect lose monje1\n"), "");
        EXPECT_FALSE(Engine::S().GameOver);
    }
}

// The winner set down at his spot joins the dog; while the first countdown runs he stays carried.
TEST_F(MonkScriptTest, TheWinnerSetDownStandsAtHisPostAndIsRefusedWhileTheCountdownRuns) {
    for (const char* lang : {"English", "Aleman"}) {
        SCOPED_TRACE(lang);
        ASSERT_EQ(Play("drop GANADOR_INV on AUX_GANADOR\nidle\n"
                       "expect flag PUSO_GANADOR\n"
                       "expect no-inventory GANADOR_INV\n"
                       "expect visible GANADOR_CUARTO_MONJE\n"
                       "expect hidden AUX_GANADOR\n"
                       "expect label PUERTA_MONJE Ganador\n",
                       lang),
                  "");
        EXPECT_EQ(Find("GANADOR_CUARTO_MONJE")->Scene->Name, "CUARTO_MONJE");
    }
    ASSERT_EQ(Play("expect inventory GANADOR_INV\n"), "");
    Engine::AddAction("ACTIVO_TIEMPO_1");
    EXPECT_EQ(More("drop GANADOR_INV on AUX_GANADOR\nidle\nexpect inventory GANADOR_INV\nexpect no-flag PUSO_GANADOR\n"),
              "");
}

// Out of turn, the floor door and the anvil on the trapdoor change nothing.
TEST_F(MonkScriptTest, TheFloorDoorAndTheAnvilOutOfTurnDoNothing) {
    ASSERT_EQ(Play("drop YUNQUE on PUERTA_MONJE\nidle\n"
                   "expect inventory YUNQUE\nexpect no-flag DERROTO_MONJE\nexpect hidden YUNQUE_PUERTA_MONJE\n"),
              "");
    Find("AUX_PUERTA_PISO")->Movie->visible = true;
    EXPECT_EQ(More("click AUX_PUERTA_PISO\nidle\nexpect no-flag CERRO_PUERTA\nexpect no-flag ACTIVO_TIEMPO_2\n"), "");
}

const char* const kSetWinnerDown = "drop GANADOR_INV on AUX_GANADOR\nidle\nexpect flag PUSO_GANADOR\n";

// The whole puzzle: winner, hologram, floor door, anvil; the monk is beaten, the winner leaves,
// the trapdoor and the pit fade, the anvil can be taken back and nothing is armed on re-entry.
TEST_F(MonkScriptTest, TheWinnerTheHologramTheFloorDoorAndTheAnvilBeatTheMonk) {
    for (const char* lang : {"English", "Aleman"}) {
        SCOPED_TRACE(lang);
        ASSERT_EQ(Play(kSetWinnerDown, lang), "");
        ASSERT_EQ(ThrowHologram(), "");
        EXPECT_EQ(More("expect visible HOLOGRAMA\nexpect flag PUSO_HOLOGRAMA\nidle\nexpect visible AUX_PUERTA_PISO\n"
                       "click AUX_PUERTA_PISO\nuntil-flag ACTIVO_TIEMPO_2 400\nexpect flag CERRO_PUERTA\n"
                       "idle\n"
                       "drop YUNQUE on PUERTA_MONJE\nuntil-flag DERROTO_MONJE 400\nidle\n"
                       "expect no-flag ACTIVO_TIEMPO_1\nexpect no-flag ACTIVO_TIEMPO_2\n"
                       "expect no-inventory YUNQUE\nexpect visible YUNQUE_PUERTA_MONJE\n"
                       "expect hidden PUERTA_MONJE\nexpect hidden GANADOR_CUARTO_MONJE\n"),
                  "");
        EXPECT_FALSE(Engine::S().GameOver);
        // The zone that stayed armed longest is harmless now (a catch would set its side at once).
        Clip* zone = Main::Root()->getChildByName("mcCuartoMonje")->getChildByName("mcDangerZone2");
        Clip* dog = Engine::S().curScene->CurCharacterItem->Movie.get();
        const Point at = dog->parent()->globalToLocal(zone->localToGlobal({5, 5}));
        dog->x = at.x;
        dog->y = at.y;
        EXPECT_EQ(More("wait 30\nexpect no-flag ENTRO_DERECHA_MONJE\nexpect no-flag PIERDE_MONJE_1\n"), "");
        // Beaten: the dog walks freely and takes the anvil back.
        EXPECT_EQ(More("click YUNQUE_PUERTA_MONJE\nidle\nexpect inventory YUNQUE\nexpect hidden YUNQUE_PUERTA_MONJE\n"
                       "click FLECHA_IZQUIERDA_CUARTO_MONJE\nidle\nexpect scene CUARTO_DUMMY\n"
                       "click FLECHA_ABAJO_CUARTO_DUMMY\nidle\nexpect scene CUARTO_MONJE\nwait 100\n"
                       "expect no-flag PIERDE_MONJE_1\nexpect inventory YUNQUE\n"),
                  "");
        EXPECT_EQ(CountLoggedLines("FATAL ERROR !!!! No se lanzo"), 0);
    }
}

// A continued game keeps the winner at his post and, after the win, the monk beaten: the anvil
// lies where it was set, the trapdoor and the winner are gone.
TEST_F(MonkScriptTest, AContinuedGameKeepsTheWinnerPlacedAndTheMonkBeaten) {
    ASSERT_EQ(Play(std::string(kSetWinnerDown) + "save\nload\nexpect scene CUARTO_MONJE\nexpect flag PUSO_GANADOR\n"
                                                 "expect visible GANADOR_CUARTO_MONJE\nexpect no-inventory GANADOR_INV\n"),
              "");
    ASSERT_EQ(ThrowHologram(), "");
    ASSERT_EQ(More("idle\nclick AUX_PUERTA_PISO\nuntil-flag ACTIVO_TIEMPO_2 400\nidle\n"
                   "drop YUNQUE on PUERTA_MONJE\nuntil-flag DERROTO_MONJE 400\nidle\nsave\nload\n"
                   "expect scene CUARTO_MONJE\nexpect flag DERROTO_MONJE\nexpect visible YUNQUE_PUERTA_MONJE\n"
                   "expect hidden PUERTA_MONJE\nexpect hidden GANADOR_CUARTO_MONJE\n"),
              "");
}

// A countdown that runs out: the monk climbs out; which case depends on how far the plan got.
TEST_F(MonkScriptTest, ACountdownThatRunsOutLosesByHowFarThePlanGot) {
    struct Case {
        const char* name;
        bool winner;
        bool door;
        const char* screen;
    } cases[] = {
        {"hologram alone", false, false, "monje2"},
        {"winner and hologram", true, false, "monje4"},
        {"trapdoor shut, no anvil", true, true, "monje3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Play(c.winner ? kSetWinnerDown : "idle\n"), "");
        // As a player's game runs: the countdown shows on the display its script names.
        Main::S().TestVersion = false;
        ASSERT_EQ(ThrowHologram(), "");
        if (c.door) { ASSERT_EQ(More("idle\nclick AUX_PUERTA_PISO\nuntil-flag ACTIVO_TIEMPO_2 400\n"), ""); }
        // The running countdown shows in the root's timer display.
        ASSERT_EQ(More("wait 2\n"), "");
        Clip* display = Main::Root()->getChildByName("mcTimer");
        ASSERT_NE(display, nullptr);
        EXPECT_TRUE(display->visible);
        Clip* text = display->getChildByName("txtTimer");
        ASSERT_TRUE(text && text->textField());
        EXPECT_EQ(text->textField()->text.rfind("00:0", 0), 0u) << text->textField()->text;
        Main::S().TestVersion = true;
        // The floor door is shown only when the winner stands ready to shut the trapdoor.
        if (!c.winner) { EXPECT_EQ(More("idle\nexpect hidden AUX_PUERTA_PISO\n"), ""); }
        EXPECT_EQ(More(std::string("wait 400\nexpect lose ") + c.screen + "\n"), "");
        EXPECT_EQ(More("close\nidle\n"
                       "expect no-flag ACTIVO_TIEMPO_1\nexpect no-flag ACTIVO_TIEMPO_2\nexpect no-flag PUSO_HOLOGRAMA\n"
                       "expect visible AUX_HOLOGRAMA\nexpect hidden HOLOGRAMA\nexpect visible WAGBERT_CUARTO_MONJE\n"),
                  "");
        // The winner, once set down, is back at his post; the hologram (the laboratory's item) is
        // given back to the bar.
        if (c.winner) { EXPECT_EQ(More("expect flag PUSO_GANADOR\nexpect visible GANADOR_CUARTO_MONJE\n"), ""); }
        EXPECT_EQ(More("expect inventory HOLOGRAMA_INV\n"), "");
        EXPECT_FALSE(Engine::S().GameOver);
    }
}

// Each countdown counts 3, one count per 26 steps: 78 steps from its arming. The floor door
// (a press, one step) shuts the trapdoor when pressed 76 steps after the first countdown's flag;
// the anvil (picked up from the bar and let go, two steps) holds the trapdoor when dropped 75
// steps after the second's. One step later the monk is out: the winner is pulled in with the hero,
// or the trapdoor bursts open.
TEST_F(MonkScriptTest, EachCountdownLeavesItsMoveUntilItsLastStep) {
    const std::string upToTimer1 = std::string(kSetWinnerDown) + "idle\ndrop HOLOGRAMA_INV on AUX_HOLOGRAMA\n"
                                   "until-flag ACTIVO_TIEMPO_1 400\n";
    const char* const shutTrapdoor = "click AUX_PUERTA_PISO\nuntil-flag CERRO_PUERTA 400\n";
    struct Case {
        const char* name;
        std::string setup;
        int last;
        const char* act;
        const char* lose;
    } cases[] = {
        {"the floor door in countdown 1", upToTimer1, 76, shutTrapdoor, "monje4"},
        {"the anvil in countdown 2", upToTimer1 + shutTrapdoor + "until-flag ACTIVO_TIEMPO_2 400\n", 75,
         "drop YUNQUE on PUERTA_MONJE\nuntil-flag DERROTO_MONJE 400\n", "monje3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowEndsAfter([&] { return Play(c.setup); }, c.last, c.act), "");
        EXPECT_EQ(More(std::string("wait 600\nidle\nexpect lose ") + c.lose + "\nexpect no-flag DERROTO_MONJE\n"), "");
    }
}

TEST_F(MonkScriptTest, TheBucketIsPickedUpOnceAndTheLeftArrowLeadsToTheCorridor) {
    ASSERT_EQ(Play("click OBJETO_MONJE\nidle\nexpect flag AGARRO_OBJETO_MONJE\nexpect hidden OBJETO_MONJE\n"), "");
    // The bucket is the zombie garden's item, carried from here.
    EXPECT_EQ(More("expect inventory BALDE\n"), "");
    EXPECT_EQ(CountLoggedLines("No se encontró el item: BALDE"), 0);
    EXPECT_EQ(More("click FLECHA_IZQUIERDA_CUARTO_MONJE\nidle\nexpect scene CUARTO_DUMMY\n"), "");
    EXPECT_FALSE(Engine::S().GameOver);
}

}  // namespace
}  // namespace wag::test
