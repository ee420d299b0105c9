#include "rooms/CuartoPrevioJinete.h"

#include <string>

#include "rooms/FlowTasks.h"
#include "rooms/RoomFrame.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::rooms {

using flow::Arrow;
using flow::ChangeInfo;
using flow::ChangeScene;
using flow::Gain;
using flow::On;
using flow::Orient;
using flow::Queue;
using flow::StopAt;
using flow::WalkToTarget;

namespace {

const char* const kRoom = "CUARTO_PREVIO_JINETE";

// The fishbowl is itself the inventory item; it has a label only once it is carried.
void TakeFishbowl(Item* bowl) {
    Friend* f = bowl->AddFriend("MOUSE");
    WalkToTarget(f, "RIGHT");
    StopAt(f, "AGACHA_PERFIL", "CAMINAR", "CURRENT_CHARACTER", "AgachaPerfil", 10);
    Gain(f, "PESCERA", "AGACHA_PERFIL");
    ChangeInfo(f, kRoom, "PESCERA", "PESCERA", "AGACHA_PERFIL");
    Orient(f, "ORIENTA_RIGHT", "AGACHA_PERFIL", "RIGHT");
}

}  // namespace

void SF_CuartoPrevioJineteTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    // A game begun here carries what the rider's room next door asks for.
    Friend* init = h.Init->AddFriend("INIT");
    init->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    for (const char* item : {"LENTES_JINETE", "CINTURON_JINETE_INV"}) Gain(init, item, "DUMMY");
    // Every neighbour enters by a plain change of scene; this flow is never queued.
    h.Delay->AddFriend("DELAY_CUARTO_PREVIO_JINETE_INTRO")->AddTask("DUMMY", "DUMMY", "", Value(), "START");

    // A click on the companion himself starts nothing.
    if (Item* hero = AddWorldItem("mcLanko", "LANKO_CUARTO_PREVIO_JINETE")) hero->AddFriend("MOUSE");
    if (Item* bowl = AddWorldItem("mcPescera", "PESCERA")) TakeFishbowl(bowl);

    // The rider's room's entry flow changes the scene itself.
    if (Friend* right = Arrow("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_PREVIO_JINETE", "RIGHT"))
        Queue(right, "DELAY_CUARTO_JINETE_INTRO", "CAMINAR", "DELAY_CUARTO_JINETE", "DELAY_CUARTO_JINETE_INTRO");
    if (Friend* down = Arrow("mcFlechaAbajo", "FLECHA_ABAJO_CUARTO_PREVIO_JINETE", "FRONT"))
        ChangeScene(down, "A_CUARTO_NEGOCIOS", "CAMINAR", "CUARTO_NEGOCIOS", "mcFlechaIzquierda.mcTarget", "RIGHT");
    if (Friend* left = Arrow("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_PREVIO_JINETE", "LEFT")) {
        ChangeScene(left, "A_CUARTO_BOTELLA", "CAMINAR", "CUARTO_BOTELLA", "mcFlechaArriba.mcTarget", "FRONT");
        Queue(left, "DELAY_CUARTO_BOTELLA_INTRO", "A_CUARTO_BOTELLA", "DELAY_CUARTO_BOTELLA", "DELAY_CUARTO_BOTELLA_INTRO");
    }
}

}  // namespace wag::rooms
