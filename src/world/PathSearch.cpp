#include "world/PathSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace wag {

namespace {

// Search state of a cell. The search works on a copy of the map with a border of blocked cells
// around it, so that a neighbour needs one look-up and no bounds tests.
enum class NodeState : std::uint8_t { Unseen, Open, Closed, Blocked };

struct Node {
    int Cost = 0;     // from the start
    int Estimate = 0; // to the goal
    int Parent = -1;  // padded index it was reached from
    int Sequence = 0; // order of first opening: decides among equal totals
};

// The open list is a binary min-heap of keys (total << 32 | sequence): the least total first and,
// among equal totals, the cell opened first, as a scan of the open list in opening order would
// choose. A cost update pushes a new key with the node's old sequence; the key it replaces comes
// up later and is skipped, as is any key of a closed node.
std::uint64_t OpenKey(int total, int sequence) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(total)) << 32) | static_cast<std::uint32_t>(sequence);
}
int SequenceOf(std::uint64_t key) { return static_cast<int>(key & 0xffffffffu); }

} // namespace

std::optional<std::vector<Cell>> FindPath(const WalkGrid& map, int startRow, int startCol, int goalRow,
                                          int goalCol, bool noTerrain) {
    const auto walkable = [&](int row, int col) { return noTerrain ? map.Contains(row, col) : map.IsWalkable(row, col); };
    // A goal outside the grid is never reached; a start outside it has no cell to leave from.
    if (!walkable(goalRow, goalCol) || !map.Contains(startRow, startCol)) return std::nullopt;

    const int width = map.Cols() + 2;
    const std::size_t size = static_cast<std::size_t>(map.Rows() + 2) * width;
    const auto padded = [width](int row, int col) { return (row + 1) * width + col + 1; };
    std::vector<NodeState> state(size, NodeState::Blocked);
    for (int r = 0; r < map.Rows(); ++r)
        for (int c = 0; c < map.Cols(); ++c)
            if (walkable(r, c)) state[padded(r, c)] = NodeState::Unseen;

    // Neighbours in visiting order: row above (left, middle, right), same row (left, right),
    // row below (left, middle, right).
    const int offsets[8] = {-width - 1, -width, -width + 1, -1, 1, width - 1, width, width + 1};
    const int stepCosts[8] = {kDiagonalStepCost, kStraightStepCost, kDiagonalStepCost, kStraightStepCost,
                              kStraightStepCost, kDiagonalStepCost, kStraightStepCost, kDiagonalStepCost};

    std::vector<Node> nodes(size);
    std::vector<int> cellOfSequence; // the padded index opened at each sequence number
    std::vector<std::uint64_t> open;
    const std::greater<std::uint64_t> chosenLater; // std heaps keep the greatest on top
    const auto push = [&](int total, int sequence) {
        open.push_back(OpenKey(total, sequence));
        std::push_heap(open.begin(), open.end(), chosenLater);
    };

    const int startIndex = padded(startRow, startCol);
    const int goalIndex = padded(goalRow, goalCol);
    state[startIndex] = NodeState::Open; // the start is not tested: a walker may stand on its base
    cellOfSequence.push_back(startIndex);
    push(0, 0);

    while (!open.empty() && state[goalIndex] != NodeState::Closed) {
        std::pop_heap(open.begin(), open.end(), chosenLater);
        const std::uint64_t key = open.back();
        open.pop_back();
        const int chosenIndex = cellOfSequence[SequenceOf(key)];
        const Node chosen = nodes[chosenIndex];
        if (state[chosenIndex] != NodeState::Open || key != OpenKey(chosen.Cost + chosen.Estimate, chosen.Sequence))
            continue;
        state[chosenIndex] = NodeState::Closed;

        for (int k = 0; k < 8; ++k) {
            const int index = chosenIndex + offsets[k];
            const NodeState seen = state[index];
            if (seen == NodeState::Blocked || seen == NodeState::Closed) continue;
            Node& next = nodes[index];
            const int cost = chosen.Cost + stepCosts[k];
            if (seen == NodeState::Unseen) {
                const int row = index / width - 1, col = index % width - 1;
                next = {cost, (std::abs(row - goalRow) + std::abs(col - goalCol)) * kEstimatePerCell, chosenIndex,
                        static_cast<int>(cellOfSequence.size())};
                state[index] = NodeState::Open;
                cellOfSequence.push_back(index);
                push(cost + next.Estimate, next.Sequence);
            } else if (cost < next.Cost) {
                next.Cost = cost;
                next.Parent = chosenIndex;
                push(cost + next.Estimate, next.Sequence);
            }
        }
    }

    if (state[goalIndex] != NodeState::Closed) return std::nullopt;
    std::vector<Cell> path;
    for (int index = goalIndex; index != startIndex; index = nodes[index].Parent)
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
