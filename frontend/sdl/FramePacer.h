#pragma once
// Decides when the stage steps: at the game's frame rate, read afresh on every call, on a clock
// of its own (not the display's refresh). A game that steps faster than the shortest wake it is
// given (the display's refresh: the menus' 250 frames a second) runs its steps a few at a time,
// a whole number of them per wake, since no one sees the pictures between two refreshes and each
// wake of a quiet processor costs more than the steps themselves. When the game falls behind, one
// call runs the late step plus at most kMaxSkipped more, or one wake's steps when those are more,
// without drawing between them; a longer backlog is dropped, so the game slows down instead of
// racing to catch up (a machine too slow for the menus' rate must not run more steps between
// two reads of the player's input than it did one step a wake).
#include <functional>

namespace wag {
class Clock;
}

namespace wag::sdl {

// Milliseconds between two refreshes of a display of `refreshHz`; 60 Hz when it does not tell (0).
double refreshIntervalMs(double refreshHz);

class FramePacer {
public:
    static constexpr int kMaxSkipped = 3;

    explicit FramePacer(double nowMs, double shortestWakeMs = 0)
        : last_(nowMs), shortestWakeMs_(shortestWakeMs) {}

    // Steps to run now (0 .. the larger of stepsPerWake and 1 + kMaxSkipped) at `fps` frames a
    // second. With `answeringInput` (the player's input was just read) at most one: the step that
    // takes the input is answered (the cursor, the picture) before the rest of the wake's steps,
    // which are due at once after it, so a slow step among them (a room being built) cannot
    // hold back the answer.
    int stepsDue(double nowMs, double fps, bool answeringInput = false);
    // Milliseconds until the next wake's steps are due (0 when they are due now, or when the
    // last call left some of its wake's steps).
    double msUntilNext(double nowMs, double fps) const;
    // Steps a wake runs on time at `fps`: 1, or the whole number of steps that spans the
    // shortest wake.
    int stepsPerWake(double fps) const;

private:
    double last_;  // scheduled time of the last step run
    double shortestWakeMs_;
    double interval_ = 0;  // the interval of the previous call, to notice a rate change
    bool owed_ = false;    // the last call left steps of its wake to run at once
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
