// The balloon of a comment task: its reading time, its speaker's background kind and shape, its
// alignment, and its place on the stage, shown through ShowPopUp.
#include "PopUpFixture.h"
#include "dialogue/Balloons.h"
#include "tasks/Friend.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

// Runs comment tasks through Balloons::ShowPanel and checks the popup, the task slots and the
// delay counters it leaves in the engine. SetUp adds a scene whose controlled character is the
// ghost, so a comment that names no speaker counts as the character's own words. Popup 1 serves
// the main flow and popup 2 the free flow, each with its own task slot and counters. The expiry
// test sets those counters by hand and calls ProcessPopUpTimeout instead of letting frames pass.
class CommentBalloonTest : public PopUpTest {
protected:
    void SetUp() override {
        PopUpTest::SetUp();
        // The room goes in at index 0, beneath the speaker and the popups.
        scene = Engine::AddScene("CUARTO_PRUEBA", root->addChildAt(Clip::create("mcCuartoPrueba"), 0), "");
        ASSERT_NE(scene, nullptr);
        // This makes the ghost the controlled character, on which the own-words kind "A" depends.
        scene->CurCharacterItem = ghost.get();
        Engine::S().curScene = scene;
        // The inventory hides the popups for the expiry, as in the game.
        Inventario::Install(Engine::Services());
    }
    Scene* scene = nullptr;
    // The controlled character's comment.
    Task& Comment(const std::string& text) {
        // The task names no item or clip, so ShowPanel takes the controlled character as its
        // speaker.
        Task& t = NewTask();
        t.PanelText = text;
        return t;
    }
};

TEST_F(CommentBalloonTest, ReadingTimeIs50FramesPlusTheLengthTimesTheSpeedFactor) {
    struct Case {
        std::string text;
        int speed;
        int frames;
    };
    const std::string twenty = "Veinte letras justas";  // 20 characters
    const std::string russian = "Двадцать букв ровно!";  // 20 characters, 2 bytes each but the last
    // The expected frames give factors of 0.9, 1.4 and 2.2 per character for speeds 0, 1 and 2: 50
    // + 20 x 1.4 = 78. "Hola!" at speed 0 comes to 54.5 and counts as 55. The Russian text gets
    // the same 78 as the Spanish one, so characters are counted and not bytes; an empty text still
    // gets the base of 50.
    for (const Case& c : {Case{twenty, 0, 68}, Case{twenty, 1, 78}, Case{twenty, 2, 94}, Case{"Hola!", 0, 55},
                          Case{russian, 1, 78}, Case{"", 1, 50}}) {
        Engine::S().TextSpeed = c.speed;
        EXPECT_EQ(Balloons::GetPopUpDuration(c.text), c.frames) << "'" << c.text << "' at speed " << c.speed;
    }
}

TEST_F(CommentBalloonTest, TheTasksBackgroundKindReplacesTheSpeakersAndOwnWordsAreAlwaysRounded) {
    // The ghost is the controlled character; its balloon is anchored on its panel, so only the
    // task's PopupRounded (true unless the task clears it) or the own-words rule rounds it.
    struct Case {
        std::optional<std::string> background;
        std::optional<bool> taskRounded;
        const char* fondo;
        bool rounded;
    };
    // Without a background of its own the task takes "A" from the speaker, and then even a cleared
    // PopupRounded gives a rounded balloon. An empty string is a real choice that replaces "A", so
    // from there on only the task's flag rounds it.
    for (const Case& c : {Case{std::nullopt, true, "A", true}, Case{std::nullopt, false, "A", true},
                          Case{"", true, "", true}, Case{"", std::nullopt, "", false}, Case{"B", false, "B", false}}) {
        Inventario::HidePopUp("PANEL");
        Task& t = Comment("Tengo hambre.");
        // Checked before the case overwrites the flag.
        EXPECT_EQ(t.PopupRounded, std::optional<bool>(true)) << "a comment task's balloon is rounded by default";
        t.PopupBackground = c.background;
        t.PopupRounded = c.taskRounded;
        Balloons::ShowPanel(t);
        const EngineState& e = Engine::S();
        EXPECT_EQ(e.mcPopUp_fondo.toString(), c.fondo);
        EXPECT_EQ(e.mcPopUp_rounded.toBool(), c.rounded) << "'" << c.fondo << "', task rounded "
                                                         << c.taskRounded.value_or(-1);
        EXPECT_EQ(e.PanelTask, &t);
        // The delay is the reading time of the text shown.
        EXPECT_EQ(e.curDelay, Balloons::GetPopUpDuration("Tengo hambre."));
    }
}

