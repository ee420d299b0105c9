#pragma once
// The last room: the heroes meet again and fight the pumpkin monster that climbs out of the
// painting, in three timed stages (the lifebuoy, the honey, the crow); beaten, it lets them catch
// a creature with the phone and walk out through the door, which ends the game. A lost stage
// sends the companion back to the painting room.
namespace wag::rooms {

struct SF_CuartoCalabazaTasks {
    static inline int Test = 10;
    static void InitTasks();
    static void InitConversations();
};

}  // namespace wag::rooms
