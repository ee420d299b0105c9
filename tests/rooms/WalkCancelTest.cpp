// A press on an inventory box during a walk to a clicked point: the walk is given up (and the
// item picked up) when its flow allows it, otherwise the press is ignored.
#include "RoomFixture.h"

namespace wag::test {
namespace {

// Builds a floor flow by hand in a chosen state, makes it the current one and taps the box holding
// the key. The case table varies the walk's state and stop permission, a running decision and a
// finished task. Cancelling shows in three places that must agree: no current flow, the key
// selected, and no refusal in the log.
struct CancelCase {
    const char* name;
    int walkState;
    int canStop;  // -1 unset, 0 not allowed, 1 allowed
    bool decideRunning, taskDone;
    bool cancelled;
};

class WalkCancelTest : public RoomTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(WalkCancelTest, APressOnABoxDuringAWalkToAClickedPoint) {
    const CancelCase& c = GetParam();
    Inventario::AddItem(llave);
    Item* floor = Engine::FindItem("TERRENOCUARTOPRUEBA");
    ASSERT_NE(floor, nullptr);
    Friend* walkFlow = floor->AddFriend("MOUSE");
    Task* walk = walkFlow->AddTask("CAMINA", "WALK", "MOUSE", Value(), "START");
    Task* decide = walkFlow->AddTask("DECIDE", "DECIDE", "", Value(), "");
    Task* said = walkFlow->AddTask("DICE", "ACTION", "ADD", Value(), "");
    walkFlow->TargetItem = floor;
    // States are written directly instead of running the flow, so the tap meets exactly the
    // combination in the case. With -1, SetCanStop is not called and the walk keeps its unset
    // permission.
    walk->State = c.walkState;
    if (c.canStop >= 0) walk->SetCanStop(c.canStop == 1);
    decide->State = c.decideRunning ? TASK_STARTED : TASK_WAITING;
    said->State = c.taskDone ? TASK_FINISHED : TASK_WAITING;
    Engine::S().curFlowFriend = walkFlow;
    walkFlow->State = 1;

    Tap(BoxCentre(0));
    EXPECT_EQ(Engine::S().curFlowFriend == nullptr, c.cancelled);
    EXPECT_EQ(Inventario::S().ItemDragged == llave, c.cancelled);
    EXPECT_EQ(LoggedLine("Sale de CancelCurrentMouseWalkIfPossible"), !c.cancelled);
}

// An unset permission lets a started walk be cancelled only while no decision runs and no other
// task has finished. An explicit permission overrides this both ways: 0 refuses a plain walk, and
// 1 allows cancelling during a decision.
INSTANTIATE_TEST_SUITE_P(
    Flows, WalkCancelTest,
    ::testing::Values(CancelCase{"PlainWalk", TASK_STARTED, -1, false, false, true},
                      CancelCase{"WalkMayNotStop", TASK_STARTED, 0, false, false, false},
                      CancelCase{"WalkMayStopWhileDeciding", TASK_STARTED, 1, true, false, true},
                      CancelCase{"Deciding", TASK_STARTED, -1, true, false, false},
                      CancelCase{"AnotherTaskDone", TASK_STARTED, -1, false, true, false},
                      CancelCase{"WalkNotStarted", TASK_WAITING, -1, false, false, false}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// The current flow here is not a walk to a clicked point, so it must survive the tap and the key
// must stay in its box.
TEST_F(RoomTest, APressOnABoxDuringAnyOtherMainFlowIsIgnored) {
    Inventario::AddItem(llave);
    StartFlow(ItemTask(baul, "GOTOANDPLAY", "PUERTA", "Dispara2", "WAIT"));
    Tap(BoxCentre(0));
    EXPECT_FALSE(Inventario::S().Dragging);
    EXPECT_NE(Engine::S().curFlowFriend, nullptr);
}

}  // namespace
}  // namespace wag::test
