// The command line and the folders it leads to.
#include <gtest/gtest.h>

#include <map>

#include "core/CommandLine.h"
#include "core/Paths.h"

namespace wag {
namespace {

struct BadArgs {
    std::vector<std::string> args;
    const char* error;
};

class BadCommandLineTest : public ::testing::TestWithParam<BadArgs> {};

// The whole message is compared, not a part of it, so a change of wording or of a permitted range
// in the parser has to be repeated in the table below.
TEST_P(BadCommandLineTest, IsRefusedNamingTheOption) {
    CommandLineResult r = parseCommandLine(GetParam().args);
    EXPECT_EQ(r.error, GetParam().error);
}

// The rows sit on the edges of the rules: a value missing because the line ends, 0 just under the
// lowest frame count, "3x" with a number followed by rest, and "nan", which reads as a number yet
// lies in no range. The last row is a clash between options that are each well formed.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLineTest,
    ::testing::Values(BadArgs{{"--bogus"}, "unknown option '--bogus'"},
                      BadArgs{{"-h"}, "unknown option '-h'"},
                      BadArgs{{"extra"}, "unexpected argument 'extra'"},
                      BadArgs{{"--headless", "--frames"}, "option --frames needs a value"},
                      BadArgs{{"--frames", "two"}, "bad value 'two' for --frames: must be a whole number from 1 to 100000000"},
                      BadArgs{{"--frames=0"}, "bad value '0' for --frames: must be a whole number from 1 to 100000000"},
                      BadArgs{{"--frames", "3x"}, "bad value '3x' for --frames: must be a whole number from 1 to 100000000"},
                      BadArgs{{"--scale", "0"}, "bad value '0' for --scale: must be a number from 0.25 to 8"},
                      BadArgs{{"--scale", "nan"}, "bad value 'nan' for --scale: must be a number from 0.25 to 8"},
                      BadArgs{{"--lang", "Klingon"},
                              "bad value 'Klingon' for --lang: must be one of Spanish English Portugues Frances Aleman "
                              "Italiano Ruso"},
                      BadArgs{{"--png="}, "bad value '' for --png: must name a file"},
                      BadArgs{{"--headless=yes"}, "option --headless takes no value"},
                      BadArgs{{"--script", "s.txt", "--windowed"}, "--script plays only with --headless: the window takes no script"}));

// Both spellings of a value are mixed on purpose, "--frames 5" beside "--png=out.png", and
// --content uses one of each. Its two values must come out as a list in the order given.
TEST(CommandLineTest, ReadsEveryOption) {
    CommandLineResult r = parseCommandLine(std::vector<std::string>{
        "--headless", "--frames", "5", "--png=out.png", "--script", "s.txt", "--data", "/d", "--content", "a",
        "--content=b", "--fullscreen", "--scale", "1.5", "--lang", "ruso"});
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.png, "out.png");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.data, "/d");
    EXPECT_EQ(o.content, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.scale, 1.5);
    EXPECT_EQ(o.lang, "Ruso");  // the game's own spelling
    // The later of two opposing options wins, so --windowed undoes the --fullscreen before it.
    EXPECT_FALSE(parseCommandLine(std::vector<std::string>{"--fullscreen", "--windowed"}).options.fullscreen);
}

struct DataCase {
    std::string dataOption;
    std::map<std::string, std::string> env;
    std::string expected;
};

TEST(DataFolderTest, FollowsTheOptionThenXdgThenHome) {
    // The first row sets all three sources, so the option has to win over both variables. A
    // relative XDG_DATA_HOME is passed over in favour of HOME, and with nothing set the folder is
    // empty.
    const DataCase cases[] = {
        {"/chosen", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/chosen"},
        {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/wagbert"},
        {"", {{"HOME", "/home/p"}}, "/home/p/.local/share/wagbert"},
        {"", {{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/p"}}, "/home/p/.local/share/wagbert"},
        {"", {}, ""},
    };
    for (const DataCase& c : cases) {
        Options o;
        o.data = c.dataOption;
        // The lookup reads the row's map instead of the real environment, so the result does not
        // depend on the machine. A missing name gives nullopt, which differs from a variable set
        // to empty text.
        EnvLookup env = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(dataFolder(o, env).string(), c.expected);
    }
}

// The default path is checked on disk, so this test needs the game's content in place. Once the
// option names paths they replace the default instead of joining it, and they come back unchanged
// and in order.
TEST(ContentPathTest, DefaultsToTheGamesDocumentAndYieldsToTheOption) {
    Options o;
    std::vector<std::filesystem::path> paths = contentPaths(o);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(paths[0] / "root.json")) << paths[0];
    EXPECT_TRUE(std::filesystem::exists(paths[0] / "tables")) << "the game, with its tables: " << paths[0];
    o.content = {"x.json", "more"};
    EXPECT_EQ(contentPaths(o), (std::vector<std::filesystem::path>{"x.json", "more"}));
}

}  // namespace
}  // namespace wag
