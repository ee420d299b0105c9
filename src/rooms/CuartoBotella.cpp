#include "rooms/CuartoBotella.h"

#include "rooms/RoomFrame.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::rooms {

void SF_CuartoBotellaTasks::InitTasks() {
    Holders h = MakeHolders("CUARTO_BOTELLA");
    h.Init->AddFriend("INIT")->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    h.Delay->AddFriend("DELAY_CUARTO_BOTELLA_INTRO")->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    // A click on the companion himself starts nothing.
    if (Item* hero = AddWorldItem("mcLanko", "LANKO_CUARTO_BOTELLA")) hero->AddFriend("MOUSE");
}

}  // namespace wag::rooms
