// The real executable keeps the window and SDL in a module of their own: a headless run loads none
// of SDL's libraries, and a window asked for without the module ends with status 1, telling which
// file it could not load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "window/XvfbSession.h"

namespace {

namespace fs = std::filesystem;

class WindowModule : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("wag_module_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::vector<std::string> gameArgs(const std::string& exe, std::vector<std::string> mode) const {
        mode.insert(mode.begin(), exe);
        mode.insert(mode.end(), {"--content", std::string(WAG_SOURCE_DIR) + "/content/test", "--data",
                                 (dir_ / "data").string()});
        return mode;
    }
    fs::path dir_;
};

TEST_F(WindowModule, AHeadlessRunLoadsNoSdlLibrary) {
    // The loader names every library it loads on the error output.
    wagtest::Finished run =
        wagtest::runCapturing(gameArgs(WAGBERT_EXE, {"--headless", "--frames", "4"}), {"LD_DEBUG=libs"});
    ASSERT_TRUE(run.status.has_value()) << "the program did not end by itself";
    EXPECT_EQ(*run.status, 0) << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("libcairo"), std::string::npos) << "no loader output to look at";
    EXPECT_EQ(run.errorOutput.find("libSDL2"), std::string::npos) << "a headless run loaded SDL";
}

TEST_F(WindowModule, AWindowWithoutTheModuleEndsWithStatusOneAndNamesTheFile) {
    // The executable alone, in a folder without the module beside it.
    const fs::path lone = dir_ / "wagbert";
    fs::copy_file(WAGBERT_EXE, lone);
    wagtest::Finished run = wagtest::runCapturing(gameArgs(lone.string(), {"--windowed", "--scale", "1"}),
                                                  {"DISPLAY=", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(run.status.has_value()) << "the program did not end by itself";
    EXPECT_EQ(*run.status, 1);
    EXPECT_NE(run.errorOutput.find("cannot load the window module " + (dir_ / "wagbert-window.so").string()),
              std::string::npos)
        << run.errorOutput;
}

}  // namespace
