// Warning and error lines kept in log.txt beside the settings: each written line whole, the
// latest kept when they outgrow the cap, ordinary lines never.
#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "persistence/ProblemLog.h"

namespace wag::test {
namespace {

TEST_F(PersistTest, ProblemLinesGoToTheCappedLogFileAndOrdinaryLinesDoNot) {
    Main::S().LogEnabled = false;  // as in the shipped program
    Main::Log("Entra a grabar el log");
    Main::Log("WARNING: primera");
    Persistence::FlushProblems();
    auto read = [&] { return storage->read(std::string(kGame) + "/log.txt").value_or(""); };
    EXPECT_EQ(read(), "WARNING: primera\r\n");
    // Far more than the cap: the file keeps the latest lines, whole, within the cap.
    const std::string filler(100, 'x');
    for (int i = 0; i < 700; ++i) Main::Log("FATAL ERROR " + std::to_string(i) + " " + filler);
    Persistence::FlushProblems();
    const std::string text = read();
    EXPECT_LE(text.size(), ProblemLog::LOG_FILE_LIMIT);
    EXPECT_GT(text.size(), ProblemLog::LOG_FILE_LIMIT / 2);
    EXPECT_EQ(text.rfind("FATAL ERROR ", 0), 0u) << "the file begins with a whole line";
    EXPECT_NE(text.find("FATAL ERROR 699 " + filler + "\r\n"), std::string::npos);
    EXPECT_EQ(text.find("WARNING: primera"), std::string::npos);
    EXPECT_EQ(text.find("Entra a grabar"), std::string::npos);
}

// A run goes on after the lines an earlier run left, the whole within the cap: also after a file
// that outgrew it or lacks its last line end.
TEST_F(PersistTest, ARunsProblemLinesGoOnAfterAnEarlierRunsWithinTheCap) {
    Main::S().LogEnabled = false;
    const std::string name = std::string(kGame) + "/log.txt";
    const std::string filler(100, 'y');
    std::string big;
    for (int i = 0; i < 700; ++i) big += "WARNING antes " + std::to_string(i) + " " + filler + "\r\n";
    for (const std::string& earlier : {std::string("ERROR: antes\r\n"), std::string("ERROR: antes"), big}) {
        SCOPED_TRACE(earlier.substr(0, 20));
        ProblemLog::Reset();
        ASSERT_TRUE(storage->write(name, earlier));
        Main::Log("WARNING: ahora");
        Persistence::FlushProblems();
        const std::string text = storage->read(name).value_or("");
        EXPECT_LE(text.size(), ProblemLog::LOG_FILE_LIMIT);
        EXPECT_TRUE(text.ends_with("\r\nWARNING: ahora\r\n")) << text.substr(text.size() > 80 ? text.size() - 80 : 0);
        if (earlier == big) {
            EXPECT_EQ(text.rfind("WARNING antes ", 0), 0u) << "the file begins with a whole line";
            EXPECT_NE(text.find("WARNING antes 699 " + filler + "\r\n"), std::string::npos);
        } else {
            EXPECT_EQ(text, "ERROR: antes\r\nWARNING: ahora\r\n");
        }
        // Later writes of the run do not take the earlier lines in again.
        Main::Log("WARNING: otra");
        Persistence::FlushProblems();
        const std::string again = storage->read(name).value_or("");
        EXPECT_EQ(again.find("WARNING: ahora"), again.rfind("WARNING: ahora"));
    }
}

}  // namespace
}  // namespace wag::test
