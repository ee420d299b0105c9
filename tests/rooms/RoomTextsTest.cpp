// The room scripts' text lookup: a key of the table gives its seven texts; a missing key, or one
// short of a language, shows its name in brackets in every language and is logged.
#include <gtest/gtest.h>

#include "fixtures/LogLines.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"

namespace wag::test {
namespace {

TEST(RoomTexts, AKeyGivesItsSevenTextsAndAMissingOneShowsItsName) {
    Main::S().LogEnabled = true;
    Main::S().TestVersion = true;
    const std::vector<std::string> seven = {"es", "en", "pt", "fr", "de", "it", "ru"};
    rooms::SetTexts({{"CUARTO_A", {{"K", seven}, {"CORTO", {"es", "en"}}}}});
    struct Case {
        const char* room;
        const char* key;
        std::vector<std::string> shown;
        bool logged;
    } cases[] = {
        {"CUARTO_A", "K", seven, false},
        {"CUARTO_A", "NADA", std::vector<std::string>(7, "[CUARTO_A.NADA]"), true},
        {"CUARTO_B", "K", std::vector<std::string>(7, "[CUARTO_B.K]"), true},
        {"CUARTO_A", "CORTO", std::vector<std::string>(7, "[CUARTO_A.CORTO]"), true},
    };
    for (const Case& c : cases) {
        const int before = CountLoggedLines(std::string("Sin texto: ") + c.room + "." + c.key);
        EXPECT_EQ(rooms::Texts(c.room, c.key), c.shown) << c.room << "." << c.key;
        EXPECT_EQ(CountLoggedLines(std::string("Sin texto: ") + c.room + "." + c.key) - before, c.logged ? 1 : 0)
            << c.room << "." << c.key;
    }
    rooms::ClearTexts();
}

}  // namespace
}  // namespace wag::test
