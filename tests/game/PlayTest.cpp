// The test document played through the game assembly: the loader, a click flow, a walk, the
// inventory and a faded change of scene, with nothing injected.
#include "GameFixture.h"

namespace wag::test {
namespace {

// Any missing link in the chain (no root, no balloon clip, no text field) gives an empty string.
// Visibility is not checked, so the text of a hidden balloon is returned too.
std::string PopUpText() {
    Clip* p = Main::Root() ? Main::Root()->getChildByName("mcPopUp") : nullptr;
    Clip* t = p ? p->getChildByName("txtPopUp") : nullptr;
    return t && t->textField() ? t->textField()->text : std::string();
}

TEST_F(GameTest, PlayStartsInTheStartCharactersRoomWithItsHeroControlled) {
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->Name, "CUARTO_PRUEBA");
    EXPECT_EQ(Engine::S().StartSceneName, "CUARTO_PRUEBA");
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Hero()->parent(), Current()->Movie.get());
    EXPECT_TRUE(Hero()->visible);
    EXPECT_EQ(Current()->CurCharacterItem, Find("WAGBERT_PRUEBA"));
    EXPECT_FALSE(Engine::S().MouseBlocked);
    EXPECT_FALSE(LoggedPart("FATAL ERROR")) << Dump();
}

TEST_F(GameTest, AClickOnTheFloorWalksTheHeroThereOneCellAStep) {
    const double startX = Hero()->x;
    Tap(kHallFloor);
    const double first = Hero()->x;
    EXPECT_GT(first, startX);
    Frames();
    // The tap itself already moved the hero one step, so the distance is measured from there over
    // a single further frame.
    EXPECT_NEAR(Hero()->x - first, 7, 0.6) << "one cell of 7 units per game step";
    ASSERT_TRUE(UntilIdle());
    // The 4 units allowed sideways are just over half of a 7-unit cell, so the hero may stop on
    // the cell nearest to the tapped point.
    EXPECT_NEAR(Hero()->x, kHallFloor.x, 4);
    EXPECT_NEAR(Hero()->y, kHallFloor.y, 3);
}

TEST_F(GameTest, TheChestsClickFlowWalksThereOpensItAndPutsTheKeyInTheShownInventory) {
    Tap(kChest);
    ASSERT_TRUE(UntilIdle());
    Item* chest = Find("COFRE");
    Clip* target = chest->Movie->getChildByName("mcTarget");
    // The target's origin is turned into stage coordinates and compared with the hero's own x and
    // y, which agrees only while the room's clip is neither moved nor scaled.
    const Point stand = target->localToGlobal({0, 0});
    EXPECT_NEAR(Hero()->x, stand.x, 4) << "the hero walked to the chest's target point";
    EXPECT_NEAR(Hero()->y, stand.y, 3);
    EXPECT_EQ(chest->Movie->getChildByName("mcGraph")->currentLabel(), "Abierto");
    Item* key = Find("LLAVE");
    EXPECT_TRUE(key->InInventory);
    EXPECT_TRUE(Inventario::S().Visible);
    EXPECT_EQ(Inventario::BoxFields(0)->BoxItem, key);
    EXPECT_TRUE(Has("COFRE_ABIERTO"));

    // Once open, the chest's flow takes the other branch.
    Tap(kChest);
    ASSERT_TRUE(UntilIdle());
    // Still one item: the second run of the flow must not add the key again.
    EXPECT_EQ(Inventario::S().nItems, 1);
    EXPECT_TRUE(LoggedPart("Empieza la tarea:  VACIO"));
}

TEST_F(GameTest, TheKeyTakenFromTheBarAndTappedOnTheDoorRunsTheDoorsFlowForTheKey) {
    // The first tap goes without the key, so the success further down can only come from carrying
    // it.
    Tap(kDoor);
    ASSERT_TRUE(UntilIdle());
    EXPECT_FALSE(Has("PUERTA_ABIERTA")) << "locked without the key";
    EXPECT_EQ(Current()->Name, "CUARTO_PRUEBA");

    Tap(kChest);
    ASSERT_TRUE(UntilIdle());
    Tap(BoxCentre(0));
    // The tap on the box leaves the key held as the dragged item, and the next tap on the door
    // uses it.
    EXPECT_EQ(Inventario::S().ItemDragged, Find("LLAVE"));
    Tap(kDoor);
    ASSERT_TRUE(UntilIdle());
    EXPECT_TRUE(Has("PUERTA_ABIERTA"));
    EXPECT_FALSE(Find("LLAVE")->InInventory) << "the flow dropped the key";
    EXPECT_EQ(Inventario::BoxFields(0)->BoxItem, nullptr);
    EXPECT_EQ(Find("PUERTA")->Movie->getChildByName("mcGraph")->currentLabel(), "Abierta");
}

TEST_F(GameTest, TheOpenDoorLeadsToTheYardByACrossFadeThatEndsFullyShown) {
    // Setting the action directly spares this test the chest and the key.
    Engine::AddAction("PUERTA_ABIERTA");
    Scene* hall = Current();
    Scene* yard = Engine::FindScene("CUARTO_PATIO");
    Tap(kDoor);
    ASSERT_TRUE(Until([] { return Engine::S().SceneChangeTask != nullptr; }));
    std::vector<double> yardAlpha;
    // The limit of 100 samples keeps a fade that never finishes from hanging the test.
    while (Engine::S().SceneChangeTask && yardAlpha.size() < 100) {
        yardAlpha.push_back(yard->Movie->alpha);
        Frames();
    }
    ASSERT_GE(yardAlpha.size(), 3u) << "a cross-fade takes several frames";
    int between = 0;
    // Each comparison adds 0 or 1. Samples of 0, 0.5 and 1 would give 1, so a room that just
    // switches from hidden to shown counts none.
    for (double a : yardAlpha) between += a > 0.01 && a < 0.99;
    EXPECT_GT(between, 0) << "the yard fades in";
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Current(), yard);
    EXPECT_TRUE(yard->Movie->visible);
    EXPECT_DOUBLE_EQ(yard->Movie->alpha, 1) << "the new room ends fully shown";
    EXPECT_FALSE(hall->Movie->visible);
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Hero()->parent(), yard->Movie.get()) << "the hero came along";

    // And back in through the yard's door.
    Tap(kYardDoor);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Current(), hall);
    // This room was faded out on the way to the yard, so its alpha has to be brought back to 1.
    EXPECT_DOUBLE_EQ(hall->Movie->alpha, 1);
}

TEST_F(GameTest, TheLanguageOfTheCommandLineChoosesTheShownTexts) {
    struct Case {
        std::string lang;
        std::string shown;
    };
    const Case cases[] = {{"", "Está cerrada con llave"}, {"English", "It is locked"}, {"Ruso", "Она заперта"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Start(c.lang);
        Tap(kDoor);
        ASSERT_TRUE(Until([] { return LoggedPart("Empieza la tarea:  CERRADA"); }));
        // The log line marks the start of the task; one more frame is played before the balloon is
        // read.
        Frames();
        EXPECT_EQ(PopUpText(), c.shown);
    }
}

}  // namespace
}  // namespace wag::test
