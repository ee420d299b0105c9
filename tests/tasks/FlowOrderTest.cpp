// The order in which a flow's tasks start and the pass in which the flow ends: parents (all of
// them), finish parents (any one), manual tasks, list order within a pass, end waits, the
// launcher, and tasks finished between passes as a clip's cue frame does.
#include <functional>
#include <map>

#include "FlowFixture.h"

namespace wag {
namespace {

using test::FlowTest;

struct TaskSpec {
    const char* id;
    const char* type;
    const char* after;  // predecessor: a task ID, "START" (the start task), or "" (manual)
    std::vector<std::string> parents = {};
    std::vector<std::string> finishParents = {};
    std::function<void(Task&)> setup = {};
};

struct OrderCase {
    const char* name;
    std::vector<TaskSpec> tasks;
    // Cue tasks finished just before the pass of that number (as a clip script between frames).
    std::map<std::string, int> cueBeforePass;
    // The pass in which each task starts: 0 at the flow's start, -1 never.
    std::map<std::string, int> startsInPass;
    int endsInPass;  // -1: still running after the last pass
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

constexpr int kPasses = 12;

class LaunchOrder : public FlowTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LaunchOrder, TasksStartAndTheFlowEndsInTheExpectedPasses) {
    const OrderCase& c = GetParam();
    for (const TaskSpec& s : c.tasks) {
        Task* t = flow->AddTask(s.id, s.type, "", Value(""), s.after);
        for (const auto& p : s.parents) t->AddParent(p);
        for (const auto& p : s.finishParents) t->AddFinishParent(p);
        if (s.setup) s.setup(*t);
    }
    Prepare();

    FlowScheduler::InitTasks(flow);
    int endedIn = Running(flow) ? -1 : 0;
    for (int pass = 1; pass <= kPasses && endedIn < 0; ++pass) {
        for (const auto& [id, when] : c.cueBeforePass)
            if (when == pass) flow->FindTask(id)->Finish();
        Pass();
        if (!Running(flow)) endedIn = pass;
    }

