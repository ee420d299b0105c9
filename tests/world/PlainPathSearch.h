#pragma once
// The path search written plainly: a fresh record table, the open list kept in the order cells
// were first reached, and every choice made by scanning the whole list. Slow on big grids; kept
// as the reference that FindPath must match cell for cell (tests and the path benchmark).
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "world/WalkMap.h"

namespace wag::plain {

struct Record {
    double movementCost = 0;
    double heuristic = std::numeric_limits<double>::quiet_NaN(); // the start has no estimate
    int parentRow = -1, parentCol = -1;
    bool open = false, closed = false;
};

struct Search {
    const WalkGrid& map;
    int goalRow, goalCol;
    std::vector<std::vector<std::optional<Record>>> records;
    std::vector<Cell> openList;

    bool IsOpen(int r, int c) const { return records[r][c] && records[r][c]->open; }
    bool IsClosed(int r, int c) const { return records[r][c] && records[r][c]->closed; }

    void OpenNode(int r, int c, double cost, int parentRow, int parentCol, bool update) {
        if (update) {
            Record& rec = *records[r][c];
            rec.movementCost = cost;
            rec.parentRow = parentRow;
            rec.parentCol = parentCol;
            return;
        }
        Record rec;
        rec.movementCost = cost;
        rec.heuristic = (std::abs(r - goalRow) + std::abs(c - goalCol)) * 10;
        rec.parentRow = parentRow;
        rec.parentCol = parentCol;
        rec.open = true;
        records[r][c] = rec;
        openList.push_back({r, c});
    }

    void CloseNode(std::size_t index) {
        const Cell cell = openList[index];
        openList.erase(openList.begin() + static_cast<long>(index));
        records[cell.Row][cell.Col]->open = false;
        records[cell.Row][cell.Col]->closed = true;
    }

    // From the last entry to the first; "<=" lets the entry nearest the front win a tie.
    std::size_t LowestCostIndex() const {
        double best = 999999;
        std::size_t choice = 0;
        for (std::size_t i = openList.size(); i-- > 0;) {
            const Record& rec = *records[openList[i].Row][openList[i].Col];
            const double total = rec.heuristic + rec.movementCost;
            if (total <= best) {
                best = total;
                choice = i;
            }
        }
        return choice;
    }
};

// expanded, when given, receives the number of cells the search closed.
inline std::optional<std::vector<Cell>> FindPathByScan(const WalkGrid& map, int startRow, int startCol,
                                                       int goalRow, int goalCol, int* expanded = nullptr) {
    if (expanded) *expanded = 0;
    if (!map.IsWalkable(goalRow, goalCol) || !map.Contains(startRow, startCol)) return std::nullopt;
    const int rows = map.Rows(), cols = map.Cols();
    Search s{map, goalRow, goalCol, {}, {}};
    s.records.assign(rows, std::vector<std::optional<Record>>(cols));
    Record start;
    start.open = true;
    s.records[startRow][startCol] = start;
    s.openList.push_back({startRow, startCol});

    while (!s.openList.empty() && !s.IsClosed(goalRow, goalCol)) {
        const std::size_t index = s.LowestCostIndex();
        const Cell node = s.openList[index];
        s.CloseNode(index);
        if (expanded) ++*expanded;
        const double baseCost = s.records[node.Row][node.Col]->movementCost;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                const int r = node.Row + dr, c = node.Col + dc;
                if (r < 0 || r >= rows || c < 0 || c >= cols) continue;
                if (!map.IsWalkable(r, c) || s.IsClosed(r, c)) continue;
                const double cost = baseCost + (dr != 0 && dc != 0 ? 14 : 10);
                if (s.IsOpen(r, c)) {
                    if (cost < s.records[r][c]->movementCost) s.OpenNode(r, c, cost, node.Row, node.Col, true);
                } else {
                    s.OpenNode(r, c, cost, node.Row, node.Col, false);
                }
            }
        }
    }

    if (!s.IsClosed(goalRow, goalCol)) return std::nullopt;
    std::vector<Cell> path;
    int r = goalRow, c = goalCol;
    while (!(r == startRow && c == startCol)) {
        path.push_back({r, c});
        const Record& rec = *s.records[r][c];
        r = rec.parentRow;
        c = rec.parentCol;
    }
    path.push_back({startRow, startCol});
    return path;
}

} // namespace wag::plain
