#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/HeadlessMixer.h"

namespace wag {
namespace {

// Two silent sounds; the clock moves only in step().
struct MixerFixture : ::testing::Test {
    SoundLibrary lib;
    HeadlessClock clock;
    std::unique_ptr<HeadlessMixer> mixer;
    uint64_t frame = 0;
    std::vector<std::string> completed;

    void SetUp() override {
        lib.add({"short", "", 100});
        lib.add({"long", "", 250});
        mixer = std::make_unique<HeadlessMixer>(lib, clock);
    }
    void step(double ms) {
        clock.advance(ms);
        mixer->onFrame(++frame);
    }
    SoundChannelPtr playRecorded(const std::string& name, double start = 0, int loops = 1) {
        auto ch = mixer->play(name, start, loops);
        if (ch) ch->onComplete([this](SoundChannel& c) { completed.push_back(c.soundName()); });
        return ch;
    }
};

TEST_F(MixerFixture, UnknownSoundGivesNoChannelAndNoLength) {
    EXPECT_EQ(mixer->play("missing"), nullptr);
    EXPECT_FALSE(mixer->soundLength("missing").has_value());
    EXPECT_EQ(mixer->soundLength("long"), 250.0);
    EXPECT_EQ(mixer->playingCount(), 0);
}

// Position, playing state and the frame of completion for loop counts and start points.
TEST_F(MixerFixture, PlaysPassesFromTheStartPointAndCompletesOnTheRightFrame) {
    struct Case {
        double start;
        int loops;
        double step;
        std::vector<double> positions;  // after each frame while playing
        int completeFrame;              // first frame at which the channel has ended
    };
    const Case cases[] = {
        {0, 1, 30, {30, 60, 90}, 4},
        {0, 3, 40, {40, 80, 20, 60, 0, 40, 80}, 8},  // ends at 300
        {40, 2, 25, {65, 90, 55, 80}, 5},       // each pass runs 40..100
        {0, 0, 50, {50}, 2},                    // 0 loops plays once
        {0, -5, 50, {50}, 2},
        {-20, 1, 50, {50}, 2},                  // a negative start counts as 0
        {100, 1, 10, {}, 1},                    // start at the end: nothing to play
        {500, 4, 10, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + " loops " + std::to_string(c.loops));
        completed.clear();
        auto ch = playRecorded("short", c.start, c.loops);
        ASSERT_NE(ch, nullptr);
        EXPECT_TRUE(ch->playing());
        EXPECT_TRUE(completed.empty()) << "completion must wait for a frame";
        int f = 0;
        for (double expected : c.positions) {
            step(c.step);
            ++f;
            ASSERT_TRUE(ch->playing()) << "frame " << f;
            EXPECT_DOUBLE_EQ(ch->position(), expected) << "frame " << f;
            EXPECT_TRUE(completed.empty());
        }
        step(c.step);
        ++f;
        EXPECT_EQ(f, c.completeFrame);
        EXPECT_FALSE(ch->playing());
        EXPECT_DOUBLE_EQ(ch->position(), 100);
        EXPECT_EQ(completed, std::vector<std::string>{"short"});
        step(c.step);
        EXPECT_EQ(completed.size(), 1u) << "completes once";
        EXPECT_EQ(mixer->playingCount(), 0);
    }
}

TEST_F(MixerFixture, StopEndsSilentlyAndKeepsThePosition) {
    auto ch = playRecorded("long");
    step(60);
    ch->stop();
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(mixer->playingCount(), 0);
    step(500);
    EXPECT_DOUBLE_EQ(ch->position(), 60);
    EXPECT_TRUE(completed.empty());
    ch->stop();  // again: nothing
}

TEST_F(MixerFixture, StopBetweenTheEndAndTheNextFrameCancelsTheCompletion) {
    auto ch = playRecorded("short");
    clock.advance(150);  // the sound is over, but no frame has delivered that yet
    ch->stop();
    mixer->onFrame(1);
    EXPECT_TRUE(completed.empty());
}

TEST_F(MixerFixture, StopAllEndsEveryChannelWithoutCompletions) {
    auto a = playRecorded("short");
    auto b = playRecorded("long", 0, 9999);
    EXPECT_EQ(mixer->playingCount(), 2);
    mixer->stopAll();
    EXPECT_EQ(mixer->playingCount(), 0);
    EXPECT_FALSE(a->playing());
    EXPECT_FALSE(b->playing());
    step(1000);
    EXPECT_TRUE(completed.empty());
    // The mixer still works afterwards.
    auto c = playRecorded("short");
    step(100);
    EXPECT_EQ(completed, std::vector<std::string>{"short"});
}

TEST_F(MixerFixture, CompletionsOfOneFrameGoOutInTheOrderTheSoundsEnded) {
    auto first = playRecorded("short");         // ends at 100
    auto second = playRecorded("long", 200);    // ends at 50
    step(300);
    EXPECT_EQ(completed, (std::vector<std::string>{"long", "short"}));
}

TEST_F(MixerFixture, HandlerMayStopAChannelEndingInTheSameFrameOrPlayANewOne) {
    auto a = mixer->play("short");
    auto b = mixer->play("short", 0, 1);
    SoundChannelPtr chained;
    int aDone = 0, bDone = 0, chainedDone = 0;
    a->onComplete([&](SoundChannel&) {
        ++aDone;
        b->stop();  // b ended in this frame too; its completion is dropped
        chained = mixer->play("short");
        chained->onComplete([&](SoundChannel&) { ++chainedDone; });
    });
    b->onComplete([&](SoundChannel&) { ++bDone; });
    step(100);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 0);
    ASSERT_NE(chained, nullptr);
    EXPECT_TRUE(chained->playing());
    EXPECT_EQ(chainedDone, 0) << "a sound started by a handler plays from that frame on";
    step(99);
    EXPECT_EQ(chainedDone, 0);
    step(1);
    EXPECT_EQ(chainedDone, 1);
}

TEST_F(MixerFixture, VolumesAreClampedAndTheMasterScalesPlayingChannels) {
    auto ch = mixer->play("long", 0, 1, 0.5);
    EXPECT_DOUBLE_EQ(ch->volume(), 0.5);
    EXPECT_DOUBLE_EQ(mixer->audibleVolume(*ch), 0.5);
    mixer->setMasterVolume(0.5);
    EXPECT_DOUBLE_EQ(mixer->audibleVolume(*ch), 0.25);
    struct Case {
        double set, expected;
    };
    for (Case c : {Case{2, 1}, Case{-1, 0}, Case{0.25, 0.25}, Case{std::nan(""), 0}}) {
        ch->setVolume(c.set);
        EXPECT_DOUBLE_EQ(ch->volume(), c.expected) << c.set;
        mixer->setMasterVolume(c.set);
        EXPECT_DOUBLE_EQ(mixer->masterVolume(), c.expected) << c.set;
    }
    ch->setPan(-3);
    EXPECT_DOUBLE_EQ(ch->pan(), -1);
    ch->setPan(0.3);
    EXPECT_DOUBLE_EQ(ch->pan(), 0.3);
    ch->stop();
    EXPECT_DOUBLE_EQ(mixer->audibleVolume(*ch), 0);
}

TEST_F(MixerFixture, SilentChannelStillRunsToItsEnd) {
    auto ch = playRecorded("short");
    ch->setVolume(0);
    mixer->setMasterVolume(0);
    step(100);
    EXPECT_EQ(completed, std::vector<std::string>{"short"});
}

TEST_F(MixerFixture, ChannelOutlivesTheMixer) {
    auto ch = mixer->play("long");
    mixer.reset();
    ch->stop();  // must not reach the destroyed mixer
    EXPECT_FALSE(ch->playing());
}

}  // namespace
}  // namespace wag

