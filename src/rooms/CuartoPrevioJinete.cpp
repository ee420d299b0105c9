#include "rooms/CuartoPrevioJinete.h"

#include <string>
#include <vector>

#include "rooms/RoomFrame.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::rooms {

namespace {

const char* const kRoom = "CUARTO_PREVIO_JINETE";

Task* On(Task* t, const std::string& item, const std::string& label = "") {
    t->ItemName = item;
    t->Label = label;
    return t;
}

// The walk to the flow's target, ending turned to `facing`; for an arrow the engine puts the
// companion there at once.
Task* WalkToTarget(Friend* flow, const std::string& facing) {
    Task* t = flow->AddTask("CAMINAR", "WALK", "TARGET", Value(), "START");
    t->Position = facing;
    return t;
}

Task* Gain(Friend* flow, const std::string& item, const std::string& parent) {
    return On(flow->AddTask("GANA_" + item, "INVENTORY", "ITEM", Value("ADD"), parent), item);
}

// The fishbowl is itself the inventory item; it has a label only once it is carried.
void TakeFishbowl(Item* bowl) {
    Friend* f = bowl->AddFriend("MOUSE");
    WalkToTarget(f, "RIGHT");
    Task* crouch = On(f->AddTask("AGACHA_PERFIL", "ITEM", "GOTOANDSTOP", Value(), "CAMINAR"), "CURRENT_CHARACTER",
                      "AgachaPerfil");
    crouch->EndDelay = 10;
    Gain(f, "PESCERA", "AGACHA_PERFIL");
    const std::vector<std::string>& texts = Texts(kRoom, "PESCERA");
    Task* info = On(f->AddTask("CAMBIA_INFO_PESCERA", "ITEM", "CHANGE_INFO", Value(texts[0]), "AGACHA_PERFIL"),
                    "PESCERA");
    for (size_t i = 1; i < texts.size(); ++i) info->AddMessage(texts[i]);
    f->AddTask("ORIENTA_RIGHT", "ORIENT", "", Value("RIGHT"), "AGACHA_PERFIL");
}

Friend* Arrow(const std::string& clip, const std::string& id, const std::string& facing) {
    Item* arrow = AddWorldItem(clip, id);
    if (!arrow) return nullptr;
    Friend* f = arrow->AddFriend("MOUSE");
    WalkToTarget(f, facing);
    return f;
}

// A plain change of scene, the companion at `at` in the next room; no fade.
Task* ChangeScene(Friend* f, const std::string& id, const std::string& scene, const std::string& at,
                  const std::string& facing) {
    Task* t = f->AddTask(id, "SCENE", "CHANGE", Value(scene), "CAMINAR");
    t->MovieName = at;
    t->Position = facing;
    t->FadeTransition = false;
    return t;
}

// Queues the flow `flow` of the holder `holder` once the current flow has ended.
void DelayTo(Friend* f, const std::string& holder, const std::string& flow, const std::string& parent) {
    Task* t = On(f->AddTask(flow, "DELAY", "", Value("0"), parent), holder);
    t->FriendToLunch = flow;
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
        DelayTo(right, "DELAY_CUARTO_JINETE", "DELAY_CUARTO_JINETE_INTRO", "CAMINAR");
    if (Friend* down = Arrow("mcFlechaAbajo", "FLECHA_ABAJO_CUARTO_PREVIO_JINETE", "FRONT"))
        ChangeScene(down, "A_CUARTO_NEGOCIOS", "CUARTO_NEGOCIOS", "mcFlechaIzquierda.mcTarget", "RIGHT");
    if (Friend* left = Arrow("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_PREVIO_JINETE", "LEFT")) {
        ChangeScene(left, "A_CUARTO_BOTELLA", "CUARTO_BOTELLA", "mcFlechaArriba.mcTarget", "FRONT");
        DelayTo(left, "DELAY_CUARTO_BOTELLA", "DELAY_CUARTO_BOTELLA_INTRO", "A_CUARTO_BOTELLA");
    }
}

}  // namespace wag::rooms
