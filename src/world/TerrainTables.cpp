/*
 * Converts walk grids and item footprints to and from their compact forms, and stamps footprints
 * into a walk map. MakeToggleList writes what ApplyToggleList reads, and ZipFootprint writes what
 * UnzipFootprint reads, so a change to one side of a pair needs its match on the other. Nothing is
 * kept between calls.
 */
#include "world/TerrainTables.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace wag {

void ApplyToggleList(WalkGrid& grid, std::span<const int> list, bool repeatsToggleAgain) {
    // Stretch by stretch rather than cell by cell: the cells and the list read are the ones a
    // scan of every cell would give.
    const long long cells = static_cast<long long>(grid.Rows()) * grid.Cols();
    long long reached = 0;  // the cell of the last flip
    long long openedAt = 0;
    bool open = false;
    for (const int number : list) {
        // A repeat closes the stretch it has just opened: 3, 3, 6 with repeatsToggleAgain opens
        // nothing at 3 and opens from 6 to the end. Without the flag the second 3 stops the
        // reading and everything from 3 on is open.
        const bool again = number == reached && reached > 0;
        if (number > cells || (number <= reached && !(again && repeatsToggleAgain))) break;
        // For the list 3, 6, -1 the 6 sets offsets 2 to 4, which are cells 3 to 5. The -1 then
        // ends the loop because it is not above 6.
        if (open) grid.SetRun(static_cast<std::size_t>(openedAt - 1), static_cast<std::size_t>(number - 1));
        openedAt = number;
        open = !open;
        reached = number;
    }
    if (open) grid.SetRun(static_cast<std::size_t>(openedAt - 1), static_cast<std::size_t>(cells));
}

std::vector<int> MakeToggleList(const WalkGrid& grid) {
    std::vector<int> list;
    bool open = false;
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int col = 0; col < grid.Cols(); ++col) {
            // The state runs on from one row to the next: with 2 rows of 3 columns and cells 2, 3
            // and 4 walkable, the list is 2, 5, -1.
            if (grid.IsWalkable(row, col) != open) {
                list.push_back(CellNumber(row, col, grid.Cols()));
                open = !open;
            }
        }
    }
    list.push_back(-1);
    return list;
}

namespace {

bool ParseWholeNumber(std::string_view text, int& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number too large for int sets ec, and text after the digits leaves ptr short of the end;
    // both are refused.
    return ec == std::errc() && ptr == end && value >= 0;
}

// Splits at sep; an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(sep, from);
        pieces.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return pieces;
        from = at + 1;
    }
}

} // namespace

bool UnzipFootprint(std::string_view text, Footprint& cells) {
    if (text.empty()) return true;
    // Gathered apart, so that a bad run late in the text leaves the caller's cells as they were.
    Footprint read;
    for (std::string_view run : Split(text, '|')) {
        const auto fields = Split(run, ';');
        int row = 0, firstCol = 0, count = 0;
        if (fields.size() != 3 || !ParseWholeNumber(fields[0], row) || !ParseWholeNumber(fields[1], firstCol) ||
            !ParseWholeNumber(fields[2], count))
            return false;
        // Written as a subtraction because firstCol + count - 1 could itself overflow.
        if (count > 0 && firstCol > INT_MAX - (count - 1)) return false; // columns past int range
        for (int i = 0; i < count; ++i) {
            read.Rows.push_back(row);
            read.Cols.push_back(firstCol + i);
        }
    }
    cells = std::move(read);
    return true;
}

std::string ZipFootprint(const Footprint& cells) {
    std::string text;
    const std::size_t n = std::min(cells.Rows.size(), cells.Cols.size());
    std::size_t i = 0;
    while (i < n) {
        // Rows 4, 4, 4, 5 with columns 10, 11, 12, 12 give "4;10;3|5;12;1".
        std::size_t end = i + 1;
        while (end < n && cells.Rows[end] == cells.Rows[i] && cells.Cols[end] == cells.Cols[end - 1] + 1) ++end;
        if (!text.empty()) text += '|';
        text += std::to_string(cells.Rows[i]) + ';' + std::to_string(cells.Cols[i]) + ';' + std::to_string(end - i);
        i = end;
    }
    return text;
}

void BlockFootprint(WalkGrid& walk, const Footprint& cells) {
    const std::size_t n = std::min(cells.Rows.size(), cells.Cols.size());
    for (std::size_t i = 0; i < n; ++i) walk.Set(cells.Rows[i], cells.Cols[i], false);
}

void FreeFootprint(WalkGrid& walk, const WalkGrid& terrain, const Footprint& cells) {
    const std::size_t n = std::min(cells.Rows.size(), cells.Cols.size());
    for (std::size_t i = 0; i < n; ++i)
        if (terrain.IsWalkable(cells.Rows[i], cells.Cols[i])) walk.Set(cells.Rows[i], cells.Cols[i], true);
}

} // namespace wag
