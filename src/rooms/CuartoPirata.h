#pragma once
// The deck of the little ship inside the bottle: the ghost pirate at his helm guards his chest and
// his crow keeps watch from the crow's nest. The helium balloon with the drugged corn puts the
// crow to sleep, the nest then gives up the crow, a bowling ball and dynamite; the baited fishing
// rod lures away the cabin boy below; the cannon shot from the basement blows the pirate away,
// and only then can the chest be kept. A funnel and a key lie on deck for other rooms.
namespace wag::rooms {

struct SF_CuartoPirataTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
