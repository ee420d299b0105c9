#pragma once
// The basement under the pirate ship: the cabin-boy ghost who ambushes the companion until the
// mermaid picture lures him away, the old cannon turned, loaded, given a fuse and fired up
// through the deck, and three pick-ups for other rooms (the lifebuoy, the firewood that the lit
// match sets burning, the sunglasses worn from the inventory bar).
namespace wag::rooms {

struct SF_CuartoSotanoTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
