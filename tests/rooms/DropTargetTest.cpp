// What a carried inventory item is dropped on, in desktop play (the item follows the pointer):
// the nearest of the scene targets under it, a scene target before an inventory target found
// later, the drop permissions, the topmost item when the room handles drops without a flow, items
// that may not be picked up, and the repeat tracker that counts the failed tries.
#include <functional>
#include <ostream>

#include "RoomFixture.h"
#include "fixtures/LogLines.h"
#include "world/Comments.h"

namespace wag::test {
namespace {

class DropTargetTest : public RoomTest {
protected:
    void SetUp() override { StartRoom(false); }

    // A flow of `owner` for the item `trigger` that raises a flag, linked like the room's own.
    static void FlowFor(Item* owner, const std::string& trigger, const std::string& flag) {
        Friend* f = owner->AddFriend(trigger);
        Flag(f, flag);
        owner->LinkFriends();
        f->PrepareTasks();
    }
    // Picks the item of a box up and carries it to a spot (the cursor step searches targets).
    void CarryTo(int box, Spot to) {
        MoveTo(BoxCentre(box));
        PressAt(BoxCentre(box));
        ReleaseAt(BoxCentre(box));
        ASSERT_TRUE(Inventario::S().Dragging) << "box " << box;
        MoveTo(to);
    }
    void DropAt(Spot p) {
        PressAt(p);
        ReleaseAt(p);
        UntilIdle();
    }
};

struct NearestCase {
    Spot at;
    const char* target;
    const char* flag;
};

void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.target << " at " << c.at.x << "," << c.at.y; }

class NearestTargetTest : public DropTargetTest, public ::testing::WithParamInterface<NearestCase> {};

// The chest and the trunk both lie under the key; the one whose drag zone origin lies nearer the
// key's (lifted 10 units above the pointer) wins, whichever comes first in the key's list of
// targets.
TEST_P(NearestTargetTest, TheNearerOfTwoSceneTargetsTakesTheDrop) {
    const NearestCase& c = GetParam();
    FlowFor(baul, "LLAVE", "LLAVE_EN_BAUL");
    Inventario::AddItem(llave);
    CarryTo(0, c.at);
    ASSERT_NE(Inventario::S().CurTargetItem, nullptr);
    EXPECT_EQ(Inventario::S().CurTargetItem->ID, c.target);
    DropAt(c.at);
    EXPECT_TRUE(Has(c.flag));
    EXPECT_EQ(Has("LLAVE_EN_COFRE") + Has("LLAVE_EN_BAUL"), 1);
}

INSTANTIATE_TEST_SUITE_P(Spots, NearestTargetTest,
                         ::testing::Values(NearestCase{{222, 385}, "COFRE", "LLAVE_EN_COFRE"},
                                           NearestCase{{240, 385}, "BAUL", "LLAVE_EN_BAUL"},
                                           // Equally near: the earlier target of the key's list.
                                           NearestCase{{235, 385}, "COFRE", "LLAVE_EN_COFRE"}));

TEST_F(DropTargetTest, ASceneTargetEarlierInTheListWinsOverAnInventoryTargetHitLater) {
    FlowFor(baul, "LLAVE", "LLAVE_EN_BAUL");
    FlowFor(vela, "LLAVE", "LLAVE_EN_VELA");
    Inventario::AddItem(vela);
    Inventario::AddItem(llave);  // the key in box 0, the candle in box 1
    // The trunk drawn over the candle's box: both lie under the key there.
    baul->Movie->x = BoxCentre(1).x;
    baul->Movie->y = BoxCentre(1).y;
    CarryTo(0, BoxCentre(1));
    EXPECT_EQ(Inventario::S().BoxHit, 1) << "the candle's box is under the key";
    EXPECT_EQ(Inventario::S().CurTargetItem, baul);
    DropAt(BoxCentre(1));
    EXPECT_TRUE(Has("LLAVE_EN_BAUL"));
    EXPECT_FALSE(Has("LLAVE_EN_VELA"));
}

struct DropRuleCase {
    const char* why;
    bool targetInInventory;
    std::function<void(EngineState&, Item&)> set;
    bool allowed;
    const char* logged;  // "" for none
};

void PrintTo(const DropRuleCase& c, std::ostream* os) { *os << c.why; }

class DropRuleTest : public DropTargetTest, public ::testing::WithParamInterface<DropRuleCase> {};

TEST_P(DropRuleTest, TheBlockOfTheTargetsSideAndItsListsDecide) {
    const DropRuleCase& c = GetParam();
    if (c.targetInInventory) Inventario::AddItem(cofre);
    ASSERT_EQ(cofre->InInventory, c.targetInInventory);
    c.set(Engine::S(), *cofre);
    EXPECT_EQ(Inventario::CanDropOn(cofre), c.allowed) << c.why;
    if (*c.logged) { EXPECT_EQ(CountLoggedLines(c.logged), 1) << c.why; }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DropRuleTest,
    ::testing::Values(
        DropRuleCase{"nothing set", false, [](EngineState&, Item&) {}, true, ""},
        DropRuleCase{"scene block, listed", false,
                     [](EngineState& e, Item&) {
                         e.SceneDragBlocked = true;
                         e.EnabledSceneDragItems = "BAUL;COFRE";
                     },
                     true, ""},
        DropRuleCase{"scene block, only a longer ID listed", false,
                     [](EngineState& e, Item&) {
                         e.SceneDragBlocked = true;
                         e.EnabledSceneDragItems = "COFRES";
                     },
                     false, ""},
        DropRuleCase{"the inventory's block leaves scene targets alone", false,
                     [](EngineState& e, Item&) { e.InventoryDragBlocked = true; }, true, ""},
        DropRuleCase{"scene target disabled", false,
                     [](EngineState& e, Item&) { e.DisabledSceneDragItems = "COFRE"; }, false, ""},
        DropRuleCase{"scene target's mouse blocked", false, [](EngineState&, Item& i) { i.MouseBlocked = true; },
                     false, "El item :COFRE tiene el mouse bloqueado... no hacemos caso al drop en escena"},
        DropRuleCase{"inventory block, listed", true,
                     [](EngineState& e, Item&) {
                         e.InventoryDragBlocked = true;
                         e.EnabledInventoryDragItems = "COFRE";
                     },
                     true, ""},
        DropRuleCase{"inventory block, not listed", true,
                     [](EngineState& e, Item&) { e.InventoryDragBlocked = true; }, false, ""},
        DropRuleCase{"the scene's lists leave inventory targets alone", true,
                     [](EngineState& e, Item&) {
                         e.SceneDragBlocked = true;
                         e.DisabledSceneDragItems = "COFRE";
                     },
                     true, ""},
        DropRuleCase{"inventory target disabled", true,
                     [](EngineState& e, Item&) { e.DisabledInventoryDragItems = "VELA;COFRE"; }, false, ""},
        DropRuleCase{"inventory target's mouse blocked", true, [](EngineState&, Item& i) { i.MouseBlocked = true; },
                     false, "El item :COFRE tiene el mouse bloqueado... no hacemos caso al drop en inventario"}));

TEST_F(DropTargetTest, ADropOnATargetThatRefusesItRunsNothing) {
    Engine::S().DisabledSceneDragItems = "COFRE";
    Inventario::AddItem(llave);
    CarryTo(0, kCofre);
    ASSERT_EQ(Inventario::S().CurTargetItem, cofre);
    DropAt(kCofre);
    EXPECT_FALSE(Has("LLAVE_EN_COFRE"));
    EXPECT_FALSE(Inventario::S().Dragging);
}

TEST_F(DropTargetTest, ItemsListedAsNotDraggableStayInTheirBoxes) {
    Engine::S().NotDraggableItems = "LLAVES;VELA";
    Inventario::AddItem(llave);
    Inventario::AddItem(vela);  // the candle in box 0, the key in box 1
    MoveTo(BoxCentre(0));
    PressAt(BoxCentre(0));
    ReleaseAt(BoxCentre(0));
    EXPECT_FALSE(Inventario::S().Dragging);
    CarryTo(1, BoxCentre(1));
    EXPECT_EQ(Inventario::S().ItemDragged, llave) << "a list entry matches whole IDs only";
}

// With the room handling drops without a flow, the drop goes to the item under the carried one
// that lies highest in the room, whatever the order of the room's items.
class NoFlowDropTest : public DropTargetTest {
protected:
    void SetUp() override {
        DropTargetTest::SetUp();
        Engine::S().StateMode = true;
        Friend* f = scene->MouseItem->AddFriend("NOFRIEND_HANDLE");
        Flag(f, "SIN_AMIGO");
        f->PrepareTasks();
        handler = f;
        Inventario::AddItem(vela);  // nothing has a flow for the candle
    }
    Friend* handler = nullptr;
};

TEST_F(NoFlowDropTest, TheTopmostItemUnderTheCarriedOneGetsTheRoomsHandler) {
    for (bool chestOnTop : {false, true}) {
        SCOPED_TRACE(chestOnTop ? "chest on top" : "trunk on top");
        Clip* room = scene->Movie.get();
        if (chestOnTop) room->setChildIndex(cofre->Movie.get(), room->numChildren() - 1);
        Engine::RemoveAction("SIN_AMIGO");
        CarryTo(0, kBaulOverCofre);
        EXPECT_EQ(Inventario::S().CurTargetItem, nullptr) << "no flow for the candle anywhere";
        DropAt(kBaulOverCofre);
        EXPECT_TRUE(Has("SIN_AMIGO"));
        EXPECT_EQ(handler->TargetItem, chestOnTop ? cofre : baul);
    }
}

// The tracker counts each failed drop; a fail pool stays blank until the fourth, and a pool for
// repeated tries speaks when the same pair failed again; a drop that finds its flow starts over.
TEST_F(NoFlowDropTest, FailedDropsAreCountedAndTheFailPoolSpeaksOnTheFourth) {
    EngineState& e = Engine::S();
    e.CounterStateMode = true;
    CommentGroup* fails = CommentPools::GetCommentGroup("FALLA");
    fails->IsFailGroup = true;
    fails->RepeatGroup = "REPITE";
    fails->AddComment("No sirve");
    CommentPools::GetCommentGroup("REPITE")->AddComment("Otra vez no");

    const Spot trunk{260, 400};
    std::vector<std::string> said;
    for (int k = 1; k <= 4; ++k) {
        CarryTo(0, trunk);
        DropAt(trunk);
        EXPECT_EQ(e.Repeats.FailCount, k);
        EXPECT_EQ(e.Repeats.RepeatCount, k - 1) << "the same pair again";
        const Message* m = fails->NextComment();
        said.push_back(m ? m->Text : "<none>");
    }
    EXPECT_EQ(said, (std::vector<std::string>{"", "", "", "Otra vez no"}));

    Inventario::AddItem(llave);  // box 0 now; the candle in box 1
    CarryTo(1, trunk);
    DropAt(trunk);
    ASSERT_GE(e.Repeats.FailCount, 1);
    CarryTo(0, kCofre);
    DropAt(kCofre);
    ASSERT_TRUE(Has("LLAVE_EN_COFRE"));
    EXPECT_EQ(e.Repeats.FailCount, 0);
    EXPECT_EQ(e.Repeats.RepeatCount, 0);
}

}  // namespace
}  // namespace wag::test
