// The real executable asked for a window when its document cannot start or no display can be
// opened: it ends, with status 1, telling why; a document that cannot start is what it tells
// first, display or not, and its reason is kept in the storage folder's log as well.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "persistence/StorageFolders.h"
#include "window/XvfbSession.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBadJson = "bad JSON";
constexpr const char* kNoWindow = "cannot open a window";

struct Case {
    const char* name;
    bool badDocument;
    bool display;
    const char* told;     // what the error output says
    const char* notTold;  // and what it must not say (nullptr: nothing)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WindowStartUp : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("wag_startup_" + std::to_string(getpid()));
        fs::create_directories(dir_ / "bad");
        std::ofstream(dir_ / "bad" / "root.json") << "{\"root\": ";  // cut short
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_P(WindowStartUp, EndsWithStatusOneAndTellsWhy) {
    const Case& c = GetParam();
    std::unique_ptr<wagtest::Xvfb> x;
    if (c.display) {
        if (!wagtest::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        x = std::make_unique<wagtest::Xvfb>();
        if (!x->running()) GTEST_SKIP() << "no X server could be started";
    }
    const fs::path data = dir_ / "data";
    const std::string content =
        c.badDocument ? (dir_ / "bad").string() : std::string(WAG_SOURCE_DIR) + "/content/test";
    wagtest::Finished run = wagtest::runCapturing(
        {WAGBERT_EXE, "--windowed", "--scale", "1", "--content", content, "--data", data.string()},
        {"DISPLAY=" + (x ? x->name() : std::string()), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
         "SDL_RENDER_DRIVER=software", "DBUS_SESSION_BUS_ADDRESS=disabled:"});

    ASSERT_TRUE(run.status.has_value()) << "the program did not end by itself";
    EXPECT_EQ(*run.status, 1);
    EXPECT_NE(run.errorOutput.find(c.told), std::string::npos) << run.errorOutput;
    if (c.notTold) {
        EXPECT_EQ(run.errorOutput.find(c.notTold), std::string::npos) << run.errorOutput;
    }
    if (c.badDocument) {
        std::ifstream log(data / wag::DEFAULT_SAVE_FOLDER / "log.txt");
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(kBadJson), std::string::npos) << "log: " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowStartUp,
    ::testing::Values(Case{"BadDocumentWithADisplay", true, true, kBadJson, kNoWindow},
                      Case{"BadDocumentWithoutADisplay", true, false, kBadJson, kNoWindow},
                      Case{"GoodDocumentWithoutADisplay", false, false, kNoWindow, nullptr}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
