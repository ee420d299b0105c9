// Links between the engine and its neighbours that only the game assembly makes, checked in the
// assembled game: the conversation's cancel, the dialogue window's quit buttons, the room map,
// the skip-intro command, the frozen and design-facing conditions, a task's expression, the
// room's ambient sound, the scene-group warning of a character's move and the sort rule that a
// prop shown again applies.
#include "GameFixture.h"

#include "dialogue/Conversation.h"
#include "engine/FlowScheduler.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Groups.h"
#include "world/SceneChangeLinks.h"
#include "world/SortRules.h"

namespace wag::test {
namespace {

class WiringTest : public GameTest {
protected:
    // A flow of its own on the chest, started at once; its first task is returned.
    Task* Flow(const std::string& type, const std::string& sub, Value val = Value()) {
        // The counter gives each flow of a test its own name: PRUEBA_1, PRUEBA_2 and so on. The
        // flow field is left at the newest one, so a test can add further tasks to it. Nothing
        // runs until the flow is prepared and handed to the scheduler, which leaves time to fill
        // in the task's fields.
        flow = Find("COFRE")->AddFriend("PRUEBA_" + std::to_string(++flows));
        Task* t = flow->AddTask("T1", type, sub, std::move(val), "START");
        return t;
    }
    // Needs a call to Flow first, as flow is null until then. It waits for the game to come to
    // rest, so tests whose task has to stay running do the first two steps themselves. A failed
    // ASSERT here leaves only this helper; the test's body goes on.
    void Run() {
        flow->PrepareTasks();
        FlowScheduler::InitTasks(flow);
        ASSERT_TRUE(UntilIdle());
    }
    static Clip* RootChild(const std::string& name) { return Main::Root()->getChildByName(name); }

