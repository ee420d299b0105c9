#pragma once
// The entrance hall: the heroes' entry, the wall that turns and separates them, the two exits,
// and the hero icons that switch play between the two wings for the rest of the game.
namespace wag::rooms {

struct SF_CuartoHallTasks {
    static inline int Test = 10;
    static void InitTasks();
    static void InitHallDialogs();
};

}  // namespace wag::rooms
