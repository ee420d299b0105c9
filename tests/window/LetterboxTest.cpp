#include <gtest/gtest.h>

#include <optional>

#include "sdl/Letterbox.h"
#include "sdl/Pointer.h"

using namespace wag::sdl;

namespace {

struct FitCase {
    const char* what;
    int winW, winH;
    Letterbox expected;
};

TEST(Letterbox, FitsTheStageWithItsAspectKept) {
    const FitCase cases[] = {
        {"same size", 640, 480, {0, 0, 640, 480}},
        {"double size", 1280, 960, {0, 0, 1280, 960}},
        {"wide window: bars left and right", 1000, 480, {180, 0, 640, 480}},
        {"tall window: bars above and below", 640, 800, {0, 160, 640, 480}},
        {"odd leftover split", 641, 480, {0, 0, 640, 480}},
        {"shrunk", 320, 300, {0, 30, 320, 240}},
        {"no window", 0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Letterbox box = Letterbox::fit(640, 480, c.winW, c.winH);
        EXPECT_EQ(box.x, c.expected.x) << c.what;
        EXPECT_EQ(box.y, c.expected.y) << c.what;
        EXPECT_EQ(box.w, c.expected.w) << c.what;
        EXPECT_EQ(box.h, c.expected.h) << c.what;
    }
}

struct MapCase {
    const char* what;
    int winW, winH;
    double px, py;
    bool onStage;
    double sx, sy;
};

TEST(Letterbox, MapsWindowPositionsToStagePositions) {
    const MapCase cases[] = {
        {"scale 1, top left", 640, 480, 0, 0, true, 0, 0},
        {"scale 1", 640, 480, 100, 50, true, 100, 50},
        {"scale 2", 1280, 960, 200, 100, true, 100, 50},
        {"half scale", 320, 240, 50, 25, true, 100, 50},
        {"wide window, inside", 1000, 480, 280, 50, true, 100, 50},
        {"wide window, left bar", 1000, 480, 179, 50, false, 0, 0},
        {"wide window, right bar", 1000, 480, 820, 50, false, 0, 0},
        {"wide window, last stage column", 1000, 480, 819, 50, true, 639, 50},
        {"tall window, top bar", 640, 800, 100, 159, false, 0, 0},
        {"tall window, bottom bar", 640, 800, 100, 640, false, 0, 0},
        {"tall window, inside", 640, 800, 100, 210, true, 100, 50},
        {"outside the window", 640, 480, -5, 10, false, 0, 0},
    };
    for (const auto& c : cases) {
        Letterbox box = Letterbox::fit(640, 480, c.winW, c.winH);
        auto at = box.toStage(c.px, c.py, 640, 480);
        ASSERT_EQ(at.has_value(), c.onStage) << c.what;
        if (!at) continue;
        EXPECT_DOUBLE_EQ(at->x, c.sx) << c.what;
        EXPECT_DOUBLE_EQ(at->y, c.sy) << c.what;
    }
}

TEST(Letterbox, ClampedMappingStaysOnTheStage) {
    Letterbox box = Letterbox::fit(640, 480, 1000, 480);
    auto left = box.toStageClamped(0, -20, 640, 480);
    auto right = box.toStageClamped(999, 700, 640, 480);
    EXPECT_DOUBLE_EQ(left.x, 0);
    EXPECT_DOUBLE_EQ(left.y, 0);
    EXPECT_LT(right.x, 640);
    EXPECT_LT(right.y, 480);
    EXPECT_GE(right.x, 639);
}

// The pointer as the stage sees it: presses on the bars never start anything, a held press ends
// even off the stage, and one source at a time.
class PointerTrackerTest : public ::testing::Test {
protected:
    void SetUp() override { tracker.setView(Letterbox::fit(640, 480, 1000, 480), 640, 480); }
    PointerTracker tracker;
    static constexpr int64_t mouse = PointerTracker::kMouse;
};

TEST_F(PointerTrackerTest, PressOnABarIsIgnoredWithItsMovesAndRelease) {
    EXPECT_FALSE(tracker.press(mouse, 10, 100));
    EXPECT_FALSE(tracker.pressed());
    EXPECT_FALSE(tracker.move(mouse, 5, 100));  // hovering on the bar
    EXPECT_FALSE(tracker.release(mouse, 300, 100));  // release over the stage of a bar press
}

TEST_F(PointerTrackerTest, HeldPressEndsOnTheStageEdgeWhenReleasedOnABar) {
    auto down = tracker.press(mouse, 280, 100);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, PointerKind::Down);
    EXPECT_DOUBLE_EQ(down->at.x, 100);
    auto drag = tracker.move(mouse, 10, 100);
    ASSERT_TRUE(drag);
    EXPECT_DOUBLE_EQ(drag->at.x, 0);
    auto up = tracker.release(mouse, 990, 100);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, PointerKind::Up);
    EXPECT_GE(up->at.x, 639);
    EXPECT_FALSE(tracker.pressed());
}

