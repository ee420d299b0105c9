#include "rooms/CuartoPosteriorHyde.h"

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

using flow::AddFlag;
using flow::Arrow;
using flow::ChangeInfo;
using flow::ChangeLook;
using flow::ChangeScene;
using flow::ClipVisible;
using flow::Decide;
using flow::Dummy;
using flow::Gain;
using flow::Lose;
using flow::NoClicks;
using flow::On;
using flow::Orient;
using flow::Play;
using flow::StopAt;
using flow::Visible;
using flow::WalkTo;
using flow::WalkToTarget;

namespace {

const char* const kRoom = "CUARTO_POSTERIOR_HYDE";
const char* const kLab = "CUARTO_HYDE";
const char* const kSpot = "AUX_POSTERIOR_HYDE";
const char* const kRightArrow = "FLECHA_DERECHA_CUARTO_POSTERIOR_HYDE";
const char* const kDoor = "PUERTA_POSTERIOR_HYDE";
const char* const kGuide = "mcGuiaPone";

// A clip of a room that is no item, stopped at a label.
Task* ClipStopAt(Friend* f, const std::string& id, const std::string& parent, const std::string& clip,
                 const std::string& label, int hold = 0) {
    Task* t = f->AddTask(id, "MOVIE", "GOTOANDSTOP", Value(), parent);
    t->MovieName = clip;
    t->Label = label;
    t->EndDelay = hold;
    return t;
}

// The look through the wall: the scene changes to the laboratory and, in the same pass, the
// companion's copy there is hidden, so the laboratory is seen without him. Answers the task
// that the laboratory's own parts hang under; `Back` then returns to this room.
const char* const kToLab = "A_CUARTO_HYDE";
void CutToLab(Friend* f, const std::string& parent) {
    ChangeScene(f, kToLab, parent, kLab, "", "LEFT");
    Visible(f, "OCULTA_PERSONAJE", parent, "CURRENT_CHARACTER", false);
}
Task* Back(Friend* f, const std::string& parent) {
    return ChangeScene(f, "A_CUARTO_POSTERIOR_HYDE", parent, kRoom, "", "LEFT");
}

// The drill makes the hole, in this room's wall and in the laboratory's.
void Drill(Item* spot) {
    Friend* f = spot->AddFriend("TALADRO_INV");
    Dummy(f, "DUMMY", "START");
    AddFlag(f, "HIZO_HUECO", "DUMMY");
    WalkTo(f, "CAMINAR", "DUMMY", "", kGuide, "LEFT");
    ClipVisible(f, "OCULTA_EQUIS_TUBO", "DUMMY", "mcEquisTubo", false);
    Orient(f, "ORIENTA_RIGHT", "CAMINAR", "RIGHT");
    Play(f, "GPLAY_TALADRA", "CAMINAR", "CURRENT_CHARACTER", "Taladra");
    Lose(f, "TALADRO_INV", "CAMINAR");
    Orient(f, "ORIENTA_LEFT", "GPLAY_TALADRA", "LEFT");
    const std::string holed = "FONDO_POSTERIOR_HYDE_GSTOP_CON_AGUJERO";
    ClipStopAt(f, holed, "GPLAY_TALADRA", "mcFondoPosteriorHyde", "ConAgujero", 15);
    CutToLab(f, holed);
    const std::string labHoled = "FONDO_HYDE_GSTOP_CON_AGUJERO";
    ClipStopAt(f, labHoled, kToLab, "mcFondoHyde", "ConAgujero", 20);
    Back(f, labHoled);
}

// The pipe goes through the hole; without one he has nowhere to put it.
void FitPipe(Item* spot) {
    Friend* f = spot->AddFriend("TUBO_HYDE_INV");
    Decide(f, "DECIDE_HIZO_HUECO", "START", {{"HAVE@HIZO_HUECO", "CAMINAR"}, {"ELSE", "ORIENTA_LEFT_SIN_HUECO"}});
    Orient(f, "ORIENTA_LEFT_SIN_HUECO", "", "LEFT", "", 5);
    AddPanel(f, "MSJ_SIN_HUECO", "ORIENTA_LEFT_SIN_HUECO", kRoom, "SIN_HUECO");

    WalkTo(f, "CAMINAR", "", "", kGuide, "LEFT");
    ClipVisible(f, "OCULTA_EQUIS_TUBO", "CAMINAR", "mcEquisTubo", false);
    AddFlag(f, "PUSO_TUBO_HYDE", "CAMINAR");
    StopAt(f, "EMPINA_PERFIL", "CAMINAR", "CURRENT_CHARACTER", "EmpinaPerfil", 10);
    Orient(f, "ORIENTA_LEFT", "EMPINA_PERFIL", "LEFT");
    Lose(f, "TUBO_HYDE_INV", "EMPINA_PERFIL");
    Visible(f, "MUESTRA_TUBO_POSTERIOR_HYDE", "EMPINA_PERFIL", "TUBO_POSTERIOR_HYDE", true)->EndDelay = 15;
    CutToLab(f, "MUESTRA_TUBO_POSTERIOR_HYDE");
    ClipStopAt(f, "FONDO_HYDE_GSTOP_NORMAL", kToLab, "mcFondoHyde", "Normal");
    Visible(f, "MUESTRA_TUBO_HYDE", kToLab, "TUBO_HYDE", true)->EndDelay = 20;
    Back(f, "MUESTRA_TUBO_HYDE");
}

// The antidote runs down the pipe into the laboratory's flask, once the pipe is in and the funnel
// is on the antidote. The three branches cover every case.
void PourAntidote(Item* spot) {
    Friend* f = spot->AddFriend("ANTIDOTO_INV");
    Decide(f, "DECIDE_PUSO_TUBO_HYDE", "START",
           {{"DONTHAVE@PUSO_TUBO_HYDE", "MSJ_ANTES_ALGO"},
            {"DONTHAVE@JUNTO_EMBUDO;HAVE@PUSO_TUBO_HYDE", "MSJ_SE_DERRAMA"},
            {"HAVE@JUNTO_EMBUDO;HAVE@PUSO_TUBO_HYDE", "DUMMY"}});
    AddPanel(f, "MSJ_ANTES_ALGO", "", kRoom, "ANTES_ALGO");
    AddPanel(f, "MSJ_SE_DERRAMA", "", kRoom, "SE_DERRAMA");

    Dummy(f, "DUMMY", "");
    AddFlag(f, "ECHO_ANTIDOTO", "DUMMY");
    Visible(f, "OCULTA_AUX_POSTERIOR_HYDE", "DUMMY", kSpot, false);
    WalkTo(f, "CAMINAR", "DUMMY", "", kGuide, "LEFT");
    Orient(f, "ORIENTA_RIGHT", "CAMINAR", "RIGHT");
    Play(f, "GPLAY_ECHA_ANTIDOTO", "CAMINAR", "CURRENT_CHARACTER", "EchaAntidoto", 10);
    Lose(f, "ANTIDOTO_INV", "CAMINAR");
    CutToLab(f, "GPLAY_ECHA_ANTIDOTO");
    Play(f, "TUBO_HYDE_GPLAY_ECHA_ANTIDOTO", kToLab, "TUBO_HYDE", "EchaAntidoto");
    StopAt(f, "TUBO_HYDE_GSTOP_NORMAL", "TUBO_HYDE_GPLAY_ECHA_ANTIDOTO", "TUBO_HYDE", "Normal");
    const std::string filled = "FRASCO_HYDE_GPLAY_LLENO";
    Play(f, filled, kToLab, "FRASCO_HYDE", "Lleno", 20);
    // The change back runs first in the pass, so the turn is this room's companion's.
    Back(f, filled);
    Orient(f, "ORIENTA_LEFT", filled, "LEFT");
}

// Taken up from the floor: he crouches, and the thing is carried with its label.
void PickUp(Item* item) {
    Friend* f = item->AddFriend("MOUSE");
    WalkToTarget(f, "RIGHT");
    StopAt(f, "AGACHA_PERFIL", "CAMINAR", "CURRENT_CHARACTER", "AgachaPerfil", 10);
    Gain(f, item->ID, "AGACHA_PERFIL");
    ChangeInfo(f, kRoom, item->ID, item->ID, "AGACHA_PERFIL");
    Orient(f, "ORIENTA_RIGHT", "AGACHA_PERFIL", "RIGHT");
}

// The mermaid picture is hung on the carried rod: the bait of the pirate ship's siren.
void MermaidOnRod(Item* rod) {
    Friend* f = rod->AddFriend("SIRENITA");
    Dummy(f, "DUMMY", "START_INV");
    Lose(f, "SIRENITA", "DUMMY");
    ChangeLook(f, "CANA", "Cuadro", "DUMMY");
    AddFlag(f, "CANA_SIRENITA", "DUMMY");
    ChangeInfo(f, kRoom, "CANA", "CANA_SIRENITA", "DUMMY");
}

// The sleeping drug soaks the carried corn; it looks the same.
void DrugOnCorn(Item* corn) {
    Friend* f = corn->AddFriend("SOMNIFERO");
    Dummy(f, "DUMMY", "START_INV");
    Lose(f, "SOMNIFERO", "DUMMY");
    ChangeInfo(f, kRoom, "MAIZ", "MAIZ_SOMNIFERO", "DUMMY");
    AddFlag(f, "MAIZ_SOMNIFERO", "DUMMY");
}

}  // namespace

void SF_CuartoPosteriorHydeTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    // A game begun here carries what the pour needs, the funnel still apart from the antidote.
    Friend* init = h.Init->AddFriend("INIT");
    Dummy(init, "DUMMY", "START");
    for (const char* item : {"ANTIDOTO_INV", "EMBUDO_INV", "TUBO_HYDE_INV", "TALADRO_INV"}) Gain(init, item, "DUMMY");
    // Nothing queues it: every way in is a plain change of scene.
    h.Delay->AddFriend("DELAY_CUARTO_POSTERIOR_HYDE_INTRO")->AddTask("DUMMY", "DUMMY", "", Value(), "START");

    // A click on the companion himself starts nothing.
    if (Item* hero = AddWorldItem("mcLanko", "LANKO_CUARTO_POSTERIOR_HYDE")) hero->AddFriend("MOUSE");
    NoClicks(AddWorldItem("mcTuboPosteriorHyde", "TUBO_POSTERIOR_HYDE"));
    if (Item* spot = NoClicks(AddWorldItem("mcAuxPosteriorHyde", kSpot))) {
        Drill(spot);
        FitPipe(spot);
        PourAntidote(spot);
    }
    if (Item* drill = AddWorldItem("mcTaladroInv", "TALADRO_INV", kRoom, "TALADRO_INV")) drill->AddFriend("MOUSE");
    if (Item* rod = AddWorldItem("mcCana", "CANA")) {
        PickUp(rod);
        MermaidOnRod(rod);
    }
    if (Item* corn = AddWorldItem("mcMaiz", "MAIZ")) {
        PickUp(corn);
        DrugOnCorn(corn);
    }
    NoClicks(AddWorldItem("mcPuertaPosteriorHyde", kDoor));
    if (Friend* up = Arrow("mcFlechaArriba", "FLECHA_ARRIBA_CUARTO_POSTERIOR_HYDE", "BACK"))
        ChangeScene(up, "A_CUARTO_MOMIA", "CAMINAR", "CUARTO_MOMIA", "mcFlechaAbajo.mcTarget", "BACK");
    if (Friend* right = Arrow("mcFlechaDerecha", kRightArrow, "RIGHT"))
        ChangeScene(right, "A_CUARTO_CUADRO", "CAMINAR", "CUARTO_CUADRO", "mcFlechaDerecha.mcTarget", "LEFT");

    // The pipe is fitted in play; the way right opens from the contest-winner room.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoPosteriorHyde"))
        for (const char* name : {"mcTuboPosteriorHyde", "mcFlechaDerecha"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    if (Scene* scene = Main::curScene())
        if (SortRule* rule = scene->AddSortRule("RULE_FLECHA_DERECHA_CUARTO_POSTERIOR_HYDE"))
            for (const char* id : {kRightArrow, kDoor}) rule->AddItem(id);
}

}  // namespace wag::rooms
