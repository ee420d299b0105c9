/*
 * Checks that the headless services run on stage time and that the random source stays repeatable
 * and in range. Attaching HeadlessServices to a Stage makes each step advance the clock, which in
 * turn fires timers and ends sounds. Without a fixed step, a frame lasts 1000 divided by the
 * current frame rate. The Random tests need no stage and draw from a seeded or a fixed source.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/services/HeadlessServices.h"

namespace wag {
namespace {

SoundLibrary oneSecondSound() {
    SoundLibrary lib;
    lib.add({"second", "", 1000});
    return lib;
}

// Stepping the stage drives the clock, the timers and the mixer: at R frames per second a one
// second sound ends on frame R exactly, however 1000 / R rounds.
TEST(HeadlessServices, StageFramesDriveTimeTimersAndSounds) {
    // 24 and 7 do not divide 1000 evenly, so adding up rounded frame lengths could end the sound a
    // frame early or late.
    for (double fps : {24.0, 25.0, 30.0, 60.0, 7.0}) {
        SCOPED_TRACE(fps);
        Stage stage(100, 100);
        stage.setFrameRate(fps);
        HeadlessServices hs(oneSecondSound());
        hs.attach(stage);
        uint64_t soundDone = 0, timerDone = 0;
        // The sound and the timer both start at time 0, before the first step, so both fall due at
        // 1000 ms.
        auto ch = hs.mixer.play("second");
        ASSERT_NE(ch, nullptr);
        ch->onComplete([&](SoundChannel&) { soundDone = stage.frameCount(); });
        auto t = hs.timers.after(1000, [&] { timerDone = stage.frameCount(); });
        // Two seconds' worth of frames: at 24 per second, 48 steps bring the clock to 2000.
        for (int i = 0; i < 2 * fps; ++i) stage.step();
        EXPECT_DOUBLE_EQ(hs.clock.nowMs(), 2000);
        EXPECT_EQ(soundDone, static_cast<uint64_t>(fps));  // frameCount() counts from 1
        EXPECT_EQ(timerDone, static_cast<uint64_t>(fps));
        EXPECT_FALSE(ch->playing());
    }
}

TEST(HeadlessServices, FixedStepAndRateChangesApplyFromTheNextFrame) {
    Stage stage(100, 100);
    stage.setFrameRate(10);
    HeadlessServices hs;
    hs.attach(stage);
    stage.step();
    EXPECT_DOUBLE_EQ(hs.clock.nowMs(), 100);
    stage.setFrameRate(1);  // paused rate
    stage.step();
    // The new rate gives a frame of 1000 ms on top of the first 100.
    EXPECT_DOUBLE_EQ(hs.clock.nowMs(), 1100);
    // A fixed step replaces the length taken from the frame rate: two frames add 10 ms, although
    // the rate is still 1.
    hs.setFrameStep(5);
    stage.step();
    stage.step();
    EXPECT_DOUBLE_EQ(hs.clock.nowMs(), 1110);
    hs.clock.advance(1000);  // a test may move time itself; frames go on from there
    stage.step();
    // 1110 plus the manual 1000 plus one fixed step of 5.
    EXPECT_DOUBLE_EQ(hs.clock.nowMs(), 2115);
    hs.detach();
    stage.step();
    EXPECT_DOUBLE_EQ(hs.clock.nowMs(), 2115);
}

TEST(HeadlessServices, BundleRefersToTheOwnedInstances) {
    HeadlessServices hs;
    // The bundle holds pointers into hs, so it must not be used after hs is gone.
    Services s = hs.services();
    EXPECT_EQ(s.mixer, &hs.mixer);
    EXPECT_EQ(s.timers, &hs.timers);
    EXPECT_EQ(s.storage, hs.storage.get());
    EXPECT_NE(s.storage, nullptr);
    EXPECT_FALSE(s.hostPage == nullptr || s.ads == nullptr || s.application == nullptr);
    // Ads and host page are present but report themselves unavailable, so callers get an object to
    // ask and not a null pointer.
    EXPECT_FALSE(hs.ads.available());
    EXPECT_FALSE(hs.hostPage.available());
}

TEST(Random, SameSeedSameSequenceAndIntsStayInRange) {
    SeededRandom a(42), b(42), c(43);
    std::vector<double> sa, sb, sc;
    for (int i = 0; i < 20; ++i) {
        sa.push_back(a.next());
        sb.push_back(b.next());
        sc.push_back(c.next());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    for (double v : sa) {
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    bool seen[3] = {};
    for (int i = 0; i < 200; ++i) {
        int v = a.nextInt(-1, 1);
        // ASSERT and not EXPECT, because v + 1 indexes the three-element array below.
        ASSERT_GE(v, -1);
        ASSERT_LE(v, 1);
        seen[v + 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(a.nextInt(5, 5), 5);
    // A reversed range gives its lower argument.
    EXPECT_EQ(a.nextInt(5, 2), 5);
}

// Injected sources at the edges of [0, 1) must not step outside the asked range.
TEST(Random, IntAtTheEdgesOfTheUnitRange) {
    // Replaces just the unit value, so the real nextInt does the scaling.
    struct Fixed : Random {
        double v;
        explicit Fixed(double x) : v(x) {}
        double next() override { return v; }
    };
    struct Case {
        double v;
        int lo, hi, expected;
    };
    // The full int range holds 2^32 values, more than an int can count, so the scaling needs a
    // wider type. The last two rows need clamping: 1.0 on 1..6 would scale to 7, and -0.5 to -2.
    const Case cases[] = {
        {0.0, 1, 6, 1},
        {0.9999999999999999, 1, 6, 6},
        {0.5, 0, 1, 1},
        {0.0, INT_MIN, INT_MAX, INT_MIN},
        {0.9999999999999999, INT_MIN, INT_MAX, INT_MAX},
        {1.0, 1, 6, 6},  // a careless injected source
        {-0.5, 1, 6, 1},
    };
    for (const auto& c : cases) {
        Fixed f(c.v);
        EXPECT_EQ(f.nextInt(c.lo, c.hi), c.expected) << c.v << " " << c.lo << ".." << c.hi;
    }
}

}  // namespace
}  // namespace wag
