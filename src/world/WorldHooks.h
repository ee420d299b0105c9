#pragma once
// What the task kinds, the conditions and the root's handlers read of the items, their sort rules
// and the room's sound, hooked in for the game.
namespace wag {

struct EngineServices;

void InstallWorldHooks(EngineServices& services);

}  // namespace wag
