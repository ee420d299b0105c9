#include "world/PathSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace wag {

namespace {

enum class NodeState : std::uint8_t { Unseen, Open, Closed };

struct Node {
    int Cost = 0;       // from the start
    int Estimate = 0;   // to the goal
    int Parent = -1;    // cell index it was reached from
    int Sequence = 0;   // when it was first opened: decides among equal totals
    NodeState State = NodeState::Unseen;
};

// A heap entry; entries left behind by a cost update are skipped when they come up (their total
// is higher than the node's current one, or the node is closed).
struct OpenEntry {
    int Total;
    int Sequence;
    int CellIndex;
};

// std heap functions keep the greatest on top; "greater" here means chosen later.
bool ChosenLater(const OpenEntry& a, const OpenEntry& b) {
    if (a.Total != b.Total) return a.Total > b.Total;
    return a.Sequence > b.Sequence;
}

struct Step {
    int DRow, DCol, Cost;
};

constexpr Step kSteps[8] = {
    {-1, -1, kDiagonalStepCost}, {-1, 0, kStraightStepCost}, {-1, 1, kDiagonalStepCost},
    {0, -1, kStraightStepCost},  {0, 1, kStraightStepCost},  {1, -1, kDiagonalStepCost},
    {1, 0, kStraightStepCost},   {1, 1, kDiagonalStepCost},
};

} // namespace

std::optional<std::vector<Cell>> FindPath(const WalkGrid& map, int startRow, int startCol, int goalRow,
                                          int goalCol, bool noTerrain) {
    auto walkable = [&](int row, int col) { return noTerrain ? map.Contains(row, col) : map.IsWalkable(row, col); };
    // A goal outside the grid is never reached; a start outside it has no cell to leave from.
    if (!walkable(goalRow, goalCol) || !map.Contains(startRow, startCol)) return std::nullopt;

    const int cols = map.Cols();
    const auto indexOf = [cols](int row, int col) { return row * cols + col; };
    std::vector<Node> nodes(static_cast<std::size_t>(map.Rows()) * cols);
    std::vector<OpenEntry> open;
    int nextSequence = 0;

    const int startIndex = indexOf(startRow, startCol);
    const int goalIndex = indexOf(goalRow, goalCol);
    nodes[startIndex].State = NodeState::Open;
    nodes[startIndex].Sequence = nextSequence++;
    open.push_back({0, nodes[startIndex].Sequence, startIndex});

    while (!open.empty() && nodes[goalIndex].State != NodeState::Closed) {
        std::pop_heap(open.begin(), open.end(), ChosenLater);
        const OpenEntry entry = open.back();
        open.pop_back();
        Node& chosen = nodes[entry.CellIndex];
        if (chosen.State != NodeState::Open || entry.Total != chosen.Cost + chosen.Estimate) continue;
        chosen.State = NodeState::Closed;

        const int row = entry.CellIndex / cols;
        const int col = entry.CellIndex % cols;
        for (const Step& step : kSteps) {
            const int r = row + step.DRow;
            const int c = col + step.DCol;
            if (!walkable(r, c)) continue;
            const int index = indexOf(r, c);
            Node& next = nodes[index];
            if (next.State == NodeState::Closed) continue;
            const int cost = chosen.Cost + step.Cost;
            if (next.State == NodeState::Open) {
                if (cost >= next.Cost) continue;
                next.Cost = cost;
                next.Parent = entry.CellIndex;
            } else {
                next.State = NodeState::Open;
                next.Cost = cost;
                next.Estimate = (std::abs(r - goalRow) + std::abs(c - goalCol)) * kEstimatePerCell;
                next.Parent = entry.CellIndex;
                next.Sequence = nextSequence++;
            }
            open.push_back({next.Cost + next.Estimate, next.Sequence, index});
            std::push_heap(open.begin(), open.end(), ChosenLater);
        }
    }

    if (nodes[goalIndex].State != NodeState::Closed) return std::nullopt;
    std::vector<Cell> path;
    for (int index = goalIndex; index != startIndex; index = nodes[index].Parent)
        path.push_back({index / cols, index % cols});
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
