// Scripts by item name on the test house: the hall's chest, key, locked door and ghost, and the
// yard behind the door. Every line that holds costs nothing; the first that fails ends the run.
#include "DriverFixture.h"

#include "core/PlayDriver.h"
#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

// The whole house played by name: every action and expectation that holds there.
const char* const kHouse =
    "# the hall\n"
    "expect scene CUARTO_PRUEBA\n"
    "expect character mcWagbert\n"
    "expect hidden LLAVE\n"
    "expect visible COFRE\n"
    "\n"
    "click PUERTA\n"
    "idle\n"
    "expect no-flag PUERTA_ABIERTA\n"
    "click COFRE\n"
    "until-flag COFRE_ABIERTO 1000\n"
    "idle\n"
    "expect label COFRE Abierto\n"
    "expect inventory LLAVE\n"
    "bar LLAVE\n"
    "bar LLAVE\n"
    "verb FANTASMA mouth\n"
    "choose 2\n"
    "choose 3\n"
    "idle\n"
    "expect flag HABLO_CON_FANTASMA\n"
    "drop LLAVE on PUERTA\n"
    "idle\n"
    "expect flag PUERTA_ABIERTA\n"
    "expect no-inventory LLAVE\n"
    "expect label PUERTA Abierta\n"
    "click PUERTA\n"
    "idle\n"
    "expect scene CUARTO_PATIO\n"
    "expect character mcWagbert\n"
    "wait 3\n"
    "click PUERTA_CASA\n"
    "idle\n"
    "expect scene CUARTO_PRUEBA\n";

TEST_F(DriverTest, TheHousePlayedByNameHoldsEveryLineAndExitsZero) {
    ScriptRun r = Run(kHouse);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(Engine::HaveAction("HABLO_CON_FANTASMA"));
}

