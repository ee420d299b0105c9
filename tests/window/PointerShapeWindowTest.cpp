// The game in its window shows the hand where the player can click and the arrow elsewhere, as
// the X server shows it: a menu button, the skip-intro button, an item's target and a filled
// inventory box; the floor and the menu's background have the arrow.
#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "window/XvfbSession.h"

namespace {

using wagtest::GameProcess;
using wagtest::Xvfb;

TEST(PointerShapeWindow, TheHandOverWhatCanBeClickedAndTheArrowOverTheFloor) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!wagtest::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    Xvfb x;
    if (!x.running()) GTEST_SKIP() << "no X server could be started";
    GameProcess game(x, {"--scale", "1", "--lang", "English", "--content", std::string(WAG_SOURCE_DIR) + "/content/game"});
    ASSERT_TRUE(game.started()) << "the game opened no window";
    ASSERT_EQ(game.size(), std::make_pair(640, 360));

    // Stage points (the window is the stage at scale 1), as the headless pointer test finds them.
    EXPECT_EQ(game.cursorAt(320, 133, "hand", 30000), "hand") << "the main menu's play button";
    EXPECT_EQ(game.cursorAt(40, 330, "arrow"), "arrow") << "the menu's background";
    ASSERT_TRUE(game.click(320, 133));
    EXPECT_EQ(game.cursorAt(320, 263, "hand"), "hand") << "the instructions' continue button";
    ASSERT_TRUE(game.click(320, 263));
    EXPECT_EQ(game.cursorAt(570, 335, "hand", 30000), "hand") << "the skip-intro button";
    // The opening shows the button once more for its second part: it is clicked until it has
    // gone (the point is the hall's floor then).
    for (int i = 0; i < 10 && game.cursorAt(570, 335, "arrow", 1500) == "hand"; ++i) ASSERT_TRUE(game.click(570, 335));
    ASSERT_EQ(game.cursorAt(570, 335, "arrow"), "arrow") << "the skip-intro button stays";
    EXPECT_EQ(game.cursorAt(115, 182, "hand", 20000), "hand") << "the hall's front door";
    // The wall turns and the companion joins the inventory; a click while the hall's entry still
    // plays is not taken, so it is made again until the box fills.
    std::string box;
    for (int i = 0; i < 10 && box != "hand"; ++i) {
        ASSERT_TRUE(game.click(330, 110));
        box = game.cursorAt(28, 24, "hand", 3000);
    }
    EXPECT_EQ(box, "hand") << "the companion's inventory box";
    EXPECT_EQ(game.cursorAt(540, 330, "arrow"), "arrow") << "the hall's floor";
    game.requestClose();
    EXPECT_EQ(game.waitExit(), std::optional<int>(0));
}

}  // namespace
