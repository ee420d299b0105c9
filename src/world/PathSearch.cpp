#include "world/PathSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <climits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wag {

namespace {

// An open cell's place in the open list: its turn among equal totals (the order of first
// opening) and its neighbours in the list of its total, -1 at either end.
struct OpenLink {
    std::uint32_t Sequence;
    int Next;
    int Prev;
};

// The open cells of one total, in opening sequence: a list threaded through the cells' links.
struct Bucket {
    int First = -1;
    int Last = -1;
};

// The eight steps in visiting order: row above (left, middle, right), same row (left, right),
// row below (left, middle, right).
inline constexpr int kRowSteps[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
inline constexpr int kColSteps[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
inline constexpr int kStepCosts[8] = {kDiagonalStepCost, kStraightStepCost, kDiagonalStepCost, kStraightStepCost,
                                      kStraightStepCost, kDiagonalStepCost, kStraightStepCost, kDiagonalStepCost};

// Which of a cell's eight neighbours (bit k for step k) are unseen by this search and which are
// open.
struct NeighbourMarks {
    unsigned Fresh;
    unsigned Open;
};

// The neighbours' marks are read as the runs of the rows above and below and the two cells beside,
// and compared together; the marks need three bytes of slack after the last cell.
inline NeighbourMarks SortNeighbours(const std::uint8_t* marks, int index, int width, std::uint8_t open) {
    // The own row is read byte by byte: the cell itself was just marked closed, and a wider read
    // over a byte just written waits for the write.
    std::uint32_t above, below;
    std::memcpy(&above, marks + index - width - 1, 4);
    std::memcpy(&below, marks + index + width - 1, 4);
    const std::uint64_t eight = (above & 0xFFFFFFu) | std::uint64_t(marks[index - 1]) << 24 |
                                std::uint64_t(marks[index + 1]) << 32 | std::uint64_t(below & 0xFFFFFFu) << 40;
#if defined(__SSE2__)
    // Bytes compared as signed after flipping the top bit, which orders them as unsigned.
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i v = _mm_cvtsi64_si128(static_cast<long long>(eight));
    const __m128i fresh = _mm_cmplt_epi8(_mm_xor_si128(v, flip), _mm_set1_epi8(static_cast<char>(open ^ 0x80)));
    const __m128i opened = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(open)));
    return {static_cast<unsigned>(_mm_movemask_epi8(fresh)) & 0xFFu,
            static_cast<unsigned>(_mm_movemask_epi8(opened)) & 0xFFu};
#else
    NeighbourMarks m{0, 0};
    for (int k = 0; k < 8; ++k) {
        const auto mark = static_cast<std::uint8_t>(eight >> (8 * k));
        m.Fresh |= unsigned(mark < open) << k;
        m.Open |= unsigned(mark == open) << k;
    }
    return m;
#endif
}

// Every cost and estimate is even, so the buckets are kept per two units of total: half as many
// empty ones to pass.
static_assert(kStraightStepCost % 2 == 0 && kDiagonalStepCost % 2 == 0 && kEstimatePerCell % 2 == 0);
constexpr int BucketOfTotal(int total) { return total >> 1; } // totals are never negative

// Everything a search needs between calls, kept per thread so that a search allocates nothing
// once the buffers have grown to the largest grid seen.
//
// The cells carry a border of blocked cells (so that a neighbour needs no bounds tests). Each
// search raises Base by two, which makes every cell unseen again without touching the cells; the
// blocked marks stay until the grid's stamp or the mode changes.
//
// A mark is one byte, so that the marks of a room's grid stay in the first-level cache while the
// neighbours are tested: kBlocked for a cell that cannot be entered, else the stamp of the search
// that last reached it: below Base unseen, Base open, Base + 1 closed. When the stamps run out
// every mark that is not kBlocked goes back to 0. A cell's cost from the start is read only while
// it is open or closed. A reached cell's parent is kept as the step that led to it (one byte).
struct Workspace {
    static constexpr std::uint8_t kBlocked = UINT8_MAX;
    static constexpr std::size_t kMarkSlack = 3; // read past the last cell by SortNeighbours

    std::vector<std::uint8_t> Marks;
    std::vector<int> Costs;
    std::vector<OpenLink> Links;
    std::vector<std::uint8_t> Steps;
    std::vector<Bucket> Buckets;     // by BucketOfTotal; empty between searches
    int Width = 0;
    std::uint8_t Base = 0;
    std::uint64_t CellsStamp = 0;
    bool CellsNoTerrain = false;
    bool CellsValid = false;

