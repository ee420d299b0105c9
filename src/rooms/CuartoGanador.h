#pragma once
// The contest-winner room: the boy who joins the dog, the vacuum cleaner, the keypad whose drawn
// code opens the right-hand door, and the way through it that hands play over to the companion.
namespace wag::rooms {

struct SF_CuartoGanadorTasks {
    static void InitTasks();
    static void InitGanadorDialogs();
};

}  // namespace wag::rooms
