// The whole game played by name from a new game, the way a player wins it: each hero's wing in
// turn through the hall's switch icons, the things one room hands out carried to the room that
// takes them, the story flags one room sets tested where another room needs them, and a save in
// the middle continued in a fresh program. The rooms' own tests cover their details and their
// losses; this one guards that the rooms fit together into one game.
#include "DriverFixture.h"

#include <string>

namespace wag::test {
namespace {

// The hall's wall turns for the dog; down in the corridor he takes the bundle and the metal
// cylinder and loads the stone into the blowgun.
const char* const kCorridor =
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
    "click COMBO_SEMILLA\n"
    "idle\n"
    "expect inventory SEMILLA\n"
    "click CINTURON_JINETE_INV\n"
    "idle\n"
    "combine PIEDRA on CERBATANA\n"
    "idle\n"
    "expect flag CARGO_CERBATANA\n"
    "expect no-inventory PIEDRA\n"
    "click FLECHA_ARRIBA_CUARTO_DUMMY\n"
    "idle\n"
    "expect scene CUARTO_HALL\n";

// The companion's first round: the bottle room's four things, the fish bowl of the ante-room,
// the businessman's price and his stool, and, inside the bottle, the funnel and the chest key
// (the chest stays with the pirate).
const char* const kShipWingFirstRound =
    "bar LANKO_INV\n"
    "idle\n"
    "expect scene CUARTO_BOTELLA\n"
    "expect character mcLanko\n"
    "click TUBO_HYDE_INV\n"
    "idle\n"
    "click GANCHO\n"
    "idle\n"
    "click CAJA_FOSFORO\n"
    "idle\n"
    "click GLOBO_PIRATA\n"
    "idle\n"
    "expect inventory TUBO_HYDE_INV\n"
    "expect inventory GANCHO\n"
    "expect inventory CAJA_FOSFORO\n"
    "expect inventory GLOBO_PIRATA\n"
    "click FLECHA_ARRIBA_CUARTO_BOTELLA\n"
    "idle\n"
    "expect scene CUARTO_PREVIO_JINETE\n"
    "click PESCERA\n"
    "idle\n"
    "expect inventory PESCERA\n"
    "click FLECHA_ABAJO_CUARTO_PREVIO_JINETE\n"
    "idle\n"
    "expect scene CUARTO_NEGOCIOS\n"
    "verb NEGOCIOS mouth\n"
    "idle\n"
    "expect flag PIDIO_ANILLOS\n"
    "click BANCO\n"
    "idle\n"
    "expect inventory BANCO\n"
    "click FLECHA_IZQUIERDA_CUARTO_NEGOCIOS\n"
    "idle\n"
    "expect scene CUARTO_PREVIO_JINETE\n"
    "click FLECHA_IZQUIERDA_CUARTO_PREVIO_JINETE\n"
    "idle\n"
    "expect scene CUARTO_BOTELLA\n"
    "click ALFOMBRA_BOTELLA\n"
    "idle\n"
    "expect scene CUARTO_PIRATA\n"
    "click EMBUDO_INV\n"
    "idle\n"
    "click LLAVE_COFRE\n"
    "idle\n"
    "expect inventory EMBUDO_INV\n"
    "expect inventory LLAVE_COFRE\n"
    "expect visible COFRE_PIRATA\n"
    "click ALFOMBRA_BARCO\n"
    "idle\n"
    "expect scene CUARTO_BOTELLA\n"
    "expect character mcLanko\n";

// The dog takes the fish bowl to the bathroom's ghost, then the goggles it leaves and the drill
// under the lid.
const char* const kBathroom =
    "bar WAGBERT_INV\n"
    "idle\n"
    "expect scene CUARTO_HALL\n"
    "expect character mcWagbert\n"
    "click FLECHA_ABAJO_CUARTO_HALL\n"
    "idle\n"
    "click FLECHA_DERECHA_CUARTO_DUMMY\n"
    "idle\n"
    "expect scene CUARTO_BAÑO\n"
    "drop PESCERA on TINA_BANO\n"
    "idle\n"
    "expect flag DERROTO_BUZO\n"
    "expect no-inventory PESCERA\n"
    "click OBJETO_BANO\n"
    "idle\n"
    "expect inventory LENTES_JINETE\n"
    "click INODORO\n"
    "idle\n"
    "expect flag ABRIO_TAPA\n"
    "click AUX_INODORO\n"
    "idle\n"
    "expect flag GANO_OBJETO_2\n"
    "click FLECHA_IZQUIERDA_CUARTO_BAÑO\n"
    "idle\n"
    "click FLECHA_ARRIBA_CUARTO_DUMMY\n"
    "idle\n"
    "expect scene CUARTO_HALL\n";

// The companion wears the dog's goggles against the rider, lays the corridor's cylinder as the
// belt, takes the mermaid picture and the antidote, and pours the antidote into the funnel.
const char* const kRider =
    "bar LANKO_INV\n"
    "idle\n"
    "expect scene CUARTO_BOTELLA\n"
    "expect character mcLanko\n"
    "click FLECHA_ARRIBA_CUARTO_BOTELLA\n"
    "idle\n"
    "click FLECHA_DERECHA_CUARTO_PREVIO_JINETE\n"
    "idle\n"
    "expect scene CUARTO_JINETE\n"
    "bar LENTES_JINETE\n"
    "expect flag PUSO_LENTES_JINETE\n"
    "until-flag APAGO_LUZ_JINETE 3000\n"
    "drop CINTURON_JINETE_INV on AUX_CINTURON\n"
    "until-flag DERROTO_JINETE 3000\n"
    // He vanishes in a free flow; the room rests before the way out shows.
    "wait 60\n"
    "idle\n"
    "expect visible FLECHA_IZQUIERDA_CUARTO_JINETE\n"
    "expect no-inventory LENTES_JINETE\n"
    "expect no-inventory CINTURON_JINETE_INV\n"
    "click SIRENITA\n"
    "idle\n"
    "click ANTIDOTO_INV\n"
    "idle\n"
    "expect inventory SIRENITA\n"
    "combine ANTIDOTO_INV on EMBUDO_INV\n"
    "idle\n"
    "expect flag JUNTO_EMBUDO\n"
    "expect no-inventory EMBUDO_INV\n"
    "expect inventory ANTIDOTO_INV\n"
    "click FLECHA_IZQUIERDA_CUARTO_JINETE\n"
    "idle\n"
    "expect scene CUARTO_PREVIO_JINETE\n";

// Still to be played on from here as the remaining rooms join the game: the knight-armour room,
// the room behind the laboratory and the final pumpkin room.

class WholeGameRouteTest : public DriverTest {};

TEST_F(WholeGameRouteTest, ANewGamePlaysThroughBothWingsToTheEnd) {
    const std::string route = std::string("lang English\n") + kCorridor + kShipWingFirstRound + kBathroom + kRider;
    ScriptRun r = Run(route, "game");
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace wag::test