    void BeginSearch(const WalkGrid& map, bool noTerrain) {
        if (!CellsValid || CellsStamp != map.Stamp() || CellsNoTerrain != noTerrain) {
            Width = map.Cols() + 2;
            Marks.assign(static_cast<std::size_t>(map.Rows() + 2) * Width + kMarkSlack, kBlocked);
            for (int r = 0; r < map.Rows(); ++r)
                for (int c = 0; c < map.Cols(); ++c)
                    if (noTerrain || map.IsWalkable(r, c)) Marks[(r + 1) * Width + c + 1] = 0;
            CellsStamp = map.Stamp();
            CellsNoTerrain = noTerrain;
            CellsValid = true;
            Base = 0;
        } else if (Base >= kBlocked - 3) {
            for (std::uint8_t& mark : Marks)
                if (mark != kBlocked) mark = 0;
            Base = 0;
        }
        Base += 2;
        if (Costs.size() < Marks.size()) {
            Costs.resize(Marks.size());
            Links.resize(Marks.size());
            Steps.resize(Marks.size());
        }
    }
};

Workspace& ThreadWorkspace() {
    thread_local Workspace w;
    return w;
}

// The open list of one search: one bucket per total, each in opening sequence; the open cell of
// least total opened first is the first of the lowest non-empty bucket. A cell reached more
// cheaply moves to the bucket of its new total at the place of its sequence (its turn among
// equals stays), so no bucket ever holds a cell twice or a cell that is no longer open.
//
// It works on the workspace's buffers through plain pointers and keeps its counters to itself,
// so that the compiler can hold them in registers across the stores into the cells.
class OpenList {
public:
    explicit OpenList(Workspace& w)
        : w_(w), marks_(w.Marks.data()), costs_(w.Costs.data()), links_(w.Links.data()), steps_(w.Steps.data()),
          buckets_(w.Buckets.data()), bucketCount_(static_cast<int>(w.Buckets.size())), open_(w.Base) {}
    OpenList(const OpenList&) = delete;
    OpenList& operator=(const OpenList&) = delete;
    // The cells left open are forgotten with their buckets.
    ~OpenList() {
        for (int b = lowest_; b <= highest_; ++b) buckets_[b] = {};
    }

    // A cell reached for the first time: its sequence is the newest, so it goes last among its
    // total.
    void Open(int index, int cost, int total, int step) {
        marks_[index] = open_;
        costs_[index] = cost;
        links_[index].Sequence = opened_++;
        steps_[index] = static_cast<std::uint8_t>(step);
        Bucket& b = BucketFor(total);
        OpenLink& link = links_[index];
        link.Prev = b.Last;
        link.Next = -1;
        if (b.Last < 0)
            b.First = index;
        else
            links_[b.Last].Next = index;
        b.Last = index;
        ++count_;
    }

    // An open cell reached more cheaply keeps its estimate and its turn among the cells of its
    // new total. The cells opened after it mostly lie at the end of that bucket, so its place is
    // sought from the end.
    void Lower(int index, int cost, int total, int step) {
        Unlink(buckets_[BucketOfTotal(costs_[index] + total - cost)], index);
        costs_[index] = cost;
        steps_[index] = static_cast<std::uint8_t>(step);
        Bucket& b = BucketFor(total);
        const std::uint32_t sequence = links_[index].Sequence;
        int after = b.Last;
        while (after >= 0 && links_[after].Sequence > sequence) after = links_[after].Prev;
        Insert(b, index, after);
    }

    // The open cell of least total, the first opened among equals, closed; -1 when none is open.
    int CloseLowest() {
        if (count_ == 0) return -1;
        while (buckets_[lowest_].First < 0) ++lowest_;
        Bucket& b = buckets_[lowest_];
        const int index = b.First;
        b.First = links_[index].Next;
        if (b.First < 0)
            b.Last = -1;
        else
            links_[b.First].Prev = -1;
        marks_[index] = open_ + 1;
        --count_;
        return index;
    }

private:
    Bucket& BucketFor(int total) {
        const int b = BucketOfTotal(total);
        if (b >= bucketCount_) [[unlikely]] {
            w_.Buckets.resize(static_cast<std::size_t>(b) + b / 2 + 16);
            buckets_ = w_.Buckets.data();
            bucketCount_ = static_cast<int>(w_.Buckets.size());
        }
        lowest_ = std::min(lowest_, b);
        highest_ = std::max(highest_, b);
        return buckets_[b];
    }

    // Links the cell after `after` (-1: first) in the bucket.
    void Insert(Bucket& b, int index, int after) {
        OpenLink& link = links_[index];
        link.Prev = after;
        link.Next = after < 0 ? b.First : links_[after].Next;
        if (link.Next < 0)
            b.Last = index;
        else
            links_[link.Next].Prev = index;
        if (after < 0)
            b.First = index;
        else
            links_[after].Next = index;
    }

