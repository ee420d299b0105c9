// A press on the floor while an item is carried ends the carrying and nothing more: the hero
// does not also walk there, in touch play (a selected item) as in desktop play (a dragged one).
#include "RoomFixture.h"

namespace wag::test {
namespace {

class FloorWhileCarryingTest : public RoomTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        StartRoom(GetParam());
        Engine::S().NoTerrain = true;  // the test room's floor has no walk grid of its own
        floor = Engine::FindItem("TERRENOCUARTOPRUEBA");
        ASSERT_NE(floor, nullptr);
        Friend* walk = floor->AddFriend("MOUSE");
        Flag(walk, "CAMINA");
        walk->PrepareTasks();
        floor->MouseFriend = walk;
    }
    void PressFloor() {
        MoveTo(kFloor);
        PressAt(kFloor);
        ReleaseAt(kFloor);
        UntilIdle();
    }
    Item* floor = nullptr;
};

TEST_P(FloorWhileCarryingTest, ThePressEndsTheCarryingWithoutAWalk) {
    PressFloor();
    ASSERT_TRUE(Has("CAMINA")) << "a press on the floor runs its flow";
    Engine::RemoveAction("CAMINA");

    Inventario::AddItem(llave);
    MoveTo(BoxCentre(0));
    PressAt(BoxCentre(0));
    ReleaseAt(BoxCentre(0));
    ASSERT_TRUE(Inventario::S().Dragging);
    PressFloor();
    EXPECT_FALSE(Inventario::S().Dragging);
    EXPECT_FALSE(Has("CAMINA"));
    EXPECT_TRUE(llave->InInventory);
}

INSTANTIATE_TEST_SUITE_P(Play, FloorWhileCarryingTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Touch" : "Desktop"; });

}  // namespace
}  // namespace wag::test
