#include "world/PathSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "world/GridPictures.h"
#include "world/PlainPathSearch.h"

namespace wag {
namespace {

using test::GridFromPicture;

struct PathCase {
    const char* Name;
    std::vector<std::string> Picture;
    Cell Start, Goal;
    std::vector<Cell> Expected; // goal first
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.Name; }

// Cases small enough to follow the rules by hand; each fails if the tie order, the neighbour
// order, the estimate or the update rule changes.
const PathCase kPathCases[] = {
    {"DiagonalBeatsTheTwoStraightCells", {"111", "111", "111"}, {0, 0}, {2, 2}, {{2, 2}, {1, 1}, {0, 0}}},
    {"StraightAlongARow", {"111", "111", "111"}, {0, 0}, {0, 2}, {{0, 2}, {0, 1}, {0, 0}}},
    // (1,0) and (1,2) tie at 34; (1,0) was opened first.
    {"TieGoesToTheCellOpenedFirst", {"111", "101", "111"}, {0, 1}, {2, 1}, {{2, 1}, {1, 0}, {0, 1}}},
    // (0,1) and (2,1) tie at 34; the row above is visited first, both ways round.
    {"RowAboveIsOpenedFirstLeftToRight", {"111", "101", "111"}, {1, 0}, {1, 2}, {{1, 2}, {0, 1}, {1, 0}}},
    {"RowAboveIsOpenedFirstRightToLeft", {"111", "101", "111"}, {1, 2}, {1, 0}, {{1, 0}, {0, 1}, {1, 2}}},
    {"CutsACornerBetweenTwoBlockedCells", {"10", "01"}, {0, 0}, {1, 1}, {{1, 1}, {0, 0}}},
    // The Manhattan estimate leads along the top row: cost 44 where 38 was possible. An
    // admissible estimate or another tie order would take the cheaper way through (1,1).
    {"TakesTheRulesPathNotTheCheapest",
     {"1111", "1101", "1111"},
     {2, 3},
     {0, 0},
     {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {2, 3}}},
    {"StartEqualsGoal", {"111", "111"}, {1, 2}, {1, 2}, {{1, 2}}},
    // The walker may stand on a blocked cell (its own base); the start is not tested.
    {"LeavesABlockedStart", {"011", "111"}, {0, 0}, {0, 2}, {{0, 2}, {0, 1}, {0, 0}}},
};

class FindPathCases : public testing::TestWithParam<PathCase> {};

TEST_P(FindPathCases, GivesTheRulesPath) {
    const PathCase& c = GetParam();
    const WalkGrid grid = GridFromPicture(c.Picture);
    const auto path = FindPath(grid, c.Start.Row, c.Start.Col, c.Goal.Row, c.Goal.Col);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, c.Expected);
    EXPECT_EQ(plain::FindPathByScan(grid, c.Start.Row, c.Start.Col, c.Goal.Row, c.Goal.Col), path);
}

INSTANTIATE_TEST_SUITE_P(SmallGrids, FindPathCases, testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct NoPathCase {
    const char* Name;
    std::vector<std::string> Picture;
    Cell Start, Goal;
};
void PrintTo(const NoPathCase& c, std::ostream* os) { *os << c.Name; }

const NoPathCase kNoPathCases[] = {
    {"GoalBlocked", {"111", "110"}, {0, 0}, {1, 2}},
    {"GoalWalkableButEnclosed", {"11100", "11101", "11100"}, {0, 0}, {1, 4}},
    {"GoalRowPastTheGrid", {"111", "111"}, {0, 0}, {2, 0}},
    {"GoalColumnNegative", {"111", "111"}, {0, 0}, {0, -1}},
    {"StartOutsideTheGrid", {"111", "111"}, {5, 5}, {0, 0}},
    {"StartWalledIn", {"101", "001", "111"}, {0, 0}, {2, 2}},
};

class FindPathNoPath : public testing::TestWithParam<NoPathCase> {};

TEST_P(FindPathNoPath, GivesNothing) {
    const NoPathCase& c = GetParam();
    EXPECT_EQ(FindPath(GridFromPicture(c.Picture), c.Start.Row, c.Start.Col, c.Goal.Row, c.Goal.Col), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(SmallGrids, FindPathNoPath, testing::ValuesIn(kNoPathCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FindPath, NoTerrainWalksAnEmptyGridButNotPastIt) {
    const WalkGrid empty(3, 3);
    EXPECT_EQ(FindPath(empty, 0, 0, 2, 2), std::nullopt);
    EXPECT_EQ(FindPath(empty, 0, 0, 2, 2, true), (std::vector<Cell>{{2, 2}, {1, 1}, {0, 0}}));
    EXPECT_EQ(FindPath(empty, 0, 0, 3, 3, true), std::nullopt);
}

TEST(FindPath, UnmappedGridHasNoPath) { EXPECT_EQ(FindPath(WalkGrid(), 0, 0, 0, 0), std::nullopt); }

// Random grids of several sizes and densities, including open ones where nearly every choice
// is a tie, and starts on blocked cells.
TEST(FindPath, MatchesThePlainSearchOnRandomGrids) {
    std::mt19937 rng(20261231);
    int compared = 0, found = 0;
    for (int trial = 0; trial < 600; ++trial) {
        const int rows = 1 + static_cast<int>(rng() % 24);
        const int cols = 1 + static_cast<int>(rng() % 32);
        const unsigned blockedPercent = (trial % 4) * 15;
        WalkGrid grid(rows, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) grid.Set(r, c, rng() % 100 >= blockedPercent);
        const int sr = static_cast<int>(rng() % rows), sc = static_cast<int>(rng() % cols);
        const int gr = static_cast<int>(rng() % rows), gc = static_cast<int>(rng() % cols);
        const auto expected = plain::FindPathByScan(grid, sr, sc, gr, gc);
        ASSERT_EQ(FindPath(grid, sr, sc, gr, gc), expected)
            << "trial " << trial << ": " << rows << "x" << cols << " from " << sr << "," << sc << " to " << gr << ","
            << gc;
        ++compared;
        found += expected.has_value();
    }
    EXPECT_EQ(compared, 600);
    EXPECT_GT(found, 200); // the comparison must not be mostly between two "no path" answers
}

// The search keeps its buffers and the blocked cells of the last grid from one call to the next;
// each step here fails if a search still sees what an earlier one left.
TEST(FindPath, EachSearchSeesTheGridAsItIsNow) {
    WalkGrid grid = GridFromPicture({"111", "101", "111"});
    EXPECT_EQ(FindPath(grid, 0, 1, 2, 1), (std::vector<Cell>{{2, 1}, {1, 0}, {0, 1}}));
    // A cell opened since the last search is walked through.
    grid.Set(1, 1, true);
    EXPECT_EQ(FindPath(grid, 0, 1, 2, 1), (std::vector<Cell>{{2, 1}, {1, 1}, {0, 1}}));
    // A copy changed apart from its original: each search follows its own grid.
    WalkGrid walled = grid;
    for (int c = 0; c < 3; ++c) walled.Set(1, c, false);
    EXPECT_EQ(FindPath(walled, 0, 1, 2, 1), std::nullopt);
    EXPECT_EQ(FindPath(grid, 0, 1, 2, 1), (std::vector<Cell>{{2, 1}, {1, 1}, {0, 1}}));
    // Leaving a blocked start does not open that cell for the next search.
    EXPECT_EQ(FindPath(walled, 1, 1, 2, 1), (std::vector<Cell>{{2, 1}, {1, 1}}));
    EXPECT_EQ(FindPath(walled, 0, 1, 2, 1), std::nullopt);
    // The no-terrain mode and the terrain of the same grid are told apart.
    EXPECT_EQ(FindPath(walled, 0, 1, 2, 1, true), (std::vector<Cell>{{2, 1}, {1, 1}, {0, 1}}));
    EXPECT_EQ(FindPath(walled, 0, 1, 2, 1), std::nullopt);
    // A grid moved away from is left empty and has no path; the grid it went to keeps the cells.
    WalkGrid moved = std::move(walled);
    EXPECT_EQ(FindPath(walled, 0, 0, 0, 0), std::nullopt); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(FindPath(moved, 0, 1, 2, 1), std::nullopt);
    EXPECT_EQ(FindPath(moved, 0, 0, 0, 2), (std::vector<Cell>{{0, 2}, {0, 1}, {0, 0}}));
    // A different grid of another size after all these.
    EXPECT_EQ(FindPath(GridFromPicture({"11", "11"}), 0, 0, 1, 1), (std::vector<Cell>{{1, 1}, {0, 0}}));
}

// Searches on one grid share the marks of its cells, which are renewed every few hundred
// searches; a thousand searches cross that renewal several times, and each must still see only
// its own open and closed cells.
TEST(FindPath, ManySearchesOnOneGridMatchThePlainSearch) {
    std::mt19937 rng(7);
    const int rows = 30, cols = 45;
    WalkGrid grid(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) grid.Set(r, c, rng() % 100 >= 20);
    int found = 0;
    for (int n = 0; n < 1000; ++n) {
        const int sr = static_cast<int>(rng() % rows), sc = static_cast<int>(rng() % cols);
        const int gr = static_cast<int>(rng() % rows), gc = static_cast<int>(rng() % cols);
        const auto expected = plain::FindPathByScan(grid, sr, sc, gr, gc);
        ASSERT_EQ(FindPath(grid, sr, sc, gr, gc), expected)
            << "search " << n << " from " << sr << "," << sc << " to " << gr << "," << gc;
        found += expected.has_value();
    }
    EXPECT_GT(found, 600);
}

TEST(SlowPath, PutsAMidpointBeforeEveryCellAfterTheFirst) {
    const std::vector<Cell> path{{2, 2}, {1, 1}, {1, 0}};
    EXPECT_EQ(MakeSlowPath(path),
              (std::vector<PathPoint>{{2, 2}, {1.5, 1.5}, {1, 1}, {1, 0.5}, {1, 0}}));
    EXPECT_EQ(MakeSlowPath({{4, 7}}), (std::vector<PathPoint>{{4, 7}}));
    EXPECT_TRUE(MakeSlowPath({}).empty());
}

TEST(SlowPath, NormalSpeedKeepsTheCells) {
    EXPECT_EQ(ToPathPoints({{2, 2}, {1, 1}}), (std::vector<PathPoint>{{2, 2}, {1, 1}}));
}

} // namespace
} // namespace wag
