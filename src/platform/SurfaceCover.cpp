#include "platform/SurfaceCover.h"

#include <algorithm>
#include <cmath>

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

// Whether a rectangle as large as `span` could cover the image under `device`: almost every
// drawing is ruled out here, without its rectangles being looked at. A hair of slack leaves the
// last word to the exact test, whose rounding differs.
bool mayReach(const Matrix& device, OpaqueSpan span, int width, int height) {
    constexpr double kSlack = 1 - 1e-9;
    return std::abs(device.a) * span.width >= width * kSlack && std::abs(device.d) * span.height >= height * kSlack;
}

bool drawingCovers(const Graphics& g, const Matrix& device, int width, int height) {
    for (const Rect& r : g.opaqueRects())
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

// The clip's drawing or its frame's shapes cover the image.
bool ownContentCovers(const Clip& c, const Matrix& device, int width, int height) {
    if (!c.graphics.empty() && mayReach(device, c.graphics.opaqueSpan(), width, height) &&
        drawingCovers(c.graphics, device, width, height))
        return true;
    const SymbolDef* sym = c.symbol();
    if (!sym || !mayReach(device, sym->frameShapesAt(c.currentFrame()).opaque, width, height)) return false;
    const Graphics* shapes = sym->shapesAt(c.currentFrame());
    return shapes && drawingCovers(*shapes, device, width, height);
}

// Whether the clip's drawing or its frame's shapes have an opaque rectangle at all.
bool hasOpaqueContent(const Clip& c) {
    if (!c.graphics.empty() && c.graphics.opaqueSpan().width > 0) return true;
    const SymbolDef* sym = c.symbol();
    return sym && sym->frameShapesAt(c.currentFrame()).opaque.width > 0;
}

// Whether the clip could cover the image wherever it lay: shown as a cover must be, with an
// opaque rectangle of its own or (down to `depth` levels) a descendant's. Nearly every clip fails
// this, and it needs no transform worked out.
bool mayHide(const Clip& c, const MaskSet& masks, int depth) {
    if (!mayCover(c, masks)) return false;
    if (hasOpaqueContent(c)) return true;
    if (depth <= 0) return false;
    for (int i = c.numChildren() - 1; i >= 0; --i)
        if (mayHide(*c.getChildAt(i), masks, depth - 1)) return true;
    return false;
}

bool coversPlaced(const Clip& c, const Matrix& device, int width, int height, const MaskSet& masks, int depth) {
    if (!mayCover(c, masks)) return false;
    if (ownContentCovers(c, device, width, height)) return true;
    if (depth <= 0) return false;
    for (int i = c.numChildren() - 1; i >= 0; --i) {
        const Clip& ch = *c.getChildAt(i);
        if (mayHide(ch, masks, depth - 1) && coversPlaced(ch, device * ch.localMatrix(), width, height, masks, depth - 1))
            return true;
    }
    return false;
}

}  // namespace

bool coversImage(const Clip& c, const Matrix& device, int width, int height, const MaskSet& masks, int depth) {
    return mayHide(c, masks, depth) && coversPlaced(c, device, width, height, masks, depth);
}

int coveringChild(const Clip& parent, const Matrix& device, int width, int height, const MaskSet& masks) {
    for (int i = parent.numChildren() - 1; i >= 0; --i) {
        const Clip& ch = *parent.getChildAt(i);
        if (mayHide(ch, masks, 1) && coversPlaced(ch, device * ch.localMatrix(), width, height, masks, 1)) return i;
    }
    return -1;
}

}  // namespace wag
