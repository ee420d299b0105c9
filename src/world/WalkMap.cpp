#include "world/WalkMap.h"

namespace wag {

WalkGrid::WalkGrid(int rows, int cols)
    : rows_(rows > 0 && cols > 0 ? rows : 0), cols_(rows > 0 && cols > 0 ? cols : 0),
      cells_(static_cast<std::size_t>(rows_) * cols_, 0) {}

} // namespace wag
