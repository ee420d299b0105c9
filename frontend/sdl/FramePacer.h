#pragma once
// Decides when the stage steps: at the game's frame rate, read afresh on every call, on a clock
// of its own (not the display's refresh). When the game falls behind, one call runs the late
// step plus at most kMaxSkipped more without drawing between them; a longer backlog is dropped,
// so the game slows down instead of racing to catch up.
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

// Sleeps until `pacer` has a step due at `fps` on `clock` (at once when one is due already): one
// sleep to the microsecond, so the thread neither wakes early nor spins through the remainder.
void sleepUntilDue(const FramePacer& pacer, const Clock& clock, double fps);

}  // namespace wag::sdl
