// The whole game played by name from a new game, the way a player wins it: each hero's wing in
// turn through the hall's switch icons, the things one room hands out carried to the room that
// takes them, the story flags one room sets tested where another room needs them, and a save in
// the middle continued in a fresh program. The rooms' own tests cover their details and their
// losses; this one guards that the rooms fit together into one game.
#include "DriverFixture.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "ContinuePoints.h"
#include "fixtures/LogLines.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"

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
    "expect inventory TALADRO_INV\n"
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
    "expect label ANTIDOTO_INV ConEmbudo\n"
    "click FLECHA_IZQUIERDA_CUARTO_JINETE\n"
    "idle\n"
    "expect scene CUARTO_PREVIO_JINETE\n";

// Through the businessman's room and the mummy's tomb (nothing there is touched yet) to the room
// behind the laboratory: the dog's drill, the bottle room's pipe and the funnelled antidote go
// through the wall; the rod takes the rider's mermaid picture, and the corn is taken along.
const char* const kBehindTheLab =
    "click FLECHA_ABAJO_CUARTO_PREVIO_JINETE\n"
    "idle\n"
    "expect scene CUARTO_NEGOCIOS\n"
    "click FLECHA_DERECHA_CUARTO_NEGOCIOS\n"
    "idle\n"
    "expect scene CUARTO_MOMIA\n"
    "click FLECHA_ABAJO_CUARTO_MOMIA\n"
    "idle\n"
    "expect scene CUARTO_POSTERIOR_HYDE\n"
    "drop TALADRO_INV on AUX_POSTERIOR_HYDE\n"
    "idle\n"
    "expect flag HIZO_HUECO\n"
    "expect no-inventory TALADRO_INV\n"
    "expect scene CUARTO_POSTERIOR_HYDE\n"
    "drop TUBO_HYDE_INV on AUX_POSTERIOR_HYDE\n"
    "idle\n"
    "expect flag PUSO_TUBO_HYDE\n"
    "drop ANTIDOTO_INV on AUX_POSTERIOR_HYDE\n"
    "idle\n"
    "expect flag ECHO_ANTIDOTO\n"
    "expect no-inventory ANTIDOTO_INV\n"
    "expect hidden AUX_POSTERIOR_HYDE\n"
    "expect scene CUARTO_POSTERIOR_HYDE\n"
    "expect character mcLanko\n"
    "click CANA\n"
    "idle\n"
    "click MAIZ\n"
    "idle\n"
    "combine SIRENITA on CANA\n"
    "idle\n"
    "expect flag CANA_SIRENITA\n"
    "expect label CANA Cuadro\n"
    "expect no-inventory SIRENITA\n"
    "expect inventory MAIZ\n"
    "click FLECHA_ARRIBA_CUARTO_POSTERIOR_HYDE\n"
    "idle\n"
    "expect scene CUARTO_MOMIA\n";

// Back round to the bottle room and into the laboratory, where the antidote in the flask beats
// the doctor; his five things are taken and the sleeping pill goes onto the corn.
const char* const kLaboratory =
    "click FLECHA_IZQUIERDA_CUARTO_MOMIA\n"
    "idle\n"
    "expect scene CUARTO_NEGOCIOS\n"
    "click FLECHA_IZQUIERDA_CUARTO_NEGOCIOS\n"
    "idle\n"
    "click FLECHA_IZQUIERDA_CUARTO_PREVIO_JINETE\n"
    "idle\n"
    "expect scene CUARTO_BOTELLA\n"
    "click FLECHA_DERECHA_CUARTO_BOTELLA\n"
    "idle\n"
    "expect scene CUARTO_HYDE\n"
    "expect flag DERROTO_HYDE\n"
    "expect no-flag PERDIO_HYDE_1\n"
    "click YUNQUE\n"
    "idle\n"
    "click HOLOGRAMA_INV\n"
    "idle\n"
    "click CUPULA\n"
    "idle\n"
    "click CUERDA_ZOMBIE\n"
    "idle\n"
    "click SOMNIFERO\n"
    "idle\n"
    "expect inventory YUNQUE\n"
    "expect inventory HOLOGRAMA_INV\n"
    "expect inventory CUPULA\n"
    "expect inventory CUERDA_ZOMBIE\n"
    "combine SOMNIFERO on MAIZ\n"
    "idle\n"
    "expect flag MAIZ_SOMNIFERO\n"
    "expect no-inventory SOMNIFERO\n"
    "click FLECHA_IZQUIERDA_CUARTO_HYDE\n"
    "idle\n"
    "expect scene CUARTO_BOTELLA\n";

