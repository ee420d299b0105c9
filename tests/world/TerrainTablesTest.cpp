/*
 * Checks toggle lists and footprints, two compact forms of cell sets, against grids drawn as rows
 * of 0 and 1. A toggle list is applied to a WalkGrid and written back from one; hand-made cases
 * fix its rules, then seeded random grids compare it with a plain cell by cell scan and with its
 * own round trip. A footprint text is unzipped into paired row and column lists, zipped again, and
 * finally laid on and lifted off a walk grid. Lifting needs the untouched terrain grid beside the
 * walk grid, since the walk grid no longer tells floor from wall once cells are blocked.
 */
#include "world/TerrainTables.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "world/GridPictures.h"

namespace wag {
namespace {

using test::GridFromPicture;
using test::PictureOf;

// List counts cells from 1, row by row, and each number reached flips between closed and open. In
// a grid 4 wide, {2, 4, 7, 8, -1} opens cells 2 and 3, then cell 7: the second number of a pair is
// the first cell left alone.
struct ToggleCase {
    const char* Name;
    int Rows, Cols;
    std::vector<int> List;
    std::vector<std::string> Expected;
};
// GoogleTest finds this overload through the type's namespace and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.Name; }

// The state carries over row ends, and an odd count leaves it open to the last cell. A number that
// is not above the one before it is never met, so it also holds up all that follow: {4, 2, 5, -1}
// opens from cell 4 to the end, and a leading 0 opens nothing.
const ToggleCase kToggleCases[] = {
    {"EndMarkAloneOpensNothing", 2, 3, {-1}, {"000", "000"}},
    {"EmptyListOpensNothing", 2, 3, {}, {"000", "000"}},
    {"FirstCellOpensEverything", 2, 3, {1, -1}, {"111", "111"}},
    {"PairsBoundStretches", 2, 4, {2, 4, 7, 8, -1}, {"0110", "0010"}},
    {"StretchRunsOverARowEnd", 2, 4, {3, 7, -1}, {"0011", "1100"}},
    {"OddListOpensToTheEnd", 3, 5, {5, 9, 12, -1}, {"00001", "11100", "01111"}},
    {"OddListWithoutEndMark", 2, 3, {5}, {"000", "011"}},
    {"NumbersPastTheGridAreNeverReached", 1, 4, {2, 3, 50, 60, -1}, {"0100"}},
    {"LastCellAlone", 2, 2, {4, -1}, {"00", "01"}},
    {"ARepeatedNumberStopsTheList", 2, 3, {2, 2, 4, -1}, {"011", "111"}},
    {"AFallingNumberStopsTheList", 2, 3, {4, 2, 5, -1}, {"000", "111"}},
    {"ZeroFirstOpensNothing", 2, 3, {0, 2, -1}, {"000", "000"}},
};

class ToggleLists : public testing::TestWithParam<ToggleCase> {};

TEST_P(ToggleLists, OpenTheListedStretches) {
    const ToggleCase& c = GetParam();
    WalkGrid grid(c.Rows, c.Cols);
    ApplyToggleList(grid, c.List);
    EXPECT_EQ(PictureOf(grid), c.Expected);
}

// Name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Grids, ToggleLists, testing::ValuesIn(kToggleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ToggleList, HundredColumnsExample) {
    WalkGrid grid(3, 100);
    const std::vector<int> list{54, 61, 202, 209, -1};
    ApplyToggleList(grid, list);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 100; ++c) {
            // Number n is row (n - 1) / 100, column (n - 1) % 100. So 54 opens at (0,53) and 61
            // closes at (0,60), leaving 59 as the last open column; 202 and 209 give row 2,
            // columns 1 to 7.
            const bool open = (r == 0 && c >= 53 && c <= 59) || (r == 2 && c >= 1 && c <= 7);
            EXPECT_EQ(grid.IsWalkable(r, c), open) << r << "," << c;
        }
    }
}

// A list only opens cells. Cells 1 and 8 lie outside the stretch and stay walkable, so a list can
// be laid over a grid that already has content.
TEST(ToggleList, KeepsCellsAlreadySet) {
    WalkGrid grid = GridFromPicture({"1000", "0001"});
    const std::vector<int> list{2, 3, -1};
    ApplyToggleList(grid, list);
    EXPECT_EQ(PictureOf(grid), (std::vector<std::string>{"1100", "0001"}));
}

// A grid of 1 to `maxRows` by 1 to `maxCols` cells, each set when `set` takes its draw.
template <class Set>
WalkGrid RandomGrid(std::mt19937& rng, int maxRows, int maxCols, Set set) {
    // Sizes are drawn before the cells, and each cell takes one draw in row order, so a fixed seed
    // gives the same grids on each run.
    const int rows = 1 + static_cast<int>(rng() % maxRows), cols = 1 + static_cast<int>(rng() % maxCols);
    WalkGrid grid(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) grid.Set(r, c, set(static_cast<unsigned>(rng())));
    return grid;
}

