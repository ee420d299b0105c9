#pragma once
// The ante-room of the headless rider: a passage on the companion's side with the fishbowl of
// piranhas to take and the exits to the bottle room, the businessman's room and the rider's room.
namespace wag::rooms {

struct SF_CuartoPrevioJineteTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
