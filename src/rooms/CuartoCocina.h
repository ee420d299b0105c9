#pragma once
// The kitchen: the evil snowman in the fridge who comes out when the pantry is opened, the hot
// trap of campfire, shut-off water and slammed door that melts him, the honey in the pantry,
// the faucet that fills the bucket, and the way back to the mummy room.
namespace wag::rooms {

struct SF_CuartoCocinaTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
