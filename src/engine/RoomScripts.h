#pragma once
// Room-script classes found by name: each class registers its static InitTasks under its class
// name ("SF_CuartoZombieTasks"), and the loader looks the name up.
#include <string>

namespace wag {

namespace RoomScripts {
using InitTasksFn = void (*)();
void Register(const std::string& className, InitTasksFn initTasks);
// Null when no class of that name is registered.
InitTasksFn Find(const std::string& className);
}  // namespace RoomScripts

// Registers ClassName::InitTasks under the name `name` (a string literal; it may hold letters
// outside A-Z). Put it in the class's .cpp. The registration runs only if the linker keeps that
// object file: from a static library it keeps only files something refers to, so the program
// must either refer to each room's file or take the rooms' library whole.
#define WAG_REGISTER_ROOM_SCRIPT(name, ClassName)                                      \
    static const bool wag_room_script_registered_##ClassName = [] {                    \
        ::wag::RoomScripts::Register(name, &ClassName::InitTasks);                     \
        return true;                                                                   \
    }()

}  // namespace wag
