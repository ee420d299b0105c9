// What a flow started by using a carried item knows of it, and what the restrictions on drops
// leave alone: the key used on the chest is the item the chest's flow drops from the bar (also
// after a jump into another flow), and a prop closed to drops still takes a plain click.
#include "RoomFixture.h"

namespace wag::test {
namespace {

// Touch play: a tap selects the key in its box, a tap on the chest uses it there.
class KeyOnChestTest : public RoomTest {
protected:
    void TapKeyOnChest(int box) {
        Tap(BoxCentre(box));
        ASSERT_EQ(Inventario::S().ItemDragged, llave);
        Tap(kCofre);
        UntilIdle();
    }
};

struct UsedCase {
    const char* name;
    bool throughJump;
};

void PrintTo(const UsedCase& c, std::ostream* os) { *os << c.name; }

class UsedItemFlowTest : public KeyOnChestTest, public ::testing::WithParamInterface<UsedCase> {};

TEST_P(UsedItemFlowTest, TheChestsFlowForTheKeyDropsTheKeyFromTheBar) {
    Friend* forKey = FlowScheduler::FindFriend(cofre, "LLAVE");
    ASSERT_NE(forKey, nullptr);
    Friend* dropping = forKey;
    if (GetParam().throughJump) {
        dropping = cofre->AddFriend("USA_LLAVE");
        Task* jump = forKey->AddTask("SALTA", "JUMP", "", Value(), "FLAG_LLAVE_EN_COFRE");
        jump->ItemName2 = "COFRE";
        jump->JumpFriendName = "USA_LLAVE";
        jump->JumpTaskName = "SUELTA";
    }
    const char* after = dropping == forKey ? "FLAG_LLAVE_EN_COFRE" : "START";
    dropping->AddTask("SUELTA", "INVENTORY", "USED_ITEM", Value("DROP"), after);
    forKey->PrepareTasks();
    dropping->PrepareTasks();

    Inventario::AddItem(llave);
    Inventario::AddItem(vela);
    ASSERT_NO_FATAL_FAILURE(TapKeyOnChest(1));
    EXPECT_TRUE(Has("LLAVE_EN_COFRE"));
    EXPECT_FALSE(llave->InInventory) << "the key is used up";
    EXPECT_TRUE(llave->Used);
    EXPECT_EQ(Inventario::FindBox(llave), -1);
    EXPECT_TRUE(vela->InInventory);
    EXPECT_FALSE(cofre->Used);
    EXPECT_FALSE(LoggedLine("WARNING!!!!!! DROP TIEM : El item COFRE no esta en el Inventario"));
}

INSTANTIATE_TEST_SUITE_P(Flows, UsedItemFlowTest,
                         ::testing::Values(UsedCase{"InTheFlowItself", false}, UsedCase{"AfterAJump", true}),
                         [](const ::testing::TestParamInfo<UsedCase>& info) { return std::string(info.param.name); });

// Closing the scene's props to drops (all but a list, or a list of them) refuses the key on the
// chest, while a tap on the chest itself still opens it.
struct ClosedCase {
    const char* name;
    bool blocked;
    const char* enabled;
    const char* disabled;
};

void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }

class ClosedToDropsTest : public KeyOnChestTest, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(ClosedToDropsTest, TheKeyIsRefusedButAClickStillRuns) {
    const ClosedCase& c = GetParam();
    Engine::S().SceneDragBlocked = c.blocked;
    Engine::S().EnabledSceneDragItems = c.enabled;
    Engine::S().DisabledSceneDragItems = c.disabled;
    Inventario::AddItem(llave);
    ASSERT_NO_FATAL_FAILURE(TapKeyOnChest(0));
    EXPECT_FALSE(Has("LLAVE_EN_COFRE"));
    EXPECT_FALSE(Inventario::S().Dragging);

    Tap(kCofre);
    UntilIdle();
    EXPECT_TRUE(Has("CLICK_COFRE"));
}

INSTANTIATE_TEST_SUITE_P(Restrictions, ClosedToDropsTest,
                         ::testing::Values(ClosedCase{"AllBlocked", true, "", ""},
                                           ClosedCase{"OthersEnabled", true, "BAUL;PUERTA", ""},
                                           ClosedCase{"ChestDisabled", false, "", "COFRE"}),
                         [](const ::testing::TestParamInfo<ClosedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wag::test
