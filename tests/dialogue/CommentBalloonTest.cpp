// The balloon of a comment task: its reading time, its speaker's background kind and shape, its
// alignment, and its place on the stage, shown through ShowPopUp.
#include "PopUpFixture.h"
#include "dialogue/Balloons.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

class CommentBalloonTest : public PopUpTest {
protected:
    void SetUp() override {
        PopUpTest::SetUp();
        scene = Engine::AddScene("CUARTO_PRUEBA", root->addChildAt(Clip::create("mcCuartoPrueba"), 0), "");
        ASSERT_NE(scene, nullptr);
        scene->CurCharacterItem = ghost.get();
        Engine::S().curScene = scene;
    }
    Scene* scene = nullptr;
    // The controlled character's comment.
    Task& Comment(const std::string& text) {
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
    for (const Case& c : {Case{twenty, 0, 68}, Case{twenty, 1, 78}, Case{twenty, 2, 94}, Case{"Hola!", 0, 55},
                          Case{russian, 1, 78}, Case{"", 1, 50}}) {
        Engine::S().TextSpeed = c.speed;
        EXPECT_EQ(Balloons::GetPopUpDuration(c.text), c.frames) << "'" << c.text << "' at speed " << c.speed;
    }
}

TEST_F(CommentBalloonTest, TheTasksBackgroundKindReplacesTheSpeakersAndOnlyOwnWordsAreRounded) {
    struct Case {
        std::optional<std::string> background;
        const char* fondo;
        bool rounded;
    };
    for (const Case& c : {Case{std::nullopt, "A", true}, Case{"", "", false}, Case{"B", "B", false}}) {
        Inventario::HidePopUp("PANEL");
        Task& t = Comment("Tengo hambre.");
        t.PopupBackground = c.background;
        Balloons::ShowPanel(t);
        const EngineState& e = Engine::S();
        EXPECT_EQ(e.mcPopUp_fondo.toString(), c.fondo);
        EXPECT_EQ(e.mcPopUp_rounded.toBool(), c.rounded) << c.fondo;
        EXPECT_EQ(e.PanelTask, &t);
        EXPECT_EQ(e.curDelay, Balloons::GetPopUpDuration("Tengo hambre."));
    }
}

TEST_F(CommentBalloonTest, TheTasksAlignmentComesBeforeItsSpeakersInsideThePanel) {
    root->setProp("TouchPopupLayout", true);
    ghost->PanelAligment = "TOP;LEFT";
    Balloons::ShowPanel(Comment("Arriba a la izquierda."));
    // The panel spans (220, 110)-(420, 190).
    EXPECT_DOUBLE_EQ(Box().x, 220);
    EXPECT_NEAR(Box().y, 111.1, 1e-9);

    Inventario::HidePopUp("PANEL");
    Task& t = Comment("Abajo a la derecha.");
    t.PanelAligment = "BOTTOM;RIGHT";
    Balloons::ShowPanel(t);
    EXPECT_NEAR(Box().right(), 420, 1e-9);
    EXPECT_NEAR(Box().bottom(), 191.1, 1e-9);
}

TEST_F(CommentBalloonTest, ACommentAtTheStageEdgeStaysOnTheStage) {
    speaker->x = 600;
    Balloons::ShowPanel(Comment("Estoy en el borde de la pantalla y no me caigo."));
    EXPECT_TRUE(PopUp()->visible);
    EXPECT_NEAR(Box().right(), 630, 1e-9);
    EXPECT_EQ(Engine::S().mcPopUp_x.toNumber(), PopUp()->x);
}

TEST_F(CommentBalloonTest, AnEmptyCommentShowsNothingButHoldsItsSlotForNoTime) {
    Task& t = Comment("");
    Balloons::ShowPanel(t);
    EXPECT_FALSE(PopUp()->visible);
    EXPECT_EQ(Engine::S().PanelTask, &t);
    EXPECT_EQ(Engine::S().curDelay, 0);
}

}  // namespace
}  // namespace wag::test
