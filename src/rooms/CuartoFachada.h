#pragma once
// The house front: the opening cut-scene of every new game, and its skip into the hall.
namespace wag::rooms {

struct SF_CuartoFachadaTasks {
    static inline int Test = 10;
    static void InitTasks();
    static void InitFachadaDialogs();
};

}  // namespace wag::rooms
