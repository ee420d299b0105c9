// The runtime layer's warnings about sound files reach log.txt in the storage folder as the game's
// own problem lines do, and standard error once: a sound library that cannot be read, told before
// the game is assembled, in the real executable headless and in a window under Xvfb; and a sound
// file that cannot be read, told during play.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BuildPaths.h"
#include "core/HeadlessRunner.h"
#include "core/WarningRoute.h"
#include "persistence/StorageFolders.h"
#include "platform/Diagnostics.h"
#include "window/XvfbSession.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNoLibrary = "WARNING: no sound library: ";

std::string Text(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class WarningLog : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("wag_warnlog_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        // The game's document beside a sound folder whose library is cut short.
        fs::create_directories(dir_ / "sounds");
        fs::create_directory_symlink(fs::path(WAG_SOURCE_DIR) / "content" / "game", dir_ / "game");
        std::ofstream(dir_ / "sounds" / "sounds.json") << "{\"sounds\": [";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Log() const { return dir_ / "data" / wag::DEFAULT_SAVE_FOLDER / "log.txt"; }
    fs::path dir_;
};

TEST_F(WarningLog, ABrokenSoundLibraryIsToldOnceAndKeptInTheLogHeadless) {
    wagtest::Finished run = wagtest::runCapturing(
        {WAGBERT_EXE, "--headless", "--frames", "3", "--content", (dir_ / "game").string(), "--data",
         (dir_ / "data").string()},
        {});
    ASSERT_TRUE(run.status.has_value()) << "the program did not end by itself";
    EXPECT_EQ(*run.status, 0) << run.errorOutput;
    EXPECT_EQ(Count(run.errorOutput, "no sound library"), 1u) << run.errorOutput;
    const std::string log = Text(Log());
    EXPECT_EQ(Count(log, kNoLibrary), 1u) << "log: " << log;
}

TEST_F(WarningLog, ABrokenSoundLibraryIsKeptInTheLogOfAWindow) {
    if (!wagtest::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    wagtest::Xvfb x;
    if (!x.running()) GTEST_SKIP() << "no X server could be started";
    wagtest::GameProcess game(
        x, {"--content", (dir_ / "game").string(), "--data", (dir_ / "data").string(), "--scale", "1"});
    ASSERT_TRUE(game.started());
    // The log is written once the storage folder is laid out, a little after the window shows.
    for (int k = 0; k < 100 && Text(Log()).find(kNoLibrary) == std::string::npos; ++k) usleep(50000);
    game.requestClose();
    ASSERT_TRUE(game.waitExit().has_value());
    const std::string log = Text(Log());
    EXPECT_EQ(Count(log, kNoLibrary), 1u) << "log: " << log;
}

TEST_F(WarningLog, ASoundFileThatCannotBeReadDuringPlayIsKeptInTheLog) {
    wag::WarningRoute::Install();
    {
        wag::Options o;
        o.headless = true;
        o.content = {(dir_ / "game").string()};
        o.data = (dir_ / "data").string();
        wag::HeadlessRunner runner(o);
        ASSERT_EQ(runner.start(), "");
        runner.step(2);
        // What the window's sound bank says of a file it cannot decode.
        wag::platformWarning("sound \"click\": cannot read click.wav: unknown WAVE format");
        runner.step(1);
    }
    wag::setPlatformWarningHandler({});
    const std::string log = Text(Log());
    EXPECT_NE(log.find("WARNING: sound \"click\": cannot read click.wav"), std::string::npos) << "log: " << log;
    EXPECT_EQ(Count(log, kNoLibrary), 1u) << "log: " << log;
}

}  // namespace
