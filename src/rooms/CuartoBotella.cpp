#include "rooms/CuartoBotella.h"

#include <string>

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
using flow::ChangeInfo;
using flow::ChangeLook;
using flow::ChangeScene;
using flow::DropFlag;
using flow::Dummy;
using flow::Gain;
using flow::ItemSwitch;
using flow::Lose;
using flow::NoClicks;
using flow::On;
using flow::Orient;
using flow::Play;
using flow::Queue;
using flow::StopAt;
using flow::Visible;
using flow::WalkTo;
using flow::WalkToTarget;

namespace {

const char* const kRoom = "CUARTO_BOTELLA";
const char* const kDelay = "DELAY_CUARTO_BOTELLA";
const char* const kCarpet = "ALFOMBRA_BOTELLA";
const char* const kBottle = "BOTELLA_BARCO";
const char* const kTable = "MESA_BOTELLA";
const char* const kBalloon = "GLOBO_PIRATA";

// A thing taken from the room: the companion walks to it, reaches or crouches, and carries it.
void PickUp(Item* item, const std::string& facing, const std::string& pose) {
    Friend* f = item->AddFriend("MOUSE");
    WalkToTarget(f, facing);
    StopAt(f, "POSE", "CAMINAR", "CURRENT_CHARACTER", pose, 10);
    Gain(f, item->ID, "POSE");
    ChangeInfo(f, kRoom, item->ID, item->ID, "POSE");
    Orient(f, "ORIENTA_" + facing, "POSE", facing);
}

// The match struck on the matchbox, once: the box is used up by it.
void StrikeMatch(Item* box) {
    Friend* f = box->AddFriend("FOSFORO");
    Task* decide = f->AddTask("DECIDE_PRENDIO_FOSFORO", "DECIDE", "", Value(), "START_INV");
    decide->AddCondition("HAVE@PRENDIO_FOSFORO", "NADA");
    decide->AddCondition("ELSE", "DUMMY");
    Dummy(f, "DUMMY", "");
    ChangeLook(f, "FOSFORO", "Prendido", "DUMMY");
    AddFlag(f, "PRENDIO_FOSFORO", "DUMMY");
    ChangeInfo(f, kRoom, "FOSFORO", "FOSFORO_PRENDIDO", "DUMMY");
    Lose(f, "CAJA_FOSFORO", "DUMMY");
}

// Helium fills the balloon, but only once the mummy that keeps it is beaten.
void FillBalloon(Item* balloon) {
    Friend* f = balloon->AddFriend("HELIO");
    Task* decide = f->AddTask("DECIDE_DERROTO_MOMIA", "DECIDE", "", Value(), "START_INV");
    decide->AddCondition("DONTHAVE@DERROTO_MOMIA", "NADA");
    decide->AddCondition("ELSE", "DUMMY");
    Dummy(f, "DUMMY", "");
    Lose(f, "HELIO", "DUMMY");
    ChangeLook(f, kBalloon, "Inflado", "DUMMY");
    AddFlag(f, "INFLO_GLOBO", "DUMMY");
    ChangeInfo(f, kRoom, kBalloon, "GLOBO_INFLADO", "DUMMY");
}

// The drugged corn goes into the filled balloon: the bait for the pirate's crow.
void BaitBalloon(Item* balloon) {
    Friend* f = balloon->AddFriend("MAIZ");
    Task* decide = f->AddTask("DECIDE_MAIZ", "DECIDE", "", Value(), "START_INV");
    decide->AddCondition("DONTHAVE@MAIZ_SOMNIFERO", "MSJ_MAIZ_SIN_SOMNIFERO");
    decide->AddCondition("DONTHAVE@INFLO_GLOBO", "MSJ_GLOBO_DESINFLADO");
    decide->AddCondition("ELSE", "DUMMY");
    AddPanel(f, "MSJ_MAIZ_SIN_SOMNIFERO", "", kRoom, "MAIZ_SIN_SOMNIFERO");
    AddPanel(f, "MSJ_GLOBO_DESINFLADO", "", kRoom, "GLOBO_DESINFLADO");
    Dummy(f, "DUMMY", "");
    Lose(f, "MAIZ", "DUMMY");
    ChangeInfo(f, kRoom, kBalloon, "GLOBO_MAIZ", "DUMMY");
    ChangeLook(f, kBalloon, "Maiz", "DUMMY");
    AddFlag(f, "GLOBO_MAIZ", "DUMMY");
}

// On the carpet and into the bottle: the bottle is drawn over him while he shrinks into it.
void IntoTheBottle(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_BOTELLA_ALFOMBRA");
    Dummy(f, "DUMMY", "START");
    On(f->AddTask("LIBERA_BASE_ALFOMBRA", "ITEM", "FREE_BASE", Value(), "DUMMY"), kCarpet);
    WalkTo(f, "CAMINAR", "DUMMY", "", "mcGuiaAlfombra", "RIGHT");
    On(f->AddTask("BLOQUEA_BASE_ALFOMBRA", "ITEM", "BLOCK_BASE", Value(), "CAMINAR"), kCarpet);
    ItemSwitch(f, "BOTELLA_SIEMPRE_ADELANTE", "CAMINAR", kBottle, "ALWAYS_FORWARD", true);
    On(f->AddTask("BOTELLA_AL_FRENTE", "ITEM", "BRING_FORWARD", Value(), "CAMINAR"), kBottle);
    Play(f, "GPLAY_ENTRA_BOTELLA", "CAMINAR", "CURRENT_CHARACTER", "EntraBotella");
    ItemSwitch(f, "BOTELLA_NO_SIEMPRE_ADELANTE", "GPLAY_ENTRA_BOTELLA", kBottle, "ALWAYS_FORWARD", false);
    Visible(f, "OCULTA_PERSONAJE", "GPLAY_ENTRA_BOTELLA", "CURRENT_CHARACTER", false);
    Queue(f, "DELAY_CUARTO_PIRATA_INTRO", "OCULTA_PERSONAJE", "DELAY_CUARTO_PIRATA", "DELAY_CUARTO_PIRATA_INTRO");
}

// Back from the ship: this scene's copy of him arrives invisible and fades in at the start point.
void OutOfTheBottle(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_BOTELLA_REGRESA");
    Dummy(f, "DUMMY", "START");
    ChangeScene(f, "A_CUARTO_BOTELLA", "DUMMY", kRoom, "mcGuiaInicio", "FRONT");
    Task* fade = On(f->AddTask("APARECE_PERSONAJE", "ITEM", "ALPHA", Value(100), "DUMMY"), "CURRENT_CHARACTER");
    fade->AlphaMode = "TWEEN";
    fade->AlphaFrom = 0;
    fade->AlphaTo = 100;
    fade->Duration = 10;
    AddFlag(f, "ACTIVA_CHECKZONE_ALFOMBRA", "DUMMY");
}

// Leaving the room also switches the carpet's zone off.
Friend* Arrow(const std::string& clip, const std::string& id, const std::string& facing) {
    Friend* f = flow::Arrow(clip, id, facing);
    if (f) AddFlag(f, "DESACTIVA_CHECKZONE_ALFOMBRA", "CAMINAR");
    return f;
}

}  // namespace

