// A click on the floor walks the controlled character one cell per game step, choosing the walk
// view with its hysteresis and mirroring the side view by the walking direction.
#include "WalkFixture.h"

#include "world/Perspective.h"

namespace wag::test {
namespace {

// Cell centres of the test room (cells of 7 x 5 from the origin).
Point Centre(int row, int col) { return {7 * col + 3.5, 5 * row + 2.5}; }

class ClickWalk : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        MakeRoom("CUARTO_TEST");
        const Point start = Centre(2, 1);
        hero = Character("LANKO", start.x, start.y);
    }
    Item* hero = nullptr;
};

TEST_F(ClickWalk, WalksOneCellPerStepAndEndsOnTheClickedPoint) {
    Task* walk = WalkFlow("CLICK", "MOUSE");
    Click(39, 13);  // in cell (2, 5), off its centre
    Start(walk);
    MovieCharacter& c = Record(hero);
    ASSERT_TRUE(c.swWalking);
    EXPECT_EQ(c.WalkTask, walk);
    EXPECT_EQ(c.curWalking, 4);
    EXPECT_EQ(walk->State, TASK_STARTED);

    const double xs[] = {17.5, 24.5, 31.5, 39};
    for (double x : xs) {
        Step();
        EXPECT_DOUBLE_EQ(At(hero).x, x);
        EXPECT_TRUE(c.swWalking);
    }
    EXPECT_DOUBLE_EQ(At(hero).y, 13);
    EXPECT_EQ(c.curWalkMode, "Lateral");
    EXPECT_LT(hero->Movie->scaleX, 0) << "side art faces left: walking right mirrors it";

    Step();  // arrived in the step before: the walk ends and its task finishes
    EXPECT_FALSE(c.swWalking);
    EXPECT_EQ(c.curWalking, -1);
    EXPECT_EQ(c.WalkTask, nullptr);
    EXPECT_EQ(hero->Movie->currentLabel(), "Stand_Lateral");
    EXPECT_NE(walk->State, TASK_STARTED);
    for (int i = 0; i < 4 && E().curFlowFriend; ++i) Step();
    EXPECT_EQ(E().curFlowFriend, nullptr) << "the flow ends once its walk is over";
}

TEST_F(ClickWalk, SlowWalkTakesHalfCellsBetweenCentres) {
    Task* walk = WalkFlow("SLOW", "MOUSE");
    walk->WalkSpeed = "SLOW";
    const Point goal = Centre(2, 3);
    Click(goal.x, goal.y);
    Start(walk);
    MovieCharacter& c = Record(hero);
    ASSERT_EQ(c.fPath.size(), 5u) << "3 cells make 5 points";
    const double xs[] = {14, 17.5, 21, 24.5};
    for (double x : xs) {
        Step();
        EXPECT_DOUBLE_EQ(At(hero).x, x);
    }
}

TEST_F(ClickWalk, ClickInTheStartCellEndsWithoutMoving) {
    Task* walk = WalkFlow("HERE", "MOUSE");
    Click(12, 13);  // same cell as the hero, off its centre
    Start(walk);
    ASSERT_TRUE(Record(hero).swWalking);
    Step();
    EXPECT_FALSE(Record(hero).swWalking);
    EXPECT_DOUBLE_EQ(At(hero).x, Centre(2, 1).x) << "a one-point path never reaches the exact point";
}

TEST_F(ClickWalk, DesignFacingRightIsMirroredWalkingLeft) {
    Record(hero).DesignOrientation = "RIGHT";
    Task* walk = WalkFlow("LEFTWARDS", "MOUSE");
    Click(Centre(2, 0).x, Centre(2, 0).y);
    Start(walk);
    Step();
    EXPECT_LT(hero->Movie->scaleX, 0);
}

TEST_F(ClickWalk, WalkTaskSignAppliesWhenTheCharacterStands) {
    Task* walk = WalkFlow("SIGNED", "MOUSE");
    walk->ScaleSign = "NEGATIVE";
    Click(Centre(4, 1).x, Centre(4, 1).y);  // straight down: the front view is not mirrored
    Start(walk);
    Step();
    Step();
    EXPECT_GT(hero->Movie->scaleX, 0);
    Step();
    EXPECT_LT(hero->Movie->scaleX, 0);
}

