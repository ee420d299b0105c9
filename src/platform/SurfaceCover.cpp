#include "platform/SurfaceCover.h"

#include <algorithm>

#include "platform/Clip.h"
#include "platform/RasterCache.h"

namespace wag {

namespace {

// The rectangle under an axis-aligned transform spans [0, width] x [0, height].
bool spans(const Matrix& m, const Rect& r, int width, int height) {
    double xa = m.a * r.x + m.tx, xb = m.a * r.right() + m.tx;
    double ya = m.d * r.y + m.ty, yb = m.d * r.bottom() + m.ty;
    return std::min(xa, xb) <= 0 && std::max(xa, xb) >= width && std::min(ya, yb) <= 0 && std::max(ya, yb) >= height;
}

bool rectCovers(const Matrix& device, const Rect& r, int width, int height) {
    if (device.b != 0 || device.c != 0) return false;  // turned or sheared: its corners would not be
    Matrix kept = device;
    PixelOffset ox = splitOffset(device.tx), oy = splitOffset(device.ty);
    kept.tx = ox.whole + ox.quarters / 4.0, kept.ty = oy.whole + oy.quarters / 4.0;
    return spans(device, r, width, height) && spans(kept, r, width, height);
}

bool drawingCovers(const Graphics* g, const Matrix& device, int width, int height) {
    if (!g || g->empty()) return false;
    for (const Rect& r : g->opaqueRects())
        if (rectCovers(device, r, width, height)) return true;
    return false;
}

// What rules a clip out before its place is worked out: most clips a frame looks at are hidden,
// see-through or masked.
bool mayCover(const Clip& c, const MaskSet& masks) {
    if (!c.visible || c.alpha < 1 || !c.filters.empty()) return false;
    if (const Clip* m = c.mask.get(); m && m != &c) return false;
    return !masks.count(&c);
}

}  // namespace

bool coversImage(const Clip& c, const Matrix& device, int width, int height, const MaskSet& masks, int depth) {
    if (!mayCover(c, masks)) return false;
    if (drawingCovers(&c.graphics, device, width, height)) return true;
    if (drawingCovers(c.symbolShapes(c.currentFrame()), device, width, height)) return true;
    if (depth <= 0) return false;
    for (int i = c.numChildren() - 1; i >= 0; --i) {
        const Clip& ch = *c.getChildAt(i);
        if (mayCover(ch, masks) && coversImage(ch, device * ch.localMatrix(), width, height, masks, depth - 1)) return true;
    }
    return false;
}

int coveringChild(const Clip& parent, const Matrix& device, int width, int height, const MaskSet& masks) {
    for (int i = parent.numChildren() - 1; i >= 0; --i) {
        const Clip& ch = *parent.getChildAt(i);
        if (mayCover(ch, masks) && coversImage(ch, device * ch.localMatrix(), width, height, masks)) return i;
    }
    return -1;
}

}  // namespace wag
