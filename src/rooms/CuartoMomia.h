#pragma once
// The mummy room: the vacuum cleaner set as a trap with its battery, the object in the
// sarcophagus that wakes the mummy and starts the first countdown, the mask of Anubis that makes
// the mummy kneel and starts the second, the vacuum that strips it to a skeleton, the three ways
// to lose with their reset, and the exits to the businessman's room, the kitchen and the room
// behind the laboratory.
namespace wag::rooms {

struct SF_CuartoMomiaTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