// The dog passes the dormant armour for its battery, talks the contest winner into coming along,
// takes the vacuum cleaner, and in the monk room sets the winner down, throws the hologram,
// shuts the floor door and drops the anvil on the monk; the bucket is his reward.
const char* const kWinnerAndMonk =
    "bar WAGBERT_INV\n"
    "idle\n"
    "expect scene CUARTO_HALL\n"
    "expect character mcWagbert\n"
    "click FLECHA_DERECHA_CUARTO_HALL\n"
    "idle\n"
    "expect scene CUARTO_CABALLERO\n"
    "click BATERIA_MOMIA\n"
    "idle\n"
    "expect inventory BATERIA_MOMIA\n"
    "click FLECHA_DERECHA_CUARTO_CABALLERO\n"
    "idle\n"
    "expect scene CUARTO_GANADOR\n"
    "click GANADOR_CUARTO_GANADOR\n"
    "idle\n"
    "expect flag GANO_GANADOR\n"
    "expect inventory GANADOR_INV\n"
    "click ASPIRADORA_INV\n"
    "idle\n"
    "expect inventory ASPIRADORA_INV\n"
    "click FLECHA_IZQUIERDA_CUARTO_GANADOR\n"
    "idle\n"
    "expect scene CUARTO_CABALLERO\n"
    "click FLECHA_IZQUIERDA_CUARTO_CABALLERO\n"
    "idle\n"
    "expect scene CUARTO_HALL\n"
    "click FLECHA_ABAJO_CUARTO_HALL\n"
    "idle\n"
    "click FLECHA_ABAJO_CUARTO_DUMMY\n"
    "idle\n"
    "expect scene CUARTO_MONJE\n"
    "drop GANADOR_INV on AUX_GANADOR\n"
    "idle\n"
    "expect flag PUSO_GANADOR\n"
    "drop HOLOGRAMA_INV on AUX_HOLOGRAMA\n"
    "until-flag ACTIVO_TIEMPO_1 400\n"
    "expect flag PUSO_HOLOGRAMA\n"
    "idle\n"
    "click AUX_PUERTA_PISO\n"
    "until-flag ACTIVO_TIEMPO_2 400\n"
    "expect flag CERRO_PUERTA\n"
    "idle\n"
    "drop YUNQUE on PUERTA_MONJE\n"
    "until-flag DERROTO_MONJE 400\n"
    "idle\n"
    "expect no-flag ACTIVO_TIEMPO_1\n"
    "expect no-flag ACTIVO_TIEMPO_2\n"
    "click YUNQUE_PUERTA_MONJE\n"
    "idle\n"
    "expect inventory YUNQUE\n"
    "click OBJETO_MONJE\n"
    "idle\n"
    "expect inventory BALDE\n"
    "click FLECHA_IZQUIERDA_CUARTO_MONJE\n"
    "idle\n"
    "expect scene CUARTO_DUMMY\n"
    "click FLECHA_ARRIBA_CUARTO_DUMMY\n"
    "idle\n"
    "expect scene CUARTO_HALL\n";