namespace wag {
namespace {

// The channel log: what a listener heard of each channel, the loudest level over its frames,
// and only the newest channels.
TEST_F(MixerFixture, TheChannelLogKeepsTheLoudestLevelEachChannelWasHeardAt) {
    mixer->setMasterVolume(0);
    auto muted = mixer->play("long");
    auto quiet = mixer->play("long", 0, 1, 0.25);
    step(50);
    mixer->setMasterVolume(1);  // as when a pause ends: the master comes back while they play
    step(50);
    auto ended = mixer->play("short");
    step(150);  // "short" ends here, its level was heard at its start
    mixer->play("long", 0, 1, 0);
    const std::vector<ChannelRecord> log = mixer->channelLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].sound, "long");
    EXPECT_DOUBLE_EQ(log[0].loudest, 1.0) << "heard once the master came back";
    EXPECT_DOUBLE_EQ(log[1].loudest, 0.25);
    EXPECT_EQ(log[2].sound, "short");
    EXPECT_DOUBLE_EQ(log[2].startedAtMs, 100);
    EXPECT_DOUBLE_EQ(log[2].loudest, 1.0);
    EXPECT_DOUBLE_EQ(log[3].loudest, 0.0) << "played silently";

    for (size_t i = 0; i < HeadlessMixer::kChannelLogSize; ++i) mixer->play("short");
    EXPECT_EQ(mixer->channelLog().size(), HeadlessMixer::kChannelLogSize);
    EXPECT_DOUBLE_EQ(mixer->channelLog().front().startedAtMs, 250) << "the oldest went first";
}

}  // namespace
}  // namespace wag
