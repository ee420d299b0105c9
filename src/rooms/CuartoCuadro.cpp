#include "rooms/CuartoCuadro.h"

#include <string>

#include "platform/Clip.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRules.h"

namespace wag::rooms {

namespace {

const char* const kRoom = "CUARTO_CUADRO";
const char* const kWall = "PARED_GIRA_CUADRO2";
const char* const kRightArrow = "FLECHA_DERECHA_CUARTO_CUADRO";
const char* const kDoor = "PUERTA_CUADRO";

Task* On(Task* t, const std::string& item, const std::string& label = "") {
    t->ItemName = item;
    t->Label = label;
    return t;
}

Task* Inventory(Friend* f, const std::string& id, const std::string& parent, const std::string& action,
                const std::string& item) {
    return On(f->AddTask(id, "INVENTORY", "ITEM", Value(action), parent), item);
}

// The test start: the companion at his start guide with the three things of the pumpkin fight.
void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    f->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    Task* move = On(f->AddTask("MUEVE_LANKO_INICIO", "MOVE", "ITEM", Value(), "DUMMY"), "CURRENT_CHARACTER");
    move->TargetMovieName = "mcGuiaInicioCuadro";
    move->MoveMode = "DIRECT";
    for (const char* item : {"CUERVO_INV", "MIEL_INV_CALABAZA", "SALVAVIDAS_INV_CALABAZA"})
        Inventory(f, std::string("GANA_") + item, "DUMMY", "ADD", item);
}

// Straightening the painting turns the wall, which carries the companion off into the pumpkin
// room; that room's entry flow places and shows him there.
void StraightenPainting(Item* spot) {
    Friend* f = spot->AddFriend("MOUSE");
    Task* walk = f->AddTask("CAMINAR", "WALK", "MOVIE", Value(), "START");
    walk->MovieName = "mcGuiaMueveCuadro";
    walk->Position = "BACK";
    Task* straighten = On(f->AddTask("PARED_GIRA_CUADRO2_GPLAY_ACOMODA_CUADRO", "ITEM", "GOTOANDPLAY", Value(), "CAMINAR"),
                          kWall, "AcomodaCuadro");
    straighten->CompletionMode = "WAIT";
    // The wall clip draws him at the painting while it plays.
    On(f->AddTask("OCULTA_LANKO", "ITEM", "VISIBLE", Value(false), "CAMINAR"), "CURRENT_CHARACTER");
    Task* turn = On(f->AddTask("PARED_GIRA_CUADRO2_GPLAY_GIRA", "ITEM", "GOTOANDPLAY", Value(),
                               "PARED_GIRA_CUADRO2_GPLAY_ACOMODA_CUADRO"),
                    kWall, "Gira");
    turn->CompletionMode = "WAIT";
    On(f->AddTask("PARED_GIRA_CUADRO2_GSTOP_PARED_NUEVA", "ITEM", "GOTOANDSTOP", Value(), "PARED_GIRA_CUADRO2_GPLAY_GIRA"),
       kWall, "ParedNueva")
        ->EndDelay = 25;
    const std::string turned = "ADD_MOVIO_CUADRO";
    f->AddTask(turned, "ACTION", "ADD", Value("MOVIO_CUADRO"), "PARED_GIRA_CUADRO2_GSTOP_PARED_NUEVA");
    // The dog's icon switched play back to him; on the pumpkin side both heroes are together.
    Inventory(f, "PIERDE_WAGBERT_INV", turned, "DROP", "WAGBERT_INV");
    Task* go = On(f->AddTask("DELAY_CUARTO_CALABAZA_INTRO", "DELAY", "", Value("0"), turned), "DELAY_CUARTO_CALABAZA");
    go->FriendToLunch = "DELAY_CUARTO_CALABAZA_INTRO";
}

Item* Still(const std::string& clip, const std::string& id) {
    Item* item = Main::AddItem(clip, id, "W", std::string(""));
    if (item) item->RemoveMouseEvents();
    return item;
}

}  // namespace

void SF_CuartoCuadroTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    StartFlow(h.Init);
    // Nothing queues it: every way in is a plain change of scene.
    h.Delay->AddFriend("DELAY_CUARTO_CUADRO_INTRO")->AddTask("DUMMY", "DUMMY", "", Value(), "START");

    // A click on the companion himself starts nothing.
    if (Item* hero = AddWorldItem("mcLanko", "LANKO_CUARTO_CUADRO")) hero->AddFriend("MOUSE");
    if (Item* spot = Main::AddItem("mcAuxCuadro", "AUX_CUADRO", "W", std::string(""))) StraightenPainting(spot);
    Still("mcParedGiraCuadro2", kWall);
    Still("mcPuertaCuadro", kDoor);
    if (Item* arrow = Main::AddItem("mcFlechaDerecha", kRightArrow, "W", std::string(""))) {
        Friend* f = arrow->AddFriend("MOUSE");
        f->AddTask("CAMINAR", "WALK", "TARGET", Value(), "START")->Position = "RIGHT";
        Task* t = f->AddTask("A_CUARTO_POSTERIOR_HYDE", "SCENE", "CHANGE", Value("CUARTO_POSTERIOR_HYDE"), "CAMINAR");
        t->MovieName = "mcFlechaDerecha.mcTarget";
        t->Position = "LEFT";
        t->FadeTransition = false;
    }

    // The room stays shut until the contest-winner room's scene opens it.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoCuadro"))
        for (const char* name : {"mcAuxCuadro", "mcFlechaDerecha"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    if (Scene* scene = Main::curScene())
        if (SortRule* rule = scene->AddSortRule("RULE_FLECHA_DERECHA_CUARTO_CUADRO"))
            for (const char* id : {kRightArrow, kDoor}) rule->AddItem(id);
}

}  // namespace wag::rooms
