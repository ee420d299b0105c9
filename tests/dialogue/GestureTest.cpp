// A gesture of a talking head: its clip plays once, rests for its wait, and plays again.
#include <gtest/gtest.h>

#include "dialogue/Voice.h"
#include "engine/Engine.h"
#include "platform/Clip.h"

namespace wag::test {
namespace {

TEST(GestureTest, WithTheDefaultWaitsAClipPlaysOnThe22ndStepThenEvery21StepsAfterItsRun) {
    Engine::Reset();
    Voices::Reset();
    ClipPtr clip = Clip::create("mcOjos");  // one frame: every run is over on the next step
    Gesture g(nullptr, false);
    g.Start(clip.get(), 10, 70);
    ASSERT_EQ(g.WaitFrames, 21);
    std::vector<int> plays;
    for (int step = 1; step <= 70; ++step) {
        g.Process();
        if (clip->isPlaying()) plays.push_back(step);
    }
    // Started, it plays on step 22; its run ends on step 23, and it plays again 21 steps later.
    EXPECT_EQ(plays, (std::vector<int>{22, 44, 66}));
    g.Stop();
    const int frames = g.CurFrames;
    g.Process();
    EXPECT_EQ(g.CurFrames, frames) << "a stopped gesture rests";
    Voices::Reset();
}

}  // namespace
}  // namespace wag::test
