// Escape as the desktop's back key, played through the program.
#include "DriverFixture.h"

#include "platform/Clip.h"
#include "shell/Main.h"

namespace wag::test {
namespace {

// Escape is the back key in play, as Backspace is: it opens the pause menu, and again closes it.
TEST_F(DriverTest, EscapeInPlayOpensAndClosesThePauseMenuAsTheBackKeyDoes) {
    for (const char* key : {"key 27", "back"}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(Run("lang English\nnew-game\nidle\n", "game").code, 0);
        Clip* menu = Main::Root()->getChildByName("mcExit");
        ASSERT_TRUE(menu);
        EXPECT_FALSE(menu->visible);
        ASSERT_EQ(More(std::string(key) + "\nwait 10\n"), "");
        EXPECT_TRUE(menu->visible);
        ASSERT_EQ(More(std::string(key) + "\nwait 10\n"), "");
        EXPECT_FALSE(menu->visible);
    }
}

}  // namespace
}  // namespace wag::test
