#include "rooms/CuartoDummy.h"

#include <string>
#include <vector>

#include "rooms/FlowTasks.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::rooms {

namespace {

using flow::On;
using flow::Arrow;
using flow::WalkToTarget;
using flow::Gain;
using flow::ChangeInfo;

const char* const kRoom = "CUARTO_DUMMY";

// The hero's crouch, held for a moment before the things go into the inventory.
Task* Crouch(Friend* flow, const std::string& id, const std::string& pose) {
    Task* t = On(flow->AddTask(id, "ITEM", "GOTOANDSTOP", Value(), "CAMINAR"), "CURRENT_CHARACTER", pose);
    t->EndDelay = 10;
    return t;
}

Task* Orient(Friend* flow, const std::string& facing, const std::string& parent) {
    return flow->AddTask("ORIENTA_" + facing, "ORIENT", "", Value(facing), parent);
}

// A thing that lies here only to be carried: it never answers the pointer in the room.
Item* Carried(const std::string& clip, const std::string& id, const std::string& key) {
    Item* item = AddWorldItem(clip, id, kRoom, key);
    if (item) item->RemoveMouseEvents();
    return item;
}

// The stone dropped on the blowgun in the inventory loads it.
void LoadBlowgun(Item* blowgun) {
    Friend* f = blowgun->AddFriend("PIEDRA");
    f->AddTask("DUMMY", "DUMMY", "", Value(), "START_INV");
    On(f->AddTask("CERBATANA_CAMBIA_LOOK_PIEDRA", "ITEM", "CHANGE_LOOK", Value("Piedra"), "DUMMY"), "CERBATANA");
    f->AddTask("ADD_PUSO_PIEDRA_CERBATANA", "ACTION", "ADD", Value("PUSO_PIEDRA_CERBATANA"), "DUMMY");
    On(f->AddTask("PIERDE_PIEDRA", "INVENTORY", "ITEM", Value("DROP"), "DUMMY"), "PIEDRA");
    ChangeInfo(f, kRoom, "CERBATANA", "CERBATANA_PIEDRA", "DUMMY");
    f->AddTask("ADD_CARGO_CERBATANA", "ACTION", "ADD", Value("CARGO_CERBATANA"), "DUMMY");
}

// The seed, the stone and the blowgun lying together: all three are taken at once.
void TakeBundle(Item* bundle) {
    Friend* f = bundle->AddFriend("MOUSE");
    WalkToTarget(f, "BACK");
    Crouch(f, "AGACHA_ESPALDA", "AgachaEspalda");
    On(f->AddTask("OCULTA_COMBO_SEMILLA", "ITEM", "VISIBLE", Value(false), "AGACHA_ESPALDA"), "COMBO_SEMILLA");
    for (const char* item : {"SEMILLA", "PIEDRA", "CERBATANA"}) Gain(f, item, "AGACHA_ESPALDA");
    Orient(f, "BACK", "AGACHA_ESPALDA");
}

// The cylinder is itself the inventory item; it has a label only once it is carried.
void TakeCylinder(Item* cylinder) {
    Friend* f = cylinder->AddFriend("MOUSE");
    WalkToTarget(f, "LEFT");
    Crouch(f, "ESTIRA_PERFIL", "AgachaPerfil");
    Gain(f, "CINTURON_JINETE_INV", "ESTIRA_PERFIL");
    ChangeInfo(f, kRoom, "CINTURON_JINETE_INV", "CINTURON_JINETE_INV", "ESTIRA_PERFIL");
    Orient(f, "LEFT", "ESTIRA_PERFIL");
}

// Leaves by a plain change of scene, the hero at the target of the arrow that leads back here.
void ChangeScene(Friend* f, const std::string& id, const std::string& scene, const std::string& at,
                 const std::string& facing) {
    if (!f) return;
    flow::ChangeScene(f, id, "CAMINAR", scene, at, facing);
}

}  // namespace

void SF_CuartoDummyTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    // A game begun here starts with nothing; entering by any door needs nothing either.
    h.Init->AddFriend("INIT")->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    h.Delay->AddFriend("DELAY_CUARTO_DUMMY_INTRO")->AddTask("DUMMY", "DUMMY", "", Value(), "START");

    if (Item* hero = AddWorldItem("mcWagbert", "WAGBERT_CUARTO_DUMMY")) hero->AddFriend("MOUSE");
    if (Item* blowgun = Carried("mcCerbatana", "CERBATANA", "CERBATANA")) LoadBlowgun(blowgun);
    Carried("mcPiedra", "PIEDRA", "PIEDRA");
    Carried("mcSemilla", "SEMILLA", "SEMILLA");
    if (Item* bundle = AddWorldItem("mcComboSemilla", "COMBO_SEMILLA")) TakeBundle(bundle);
    if (Item* cylinder = AddWorldItem("mcCinturonJineteInv", "CINTURON_JINETE_INV")) TakeCylinder(cylinder);

    if (Friend* down = Arrow("mcFlechaAbajo", "FLECHA_ABAJO_CUARTO_DUMMY", "FRONT")) {
        // The monk room's entry flow changes the scene itself, once this flow has ended.
        Task* t = On(down->AddTask("DELAY_CUARTO_MONJE_INTRO", "DELAY", "", Value("0"), "CAMINAR"), "DELAY_CUARTO_MONJE");
        t->FriendToLunch = "DELAY_CUARTO_MONJE_INTRO";
    }
    ChangeScene(Arrow("mcFlechaArriba", "FLECHA_ARRIBA_CUARTO_DUMMY", "BACK"), "A_CUARTO_HALL", "CUARTO_HALL",
                "mcFlechaAbajo.mcTarget", "BACK");
    ChangeScene(Arrow("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_DUMMY", "RIGHT"), "A_CUARTO_BAÑO", "CUARTO_BAÑO",
                "mcFlechaIzquierda.mcTarget", "RIGHT");
}

}  // namespace wag::rooms
