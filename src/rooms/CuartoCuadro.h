#pragma once
// The painting room: the companion straightens the painting on the turning wall, which carries
// him into the pumpkin room; the door and the right arrow back to the room behind the laboratory.
namespace wag::rooms {

struct SF_CuartoCuadroTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