// The cells a scan of every cell in order opens, one flip per list number it reaches (or every
// repeat of it, with `again`): what the stretch by stretch reading must give.
WalkGrid ScannedCells(WalkGrid grid, const std::vector<int>& list, bool again) {
    std::size_t next = 0;
    bool open = false;
    int number = 0;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            ++number;
            // Without `again` the loop stops after one flip. The repeat then waits for a number
            // already passed, and the rest of the list is dead. With `again`, an even count of
            // repeats cancels out. An end mark of -1 never equals the count, which starts at 1.
            while (next < list.size() && list[next] == number) {
                open = !open;
                ++next;
                if (!again) break;
            }
            if (open) grid.Set(r, c, true);
        }
    return grid;
}

TEST(ToggleList, OpensWhatACellByCellScanOpens) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 400; ++trial) {
        // One cell in five is walkable beforehand, so the comparison also shows that cells outside
        // the stretches are kept. The largest grid has 42 cells, few enough for lists to run past
        // it.
        const WalkGrid grid = RandomGrid(rng, 6, 7, [](unsigned draw) { return draw % 5 == 0; });
        // Mostly rising numbers, with repeats, falls and numbers past the grid among them.
        std::vector<int> list;
        int at = 0;
        for (int k = static_cast<int>(rng() % 8); k > 0; --k) {
            const unsigned pick = rng() % 10;
            // One draw in ten repeats the last number, one lowers it by 0 to 3, and the others
            // raise it by 1 to 9. A repeat or fall at the start gives 0 or less, which the scan
            // never reaches.
            at = pick == 0 ? at : pick == 1 ? at - static_cast<int>(rng() % 4) : at + 1 + static_cast<int>(rng() % 9);
            list.push_back(at);
        }
        // About half the lists get no end mark, as running out of numbers must work just as well.
        if (rng() % 2) list.push_back(-1);
        for (const bool again : {false, true}) {
            WalkGrid read = grid;
            ApplyToggleList(read, list, again);
            ASSERT_EQ(read, ScannedCells(grid, list, again)) << "trial " << trial << (again ? " repeats flip" : "");
        }
    }
}

TEST(ToggleList, ARepeatFlipsBackWhenAsked) {
    WalkGrid grid(2, 3);
    // At cell 2 the pair opens and closes again before the cell is set. At cell 5 the stretch
    // begun at 4 closes and reopens, so cells 4 to 6 are all open.
    ApplyToggleList(grid, std::vector<int>{2, 2, 4, 5, 5, -1}, true);
    EXPECT_EQ(PictureOf(grid), (std::vector<std::string>{"000", "111"}));
}

TEST(ToggleList, TakesANewStampOnlyWhenACellChanges) {
    WalkGrid grid = GridFromPicture({"0110", "0000"});
    const auto before = grid.Stamp();
    ApplyToggleList(grid, std::vector<int>{2, 4, -1});
    EXPECT_EQ(grid.Stamp(), before) << "the stretch was open already";
    // Opens cells 3 to 5. Cell 3 was open already, but 4 and 5 are new, and that is enough for a
    // new stamp.
    ApplyToggleList(grid, std::vector<int>{3, 6, -1});
    EXPECT_NE(grid.Stamp(), before);
    EXPECT_EQ(PictureOf(grid), (std::vector<std::string>{"0111", "1000"}));
}

TEST(ToggleList, IsWrittenFromAGrid) {
    // Walkable cells 2, 3 and 5 of a 2 by 3 grid.
    EXPECT_EQ(MakeToggleList(GridFromPicture({"011", "010"})), (std::vector<int>{2, 4, 5, 6, -1}));
    // A stretch that reaches the last cell gets no closing number, so a full grid is {1, -1} and
    // an empty one just the end mark.
    EXPECT_EQ(MakeToggleList(GridFromPicture({"000", "000"})), (std::vector<int>{-1}));
    EXPECT_EQ(MakeToggleList(GridFromPicture({"111", "111"})), (std::vector<int>{1, -1}));
    EXPECT_EQ(MakeToggleList(GridFromPicture({"001", "111"})), (std::vector<int>{3, -1}));
}

TEST(ToggleList, WrittenListRebuildsTheGrid) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 200; ++trial) {
        const WalkGrid grid = RandomGrid(rng, 12, 15, [](unsigned draw) { return draw % 3 != 0; });
        // The list records walkable cells and carries no size, so the target must have the same
        // rows and columns and start out fully blocked.
        WalkGrid rebuilt(grid.Rows(), grid.Cols());
        ApplyToggleList(rebuilt, MakeToggleList(grid));
        ASSERT_EQ(rebuilt, grid) << "trial " << trial;
    }
}

// Text holds runs of row;first column;length joined by '|'. Rows[i] and Cols[i] together name one
// cell, so both lists have one entry per cell.
struct FootprintCase {
    const char* Name;
    const char* Text;
    std::vector<int> Rows, Cols;
};
void PrintTo(const FootprintCase& c, std::ostream* os) { *os << c.Name; }

// The round brackets matter: Repeat(2, 21) is 21 twos, while braces would make a list of the two
// elements 21 and 2.
std::vector<int> Repeat(int value, int n) { return std::vector<int>(n, value); }
std::vector<int> Rising(int from, int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(from + i);
    return v;
}
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