// The first line that fails: its number, the line, why, and what the game showed.
TEST_F(DriverTest, TheFirstLineThatFailsIsPrintedWithWhatWasFoundAndTheRunExitsOne) {
    struct Case {
        const char* before;  // lines that hold
        const char* line;    // the line that fails
        const char* why;
    } cases[] = {
        {"", "expect flag COFRE_ABIERTO", "the flag COFRE_ABIERTO is not set"},
        {"click COFRE\nidle\n", "expect no-flag COFRE_ABIERTO", "the flag COFRE_ABIERTO is set"},
        {"", "expect scene CUARTO_PATIO", "the scene is CUARTO_PRUEBA"},
        {"", "expect character mcLanko", "the character is mcWagbert"},
        {"", "expect inventory LLAVE", "the item LLAVE is not carried"},
        {"click COFRE\nidle\n", "expect no-inventory LLAVE", "the item LLAVE is carried"},
        {"", "expect inventory NADA", "no item NADA in the game"},
        {"", "expect label COFRE Abierto", "the item COFRE stands at label \"Cerrado\""},
        {"", "expect label NADA Abierto", "no item NADA in the scene or the inventory"},
        {"", "expect visible LLAVE", "the item LLAVE is hidden"},
        {"", "expect hidden COFRE", "the item COFRE is visible"},
        {"", "expect lose Pirata", "the lose screen does not show"},
        {"", "expect won", "play has not reached \"Ganaste\" (the root stands at \"Inicio\")"},
        {"", "click NADA", "no item NADA in the scene"},
        {"", "click LLAVE", "the item LLAVE is hidden"},
        {"", "bar LLAVE", "the item LLAVE is not carried"},
        {"click COFRE\nidle\n", "drop LLAVE on NADA", "no item NADA in the scene"},
        {"click COFRE\nidle\n", "combine LLAVE on PUERTA", "the item PUERTA is not carried"},
        {"", "drop LLAVE on PUERTA", "the item LLAVE is not carried"},
        {"", "verb COFRE eye", "no verb menu opened for COFRE"},
        {"", "choose 2", "no option 2 shows"},
        {"verb FANTASMA mouth\n", "choose 4", "no option 4 shows"},
        {"", "until-flag NUNCA 10", "the flag NUNCA was not set within 10 steps"},
        {"idle\n", "lang English", "lang English must stand before the first line that plays"},
        {"idle\n", "seed 3", "seed must stand before the first line that plays"},
        {"", "keypad-code Main.Root.mcNada", "Main.Root.mcNada gives \"\", not a code"},
        {"", "load", "no main menu within 5000 steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string script = std::string("# the case\n") + c.before + c.line + "\nexpect scene NEVER_CHECKED\n";
        int lineNo = 2;
        for (const char* p = c.before; *p; ++p) lineNo += *p == '\n';
        ScriptRun r = Run(script);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err.substr(0, r.err.find("\n  found: ")),
                  folder.path().string() + "/play.txt:" + std::to_string(lineNo) + ": " + c.line +
                      "\n  failed: " + c.why)
            << r.err;
        EXPECT_NE(r.err.find("\n  found: scene CUARTO_PRUEBA"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(", flags: "), std::string::npos) << r.err;
    }
}

TEST_F(DriverTest, TheFoundPartNamesTheSceneTheCharacterAndTheFlagsNearTheFailure) {
    ScriptRun r = Run("click COFRE\nidle\nexpect flag PUERTA_ABIERTA\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("\n  found: scene CUARTO_PRUEBA, character mcWagbert, flags: COFRE_ABIERTO\n"), std::string::npos)
        << r.err;
}

// Waits that never end: the run fails the line instead of playing on.
TEST_F(DriverTest, AGameThatNeverComesToRestFailsNeverIdleAfterItsBound) {
    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"idle", "never idle within 5000 steps"},
        {"click COFRE", "never idle within 5000 steps"},
        {"keypad 12", "no keypad shows"},
        {"close", "no screen shows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The conversation waits for its choice and holds the main flow.
        ScriptRun r = Run(std::string("verb FANTASMA mouth\n") + c.line + "\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(":2: " + std::string(c.line) + "\n  failed: " + c.why + "\n"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("a main flow runs"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(PlayDriver::Idle());
}

// Each verb of the ghost's menu runs its own branch of the ghost's flow.
TEST_F(DriverTest, EachVerbPicksItsBranchOfTheItemsMenu) {
    struct Case {
        const char* verb;
        const char* task;
    } cases[] = {{"eye", "MIRAR"}, {"hand", "TOCAR"}, {"mouth", "HABLAR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        ASSERT_EQ(Run("idle\n").code, 0);
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;  // the log keeps its lines in memory
        EXPECT_EQ(More(std::string("verb FANTASMA ") + c.verb + "\nwait 2\n"), "");
        for (const Case& other : cases)
            EXPECT_EQ(CountLoggedLines(std::string("Empieza la tarea:  ") + other.task), &other == &c ? 1 : 0)
                << other.task;
    }
}

// A player cannot press what another thing covers; the driver presses where nothing does.
TEST_F(DriverTest, AnItemIsPressedWhereNoOtherCoversItAndACoveredOneFailsItsLine) {
    ASSERT_EQ(Run("idle\n").code, 0);
    Scene* hall = Engine::S().curScene;
    Clip* door = hall->FindItem("PUERTA")->Movie.get();
    Clip* chest = hall->FindItem("COFRE")->Movie.get();
    // The door stands before the chest, over its left half: the chest is pressed on its right.
    const Rect cb = chest->getBounds(nullptr);
    hall->Movie->setChildIndex(door, hall->Movie->numChildren() - 1);
    door->x += cb.x + cb.width * 0.45 - door->getBounds(nullptr).x - door->getBounds(nullptr).width;
    door->y += cb.y + cb.height / 2 - door->getBounds(nullptr).y - door->getBounds(nullptr).height / 2;
    EXPECT_EQ(More("click COFRE\nidle\nexpect flag COFRE_ABIERTO\n"), "");
    // Once wholly covered, the chest cannot be pressed.
    door->scaleX = door->scaleY = 40;
    door->x = chest->x;
    door->y = chest->y;
    const std::string e = More("click COFRE\n");
    EXPECT_NE(e.find("more.txt:1: click COFRE\n  failed: the item COFRE is covered"), std::string::npos) << e;
}

}  // namespace
}  // namespace wag::test
