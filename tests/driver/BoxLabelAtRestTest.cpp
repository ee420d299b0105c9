// The cursor's step at rest gives its last box-label answer without looking at the boxes. Each
// input it reads is changed at rest, with nothing else noted, and the label must follow; and the
// whole game is played with every skipped step taken in full as well, where none may have
// shown a label.
#include <cmath>
#include <functional>
#include <string>

#include "DriverFixture.h"
#include "WholeGameRoute.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "world/CursorAtRest.h"
#include "world/Hover.h"
#include "world/Inventory.h"

namespace wag::test {
namespace {

bool LabelShows() {
    const Clip* label = Hover::PopUp(false);
    return label && label->visible;
}

class BoxLabelAtRestTest : public DriverTest {};

TEST_F(BoxLabelAtRestTest, TheLabelFollowsEveryInputChangedAtRest) {
    ASSERT_EQ(Run("lang English\nnew-game\nclick AUX_HALL\nidle\n", "game").code, 0);
    InventarioState& s = Inventario::S();
    ASSERT_TRUE(Inventario::BoxFields(0) && Inventario::BoxFields(0)->BoxItem) << "the first box is empty";
    ASSERT_GE(s.nBoxes, 1);
    const Rect r = s.ShowBoxes[0]->getBounds(nullptr);
    EngineState& e = Engine::S();
    ClipPtr stranger = Clip::create("stranger");
    Item* item = Inventario::BoxFields(0)->BoxItem;
    ClipRef box0 = s.Boxes[0], show0 = s.ShowBoxes[0];
    const int nBoxes = s.nBoxes;
    stranger->visible = false;  // so that only the list tells it from the box
    auto lock = [&] { e.MouseDisabled = e.MenuSceneBlocked = e.WalkBlocked = true; };
    const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    auto pointerAt = [&](double x, double y) { runner->stage().mouseMove(x, y); };
    // With the root's children deaf to the pointer, a move rolls over nothing: only the cursor's
    // step can bring the label.
    auto deafPointerAt = [&](double x, double y) {
        Main::Root()->mouseChildren = false;
        pointerAt(x, y);
    };

    // Each input is put where the label cannot show, then put back while the display stands.
    struct Input {
        const char* name;
        std::function<void()> away, back;
    };
    const Input inputs[] = {
        // The pointer is locked only with all three flags: each one alone unlocks it.
        {"the mouse's lock", lock, [&] { e.MouseDisabled = false; }},
        {"the menu's lock", lock, [&] { e.MenuSceneBlocked = false; }},
        {"the walk's lock", lock, [&] { e.WalkBlocked = false; }},
        {"the box's item", [&] { Inventario::BoxFields(0)->BoxItem = nullptr; },
         [&] { Inventario::BoxFields(0)->BoxItem = item; }},
        {"the number of boxes", [&] { s.nBoxes = 0; }, [&] { s.nBoxes = nBoxes; }},
        {"the box list", [&] { s.Boxes[0] = stranger; }, [&] { s.Boxes[0] = box0; }},
        {"the show clip list", [&] { s.ShowBoxes[0] = stranger; }, [&] { s.ShowBoxes[0] = show0; }},
        {"the pointer's x", [&] { deafPointerAt(1, cy); }, [&] { pointerAt(cx, cy); }},
        {"the pointer's y", [&] { deafPointerAt(cx, 1); }, [&] { pointerAt(cx, cy); }},
    };
    pointerAt(cx, cy);
    runner->step(3);
    ASSERT_TRUE(LabelShows()) << "no label with the pointer on the box";
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.name);
        in.away();
        Inventario::ClosePopUp(false);
        runner->step(3);
        EXPECT_FALSE(LabelShows()) << "a label with the input away";
        const uint64_t skips = CursorAtRest::Skips();
        runner->step(3);
        EXPECT_GT(CursorAtRest::Skips(), skips) << "the resting steps looked at the boxes";
        in.back();
        runner->step(1);
        EXPECT_TRUE(LabelShows()) << "the label did not come back with the input";
        e.MouseDisabled = e.MenuSceneBlocked = e.WalkBlocked = false;
        Main::Root()->mouseChildren = true;
    }
}

TEST_F(BoxLabelAtRestTest, NoSkippedStepOfTheWholeGameWouldHaveShownALabel) {
    ASSERT_EQ(Run("lang English\n", "game").code, 0);
    CursorAtRest::SetChecking(true);
    const uint64_t skips = CursorAtRest::Skips(), wrong = CursorAtRest::WrongSkips();
    for (const route::RouteStage& st : route::kStages) ASSERT_EQ(More(st.script), "") << st.name;
    CursorAtRest::SetChecking(false);
    EXPECT_EQ(CursorAtRest::WrongSkips() - wrong, 0u);
    EXPECT_GT(CursorAtRest::Skips() - skips, 100u) << "the route rests between its actions";
    std::printf("%llu cursor steps skipped\n", static_cast<unsigned long long>(CursorAtRest::Skips() - skips));
}

}  // namespace
}  // namespace wag::test
