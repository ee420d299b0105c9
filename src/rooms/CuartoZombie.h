#pragma once
// The zombie garden: the hanging trap built from a fast-growing tree, a bench, a rope and an
// anvil; the glue by the grave that wakes the zombie, the blowgun shot that springs the trap, the
// danger zone by the grave, the lose case and its reset, and the exit to the bathroom.
namespace wag::rooms {

struct SF_CuartoZombieTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
