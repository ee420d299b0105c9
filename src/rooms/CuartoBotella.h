#pragma once
// The ship-in-a-bottle room: the companion's first room after the hall's wall has turned, with
// four things to pick up, the balloon and the match combined in the inventory, the magic carpet
// into the bottle and the ways up and right.
namespace wag::rooms {

struct SF_CuartoBotellaTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
