#pragma once
// Where the stage image lies in the window: scaled to fit with its aspect kept, centred, with
// bars on the two sides that are left over. Pointer positions map back through the same box.
#include <optional>

namespace wag::sdl {

struct StagePoint {
    double x = 0, y = 0;
};

struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;  // the stage's rectangle in window pixels

    // The box for a stage of stageW x stageH in a window of winW x winH.
    static Letterbox fit(double stageW, double stageH, int winW, int winH);

    bool empty() const { return w <= 0 || h <= 0; }
    // Stage coordinates of a window position inside the box; nothing on the bars.
    std::optional<StagePoint> toStage(double px, double py, double stageW, double stageH) const;
    // The same, with positions on the bars pulled onto the nearest stage edge.
    StagePoint toStageClamped(double px, double py, double stageW, double stageH) const;
};

}  // namespace wag::sdl
