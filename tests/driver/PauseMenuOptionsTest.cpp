// The reading-time and automatic-save switches of the pause menu, pressed in play: what the menu
// shows after each press, what the game then uses, what the settings file keeps, and what the
// menu of the next run shows.
#include "DriverFixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "persistence/FileCodec.h"
#include "persistence/StorageFolders.h"
#include "shell/Main.h"

namespace wag::test {
namespace {

class PauseMenuOptionsTest : public DriverTest {
protected:
    static Clip* Menu() { return Main::Root()->getChildByName("mcExit"); }
    static int Frame(const char* name) { return Menu()->getChildByName(name)->currentFrame(); }

    std::string OpenMenu() {
        if (std::string e = More("back\nwait 10\n"); !e.empty()) return e;
        return Menu()->visible ? "" : "the pause menu did not open";
    }
    std::string Press(const char* name) { return ClickMiddle(*Menu()->getChildByName(name)); }
    std::string CloseMenu() {
        if (std::string e = Press("mcContinue"); !e.empty()) return e;
        return More("idle\n");
    }
    // The three reading-time checks show the one speed alone.
    static void ExpectSpeedShown(int speed) {
        EXPECT_EQ(Frame("mcShortTimeCheck"), speed == 0 ? 2 : 1) << "short";
        EXPECT_EQ(Frame("mcNormalTimeCheck"), speed == 1 ? 2 : 1) << "normal";
        EXPECT_EQ(Frame("mcLongTimeCheck"), speed == 2 ? 2 : 1) << "long";
    }
};

TEST_F(PauseMenuOptionsTest, EachSwitchShowsWhatTheGameUsesAndTheNextRunKeepsIt) {
    ScriptRun r = Run("lang English\nnew-game\n", "game");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(Engine::S().TextSpeed, 1);
    ASSERT_TRUE(Engine::S().AutoSave);

    const struct {
        const char* button;
        int speed;
    } presses[] = {{"mcLongTimeCheck", 2}, {"mcShortTimeCheck", 0}, {"mcNormalTimeCheck", 1}, {"mcLongTimeCheck", 2}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.button);
        ASSERT_EQ(OpenMenu(), "");
        ASSERT_EQ(Press(p.button), "");
        ExpectSpeedShown(p.speed);
        EXPECT_EQ(Engine::S().TextSpeed, p.speed);
        const std::vector<std::string> f = SettingsFields();
        ASSERT_GE(f.size(), 6u);
        EXPECT_EQ(f[5], std::to_string(p.speed)) << "the file's reading time";
        ASSERT_EQ(CloseMenu(), "");
    }

    // The automatic save off: the switch shows it at once, the game and the file agree.
    ASSERT_EQ(OpenMenu(), "");
    ASSERT_EQ(Press("mcAutoSave"), "");
    EXPECT_EQ(Frame("mcAutoSave"), 1);
    EXPECT_FALSE(Engine::S().AutoSave);
    ASSERT_GE(SettingsFields().size(), 5u);
    EXPECT_EQ(SettingsFields()[4], "false");
    ASSERT_EQ(CloseMenu(), "");

    // A new program reads the file: its menu shows the long reading time and no automatic save.
    r = Run("lang English\nnew-game\n", "game");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Engine::S().TextSpeed, 2);
    EXPECT_FALSE(Engine::S().AutoSave);
    ASSERT_EQ(OpenMenu(), "");
    ExpectSpeedShown(2);
    EXPECT_EQ(Frame("mcAutoSave"), 1);

    // And on again.
    ASSERT_EQ(Press("mcAutoSave"), "");
    EXPECT_EQ(Frame("mcAutoSave"), 2);
    EXPECT_TRUE(Engine::S().AutoSave);
    EXPECT_EQ(SettingsFields()[4], "true");
}

}  // namespace
}  // namespace wag::test
