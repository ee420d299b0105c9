// The preloader's percentage and its hand-off to the root's frame 2, one pass of its two-frame
// loop at a time.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "shell/Preloader.h"

namespace wag::test {
namespace {

// The preloader is built from hand-made symbols instead of the game's document, and its script is
// driven directly through onFrame, so each test decides how many loops run. The byte counts and
// flags in Main::S() are the input. The results are read back from the percentage text, GameLoaded
// and the root's current frame.
class PreloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Main::Reset();
        // Registration comes before the clip is made from the symbol whose class name is
        // mcPreloader_1; Pass relies on that clip having a script.
        Preloader::Register();
        text.name = 'T';
        loader.name = 'L';
        ChildPlacement percent;
        percent.name = "txtPorcentaje";
        percent.isText = true;
        loader.children.push_back(percent);
        preloader.name = 'P';
        preloader.className = "mcPreloader_1";
        preloader.totalFrames = 2;
        ChildPlacement bar;
        bar.name = "mcLoader";
        bar.symbol = 'L';
        bar.lastFrame = 2;
        preloader.children.push_back(bar);
        timeline.name = 'R';
        timeline.totalFrames = 3;
        lib.add(loader);
        lib.add(preloader);
        lib.add(timeline);
        root = Clip::fromSymbol(*lib.find("R"), "root");
        // The root is held on frame 1, so a later frame 2 shows the hand-off took place.
        root->stop();
        Main::S().Root = root->ref();
        clip = Clip::fromSymbol(*lib.find("P"), "mcPreloader");
    }
    void TearDown() override { Main::Reset(); }

    // Calls the script for frame 1 and then frame 2, in the order the timeline would reach them;
    // the root is not advanced.
    void Pass(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clip->script()->onFrame(*clip, 1);
            clip->script()->onFrame(*clip, 2);
        }
    }
    std::string Shown() {
        Clip* t = clip->getChildByName("mcLoader")->getChildByName("txtPorcentaje");
        return t->visible ? t->textField()->text.get() : "(hidden)";
    }

    SymbolDef text, loader, preloader, timeline;
    // Declared before the clips, so it is destroyed after them.
    SymbolLibrary lib;
    ClipPtr root, clip;
};

TEST_F(PreloaderTest, ASizeLessLoadCreepsUpOneAFiftyPassesAndStopsAt99) {
    MainState& m = Main::S();
    m.BytesTotal = 0;
    m.BytesLoaded = 5000;
    Pass();
    EXPECT_EQ(Shown(), "0 %");
    Pass(48);
    EXPECT_EQ(Shown(), "0 %");
    Pass();
    EXPECT_EQ(Shown(), "1 %") << "the 50th pass";
    // These 6000 passes would add 120 steps to the 1 % already shown; the text stops at 99.
    Pass(50 * 120);
    EXPECT_EQ(Shown(), "99 %");
    EXPECT_FALSE(m.GameLoaded);
    // The load completes: the size is known and all of it is there.
    m.BytesTotal = m.BytesLoaded;
    Pass();
    EXPECT_EQ(Shown(), "(hidden)");
    EXPECT_TRUE(m.GameLoaded);
}

TEST_F(PreloaderTest, TheFractionIsRoundedUpAndTheRootPlaysFromFrame2OnlyWhenTheAdvertEndedFirst) {
    struct Case {
        double loaded;
        bool resumeWhenLoaded;
        const char* shown;
        bool loadedAfter;
        int rootFrame;
    };
    const Case cases[] = {
        {1, false, "1 %", false, 1},  // 0.1 % of 1000 bytes
        {999, true, "99 %", false, 1},  // rounded up, but not complete before the last byte
        {1000, false, "(hidden)", true, 1},
        {1000, true, "(hidden)", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded);
        // Each row needs a fresh state, since GameLoaded and the root's frame would carry over
        // from the row before.
        SetUp();
        MainState& m = Main::S();
        m.BytesTotal = 1000;
        m.BytesLoaded = c.loaded;
        m.ResumeWhenLoaded = c.resumeWhenLoaded;
        Pass();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(m.GameLoaded, c.loadedAfter);
        EXPECT_EQ(root->currentFrame(), c.rootFrame);
    }
}

}  // namespace
}  // namespace wag::test