    Friend* flow = nullptr;
    int flows = 0;
};

TEST_F(WiringTest, StoppingEveryFlowCancelsTheRunningConversation) {
    Task* talk = Flow("WAIT_FOR_ACTION", "", Value("NUNCA"));
    // The test never adds the action NUNCA, and the large frame count keeps the task waiting, so
    // it is still running when the flows are stopped.
    talk->WaitForActionFrames = 100000;
    flow->PrepareTasks();
    FlowScheduler::InitTasks(flow);
    Frames();
    // The waiting task is entered as the conversation's task by hand. StopAllTasks then has a
    // conversation to cancel, which shows in the action and in the emptied block name.
    Engine::S().DialogTask = talk;
    Conversation::Begin(Hero(), "BLOQUE_1");
    FlowScheduler::StopAllTasks();
    EXPECT_TRUE(Has("DIALOG_CANCELED"));
    EXPECT_EQ(Conversation::BlockName(), "") << "the conversation is over";
}

TEST_F(WiringTest, TheDialogueWindowsQuitButtonsCancelTheConversation) {
    for (const char* button : {"btnQuitDialogSpanish", "btnQuitDialogEnglish"}) {
        SCOPED_TRACE(button);
        // The action left by the first button would let the second one pass without doing
        // anything, so it is removed at the start of each round.
        Engine::RemoveAction("DIALOG_CANCELED");
        Clip* window = RootChild("mcDialogWindow");
        // No conversation opened the window in this test, so it is shown by hand for its buttons
        // to take the tap.
        window->visible = true;
        Task* talk = Flow("WAIT_FOR_ACTION", "", Value("NUNCA"));
        talk->WaitForActionFrames = 100000;
        flow->PrepareTasks();
        FlowScheduler::InitTasks(flow);
        Frames();
        Engine::S().DialogTask = talk;
        // The point 14,14 is in the button's own coordinates. Converting it to the stage's keeps
        // the tap on the button wherever the window stands.
        const Point at = window->getChildByName(button)->localToGlobal({14, 14});
        Tap({at.x, at.y});
        EXPECT_TRUE(Has("DIALOG_CANCELED"));
        EXPECT_EQ(talk->State, 3) << "the conversation's task is finished";
        // The window is hidden and the flows are stopped so that the second button starts from a
        // quiet game.
        window->visible = false;
        FlowScheduler::StopAllTasks();
        Frames(2);
    }
}

TEST_F(WiringTest, TheMapTaskMarksTheRoomsOnTheRootsRoomMapAndEndsWithoutOne) {
    // This run has to come before the map clip is added below. The log line can name PRUEBA_1
    // because each test gets a new fixture, whose count of flows starts at 0.
    Flow("MAP", "SHOW", Value("CUARTO_PATIO"));
    Run();
    EXPECT_TRUE(LoggedPart("Termino el flujo: PRUEBA_1")) << "with no room map the task just ends";

    Clip* map = Main::Root()->addChild(Clip::create("mcCuartoMapa"));
    // The three marks carry the room's name: CUARTO_PATIO goes with mcSignoPatio, mcPatioMapa and
    // mcEquisPatio.
    for (const char* name : {"mcSignoPatio", "mcPatioMapa", "mcEquisPatio"}) map->addChild(Clip::create(name));
    struct Case {
        std::string sub;
        bool sign, room, cross;
    };
    const Case cases[] = {{"SHOW", false, true, false}, {"SHOW_X", false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        // The sign and the room start opposite to what both cases expect, so the task must change
        // them. The cross starts hidden: SHOW has to leave it so and SHOW_X has to show it.
        map->getChildByName("mcSignoPatio")->visible = true;
        map->getChildByName("mcPatioMapa")->visible = false;
        map->getChildByName("mcEquisPatio")->visible = false;
        Flow("MAP", c.sub, Value("CUARTO_PATIO"));
        Run();
        EXPECT_EQ(map->getChildByName("mcSignoPatio")->visible, c.sign);
        EXPECT_EQ(map->getChildByName("mcPatioMapa")->visible, c.room);
        EXPECT_EQ(map->getChildByName("mcEquisPatio")->visible, c.cross);
    }
}

TEST_F(WiringTest, TheSkipIntroCommandsHideAndShowTheVersionText) {
    Clip* version = Main::Root()->addChild(Clip::create("txtVersion"));
    Clip* skip = Main::Root()->addChild(Clip::create("mcSkipIntroText"));
    Flow("FUNCTION", "SHOWSKIP");
    Run();
    EXPECT_FALSE(version->visible);
    EXPECT_TRUE(skip->visible);
    EXPECT_TRUE(Engine::S().SkipIntroVisible);
    // Hiding comes after showing, so both clips have to change back from the state checked above.
    Flow("FUNCTION", "HIDESKIP");
    Run();
    EXPECT_TRUE(version->visible);
    EXPECT_FALSE(skip->visible);
}

TEST_F(WiringTest, FrozenAndDesignFacingConditionsReadTheItem) {
    Item* chest = Find("COFRE");
    struct Case {
        std::string condition;
        bool frozen;
        double scaleX, startXScale;
        bool holds;
    };
    // The facing condition weighs the clip's present scale against its starting one. A scale of -1
    // holds when the start was -1 too, and fails when the start was 1.
    const Case cases[] = {
        {"IS_FROZEN@COFRE", true, 1, 1, true},
        {"IS_FROZEN@COFRE", false, 1, 1, false},
        {"ORIENTATION_DESIGN@COFRE", false, 1, 1, true},
        {"ORIENTATION_DESIGN@COFRE", false, -1, 1, false},
        {"ORIENTATION_DESIGN@COFRE", false, -1, -1, true},  // drawn mirrored, still as drawn
        {"ORIENTATION_DESIGN@COFRE", false, 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition + " " + std::to_string(c.scaleX) + " " + std::to_string(c.startXScale));
        chest->Frozen = c.frozen;
        chest->Movie->scaleX = c.scaleX;
        chest->StartXScale = c.startXScale;
        // Actions outlast the flow that added them, so both answers are cleared or an earlier case
        // would decide this one.
        Engine::RemoveAction("SI");
        Engine::RemoveAction("NO");
        Task* ask = Flow("DECIDE", "");
        // A condition names the task to run when it holds, and ELSE names the one for when it does
        // not. With scaleX -1 and a start of 1 the condition fails, ELSE runs the task NO, and
        // only the action NO is present.
        ask->AddCondition(c.condition, "SI");
        ask->AddCondition("ELSE", "NO");
        flow->AddTask("SI", "ACTION", "ADD", Value("SI"), "");
        flow->AddTask("NO", "ACTION", "ADD", Value("NO"), "");
        Run();
        EXPECT_EQ(Has("SI"), c.holds);
        EXPECT_EQ(Has("NO"), !c.holds);
    }
    chest->Movie->scaleX = 1;
}

TEST_F(WiringTest, AGoToTaskWithAnExpressionPutsTheCharactersHeadOnIt) {
    Clip* head = Hero()->getChildByName("mcCabeza");
    ASSERT_NE(head, nullptr);
    Task* t = Flow("ITEM", "GOTOANDSTOP");
    // The flow hangs on the chest, so the task has to name the hero's item to act on him.
    t->ItemName = "WAGBERT_PRUEBA";
    t->Label = "Stand_Front";
    // The label is for the hero's own clip, while the expression goes to the head clip inside it.
    // The two are checked apart.
    t->Expresion = "Alegre";
    Run();
    EXPECT_EQ(Hero()->currentLabel(), "Stand_Front");
    EXPECT_EQ(head->currentLabel(), "Alegre");
}

TEST_F(WiringTest, StoppingTheRoomsAmbientSoundByNameStopsIt) {
    // The test goes on only once the engine has finished its audio check, which may take some
    // frames.
    ASSERT_TRUE(Until([] { return Engine::S().AudioDetected; }, 100)) << "the audio check never ended";
    Scene* hall = Current();
    hall->AmbientalSound = "fondo_suspenso";
    SceneLinks::PlayAmbientSoundEx(*hall, "", false, true);
    ASSERT_TRUE(Engine::S().SceneMusicChannel);
    // Set by hand so that the check after the stop sees a change.
    Engine::S().PlayingSceneMusic = true;
    // The engine lets go of its channel when the sound stops. This second handle lets the test ask
    // afterwards whether the channel itself fell silent.
    SoundChannelPtr channel = Engine::S().SceneMusicChannel;
    Task* stop = Flow("SOUND", "STOP");
    stop->SoundName = "fondo_suspenso";
    Run();
    EXPECT_FALSE(Engine::S().PlayingSceneMusic);
    EXPECT_FALSE(Engine::S().SceneMusicChannel);
    EXPECT_FALSE(channel->playing());
}

TEST_F(WiringTest, ACharacterPutInARoomOutsideItsSceneGroupIsWarnedOf) {
    const std::string warning = "WARNING!!!!! El grupo:GRUPO_WAGBERT asociado al caracter: mcWagbert no tiene la escena : "
                                "CUARTO_PATIO";
    // The group starts with CUARTO_PRUEBA alone, so a move to CUARTO_PATIO falls outside it.
    SceneGroup* group = Groups::AddSceneGroup("GRUPO_WAGBERT", "CUARTO_PRUEBA", "mcWagbert");
    SceneLinks::SetCharacterScene("mcWagbert", Engine::FindScene("CUARTO_PATIO"));
    EXPECT_EQ(CountLoggedLines(warning), 1);
    EXPECT_EQ(Engine::FindMovieCharacterOf(Find("WAGBERT_PATIO"))->CurrentScene, Engine::FindScene("CUARTO_PATIO"))
        << "the move itself happens";
    group->AddScene("CUARTO_PATIO", "mcWagbert");
    SceneLinks::SetCharacterScene("mcWagbert", Engine::FindScene("CUARTO_PATIO"));
    // The log keeps its earlier lines, so a count that is still 1 means that the second move added
    // no warning.
    EXPECT_EQ(CountLoggedLines(warning), 1) << "no warning for a room of the group";
}

TEST_F(WiringTest, APropShownAgainIsPutInItsSortRulesOrder) {
    Item* chest = Find("COFRE");
    Item* door = Find("PUERTA");
    Clip* chestClip = chest->Movie.get();
    Clip* doorClip = door->Movie.get();
    // Child indexes can only be compared between clips of the same parent.
    ASSERT_EQ(chestClip->parent(), doorClip->parent());
    Clip* room = chestClip->parent();
    if (!chestClip->getChildByName("mcBase")) chestClip->addChild(Clip::create("mcBase"));
    // The rule puts the chest in front of the door; the chest is hidden behind it.
    SortRule* rule = Current()->AddSortRule("REGLA_PRUEBA");
    rule->AddItem("COFRE");
    rule->AddItem("PUERTA");
    // The higher index is in front. If the chest already stood there, the last check would pass
    // without any sorting, so the two are swapped to put it behind the door.
    if (room->getChildIndex(chestClip) > room->getChildIndex(doorClip)) room->swapChildren(chestClip, doorClip);
    chestClip->visible = false;

    Task* show = Flow("ITEM", "VISIBLE", Value(true));
    show->ItemName = "COFRE";
    Run();
    EXPECT_TRUE(chestClip->visible);
    EXPECT_GT(room->getChildIndex(chestClip), room->getChildIndex(doorClip)) << "the rule's order after the show";
}

}  // namespace
}  // namespace wag::test
