#include "sdl/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/services/Clock.h"

namespace wag::sdl {

namespace {
double intervalFor(double fps) { return 1000.0 / std::max(fps, 0.001); }
}  // namespace

int FramePacer::stepsDue(double nowMs, double fps) {
    double interval = intervalFor(fps);
    // A new rate starts from now: leaving a pause (1 fps) must not look like a second of backlog.
    if (interval != interval_) {
        if (interval_ != 0) last_ = std::max(last_, nowMs - interval);
        interval_ = interval;
    }
    double late = nowMs - last_;
    if (late < interval) return 0;
    int due = static_cast<int>(std::floor(late / interval));
    if (due > 1 + kMaxSkipped) {
        last_ = nowMs;  // drop the rest of the backlog
        return 1 + kMaxSkipped;
    }
    last_ += due * interval;
    return due;
}

double FramePacer::msUntilNext(double nowMs, double fps) const {
    return std::max(0.0, last_ + intervalFor(fps) - nowMs);
}

void sleepUntilDue(const FramePacer& pacer, const Clock& clock, double fps) {
    // A sleep ends at or after the time asked for; the loop only covers a wake by a signal.
    for (double wait = pacer.msUntilNext(clock.nowMs(), fps); wait > 0;
         wait = pacer.msUntilNext(clock.nowMs(), fps))
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
}

}  // namespace wag::sdl
