#pragma once
// Which clips a frame can leave out: those under a clip that paints every pixel of the image
// opaque (a menu page over the rooms behind it). The painter and the unchanged-frame signature
// ask the same question, so that what one leaves out the other does too.
#include "platform/Clip.h"
#include "platform/Geometry.h"

namespace wag {

// The clips that some clip of `top`'s subtree uses as its mask, asked of each clip in turn: the
// tree is not walked to collect them.
class MaskSet {
public:
    explicit MaskSet(const Clip& top) : top_(top) {}
    bool count(const Clip* c) const { return c->masksWithin(top_); }

private:
    const Clip& top_;
};

// Whether `c`, drawn under `device` (the transform from its own space onto the image, its own
// transform included), paints every pixel of a width x height image opaque: shown at full
// opacity, neither masked nor a mask nor glowing, and an opaque rectangle of its drawing, its
// frame's shapes or (down to `depth` levels) a descendant's spans the whole image where the
// drawing lands, at its exact place and at the quarter pixel its kept image is drawn at.
bool coversImage(const Clip& c, const Matrix& device, int width, int height, const MaskSet& masks, int depth = 1);

// The topmost child of `parent` that covers the image when `parent`'s content is drawn under
// `device`, or -1. What lies under it (the parent's own drawing and the children below) does
// not show.
int coveringChild(const Clip& parent, const Matrix& device, int width, int height, const MaskSet& masks);

}  // namespace wag
