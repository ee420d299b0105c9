/*
 * Gives grids their content stamps and keeps rows, columns and cells in step when a grid is built
 * or moved.
 */
#include "world/WalkMap.h"

#include <atomic>
#include <utility>

namespace wag {

std::uint64_t WalkGrid::NextStamp() {
    static std::atomic<std::uint64_t> last{0};
    // Stamps start at 1 and only have to be unique, so relaxed ordering is enough.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// One bad size empties both: (5, -1) gives a 0 by 0 grid.
WalkGrid::WalkGrid(int rows, int cols)
    : rows_(rows > 0 && cols > 0 ? rows : 0), cols_(rows > 0 && cols > 0 ? cols : 0),
      cells_(static_cast<std::size_t>(rows_) * cols_, 0) {}

WalkGrid::WalkGrid(WalkGrid&& other) noexcept
    : rows_(std::exchange(other.rows_, 0)), cols_(std::exchange(other.cols_, 0)), cells_(std::move(other.cells_)),
      stamp_(std::exchange(other.stamp_, NextStamp())) {
    other.cells_.clear();
}

WalkGrid& WalkGrid::operator=(WalkGrid&& other) noexcept {
    if (this == &other) return *this;
    rows_ = std::exchange(other.rows_, 0);
    cols_ = std::exchange(other.cols_, 0);
    cells_ = std::move(other.cells_);
    other.cells_.clear();
    stamp_ = std::exchange(other.stamp_, NextStamp());
    return *this;
}

} // namespace wag
