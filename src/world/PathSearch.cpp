#include "world/PathSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <climits>

namespace wag {

namespace {

struct Node {
    int Cost = 0;                    // from the start
    int Parent = -1;                 // padded index it was reached from
    std::uint32_t Sequence = 0;      // order of first opening: decides among equal totals
    int Row = 0, Col = 0;            // of the grid
};

// An entry of the open list: the cell's turn among equal totals, its padded index and its cost
// when the entry was made. Costs only fall, so the entry whose cost is the cell's is its latest.
struct OpenEntry {
    std::uint32_t Sequence;
    int Index;
    int Cost;
};

// The open cells of one total, by opening sequence; entries before Head were taken. A cell whose
// cost drops moves to a lower total's bucket at the place of its sequence (its turn among equals
// stays); the entry it leaves behind is stale and skipped when reached.
struct Bucket {
    std::vector<OpenEntry> Entries;
    std::size_t Head = 0;
    bool Empty() const { return Head == Entries.size(); }
};

// Everything a search needs between calls, kept per thread so that a search allocates nothing
// once the buffers have grown to the largest grid seen.
//
// Marks holds one word per cell of the grid with a border of blocked cells around it (so that a
// neighbour needs no bounds tests): kBlocked for a cell that cannot be entered, else a stamp of
// the search that last reached it: below Base unseen, Base open, Base + 1 closed. Each search
// raises Base by two, which makes every cell unseen again without touching the cells; the
// blocked marks stay until the grid's stamp or the mode changes.
struct Workspace {
    static constexpr std::uint32_t kBlocked = UINT32_MAX;

    std::vector<std::uint32_t> Marks;
    std::uint32_t Base = 0;
    std::uint64_t MarksStamp = 0;
    bool MarksNoTerrain = false;
    bool MarksValid = false;

    std::vector<Node> Nodes;
    std::uint32_t Opened = 0;        // cells opened by this search: the next sequence number
    std::vector<Bucket> Buckets;     // by total
    std::vector<int> UsedBuckets;    // to reset after the search
    int Lowest = 0;                  // no open entry lies in a lower bucket
    int OpenCount = 0;               // cells open now

    void BeginSearch(const WalkGrid& map, bool noTerrain) {
        Base += 2;
        if (!MarksValid || MarksStamp != map.Stamp() || MarksNoTerrain != noTerrain || Base >= kBlocked - 2) {
            const int width = map.Cols() + 2;
            Marks.assign(static_cast<std::size_t>(map.Rows() + 2) * width, kBlocked);
            for (int r = 0; r < map.Rows(); ++r)
                for (int c = 0; c < map.Cols(); ++c)
                    if (noTerrain || map.IsWalkable(r, c)) Marks[(r + 1) * width + c + 1] = 0;
            MarksStamp = map.Stamp();
            MarksNoTerrain = noTerrain;
            MarksValid = true;
            Base = 2;
        }
        if (Nodes.size() < Marks.size()) Nodes.resize(Marks.size());
        Opened = 0;
        for (int total : UsedBuckets) {
            Buckets[total].Entries.clear();
            Buckets[total].Head = 0;
        }
        UsedBuckets.clear();
        Lowest = INT_MAX;
        OpenCount = 0;
    }

    bool IsClosed(int index) const { return Marks[index] == Base + 1; }

    Bucket& BucketOf(int total) {
        if (static_cast<std::size_t>(total) >= Buckets.size()) Buckets.resize(total + total / 2 + 16);
        Bucket& b = Buckets[total];
        if (b.Entries.empty()) UsedBuckets.push_back(total);
        if (total < Lowest) Lowest = total;
        return b;
    }

    // A cell opened now: its sequence is the newest, so it goes last among its total.
    void Open(int index, int row, int col, int cost, int estimate, int parent) {
        const std::uint32_t sequence = Opened++;
        Nodes[index] = {cost, parent, sequence, row, col};
        Marks[index] = Base;
        BucketOf(cost + estimate).Entries.push_back({sequence, index, cost});
        ++OpenCount;
    }

    // An open cell reached more cheaply keeps its estimate and its turn among the cells of its
    // new total.
    void Lower(int index, int cost, int estimate, int parent) {
        Node& n = Nodes[index];
        n.Cost = cost;
        n.Parent = parent;
        Bucket& b = BucketOf(cost + estimate);
        const auto from = b.Entries.begin() + static_cast<std::ptrdiff_t>(b.Head);
        const auto at = std::upper_bound(from, b.Entries.end(), n.Sequence,
                                         [](std::uint32_t s, const OpenEntry& e) { return s < e.Sequence; });
        b.Entries.insert(at, {n.Sequence, index, cost});
    }

