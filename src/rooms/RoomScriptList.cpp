#include "rooms/RoomScriptList.h"

#include "engine/RoomScripts.h"
#include "rooms/CuartoDummy.h"
#include "rooms/CuartoFachada.h"

namespace wag::rooms {

void RegisterRoomScripts() {
    RoomScripts::Register("SF_CuartoFachadaTasks", &SF_CuartoFachadaTasks::InitTasks);
    RoomScripts::Register("SF_CuartoDummyTasks", &SF_CuartoDummyTasks::InitTasks);
}

}  // namespace wag::rooms
