/*
 * Computes the stage's rectangle in a window and maps window positions back through it. An empty
 * box stands for sizes that cannot be fitted, and the mapping methods check for it before they
 * divide by w or h.
 */
#include "sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace wag::sdl {

Letterbox Letterbox::fit(double stageW, double stageH, int winW, int winH) {
    Letterbox box;
    if (stageW <= 0 || stageH <= 0 || winW <= 0 || winH <= 0) return box;
    // The tighter direction decides: an 800 x 600 stage in a 1000 x 600 window has ratios 1.25 and
    // 1, so the box is 800 x 600 at x = 100, y = 0.
    double scale = std::min(winW / stageW, winH / stageH);
    box.w = std::min(winW, static_cast<int>(std::lround(stageW * scale)));
    box.h = std::min(winH, static_cast<int>(std::lround(stageH * scale)));
    box.x = (winW - box.w) / 2;
    box.y = (winH - box.h) / 2;
    return box;
}

std::optional<StagePoint> Letterbox::toStage(double px, double py, double stageW,
                                             double stageH) const {
    // The right and bottom edges are exclusive: with x = 100 and w = 800, 899 is inside and 900 is
    // on the bar.
    if (empty() || px < x || py < y || px >= x + w || py >= y + h) return std::nullopt;
    return toStageClamped(px, py, stageW, stageH);
}

StagePoint Letterbox::toStageClamped(double px, double py, double stageW, double stageH) const {
    if (empty()) return {};
    // Window pixels are whole; the last pixel row or column maps just inside the stage edge.
    double sx = (std::clamp(px, double(x), double(x + w - 1)) - x) * stageW / w;
    double sy = (std::clamp(py, double(y), double(y + h - 1)) - y) * stageH / h;
    return {sx, sy};
}

}  // namespace wag::sdl
