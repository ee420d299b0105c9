#pragma once
// Decides when the stage steps: at the game's frame rate, read afresh on every call, on a clock
// of its own (not the display's refresh). When the game falls behind, one call runs the late
// step plus at most kMaxSkipped more without drawing between them; a longer backlog is dropped,
// so the game slows down instead of racing to catch up.
#include <functional>

namespace wag {
class Clock;
}

namespace wag::sdl {

class FramePacer {
public:
    static constexpr int kMaxSkipped = 3;

    explicit FramePacer(double nowMs) : last_(nowMs) {}

    // Steps to run now (0 .. 1 + kMaxSkipped) at `fps` frames per second.
    int stepsDue(double nowMs, double fps);
    // Milliseconds until the next step is due (0 when one is due now).
    double msUntilNext(double nowMs, double fps) const;

private:
    double last_;  // scheduled time of the last step run
    double interval_ = 0;  // the interval of the previous call, to notice a rate change
};

// Decides when the window looks at the stage again to draw it: after a step, at most once per
// refresh of the display, so that a game stepping faster than the display (the menus' 250 frames
// a second) is not drawn frames that no one would see. A step that falls inside the interval is
// looked at by the first call after it, so the last picture of a change is always shown.
class DrawPacer {
public:
    explicit DrawPacer(double refreshHz);
    // Whether to look at the stage now, `stepped` telling that steps ran since the last call.
    bool due(double nowMs, bool stepped);

private:
    double interval_;
    double last_ = -1e300;  // scheduled time of the last look
    bool pending_ = false;  // steps ran that were not looked at
};

// Sleeps until `pacer` has a step due at `fps` on `clock` (at once when one is due already): one
// sleep to the microsecond, so the thread neither wakes early nor spins through the remainder.
// `sleep` sleeps the milliseconds it is given, or less when woken; by default the thread's own
// sleep.
void sleepUntilDue(const FramePacer& pacer, const Clock& clock, double fps,
                   const std::function<void(double)>& sleep = {});

}  // namespace wag::sdl
