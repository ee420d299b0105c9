#pragma once
// The knight-armour room: the padlocked chest whose ghost slips into the old armour, the water
// on the floor and the glued glass dome that beat it, the three ways it wins instead and the
// room put back, the mummy's mask in the emptied chest, the battery on the floor, and the ways
// to the entrance hall and the contest-winner room.
namespace wag::rooms {

struct SF_CuartoCaballeroTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
