#pragma once
// The room behind the laboratory: the companion drills through the wall, fits a pipe through the
// hole and pours the antidote down it, each step seen from the laboratory's side for a moment;
// the fishing rod and the corn to take, combined in the inventory for other rooms; the ways up
// to the mummy room and right to the painting room.
namespace wag::rooms {

struct SF_CuartoPosteriorHydeTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
