// The real executable in a window on a private X server: it draws the stage, maps clicks back to
// stage coordinates at any window size, ignores presses on the letterbox bars and ends with
// status 0 when the window is closed; and the game plays in it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "window/XvfbSession.h"

namespace {

using wagtest::GameProcess;
using wagtest::near;
using wagtest::Xvfb;

// Colours of the test document's room (stage 640x360): the wall and the floor.
constexpr uint32_t kWall = 0x5b4a6b;
constexpr uint32_t kFloor = 0x7a5230;

// The key's picture in the first box of the inventory bar (window at scale 1).
bool keyShown(const wagtest::Image& shot) {
    constexpr uint32_t kKey = 0xe0c040;
    int n = 0;
    for (int y = 5; y < 55; ++y)
        for (int x = 10; x < 60; ++x) n += near(shot.at(x, y), kKey);
    return n > 40;
}

// The hall as the window shows it once loading is over (scale 1); none when it never shows.
std::optional<wagtest::Image> hallShown(const GameProcess& game) {
    for (int i = 0; i < 100; ++i) {
        std::optional<wagtest::Image> shot = game.screenshot();
        if (shot && shot->width == 640 && near(shot->at(20, 20), kWall)) return shot;
        usleep(100000);
    }
    return std::nullopt;
}

struct Press {
    std::string kind;
    double x = 0, y = 0;
};

Press parse(const std::string& line) {
    char kind[16] = {};
    Press p;
    if (std::sscanf(line.c_str(), "%15s %lf %lf", kind, &p.x, &p.y) == 3) p.kind = kind;
    return p;
}

class WindowEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (!wagtest::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
        x_ = std::make_unique<Xvfb>();
        if (!x_->running()) GTEST_SKIP() << "no X server could be started";
    }
    std::unique_ptr<Xvfb> x_;
};

TEST_F(WindowEndToEnd, DrawsTheStageMapsClicksAtEverySizeAndClosesWithStatusZero) {
    GameProcess game(*x_, {"--scale", "1"});
    ASSERT_TRUE(game.started()) << "the game opened no window";
    EXPECT_EQ(game.size(), std::make_pair(640, 360));

    // The stage is drawn: wall above, floor below (give the first frames a moment).
    std::optional<wagtest::Image> shot;
    for (int i = 0; i < 100; ++i) {
        shot = game.screenshot();
        if (shot && shot->width == 640 && near(shot->at(20, 20), kWall)) break;
        usleep(100000);
    }
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(near(shot->at(20, 20), kWall)) << std::hex << shot->at(20, 20);
    EXPECT_TRUE(near(shot->at(20, 340), kFloor)) << std::hex << shot->at(20, 340);

    // Each click lands on stage point (100, 50), whatever the window's size; the press on the
    // bar of a too-wide window reaches nothing.
    struct Case {
        int w, h, clickX, clickY;
    };
    const Case cases[] = {
        {640, 360, 100, 50},   // scale 1
        {1280, 720, 200, 100}, // scale 2
        {1000, 360, 280, 50},  // bars of 180 on both sides
    };
    size_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        if (game.size() != std::make_pair(c.w, c.h)) { ASSERT_TRUE(game.resize(c.w, c.h)); }
        ASSERT_TRUE(game.click(c.clickX, c.clickY));
        expected += 2;
        auto lines = game.traceLines(expected);
        ASSERT_EQ(lines.size(), expected);
        for (size_t i = expected - 2; i < expected; ++i) {
            Press p = parse(lines[i]);
            EXPECT_EQ(p.kind, i == expected - 2 ? "down" : "up");
            EXPECT_NEAR(p.x, 100, 1.0);
            EXPECT_NEAR(p.y, 50, 1.0);
        }
    }
    ASSERT_TRUE(game.click(60, 50));  // on the left bar
    EXPECT_EQ(game.traceLines(expected + 1, 600).size(), expected);

    game.requestClose();
    EXPECT_EQ(game.waitExit(), std::optional<int>(0));
}

