#include "platform/services/Timers.h"

#include <algorithm>
#include <cmath>

namespace wag {

namespace {
double validDelay(double ms) { return ms > 0 && std::isfinite(ms) ? ms : 0; }
}  // namespace

Timer::Timer(Key, Timers& timers, double delayMs, int repeatCount)
    : timers_(&timers), delay_(validDelay(delayMs)), repeatCount_(repeatCount < 0 ? 0 : repeatCount) {}

void Timer::setDelayMs(double ms) { delay_ = validDelay(ms); }

void Timer::start() {
    if (running_ || !timers_) return;
    running_ = true;
    due_ = timers_->clock_.nowMs() + delay_;
    armSerial_ = timers_->nextSerial_++;
}

void Timer::stop() { running_ = false; }

void Timer::reset() {
    running_ = false;
    count_ = 0;
}

Timers::~Timers() {
    for (auto& w : timers_)
        if (auto t = w.lock()) {
            t->timers_ = nullptr;
            t->running_ = false;
        }
}

TimerPtr Timers::create(double delayMs, int repeatCount) {
    auto t = std::make_shared<Timer>(Timer::Key(), *this, delayMs, repeatCount);
    timers_.push_back(t);
    return t;
}

TimerPtr Timers::after(double delayMs, std::function<void()> done) {
    auto t = create(delayMs, 1);
    t->onComplete([done = std::move(done)](Timer&) {
        if (done) done();
    });
    t->start();
    return t;
}

int Timers::runningCount() const {
    int n = 0;
    for (auto& w : timers_)
        if (auto t = w.lock(); t && t->running()) ++n;
    return n;
}

void Timers::onFrame(uint64_t) {
    std::erase_if(timers_, [](auto& w) { return w.expired(); });
    double now = clock_.nowMs();
    // Snapshot first: timers created or started by a handler wait for the next frame.
    std::vector<TimerPtr> due;
    for (auto& w : timers_)
        if (auto t = w.lock(); t && t->running_ && t->due_ <= now) due.push_back(std::move(t));
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) {
        return a->due_ != b->due_ ? a->due_ < b->due_ : a->armSerial_ < b->armSerial_;
    });
    // Each timer's state is checked again before its tick: an earlier handler of this frame may
    // have stopped, reset or restarted it.
    std::vector<std::pair<TimerPtr, double>> armedDue;
    armedDue.reserve(due.size());
    for (auto& t : due) armedDue.emplace_back(t, t->due_);
    for (auto& [t, wasDue] : armedDue) {
        if (!t->running_ || t->due_ != wasDue) continue;
        ++t->count_;
        bool last = t->repeatCount_ > 0 && t->count_ >= t->repeatCount_;
        if (last) {
            t->running_ = false;
        } else {
            t->due_ += t->delay_;
            if (t->due_ <= now) t->due_ = now + t->delay_;
        }
        if (t->onTick_) {
            auto h = t->onTick_;
            h(*t);
        }
        // The tick handler may have restarted the timer; complete only a timer still finished.
        if (last && !t->running_ && t->count_ >= t->repeatCount_ && t->onComplete_) {
            auto h = t->onComplete_;
            h(*t);
        }
    }
}

}  // namespace wag
