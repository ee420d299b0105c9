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

int FramePacer::stepsDue(double nowMs, double fps, bool answeringInput) {
    double interval = intervalFor(fps);
    owed_ = false;
    // A new rate starts from now: leaving a pause (1 fps) must not look like a second of backlog.
    if (interval != interval_) {
        if (interval_ != 0) last_ = std::max(last_, nowMs - interval);
        interval_ = interval;
    }
    // Due by the same sum msUntilNext waits for, and a wake at the very time it gave counts every
    // step it waited for, whatever the rounding of the division.
    if (nowMs < last_ + interval) return 0;
    int due = std::max(1, static_cast<int>(std::floor((nowMs - last_) / interval + 1e-9)));
    const int most = std::max(stepsPerWake(fps), 1 + kMaxSkipped);
    if (due > most) {
        last_ = nowMs - most * interval;  // drop the rest of the backlog
        due = most;
    }
    // The step that takes the input runs alone; the others stay due for the next call.
    const int run = answeringInput ? 1 : due;
    last_ += run * interval;
    owed_ = run < due;
    return run;
}

int FramePacer::stepsPerWake(double fps) const {
    double interval = intervalFor(fps);
    // A step that spans the wake within a hundredth stays one step a wake (24 fps on a 24 Hz
    // display), so that rounding never doubles the batch.
    return std::max(1, static_cast<int>(std::ceil(shortestWakeMs_ / interval - 0.01)));
}

double FramePacer::msUntilNext(double nowMs, double fps) const {
    if (owed_) return 0;
    return std::max(0.0, last_ + stepsPerWake(fps) * intervalFor(fps) - nowMs);
}

double refreshIntervalMs(double refreshHz) { return 1000.0 / (refreshHz > 0 ? refreshHz : 60); }

DrawPacer::DrawPacer(double refreshHz) : interval_(refreshIntervalMs(refreshHz)) {}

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
