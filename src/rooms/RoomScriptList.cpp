/*
 * Fills the engine's by-name table of room scripts, pairing the class name of each included room,
 * as text, with the address of its static InitTasks. No room is built at this point: its items,
 * flows and dialogue come into being when its InitTasks is called through the table. The
 * registration therefore has to happen before the loader looks up a name.
 */
#include "rooms/RoomScriptList.h"

#include "engine/RoomScripts.h"
#include "rooms/CuartoBano.h"
#include "rooms/CuartoBotella.h"
#include "rooms/CuartoCaballero.h"
#include "rooms/CuartoCalabaza.h"
#include "rooms/CuartoCocina.h"
#include "rooms/CuartoCuadro.h"
#include "rooms/CuartoDummy.h"
#include "rooms/CuartoFachada.h"
#include "rooms/CuartoGanador.h"
#include "rooms/CuartoHall.h"
#include "rooms/CuartoHyde.h"
#include "rooms/CuartoJinete.h"
#include "rooms/CuartoMomia.h"
#include "rooms/CuartoMonje.h"
#include "rooms/CuartoNegocios.h"
#include "rooms/CuartoPayaso.h"
#include "rooms/CuartoPirata.h"
#include "rooms/CuartoPosteriorHyde.h"
#include "rooms/CuartoPrevioJinete.h"
#include "rooms/CuartoSotano.h"
#include "rooms/CuartoZombie.h"

namespace wag::rooms {

// A new room needs both its include above and a line here. The text is not checked against the
// class beside it, so a misspelt key still compiles and a lookup by the right name then misses it.
void RegisterRoomScripts() {
    RoomScripts::Register("SF_CuartoFachadaTasks", &SF_CuartoFachadaTasks::InitTasks);
    RoomScripts::Register("SF_CuartoHallTasks", &SF_CuartoHallTasks::InitTasks);
    // This key holds an ñ, which takes two bytes in UTF-8, so saving the file in another encoding
    // would change the key and break the match with a name spelt in UTF-8.
    RoomScripts::Register("SF_CuartoBañoTasks", &SF_CuartoBañoTasks::InitTasks);
    RoomScripts::Register("SF_CuartoZombieTasks", &SF_CuartoZombieTasks::InitTasks);
    RoomScripts::Register("SF_CuartoDummyTasks", &SF_CuartoDummyTasks::InitTasks);
    RoomScripts::Register("SF_CuartoBotellaTasks", &SF_CuartoBotellaTasks::InitTasks);
    RoomScripts::Register("SF_CuartoGanadorTasks", &SF_CuartoGanadorTasks::InitTasks);
    RoomScripts::Register("SF_CuartoMonjeTasks", &SF_CuartoMonjeTasks::InitTasks);
    RoomScripts::Register("SF_CuartoPrevioJineteTasks", &SF_CuartoPrevioJineteTasks::InitTasks);
    RoomScripts::Register("SF_CuartoCuadroTasks", &SF_CuartoCuadroTasks::InitTasks);
    RoomScripts::Register("SF_CuartoSotanoTasks", &SF_CuartoSotanoTasks::InitTasks);
    RoomScripts::Register("SF_CuartoCocinaTasks", &SF_CuartoCocinaTasks::InitTasks);
    RoomScripts::Register("SF_CuartoNegociosTasks", &SF_CuartoNegociosTasks::InitTasks);
    RoomScripts::Register("SF_CuartoJineteTasks", &SF_CuartoJineteTasks::InitTasks);
    RoomScripts::Register("SF_CuartoPirataTasks", &SF_CuartoPirataTasks::InitTasks);
    RoomScripts::Register("SF_CuartoMomiaTasks", &SF_CuartoMomiaTasks::InitTasks);
    RoomScripts::Register("SF_CuartoHydeTasks", &SF_CuartoHydeTasks::InitTasks);
    RoomScripts::Register("SF_CuartoPayasoTasks", &SF_CuartoPayasoTasks::InitTasks);
    RoomScripts::Register("SF_CuartoPosteriorHydeTasks", &SF_CuartoPosteriorHydeTasks::InitTasks);
    RoomScripts::Register("SF_CuartoCaballeroTasks", &SF_CuartoCaballeroTasks::InitTasks);
    RoomScripts::Register("SF_CuartoCalabazaTasks", &SF_CuartoCalabazaTasks::InitTasks);
}

}  // namespace wag::rooms