// Views step by step along a path given from the start to the goal in cells.
struct ViewCase {
    const char* Name;
    std::vector<Cell> Cells;           // start first
    std::vector<std::string> Views;    // curWalkMode after each step
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.Name; }

const ViewCase kViewCases[] = {
    {"DownThenDiagonals", {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}}, {"Front", "Front", "Front", "Lateral"}},
    {"DiagonalsThenStraightDown", {{0, 0}, {1, 1}, {2, 2}, {3, 2}}, {"Lateral", "Front", "Front"}},
    {"UpIsTheBackView", {{4, 4}, {3, 4}, {2, 4}}, {"Back", "Back"}},
    {"OneVerticalStepDoesNotHoldTheView", {{0, 0}, {1, 0}, {2, 1}, {3, 2}}, {"Front", "Lateral", "Lateral"}},
};

class WalkViews : public ClickWalk, public testing::WithParamInterface<ViewCase> {};

TEST_P(WalkViews, FollowTheStepsWithHysteresis) {
    const ViewCase& k = GetParam();
    MovieCharacter& c = Record(hero);
    const Point start = Centre(k.Cells.front().Row, k.Cells.front().Col);
    hero->Movie->x = start.x;
    hero->Movie->y = start.y;
    c.fPath.clear();
    for (auto it = k.Cells.rbegin(); it != k.Cells.rend(); ++it) {
        const Point p = Centre(it->Row, it->Col);
        c.fPath.push_back({p.x, p.y});
    }
    const Point goal = Centre(k.Cells.back().Row, k.Cells.back().Col);
    c.MouseX = goal.x;
    c.MouseY = goal.y;
    c.curWalking = static_cast<int>(c.fPath.size()) - 1;
    c.swWalking = true;
    std::vector<std::string> views;
    while (c.curWalking > 0) {
        WalkStep(c);
        views.push_back(c.curWalkMode);
    }
    EXPECT_EQ(views, k.Views);
}

INSTANTIATE_TEST_SUITE_P(Paths, WalkViews, testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ClickWalk, TwoCharactersStepTogetherAlsoWhenOneArrives) {
    const Point p = Centre(6, 1);
    Item* ghost = Character("FANTASMA", p.x, p.y);
    MovieCharacter& a = Record(hero);
    MovieCharacter& b = Record(ghost);
    const auto prime = [](MovieCharacter& c, std::vector<Point> points) {
        c.fPath.clear();
        for (auto it = points.rbegin(); it != points.rend(); ++it) c.fPath.push_back({it->x, it->y});
        c.MouseX = points.back().x;
        c.MouseY = points.back().y;
        c.curWalking = static_cast<int>(c.fPath.size()) - 1;
        c.swWalking = true;
        Engine::AddWalkingCharacter(&c);
    };
    prime(a, {Centre(2, 1), Centre(2, 2)});
    prime(b, {Centre(6, 1), Centre(6, 2), Centre(6, 3)});
    Step();
    Step();  // a's walk ends here; b must still take its step
    EXPECT_FALSE(a.swWalking);
    EXPECT_DOUBLE_EQ(At(ghost).x, Centre(6, 3).x);
}

// A destination on the walk range's edge counts as inside the range, though its cell may lie
// past the grid; only beyond the edge is it refused as outside.
TEST_F(ClickWalk, APointOnTheWalkRangesEdgeCountsAsInside) {
    struct Case {
        double x, y;
        bool outside, walks;
    } cases[] = {
        {0, 12.5, false, true},   {70, 12.5, false, false}, {35, 50, false, false}, {35, 0, false, true},
        {-0.5, 12.5, true, false}, {70.5, 12.5, true, false}, {35, 50.5, true, false},
    };
    MovieCharacter& c = Record(hero);
    for (const Case& k : cases) {
        const int before = CountLoggedLines("Punto destino no cae dentro del Terreno");
        EXPECT_EQ(ProcessTerrainClick(k.x, k.y, c), k.walks) << k.x << "," << k.y;
        EXPECT_EQ(CountLoggedLines("Punto destino no cae dentro del Terreno") - before, k.outside ? 1 : 0)
            << k.x << "," << k.y;
        EXPECT_EQ(c.swWalking, k.walks);
        StopAllCharactersWalking();
    }
}

}  // namespace
}  // namespace wag::test