// The companion fills the bucket at the kitchen tap; the dog waters the seed in the zombie garden,
// builds the trap from the stool, the rope and the anvil, wakes the zombie for its glue and
// springs the trap with the blowgun loaded back in the corridor.
const char* const kZombie =
    "bar LANKO_INV\n"
    "idle\n"
    "expect scene CUARTO_BOTELLA\n"
    "expect character mcLanko\n"
    "click FLECHA_ARRIBA_CUARTO_BOTELLA\n"
    "idle\n"
    "click FLECHA_ABAJO_CUARTO_PREVIO_JINETE\n"
    "idle\n"
    "click FLECHA_DERECHA_CUARTO_NEGOCIOS\n"
    "idle\n"
    "expect scene CUARTO_MOMIA\n"
    "click FLECHA_DERECHA_CUARTO_MOMIA\n"
    "idle\n"
    "expect scene CUARTO_COCINA\n"
    "drop BALDE on AUX_CANO\n"
    "idle\n"
    "expect flag LLENO_BALDE\n"
    "expect label BALDE Agua\n"
    "bar WAGBERT_INV\n"
    "idle\n"
    "expect scene CUARTO_HALL\n"
    "expect character mcWagbert\n"
    "click FLECHA_ABAJO_CUARTO_HALL\n"
    "idle\n"
    "click FLECHA_DERECHA_CUARTO_DUMMY\n"
    "idle\n"
    "click FLECHA_ABAJO_CUARTO_BAÑO\n"
    "idle\n"
    "expect scene CUARTO_ZOMBIE\n"
    "drop SEMILLA on AUX_SEMILLA\n"
    "idle\n"
    "expect flag SEMBRO_SEMILLA\n"
    "drop BALDE on AUX_SEMILLA\n"
    "idle\n"
    "expect flag REGO_SEMILLA\n"
    "expect no-flag LLENO_BALDE\n"
    "drop BANCO on AUX_BANCA\n"
    "idle\n"
    "expect no-inventory BANCO\n"
    "drop CUERDA_ZOMBIE on AUX_RAMA\n"
    "idle\n"
    "expect flag LANZO_SOGA_ZOMBIE\n"
    "click FLECHA_SUBE_BANCA_ZOMBIE\n"
    "idle\n"
    "expect flag SUBIO_BANCA_ZOMBIE\n"
    "drop YUNQUE on AUX_RAMA\n"
    "idle\n"
    "expect flag PUSO_YUNQUE\n"
    "click FLECHA_BAJA_BANCA_ZOMBIE\n"
    "idle\n"
    "expect no-flag SUBIO_BANCA_ZOMBIE\n"
    "expect flag CARGO_CERBATANA\n"
    "click OBJETO_ZOMBIE\n"
    "until-flag ZOMBIE_CAMINANDO 600\n"
    "expect inventory PEGAMENTO\n"
    "drop CERBATANA on AUX_RAMA\n"
    "until-flag DISPARO_CERBATANA 600\n"
    "until-flag DERROTO_ZOMBIE 3000\n"
    "wait 30\n"
    "idle\n"
    "expect label ARBOL Derroto\n"
    "expect hidden ZOMBIE_CUARTO_ZOMBIE\n";

// The companion glues the dome and fills the bucket again; the dog wets the floor under the
// armour, opens the chest with the ship's key and, while the ghost speaks from the armour, puts
// the glued dome over it. The empty chest gives the mummy's mask.
const char* const kKnight =
    "bar LANKO_INV\n"
    "idle\n"
    "expect scene CUARTO_COCINA\n"
    "expect character mcLanko\n"
    "combine PEGAMENTO on CUPULA\n"
    "idle\n"
    "expect flag PUSO_PEGAMENTO_CUPULA\n"
    "expect label CUPULA Pegamento\n"
    "drop BALDE on AUX_CANO\n"
    "idle\n"
    "expect flag LLENO_BALDE\n"
    "bar WAGBERT_INV\n"
    "idle\n"
    "expect scene CUARTO_ZOMBIE\n"
    "expect character mcWagbert\n"
    "click FLECHA_IZQUIERDA_CUARTO_ZOMBIE\n"
    "idle\n"
    "expect scene CUARTO_BAÑO\n"
    "click FLECHA_IZQUIERDA_CUARTO_BAÑO\n"
    "idle\n"
    "click FLECHA_ARRIBA_CUARTO_DUMMY\n"
    "idle\n"
    "click FLECHA_DERECHA_CUARTO_HALL\n"
    "idle\n"
    "expect scene CUARTO_CABALLERO\n"
    "drop BALDE on CABALLERO\n"
    "idle\n"
    "expect flag MOJO_CABALLERO\n"
    "expect flag CABALLERO_AGUA\n"
    "drop LLAVE_COFRE on COFRE\n"
    "idle\n"
    "expect flag FREEFLOW_CABALLERO\n"
    "drop CUPULA on CABALLERO\n"
    "until-flag DERROTO_CABALLERO 3000\n"
    "idle\n"
    "expect no-inventory LLAVE_COFRE\n"
    "expect no-inventory CUPULA\n"
    "click AUX_MASCARA\n"
    "idle\n"
    "expect inventory MASCARA_MOMIA\n"
    "save\n";

