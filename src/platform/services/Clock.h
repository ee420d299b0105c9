#pragma once
// Milliseconds since an arbitrary start, for timers, sound playback and play-time counting.
#include <chrono>

namespace wag {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
};

// Wall time of the running program (monotonic).
class SystemClock : public Clock {
public:
    SystemClock() : start_(std::chrono::steady_clock::now()) {}
    double nowMs() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// Time that moves only when told to: by the frame step (HeadlessServices) or by tests.
class HeadlessClock : public Clock {
public:
    double nowMs() const override { return now_; }
    void advance(double ms) {
        if (ms > 0) now_ += ms;
    }
    // Going back in time is refused: timers and channels rely on time never decreasing.
    void set(double ms) {
        if (ms > now_) now_ = ms;
    }

private:
    double now_ = 0;
};

}  // namespace wag
