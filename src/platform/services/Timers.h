#pragma once
// Timers on the frame clock: a timer ticks at the first frame start at which its delay has
// passed, at most once per frame; with a repeat count it completes after that many ticks.
//
// Ownership: Timers::create() hands out shared pointers and keeps only weak ones, so a timer
// that its owner drops is gone and never calls back into a destroyed owner. A timer that
// outlives its Timers stays a valid object that never runs again.
//
// Timing rules:
// - start() arms the timer for now + delay (now: the clock at the call). A running timer is not
//   re-armed by start().
// - After a tick the next one is due one delay later than the tick was due, so frame rounding
//   does not drift; when the frame rate is too low to keep up, missed ticks are dropped rather
//   than fired in a burst (the next one is due one delay after this frame).
// - Ticks of one frame go out in the order they were due (then in order of start()).
// - A timer started while ticks are being delivered waits for the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Stage.h"
#include "platform/services/Clock.h"

namespace wag {

class Timers;

class Timer {
public:
    using Handler = std::function<void(Timer&)>;

    // Only Timers makes timers (create()): a timer nobody registered would never tick.
    class Key {
        friend class Timers;
        Key() = default;
    };
    // repeatCount 0 repeats until stopped. delayMs below 0 counts as 0 (ticks every frame).
    Timer(Key, Timers& timers, double delayMs, int repeatCount);

    double delayMs() const { return delay_; }
    void setDelayMs(double ms);  // takes effect when next armed
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n) { repeatCount_ = n < 0 ? 0 : n; }
    // Ticks since the last reset.
    int currentCount() const { return count_; }
    bool running() const { return running_; }

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();

    // Replace the handler (an empty function removes it).
    void onTick(Handler h) { onTick_ = std::move(h); }
    // After the last tick of a timer with a repeat count, in the same frame.
    void onComplete(Handler h) { onComplete_ = std::move(h); }

private:
    friend class Timers;
    Timers* timers_;  // null once the Timers is gone
    double delay_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    double due_ = 0;
    uint64_t armSerial_ = 0;  // start order, to break ties among timers due at the same time
    Handler onTick_, onComplete_;
};

using TimerPtr = std::shared_ptr<Timer>;

class Timers : public FrameService {
public:
    explicit Timers(const Clock& clock) : clock_(clock) {}
    ~Timers() override;
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    TimerPtr create(double delayMs, int repeatCount = 0);
    // Convenience: a started one-shot timer calling `done` once.
    TimerPtr after(double delayMs, std::function<void()> done);

    const Clock& clock() const { return clock_; }
    // Number of timers that are alive and running.
    int runningCount() const;

    void onFrame(uint64_t frame) override;

private:
    friend class Timer;
    const Clock& clock_;
    uint64_t nextSerial_ = 1;
    std::vector<std::weak_ptr<Timer>> timers_;
};

}  // namespace wag
