// The command line's language stands for its run only: the next run is in the player's own
// language again (here the device's), even after the run saved its settings.
#include "DriverFixture.h"

#include <cstdlib>

#include "shell/Main.h"

namespace wag::test {
namespace {

class LanguageOptionTest : public DriverTest {
protected:
    void SetUp() override { ::setenv("LC_ALL", "it_IT.UTF-8", 1); }
    void TearDown() override {
        DriverTest::TearDown();
        ::unsetenv("LC_ALL");
    }
    static std::string Language() { return Main::RootSetting("Language").toString(); }
};

TEST_F(LanguageOptionTest, TheOptionsLanguageIsForOneRun) {
    ScriptRun r = Run("lang Aleman\nnew-game\nidle\nsave\n", "game");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Language(), "Aleman");
    r = Run("new-game\nidle\n", "game");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Language(), "Italiano") << "the device's language, as before the run with the option";
}

}  // namespace
}  // namespace wag::test
