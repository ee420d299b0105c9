// The entrance hall played by name through the program, from a new game: the wall that turns and
// separates the heroes, the hero icons that switch play between the two wings and back, their
// refusals while play is busy or blocked, and the locked doors.
#include "RoomGameFixture.h"

#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/CharacterRegistry.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

// The hall once the wall has turned: the dog in charge, the companion away, the exits open.
const char* const kTurned =
    "expect scene CUARTO_HALL\n"
    "expect character mcWagbert\n"
    "expect label PARED_GIRA ParedNueva\n"
    "expect label PUERTA2 Abre\n"
    "expect visible FLECHA_ABAJO_CUARTO_HALL\n"
    "expect visible FLECHA_DERECHA_CUARTO_HALL\n"
    "expect hidden AUX_HALL\n"
    "expect inventory LANKO_INV\n"
    "expect no-inventory WAGBERT_INV\n"
    "expect flag ACTIVA_CHECKZONE_ALFOMBRA\n";
// Holds no new-game of its own, so a script must start one first. The click and idle play the
// wall's whole flow, then the kTurned lines check the outcome, so a test built on this stops here
// if the hall did not reach the turned state. It ends in a newline, which lets further commands be
// appended directly.
const std::string kWallTurns = std::string("click AUX_HALL\nidle\n") + kTurned;

class HallScriptTest : public RoomGameTest {
protected:
    // Reads a hero's expression from the frame label of his head clip. A missing item, movie or
    // head gives "no head", which matches no expected face, so the comparison fails with readable
    // text instead of following a null pointer.
    static std::string Face(const char* id) {
        Item* i = Find(id);
        Clip* head = i && i->Movie ? i->Movie->getChildByName("mcCabeza") : nullptr;
        return head ? head->currentFrameLabel() : std::string("no head");
    }
};