// A fresh program continues the saved game where the dog stands over the beaten armour.
const char* const kContinued =
    "load\n"
    "expect scene CUARTO_CABALLERO\n"
    "expect character mcWagbert\n"
    "expect flag DERROTO_CABALLERO\n"
    "expect flag DERROTO_ZOMBIE\n"
    "expect flag DERROTO_MONJE\n"
    "expect flag DERROTO_HYDE\n"
    "expect flag MAIZ_SOMNIFERO\n"
    "expect flag CANA_SIRENITA\n"
    "expect inventory MASCARA_MOMIA\n"
    "expect inventory BATERIA_MOMIA\n"
    "expect inventory ASPIRADORA_INV\n"
    "expect inventory GLOBO_PIRATA\n"
    "expect label CANA Cuadro\n"
    "expect label COFRE Vacio\n"
    "expect hidden AUX_MASCARA\n";

// The companion sets the vacuum cleaner on its slab with the battery, takes the gas bottle from
// the sarcophagus, wears the mask when the mummy rises and switches the vacuum on it.
const char* const kMummy =
    "bar LANKO_INV\n"
    "idle\n"
    "expect scene CUARTO_COCINA\n"
    "expect character mcLanko\n"
    "click FLECHA_IZQUIERDA_CUARTO_COCINA\n"
    "idle\n"
    "expect scene CUARTO_MOMIA\n"
    "drop ASPIRADORA_INV on AUX_ASPIRADORA\n"
    "idle\n"
    "drop BATERIA_MOMIA on ASPIRADORA_MOMIA\n"
    "idle\n"
    "expect flag PUSO_BATERIA\n"
    "click OBJETO_MOMIA\n"
    "until-flag ACTIVO_TIEMPO_1 600\n"
    "expect inventory HELIO\n"
    "bar MASCARA_MOMIA\n"
    "wait 2\n"
    "expect flag PUSO_MASCARA_MOMIA\n"
    "until-flag ACTIVO_TIEMPO_2 600\n"
    "idle\n"
    "click ASPIRADORA_MOMIA\n"
    "until-flag DERROTO_MOMIA 3000\n"
    "idle\n"
    "expect no-inventory MASCARA_MOMIA\n"
    "expect inventory HELIO\n";

// The helium and the drugged corn go into the balloon; on the ship the balloon puts the crow to
// sleep, the crow's nest gives the crow, the bowling ball and the dynamite, the baited rod lures
// the cabin boy away, and the hold gives the lifebuoy, the firewood and the sunglasses; the
// cannon there is turned and loaded with the ball.
const char* const kShip =
    "click FLECHA_IZQUIERDA_CUARTO_MOMIA\n"
    "idle\n"
    "click FLECHA_IZQUIERDA_CUARTO_NEGOCIOS\n"
    "idle\n"
    "click FLECHA_IZQUIERDA_CUARTO_PREVIO_JINETE\n"
    "idle\n"
    "expect scene CUARTO_BOTELLA\n"
    "combine HELIO on GLOBO_PIRATA\n"
    "idle\n"
    "expect flag INFLO_GLOBO\n"
    "combine MAIZ on GLOBO_PIRATA\n"
    "idle\n"
    "expect flag GLOBO_MAIZ\n"
    "expect label GLOBO_PIRATA Maiz\n"
    "click ALFOMBRA_BOTELLA\n"
    "idle\n"
    "expect scene CUARTO_PIRATA\n"
    "drop GLOBO_PIRATA on AUX_GLOBO\n"
    "idle\n"
    "expect flag DERROTO_CUERVO\n"
    "click FLECHA_MASTIL\n"
    "idle\n"
    "click CUERVO\n"
    "idle\n"
    "expect hidden CUERVO\n"
    "expect inventory CUERVO_INV\n"
    "click AUX_BOLICHE\n"
    "idle\n"
    "expect inventory BOLICHE\n"
    "expect inventory DINAMITA\n"
    "click FLECHA_BAJA_CANASTA\n"
    "idle\n"
    "drop CANA on AUX_SIRENITA\n"
    "idle\n"
    "expect scene CUARTO_PIRATA\n"
    "expect flag DERROTO_GRUMETE\n"
    "click FLECHA_SOTANO\n"
    "idle\n"
    "expect scene CUARTO_SOTANO\n"
    "click SALVAVIDAS_INV_CALABAZA\n"
    "idle\n"
    "click LENA\n"
    "idle\n"
    "click LENTES_OSCUROS\n"
    "idle\n"
    "expect inventory SALVAVIDAS_INV_CALABAZA\n"
    "expect inventory LENA\n"
    "expect inventory LENTES_OSCUROS\n"
    "click CANON_SOTANO\n"
    "idle\n"
    "expect flag GIRO_CANON\n"
    "drop BOLICHE on CANON_SOTANO\n"
    "idle\n"
    "expect flag METIO_BOLICHE\n";

