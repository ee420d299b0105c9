#include "engine/RoomScripts.h"

#include <unordered_map>

namespace wag::RoomScripts {

namespace {
// Built by static registration, before main: a function-local table avoids init-order issues.
std::unordered_map<std::string, InitTasksFn>& Table() {
    static std::unordered_map<std::string, InitTasksFn> table;
    return table;
}
}  // namespace

void Register(const std::string& className, InitTasksFn initTasks) { Table()[className] = initTasks; }

InitTasksFn Find(const std::string& className) {
    auto it = Table().find(className);
    return it == Table().end() ? nullptr : it->second;
}

}  // namespace wag::RoomScripts
