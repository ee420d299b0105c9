#pragma once
// The Pango layout of a text field, shared by measurement and drawing so both agree.
#include <pango/pango.h>

#include "platform/TextField.h"

namespace wag {

// A Pango context on the default cairo font map; needs no display. Owned by the layer.
PangoContext* textContext();
// Sets text, font (size in pixels), weight, wrapping and alignment of `layout` for `field`.
void configureTextLayout(PangoLayout* layout, const TextField& field);
// Left of the laid-out text relative to the box's left edge: the gutter, plus the alignment
// offset of an unwrapped field (a wrapped field is aligned by the layout itself).
double textOffsetX(const TextField& field);

}  // namespace wag
