#include "rooms/RoomScriptList.h"

#include "engine/RoomScripts.h"
#include "rooms/CuartoBano.h"
#include "rooms/CuartoBotella.h"
#include "rooms/CuartoDummy.h"
#include "rooms/CuartoFachada.h"
#include "rooms/CuartoGanador.h"
#include "rooms/CuartoHall.h"
#include "rooms/CuartoNegocios.h"
#include "rooms/CuartoZombie.h"

namespace wag::rooms {

void RegisterRoomScripts() {
    RoomScripts::Register("SF_CuartoFachadaTasks", &SF_CuartoFachadaTasks::InitTasks);
    RoomScripts::Register("SF_CuartoHallTasks", &SF_CuartoHallTasks::InitTasks);
    RoomScripts::Register("SF_CuartoBañoTasks", &SF_CuartoBañoTasks::InitTasks);
    RoomScripts::Register("SF_CuartoZombieTasks", &SF_CuartoZombieTasks::InitTasks);
    RoomScripts::Register("SF_CuartoDummyTasks", &SF_CuartoDummyTasks::InitTasks);
    RoomScripts::Register("SF_CuartoBotellaTasks", &SF_CuartoBotellaTasks::InitTasks);
    RoomScripts::Register("SF_CuartoGanadorTasks", &SF_CuartoGanadorTasks::InitTasks);
    RoomScripts::Register("SF_CuartoNegociosTasks", &SF_CuartoNegociosTasks::InitTasks);
}

}  // namespace wag::rooms