    for (const auto& [id, pass] : c.startsInPass) {
        const Task* t = flow->FindTask(id);
        EXPECT_EQ(t->StartFrame, pass) << "task " << id;
    }
    EXPECT_EQ(endedIn, c.endsInPass);
    if (endedIn > 0) {
        EXPECT_EQ(E().curFlowFriend, nullptr);
        EXPECT_FALSE(E().MouseBlocked);
        EXPECT_EQ(flow->conFinalizado, 2);
    }
}

auto EndWait(int frames) {
    return [frames](Task& t) { t.WaitFramesAtEnd = frames; };
}

INSTANTIATE_TEST_SUITE_P(
    Flows, LaunchOrder,
    ::testing::Values(
        OrderCase{"ChildrenLaterInTheListStartInTheSamePass",
                  {{"INICIO", "DUMMY", "START"}, {"A", "DUMMY", "INICIO"}, {"B", "DUMMY", "A"}},
                  {},
                  {{"INICIO", 0}, {"A", 1}, {"B", 1}},
                  2},
        OrderCase{"ChildrenEarlierInTheListStartInTheNextPass",
                  {{"INICIO", "DUMMY", "START"}, {"B", "DUMMY", "A"}, {"A", "DUMMY", "INICIO"}},
                  {},
                  {{"A", 1}, {"B", 2}},
                  // B starts and ends inside pass 2, so nothing was busy at either end check.
                  2},
        OrderCase{"AllParentsMustFinish",
                  {{"INICIO", "DUMMY", "START"},
                   {"W1", "TEST_CUE", "INICIO"},
                   {"W2", "TEST_CUE", "INICIO"},
                   {"J", "DUMMY", "W1", {"W2"}}},
                  {{"W1", 2}, {"W2", 4}},
                  {{"W1", 1}, {"W2", 1}, {"J", 4}},
                  5},
        OrderCase{"OneFinishParentIsEnoughWhateverTheParents",
                  {{"INICIO", "DUMMY", "START"},
                   {"W1", "TEST_CUE", "INICIO"},
                   {"W2", "TEST_CUE", "INICIO"},
                   {"J", "DUMMY", "W2", {}, {"W1"}}},
                  {{"W1", 2}, {"W2", 5}},
                  {{"J", 2}},
                  6},
        OrderCase{"AManualTaskIsNeverLaunchedByThePass",
                  {{"INICIO", "DUMMY", "START"}, {"M", "DUMMY", ""}},
                  {},
                  {{"M", -1}},
                  2},
        OrderCase{"AManualTaskWithAFinishParentIsLaunched",
                  {{"INICIO", "DUMMY", "START"}, {"M", "DUMMY", "", {}, {"INICIO"}}},
                  {},
                  {{"M", 1}},
                  2},
        OrderCase{"AFinishParentThatWasNeverDefinedKeepsTheTaskWaiting",
                  {{"INICIO", "DUMMY", "START"}, {"M", "DUMMY", "", {}, {"NO_EXISTE"}}},
                  {},
                  {{"M", -1}},
                  2},
        OrderCase{"AParentThatDoesNotExistNeverLetsTheTaskStart",
                  {{"INICIO", "DUMMY", "START"}, {"J", "DUMMY", "INICIO", {"NO_EXISTE"}}},
                  {},
                  {{"J", -1}},
                  2},
        OrderCase{"ALastTaskFinishedBetweenPassesEndsTheFlowOnePassLater",
                  {{"INICIO", "TEST_CUE", "START"}},
                  {{"INICIO", 3}},
                  {{"INICIO", 0}},
                  4},
        OrderCase{"AWaitingTaskKeepsTheFlowRunning",
                  {{"INICIO", "DUMMY", "START"}, {"W", "TEST_CUE", "INICIO"}},
                  {},
                  {{"W", 1}},
                  -1},
        OrderCase{"AnEndWaitOfNFramesReleasesTheChildrenNPlusOnePassesLater",
                  {{"INICIO", "DUMMY", "START", {}, {}, EndWait(3)}, {"A", "DUMMY", "INICIO"}},
                  {},
                  {{"INICIO", 0}, {"A", 4}},
                  5},
        OrderCase{"TheLauncherStartsItsChildrenAtOnceWhateverTheirOtherParents",
                  {{"INICIO", "DUMMY", "START"},
                   {"W", "TEST_CUE", "INICIO"},
                   {"L", "LUNCHER", "INICIO"},
                   {"C1", "DUMMY", "L", {"W"}},
                   {"C2", "TEST_CUE", "L"}},
                  {{"W", 3}, {"C2", 3}},
                  {{"L", 1}, {"C1", 1}, {"C2", 1}},
                  4}),
    [](const auto& info) { return std::string(info.param.name); });

// Tasks whose walk grid is refreshed after their end: the states the task goes through, pass by
// pass, and whether the end-of-task pointer flags were applied.
struct TerrainCase {
    const char* name;
    const char* type;
    bool waitUntilFinish;
    int endWait;
    int finishBeforePass;  // 0: the kind finishes when it starts
    std::vector<int> statesAfterPass;  // from pass 1
};

void PrintTo(const TerrainCase& c, std::ostream* os) { *os << c.name; }

class TerrainStates : public FlowTest, public ::testing::WithParamInterface<TerrainCase> {};

TEST_P(TerrainStates, TheTaskGoesThroughTheRefreshStatesPassByPass) {
    const TerrainCase& c = GetParam();
    int refreshed = 0;
    FlowHooks::refreshTerrainUnder = [&](Task&) { ++refreshed; };
    flow->AddTask("INICIO", "DUMMY", "", Value(""), "START");
    Task* t = flow->AddTask("T", c.type, "", Value(""), "INICIO");
    t->pRefreshTerrain = true;
    t->WaitTerrainUntilFinish = c.waitUntilFinish;
    t->WaitFramesAtEnd = c.endWait;
    t->UnblockMouseOnFinish = true;
    Prepare();
    FlowScheduler::InitTasks(flow);
    E().MouseBlocked = true;

    std::vector<int> states;
    for (int pass = 1; pass <= static_cast<int>(c.statesAfterPass.size()); ++pass) {
        if (pass == c.finishBeforePass) t->Finish();
        Pass();
        states.push_back(t->State);
    }
    EXPECT_EQ(states, c.statesAfterPass);
    EXPECT_EQ(refreshed, 1);
    // A task that ends through the refresh without an end wait skips the end-of-task flags.
    EXPECT_EQ(E().MouseBlocked, c.endWait == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, TerrainStates,
    ::testing::Values(
        // Finishes at once (3, then 1 in Finish), then 2 and 3 over the next two passes.
        TerrainCase{"OneStepKind", "DUMMY", false, 0, 0, {1, 2, 3}},
        // A walk: waits in 1 until its end, 20 at the end, then 2 and 3.
        TerrainCase{"WaitsForItsEnd", "TEST_CUE", true, 0, 3, {1, 1, 2, 3}},
        // The refresh happens while the task still runs when it does not wait for its end.
        TerrainCase{"RefreshesWhileRunning", "TEST_CUE", false, 0, 0, {1, 2, 3}},
        // The end sets 20 over the end wait; after the refresh comes the wait, then the second Finish.
        TerrainCase{"ThenTheEndWait", "TEST_CUE", true, 1, 2, {1, 2, 4, 4, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wag
