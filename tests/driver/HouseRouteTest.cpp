// The first three rooms played one after another by name, as a player goes: from a new game
// through the house front's opening into the hall, the wall that turns, down into the corridor
// for its things, back up, over to the companion's wing and back, then a save continued in a
// fresh program. Each room's own tests cover its details; this one guards the ways between them.
#include "DriverFixture.h"

namespace wag::test {
namespace {

const char* const kRoute =
    "new-game\n"
    "expect scene CUARTO_HALL\n"
    "expect character mcLanko\n"
    "click AUX_HALL\n"
    "idle\n"
    "expect character mcWagbert\n"
    "expect inventory LANKO_INV\n"
    "click FLECHA_ABAJO_CUARTO_HALL\n"
    "idle\n"
    "expect scene CUARTO_DUMMY\n"
    "expect character mcWagbert\n"
    "click COMBO_SEMILLA\n"
    "idle\n"
    "click CINTURON_JINETE_INV\n"
    "idle\n"
    "combine PIEDRA on CERBATANA\n"
    "idle\n"
    "expect label CERBATANA Piedra\n"
    "expect flag CARGO_CERBATANA\n"
    "expect no-inventory PIEDRA\n"
    "click FLECHA_ARRIBA_CUARTO_DUMMY\n"
    "idle\n"
    "expect scene CUARTO_HALL\n"
    "expect character mcWagbert\n"
    // The inventory is one list for both heroes; the dog's wing keeps the hall as its room.
    "bar LANKO_INV\n"
    "idle\n"
    "expect scene CUARTO_BOTELLA\n"
    "expect character mcLanko\n"
    "expect inventory CERBATANA\n"
    "expect inventory CINTURON_JINETE_INV\n"
    "bar WAGBERT_INV\n"
    "idle\n"
    "expect scene CUARTO_HALL\n"
    "expect character mcWagbert\n"
    "save\n";

const char* const kContinued =
    "load\n"
    "expect scene CUARTO_HALL\n"
    "expect character mcWagbert\n"
    "expect label PARED_GIRA ParedNueva\n"
    "expect visible FLECHA_ABAJO_CUARTO_HALL\n"
    "expect inventory LANKO_INV\n"
    "expect inventory SEMILLA\n"
    "expect label CERBATANA Piedra\n"
    "expect flag CARGO_CERBATANA\n"
    "click FLECHA_ABAJO_CUARTO_HALL\n"
    "idle\n"
    "expect scene CUARTO_DUMMY\n"
    "expect hidden COMBO_SEMILLA\n";

class HouseRouteTest : public DriverTest {};

// The second language's new game starts over the first one's saved game, as a player's would.
TEST_F(HouseRouteTest, FrontHallAndCorridorPlayOneAfterAnotherAndContinueInEitherLanguage) {
    for (const char* lang : {"English", "Spanish"}) {
        SCOPED_TRACE(lang);
        ScriptRun r = Run(std::string("lang ") + lang + "\n" + kRoute, "game");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(More(kContinued), "");
    }
}

}  // namespace
}  // namespace wag::test
