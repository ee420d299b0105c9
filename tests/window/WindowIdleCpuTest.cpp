// The real game in a window on a private X server, left alone: on the main menu and at rest in a
// room the process may use only a small part of one core. The figure is the process's own
// processor time (all its threads) over ten seconds of wall time, so other load on the machine
// does not count against it; a reading over the limit is taken once more before the test fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "BuildPaths.h"
#include "window/XvfbSession.h"

namespace {

using wagtest::GameProcess;
using wagtest::near;
using wagtest::Xvfb;
namespace fs = std::filesystem;

// Pixels that tell the screens apart (stage 640x360, window at scale 1).
struct Mark {
    int x, y;
    uint32_t rgb;
};
constexpr Mark kMenuPlay{250, 133, 0x6b3fa0};     // the main menu's play button
constexpr Mark kStartButton{250, 262, 0x6b3fa0};  // the instructions page's start button
constexpr Mark kHallFloor{600, 330, 0xd8ccb0};    // the hall's chequered floor

// Limits in percent of one core. A room at rest draws nothing and leaves the quiet display
// connection alone; what remains is its frame step and the check that the picture did not
// change, 24 times a second, on caches gone cold in the sleep between frames (about half a
// percent), and the audio thread mixing the room's ambient loop, woken every 46 ms (about a
// tenth of a percent). The menus step at 250 frames a second, a few steps a wake at the
// display's refresh, and are drawn at most that often. At rest a room reads 0.3-0.9 % on this
// machine and the main menu 0.6-1.8 %, the more the less loaded it is (an idle processor wakes
// slower); the limits leave room for that and still fail a window that draws the whole stage at
// every step (about one and a half percent in a room, six on the menu) or spins.
constexpr double kRestingRoomLimit = 1.3;
constexpr double kMainMenuLimit = 3.0;
constexpr double kMeasureSeconds = 10;

bool waitFor(const GameProcess& game, Mark mark, int tenthsOfSeconds = 100) {
    for (int i = 0; i < tenthsOfSeconds; ++i) {
        auto shot = game.screenshot();
        if (shot && shot->width == 640 && near(shot->at(mark.x, mark.y), mark.rgb)) return true;
        usleep(100000);
    }
    return false;
}

// Percent of one core the game used over the measuring time.
double cpuPercent(const GameProcess& game) {
    using Clock = std::chrono::steady_clock;
    double cpu0 = game.cpuSeconds();
    auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return 100 * (game.cpuSeconds() - cpu0) / wall;
}

// The lower of two readings when the first is over the limit: a burst of the machine's own
// work (page reclaim, another process's cache traffic) can inflate one reading, not two.
double cpuPercentBelow(const GameProcess& game, double limit) {
    double first = cpuPercent(game);
    return first <= limit ? first : std::min(first, cpuPercent(game));
}

class WindowIdleCpu : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "processor time is not comparable under the sanitizers";
#endif
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (!wagtest::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
        x_ = std::make_unique<Xvfb>();
        if (!x_->running()) GTEST_SKIP() << "no X server could be started";
        dir_ = (fs::temp_directory_path() / ("wag_idle_" + std::to_string(getpid()))).string();
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    // A storage folder with a game saved at rest in the hall, made by the real executable.
    std::string savedInTheHall() {
        std::ofstream(dir_ + "/save.txt") << "new-game\nidle\nexpect scene CUARTO_HALL\nsave\n";
        bool ok = wagtest::runToEnd({WAGBERT_EXE, "--headless", "--content",
                                     std::string(WAG_SOURCE_DIR) + "/content/game", "--data",
                                     dir_ + "/data", "--script", dir_ + "/save.txt"});
        return ok ? dir_ + "/data" : "";
    }
    std::unique_ptr<Xvfb> x_;
    std::string dir_;
};

TEST_F(WindowIdleCpu, TheMainMenuAndARoomAtRestCostLittleOfACore) {
    std::string saved = savedInTheHall();
    ASSERT_FALSE(saved.empty()) << "the headless game could not save in the hall";
    GameProcess game(*x_, {"--scale", "1"}, {"content/game", saved});
    ASSERT_TRUE(game.started()) << "the game opened no window";
    ASSERT_TRUE(waitFor(game, kMenuPlay)) << "the main menu never showed";

    double menu = cpuPercentBelow(game, kMainMenuLimit);
    EXPECT_LE(menu, kMainMenuLimit) << "percent of a core on the main menu";

    // Play, then start: the saved game goes on in the hall.
    ASSERT_TRUE(game.click(kMenuPlay.x, kMenuPlay.y));
    ASSERT_TRUE(waitFor(game, kStartButton)) << "the instructions page never showed";
    ASSERT_TRUE(game.click(kStartButton.x, kStartButton.y));
    ASSERT_TRUE(waitFor(game, kHallFloor)) << "the hall never showed";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the change of screen settles

    double room = cpuPercentBelow(game, kRestingRoomLimit);
    EXPECT_LE(room, kRestingRoomLimit) << "percent of a core at rest in the hall";
    std::cout << "window processor time: main menu " << menu << " %, hall at rest " << room
              << " % of a core\n";

    game.requestClose();
    EXPECT_EQ(game.waitExit(), std::optional<int>(0));
}

}  // namespace
