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
    // The script is passed as text; the second argument supplies the name that the expected
    // messages start with.
    ScriptParse p = parseScript(GetParam().script, "play.txt");
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.error, GetParam().error);
    // One refused line discards the whole script: the rows with a well-formed `wait` ahead of the
    // bad line must also come back without actions, so that a broken script cannot be run halfway.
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
        BadLine{"wait 1\r\nwait 1\r\nwat 1\r\n", "play.txt:3: unknown action 'wat'"},
        BadLine{"click COFRE PUERTA", "play.txt:1: 'COFRE' is not a number"},
        BadLine{"bar", "play.txt:1: bar takes one name: bar NAME"},
        BadLine{"drop LLAVE in PUERTA", "play.txt:1: drop takes ITEM on TARGET"},
        BadLine{"combine LLAVE on", "play.txt:1: combine takes ITEM on TARGET"},
        BadLine{"verb FANTASMA smell", "play.txt:1: verb takes ITEM eye|hand|mouth"},
        BadLine{"choose 0", "play.txt:1: choose takes an option number from 1 to 99"},
        BadLine{"keypad 12a4", "play.txt:1: keypad takes the digits to type"},
        BadLine{"keypad-code", "play.txt:1: keypad-code takes one name: keypad-code NAME"},
        BadLine{"until-flag FLAG", "play.txt:1: until-flag takes FLAG and a number of steps"},
        BadLine{"until-flag FLAG 0", "play.txt:1: until-flag takes FLAG and a number of steps"},
        BadLine{"lang Klingon", "play.txt:1: lang takes one of Spanish English Portugues Frances Aleman Italiano Ruso"},
        BadLine{"seed -1", "play.txt:1: seed takes one whole number"},
        BadLine{"new-game now", "play.txt:1: new-game takes no arguments"},
        BadLine{"expect", "play.txt:1: expect takes what to expect: at, character, flag, hidden, inventory, label, lose, "
                          "no-flag, no-inventory, scene, visible, won"},
        BadLine{"expect colour red", "play.txt:1: unknown expectation 'colour' (one of at, character, flag, hidden, "
                                     "inventory, label, lose, no-flag, no-inventory, scene, visible, won)"},
        BadLine{"expect label COFRE", "play.txt:1: expect takes label ITEM LABEL"},
        BadLine{"expect at MOMIA_CUARTO_MOMIA", "play.txt:1: expect takes at ITEM GUIDE"},
        BadLine{"skip now", "play.txt:1: skip takes no arguments"},
        BadLine{"expect won now", "play.txt:1: expect takes won"}));

