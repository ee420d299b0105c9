// The test build's pause and continue buttons: their clicks reach the pause code, and the pause
// that drops the game's pointer handlers keeps them, so the continue button ends it.
#include "LifecycleFixture.h"

namespace wag::test {
namespace {

class TestButtons : public LifecycleTest {
protected:
    ClipPtr MakeRoot() override {
        ClipPtr r = Clip::create("root");
        r->addChild(Clip::create("btnPauseGame"));
        r->addChild(Clip::create("btnContinueGame"));
        return r;
    }
    void Click(const char* name) {
        Event click{EventType::Click};
        root->getChildByName(name)->dispatchLocal(click);
    }
};

TEST_F(TestButtons, ThePauseButtonPausesAndTheContinueButtonResumes) {
    Click("btnPauseGame");
    Step(4);
    EXPECT_EQ(E().GameState, GAME_STATE_PAUSED);
    EXPECT_TRUE(root->getChildByName("btnContinueGame")->visible);
    Click("btnContinueGame");
    Step();
    EXPECT_EQ(E().GameState, GAME_STATE_PLAYING);
}

}  // namespace
}  // namespace wag::test
