#include "rooms/CuartoCuadro.h"

#include <string>

#include "platform/Clip.h"
#include "rooms/FlowTasks.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRules.h"

namespace wag::rooms {

using flow::Arrow;
using flow::ChangeScene;
using flow::Dummy;
using flow::Gain;
using flow::Lose;
using flow::Move;
using flow::NoClicks;
using flow::On;
using flow::Play;
using flow::StopAt;
using flow::Visible;
using flow::WalkTo;

namespace {

const char* const kRoom = "CUARTO_CUADRO";
const char* const kWall = "PARED_GIRA_CUADRO2";
const char* const kRightArrow = "FLECHA_DERECHA_CUARTO_CUADRO";
const char* const kDoor = "PUERTA_CUADRO";

// The test start: the companion at his start guide with the three things of the pumpkin fight.
void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    Dummy(f, "DUMMY", "START");
    Move(f, "MUEVE_LANKO_INICIO", "DUMMY", "CURRENT_CHARACTER", "mcGuiaInicioCuadro");
    for (const char* item : {"CUERVO_INV", "MIEL_INV_CALABAZA", "SALVAVIDAS_INV_CALABAZA"}) Gain(f, item, "DUMMY");
}

// Straightening the painting turns the wall, which carries the companion off into the pumpkin
// room; that room's entry flow places and shows him there.
void StraightenPainting(Item* spot) {
    Friend* f = spot->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaMueveCuadro", "BACK");
    Play(f, "PARED_GIRA_CUADRO2_GPLAY_ACOMODA_CUADRO", "CAMINAR", kWall, "AcomodaCuadro");
    // The wall clip draws him at the painting while it plays.
    Visible(f, "OCULTA_LANKO", "CAMINAR", "CURRENT_CHARACTER", false);
    Play(f, "PARED_GIRA_CUADRO2_GPLAY_GIRA", "PARED_GIRA_CUADRO2_GPLAY_ACOMODA_CUADRO", kWall, "Gira");
    StopAt(f, "PARED_GIRA_CUADRO2_GSTOP_PARED_NUEVA", "PARED_GIRA_CUADRO2_GPLAY_GIRA", kWall, "ParedNueva", 25);
    const std::string turned = "ADD_MOVIO_CUADRO";
    f->AddTask(turned, "ACTION", "ADD", Value("MOVIO_CUADRO"), "PARED_GIRA_CUADRO2_GSTOP_PARED_NUEVA");
    // The dog's icon switched play back to him; on the pumpkin side both heroes are together.
    Lose(f, "WAGBERT_INV", turned);
    Task* go = On(f->AddTask("DELAY_CUARTO_CALABAZA_INTRO", "DELAY", "", Value("0"), turned), "DELAY_CUARTO_CALABAZA");
    go->FriendToLunch = "DELAY_CUARTO_CALABAZA_INTRO";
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
    NoClicks(AddWorldItem("mcParedGiraCuadro2", kWall));
    NoClicks(AddWorldItem("mcPuertaCuadro", kDoor));
    if (Friend* f = Arrow("mcFlechaDerecha", kRightArrow, "RIGHT"))
        ChangeScene(f, "A_CUARTO_POSTERIOR_HYDE", "CAMINAR", "CUARTO_POSTERIOR_HYDE", "mcFlechaDerecha.mcTarget", "LEFT");

    // The room stays shut until the contest-winner room's scene opens it.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoCuadro"))
        for (const char* name : {"mcAuxCuadro", "mcFlechaDerecha"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    if (Scene* scene = Main::curScene())
        if (SortRule* rule = scene->AddSortRule("RULE_FLECHA_DERECHA_CUARTO_CUADRO"))
            for (const char* id : {kRightArrow, kDoor}) rule->AddItem(id);
}

}  // namespace wag::rooms