// The dog swaps the dynamite for the clown cannon's fuse, takes the magnifier and the paper, wears
// the sunglasses against the spell, pretends to obey and slips out of the barrel in time.
const char* const kClown =
    "bar WAGBERT_INV\n"
    "idle\n"
    "expect scene CUARTO_CABALLERO\n"
    "expect character mcWagbert\n"
    "click FLECHA_DERECHA_CUARTO_CABALLERO\n"
    "idle\n"
    "click FLECHA_ABAJO_CUARTO_GANADOR\n"
    "idle\n"
    "expect scene CUARTO_PAYASO\n"
    "drop DINAMITA on AUX_MECHA\n"
    "idle\n"
    "expect flag PUSO_DINAMITA\n"
    "expect inventory MECHA\n"
    "click LUPA\n"
    "idle\n"
    "expect flag FREEFLOW_PAYASO\n"
    "expect inventory LUPA\n"
    "expect inventory PAPEL_PAYASO\n"
    "bar LENTES_OSCUROS\n"
    "idle\n"
    "expect flag PUSO_LENTES_PAYASO\n"
    "until-flag ORDENO_ENTRAR_CANON 3000\n"
    "click AUX_CANON\n"
    "wait 5\n"
    "expect flag AGARRO_CANON\n"
    // The way out of the barrel shows for a short while only.
    "wait 25\n"
    "click FLECHA_CANON\n"
    "until-flag DERROTO_PAYASO 3000\n"
    "wait 400\n"
    "idle\n"
    "expect no-flag PAYASO_PIERDE_EXPLOTA\n"
    "expect inventory MECHA\n"
    "expect inventory LUPA\n"
    "click FLECHA_IZQUIERDA_CUARTO_PAYASO\n"
    "idle\n"
    "expect scene CUARTO_GANADOR\n";