    void Unlink(Bucket& b, int index) {
        const OpenLink& link = links_[index];
        if (link.Prev < 0)
            b.First = link.Next;
        else
            links_[link.Prev].Next = link.Next;
        if (link.Next < 0)
            b.Last = link.Prev;
        else
            links_[link.Next].Prev = link.Prev;
    }

    Workspace& w_;
    std::uint8_t* marks_;
    int* costs_;
    OpenLink* links_;
    std::uint8_t* steps_;
    Bucket* buckets_;
    int bucketCount_;
    const std::uint8_t open_;
    std::uint32_t opened_ = 0; // the next sequence number
    int count_ = 0;            // cells open now
    int lowest_ = INT_MAX;     // no open cell lies in a lower bucket
    int highest_ = -1;         // nor in a higher one
};

} // namespace

std::optional<std::vector<Cell>> FindPath(const WalkGrid& map, int startRow, int startCol, int goalRow,
                                          int goalCol, bool noTerrain) {
    const auto walkable = [&](int row, int col) { return noTerrain ? map.Contains(row, col) : map.IsWalkable(row, col); };
    // A goal outside the grid is never reached; a start outside it has no cell to leave from.
    if (!walkable(goalRow, goalCol) || !map.Contains(startRow, startCol)) return std::nullopt;

    Workspace& w = ThreadWorkspace();
    w.BeginSearch(map, noTerrain);
    const int width = w.Width;
    int offsets[8];
    for (int k = 0; k < 8; ++k) offsets[k] = kRowSteps[k] * width + kColSteps[k];
    // Rows and columns below are of the padded grid.
    const int startIndex = (startRow + 1) * width + startCol + 1;
    const int goalIndex = (goalRow + 1) * width + goalCol + 1;
    const int paddedGoalRow = goalRow + 1, paddedGoalCol = goalCol + 1;
    std::uint8_t* const marks = w.Marks.data();
    const int* const costs = w.Costs.data();
    // The start is not tested: a walker may stand on its own base. Its blocked mark, if it has
    // one, comes back after the search.
    const std::uint8_t startMark = marks[startIndex];

    bool reached = false;
    {
        OpenList list(w);
        // The start is alone in the list, so its total only says where the lowest bucket is.
        const int startEstimate = (std::abs(goalRow - startRow) + std::abs(goalCol - startCol)) * kEstimatePerCell;
        list.Open(startIndex, 0, startEstimate, 0);
        const std::uint8_t open = w.Base;
        for (int index; (index = list.CloseLowest()) >= 0;) {
            if (index == goalIndex) {
                reached = true;
                break;
            }
            const int cost = costs[index], row = index / width, col = index % width;
            // The estimate's parts for the rows and columns around the chosen cell.
            const int rowEstimate[3] = {std::abs(row - 1 - paddedGoalRow) * kEstimatePerCell,
                                        std::abs(row - paddedGoalRow) * kEstimatePerCell,
                                        std::abs(row + 1 - paddedGoalRow) * kEstimatePerCell};
            const int colEstimate[3] = {std::abs(col - 1 - paddedGoalCol) * kEstimatePerCell,
                                        std::abs(col - paddedGoalCol) * kEstimatePerCell,
                                        std::abs(col + 1 - paddedGoalCol) * kEstimatePerCell};
            // The eight neighbours' marks sorted at once into cells seen for the first time and
            // open ones; closed and blocked cells fall in neither. Only the first kind takes
            // sequence numbers, so they are opened in visiting order; an open cell reached more
            // cheaply keeps its number, which places it whatever the order of the two loops.
            const NeighbourMarks m = SortNeighbours(marks, index, width, open);
            int nextCosts[8], totals[8];
#pragma GCC unroll 8
            for (int k = 0; k < 8; ++k) {
                nextCosts[k] = cost + kStepCosts[k];
                totals[k] = nextCosts[k] + rowEstimate[kRowSteps[k] + 1] + colEstimate[kColSteps[k] + 1];
            }
            for (unsigned fresh = m.Fresh; fresh; fresh &= fresh - 1) {
                const int k = std::countr_zero(fresh);
                list.Open(index + offsets[k], nextCosts[k], totals[k], k);
            }
            for (unsigned opened = m.Open; opened; opened &= opened - 1) {
                const int k = std::countr_zero(opened);
                const int next = index + offsets[k];
                if (nextCosts[k] < costs[next]) list.Lower(next, nextCosts[k], totals[k], k);
            }
        }
    }

    if (startMark == Workspace::kBlocked) marks[startIndex] = Workspace::kBlocked;
    if (!reached) return std::nullopt;
    std::vector<Cell> path;
    for (int index = goalIndex; index != startIndex; index -= offsets[w.Steps[index]])
        path.push_back({index / width - 1, index % width - 1});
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