TEST_F(CommentBalloonTest, TheTasksAlignmentComesBeforeItsSpeakersInsideThePanel) {
    root->setProp("TouchPopupLayout", true);
    ghost->PanelAligment = "TOP;LEFT";
    Balloons::ShowPanel(Comment("Arriba a la izquierda."));
    // The panel spans (220, 110)-(420, 190).
    EXPECT_DOUBLE_EQ(Box().x, 220);
    // The panel's top is 110 and the balloon sits 1.1 lower. The bottom alignment below has the
    // same shift: 190 + 1.1 = 191.1.
    EXPECT_NEAR(Box().y, 111.1, 1e-9);

    Inventario::HidePopUp("PANEL");
    Task& t = Comment("Abajo a la derecha.");
    // The ghost still asks for TOP;LEFT, so the opposite corner can only come from the task.
    t.PanelAligment = "BOTTOM;RIGHT";
    Balloons::ShowPanel(t);
    EXPECT_NEAR(Box().right(), 420, 1e-9);
    EXPECT_NEAR(Box().bottom(), 191.1, 1e-9);
}

TEST_F(CommentBalloonTest, ACommentAtTheStageEdgeStaysOnTheStage) {
    // The panel starts 60 left of the speaker's x and is 200 wide, so here it spans 540 to 740 and
    // its middle lies on the stage's right edge. The balloon has to come back to the margin at
    // 630.
    speaker->x = 600;
    Balloons::ShowPanel(Comment("Estoy en el borde de la pantalla y no me caigo."));
    EXPECT_TRUE(PopUp()->visible);
    EXPECT_NEAR(Box().right(), 630, 1e-9);
    // The snapshot keeps the corrected position, not the one before the margin was applied.
    EXPECT_EQ(Engine::S().mcPopUp_x.toNumber(), PopUp()->x);
}

TEST_F(CommentBalloonTest, AnEmptyCommentShowsNothingButHoldsItsSlotForNoTime) {
    Task& t = Comment("");
    Balloons::ShowPanel(t);
    EXPECT_FALSE(PopUp()->visible);
    EXPECT_EQ(Engine::S().PanelTask, &t);
    // GetPopUpDuration would give 50 frames for an empty text; here the delay is 0, while the task
    // still takes its slot.
    EXPECT_EQ(Engine::S().curDelay, 0);
}

TEST_F(CommentBalloonTest, ACommentWithoutASpeakerShowsOverTheRoomAndSaysSo) {
    struct Case {
        const char* name;
        std::string itemName, movieName;
    };
    // The speaker can be missing in two ways: by an item name or by a clip name that nothing
    // answers to.
    for (const Case& c : {Case{"no such item", "NADIE", ""}, Case{"no such clip", "", "mcNadie"}}) {
        SCOPED_TRACE(c.name);
        // The log is emptied so that the line found below belongs to this case and not to the one
        // before.
        DebugLog::Reset();
        Inventario::HidePopUp("PANEL");
        Task& t = Comment("¿Quién habla?");
        t.ItemName = c.itemName;
        t.MovieName = c.movieName;
        Balloons::ShowPanel(t);
        EXPECT_TRUE(LoggedLine("NO HAY SPEAKER, SE USARA LA MISMA ESCENA COMO SPEAKER!!!!!"));
        EXPECT_TRUE(PopUp()->visible);
        EXPECT_EQ(Field().text, "¿Quién habla?");
        EXPECT_EQ(Engine::S().mcPopUp_fondo.toString(), "") << "nobody's own words";
    }
}

