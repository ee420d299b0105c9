// Action scripts: refused lines with their line numbers, and what a good script holds.
#include <gtest/gtest.h>

#include "core/Script.h"

namespace wag {
namespace {

struct BadLine {
    const char* script;
    const char* error;  // the whole message
};

class BadScriptLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLineTest, NamesTheFileAndLine) {
    ScriptParse p = parseScript(GetParam().script, "play.txt");
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.error, GetParam().error);
    EXPECT_TRUE(p.actions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadScriptLineTest,
    ::testing::Values(
        BadLine{"jump 1 2", "play.txt:1: unknown action 'jump'"},
        BadLine{"wait 2\n\n# note\nclick 10", "play.txt:4: click takes two numbers, X and Y"},
        BadLine{"click 10 20 30", "play.txt:1: click takes two numbers, X and Y"},
        BadLine{"down x 5", "play.txt:1: 'x' is not a number"},
        BadLine{"move 5 1e999", "play.txt:1: '1e999' is not a number"},
        BadLine{"up 5 nan", "play.txt:1: 'nan' is not a number"},
        BadLine{"wait -1", "play.txt:1: '-1' is not a number of frames from 0 to 100000000"},
        BadLine{"wait 2.5", "play.txt:1: '2.5' is not a number of frames from 0 to 100000000"},
        BadLine{"wait 99999999999999999999", "play.txt:1: '99999999999999999999' is not a number of frames from 0 to 100000000"},
        BadLine{"wait", "play.txt:1: wait takes one number of frames"},
        BadLine{"key 70000", "play.txt:1: '70000' is not a key code from 0 to 65535"},
        BadLine{"key", "play.txt:1: key takes one key code"},
        BadLine{"back now", "play.txt:1: back takes no arguments"},
        BadLine{"png", "play.txt:1: png takes a file name"},
        BadLine{"Click 1 2", "play.txt:1: unknown action 'Click'"},
        BadLine{"wait 1\r\nwait 1\r\nwat 1\r\n", "play.txt:3: unknown action 'wat'"}));

TEST(ScriptTest, ReadsEveryActionWithItsLine) {
    ScriptParse p = parseScript(
        "# a comment\n"
        "\n"
        "  wait 3  \n"
        "click 10.5 -20\n"
        "down 1 2\n"
        "up 3 4\n"
        "move 5 6\n"
        "key 32\n"
        "back\n"
        "png shots/frame one.png\n"
        "wait 0",
        "s.txt");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.actions.size(), 9u);
    const auto& a = p.actions;
    EXPECT_EQ(a[0].kind, ScriptAction::Wait);
    EXPECT_EQ(a[0].count, 3);
    EXPECT_EQ(a[0].line, 3);
    EXPECT_EQ(a[1].kind, ScriptAction::Click);
    EXPECT_EQ(a[1].x, 10.5);
    EXPECT_EQ(a[1].y, -20);
    EXPECT_EQ(a[2].kind, ScriptAction::Down);
    EXPECT_EQ(a[3].kind, ScriptAction::Up);
    EXPECT_EQ(a[4].kind, ScriptAction::Move);
    EXPECT_EQ(a[4].y, 6);
    EXPECT_EQ(a[5].kind, ScriptAction::Key);
    EXPECT_EQ(a[5].count, 32);
    EXPECT_EQ(a[6].kind, ScriptAction::Back);
    EXPECT_EQ(a[7].kind, ScriptAction::Png);
    EXPECT_EQ(a[7].file, "shots/frame one.png");
    EXPECT_EQ(a[7].line, 10);
    EXPECT_EQ(a[8].count, 0);
}

}  // namespace
}  // namespace wag
