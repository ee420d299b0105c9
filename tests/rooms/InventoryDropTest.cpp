// Dropping one inventory item on another in touch play: the box item's flow for the carried
// item runs from its inventory start, and when only the carried item has a flow for the box
// item the roles swap; a box item with an inventory-click flow runs that flow instead.
#include "RoomFixture.h"

namespace wag::test {
namespace {

class InventoryDropTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        Inventario::AddItem(llave);
        Inventario::AddItem(vela);  // the candle in box 0, the key in box 1
    }
    // A flow of `owner` named `trigger` that raises a flag from its inventory start.
    static Friend* InvFlow(Item* owner, const std::string& trigger, const std::string& flag) {
        Friend* f = owner->AddFriend(trigger);
        Task* t = f->AddTask("INV_" + flag, "ACTION", "ADD", Value(), "START_INV");
        t->ActionNames = flag;
        owner->LinkFriends();
        f->PrepareTasks();
        return f;
    }
};

TEST_F(InventoryDropTest, TheBoxItemsFlowForTheCarriedItemRunsFromItsInventoryStart) {
    InvFlow(vela, "LLAVE", "VELA_CON_LLAVE");
    Tap(BoxCentre(1));
    ASSERT_EQ(Inventario::S().ItemDragged, llave);
    Tap(BoxCentre(0));
    UntilIdle();
    EXPECT_TRUE(Has("VELA_CON_LLAVE"));
    EXPECT_EQ(Inventario::S().LastItemDragged, llave);
    EXPECT_EQ(Inventario::S().LastItemTargeted, vela);
    EXPECT_FALSE(Inventario::S().Dragging);
}

TEST_F(InventoryDropTest, OnlyTheCarriedItemHasAFlowForTheBoxItemSoTheRolesSwap) {
    InvFlow(llave, "VELA", "LLAVE_CON_VELA");
    Tap(BoxCentre(1));
    Tap(BoxCentre(0));
    UntilIdle();
    EXPECT_TRUE(Has("LLAVE_CON_VELA"));
    EXPECT_EQ(Inventario::S().LastItemDragged, vela);
    EXPECT_EQ(Inventario::S().LastItemTargeted, llave);
}

TEST_F(InventoryDropTest, ABoxItemWithAnInventoryClickFlowRunsItWhenPressed) {
    InvFlow(vela, "INVENTORY", "MIRA_VELA");
    ASSERT_NE(vela->InventoryFriend, nullptr);
    Tap(BoxCentre(0));
    UntilIdle();
    EXPECT_TRUE(Has("MIRA_VELA"));
    EXPECT_FALSE(Inventario::S().Dragging) << "the item is not picked up";
    // Tapped while another item is selected, it runs the same flow and nothing stays selected.
    Engine::RemoveAction("MIRA_VELA");
    Tap(BoxCentre(1));
    Tap(BoxCentre(0));
    UntilIdle();
    EXPECT_TRUE(Has("MIRA_VELA"));
    EXPECT_FALSE(Inventario::S().Dragging);
}

}  // namespace
}  // namespace wag::test
