#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Timers.h"

namespace wag {
namespace {

struct TimersFixture : ::testing::Test {
    HeadlessClock clock;
    Timers timers{clock};
    uint64_t frame = 0;

    void step(double ms) {
        clock.advance(ms);
        timers.onFrame(++frame);
    }
};

// The frames (counted from the start) on which a timer ticks, and when it completes.
TEST_F(TimersFixture, TicksOnTheRightFrames) {
    struct Case {
        const char* what;
        double delay;
        int repeat;
        double step;
        int frames;
        std::vector<int> ticks;
        int completeFrame;  // 0: never
    };
    const Case cases[] = {
        {"one-shot", 25, 1, 10, 10, {3}, 3},
        {"exact boundary", 30, 1, 10, 10, {3}, 3},
        {"repeat count", 20, 3, 10, 12, {2, 4, 6}, 6},
        {"forever", 20, 0, 10, 9, {2, 4, 6, 8}, 0},
        {"no drift from frame rounding", 15, 0, 10, 7, {2, 3, 5, 6}, 0},
        {"slow frames drop missed ticks", 10, 0, 35, 4, {1, 2, 3, 4}, 0},
        {"zero delay ticks every frame", 0, 3, 10, 5, {1, 2, 3}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame = 0;
        std::vector<int> ticks;
        int completeFrame = 0;
        int completions = 0;
        auto t = timers.create(c.delay, c.repeat);
        t->onTick([&](Timer&) { ticks.push_back(static_cast<int>(frame)); });
        t->onComplete([&](Timer& timer) {
            completeFrame = static_cast<int>(frame);
            ++completions;
            EXPECT_FALSE(timer.running());
        });
        t->start();
        for (int i = 0; i < c.frames; ++i) step(c.step);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(completeFrame, c.completeFrame);
        EXPECT_EQ(completions, c.completeFrame ? 1 : 0);
        EXPECT_EQ(t->currentCount(), static_cast<int>(c.ticks.size()));
        EXPECT_EQ(t->running(), c.completeFrame == 0);
    }
}

TEST_F(TimersFixture, StopHaltsAndStartRearmsFromNow) {
    auto t = timers.create(20, 0);
    int ticks = 0;
    t->onTick([&](Timer&) { ++ticks; });
    t->start();
    step(10);
    t->stop();
    step(10);
    step(100);
    EXPECT_EQ(ticks, 0);
    t->start();  // due 20 ms after this call, not at the old time
    step(10);
    EXPECT_EQ(ticks, 0);
    step(10);
    EXPECT_EQ(ticks, 1);
    t->start();  // already running: not re-armed
    step(20);
    EXPECT_EQ(ticks, 2);
    t->reset();
    EXPECT_EQ(t->currentCount(), 0);
    EXPECT_FALSE(t->running());
}

TEST_F(TimersFixture, DroppedTimerNeverCallsBack) {
    int ticks = 0;
    {
        auto t = timers.create(10, 0);
        t->onTick([&](Timer&) { ++ticks; });
        t->start();
    }
    step(50);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(timers.runningCount(), 0);
}

TEST(Timers, TimerOutlivingItsServiceStaysInert) {
    HeadlessClock clock;
    TimerPtr t;
    {
        Timers timers(clock);
        t = timers.create(10, 0);
        t->start();
    }
    EXPECT_FALSE(t->running());
    t->start();
    EXPECT_FALSE(t->running());
    t->reset();
}

TEST_F(TimersFixture, HandlerCanStopATimerDueInTheSameFrame) {
    std::vector<std::string> order;
    auto first = timers.create(10, 0);
    auto second = timers.create(10, 0);
    first->onTick([&](Timer&) {
        order.push_back("first");
        second->stop();
    });
    second->onTick([&](Timer&) { order.push_back("second"); });
    first->start();
    second->start();
    step(10);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
}

// Restarting, unlike stopping, leaves the timer running: it is due a whole delay after the
// restart, not in the frame that was already being served.
TEST_F(TimersFixture, HandlerRestartingATimerDueInTheSameFrameDelaysItsTick) {
    std::vector<int> secondTicks;
    auto first = timers.create(10, 1);
    auto second = timers.create(10, 0);
    first->onTick([&](Timer&) {
        second->reset();
        second->start();
    });
    second->onTick([&](Timer&) { secondTicks.push_back(static_cast<int>(frame)); });
    first->start();
    second->start();
    step(10);  // both due: the first restarts the second
    EXPECT_TRUE(secondTicks.empty());
    step(5);
    EXPECT_TRUE(secondTicks.empty());
    step(5);
    EXPECT_EQ(secondTicks, std::vector<int>{3});
}

TEST_F(TimersFixture, TimerStartedByAHandlerWaitsForTheNextFrame) {
    int inner = 0;
    TimerPtr later;
    auto outer = timers.after(10, [&] {
        later = timers.create(0, 1);
        later->onTick([&](Timer&) { ++inner; });
        later->start();
    });
    step(10);
    EXPECT_EQ(inner, 0);
    step(10);
    EXPECT_EQ(inner, 1);
}

TEST_F(TimersFixture, TickHandlerRestartingTheLastTickSkipsCompletion) {
    int completions = 0, ticks = 0;
    auto t = timers.create(10, 1);
    t->onTick([&](Timer& self) {
        if (++ticks == 1) {
            self.reset();
            self.start();
        }
    });
    t->onComplete([&](Timer&) { ++completions; });
    t->start();
    step(10);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t->running());
    step(10);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(completions, 1);
}

// A long stall (the window dragged, the machine asleep) costs a repeating timer its missed ticks:
// it ticks once and then keeps its own rhythm, instead of firing on every frame until it catches up.
TEST_F(TimersFixture, AfterAStallARepeatingTimerTicksOnceAndKeepsItsRhythm) {
    std::vector<int> ticks;
    auto t = timers.create(10, 0);
    t->onTick([&](Timer&) { ticks.push_back(static_cast<int>(frame)); });
    t->start();
    step(100);  // frame 1: ten periods late
    for (int i = 0; i < 12; ++i) step(1);  // frames 2..13, 12 ms in all
    EXPECT_EQ(ticks, (std::vector<int>{1, 11}));
}

}  // namespace
}  // namespace wag
