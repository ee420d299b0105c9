// The game in its window shows the hand where the player can click and the arrow elsewhere, as
// the X server shows it: a menu button, the skip-intro button (in both parts of the opening), an
// item's target, a filled inventory box and the pause menu's buttons; the floor and the menu's
// background have the arrow, and the room has its shapes again once the pause menu has closed.
// Each step waits for the screen it means, told by a few pixels of it, before it hovers or
// clicks; and a press on a menu button has its answer on screen at once.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "BuildPaths.h"
#include "window/XvfbSession.h"

namespace {

using wagtest::GameProcess;
using wagtest::near;
using wagtest::Xvfb;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A screen of the game, told by colours at stage points (the window is the stage at scale 1).
struct Mark {
    int x, y;
    uint32_t colour;
};
struct Screen {
    const char* name;
    std::vector<Mark> marks;
    bool shows(const GameProcess& game) const {
        for (const Mark& m : marks) {
            const std::optional<uint32_t> seen = game.pixel(m.x, m.y);
            if (!seen || !near(*seen, m.colour)) return false;
        }
        return true;
    }
};

const Screen kMainMenu{"the main menu", {{215, 145, 0x6b3fa0}, {230, 250, 0x3f7a5a}}};      // play, language
const Screen kInstructions{"the instructions", {{230, 280, 0x6b3fa0}, {215, 145, 0x1b1028}}};  // start, no play
const Screen kSkipButton{"the skip-intro button", {{600, 325, 0x172515}, {625, 345, 0x172515}}};
const Screen kHall{"the hall", {{230, 120, 0x5a1e2a}, {300, 165, 0x6a2432}}};  // wall, carpet

void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

// Which of `screens` shows first within `timeoutMs`; nullptr when none did.
const Screen* waitForAny(const GameProcess& game, std::initializer_list<const Screen*> screens, double timeoutMs) {
    for (auto t = Clock::now(); msSince(t) < timeoutMs; pause())
        for (const Screen* s : screens)
            if (s->shows(game)) return s;
    return nullptr;
}

// The first of `screens` that shows and still shows a moment later (a picture drawn while the
// press's answer is on its way is passed over); nullptr when none did within `timeoutMs`.
const Screen* waitSettled(const GameProcess& game, std::initializer_list<const Screen*> screens, double timeoutMs) {
    for (auto t = Clock::now(); msSince(t) < timeoutMs;) {
        const Screen* s = waitForAny(game, screens, timeoutMs - msSince(t));
        if (!s) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        if (s->shows(game)) return s;
    }
    return nullptr;
}

bool waitFor(const GameProcess& game, const Screen& screen, double timeoutMs) {
    return waitForAny(game, {&screen}, timeoutMs) != nullptr;
}

// Milliseconds from the end of a click (xdotool has sent it and ended) until `screen` has gone,
// at most `timeoutMs`.
double msUntilGone(const GameProcess& game, const Screen& screen, double timeoutMs = 10000) {
    const auto t = Clock::now();
    while (msSince(t) < timeoutMs && screen.shows(game)) {}
    return msSince(t);
}

// A menu button's press has its answer on screen by the time the click has been sent, even on a
// loaded machine under the sanitizer; a loop that runs the steps after the press's step (the
// next room being built) before it answers shows the old screen tens of milliseconds longer.
constexpr double kAnswerMs = 20;

TEST(PointerShapeWindow, TheHandOverWhatCanBeClickedAndTheArrowOverTheFloor) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!wagtest::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    Xvfb x;
    if (!x.running()) GTEST_SKIP() << "no X server could be started";
    GameProcess game(x, {"--scale", "1", "--lang", "English", "--content", std::string(WAG_SOURCE_DIR) + "/content/game"});
    ASSERT_TRUE(game.started()) << "the game opened no window";
    ASSERT_EQ(game.size(), std::make_pair(640, 360));

    ASSERT_TRUE(waitFor(game, kMainMenu, 30000)) << kMainMenu.name << " never showed";
    EXPECT_EQ(game.cursorAt(320, 133, "hand"), "hand") << "the main menu's play button";
    EXPECT_EQ(game.cursorAt(40, 330, "arrow"), "arrow") << "the menu's background";
    ASSERT_TRUE(game.click(320, 133));
    EXPECT_LT(msUntilGone(game, kMainMenu), kAnswerMs) << "the play button's press was answered late";
    ASSERT_TRUE(waitFor(game, kInstructions, 10000)) << kInstructions.name << " never showed after the play button";
    EXPECT_EQ(game.cursorAt(320, 263, "hand"), "hand") << "the instructions' continue button";
    ASSERT_TRUE(game.click(320, 263));
    EXPECT_LT(msUntilGone(game, kInstructions), kAnswerMs) << "the continue button's press was answered late";
    ASSERT_EQ(game.cursorAt(570, 335, "hand", 30000), "hand") << "the skip-intro button never showed the hand";
    // The player clicks the button as soon as it shows the hand. A press early in the opening may
    // skip only its first part: the second shows the button again, and it is pressed again.
    int presses = 0;
    for (const Screen* now = nullptr; now != &kHall;) {
        ASSERT_LT(presses, 2) << "the opening goes on after both its parts were skipped";
        ASSERT_TRUE(game.click(570, 335));
        ++presses;
        now = waitSettled(game, {&kHall, &kSkipButton}, 15000);
        ASSERT_TRUE(now) << "neither the hall nor the opening settled after press " << presses << " of the skip-intro button";
        if (now == &kSkipButton) {
            EXPECT_EQ(game.cursorAt(570, 335, "hand"), "hand") << "the skip-intro button of the opening's second part";
        }
    }
    EXPECT_EQ(game.cursorAt(570, 335, "arrow"), "arrow") << "the hall's floor where the skip-intro button was";
    EXPECT_EQ(game.cursorAt(115, 182, "hand"), "hand") << "the hall's front door";
    // The wall turns and the companion joins the inventory; a click while the hall's entry still
    // plays is not taken, so it is made again until the box fills.
    std::string box;
    for (int i = 0; i < 10 && box != "hand"; ++i) {
        ASSERT_TRUE(game.click(330, 110));
        box = game.cursorAt(28, 24, "hand", 3000);
    }
    EXPECT_EQ(box, "hand") << "the companion's inventory box";
    EXPECT_EQ(game.cursorAt(540, 330, "arrow"), "arrow") << "the hall's floor";
    // The pause menu: its how-to-play button as its other buttons; once the menu has closed, the
    // room's hand and arrow again.
    ASSERT_TRUE(game.click(614, 26));
    EXPECT_EQ(game.cursorAt(170, 80, "hand"), "hand") << "the pause menu's continue button";
    EXPECT_EQ(game.cursorAt(40, 330, "arrow"), "arrow") << "the pause menu's background";
    EXPECT_EQ(game.cursorAt(170, 280, "hand"), "hand") << "the pause menu's how-to-play button";
    ASSERT_TRUE(game.click(170, 80));
    EXPECT_EQ(game.cursorAt(115, 182, "hand"), "hand") << "the front door once the menu has closed";
    EXPECT_EQ(game.cursorAt(540, 330, "arrow"), "arrow") << "the floor once the menu has closed";
    game.requestClose();
    EXPECT_EQ(game.waitExit(), std::optional<int>(0));
}

}  // namespace