const FootprintCase kFootprintCases[] = {
    {"OneRun", "0;41;29", Repeat(0, 29), Rising(41, 29)},
    {"OneCell", "17;102;1", {17}, {102}},
    {"RowsNarrowingDownwards",
     "0;78;24|1;78;24|2;80;21|3;82;16",
     Join({Repeat(0, 24), Repeat(1, 24), Repeat(2, 21), Repeat(3, 16)}),
     Join({Rising(78, 24), Rising(78, 24), Rising(80, 21), Rising(82, 16)})},
    {"TwoRunsOfOneRow", "5;10;3|6;3;1|5;20;2", {5, 5, 5, 6, 5, 5}, {10, 11, 12, 3, 20, 21}},
};

class Footprints : public testing::TestWithParam<FootprintCase> {};

TEST_P(Footprints, UnzipRunByRunLeftToRight) {
    const FootprintCase& c = GetParam();
    Footprint cells{{9, 9}, {9, 9}}; // replaced, not appended to
    ASSERT_TRUE(UnzipFootprint(c.Text, cells));
    EXPECT_EQ(cells.Rows, c.Rows);
    EXPECT_EQ(cells.Cols, c.Cols);
    // The text comes back unchanged because no run in the table directly continues the one before
    // it; zipping joins neighbouring cells of a row into one run.
    EXPECT_EQ(ZipFootprint(cells), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Texts, Footprints, testing::ValuesIn(kFootprintCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// An empty text counts as success yet leaves the old cells in place, unlike a valid text, which
// replaces them.
TEST(Footprint, EmptyTextChangesNothing) {
    Footprint cells{{3, 3}, {4, 5}};
    EXPECT_TRUE(UnzipFootprint("", cells));
    EXPECT_EQ(cells, (Footprint{{3, 3}, {4, 5}}));
}

TEST(Footprint, MalformedTextIsRefusedAndTheCellsKept) {
    // Refusal is all or nothing: "1;2;3|" starts with a good run, yet none of it is stored. In the
    // last text each number fits an int, but the run's second column would be 2147483648.
    for (const char* text : {"1;2", "1;2;3;4", "a;2;3", "1;2;3|", "|1;2;3", "1;-2;3", "1; 2;3", "1;2147483647;2"}) {
        Footprint cells{{3}, {4}};
        EXPECT_FALSE(UnzipFootprint(text, cells)) << text;
        EXPECT_EQ(cells, (Footprint{{3}, {4}})) << text;
    }
}

TEST(Footprint, ZipSplitsRunsAtGapsAndRowChanges) {
    EXPECT_EQ(ZipFootprint({{5, 5, 5, 6}, {10, 11, 12, 3}}), "5;10;3|6;3;1");
    EXPECT_EQ(ZipFootprint({{5, 5}, {10, 12}}), "5;10;1|5;12;1");
    // The column goes on from 10 to 11, but the row changes, so these are two runs.
    EXPECT_EQ(ZipFootprint({{5, 6}, {10, 11}}), "5;10;1|6;11;1");
    EXPECT_EQ(ZipFootprint({}), "");
}

} // namespace
} // namespace wag

namespace wag {
namespace {

// A footprint laid on a room: closed where its item stands, reopened only on floor.
TEST(Footprint, BlocksAndFreesWalkCellsOnFloorOnly) {
    const WalkGrid terrain = test::GridFromPicture({"11110", "01111", "11111"});
    WalkGrid walk = terrain;
    Footprint cells;
    ASSERT_TRUE(UnzipFootprint("0;2;3|1;0;2|2;4;3", cells)); // runs over the floor's edge and the grid's
    // Cells (2,5) and (2,6) lie past the last column and are skipped; (2,4) of the same run is
    // still blocked.
    BlockFootprint(walk, cells);
    EXPECT_EQ(test::PictureOf(walk), (std::vector<std::string>{"11000", "00111", "11110"}));
    FreeFootprint(walk, terrain, cells);
    EXPECT_EQ(walk, terrain); // (0,4) and (1,0) are not floor and stay blocked
}

// Blocking keeps no count of how many bases cover a cell. Whoever lifts one base must block the
// remaining ones again afterwards, in that order.
TEST(Footprint, FreeingOneOfTwoOverlappingBasesReopensTheSharedCells) {
    const WalkGrid terrain = test::GridFromPicture({"1111", "1111"});
    WalkGrid walk = terrain;
    Footprint table, chair;
    ASSERT_TRUE(UnzipFootprint("0;0;3", table));
    ASSERT_TRUE(UnzipFootprint("0;2;2|1;2;2", chair));
    BlockFootprint(walk, table);
    BlockFootprint(walk, chair);
    FreeFootprint(walk, terrain, chair);
    // The chair's cell (0,2) under the table is open again: the table must be blocked anew.
    EXPECT_EQ(test::PictureOf(walk), (std::vector<std::string>{"0011", "1111"}));
    BlockFootprint(walk, table);
    EXPECT_EQ(test::PictureOf(walk), (std::vector<std::string>{"0001", "1111"}));
}

} // namespace
} // namespace wag
