// The window's look at the stage before each frame skips the unchanged-frame signature when no
// display change was noted since the last look. The whole game is played with a look after every
// step, each one taken in full as well: a skip whose signature (or pointer inputs) would have
// differed from the last look's is a change that some write failed to note.
#include "DriverFixture.h"

#include <cmath>
#include <string>

#include "WholeGameRoute.h"
#include "platform/Stage.h"
#include "platform/StageLook.h"

namespace wag::test {
namespace {

using route::kStages;
using route::RouteStage;

class UnchangedFrameLooksTest : public DriverTest {
protected:
    void LookAfterEveryStep() {
        const Stage& s = runner->stage();
        renderer = std::make_unique<Renderer>(int(std::lround(s.width())), int(std::lround(s.height())));
        look.setChecking(true);
        runner->afterStep = [this](bool) {
            const uint64_t wrongBefore = look.wrongSkips();
            const StageLook::Answer a = look.look(*renderer, runner->stage());
            ++looks;
            if (!a.same) ++changed;
            if (look.wrongSkips() != wrongBefore && firstWrong.empty())
                firstWrong = std::string(stage) + ", step " + std::to_string(runner->framesShown());
        };
    }
    std::unique_ptr<Renderer> renderer;
    StageLook look;
    const char* stage = "the start";
    std::string firstWrong;
    int looks = 0, changed = 0;
};

TEST_F(UnchangedFrameLooksTest, NoLookIsSkippedWhenTheStageWouldShowOrTakeThePointerOtherwise) {
    ASSERT_EQ(Run("lang English\n", "game").code, 0);
    LookAfterEveryStep();
    for (const RouteStage& st : kStages) {
        stage = st.name;
        ASSERT_EQ(More(st.script), "") << st.name;
    }
    EXPECT_EQ(firstWrong, "") << look.wrongSkips() << " of " << look.skips() << " skippable looks were wrong";
    // The route rests between its actions, and moves between them: both kinds are seen.
    EXPECT_GT(look.skips(), uint64_t(looks) / 10) << "looks that could be skipped";
    EXPECT_GT(changed, looks / 10) << "looks that found a change";
    std::printf("%d looks: %llu with no change noted, %d that found a change\n", looks,
                static_cast<unsigned long long>(look.skips()), changed);
}

}  // namespace
}  // namespace wag::test
