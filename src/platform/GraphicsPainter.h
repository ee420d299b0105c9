#pragma once
// Plays a drawing's command list onto a cairo context, in the context's current transform.
#include <cairo.h>

#include <cstdint>

#include "platform/Graphics.h"

namespace wag {

// Fills and outlines in their colours; a mask (`maskOnly`) takes the shape of the fills alone,
// opaque.
void paintGraphics(cairo_t* cr, const Graphics& g, bool maskOnly);
// Sets an RGB colour with alpha (clamped to 0..1) as the source.
void setColour(cairo_t* cr, uint32_t rgb, double alpha);

}  // namespace wag
