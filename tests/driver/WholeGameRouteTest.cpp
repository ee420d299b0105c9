// The whole game played by name from a new game, the way a player wins it: each hero's wing in
// turn through the hall's switch icons, the things one room hands out carried to the room that
// takes them, the story flags one room sets tested where another room needs them, and a save in
// the middle continued in a fresh program. The rooms' own tests cover their details and their
// losses; this one guards that the rooms fit together into one game.
#include "DriverFixture.h"

#include <sstream>
#include <string>

#include "WholeGameRoute.h"
#include "fixtures/LogLines.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"

namespace wag::test {
namespace {

using route::kStages;
using route::RouteStage;

class WholeGameRouteTest : public DriverTest {
protected:
    // Plays the script a line at a time, so that what each action logged is still held when it
    // ends, and gathers the logged lines that name something the game does not have: an item,
    // a flow or a clip's label that one room asks of another and the other lacks.
    std::string PlayLines(const std::string& script, std::string& missing) {
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            // A fresh program (a loaded game) starts with the log off.
            Main::S().LogEnabled = true;
            Main::S().SaveLog = true;
            DebugLog::S().StartupLog.clear();
            DebugLog::S().GameLog.clear();
            if (std::string e = More(line + "\n"); !e.empty()) return e;
            for (const std::string& l : LoggedLines())
                for (const char* sign : kMissing)
                    if (l.find(sign) != std::string::npos) missing += line + ": " + l + "\n";
        }
        return "";
    }
    static constexpr const char* kMissing[] = {"FATAL ERROR", "CRITICAL ERROR", "No se encontr", "no tiene definido el label",
                                               "NO EXISTE EL MOVIE"};
};

// Names are the same in every language, so the one route wins in each; the second language's new
// game starts over the first one's ended game, as a player's would.
TEST_F(WholeGameRouteTest, ANewGamePlaysThroughBothWingsToTheEnd) {
    for (const char* lang : {"English", "Frances"}) {
        SCOPED_TRACE(lang);
        ASSERT_EQ(Run(std::string("lang ") + lang + "\n", "game").code, 0);
        for (const RouteStage& st : kStages) {
            SCOPED_TRACE(st.name);
            std::string missing;
            ASSERT_EQ(PlayLines(st.script, missing), "");
            EXPECT_EQ(missing, "");
        }
    }
}

}  // namespace
}  // namespace wag::test
