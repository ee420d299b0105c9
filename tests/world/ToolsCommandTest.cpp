/*
 * Runs the command line tools inside the test process and checks status, output and error text.
 * RunTools turns a list of strings into an argument array and catches both streams, while MapFile
 * supplies throwaway maps where the fixture does not serve. An answer, even "none", comes with
 * status 0 and an empty error text; bad input gives status 2, no output and a single line of
 * error.
 */
#include "core/ToolsCommand.h"
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace wag {
namespace {

const std::string kFixtureMap = std::string(WAG_TEST_DIR) + "/world/fixtures/walk_map.txt";

struct ToolRun {
    int Status;
    std::string Out, Err;
};

// The arguments are taken by value because argv needs writable characters that live until the call
// returns. The first entry is the tool's name, with no program name before it.
ToolRun RunTools(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    const int status = runToolsCommand(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

// A map file written for one test, removed after it.
class MapFile {
public:
    explicit MapFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("walk_map_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++) + ".txt")) {
        // Binary mode keeps "\r\n" as given. The unnamed stream is closed at the end of this
        // statement, so the text is on file before a tool opens it.
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~MapFile() { std::filesystem::remove(path_); }
    std::string Path() const { return path_.string(); }

private:
    static inline int counter_ = 0; // tests run as separate processes: the pid keeps names apart
    std::filesystem::path path_;
};

// Coordinates stay text, as on a command line. Out is the whole output: row,column pairs from goal
// to start, parted by spaces and ended by a newline.
struct PathToolCase {
    const char* Name;
    std::vector<std::string> Coords; // R1 C1 R2 C2
    std::string Out;
};
void PrintTo(const PathToolCase& c, std::ostream* os) { *os << c.Name; }

// The fixture:
//   1111111
//   1111011
//   0001011
//   1111011
//   1111111
const PathToolCase kPathToolCases[] = {
    {"OverTheTopOfTheWall", {"0", "0", "2", "6"}, "2,6 1,5 0,4 0,3 0,2 0,1 0,0\n"},
    {"ThroughTheGapFromTheBottom", {"4", "0", "0", "6"}, "0,6 0,5 0,4 1,3 2,3 3,2 3,1 4,0\n"},
    {"FromABlockedStart", {"2", "0", "0", "6"}, "0,6 0,5 0,4 0,3 0,2 1,1 2,0\n"},
    {"OneCellWhenStartIsGoal", {"3", "3", "3", "3"}, "3,3\n"},
    {"BlockedGoal", {"0", "0", "2", "4"}, "none\n"},
};

class PathTool : public testing::TestWithParam<PathToolCase> {};

TEST_P(PathTool, PrintsThePathGoalFirst) {
    const PathToolCase& c = GetParam();
    std::vector<std::string> args{"path", kFixtureMap};
    args.insert(args.end(), c.Coords.begin(), c.Coords.end());
    const ToolRun run = RunTools(args);
    // The blocked goal passes through here too: having no path is a result, not an error.
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, c.Out);
    EXPECT_EQ(run.Err, "");
}

INSTANTIATE_TEST_SUITE_P(FixtureMap, PathTool, testing::ValuesIn(kPathToolCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PathTool, ReadsWindowsLineEndsAndATrailingBlankLine) {
    // Two rows of two cells. A '\r' taken as a cell would be neither 0 nor 1, and the blank line
    // taken as a row would be too short. With (1,0) blocked, the path is the single diagonal step.
    MapFile map("11\r\n01\r\n\r\n");
    const ToolRun run = RunTools({"path", map.Path(), "0", "0", "1", "1"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "1,1 0,0\n");
}

struct ErrorCase {
    const char* Name;
    std::string MapText; // empty: the file is not written
    std::vector<std::string> Args; // after the map path; "" stands for no map argument at all
    std::string ErrPart;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.Name; }

// ErrPart is the piece that helps the user find the mistake: the map line, counted from 1, or the
// offending coordinate as typed. In a map of two rows the start 2,0 is one row too far down.
const ErrorCase kErrorCases[] = {
    {"MissingFile", "", {"0", "0", "0", "0"}, "cannot read"},
    {"RaggedRow", "111\n11\n111\n", {"0", "0", "0", "2"}, "line 2"},
    {"CellNotZeroOrOne", "111\n1x1\n", {"0", "0", "0", "2"}, "line 2"},
    {"NoRows", "\n\n", {"0", "0", "0", "0"}, "no rows"},
    {"StartOutsideTheMap", "111\n111\n", {"2", "0", "0", "0"}, "2,0"},
    {"GoalOutsideTheMap", "111\n111\n", {"0", "0", "0", "-1"}, "0,-1"},
    {"CoordinateNotANumber", "111\n111\n", {"0", "0", "1", "two"}, "two"},
    {"TooFewArguments", "111\n111\n", {"0", "0", "1"}, "usage"},
};

class PathToolErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(PathToolErrors, GiveOneLineAndStatusTwo) {
    const ErrorCase& c = GetParam();
    MapFile map(c.MapText);
    std::string path = map.Path();
    // MapFile creates its file even for an empty text, so the missing file case points the tool at
    // a neighbouring name instead. The case without rows uses blank lines to stay apart from this
    // one.
    if (c.MapText.empty()) path += ".absent";
    std::vector<std::string> args{"path", path};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const ToolRun run = RunTools(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find(c.ErrPart), std::string::npos) << run.Err;
    // For an empty text size() - 1 wraps round to npos, which find returns as well, so the next
    // check alone would accept silence. With some text present, it demands that the first newline
    // is the last character.
    ASSERT_FALSE(run.Err.empty());
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(BadInput, PathToolErrors, testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ToolsCommand, UnknownOrMissingToolIsAnError) {
    // The empty list reaches runToolsCommand as a count of 0, so the count has to be looked at
    // before the first argument is read.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"maze"}, std::vector<std::string>{}}) {
        const ToolRun run = RunTools(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_NE(run.Err.find("path"), std::string::npos) << run.Err; // names the tools there are
    }
}

} // namespace
} // namespace wag