// Without --scale the window opens at the largest whole multiple of the stage that fits the
// screen: twice the stage on the 1600x1200 server.
TEST_F(WindowEndToEnd, TheFirstSizeIsTheLargestWholeMultipleOfTheStageThatFits) {
    GameProcess game(*x_, {});
    ASSERT_TRUE(game.started()) << "the game opened no window";
    EXPECT_EQ(game.size(), std::make_pair(1280, 720));
    game.requestClose();
    EXPECT_EQ(game.waitExit(), std::optional<int>(0));
}

// The game plays in the window as headless: a click on the chest walks the hero there, opens it
// and shows the key in the inventory bar.
TEST_F(WindowEndToEnd, AClickOnTheChestShowsTheKeyInTheInventoryBar) {
    constexpr uint32_t kBar = 0x302418;
    GameProcess game(*x_, {"--scale", "1"});
    ASSERT_TRUE(game.started()) << "the game opened no window";
    std::optional<wagtest::Image> shot = hallShown(game);
    ASSERT_TRUE(shot) << "the hall never showed";
    EXPECT_FALSE(keyShown(*shot));
    ASSERT_TRUE(game.click(330, 270));
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i) {
        usleep(100000);
        shot = game.screenshot();
        shown = shot && shot->width == 640 && keyShown(*shot);
    }
    EXPECT_TRUE(shown) << "no key in the inventory bar";
    if (shot) { EXPECT_TRUE(near(shot->at(600, 30), kBar)) << std::hex << shot->at(600, 30); }
    game.requestClose();
    EXPECT_EQ(game.waitExit(), std::optional<int>(0));
}

// The arrow shows from the start, before anything has shown the hand. Over the letterbox bars
// nothing of the stage is under the mouse: the arrow shows there, even when the mouse came
// straight off something that shows the hand, and the hand is back on it.
TEST_F(WindowEndToEnd, TheArrowShowsFromTheStartAndOnTheBarsWhateverTheStageShowedLast) {
    GameProcess game(*x_, {"--scale", "1"});
    ASSERT_TRUE(game.started()) << "the game opened no window";
    ASSERT_TRUE(hallShown(game)) << "the hall never showed";
    EXPECT_EQ(game.cursorAt(100, 300, "arrow"), "arrow") << "the floor, before any hand";
    struct Case {
        int w, h;
        int chestX, chestY;  // the chest (stage 330, 270) in the window
        int barX, barY;
    };
    const Case cases[] = {
        {1000, 360, 510, 270, 60, 270},  // bars of 180 on both sides
        {640, 600, 330, 390, 330, 60},   // bars of 120 above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ASSERT_TRUE(game.resize(c.w, c.h));
        EXPECT_EQ(game.cursorAt(c.chestX, c.chestY, "hand"), "hand") << "the chest";
        EXPECT_EQ(game.cursorAt(c.barX, c.barY, "arrow"), "arrow") << "the bar, straight from the chest";
        EXPECT_EQ(game.cursorAt(c.chestX, c.chestY, "hand"), "hand") << "the chest again";
    }
    game.requestClose();
    EXPECT_EQ(game.waitExit(), std::optional<int>(0));
}

// A press held while the window is minimised ends there (its release goes to another window);
// the first click after the window is back is a whole click, its press too.
TEST_F(WindowEndToEnd, APressHeldWhileTheWindowIsMinimisedEndsThereAndTheNextClickIsWhole) {
    GameProcess game(*x_, {"--scale", "1"});
    ASSERT_TRUE(game.started()) << "the game opened no window";
    ASSERT_TRUE(hallShown(game)) << "the hall never showed";
    ASSERT_TRUE(game.press(330, 270));  // on the chest
    ASSERT_EQ(game.traceLines(1).size(), 1u);
    ASSERT_TRUE(game.minimise());
    // The game lets go of the press as soon as it sees the window go, where the press was.
    std::vector<std::string> lines = game.traceLines(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"down 330 270", "up 330 270"}));
    ASSERT_TRUE(game.release());
    ASSERT_TRUE(game.restore());
    ASSERT_TRUE(game.click(100, 300));  // on the floor
    lines = game.traceLines(4);
    EXPECT_EQ(lines, (std::vector<std::string>{"down 330 270", "up 330 270", "down 100 300", "up 100 300"}));
    game.requestClose();
    EXPECT_EQ(game.waitExit(), std::optional<int>(0));
}

}  // namespace