// Arguments can choose the kind: `click` with one name becomes ClickItem, while two numbers give
// the Click checked in the next test. The word after `expect` likewise selects a kind of its own.
TEST(ScriptTest, ReadsTheActionsAndExpectationsByNameWithTheirNames) {
    struct Case {
        const char* line;
        ScriptAction::Kind kind;
        // Arguments kept as text, in script order and without the linking word: `drop LLAVE on
        // PUERTA` leaves LLAVE and PUERTA. Keypad digits belong here too, since 0042 as a number
        // would lose its leading zeros.
        std::vector<std::string> names;
        // The numeric argument, such as the option of `choose 3` or the 20 steps of `until-flag F
        // 20`; rows without one expect 0.
        int count;
    } cases[] = {
        {"click COFRE", ScriptAction::ClickItem, {"COFRE"}, 0},
        {"bar LLAVE", ScriptAction::Bar, {"LLAVE"}, 0},
        {"drop LLAVE on PUERTA", ScriptAction::Drop, {"LLAVE", "PUERTA"}, 0},
        {"combine A on B", ScriptAction::Combine, {"A", "B"}, 0},
        {"verb FANTASMA hand", ScriptAction::Verb, {"FANTASMA", "hand"}, 0},
        {"choose 3", ScriptAction::Choose, {}, 3},
        {"keypad 0042", ScriptAction::Keypad, {"0042"}, 0},
        {"keypad-code Main.Root.mcCuartoGanador.mcSolucionGanador2", ScriptAction::KeypadCode,
         {"Main.Root.mcCuartoGanador.mcSolucionGanador2"}, 0},
        {"until-flag F 20", ScriptAction::UntilFlag, {"F"}, 20},
        {"lang ruso", ScriptAction::Lang, {"Ruso"}, 0},
        {"seed 42", ScriptAction::Seed, {}, 42},
        {"new-game", ScriptAction::NewGame, {}, 0},
        {"idle", ScriptAction::Idle, {}, 0},
        {"close", ScriptAction::Close, {}, 0},
        {"save", ScriptAction::Save, {}, 0},
        {"load", ScriptAction::Load, {}, 0},
        {"expect flag F", ScriptAction::ExpectFlag, {"F"}, 0},
        {"expect no-flag F", ScriptAction::ExpectNoFlag, {"F"}, 0},
        {"expect scene S", ScriptAction::ExpectScene, {"S"}, 0},
        {"expect character mcLanko", ScriptAction::ExpectCharacter, {"mcLanko"}, 0},
        {"expect inventory I", ScriptAction::ExpectInventory, {"I"}, 0},
        {"expect no-inventory I", ScriptAction::ExpectNoInventory, {"I"}, 0},
        {"expect label COFRE Abierto", ScriptAction::ExpectLabel, {"COFRE", "Abierto"}, 0},
        {"expect at MOMIA mcGuiaInicioMomia", ScriptAction::ExpectAt, {"MOMIA", "mcGuiaInicioMomia"}, 0},
        {"skip", ScriptAction::Skip, {}, 0},
        {"expect visible I", ScriptAction::ExpectVisible, {"I"}, 0},
        {"expect hidden I", ScriptAction::ExpectHidden, {"I"}, 0},
        {"expect lose Pirata", ScriptAction::ExpectLose, {"Pirata"}, 0},
        {"expect won", ScriptAction::ExpectWon, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptParse p = parseScript(std::string("\n  ") + c.line + "  ", "s.txt");
        ASSERT_TRUE(p.ok()) << p.error;
        // This has to be an ASSERT, because the checks below index the first action; a failure
        // ends the test and leaves the remaining rows unchecked.
        ASSERT_EQ(p.actions.size(), 1u);
        EXPECT_EQ(p.actions[0].kind, c.kind);
        EXPECT_EQ(p.actions[0].names, c.names);
        EXPECT_EQ(p.actions[0].count, c.count);
        EXPECT_EQ(p.actions[0].line, 2);
        // The text stays as typed even where a name is normalised: `lang ruso` keeps that text,
        // while its name becomes `Ruso`.
        EXPECT_EQ(p.actions[0].text, c.line) << "the line as written, for the failure message";
    }
}

// Eleven lines give nine actions: the comment and the blank line yield none but still advance the
// line number. The last line has no newline after it and must be read all the same.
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
    // Guards the indexing up to a[8] below.
    ASSERT_EQ(p.actions.size(), 9u);
    const auto& a = p.actions;
    EXPECT_EQ(a[0].kind, ScriptAction::Wait);
    EXPECT_EQ(a[0].count, 3);
    EXPECT_EQ(a[0].line, 3);
    EXPECT_EQ(a[1].kind, ScriptAction::Click);
    // Exact comparison works here because 10.5 and -20 have exact binary representations.
    EXPECT_EQ(a[1].x, 10.5);
    EXPECT_EQ(a[1].y, -20);
    EXPECT_EQ(a[2].kind, ScriptAction::Down);
    EXPECT_EQ(a[3].kind, ScriptAction::Up);
    EXPECT_EQ(a[4].kind, ScriptAction::Move);
    EXPECT_EQ(a[4].y, 6);
    EXPECT_EQ(a[5].kind, ScriptAction::Key);
    // A key code shares the count field with the frames of `wait`.
    EXPECT_EQ(a[5].count, 32);
    EXPECT_EQ(a[6].kind, ScriptAction::Back);
    EXPECT_EQ(a[7].kind, ScriptAction::Png);
    // The file name is the rest of the line, so the space inside it does not split it into two
    // arguments.
    EXPECT_EQ(a[7].file, "shots/frame one.png");
    EXPECT_EQ(a[7].line, 10);
    // Zero is the lowest number of frames `wait` accepts.
    EXPECT_EQ(a[8].count, 0);
}

}  // namespace
}  // namespace wag