void SF_CuartoBotellaTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    // A game begun here hands out nothing, and arriving needs nothing done.
    Friend* init = h.Init->AddFriend("INIT");
    Dummy(init, "DUMMY", "START");
    Queue(init, "DELAY_CUARTO_BOTELLA_INTRO", "DUMMY", kDelay, "DELAY_CUARTO_BOTELLA_INTRO");
    h.Delay->AddFriend("DELAY_CUARTO_BOTELLA_INTRO")->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    IntoTheBottle(h.Delay);
    OutOfTheBottle(h.Delay);
    // Nothing launches it; it is kept for the flag it drops.
    Friend* leave = h.Delay->AddFriend("DELAY_CUARTO_BOTELLA_SALE");
    Dummy(leave, "DUMMY", "START");
    DropFlag(leave, "DESACTIVA_CHECKZONE_ALFOMBRA", "DUMMY");

    // A click on the companion himself starts nothing.
    if (Item* hero = AddWorldItem("mcLanko", "LANKO_CUARTO_BOTELLA")) hero->AddFriend("MOUSE");
    NoClicks(AddWorldItem("mcMesaBotella", kTable));
    if (Item* bottle = NoClicks(AddWorldItem("mcBotellaBarco", kBottle))) bottle->ItemTable = kTable;
    if (Item* pipe = AddWorldItem("mcTuboHydeInv", "TUBO_HYDE_INV")) PickUp(pipe, "LEFT", "EstiraManoPerfil");
    if (Item* hook = AddWorldItem("mcGancho", "GANCHO")) PickUp(hook, "BACK", "AgachaEspalda");
    if (Item* box = AddWorldItem("mcCajaFosforo", "CAJA_FOSFORO")) {
        PickUp(box, "LEFT", "AgachaPerfil");
        StrikeMatch(box);
    }
    if (Item* balloon = AddWorldItem("mcGloboPirata", kBalloon)) {
        PickUp(balloon, "RIGHT", "AgachaPerfil");
        FillBalloon(balloon);
        BaitBalloon(balloon);
    }
    for (const auto& [clip, id] : {std::pair{"mcAlfombraBotella", kCarpet}, {"mcFlechaAlfombra", "FLECHA_ALFOMBRA"}}) {
        Item* carpet = AddWorldItem(clip, id);
        if (!carpet) continue;
        if (carpet->ID == kCarpet) carpet->AlwaysBackward = true;
        Queue(carpet->AddFriend("MOUSE"), "DELAY_CUARTO_BOTELLA_ALFOMBRA", "START", kDelay, "DELAY_CUARTO_BOTELLA_ALFOMBRA");
    }

    if (Friend* up = Arrow("mcFlechaArriba", "FLECHA_ARRIBA_CUARTO_BOTELLA", "BACK")) {
        ChangeScene(up, "A_CUARTO_PREVIO_JINETE", "CAMINAR", "CUARTO_PREVIO_JINETE", "mcFlechaIzquierda.mcTarget",
                    "RIGHT");
    }
    // The laboratory's entry flow changes the scene itself.
    if (Friend* right = Arrow("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_BOTELLA", "RIGHT"))
        Queue(right, "DELAY_CUARTO_HYDE_INTRO", "CAMINAR", "DELAY_CUARTO_HYDE", "DELAY_CUARTO_HYDE_INTRO");

    if (Scene* scene = Main::curScene())
        if (SortRule* rule = scene->AddSortRule("RULE_BOTELLA_BARCO"))
            for (const char* id : {kBottle, kTable}) rule->AddItem(id);
}

}  // namespace wag::rooms