    // The open cell of least total, the first opened among equals, closed; -1 when none is open.
    int CloseLowest() {
        while (OpenCount > 0) {
            while (Buckets[Lowest].Empty()) ++Lowest;
            Bucket& b = Buckets[Lowest];
            const OpenEntry& e = b.Entries[b.Head++];
            if (e.Cost != Nodes[e.Index].Cost) continue; // stale: the cell has a later entry
            const int index = e.Index;
            Marks[index] = Base + 1;
            --OpenCount;
            return index;
        }
        return -1;
    }
};

Workspace& ThreadWorkspace() {
    thread_local Workspace w;
    return w;
}

} // namespace

std::optional<std::vector<Cell>> FindPath(const WalkGrid& map, int startRow, int startCol, int goalRow,
                                          int goalCol, bool noTerrain) {
    const auto walkable = [&](int row, int col) { return noTerrain ? map.Contains(row, col) : map.IsWalkable(row, col); };
    // A goal outside the grid is never reached; a start outside it has no cell to leave from.
    if (!walkable(goalRow, goalCol) || !map.Contains(startRow, startCol)) return std::nullopt;

    Workspace& w = ThreadWorkspace();
    w.BeginSearch(map, noTerrain);
    const int width = map.Cols() + 2;
    const auto padded = [width](int row, int col) { return (row + 1) * width + col + 1; };

    // Neighbours in visiting order: row above (left, middle, right), same row (left, right),
    // row below (left, middle, right).
    const int rowSteps[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
    const int colSteps[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
    int offsets[8];
    for (int k = 0; k < 8; ++k) offsets[k] = rowSteps[k] * width + colSteps[k];
    const int stepCosts[8] = {kDiagonalStepCost, kStraightStepCost, kDiagonalStepCost, kStraightStepCost,
                              kStraightStepCost, kDiagonalStepCost, kStraightStepCost, kDiagonalStepCost};

    const int startIndex = padded(startRow, startCol);
    const int goalIndex = padded(goalRow, goalCol);
    // The start is not tested: a walker may stand on its own base. Its blocked mark, if it has
    // one, comes back after the search.
    const std::uint32_t startMark = w.Marks[startIndex];
    w.Open(startIndex, startRow, startCol, 0, 0, -1);

    std::uint32_t* marks = w.Marks.data();
    const std::uint32_t open = w.Base;
    for (int chosen; !w.IsClosed(goalIndex) && (chosen = w.CloseLowest()) >= 0;) {
        const Node& node = w.Nodes[chosen];
        const int chosenCost = node.Cost, row = node.Row, col = node.Col;
        // Which neighbours are closed or blocked is read for all eight first, without branches;
        // the loop then visits only the others, in the same order.
        unsigned candidates = 0;
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) candidates |= unsigned(marks[chosen + offsets[k]] <= open) << k;
        for (; candidates; candidates &= candidates - 1) {
            const int k = std::countr_zero(candidates);
            const int index = chosen + offsets[k];
            const int cost = chosenCost + stepCosts[k];
            const int r = row + rowSteps[k], c = col + colSteps[k];
            const auto estimate = [&] { return (std::abs(r - goalRow) + std::abs(c - goalCol)) * kEstimatePerCell; };
            if (marks[index] < open)
                w.Open(index, r, c, cost, estimate(), chosen);
            else if (cost < w.Nodes[index].Cost)
                w.Lower(index, cost, estimate(), chosen);
        }
    }

    const bool reached = w.IsClosed(goalIndex);
    if (startMark == Workspace::kBlocked) w.Marks[startIndex] = Workspace::kBlocked;
    if (!reached) return std::nullopt;
    std::vector<Cell> path;
    for (int index = goalIndex; index != startIndex; index = w.Nodes[index].Parent)
        path.push_back({w.Nodes[index].Row, w.Nodes[index].Col});
    path.push_back({startRow, startCol});
    return path;
}

std::vector<PathPoint> ToPathPoints(const std::vector<Cell>& path) {
    std::vector<PathPoint> points;
    points.reserve(path.size());
    for (const Cell& cell : path) points.push_back({double(cell.Row), double(cell.Col)});
    return points;
}

std::vector<PathPoint> MakeSlowPath(const std::vector<Cell>& path) {
    std::vector<PathPoint> points;
    if (path.empty()) return points;
    points.reserve(path.size() * 2 - 1);
    points.push_back({double(path[0].Row), double(path[0].Col)});
    for (std::size_t i = 1; i < path.size(); ++i) {
        points.push_back({(path[i - 1].Row + path[i].Row) / 2.0, (path[i - 1].Col + path[i].Col) / 2.0});
        points.push_back({double(path[i].Row), double(path[i].Col)});
    }
    return points;
}

} // namespace wag
