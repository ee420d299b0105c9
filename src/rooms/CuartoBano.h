#pragma once
// The bathroom: the diver ghost in the tub, beaten by the piranhas of the fish bowl; the
// glasses on the floor that wake him while he is there; the lid of the toilet and the drill in
// it; the exits to the corridor and the zombie garden.
namespace wag::rooms {

struct SF_CuartoBañoTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
