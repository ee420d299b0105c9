#pragma once
// The headless rider's room: the ambush in the dark beyond the ante-room, survived with the
// night-vision goggles and the rider's belt, the mermaid picture and the antidote to take.
namespace wag::rooms {

struct SF_CuartoJineteTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
