/*
 * Bounds a transformed rectangle by the extremes of its four mapped corners.
 */
#include "platform/Geometry.h"

#include <algorithm>

namespace wag {

Rect Matrix::transformRect(const Rect& r) const {
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                  apply({r.right(), r.bottom()})};
    // Seeded from a corner, not from zero, so the origin is not drawn into the box.
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace wag
