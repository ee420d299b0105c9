// The menu hit tests under the pointer and the skip-intro button.
#include "WalkFixture.h"

#include "platform/Stage.h"
#include "world/WalkInput.h"

namespace wag::test {
namespace {

class WalkInput : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        stage = std::make_unique<Stage>(200, 100);
        stage->setRoot(root);
    }
    void TearDown() override {
        stage.reset();
        WalkTest::TearDown();
    }
    std::unique_ptr<Stage> stage;
};

TEST_F(WalkInput, MenusAreHitByTheirShapeUnderThePointer) {
    Box(*root, "mcMenuScene", 100, 0, 40, 40);
    Box(*root, "mcMenuInv", 0, 60, 40, 40);
    struct Case {
        double x, y;
        bool scene, inventory;
    } cases[] = {{120, 20, true, false}, {20, 80, false, true}, {60, 50, false, false}};
    for (const Case& k : cases) {
        stage->mouseMove(k.x, k.y);
        EXPECT_EQ(IsMouseOverMenuScene(), k.scene) << k.x << "," << k.y;
        EXPECT_EQ(IsMouseOverMenuInv(), k.inventory) << k.x << "," << k.y;
    }
}

TEST_F(WalkInput, SkippingTheIntroStopsEveryFlowAndStartsTheOneAfterIt) {
    MakeRoom("CUARTO_TEST");
    Item* hero = Character("LANKO", 10.5, 12.5);
    static const SymbolDef headSymbol = CharacterSymbol(false);  // clips keep their symbol
    Clip* head = hero->Movie->addChild(Clip::fromSymbol(headSymbol, "mcCabeza"));
    hero->NormalExpresion = "Sentado";  // a label the test head has
    Clip* button = Box(*root, "mcSkipIntroText", 0, 0, 10, 10);
    Clip* version = Box(*root, "txtVersion", 0, 0, 10, 10);
    version->visible = false;

    ShowSkipIntro();
    EXPECT_TRUE(button->visible);
    EXPECT_TRUE(E().SkipIntroVisible);
    EXPECT_FALSE(E().ProcessScoreTimer) << "the score timer stops while the intro plays";

    Task* intro = WalkFlow("INTRO", "MOUSE");
    Click(66.5, 12.5);
    Start(intro);
    ASSERT_TRUE(Record(hero).swWalking);
    Friend* after = floor->AddFriend("SKIP_INTRO");
    after->AddTask("DESPUES", "DUMMY", "", Value(), "START");
    after->PrepareTasks();
    E().PendingFriend = after;
    E().CharacterAlwaysForward = true;

    Event click;
    OnSkipIntroClick(click);
    EXPECT_FALSE(button->visible);
    EXPECT_TRUE(version->visible);
    EXPECT_TRUE(E().ProcessScoreTimer);
    EXPECT_FALSE(E().CharacterAlwaysForward);
    EXPECT_EQ(head->currentLabel(), "Sentado");
    EXPECT_FALSE(Record(hero).swWalking) << "stopping every flow stops the walk";
    EXPECT_TRUE(LoggedPart("Se inicia el flujo: SKIP_INTRO"));
}

}  // namespace
}  // namespace wag::test
