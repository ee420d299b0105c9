// The stop and cue scripts of prop clips, on clips built from code symbols of the game's
// classes: an idle clip rests on frame 1, a cue finishes the task the clip holds, nothing acts
// while a saved game loads, and the variants that stop on frame 1 or on frame 34 always.
#include <gtest/gtest.h>

#include <memory>

#include "clips/PropClips.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "platform/Clip.h"
#include "platform/Stage.h"
#include "platform/Symbol.h"
#include "shell/Main.h"
#include "tasks/Task.h"

namespace wag::test {
namespace {

class PropClipScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        clips::RegisterPropClips();
        stage = std::make_unique<Stage>(100, 100);
        stage->setRoot(Clip::create("root"));
        stage->step();  // the root's first frame
        probe = std::make_unique<Task>("PROBE", "DUMMY", "", Value(), nullptr, "START");
        probe->State = TASK_STARTED;
    }
    void TearDown() override {
        stage.reset();
        Engine::Reset();
    }

    // A clip of the class with `frames` frames, on the stage, its frame-1 script run.
    Clip* Make(const std::string& className, int frames) {
        SymbolDef def;
        def.name = className;
        def.className = className;
        def.totalFrames = frames;
        SymbolDef& sym = library.add(def);
        Clip* c = stage->root()->addChild(Clip::fromSymbol(sym, "mcGraph"));
        c->runFirstFrame();
        return c;
    }
    void Hold(Clip* c, Task* t) { ClipFieldsOf(*c).WaitingTask = t; }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) stage->step();
    }

    SymbolLibrary library;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<Task> probe;
};

TEST_F(PropClipScriptTest, ABuiltClipRestsOnFrameOneAndCallsNothing) {
    Clip* c = Make("mcAgujeroBarco_Graph_671", 40);
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(PropClipScriptTest, TheFirstCueAfterTheStartFinishesTheHeldTask) {
    Clip* c = Make("mcAgujeroBarco_Graph_671", 40);
    Hold(c, probe.get());
    c->gotoAndPlay(7);
    Frames(27);
    EXPECT_EQ(c->currentFrame(), 34);
    EXPECT_EQ(probe->State, TASK_STARTED);
    Frames(1);
    EXPECT_EQ(c->currentFrame(), 35);
    EXPECT_EQ(probe->State, TASK_FINISHED);
}

TEST_F(PropClipScriptTest, WhileASavedGameLoadsNeitherScriptActs) {
    Clip* c = Make("mcAgujeroBarco_Graph_671", 40);
    Hold(c, probe.get());
    Engine::S().LoadingGame = true;
    c->gotoAndPlay(5);
    Frames(1);
    EXPECT_EQ(probe->State, TASK_STARTED) << "the cue on frame 6 calls nothing";
    Hold(c, nullptr);
    c->gotoAndPlay(40);
    Frames(1);
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_TRUE(c->isPlaying()) << "frame 1 does not stop it";
}

// A clip that holds a task plays past its last frame into its timeline again, unless its class
// stops on frame 1 whatever it holds.
struct WrapCase {
    std::string className;
    int frames;
    bool stopsOnFrameOne;
};

class WrapTest : public PropClipScriptTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, PlayingPastTheLastFrame) {
    Clip* c = Make(GetParam().className, GetParam().frames);
    Hold(c, Engine::S().NullTask ? Engine::S().NullTask : probe.get());
    c->gotoAndPlay(GetParam().frames);
    Frames(1);
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_EQ(c->isPlaying(), !GetParam().stopsOnFrameOne);
}

INSTANTIATE_TEST_SUITE_P(Classes, WrapTest,
                         ::testing::Values(WrapCase{"mcAgujeroBarco_Graph_671", 40, false},
                                           WrapCase{"mcPuertaMonje_Graph_459", 40, true},
                                           WrapCase{"mcTinaBano_Graph_965", 190, true}));

TEST_F(PropClipScriptTest, TheVariantWithACueOnFrame34StopsThereAndCallsEvenWhileLoading) {
    Clip* c = Make("mcVorla_Graph_1189", 50);
    Hold(c, probe.get());
    Engine::S().LoadingGame = true;
    c->gotoAndPlay(33);
    Frames(1);
    EXPECT_EQ(c->currentFrame(), 34);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(probe->State, TASK_FINISHED);
}

TEST_F(PropClipScriptTest, EveryClassOfTheTableIsBoundByName) {
    for (const clips::PropClipClass& cls : clips::PropClipClasses())
        EXPECT_TRUE(ScriptRegistry::has(cls.className)) << cls.className;
}

}  // namespace
}  // namespace wag::test
