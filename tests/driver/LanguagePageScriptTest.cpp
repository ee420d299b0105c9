// The main menu's language page as the player opens it: the current language's button is marked,
// no other; and the language chosen there is the next program's, even with no game played.
#include "DriverFixture.h"

#include "platform/Clip.h"
#include "shell/Main.h"

namespace wag::test {
namespace {

TEST_F(DriverTest, TheLanguagePageMarksTheCurrentLanguageOnly) {
    const char* const offered[] = {"Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"};
    for (const char* lang : {"Aleman", "Italiano", "Spanish"}) {
        SCOPED_TRACE(lang);
        ASSERT_EQ(Run(std::string("lang ") + lang + "\nwait 200\nclick 320 250\nwait 60\n", "game").code, 0);
        Clip* page = Main::Root()->getChildByName("mcPresentation");
        ASSERT_TRUE(page);
        ASSERT_EQ(page->currentLabel(), "Language");
        for (const char* name : offered) {
            Clip* button = page->getChildByName(std::string("btn") + name);
            ASSERT_TRUE(button) << name;
            EXPECT_EQ(!button->filters.empty(), std::string(name) == lang) << name;
        }
    }
}

TEST_F(DriverTest, TheLanguageChosenOnThePageIsTheNextProgramsWithoutAGamePlayed) {
    for (const char* lang : {"Aleman", "Spanish"}) {
        SCOPED_TRACE(lang);
        ASSERT_EQ(Run("wait 200\nclick 320 250\nwait 60\n", "game").code, 0);
        Clip* page = Main::Root()->getChildByName("mcPresentation");
        ASSERT_EQ(page->currentLabel(), "Language");
        ASSERT_EQ(ClickMiddle(*page->getChildByName(std::string("btn") + lang)), "");
        EXPECT_EQ(Main::RootSetting("Language").toString(), lang);
        // The player quits from the menu and comes back.
        ASSERT_EQ(runner->restart(), "");
        ASSERT_EQ(More("wait 200\n"), "");
        EXPECT_EQ(Main::RootSetting("Language").toString(), lang);
    }
}

}  // namespace
}  // namespace wag::test
