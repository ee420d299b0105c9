#pragma once
// The persistence subsystem's one entry for the game assembly: installs the engine's save,
// load, settings and log operations and the laying out of the storage folders.
namespace wag {

struct EngineServices;

namespace Persistence {

void Install(EngineServices& services);
// Root frame 2: decides whether storage may be used and lays out the folders.
void InitStorage();
// Writes the warning and error lines still waiting for log.txt.
void FlushProblems();
// A fresh state of the subsystem (tests and a new run).
void Reset();

}  // namespace Persistence

}  // namespace wag