// The companion fuses the hold's cannon and lights it through the magnifier: the pirate is blown
// away and his chest buys the businessman's tools and a match, struck on the matchbox. In the
// kitchen the water is shut off, the fridge's handle taken, the campfire laid and lit, and the
// snowman, shut in the fridge by the hook, melts; the pantry gives the honey.
const char* const kPirateAndKitchen =
    "bar LANKO_INV\n"
    "idle\n"
    "expect scene CUARTO_SOTANO\n"
    "expect character mcLanko\n"
    "drop MECHA on AUX_MECHA\n"
    "idle\n"
    "expect flag PUSO_MECHA_CANON_SOTANO\n"
    "drop LUPA on AUX_MECHA\n"
    "idle\n"
    "expect flag DERROTO_PIRATA\n"
    "expect scene CUARTO_SOTANO\n"
    "click FLECHA_SUBE_ESCALERA_SOTANO\n"
    "idle\n"
    "expect scene CUARTO_PIRATA\n"
    "click COFRE_PIRATA\n"
    "idle\n"
    "expect inventory COFRE_PIRATA\n"
    "click ALFOMBRA_BARCO\n"
    "idle\n"
    "expect scene CUARTO_BOTELLA\n"
    "click FLECHA_ARRIBA_CUARTO_BOTELLA\n"
    "idle\n"
    "click FLECHA_ABAJO_CUARTO_PREVIO_JINETE\n"
    "idle\n"
    "expect scene CUARTO_NEGOCIOS\n"
    "drop COFRE_PIRATA on NEGOCIOS\n"
    "idle\n"
    "expect no-inventory COFRE_PIRATA\n"
    "expect inventory FOSFORO\n"
    "expect inventory DESTORNILLADOR\n"
    "expect inventory LLAVE_TUERCAS\n"
    "combine FOSFORO on CAJA_FOSFORO\n"
    "idle\n"
    "expect flag PRENDIO_FOSFORO\n"
    "expect no-inventory CAJA_FOSFORO\n"
    "expect label FOSFORO Prendido\n"
    "click FLECHA_DERECHA_CUARTO_NEGOCIOS\n"
    "idle\n"
    "click FLECHA_DERECHA_CUARTO_MOMIA\n"
    "idle\n"
    "expect scene CUARTO_COCINA\n"
    // The beaten armour has taken the tap away.
    "expect hidden AUX_CANO\n"
    "drop LLAVE_TUERCAS on AUX_CANERIA\n"
    "idle\n"
    "expect flag CERRO_CANERIA\n"
    "drop DESTORNILLADOR on AUX_CERRADURA\n"
    "idle\n"
    "expect flag QUITO_MANIJA\n"
    "drop LENA on AUX_FOGATA\n"
    "idle\n"
    "expect flag PUSO_LENA\n"
    "drop FOSFORO on FOGATA\n"
    "idle\n"
    "expect flag PRENDIO_FOGATA\n"
    "click PUERTA_ALACENA\n"
    "until-flag FREE_FLOW_MUNECO 3000\n"
    "drop GANCHO on AUX_PUERTA_FRIGIDER\n"
    "until-flag CERRO_PUERTA_FRIGIDER 3000\n"
    "until-flag DERROTO_MUNECO 5000\n"
    "idle\n"
    "click AUX_ALACENA\n"
    "idle\n"
    "expect inventory MIEL_INV_CALABAZA\n";

// The dog opens the winner room's door with the code from the clown's paper and is shut in the
// last room; play passes to the companion, who goes round by the room behind the laboratory,
// now open, to the painting room and straightens the painting.
const char* const kToThePainting =
    "bar WAGBERT_INV\n"
    "idle\n"
    "expect scene CUARTO_GANADOR\n"
    "expect character mcWagbert\n"
    "click TECLADO_GANADOR\n"
    "keypad-code Main.Root.mcCuartoGanador.mcSolucionGanador2\n"
    "idle\n"
    "expect label PUERTA_GANADOR_DERECHA Abierta\n"
    "expect no-inventory PAPEL_PAYASO\n"
    "click FLECHA_DERECHA_CUARTO_GANADOR\n"
    "idle\n"
    "expect character mcLanko\n"
    "expect scene CUARTO_COCINA\n"
    "expect no-inventory LANKO_INV\n"
    "expect no-inventory WAGBERT_INV\n"
    "click FLECHA_IZQUIERDA_CUARTO_COCINA\n"
    "idle\n"
    "click FLECHA_ABAJO_CUARTO_MOMIA\n"
    "idle\n"
    "expect scene CUARTO_POSTERIOR_HYDE\n"
    "click FLECHA_DERECHA_CUARTO_POSTERIOR_HYDE\n"
    "idle\n"
    "expect scene CUARTO_CUADRO\n"
    "click AUX_CUADRO\n"
    "idle\n"
    "expect flag MOVIO_CUADRO\n";

// The fight with the lifebuoy, the honey and the crow: the pumpkin is beaten and the game won.
const char* const kPumpkin =
    "expect scene CUARTO_CALABAZA\n"
    "expect character mcLanko\n"
    "expect flag ACTIVO_TIEMPO_1\n"
    "expect visible CALABAZA_CUARTO_CALABAZA\n"
    "expect visible WAGBERT_CUARTO_CALABAZA\n"
    "drop SALVAVIDAS_INV_CALABAZA on CALABAZA_CUARTO_CALABAZA\n"
    "idle\n"
    "expect flag PUSO_SALVAVIDAS_CALABAZA\n"
    "expect flag ACTIVO_TIEMPO_2\n"
    "drop MIEL_INV_CALABAZA on CALABAZA_CUARTO_CALABAZA\n"
    "idle\n"
    "expect flag TIRO_MIEL_CALABAZA\n"
    "expect flag ACTIVO_TIEMPO_3\n"
    "drop CUERVO_INV on CALABAZA_CUARTO_CALABAZA\n"
    "until-flag DERROTO_CALABAZA 3000\n"
    // An ended game counts as at rest.
    "idle\n"
    "expect won\n";

