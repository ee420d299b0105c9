#pragma once
// Hooks the walk grids, the character records, walking, poses and the WALK kind into the engine
// (its services and the flow hooks).
namespace wag {

struct EngineServices;

void InstallWalking(EngineServices& services);

}  // namespace wag
