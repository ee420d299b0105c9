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

TEST(GestureTest, AHeadRegistersItsFourGesturesAndItsLinesWithTheEngine) {
    Engine::Reset();
    Voices::Reset();
    Voice* head = Voices::Add(std::make_unique<Voice>());
    VoiceDialog* line = head->AddDialog("HOLA", {100, 200});
    EXPECT_EQ(Voices::At(1), head);
    EXPECT_EQ(Engine::S().nVoices, 1);
    EXPECT_EQ(Engine::S().nGestures, 4);
    for (Gesture* g : {head->GestoOjo, head->GestoBDer, head->GestoBIzq, head->GestoAux})
        EXPECT_EQ(Voices::GestureAt(g->Index), g);
    EXPECT_EQ(Voices::DialogAt(line->Index), line);
    EXPECT_EQ(Engine::S().nDialogs, 1);
    EXPECT_EQ(line->Points, (std::vector<double>{0, 100, 200})) << "a 0 in front of the times";
    EXPECT_FALSE(head->PlayDialog("ADIOS", 0)) << "no such line";
    EXPECT_EQ(head->CurDialog, nullptr);
    Voices::Reset();
}

}  // namespace
}  // namespace wag::test
