#pragma once
// Grids drawn as text for tests: one string a row, '1' walkable, anything else blocked.
#include <string>
#include <vector>

#include "world/WalkMap.h"

namespace wag::test {

inline WalkGrid GridFromPicture(const std::vector<std::string>& rows) {
    WalkGrid grid(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) grid.Set(r, c, rows[r][c] == '1');
    return grid;
}

inline std::vector<std::string> PictureOf(const WalkGrid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        std::string row;
        for (int c = 0; c < grid.Cols(); ++c) row += grid.IsWalkable(r, c) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

} // namespace wag::test
