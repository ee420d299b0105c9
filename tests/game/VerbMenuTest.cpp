// The verb menu and the inventory menu of the assembled game: the verbs' buttons turn the hero
// and run their tasks, the menu stays on the stage at every edge, a press outside closes it,
// and the inventory menu's options run their tasks.
#include "GhostFixture.h"

#include "dialogue/Menus.h"
#include "engine/ClipFields.h"
#include "dialogue/Conversation.h"
#include "engine/FlowScheduler.h"

namespace wag::test {
namespace {

class VerbMenuTest : public GhostTest {
protected:
    static Clip* Menu() { return RootChild("mcMenuScene"); }
    // Read from the engine's state, not from a clip on the stage.
    static std::string BalloonText() { return Engine::S().mcPopUp_texto.toString(); }
};

// Three verbs are picked with a hero who may turn, then Hand once more with a frozen one. Both
// Hand cases expect the same comment, which shows that freezing stops the turn and not the verb's
// task.
TEST_F(VerbMenuTest, EachVerbTurnsTheHeroAndRunsItsTask) {
    struct Case {
        const char* verb;
        bool frozen;
        const char* said;  // the comment shown, or "" for the conversation
    };
    for (const Case& c : {Case{"Eye", false, "Un fantasma con sombrero."}, Case{"Hand", false, "Mi pata lo atraviesa."},
                          Case{"Mouth", false, ""}, Case{"Hand", true, "Mi pata lo atraviesa."}}) {
        SCOPED_TRACE(std::string(c.verb) + (c.frozen ? " frozen" : ""));
        Item* hero = Current()->CurCharacterItem;
        hero->Frozen = c.frozen;
        OpenVerbs();
        // The hero is made to face LEFT after the menu has opened, and the ghost must call for
        // another facing. Without that difference a hero who never turned would pass the check.
        ClipFieldsOf(*Hero()).Facing = "LEFT";
        Hero()->gotoAndStop("Stand_Lateral");
        // The expected facing is worked out before the pick, from where the hero and the ghost
        // stand now.
        const std::string facing = Menus::GetFacing(*Hero(), *Find("FANTASMA"));
        ASSERT_NE(facing, "LEFT");
        PickVerb(c.verb);
        EXPECT_FALSE(Menu()->visible);
        EXPECT_EQ(Engine::S().MenuSceneTask, nullptr);
        if (c.frozen) {
            EXPECT_EQ(ClipFieldsOf(*Hero()).Facing, "LEFT") << "a frozen hero does not turn";
        } else {
            EXPECT_EQ(ClipFieldsOf(*Hero()).Facing, facing);
            // BACK maps to Stand_Back, FRONT to Stand_Front and any other facing to Stand_Lateral,
            // so RIGHT gives Stand_Lateral. The hero must be on the very frame that carries the
            // label.
            EXPECT_EQ(Hero()->currentFrame(), Hero()->symbol()->findLabel("Stand_" + std::string(facing == "BACK" ? "Back" : facing == "FRONT" ? "Front" : "Lateral"))->frame);
        }
        if (*c.said) {
            EXPECT_EQ(BalloonText(), c.said);
        } else {
            // An empty comment marks the verb that opens the conversation. It is cancelled here so
            // that the game can come to rest before the next case.
            EXPECT_NE(Engine::S().DialogTask, nullptr);
            Conversation::Cancel();
        }
        ASSERT_TRUE(UntilIdle(400)) << Dump();
        hero->Frozen = false;
    }
}

TEST_F(VerbMenuTest, APressOutsideTheMenuClosesItWithoutAPick) {
    OpenVerbs();
    Tap({300, 200});
    EXPECT_FALSE(Menu()->visible);
    EXPECT_TRUE(UntilIdle());
    // No conversation and no Eye comment: closing the menu must not count as picking either verb.
    EXPECT_EQ(Engine::S().DialogTask, nullptr);
    EXPECT_NE(BalloonText(), "Un fantasma con sombrero.");
}

TEST_F(VerbMenuTest, TheMenuStaysOnTheStageAtEveryEdge) {
    OpenVerbs();
    Task* task = Engine::S().MenuSceneTask;
    ASSERT_NE(task, nullptr);
    // The size is taken from the open menu because the expected places at the right and bottom
    // edges depend on it.
    const double w = Menu()->width(), h = Menu()->height();
    struct Case {
        double px, py;
        double x, y;  // where the menu goes
    };
    // The stage is 640 by 360. The menu may pass a side by 5 but keeps 10 free above and below.
    // For a menu 100 wide and 80 high, the pointer at 638,358 gives x = 545 and y = 270, so it
    // ends at 645 and 350.
    for (const Case& c : {Case{2, 2, -5, 10}, Case{638, 2, 640 - w + 5, 10}, Case{2, 358, -5, 360 - h - 10},
                          Case{638, 358, 640 - w + 5, 360 - h - 10}}) {
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
        // The move is only queued, so a frame has to run before the menu is shown again and placed
        // by the new pointer position.
        stage().queueMouseMove(c.px, c.py);
        Frames();
        Menus::ShowMenuScene(Find("FANTASMA"), *task);
        EXPECT_NEAR(Menu()->x, c.x, 1e-6);
        EXPECT_NEAR(Menu()->y, c.y, 1e-6);
    }
}

TEST_F(VerbMenuTest, TheInventoryMenusOptionsRunTheirTasks) {
    Item* chest = Find("COFRE");
    Friend* flow = chest->AddFriend("PRUEBA_MENU");
    Task* menu = flow->AddTask("OPCIONES", "INVENTORY_MENU", "", Value(), "START");
    menu->AddMenuOption("Mirar", "MIRAR_COFRE")->AddMessage("Look");
    menu->AddMenuOption("Abrir con cuidado", "ABRIR_COFRE")->AddMessage("Open carefully");
    // These two tasks have no starting event, unlike the menu's START. They run when an option
    // names them, and each adds its own action, so the actions tell which option was taken.
    flow->AddTask("MIRAR_COFRE", "ACTION", "ADD", Value("MIRO_COFRE"), "");
    flow->AddTask("ABRIR_COFRE", "ACTION", "ADD", Value("ABRIO_COFRE"), "");
    flow->PrepareTasks();
    stage().queueMouseMove(200, 150);
    Frames();
    FlowScheduler::InitTasks(flow);
    Frames();
    Clip* inv = RootChild("mcMenuInv");
    ASSERT_TRUE(inv->visible);
    Clip* second = inv->getChildByName("mcOpcion2");
    EXPECT_TRUE(second->visible);
    // With two options the third row has nothing to show and stays hidden.
    EXPECT_FALSE(inv->getChildByName("mcOpcion3")->visible);
    EXPECT_EQ(second->getChildByName("txtOpcion")->textField()->text, "Abrir con cuidado");
    // The background is 15 wider than the widest text, and both rows take its width.
    const double widest = second->getChildByName("txtOpcion")->width();
    // The second row's text serves as the widest, since its wording is the longer of the two. A
    // text 120 wide would give backgrounds of 135.
    EXPECT_NEAR(inv->getChildByName("mcFondo")->width(), widest + 15, 1e-6);
    for (const char* row : {"mcOpcion1", "mcOpcion2"})
        EXPECT_NEAR(inv->getChildByName(row)->getChildByName("mcFondo")->width(), widest + 15, 1e-6) << row;
    Tap(CentreOf(*second));
    EXPECT_FALSE(inv->visible);
    EXPECT_TRUE(UntilIdle());
    EXPECT_TRUE(Has("ABRIO_COFRE"));
    EXPECT_FALSE(Has("MIRO_COFRE"));
}

}  // namespace
}  // namespace wag::test
