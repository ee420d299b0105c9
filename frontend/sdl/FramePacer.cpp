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

DrawPacer::DrawPacer(double refreshHz) : interval_(1000.0 / (refreshHz > 0 ? refreshHz : 60)) {}

bool DrawPacer::due(double nowMs, bool stepped) {
    pending_ = pending_ || stepped;
    // A step that comes a little early on the refresh (a game at the display's own rate) still
    // counts as on time: skipping it would hold its picture back a whole refresh.
    constexpr double kEarlyMs = 1;
    if (!pending_ || nowMs - last_ < interval_ - kEarlyMs) return false;
    pending_ = false;
    // On the refresh schedule while steps keep coming, so that steps finer than the refresh do
    // not stretch it; after a quiet spell the schedule starts from now.
    last_ = nowMs - last_ < 2 * interval_ ? last_ + interval_ : nowMs;
    return true;
}

void sleepUntilDue(const FramePacer& pacer, const Clock& clock, double fps,
                   const std::function<void(double)>& sleep) {
    // A sleep ends at or after the time asked for; the loop only covers an early wake.
    for (double wait = pacer.msUntilNext(clock.nowMs(), fps); wait > 0;
         wait = pacer.msUntilNext(clock.nowMs(), fps)) {
        if (sleep)
            sleep(wait);
        else
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
    }
}

}  // namespace wag::sdl
