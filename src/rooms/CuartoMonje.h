#pragma once
// The monk room: the monk ghost guards his pit with two danger zones; the contest winner, the
// dog's hologram and the anvil lure him in, shut him in and keep him there, each step against a
// short countdown. Also holds the bucket.
namespace wag::rooms {

struct SF_CuartoMonjeTasks {
    static inline int Test = 10;
    static void InitTasks();
    static void InitMonjeDialogs();
};

}  // namespace wag::rooms
