#include "rooms/RoomScriptList.h"

#include "engine/RoomScripts.h"
#include "rooms/CuartoFachada.h"

namespace wag::rooms {

void RegisterRoomScripts() { RoomScripts::Register("SF_CuartoFachadaTasks", &SF_CuartoFachadaTasks::InitTasks); }

}  // namespace wag::rooms