TEST_F(CommentBalloonTest, ANewCommentFinishesTheOneOfItsOwnKindOfFlowOnly) {
    Friend freeFlow("LIBRE");
    freeFlow.FreeFlow = true;
    Task& main1 = Comment("Primero.");
    Task& free1 = Comment("Libre primero.");
    // The task's friend decides the flow: with FreeFlow set, the comment goes to popup 2 and its
    // own slot.
    free1.TaskFriend = &freeFlow;
    Balloons::ShowPanel(main1);
    Balloons::ShowPanel(free1);
    EXPECT_NE(main1.State, TASK_FINISHED) << "a free-flow comment leaves the main flow's alone";
    Task& main2 = Comment("Segundo.");
    // Only the second main comment meets an occupied slot of its own flow, so it finishes main1
    // and leaves free1 showing.
    Balloons::ShowPanel(main2);
    EXPECT_EQ(main1.State, TASK_FINISHED);
    EXPECT_EQ(Engine::S().PanelTask, &main2);
    EXPECT_EQ(Field().text, "Segundo.");
    EXPECT_NE(free1.State, TASK_FINISHED);
    EXPECT_EQ(Engine::S().PanelTaskFreeFlow, &free1);
    EXPECT_EQ(Field(true).text, "Libre primero.");
}

TEST_F(CommentBalloonTest, PopupTwoExpiresOnlyOncePopupOneIsNoLongerCounting) {
    Friend freeFlow("LIBRE");
    freeFlow.FreeFlow = true;
    Task& main = Comment("Un comentario largo del flujo principal.");
    Task& free = Comment("Corto.");
    free.TaskFriend = &freeFlow;
    Balloons::ShowPanel(main);
    Balloons::ShowPanel(free);
    EngineState& e = Engine::S();
    e.curDelayTextoFreeFlow = e.curDelayFreeFlow;  // popup 2's time is up
    // One frame short of the end, which is enough to hold popup 2 back although its own time is
    // up.
    e.curDelayTexto = e.curDelay - 1;               // popup 1 still counts
    Balloons::ProcessPopUpTimeout();
    EXPECT_TRUE(PopUp(true)->visible);
    EXPECT_NE(free.State, TASK_FINISHED);

    // Popup 2's counter is not set again: the call that ends popup 1 also ends the one that was
    // waiting.
    e.curDelayTexto = e.curDelay;
    Balloons::ProcessPopUpTimeout();
    for (bool second : {false, true}) {
        EXPECT_FALSE(PopUp(second)->visible) << second;
        EXPECT_EQ(second ? e.LastPopUpSourceFreeFlow : e.LastPopUpSource, "") << second;
    }
    EXPECT_FALSE(e.mcPopUp_visible);
    EXPECT_FALSE(e.mcPopUp2_visible);
    EXPECT_EQ(main.State, TASK_FINISHED);
    EXPECT_EQ(free.State, TASK_FINISHED);
    EXPECT_EQ(e.PanelTask, nullptr);
    EXPECT_EQ(e.PanelTaskFreeFlow, nullptr);
    // The counter is left beyond the delay, so a further call does not find this expiry again and
    // take down the next text in popup 1.
    EXPECT_GT(e.curDelayTexto, e.curDelay) << "a text expires once";

    // A later label in popup 1 is not taken for an expired comment.
    PopUps::ShowPopUp("Etiqueta", Graph(), "USED_ITEM", "A");
    Balloons::ProcessPopUpTimeout();
    EXPECT_TRUE(PopUp()->visible);
}

}  // namespace
}  // namespace wag::test
