#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/services/Clock.h"
#include "sdl/FramePacer.h"
#include "sdl/Lifecycle.h"

using namespace wag::sdl;

namespace {

// Steps run over `ms` of wall time polled every `pollMs`, at a fixed rate.
int stepsOver(FramePacer& pacer, double& now, double ms, double pollMs, double fps) {
    int steps = 0;
    for (double end = now + ms; now < end;) {
        now += pollMs;
        steps += pacer.stepsDue(now, fps);
    }
    return steps;
}

TEST(FramePacer, KeepsTheGameRateWhateverThePollRate) {
    const struct { double fps, pollMs; } cases[] = {
        {24, 1}, {24, 16.667}, {24, 7}, {60, 16.667}, {30, 3}, {1, 16.667},
    };
    for (auto c : cases) {
        double now = 0;
        FramePacer pacer(now);
        int steps = stepsOver(pacer, now, 10000, c.pollMs, c.fps);
        EXPECT_NEAR(steps, 10 * c.fps, 1) << c.fps << " fps polled every " << c.pollMs << " ms";
    }
}

TEST(FramePacer, CatchesUpAtMostThreeFramesAndDropsTheRest) {
    const struct { double stallMs; int steps; } cases[] = {
        {0, 0},
        {41, 0},     // not yet one frame at 24 fps
        {42, 1},
        {125, 3},
        {167, 4},    // the late frame plus three skipped
        {1000, 4},   // long stall: backlog dropped
    };
    for (auto c : cases) {
        FramePacer pacer(0);
        EXPECT_EQ(pacer.stepsDue(c.stallMs, 24), c.steps) << c.stallMs;
    }
    // After a dropped backlog the clock runs on from the stall, not from the old schedule.
    FramePacer pacer(0);
    ASSERT_EQ(pacer.stepsDue(1000, 24), 4);
    EXPECT_EQ(pacer.stepsDue(1020, 24), 0);
    EXPECT_EQ(pacer.stepsDue(1042, 24), 1);
}

TEST(FramePacer, RateChangesTakeEffectAtOnce) {
    double now = 0;
    FramePacer pacer(now);
    stepsOver(pacer, now, 1000, 5, 24);
    // Paused at 1 fps: about one step a second.
    EXPECT_NEAR(stepsOver(pacer, now, 3000, 5, 1), 3, 1);
    // Resumed mid-second: the next step comes one 24 fps frame later, with no burst of backlog.
    now += 500;
    EXPECT_LE(pacer.stepsDue(now, 24), 1);
    EXPECT_EQ(pacer.stepsDue(now + 1, 24), 0);
    EXPECT_NEAR(stepsOver(pacer, now, 1000, 5, 24), 24, 1);
    EXPECT_LE(pacer.msUntilNext(now, 24), 1000.0 / 24);
}

TEST(FramePacer, StepsFinerThanTheRefreshRunAFewAtATimeAtTheGameRate) {
    // Woken exactly when the pacer asks, for ten seconds, with a 60 Hz display's refresh as the
    // shortest wake: the game keeps its rate, and a game faster than the refresh runs a whole
    // number of steps a wake, so the thread wakes about as often as the display refreshes.
    const double refresh = refreshIntervalMs(60);
    const struct { double fps; int perWake; } cases[] = {{250, 5}, {120, 2}, {60, 1}, {24, 1}, {1, 1}};
    for (auto c : cases) {
        FramePacer pacer(0, refresh);
        EXPECT_EQ(pacer.stepsPerWake(c.fps), c.perWake) << c.fps << " fps";
        double now = 0;
        int steps = 0, wakes = 0;
        while (now < 10000 && wakes < 5000) {
            now += pacer.msUntilNext(now, c.fps);
            int due = pacer.stepsDue(now, c.fps);
            EXPECT_EQ(due, c.perWake) << c.fps << " fps at " << now << " ms";
            steps += due, ++wakes;
        }
        EXPECT_NEAR(steps, 10 * c.fps, c.perWake) << c.fps << " fps";
        EXPECT_NEAR(wakes, 10 * c.fps / c.perWake, 1) << c.fps << " fps";
    }
    // A stall runs no more steps than a wake's own, or than the late step and three more.
    FramePacer pacer(0, refresh);
    EXPECT_EQ(pacer.stepsDue(1000, 250), 5);
    FramePacer twice(0, refresh);
    EXPECT_EQ(twice.stepsDue(1000, 120), 1 + FramePacer::kMaxSkipped);
    // Without a shortest wake every step has a wake of its own.
    EXPECT_EQ(FramePacer(0).stepsPerWake(250), 1);
}

TEST(FramePacer, TheStepThatTakesInputRunsAloneAndTheWakesStepsFollow) {
    // The menus at 250 fps on a 60 Hz display, woken when the pacer asks; the player's input comes
    // at the wakes listed. A wake that read input runs one step, so the cursor and the picture
    // answer it before the others, which follow at the next wake: no step is lost or added, and
    // the wakes stay few.
    const double refresh = refreshIntervalMs(60);
    const struct { const char* what; std::vector<int> inputAt; } cases[] = {
        {"no input", {}}, {"one click", {7}}, {"a press and a release", {7, 8}}, {"a drag", {}},
    };
    for (const auto& c : cases) {
        std::vector<int> inputAt = c.inputAt;
        if (std::string(c.what) == "a drag")
            for (int i = 10; i < 60; ++i) inputAt.push_back(i);
        FramePacer pacer(0, refresh);
        double now = 0;
        int steps = 0, wakes = 0;
        for (; now < 1000 && wakes < 1000; ++wakes) {
            now += pacer.msUntilNext(now, 250);
            bool input = std::find(inputAt.begin(), inputAt.end(), wakes) != inputAt.end();
            int due = pacer.stepsDue(now, 250, input);
            if (input) EXPECT_EQ(due, 1) << c.what << ", wake " << wakes;
            else EXPECT_GE(due, 1) << c.what << ", wake " << wakes;
            steps += due;
        }
        EXPECT_NEAR(steps, 250, 5) << c.what;
        EXPECT_LE(wakes, 50 + 2 * int(inputAt.size()) + 1) << c.what;
    }
    // Input at a late wake: the one step, then the rest of the wake's capped catch-up at once.
    FramePacer late(0, refresh);
    EXPECT_EQ(late.stepsDue(1000, 250, true), 1);
    EXPECT_EQ(late.msUntilNext(1000, 250), 0);
    EXPECT_EQ(late.stepsDue(1000, 250), 4);
    EXPECT_EQ(late.stepsDue(1000, 250), 0);
    // The step that took the input left the menus for a room at 24 fps: nothing is owed at the
    // new rate, so the loop sleeps again instead of spinning.
    FramePacer leaving(0, refresh);
    ASSERT_EQ(leaving.stepsDue(20, 250, true), 1);
    EXPECT_EQ(leaving.stepsDue(20, 24), 0);
    EXPECT_GT(leaving.msUntilNext(20, 24), 20);
    // At the game's own 24 fps every step has a wake of its own, input or not.
    FramePacer room(0, refresh);
    EXPECT_EQ(room.stepsDue(1000.0 / 24, 24, true), 1);
    EXPECT_EQ(room.stepsDue(1000.0 / 24 + 1, 24), 0);
}

TEST(FramePacer, SleepsUntilTheNextStepIsDueWithoutSpinning) {
    // Every wake finds a step due (more than one only when a busy machine woke the thread late),
    // at the game's rates and at the menus' 250 fps whose 4 ms interval a whole-millisecond
    // sleep would cut short; and the sleeper does not spin
    // through the rest of an interval (its processor time stays a small part of the time slept).
    for (double fps : {24.0, 60.0, 250.0}) {
        wag::SystemClock clock;
        FramePacer pacer(clock.nowMs());
        std::clock_t cpu0 = std::clock();
        double wall0 = clock.nowMs();
        int frames = static_cast<int>(fps / 10);  // a tenth of a second
        for (int i = 0; i < frames; ++i) {
            sleepUntilDue(pacer, clock, fps);
            EXPECT_GE(pacer.stepsDue(clock.nowMs(), fps), 1) << fps << " fps, frame " << i;
        }
        double cpuMs = 1000.0 * double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        EXPECT_LT(cpuMs, 0.1 * (clock.nowMs() - wall0)) << fps << " fps: the wait used the processor";
    }
    // A step already due: no sleep at all.
    wag::SystemClock clock;
    FramePacer late(clock.nowMs() - 100);
    double before = clock.nowMs();
    sleepUntilDue(late, clock, 24);
    EXPECT_LT(clock.nowMs() - before, 20);
}

TEST(DrawPacer, LooksAtTheStageAtMostOncePerRefreshAndNeverMissesTheLastStep) {
    // Steps at 250, 60 and 24 a second on a 60 Hz display (and on one that does not tell its
    // rate): looks at the display's rate at most, at every step when the game is the slower.
    const struct { double stepsPerSecond, refreshHz; int looks; } cases[] = {
        {250, 60, 60}, {250, 0, 60}, {250, 144, 144}, {60, 60, 60}, {24, 60, 24}, {1, 60, 1},
    };
    for (auto c : cases) {
        DrawPacer draws(c.refreshHz);
        int looks = 0;
        double interval = 1000 / c.stepsPerSecond;
        for (double now = interval; now <= 1000 + 1e-9; now += interval) looks += draws.due(now, true);
        EXPECT_NEAR(looks, c.looks, 1) << c.stepsPerSecond << " steps a second at " << c.refreshHz << " Hz";
    }
    // A step inside the interval is looked at later even when no step follows it.
    DrawPacer draws(60);
    EXPECT_TRUE(draws.due(0, true));
    EXPECT_FALSE(draws.due(4, true));
    EXPECT_FALSE(draws.due(10, false));
    EXPECT_TRUE(draws.due(17, false));
    EXPECT_FALSE(draws.due(40, false));  // nothing stepped since: nothing to look at
}

TEST(ActivityTracker, OneEventPerChangeOfState) {
    using wag::EventType;
    ActivityTracker tracker;
    const struct { bool active; std::optional<EventType> expected; } steps[] = {
        {true, std::nullopt},  // starts active: the first focus says nothing
        {false, EventType::Deactivate},
        {false, std::nullopt},  // focus lost, then minimised
        {true, EventType::Activate},
        {true, std::nullopt},
        {false, EventType::Deactivate},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(tracker.setActive(steps[i].active), steps[i].expected) << "step " << i;
}

}  // namespace
