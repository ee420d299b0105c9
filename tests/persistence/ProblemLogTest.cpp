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

}  // namespace
}  // namespace wag::test
