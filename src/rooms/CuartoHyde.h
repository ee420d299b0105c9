#pragma once
// The laboratory: the mad doctor drinks his potion on every entry until he is beaten. With the
// antidote poured into his flask he turns into a child and runs off; otherwise he turns into a
// brute, knocks the companion down and sends him back to the ship-in-a-bottle room. Beaten, he
// leaves behind five things that other rooms need, and the dome takes the glue in the bar.
namespace wag::rooms {

struct SF_CuartoHydeTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