// Plays the turn in stages instead of using kWallTurns, because the talk, the scared face and the
// last words can only be seen while the flow is still running. The final state is then compared
// with kTurned.
TEST_F(HallScriptTest, TheWallTurnsTheCompanionAwayAndLeavesTheDogInChargeInEitherLanguage) {
    struct Case {
        const char* lang;
        const char* throughTheWall;  // the companion's first words from the other side
        const char* lastWords;
    } cases[] = {
        {"English", "I'm on the other side of the wall", "just an old abandoned house"},
        {"Spanish", "al otro lado de la pared", "una vieja casa abandonada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // The expectations inside this script pin the hall before the turn: the companion leads,
        // both doors are shut and both arrows hidden. They are the opposite of kTurned, so the
        // later checks prove a change and not a state that was there from the start.
        ScriptRun r = Run(std::string("lang ") + c.lang +
                              "\nnew-game\n"
                              "expect scene CUARTO_HALL\n"
                              "expect character mcLanko\n"
                              "expect label PUERTA_PRINCIPAL Cerrada\n"
                              "expect label PUERTA2 Cerrada\n"
                              "expect hidden FLECHA_ABAJO_CUARTO_HALL\n"
                              "expect hidden FLECHA_DERECHA_CUARTO_HALL\n"
                              "expect no-inventory LANKO_INV\n",
                          "game");
        ASSERT_EQ(r.code, 0) << r.err;
        // There is no idle after this click: it would let the talk run out before its lines could
        // be looked for.
        ASSERT_EQ(More("click AUX_HALL\n"), "");
        EXPECT_EQ(UntilPopUp(c.throughTheWall), "");
        // Has to be read before the idle below, since the same head is expected to show "Normal"
        // again once the flow has ended.
        EXPECT_EQ(Face("WAGBERT_CUARTO_HALL"), "Asustado") << "the dog is scared while the wall talks";
        EXPECT_EQ(UntilPopUp(c.lastWords), "");
        // The last words cannot be clicked away.
        const int before = PopUpText().size();
        ASSERT_EQ(More("click 320 300\n"), "");
        EXPECT_EQ(static_cast<int>(PopUpText().size()), before);
        EXPECT_EQ(More(std::string("idle\n") + kTurned), "");
        Scene* bottle = Main::FindScene("CUARTO_BOTELLA");
        EXPECT_EQ(GetCharacterScene("mcLanko"), bottle) << "the companion is carried to the ship-in-a-bottle room";
        Item* away = Find("LANKO_CUARTO_BOTELLA");
        ASSERT_NE(away, nullptr);
        // The guide clip in the room supplies the expected position, so no coordinates are written
        // here and the check still holds if the guide is moved.
        Clip* guide = bottle->Movie->getChildByName("mcGuiaInicio");
        EXPECT_TRUE(away->Movie->visible);
        EXPECT_EQ(away->Movie->x, guide->x);
        EXPECT_EQ(away->Movie->y, guide->y);
        // Each room has its own item for a hero, so showing the one in the bottle room does not by
        // itself prove that the one in the hall is gone.
        EXPECT_FALSE(Find("LANKO_CUARTO_HALL")->Movie->visible);
        EXPECT_EQ(Face("WAGBERT_CUARTO_HALL"), "Normal");
        EXPECT_EQ(Face("LANKO_CUARTO_BOTELLA"), "Normal");
        // The open side door no longer reacts to a click.
        ASSERT_EQ(More("click 494 200\nwait 3\n"), "");
        // No current flow and no pop-up text after three steps means the click started neither an
        // action nor a remark.
        EXPECT_EQ(Engine::S().curFlowFriend, nullptr);
        EXPECT_EQ(PopUpText(), "");
    }
}

TEST_F(HallScriptTest, TheHeroIconsSwitchPlayAndEachWingKeepsItsRoom) {
    // One script plays the whole round trip, and each bar press depends on the icon that the step
    // before put in the inventory: carrying LANKO_INV means the dog leads, carrying WAGBERT_INV
    // means the companion does.
    ScriptRun r = Run(std::string("new-game\n") + kWallTurns +
                          "bar LANKO_INV\n"
                          "idle\n"
                          "expect scene CUARTO_BOTELLA\n"
                          "expect character mcLanko\n"
                          "expect inventory WAGBERT_INV\n"
                          "expect no-inventory LANKO_INV\n"
                          "bar WAGBERT_INV\n"
                          "idle\n"
                          "expect scene CUARTO_HALL\n"
                          "expect character mcWagbert\n"
                          "expect inventory LANKO_INV\n"
                          "expect no-inventory WAGBERT_INV\n"
                          // The dog moves on; the switch there and back finds him where he was.
                          "click FLECHA_DERECHA_CUARTO_HALL\n"
                          "idle\n"
                          "expect scene CUARTO_CABALLERO\n"
                          "bar LANKO_INV\n"
                          "idle\n"
                          "expect scene CUARTO_BOTELLA\n"
                          "bar WAGBERT_INV\n"
                          "idle\n"
                          "expect scene CUARTO_CABALLERO\n",
                      "game");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(Engine::S().GameOver);
}

// Each case puts the game into one busy state, presses the icon and expects the room, the hero and
// both icons to be as before. A switch that went through would have swapped the icons.
TEST_F(HallScriptTest, AHeroIconDoesNothingWhilePlayIsBusyOrBlocked) {
    struct Case {
        const char* busy;
        std::function<void()> make;
    } cases[] = {
        {"a free flow runs",
         [] {
             // A free flow that waits for a flag nobody sets.
             Item* holder = Engine::FindItem(Value("DELAY_CUARTO_HALL"), true);
             Friend* f = holder->AddFriend("PRUEBA_LIBRE");
             // The wait is far longer than the case lasts: 2 steps after the setup and 5 in the
             // script, against 5000 frames, so the flow is still pending when the expectations are
             // read.
             f->AddTask("ESPERA", "WAIT_FOR_ACTION", "", Value("NUNCA"), "START")->WaitForActionFrames = 5000;
             holder->LinkFriends();
             holder->PrepareFriends();
             FlowScheduler::InitTasks(f, "", nullptr, true);
         }},
        {"a timer runs",
         [] {
             // A countdown armed by its flag, as the rooms arm theirs.
             Item* holder = Engine::FindItem(Value("DELAY_CUARTO_HALL"), true);
             Main::curScene() = Main::FindScene("CUARTO_HALL");  // a watcher belongs to the scene built
             Friend* f = holder->AddFriend("PRUEBA_RELOJ");
             Task* t = f->AddTask("RELOJ", "EVENT", "TIMER", Value(), "");
             // As with the free flow, 600 is well beyond the 7 steps that follow, so the countdown
             // is still running when the icon is pressed.
             t->TimerStart = 600;
             t->EnableAction = "ACTIVA_PRUEBA_RELOJ";
             t->FriendToLunch = "PRUEBA_RELOJ";
             holder->LinkFriends();
             holder->PrepareFriends();
             // Called once the timer task is complete and before the flag is raised, so the new
             // watcher is already known when its EnableAction appears.
             Engine::CollectEventScenes();
             Engine::AddAction("ACTIVA_PRUEBA_RELOJ");
         }},
        {"walking is blocked", [] { Engine::S().WalkBlocked = true; }},
        {"the hero is frozen", [] { Engine::FindItem(Value("WAGBERT_CUARTO_HALL"), true)->Frozen = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.busy);
        // A new game for each case keeps a leftover flow, timer, block or frozen hero from
        // deciding the next one. The state is made only after the wall has turned, because the
        // setup looks up items of the running game and the turn itself needs free play.
        ASSERT_EQ(Run(std::string("new-game\n") + kWallTurns, "game").code, 0);
        c.make();
        runner->step(2);
        // Waits a fixed number of steps instead of using idle, since the busy state is meant to
        // outlast the check.
        EXPECT_EQ(More("bar LANKO_INV\n"
                       "wait 5\n"
                       "expect scene CUARTO_HALL\n"
                       "expect character mcWagbert\n"
                       "expect inventory LANKO_INV\n"
                       "expect no-inventory WAGBERT_INV\n"),
                  "");
    }
}

TEST_F(HallScriptTest, EachArrowLeadsTheDogOnToItsRoom) {
    const char* const exits[][2] = {
        {"FLECHA_ABAJO_CUARTO_HALL", "CUARTO_DUMMY"},
        {"FLECHA_DERECHA_CUARTO_HALL", "CUARTO_CABALLERO"},
    };
    for (const auto& e : exits) {
        SCOPED_TRACE(e[0]);
        // Taking an arrow leaves the hall, so the second exit needs its own game with the wall
        // turned again.
        ASSERT_EQ(Run(std::string("new-game\n") + kWallTurns, "game").code, 0);
        EXPECT_EQ(More(std::string("click ") + e[0] + "\nidle\nexpect scene " + e[1] + "\n"), "");
    }
}

// A game begun in the hall finds it as the wall leaves it, both heroes with their normal face.
TEST_F(HallScriptTest, TheTestStartIsTheHallAfterTheWallHasTurned) {
    ASSERT_EQ(Run("new-game\n", "game").code, 0);
    Scene* hall = Main::FindScene("CUARTO_HALL");
    ASSERT_NE(hall->SceneFlow, nullptr);
    // Starts the hall's scene flow directly, without the click on AUX_HALL. The result is held to
    // the same kTurned list as the played route, so a change to what the wall leaves behind has to
    // be made in both.
    FlowScheduler::InitTasks(hall->SceneFlow);
    EXPECT_EQ(More(std::string("idle\n") + kTurned), "");
    EXPECT_EQ(GetCharacterScene("mcLanko"), Main::FindScene("CUARTO_BOTELLA"));
    EXPECT_EQ(Face("WAGBERT_CUARTO_HALL"), "Normal");
    EXPECT_EQ(Face("LANKO_CUARTO_BOTELLA"), "Normal");
}

TEST_F(HallScriptTest, TheLockedDoorsSayTheyAreLocked) {
    struct Case {
        const char* lang;
        const char* door;
        const char* says;
    } cases[] = {
        {"English", "PUERTA_PRINCIPAL", "There's no way to open it"},
        {"English", "PUERTA2", "This door is locked too"},
        {"Spanish", "PUERTA_PRINCIPAL", "No hay manera de abrirla"},
        {"Spanish", "PUERTA2", "también está cerrada con llave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.door);
        // The wall is not turned here: the doors only refuse in the state a new game starts with,
        // while the companion still leads.
        ASSERT_EQ(Run(std::string("lang ") + c.lang + "\nnew-game\n", "game").code, 0);
        ASSERT_EQ(More(std::string("click ") + c.door + "\n"), "");
        EXPECT_EQ(UntilPopUp(c.says, 200), "");
        // The refusal must change nothing. PUERTA2 is checked for the main door too, as it is the
        // door that the turning wall opens.
        EXPECT_EQ(More("idle\nexpect scene CUARTO_HALL\nexpect character mcLanko\nexpect label PUERTA2 Cerrada\n"), "");
    }
}

}  // namespace
}  // namespace wag::test