TEST_F(PointerTrackerTest, SecondFingerIsIgnoredUntilTheFirstLetsGo) {
    ASSERT_TRUE(tracker.press(7, 300, 100));
    EXPECT_FALSE(tracker.press(8, 400, 100));
    EXPECT_FALSE(tracker.press(mouse, 400, 100));
    EXPECT_FALSE(tracker.move(8, 410, 100));
    EXPECT_FALSE(tracker.release(8, 410, 100));
    ASSERT_TRUE(tracker.move(7, 310, 100));
    ASSERT_TRUE(tracker.release(7, 310, 100));
    auto next = tracker.press(8, 400, 100);
    ASSERT_TRUE(next);
    EXPECT_DOUBLE_EQ(next->at.x, 220);
}

// The window lost the player: the held press ends where it was last dragged to; its own release
// later is no longer the stage's, and a new press starts afresh.
TEST_F(PointerTrackerTest, CancelEndsTheHeldPressWhereItWasLastSeen) {
    EXPECT_FALSE(tracker.cancel()) << "nothing held";
    ASSERT_TRUE(tracker.press(7, 300, 100));
    ASSERT_TRUE(tracker.move(7, 10, 120));  // dragged onto the bar: held on the edge
    auto cut = tracker.cancel();
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->kind, PointerKind::Cancel);
    EXPECT_DOUBLE_EQ(cut->at.x, 0);
    EXPECT_DOUBLE_EQ(cut->at.y, 120);
    EXPECT_FALSE(tracker.pressed());
    EXPECT_FALSE(tracker.release(7, 20, 120));
    EXPECT_FALSE(tracker.cancel());
    EXPECT_TRUE(tracker.press(mouse, 400, 100));
}

// Whether the mouse is on a bar, after each of a run of events (the stage is at x 180 to 820).
TEST_F(PointerTrackerTest, TellsWhenTheMouseIsOnABar) {
    struct Step {
        const char* what;
        char kind;  // m move, p press, r release
        int64_t source;
        double x;
        bool onBars;
    };
    const Step steps[] = {
        {"hovering the stage", 'm', mouse, 300, false},
        {"hovering the left bar", 'm', mouse, 10, true},
        {"a finger leaves the mouse's place alone", 'm', 5, 300, true},
        {"back on the stage", 'm', mouse, 500, false},
        {"hovering the right bar", 'm', mouse, 990, true},
        {"a press on the stage", 'p', mouse, 400, false},
        {"the held press dragged onto a bar is on the edge", 'm', mouse, 10, false},
        {"let go on the bar", 'r', mouse, 10, true},
        {"a press on the bar", 'p', mouse, 20, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.kind == 'm') tracker.move(s.source, s.x, 100);
        else if (s.kind == 'p') tracker.press(s.source, s.x, 100);
        else tracker.release(s.source, s.x, 100);
        EXPECT_EQ(tracker.mouseOnBars(), s.onBars);
    }
}

// What the stage is given as the mouse hovers between the image, the bars and the outside of the
// window (the stage is at x 180 to 820): leaving the image takes its pointer off the stage once;
// a held press dragged onto a bar stays on the edge, and the hover after its release on the bar
// leaves the stage; a held press keeps the stage's pointer when the mouse leaves the window.
TEST_F(PointerTrackerTest, LeavingTheImageTakesTheStagesPointerOffOnce) {
    struct Step {
        const char* what;
        char kind;  // m move, p press, r release, l the mouse leaves the window
        double x;
        std::optional<double> stageX;  // none: the stage is given nothing
    };
    const double off = PointerTracker::kOffStage.x;
    const Step steps[] = {
        {"hovering a bar before the stage had the mouse", 'm', 10, std::nullopt},
        {"hovering the image", 'm', 300, 120},
        {"onto the left bar", 'm', 10, off},
        {"on along the bar", 'm', 20, std::nullopt},
        {"across to the right bar", 'm', 990, std::nullopt},
        {"a press on the image straight from the bar", 'p', 500, 320},
        {"the held press dragged onto a bar", 'm', 10, 0},
        {"let go on the bar", 'r', 10, 0},
        {"hovering that bar", 'm', 15, off},
        {"back on the image", 'm', 500, 320},
        {"out of the window", 'l', 0, off},
        {"back on the image from outside", 'm', 400, 220},
        {"a press on the image", 'p', 400, 220},
        {"out of the window while held", 'l', 0, std::nullopt},
        {"let go on the image", 'r', 400, 220},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        std::optional<PointerAction> a;
        if (s.kind == 'm') a = tracker.move(mouse, s.x, 100);
        else if (s.kind == 'p') a = tracker.press(mouse, s.x, 100);
        else if (s.kind == 'l') a = tracker.leave();
        else a = tracker.release(mouse, s.x, 100);
        ASSERT_EQ(a.has_value(), s.stageX.has_value());
        if (a) EXPECT_DOUBLE_EQ(a->at.x, *s.stageX);
    }
}

TEST_F(PointerTrackerTest, OnlyTheMouseHovers) {
    EXPECT_TRUE(tracker.move(mouse, 300, 100));
    EXPECT_FALSE(tracker.move(3, 300, 100));
}

}  // namespace
