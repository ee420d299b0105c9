// Conversation lines in balloons: the side steps by the controlled character's facing, the
// placements of a front-facing character, the line's own side, and the balloon in a panel moved
// off the speaker's art.
#include "PopUpFixture.h"
#include "engine/ClipFields.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

class TalkBalloonTest : public PopUpTest {
protected:
    void SetUp() override {
        PopUpTest::SetUp();
        scene = Engine::AddScene("CUARTO_PRUEBA", root->addChildAt(Clip::create("mcCuartoPrueba"), 0), "");
        ASSERT_NE(scene, nullptr);
        scene->Personaje = speaker->ref();
        Engine::S().curScene = scene;
        Engine::S().DialogTask = &dialog;
        line.AdjustPanelPosition = true;
        line.UsePanel = false;
        PopUps::currentLine = [this] { return &line; };
    }
    void TearDown() override {
        PopUps::currentLine = nullptr;
        PopUpTest::TearDown();
    }
    void Talk(const std::string& fondo) {
        Inventario::HidePopUp("PANEL");
        PopUps::ShowPopUp("¿Quién anda ahí?", Graph(), "TALK", fondo);
    }

    Scene* scene = nullptr;
    Task dialog{"CHARLA", "TALK", "", Value(), nullptr, ""};
    PopUpLine line;
};

TEST_F(TalkBalloonTest, ALineStepsAsideByTheCharactersFacing) {
    // The art spans (279, 199)-(361, 321) with its outline; the balloon first stands centred
    // above it, clear of it, so the step is the balloon's width over 2.5.
    struct Case {
        const char* facing;
        const char* fondo;
        double direction;  // of the step: -1 left, 1 right
    };
    for (const Case& c : {Case{"RIGHT", "A", -1}, Case{"RIGHT", "", 1}, Case{"LEFT", "A", 1}, Case{"LEFT", "", -1}}) {
        ClipFieldsOf(*speaker).Facing = c.facing;
        Talk(c.fondo);
        const Rect b = Box();
        EXPECT_NEAR(b.x, 320 - b.width / 2 + c.direction * b.width / 2.5, 1e-9) << c.facing << " '" << c.fondo << "'";
        EXPECT_NEAR(b.y, 189 - b.height, 1e-9);
    }
}

TEST_F(TalkBalloonTest, AFrontFacingCharactersLineGoesToTheSideThePlacementNames) {
    ClipFieldsOf(*speaker).Facing = "FRONT";
    struct Case {
        const char* placement;
        const char* fondo;
        bool left;
    };
    for (const Case& c : {Case{"CHAR_LEFT", "A", true}, Case{"CHAR_RIGHT", "A", false}, Case{"OTHER_LEFT", "", true},
                          Case{"OTHER_RIGHT", "", false}}) {
        dialog.PopupPlacement = c.placement;
        Talk(c.fondo);
        const Rect b = Box();
        if (c.left)
            EXPECT_NEAR(b.right(), 279 - 20, 1e-9) << c.placement;
        else
            EXPECT_NEAR(b.x, 361 + 20, 1e-9) << c.placement;
        EXPECT_NEAR(b.y + b.height / 2, 260, 1) << c.placement;  // centred on the art, to the pixel
    }
    // A placement for the other kind of speaker leaves the line where it was.
    dialog.PopupPlacement = "OTHER_LEFT";
    Talk("A");
    EXPECT_NEAR(Box().x, 320 - Box().width / 2, 1e-9);
}

TEST_F(TalkBalloonTest, TheLinesOwnSideMovesItByItsWidthOver1Point5AndDown40) {
    line.PopupSide = "RIGHT";
    Talk("");
    Rect b = Box();
    EXPECT_NEAR(b.x, 320 - b.width / 2 + b.width / 1.5, 1e-9);
    EXPECT_NEAR(b.y, 189 - b.height + 40, 1e-9);
    line.PopupSide = "LEFT";
    Talk("");
    b = Box();
    EXPECT_NEAR(b.x, 320 - b.width / 2 - b.width / 1.5, 1e-9);
}

TEST_F(TalkBalloonTest, ABalloonInThePanelThatReachesTheArtMovesAboveIt) {
    root->setProp("TouchPopupLayout", true);
    line.UsePanel = true;
    // The panel spans (220, 110)-(420, 190); its default alignment puts the balloon's bottom at
    // 191.1, into the guard band 10 above the art, so it moves up to 10 above the art.
    Talk("A");
    EXPECT_NEAR(Box().bottom(), 189, 1e-9);
    line.AdjustPanelPosition = false;
    Talk("A");
    EXPECT_NEAR(Box().bottom(), 191.1, 1e-9);
}

}  // namespace
}  // namespace wag::test
