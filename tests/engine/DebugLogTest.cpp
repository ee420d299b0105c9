// The debug log: the switches, the two buffers, the frame information of game-frame lines, repeat
// suppression, the bound of the game buffer and the log window.
#include <gtest/gtest.h>

#include <regex>

#include "EngineFixture.h"
#include "platform/Symbol.h"
#include "tasks/Friend.h"

namespace wag {
namespace {

// The tests set the log's switches directly, log a line or two and compare the stored text exactly
// or by pattern. The frame the root stands on picks the buffer for each line, so a test that wants
// game lines calls OnGameFrame first; until then lines land in the start-up log. Engine state
// supplies the frame number added to game lines, while LastMessage keeps the caller's bare text.
// EngineTest's set-up turns on LogEnabled and TestVersion, so lines are stored unless a test
// switches one of them off.
const std::string CRLF = "\r\n";

class DebugLogs : public test::EngineTest {
protected:
    // The base set-up must run first, since it resets the engine and installs a bare root. That
    // root is then replaced by one with eight frames, and Main has to be pointed at the new one.
    void SetUp() override {
        EngineTest::SetUp();
        timeline.name = "RootTimeline";
        timeline.totalFrames = 8;
        root = Clip::fromSymbol(timeline, "root");
        Main::S().Root = root->ref();
        window = root->addChild(Clip::createText("txtLog"));
        window->visible = false;
    }
    void OnGameFrame() { root->gotoAndStop(GAME_FRAME); }
    DebugLogState& L() { return DebugLog::S(); }

    SymbolDef timeline;
    // A plain pointer to a child of the root; the last test removes the clip and does not use the
    // pointer again.
    Clip* window = nullptr;
};

TEST_F(DebugLogs, WhileLoggingIsOffNothingChanges) {
    Main::S().LogEnabled = false;
    // The window is shown and filled so that a line reaching it despite the switch would change
    // the text.
    window->visible = true;
    window->textField()->text = "antes";
    Main::Log("uno");
    DebugLog::Log("dos");
    EXPECT_EQ(L().StartupLog, "");
    EXPECT_EQ(L().GameLog, "");
    EXPECT_EQ(L().LastMessage, "");
    EXPECT_EQ(window->textField()->text, "antes");
}

TEST_F(DebugLogs, LinesGoToTheBufferOfTheRootsFrame) {
    Main::Log("arranque");
    OnGameFrame();
    Main::Log("juego");
    // The choice is made anew for each line: leaving the game frame sends text back to the
    // start-up buffer.
    root->gotoAndStop(8);
    Main::Log("final");
    EXPECT_EQ(L().StartupLog, "arranque" + CRLF + "final" + CRLF);
    EXPECT_EQ(L().GameLog, "juego(" + CRLF);  // no frame counted yet
}

// The ending depends on all three inputs. PF, the flow's passed frames, appears only when a flow
// runs and appendFrameInfo is off; otherwise a non-zero newVersion gives ENTERFRAME, and zero
// leaves just the bracket.
struct FrameInfoRow {
    bool appendFrameInfo;
    bool mainFlowRuns;
    int newVersion;
    const char* line;
};

class FrameInformation : public DebugLogs, public ::testing::WithParamInterface<FrameInfoRow> {};

TEST_P(FrameInformation, FollowsTheTextWithoutABlank) {
    const FrameInfoRow& r = GetParam();
    Friend flow("MOUSE");
    // Set for every row, so a wrongly chosen branch would show as PF=5.
    flow.PassedFrames = 5;
    if (r.mainFlowRuns) E().curFlowFriend = &flow;
    E().NewVersion = r.newVersion;
    L().AppendFrameInfo = r.appendFrameInfo;
    OnGameFrame();
    Main::Log("Termina SaveGame");
    EXPECT_EQ(L().GameLog, r.line + CRLF);
    EXPECT_EQ(L().LastMessage, "Termina SaveGame");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameInformation,
    ::testing::Values(FrameInfoRow{true, false, 1532, "Termina SaveGame( ENTERFRAME=1532)"},
                      FrameInfoRow{true, true, 1532, "Termina SaveGame( ENTERFRAME=1532)"},
                      FrameInfoRow{false, false, 1532, "Termina SaveGame( ENTERFRAME=1532)"},
                      FrameInfoRow{false, true, 1532, "Termina SaveGame( PF=5)"},
                      FrameInfoRow{true, false, 0, "Termina SaveGame("}));

TEST_F(DebugLogs, TheTimeMonitorPutsTheElapsedMillisecondsFirst) {
    OnGameFrame();
    E().NewVersion = 7;
    DebugLog::SetTimeMonitor(true);
    EXPECT_TRUE(DebugLog::TimeMonitor());
    Main::Log("paso");
    const auto lines = test::LogLines(L().GameLog);
    // Switching the monitor on logs two lines itself, both already timed, and the third is the
    // test's own.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(Empieza monitoreo por tiempo\(\d+ ENTERFRAME=7\))")))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(Se inicio el monitoreo de tiempo\(\d+ ENTERFRAME=7\))")));
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(R"(paso\(\d+ ENTERFRAME=7\))")));
    DebugLog::SetTimeMonitor(false);
    Main::Log("sin tiempo");
    EXPECT_EQ(test::LogLines(L().GameLog).back(), "sin tiempo( ENTERFRAME=7)");
}

