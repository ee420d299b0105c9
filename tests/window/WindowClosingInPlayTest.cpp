// The real executable closed by the window manager in the middle of a continued game: it saves
// before it ends with status 0, and the next program continues the game it saved.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BuildPaths.h"
#include "persistence/StorageFolders.h"
#include "window/XvfbSession.h"

namespace {

namespace fs = std::filesystem;
using wagtest::GameProcess;
using wagtest::GameSetup;
using wagtest::Xvfb;

// The buttons that lead into a saved game at scale 1: the main menu's continue and the
// instructions page's start; where to press each, and a point of its face, which has this colour.
constexpr uint32_t kFace = 0x6b3fa0;
struct Button {
    const char* name;
    int x, y, faceX, faceY;
};
constexpr Button kContinue{"continue", 320, 133, 230, 118};
constexpr Button kStart{"start", 320, 260, 265, 250};

bool WaitFace(const GameProcess& game, const Button& b, bool shown) {
    for (int i = 0; i < 200; ++i, usleep(50000)) {
        std::optional<uint32_t> face = game.pixel(b.faceX, b.faceY);
        if (face && wagtest::near(*face, kFace) == shown) return true;
    }
    return false;
}

bool Headless(const fs::path& data, const std::string& script, const fs::path& scriptFile) {
    std::ofstream(scriptFile) << script;
    return wagtest::runCapturing({WAGBERT_EXE, "--headless", "--data", data.string(), "--script", scriptFile.string()},
                                 {})
               .status == std::optional<int>(0);
}

class WindowClosingInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (!wagtest::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
        x_ = std::make_unique<Xvfb>();
        if (!x_->running()) GTEST_SKIP() << "no X server could be started";
        dir_ = fs::temp_directory_path() / ("wag_closing_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::unique_ptr<Xvfb> x_;
    fs::path dir_;
};

// Closed in play, or minimised first (the game pauses, at one frame a second) and then closed.
TEST_F(WindowClosingInPlay, TheGameSavesBeforeItEndsAndTheNextRunContinuesIt) {
    // A game saved in the hall with the dog in control.
    const fs::path saved = dir_ / "saved";
    ASSERT_TRUE(Headless(saved, "new-game\nclick AUX_HALL\nidle\nexpect character mcWagbert\nsave\n", dir_ / "a.txt"));
    const fs::path slotFrom = saved / wag::DEFAULT_SAVE_FOLDER / "Player1" / "slot1.txt";
    ASSERT_TRUE(fs::exists(slotFrom));

    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised, then closed" : "closed in play");
        GameProcess game(*x_, {"--scale", "1", "--lang", "English"}, GameSetup{"content/game", saved.string()});
        ASSERT_TRUE(game.started()) << "the game opened no window";
        const fs::path folder = fs::path(game.dataFolder()) / wag::DEFAULT_SAVE_FOLDER;
        const fs::path slot = folder / "Player1" / "slot1.txt";
        // The copied save is made older, so that a new save shows.
        fs::last_write_time(slot, fs::last_write_time(slot) - std::chrono::hours(1));
        const auto before = fs::last_write_time(slot);

        // Continue from the main menu, then start from the instructions page: each button is
        // pressed once its face shows, and play is on when the page's button is gone.
        for (const Button& b : {kContinue, kStart}) {
            SCOPED_TRACE(b.name);
            ASSERT_TRUE(WaitFace(game, b, true)) << "the button never showed";
            ASSERT_TRUE(game.click(b.x, b.y));
            ASSERT_TRUE(WaitFace(game, b, false)) << "the button still shows";
        }
        usleep(1500000);  // the loading bar and the first steps of play

        if (minimised) {
            ASSERT_TRUE(game.minimise());
            usleep(1500000);  // the pause has taken effect
        }
        game.requestClose();
        EXPECT_EQ(game.waitExit(), std::optional<int>(0));
        EXPECT_GT(fs::last_write_time(slot), before) << "closing the window did not save";

        // The next program continues the saved game where it was.
        const fs::path next = dir_ / (minimised ? "next_minimised" : "next");
        fs::copy(game.dataFolder(), next, fs::copy_options::recursive);
        EXPECT_TRUE(Headless(next, "load\nexpect scene CUARTO_HALL\nexpect character mcWagbert\n", dir_ / "b.txt"));
    }
}

}  // namespace
