// FindPath against the plain search on seeded grids of the size of the rooms' walk maps, with
// walls, furniture blocks and noise, and on open floors where nearly every choice is a tie. A
// wrong tie order shows on few grids only (a search that moves a cheapened cell behind the cells
// opened after it differs on a few grids in a thousand), hence the many grids, in blocks that the
// test command runs side by side.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "world/PathSearch.h"
#include "world/PlainPathSearch.h"

namespace wag {
namespace {

constexpr int kGridsPerBlock = 500;
constexpr int kBlocks = 10;

struct RoomGrid {
    WalkGrid Grid;
    Cell Start, Goal;
};

// A room's floor: 30 to 64 rows by 60 to 120 columns (a few thousand cells, as the rooms have),
// up to three walls across it with one or two gaps, a few blocks of furniture and scattered
// blocked cells; one grid in five is open floor.
RoomGrid MakeRoomGrid(std::mt19937& rng) {
    const auto pick = [&rng](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    const int rows = pick(30, 64), cols = pick(60, 120);
    WalkGrid grid(rows, cols);
    const bool open = pick(0, 4) == 0;
    const int noisePercent = open ? 0 : pick(0, 25);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) grid.Set(r, c, pick(0, 99) >= noisePercent);
    if (!open) {
        for (int w = pick(0, 3); w > 0; --w) {
            const bool across = pick(0, 1) == 0; // a wall from the left edge to the right one
            const int length = across ? cols : rows, at = across ? pick(1, rows - 2) : pick(1, cols - 2);
            int gaps[2] = {pick(0, length - 4), pick(0, 1) ? pick(0, length - 4) : -100};
            for (int k = 0; k < length; ++k) {
                const bool inGap = (k >= gaps[0] && k < gaps[0] + 3) || (k >= gaps[1] && k < gaps[1] + 3);
                if (across)
                    grid.Set(at, k, inGap);
                else
                    grid.Set(k, at, inGap);
            }
        }
        for (int b = pick(0, 5); b > 0; --b) {
            const int top = pick(0, rows - 1), left = pick(0, cols - 1), h = pick(2, 8), w = pick(2, 14);
            for (int r = top; r < top + h; ++r)
                for (int c = left; c < left + w; ++c) grid.Set(r, c, false);
        }
    }
    const Cell start{pick(0, rows - 1), pick(0, cols - 1)};
    Cell goal{pick(0, rows - 1), pick(0, cols - 1)};
    grid.Set(goal.Row, goal.Col, true); // a blocked goal ends both searches before they start
    return {std::move(grid), start, goal};
}

class RoomGridBlock : public testing::TestWithParam<int> {};

TEST_P(RoomGridBlock, FindPathGivesThePlainSearchsPath) {
    std::mt19937 rng(static_cast<std::uint32_t>(20261231 + GetParam()));
    int found = 0;
    for (int n = 0; n < kGridsPerBlock; ++n) {
        const RoomGrid g = MakeRoomGrid(rng);
        const auto expected = plain::FindPathByScan(g.Grid, g.Start.Row, g.Start.Col, g.Goal.Row, g.Goal.Col);
        ASSERT_EQ(FindPath(g.Grid, g.Start.Row, g.Start.Col, g.Goal.Row, g.Goal.Col), expected)
            << "block " << GetParam() << " grid " << n << ": " << g.Grid.Rows() << "x" << g.Grid.Cols() << " from "
            << g.Start.Row << "," << g.Start.Col << " to " << g.Goal.Row << "," << g.Goal.Col;
        found += expected.has_value();
    }
    // Mostly real paths, not two searches agreeing that there is none.
    EXPECT_GT(found, kGridsPerBlock * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Seeded, RoomGridBlock, testing::Range(0, kBlocks));

} // namespace
} // namespace wag
