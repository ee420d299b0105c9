#pragma once
// The corridor below the hall: the bundle of seed, stone and blowgun, the metal cylinder, the
// blowgun loaded in the inventory, and the exits to the hall, the bathroom and the monk room.
namespace wag::rooms {

struct SF_CuartoDummyTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
