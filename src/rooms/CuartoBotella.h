#pragma once
// The ship-in-a-bottle room, so far only as far as the hall needs it: its holders and the
// companion, who arrives here when the hall's wall turns.
namespace wag::rooms {

struct SF_CuartoBotellaTasks {
    static inline int Test = 10;
    static void InitTasks();
};

}  // namespace wag::rooms
