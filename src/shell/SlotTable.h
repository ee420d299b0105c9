#pragma once
// Every slot through which one subsystem reaches another's operations (the engine's services,
// the flow and kind hooks, the scene links, the lifecycle hooks), read as it stands now: still
// at the empty behaviour it was built with, holding a stand-in of a subsystem not built yet, or
// installed. The game assembly's test walks this table.
#include <string>
#include <vector>

namespace wag {

struct SlotState {
    enum Holding { Empty, StandIn, Installed };
    std::string name;  // "EngineServices.SaveGame", "FlowHooks.cancelDialog", ...
    Holding holding = Empty;
    // The behaviour the slot is built with already does the whole job (nothing needs installing).
    bool builtInServes = false;
};

std::vector<SlotState> ReadSlots();

}  // namespace wag
