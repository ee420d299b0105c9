// The verb and option menus, screens, balloons, conversations and the typed-text panel: each
// waits for its piece of interface, which headless closes by itself or by a scripted click.
#include <gtest/gtest.h>

#include <stdexcept>

#include "KindsFixture.h"
#include "dialogue/Balloons.h"
#include "dialogue/Menus.h"

namespace wag {
namespace {

using test::KindsTest;

// Runs whole flows step by step through tasks that wait for the player or for a timer. InitTasks
// launches a flow, its task shows a clip found on the root and, for menus, screens, balloons and
// conversations, takes a slot in EngineState such as MenuSceneTask or ScreenTask. The tests then
// act as the player by calling Menus, Screens or Balloons directly, or let steps pass, and
// RunUntilIdle carries the flow to its end. What ran afterwards is mostly read from flags that
// ACTION tasks add. Flows must be linked by Prepare before they are launched.
class MenuKinds : public KindsTest {
protected:
    void SetUp() override {
        KindsTest::SetUp();
        menu = Child(*root, "mcMenuScene");
        for (const char* icon : {"mcEye", "mcHand", "mcMouth", "mcTouchEye", "mcTouchHand", "mcTouchMouth"})
            Box(*menu, icon, 0, 0, 20, 20);
        Child(*menu, "mcTarget");
        menu->visible = false;
        hall = Room("CUARTO_HALL");
        hero = Character(*hall, "mcWagbert", "WAGBERT", 100, 300);
        door = Prop(*hall, "mcPuerta", "PUERTA", 400, 200);
        Box(*door->Movie.get(), "mcBase", 0, 80, 60, 20);
        Control(*hero);
        flow = door->AddFriend("MOUSE_PUERTA");
        // VERBOS alone hangs from START. The three verb tasks below have no predecessor and run
        // when VERBOS launches one by the ID in EyeTask, HandTask or MouthTask.
        verbs = flow->AddTask("VERBOS", "SCENE_MENU", "", "", "START");
        verbs->EyeTask = "MIRAR";
        verbs->HandTask = "USAR";
        verbs->MouthTask = "HABLAR";
        flow->AddTask("MIRAR", "ACTION", "ADD", "MIRO_PUERTA", "");
        flow->AddTask("USAR", "ACTION", "ADD", "USO_PUERTA", "");
        flow->AddTask("HABLAR", "ACTION", "ADD", "HABLO_PUERTA", "");
        Prepare();
        // Set by hand because no click on the door takes place; the hero turns toward this item.
        flow->TargetItem = door;
    }
    Scene* hall;
    Item *hero, *door;
    Clip* menu;
    Friend* flow;
    Task* verbs;
};

TEST_F(MenuKinds, EachVerbLaunchesItsTaskAndTurnsTheHeroToTheTarget) {
    struct Case {
        const char* icon;
        const char* flag;
    } cases[] = {{"mcEye", "MIRO_PUERTA"}, {"mcHand", "USO_PUERTA"}, {"mcMouth", "HABLO_PUERTA"},
                 {"mcTouchEye", "MIRO_PUERTA"}, {"mcTouchHand", "USO_PUERTA"}, {"mcTouchMouth", "HABLO_PUERTA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        // Actions outlast a flow, so each row drops the flags of the row before.
        for (const char* f : {"MIRO_PUERTA", "USO_PUERTA", "HABLO_PUERTA"}) Engine::RemoveAction(f);
        ClipFieldsOf(*hero->Movie.get()).Facing = "FRONT";
        FlowScheduler::InitTasks(flow);
        Step();
        ASSERT_EQ(E().MenuSceneTask, verbs);
        EXPECT_TRUE(menu->visible);
        EXPECT_EQ(verbs->State, TASK_STARTED);
        Menus::OnMenuSceneClick(c.icon);
        // RunUntilIdle gives up after 500 steps, so the check of State tells a finished flow from
        // a stuck one.
        RunUntilIdle(*flow);
        EXPECT_EQ(flow->State, 0);
        for (const char* f : {"MIRO_PUERTA", "USO_PUERTA", "HABLO_PUERTA"})
            EXPECT_EQ(Engine::HaveAction(f), std::string(f) == c.flag) << f;
        // The door stands 300 to the right of the hero, so he turns from FRONT to RIGHT.
        EXPECT_EQ(ClipFieldsOf(*hero->Movie.get()).Facing, "RIGHT");
        EXPECT_FALSE(menu->visible);
        EXPECT_EQ(E().MenuSceneTask, nullptr);
    }
}

TEST_F(MenuKinds, AFrozenHeroOrATaskThatKeepsItsStanceDoesNotTurn) {
    struct Case {
        const char* name;
        bool frozen, turn;
    } cases[] = {{"frozen", true, true}, {"no turning", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->Frozen = c.frozen;
        verbs->TurnToItem = c.turn;
        ClipFieldsOf(*hero->Movie.get()).Facing = "FRONT";
        FlowScheduler::InitTasks(flow);
        // No step is needed before the click: InitTasks has already opened the menu.
        Menus::OnMenuSceneClick("mcHand");
        RunUntilIdle(*flow);
        EXPECT_EQ(ClipFieldsOf(*hero->Movie.get()).Facing, "FRONT");
        EXPECT_TRUE(Engine::HaveAction("USO_PUERTA"));
    }
}

// The target covers 200 to 300 on both axes, and y grows downwards, so FRONT means looking down
// the screen and BACK looking up. At a corner the larger distance wins: (100,170) is 100 left of
// the box and 30 above it, so RIGHT, while (180,100) is 20 left and 100 above, so FRONT. Inside, a
// point above the centre at 250 gives FRONT and one below it gives BACK.
TEST_F(MenuKinds, TheFacingTowardATargetByWhereTheCharacterStands) {
    Clip* target = Box(*root, "mcObjetivo", 200, 200, 100, 100);
    Clip* who = Child(*root, "mcQuien");
    struct Case {
        double x, y;
        const char* facing;
    } cases[] = {
        {250, 240, "FRONT"},  // inside, above the centre
        {250, 280, "BACK"},   // inside, below the centre
        {150, 250, "RIGHT"},  // left of it
        {350, 250, "LEFT"},   // right of it
        {250, 150, "FRONT"},  // above it
        {250, 350, "BACK"},   // below it
        {100, 170, "RIGHT"},  // upper left corner, farther sideways
        {180, 100, "FRONT"},  // upper left corner, farther up
        {400, 320, "LEFT"},   // lower right corner, farther sideways
        {310, 400, "BACK"},   // lower right corner, farther down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        who->x = c.x;
        who->y = c.y;
        EXPECT_EQ(Menus::GetFacing(*who, *target), c.facing);
    }
}

TEST_F(MenuKinds, TheOptionMenuLaunchesThePickedOption) {
    Clip* options = Child(*root, "mcMenuInv");
    for (int i = 1; i <= 4; ++i) options->addChild(Clip::createText("mcOpcion" + std::to_string(i)));
    Friend* use = door->AddFriend("LLAVE");
    Task* pick = use->AddTask("OPCIONES", "INVENTORY_MENU", "", "", "START");
    pick->AddMenuOption("Abrir", "ABRIR");
    pick->AddMenuOption("Romper", "ROMPER");
    use->AddTask("ABRIR", "ACTION", "ADD", "ABRIO", "");
    use->AddTask("ROMPER", "ACTION", "ADD", "ROMPIO", "");
    // SetUp's Prepare came before this flow existed, so it must run again to link it.
    Prepare();
    FlowScheduler::InitTasks(use);
    EXPECT_EQ(E().MenuInvTask, pick);
    EXPECT_TRUE(options->visible);
    EXPECT_EQ(options->getChildByName("mcOpcion2")->textField()->text, "Romper");
    EXPECT_FALSE(options->getChildByName("mcOpcion3")->visible);
    // Options count from 1, so 2 picks Romper and launches ROMPER.
    Menus::OnMenuInvClick(2);
    RunUntilIdle(*use);
    EXPECT_TRUE(Engine::HaveAction("ROMPIO"));
    EXPECT_FALSE(Engine::HaveAction("ABRIO"));
    EXPECT_FALSE(options->visible);
    EXPECT_EQ(E().MenuInvTask, nullptr);
}

class ScreenKinds : public KindsTest {
protected:
    void SetUp() override {
        KindsTest::SetUp();
        // One frame per label in this order: Inicio is frame 1, Momia1 frame 2, Jinete2 frame 3.
        lose = root->addChild(Labelled("mcPerdiste", {"Inicio", "Momia1", "Jinete2"}));
        lose->visible = false;
        closeUp = Child(*root, "mcScreen");
        closeUp->visible = false;
        background = Child(*root, "mcFondo");
        background->visible = false;
        hall = Room("CUARTO_HALL");
        hall->Movie->x = 0;
        delays = Holder(*hall, "DELAY_CUARTO_HALL");
        flow = delays->AddFriend("DELAY_PERDISTE");
        KindServices::S().SetInventoryVisible = [this](bool v) { inventoryShown = v; };
    }
    Task* Screen(Friend& f, const std::string& id, const std::string& movie, const std::string& label,
                 const std::string& after = "START") {
        Task* t = f.AddTask(id, "SCREEN", "", "", after);
        t->MovieName = movie;
        t->Label = label;
        return t;
    }
    Scene* hall;
    Item* delays;
    Friend* flow;
    Clip *lose, *closeUp, *background;
    bool inventoryShown = true;
};

// Opening happens in InitTasks and isn't one of the runs. Steps 1 to 3 use up the three frames
// with the task still running, and step 4 closes the screen, hides the background and gives back
// the inventory and the room's pointer input.
TEST_F(ScreenKinds, AScreenWithThreeFramesEndsInItsFourthRun) {
    Task* t = Screen(*flow, "PANTALLA", "mcPerdiste", "Momia1");
    t->ScreenFrames = 3;
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_EQ(E().ScreenTask, t);
    EXPECT_TRUE(lose->visible);
    EXPECT_EQ(lose->currentLabel(), "Momia1");
    EXPECT_TRUE(background->visible);
    EXPECT_FALSE(inventoryShown);
    EXPECT_FALSE(hall->Movie->mouseChildren);  // the paused scene ignores the pointer
    Step(3);
    EXPECT_EQ(t->State, TASK_PER_FRAME);
    Step();
    EXPECT_EQ(t->State, TASK_FINISHED);
    EXPECT_FALSE(lose->visible);
    EXPECT_FALSE(background->visible);
    EXPECT_TRUE(inventoryShown);
    EXPECT_TRUE(hall->Movie->mouseChildren);
    EXPECT_EQ(E().ScreenTask, nullptr);
}

TEST_F(ScreenKinds, AScreenWithoutFramesWaitsForItsClipToCloseIt) {
    Task* t = Screen(*flow, "PANTALLA", "mcPerdiste", "Jinete2");
    flow->AddTask("DESPUES", "ACTION", "ADD", "CERRO", "PANTALLA");
    Prepare();
    FlowScheduler::InitTasks(flow);
    // Without ScreenFrames the task rests in TASK_STARTED instead of TASK_PER_FRAME, so fifty
    // steps change nothing.
    Step(50);
    EXPECT_EQ(t->State, TASK_STARTED);
    EXPECT_FALSE(Engine::HaveAction("CERRO"));
    // Closing goes by the clip, which leads back to the waiting task; the flow then moves on to
    // DESPUES.
    Screens::CloseScreen(*lose);
    RunUntilIdle(*flow);
    EXPECT_TRUE(Engine::HaveAction("CERRO"));
    EXPECT_EQ(flow->State, 0);
}

TEST_F(ScreenKinds, ASecondScreenFinishesTheFirstAndKeepsTheBackground) {
    Task* first = Screen(*flow, "PRIMERA", "mcPerdiste", "Momia1");
    Friend* other = delays->AddFriend("DELAY_CERCA");
    Task* second = Screen(*other, "SEGUNDA", "mcScreen", "");
    Prepare();
    FlowScheduler::InitTasks(flow);
    // The second flow starts beside the first rather than replacing it. There is one ScreenTask
    // slot, so taking it finishes the task that held it; the old clip is hidden, but the
    // background stays because the new screen still needs it.
    FlowScheduler::InitTasks(other, "", nullptr, true);
    EXPECT_EQ(first->State, TASK_FINISHED);
    EXPECT_FALSE(lose->visible);
    EXPECT_TRUE(closeUp->visible);
    EXPECT_TRUE(background->visible);
    EXPECT_EQ(E().ScreenTask, second);
    EXPECT_EQ(E().curMovieScreen.get(), closeUp);
}

TEST_F(ScreenKinds, AMissingLabelOrAFailingInitIsLoggedAndTheScreenShows) {
    // The exception must not escape the launch: it is caught and logged together with its text,
    // and the screen stays up on frame 1, waiting as usual.
    Screens::SetInit("mcPerdiste", [](Clip&, const std::string&) { throw std::runtime_error("sin pista"); });
    Task* t = Screen(*flow, "PANTALLA", "mcPerdiste", "Payaso3");
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_TRUE(LoggedLine("El Screen: mcPerdiste no tiene el label: Payaso3"));
    EXPECT_TRUE(LoggedLine("Fallo en el Init del Screen: mcPerdiste para el label: Payaso3"));
    EXPECT_TRUE(LoggedLine("sin pista"));
    EXPECT_TRUE(lose->visible);
    EXPECT_EQ(lose->currentFrame(), 1);
    EXPECT_EQ(t->State, TASK_STARTED);
}

TEST_F(ScreenKinds, TheInitOfAScreenReadsItsTask) {
    std::string seen;
    Screens::SetInit("mcPerdiste", [&](Clip& c, const std::string& label) {
        // Reads through the clip's WaitingTask, so the launch has to link the task to the clip
        // before it calls the init. The label arrives already resolved, as Momia1 rather than the
        // variable's name.
        seen = label + ":" + std::to_string(ClipFieldsOf(c).WaitingTask->CodeLength.value_or(0));
    });
    Task* t = Screen(*flow, "PANTALLA", "mcPerdiste", "<PISTA>");
    t->CodeLength = 4;
    Engine::SetDynamicVar("PISTA", "Momia1");
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_EQ(seen, "Momia1:4");
}

class TypedText : public ScreenKinds {};

// Ten letters take eleven periods of delay + 1 steps, as one period passes before the first
// letter. With delay 0 the last one lands on step 11, with delay 2 on step 33.
TEST_F(TypedText, LettersComeOneEveryDelayPlusOneFramesThenHoldAndFade) {
    Clip* panel = Child(*root, "mcOrvaneFiles");
    Clip* field = panel->addChild(Clip::createText("txtTexto1"));
    panel->visible = false;
    struct Case {
        int delay;
        int lastLetterRun;
    } cases[] = {{0, 11}, {2, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Task* t = flow->AddTask("TEXTO" + std::to_string(c.delay), "ORVANEFILESTEXT", "", "ABCDEFGHIJ",
                                flow->nTasks == 0 ? "START" : "");
        t->CharOrvaneFileDelay = c.delay;
        Prepare();
        if (flow->StartTask == t)
            FlowScheduler::InitTasks(flow);
        else {
            FlowScheduler::InitTasks(flow, t->ID);
        }
        EXPECT_TRUE(panel->visible);
        EXPECT_EQ(panel->alpha, 0);
        Step(c.lastLetterRun - 1);
        EXPECT_EQ(field->textField()->text, "ABCDEFGHI");
        EXPECT_EQ(panel->alpha, 1);
        Step();
        EXPECT_EQ(field->textField()->text, "ABCDEFGHIJ");
        // The full text holds for 40 steps at alpha 1. Ten fading steps of 0.1 follow: the first
        // gives 0.9, the ninth about 0.1 with the task still running, and the tenth ends it.
        Step(40);
        EXPECT_EQ(panel->alpha, 1);
        Step();
        EXPECT_NEAR(panel->alpha, 0.9, 1e-9);
        Step(8);
        EXPECT_EQ(t->State, TASK_PER_FRAME);
        Step();
        EXPECT_EQ(t->State, TASK_FINISHED);
        // Compared exactly, so the fade has to finish on 0 and not on the remainder that repeated
        // subtraction of 0.1 leaves.
        EXPECT_EQ(panel->alpha, 0);
        EXPECT_FALSE(panel->visible);
        RunUntilIdle(*flow);
    }
}

class Talking : public ScreenKinds {
protected:
    void SetUp() override {
        ScreenKinds::SetUp();
        popup = Child(*root, "mcPopUp");
        popup->addChild(Clip::createText("txtPopUp"));
        popup->visible = false;
        hero = Character(*hall, "mcWagbert", "WAGBERT");
        Control(*hero);
    }
    Clip* popup;
    Item* hero;
};

// A balloon lasts 50 steps plus a share for its length. At speed 1 the expected share fits one and
// a half per character, cut to a whole number: 4 letters give 6, and the 5 characters of the last
// row give 7. Those 5 characters take 7 bytes in UTF-8, so counting bytes at that rate would give
// a longer time. For the same four letters, speed 0 adds 4 and speed 2 adds 9.
TEST_F(Talking, ABalloonShowsForItsReadingTimeThenTheFlowGoesOn) {
    struct Case {
        const char* text;
        int speed;
        int duration;
    } cases[] = {{"Hola", 1, 50 + 6}, {"Hola", 0, 50 + 4}, {"Hola", 2, 50 + 9}, {"¿Qué?", 1, 50 + 7}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.speed));
        E().TextSpeed = c.speed;
        // The increment takes effect before the flag's name is built, so flow DELAY_DICE0 sets
        // DIJO1; the last check uses the same number.
        Friend* f = delays->AddFriend("DELAY_DICE" + std::to_string(n++));
        Task* say = f->AddTask("DICE", "PANEL", "0", c.text, "START");
        f->AddTask("DESPUES", "ACTION", "ADD", "DIJO" + std::to_string(n), "DICE");
        Prepare();
        FlowScheduler::InitTasks(f);
        EXPECT_TRUE(popup->visible);
        EXPECT_EQ(popup->getChildByName("txtPopUp")->textField()->text, c.text);
        EXPECT_EQ(E().curDelay, c.duration);
        Step(c.duration - 1);
        EXPECT_EQ(say->State, TASK_STARTED);
        Step();
        EXPECT_EQ(say->State, TASK_FINISHED);
        EXPECT_FALSE(popup->visible);
        RunUntilIdle(*f);
        EXPECT_TRUE(Engine::HaveAction("DIJO" + std::to_string(n)));
    }
}

// A skip (the pointer press passes the task's SkipCancelArg) or a cancel task ends the balloon at
// once; only a skip with its argument set ends the comment's whole flow.
TEST_F(Talking, ASkipOrACancelEndsTheBalloonAndOnlyASkipThatSaysSoEndsTheFlow) {
    enum How { SkipEndingFlow, Skip, CancelTask };
    struct Case {
        const char* name;
        How how;
        bool flowGoesOn;
    } cases[] = {{"skip ending the flow", SkipEndingFlow, false}, {"skip", Skip, true},
                 {"cancel task", CancelTask, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(n++);
        Friend* f = delays->AddFriend("DELAY_DICE" + tag);
        Task* say = f->AddTask("DICE", "PANEL", "0", "Un texto largo que tarda en leerse.", "START");
        f->AddTask("DESPUES", "ACTION", "ADD", "SIGUIO" + tag, "DICE");
        Friend* canceller = delays->AddFriend("DELAY_CORTA" + tag);
        canceller->AddTask("CORTA", "PANEL", "CANCEL_MAIN", "", "START");
        Prepare();
        FlowScheduler::InitTasks(f);
        Step(3);
        ASSERT_TRUE(popup->visible);
        ASSERT_EQ(E().PanelTask, say);
        if (c.how == SkipEndingFlow) Balloons::EndPanelTask(true);
        if (c.how == Skip) Balloons::EndPanelTask(false);
        if (c.how == CancelTask) FlowScheduler::InitTasks(canceller, "", nullptr, true);  // beside the main flow
        EXPECT_EQ(say->State, TASK_FINISHED);
        EXPECT_FALSE(popup->visible);
        EXPECT_EQ(E().PanelTask, nullptr);
        EXPECT_GT(E().curDelayTexto, E().curDelay);
        RunUntilIdle(*f);
        EXPECT_EQ(Engine::HaveAction("SIGUIO" + tag), c.flowGoesOn);
        // With its slot empty, a further end does nothing.
        Balloons::EndPanelTask(true);
    }
}

TEST_F(Talking, AConversationRunsThroughTheDialogueManager) {
    int steps = 0;
    std::string started;
    // This player knows one block and reports its end on the fifth step. The count of exactly 5
    // below also shows that it isn't stepped again afterwards.
    Conversation::SetPlayer({.HasBlock = [](const std::string& b) { return b == "SALUDO"; },
                             .Start = [&](const std::string& b) { started = b; },
                             .Step = [&] { return ++steps == 5; },
                             .Stop = {}});
    Task* talk = flow->AddTask("HABLA", "TALK", "", "SALUDO", "START");
    flow->AddTask("DESPUES", "ACTION", "ADD", "HABLARON", "HABLA");
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_EQ(E().DialogTask, talk);
    EXPECT_EQ(Conversation::MainMovie(), hero->Movie.get());
    RunUntilIdle(*flow);
    EXPECT_EQ(started, "SALUDO");
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(Engine::HaveAction("HABLARON"));
    EXPECT_EQ(E().DialogTask, nullptr);
    EXPECT_FALSE(window->visible);
}

// As a block missing later in a conversation: the TALK task finishes and every flow stops.
TEST_F(Talking, AMissingFirstBlockIsLoggedAndEveryFlowStops) {
    // No player is set in this test, and NINGUNO isn't found. DESPUES follows HABLA, yet it
    // doesn't run, because its flow is stopped along with the rest.
    flow->AddTask("HABLA", "TALK", "", "NINGUNO", "START");
    flow->AddTask("DESPUES", "ACTION", "ADD", "SIGUIO", "HABLA");
    Prepare();
    FlowScheduler::InitTasks(flow);
    RunUntilIdle(*flow);
    EXPECT_TRUE(LoggedLine("No se encontro el bloque de dialogo: NINGUNO se cancelará la tarea"));
    EXPECT_EQ(E().DialogTask, nullptr);
    EXPECT_FALSE(Engine::HaveAction("SIGUIO"));
}

// A conversation starting while a balloon of the same flow still shows ends the balloon's task, so
// that what follows the balloon still runs.
TEST_F(Talking, AConversationEndsABalloonStillShowingAndWhatFollowsItRuns) {
    // The conversation ends on its first step, so it can't be what keeps the flow busy.
    Conversation::SetPlayer({.HasBlock = [](const std::string&) { return true; },
                             .Start = [](const std::string&) {},
                             .Step = [] { return true; },
                             .Stop = {}});
    flow->AddTask("INICIO", "DUMMY", "", "", "START");
    // DICE and HABLA both follow INICIO, so they begin in the same pass and the balloon is up when
    // the conversation takes over.
    Task* say = flow->AddTask("DICE", "PANEL", "0", "Un texto largo que tarda en leerse.", "INICIO");
    flow->AddTask("DIJO", "ACTION", "ADD", "DIJO", "DICE");
    flow->AddTask("HABLA", "TALK", "", "SALUDO", "INICIO");
    Prepare();
    FlowScheduler::InitTasks(flow);
    Step();  // the start's children begin in the next pass
    EXPECT_EQ(say->State, TASK_FINISHED);
    EXPECT_EQ(E().PanelTask, nullptr);
    // A result below the limit means the flow ended by itself and wasn't cut off at 500 steps.
    EXPECT_LT(RunUntilIdle(*flow), 500);
    EXPECT_TRUE(Engine::HaveAction("DIJO"));
}

}  // namespace
}  // namespace wag