TEST_F(DebugLogs, RepeatsAreDroppedOnlyWhenAskedAndCompareTheCallersText) {
    Main::Log("igual", false, true);
    Main::Log("igual", false, true);
    EXPECT_EQ(L().StartupLog, "igual" + CRLF);
    Main::Log("igual");
    EXPECT_EQ(L().StartupLog, "igual" + CRLF + "igual" + CRLF);
    Main::Log("otro");
    Main::Log("otro", false, true);  // logged without the flag, still the last message
    // Two of "igual" and one of "otro": the flagged repeat added nothing.
    EXPECT_EQ(test::LogLines(L().StartupLog).size(), 3u);
    // On the game frame the frame counter does not make two equal texts differ.
    OnGameFrame();
    E().NewVersion = 10;
    Main::Log("juego", false, true);
    E().NewVersion = 11;
    Main::Log("juego", false, true);
    EXPECT_EQ(L().GameLog, "juego( ENTERFRAME=10)" + CRLF);
}

TEST_F(DebugLogs, DatesAndCallersAreAppended) {
    Main::Log("fecha", true);
    const std::string dated = test::LogLines(L().StartupLog).back();
    EXPECT_GT(dated.size(), std::string("fecha").size() + 10);
    EXPECT_EQ(dated.rfind("fecha", 0), 0u);
    DebugLog::S().AppendCaller = true;
    Main::Log("quien");
    const std::string withCaller = test::LogLines(L().StartupLog).back();
    // The line number is matched as digits, so moving the call does not break the test.
    EXPECT_TRUE(std::regex_match(withCaller, std::regex(R"(quien \.\.\.\.\[.*DebugLogTest\.cpp:\d+\])"))) << withCaller;
    EXPECT_EQ(L().LastMessage, "quien");
}

TEST_F(DebugLogs, NothingIsStoredUnlessATestBuildOrLogSaving) {
    Main::S().TestVersion = false;
    Main::Log("perdido");
    EXPECT_EQ(L().StartupLog, "");
    // The text is remembered even though no buffer took it.
    EXPECT_EQ(L().LastMessage, "perdido");
    Main::S().SaveLog = true;
    Main::Log("guardado");
    EXPECT_EQ(L().StartupLog, "guardado" + CRLF);
}

TEST_F(DebugLogs, TheGameBufferKeepsItsLastThirtyThousandCharacters) {
    OnGameFrame();
    L().AppendFrameInfo = false;
    E().NewVersion = 0;
    // Lines of 10 characters plus "(" and CR LF: 13 each.
    L().GameLog = std::string(30001 - 13, 'x');
    Main::Log("0123456789");
    ASSERT_EQ(L().GameLog.size(), 30001u);  // 30,001 is left whole
    // 30,001 plus 13 makes 30,014, which is cut to 30,000 by dropping the 14 oldest characters.
    Main::Log("abcdefghij");
    ASSERT_EQ(L().GameLog.size(), 30000u);
    EXPECT_EQ(L().GameLog.substr(30000 - 13), "abcdefghij(" + CRLF);
    EXPECT_EQ(L().GameLog.substr(30000 - 26, 13), "0123456789(" + CRLF);
    // The start-up buffer has no bound.
    root->gotoAndStop(1);
    L().StartupLog = std::string(40000, 'y');
    Main::Log("z");
    EXPECT_EQ(L().StartupLog.size(), 40000u + 3u);
}

TEST_F(DebugLogs, TheWindowShowsTheGameLogWhenOpenedThenBothBuffersAsLinesCome) {
    Main::Log("arranque");
    OnGameFrame();
    Main::Log("juego");
    DebugLog::ToggleLogWindow();
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->x, 10);
    EXPECT_EQ(window->y, 30);
    EXPECT_EQ(window->textField()->text, "juego(" + CRLF);
    Main::Log("otro");
    EXPECT_EQ(window->textField()->text, "arranque" + CRLF + CRLF + "juego(" + CRLF + "otro(" + CRLF);
    // A visible window follows even when nothing is stored.
    Main::S().TestVersion = false;
    // Emptied first, so the text checked next must have been written by the following call.
    window->textField()->text = "";
    Main::Log("no guardado");
    EXPECT_EQ(window->textField()->text, "arranque" + CRLF + CRLF + "juego(" + CRLF + "otro(" + CRLF);
    DebugLog::ToggleLogWindow();
    EXPECT_FALSE(window->visible);
    EXPECT_EQ(window->textField()->text, "");
}

TEST_F(DebugLogs, WithoutAWindowTogglingDoesNothing) {
    root->removeChild(window);
    DebugLog::ToggleLogWindow();
    Main::Log("sin ventana");
    EXPECT_EQ(L().StartupLog, "sin ventana" + CRLF);
}

}  // namespace
}  // namespace wag
