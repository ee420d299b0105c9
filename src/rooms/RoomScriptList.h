#pragma once
// The room-script classes of the game, registered by name for the loader. The game assembly
// calls this, so that the linker keeps every room's file of the static library.
namespace wag::rooms {

void RegisterRoomScripts();

}  // namespace wag::rooms
