#pragma once
// The clown room off the contest winner's: picking up the magnifier and the paper calls down the
// ghost clown, whose gold coin spellbinds the dog into the circus cannon. Dynamite in place of the
// fuse, the sunglasses worn through the spell, a feigned obedience and a quick way out of the
// barrel turn the cannon on the clown; every other mix ends on one of five lose screens.
namespace wag::rooms {

struct SF_CuartoPayasoTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