struct Stage {
    const char* name;
    const char* script;
};
const Stage kStages[] = {
    {"corridor", kCorridor},
    {"the companion's first round", kShipWingFirstRound},
    {"bathroom", kBathroom},
    {"rider's room", kRider},
    {"room behind the laboratory", kBehindTheLab},
    {"laboratory", kLaboratory},
    {"winner and monk rooms", kWinnerAndMonk},
    {"zombie garden", kZombie},
    {"knight-armour room", kKnight},
    {"continued game", kContinued},
    {"mummy room", kMummy},
    {"ship and hold", kShip},
    {"clown room", kClown},
    {"pirate and kitchen", kPirateAndKitchen},
    {"to the painting", kToThePainting},
    {"pumpkin room", kPumpkin},
};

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
        for (const Stage& st : kStages) {
            SCOPED_TRACE(st.name);
            std::string missing;
            ASSERT_EQ(PlayLines(st.script, missing), "");
            EXPECT_EQ(missing, "");
        }
    }
}


// Saves from the pause menu in the middle of the route and continues each save in a fresh
// program, which must then play the rest of the route to the win. The points are the 3rd, 8th
// and 20th step after each of the route's presses (the middle of the walks, animations, scene
// changes and hero switches they start), or with WAG_ROUTE_EVERY_STEP set every step of the
// route; one run takes every `stride`-th point from its own offset, so that the runs share the
// points out and play in parallel. Each continued game goes on to the win and takes its later
// points on the way.
struct ContinueShare {
    int offset;
    int stride;
};

class RouteContinuesTest : public WholeGameRouteTest, public ::testing::WithParamInterface<ContinueShare> {
protected:
    static bool EveryStep() { return std::getenv("WAG_ROUTE_EVERY_STEP") != nullptr; }
    static bool SavePoint(int stepsAfterPress) {
        return EveryStep() || stepsAfterPress == 3 || stepsAfterPress == 8 || stepsAfterPress == 20;
    }
    ContinuePoints at;
};

TEST_P(RouteContinuesTest, EachSaveContinuesToTheWin) {
    ASSERT_EQ(Run("lang English\n", "game").code, 0);
    const ContinueShare share = GetParam();
    at.Install(*runner, SavePoint, [share](int point) { return point % share.stride == share.offset; });
    std::string e;
    for (const Stage& st : kStages) {
        e = More(st.script);
        if (!e.empty() || !at.failure.empty()) {
            e = std::string(st.name) + ": " + (at.failure.empty() ? e + "\n  after the save at " + at.where : at.failure);
            break;
        }
    }
    std::printf("%d of %d points saved and continued\n", at.taken, at.points);
    ASSERT_EQ(e, "");
    EXPECT_GT(at.taken, 0);
}

// Release plays every point, shared out over eight runs; the sanitizer build every tenth point,
// in two runs.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kShares = 2, kStride = 20;
#else
constexpr int kShares = 8, kStride = 8;
#endif
std::vector<ContinueShare> Shares() {
    const int runs = std::getenv("WAG_ROUTE_SHARES") ? std::atoi(std::getenv("WAG_ROUTE_SHARES")) : kShares;
    const int stride = std::getenv("WAG_ROUTE_SHARES") ? runs : kStride;
    std::vector<ContinueShare> out;
    for (int i = 0; i < runs; ++i) out.push_back({i, stride});
    return out;
}
INSTANTIATE_TEST_SUITE_P(Shares, RouteContinuesTest, ::testing::ValuesIn(Shares()),
                         [](const auto& info) { return "share" + std::to_string(info.param.offset); });

}  // namespace
}  // namespace wag::test
