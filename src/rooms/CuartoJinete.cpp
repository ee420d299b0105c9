/*
 * Runs the rider's room: an ambush that ends in a win, or in a capture and a restart, depending on
 * what the player has readied. InitTasks hangs the flows on the room's init and delay holders and
 * on its items. A flow is a chain of tasks linked by the ID of a parent; a task with an empty
 * parent here waits for a Decide to name it. Control goes from Entry to Ambush and, on a loss, on
 * through Catch to Restart. The flows talk through flags: PutOnGoggles and ReadyBelt raise theirs,
 * Ambush reads them to choose the end, and Restart drops them.
 */
#include "rooms/CuartoJinete.h"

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
using flow::ChangeInfo;
using flow::ChangeScene;
using flow::Decide;
using flow::DropFlag;
using flow::Dummy;
using flow::Face;
using flow::Gain;
using flow::InputDisabled;
using flow::InputEnabled;
using flow::Lose;
using flow::Luncher;
using flow::Move;
using flow::NoClicks;
using flow::On;
using flow::Orient;
using flow::Play;
using flow::Queue;
using flow::Screen;
using flow::Sound;
using flow::StopAt;
using flow::Visible;
using flow::WalkTo;
using flow::WalkToTarget;

namespace {

const char* const kRoom = "CUARTO_JINETE";
// The holder item of the entry, ambush, capture and restart flows. Queue and FriendToLunch find a
// flow by this ID plus the name given to AddFriend, so the two spellings must agree.
const char* const kDelay = "DELAY_CUARTO_JINETE";
const char* const kHero = "CURRENT_CHARACTER";
const char* const kRider = "JINETE_CUARTO_JINETE";
// The rider goes by two names: WalkTo takes this clip name, while Play, Move, StopAt and Orient
// take the item ID in kRider.
const char* const kRiderClip = "mcJinete";
const char* const kArrow = "FLECHA_IZQUIERDA_CUARTO_JINETE";

// A line of the rider, in his own balloon.
Task* RiderSays(Friend* f, const std::string& id, const std::string& key, const std::string& parent, int hold = 0) {
    Task* t = AddPanel(f, id, parent, kRoom, key);
    // Naming the rider's item gives him the panel; the comment on his defeat further down leaves
    // this unset.
    t->ItemName = kRider;
    t->EndDelay = hold;
    return t;
}

// The entry from the ante-room: the ambush runs on its own beside the player, until the rider is beaten.
void Entry(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_JINETE_INTRO");
    Dummy(f, "DUMMY", "START");
    ChangeScene(f, "A_CUARTO_JINETE", "DUMMY", kRoom, "", "RIGHT");
    // NADA is the ID of no task in this flow, so once the rider is beaten the branch simply ends
    // and the player just walks in. EMBOSCADA has no parent of its own and runs only when this
    // test picks it.
    Decide(f, "DECIDE_DERROTO_JINETE", "DUMMY", {{"HAVE@DERROTO_JINETE", "NADA"}, {"ELSE", "EMBOSCADA"}});
    On(f->AddTask("EMBOSCADA", "FREE_FLOW", "START", Value(), ""), kDelay)->FriendToLunch = "DELAY_CUARTO_JINETE_ENTRA";
}

// The ambush: the door shuts, the candle goes out and the rider comes through the dark; where he
// stops, what the companion readied decides the end.
void Ambush(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_JINETE_ENTRA");
    Dummy(f, "DUMMY", "START");
    Sound(f, "START_CARTOON_SORPRESA", "DUMMY", "cartoon_sorpresa");
    Face(f, "EXPRESION_ASUSTADO", "DUMMY", "", "Asustado");
    // The opening positions hang together on DUMMY. The rider is put at his start with the candle
    // lit here as well as in Restart, so the ambush does not depend on how the room was left.
    Move(f, "MUEVE_JINETE_GUIA_INICIO_JINETE", "DUMMY", kRider, "mcGuiaInicioJinete");
    Play(f, "JINETE_GPLAY_CON_VELA", "DUMMY", kRider, "ConVela");
    Orient(f, "ORIENTA_RIGHT", "DUMMY", "RIGHT");
    Move(f, "MUEVE_LANKO_GUIA_INICIO_LANKO", "DUMMY", kHero, "mcGuiaInicioLanko");
    // The bar has to stay in use from here on: the night-vision branch of PutOnGoggles and the
    // whole of ReadyBelt need APAGO_LUZ_JINETE, which is raised only later in this flow. Hence the
    // inventory option, which the second lock below does not pass.
    InputDisabled(f, "MOUSE_DISABLED", "DUMMY", {.inventory = false}, 15);

    Play(f, "PUERTA_JINETE_GPLAY_CIERRA", "MOUSE_DISABLED", "PUERTA_JINETE", "Cierra", 30);
    RiderSays(f, "PANEL_AHORA_ME_VES", "AHORA_ME_VES", "PUERTA_JINETE_GPLAY_CIERRA");
    Play(f, "JINETE_GPLAY_APAGA_VELA", "PANEL_AHORA_ME_VES", kRider, "ApagaVela");

    const std::string out = "JINETE_GPLAY_APAGA_VELA";
    // Goggles put on before the candle goes out have only raised their flag, so the green light is
    // turned on here. Without them the dark overlay comes up, and PutOnGoggles can still swap it
    // for the green one while the rider walks.
    Decide(f, "DECIDE_PUSO_LENTES_JINETE", out,
           {{"HAVE@PUSO_LENTES_JINETE", "LUZ_VERDE_GSTOP_LUZ_VERDE"}, {"ELSE", "SIN_LUZ_GSTOP_SIN_LUZ"}});
    StopAt(f, "LUZ_VERDE_GSTOP_LUZ_VERDE", "", "LUZ_VERDE", "LuzVerde");
    StopAt(f, "SIN_LUZ_GSTOP_SIN_LUZ", "", "SIN_LUZ", "SinLuz");
    // Opens the window for the belt: ReadyBelt does nothing until this flag is up.
    AddFlag(f, "APAGO_LUZ_JINETE", out);
    RiderSays(f, "PANEL_AHORA_NO_ME_VES", "AHORA_NO_ME_VES", out, 10);

    Play(f, "JINETE_GPLAY_DEJA_VELA", "PANEL_AHORA_NO_ME_VES", kRider, "DejaVela");
    StopAt(f, "CHIMENEA_GSTOP_CON_VELA", "JINETE_GPLAY_DEJA_VELA", "CHIMENEA", "ConVela");
    // The two legs of this walk, with the line and the candle set down before them, are the time
    // the player has to get ready.
    WalkTo(f, "CAMINA_JINETE_GUIA_CAMINA1", "JINETE_GPLAY_DEJA_VELA", kRiderClip, "mcGuiaCamina1", "LEFT");
    WalkTo(f, "CAMINA_JINETE_GUIA_CAMINA2", "CAMINA_JINETE_GUIA_CAMINA1", kRiderClip, "mcGuiaCamina2", "LEFT");

    const std::string there = "CAMINA_JINETE_GUIA_CAMINA2";
    // Input is locked at the same point where the verdict is read, so the player's time ends here.
    InputDisabled(f, "MOUSE_DISABLED_2", there, {});
    // The case that needs both flags stands first, because with both set the belt-only case would
    // hold too. Belt and goggles give GANA; the belt alone gives loss 2; goggles alone, or
    // neither, fall to ELSE and give loss 1.
    Decide(f, "DECIDE_PUSO_CINTURON_JINETE", there,
           {{"HAVE@PUSO_CINTURON_JINETE;HAVE@PUSO_LENTES_JINETE", "GANA"},
            {"HAVE@PUSO_CINTURON_JINETE", "ADD_PIERDE_JINETE_2"},
            {"ELSE", "ADD_PIERDE_JINETE_1"}});
    AddFlag(f, "PIERDE_JINETE_2", "");
    // Queued on the flag's own task, so that the loss is already on record when Restart picks its
    // screen. Both losses lead to the same capture flow; only the task IDs differ, as they must
    // within one flow.
    Queue(f, "DELAY_CUARTO_JINETE_ATRAPA", "ADD_PIERDE_JINETE_2", kDelay, "DELAY_CUARTO_JINETE_ATRAPA");
    AddFlag(f, "PIERDE_JINETE_1", "");
    Queue(f, "DELAY_CUARTO_JINETE_ATRAPA_2", "ADD_PIERDE_JINETE_1", kDelay, "DELAY_CUARTO_JINETE_ATRAPA");

    // The win: the belt thrown to him, he puts it on and is gone; the door opens.
    Luncher(f, "GANA", "");
    Play(f, "LANKO_GPLAY_TIRA_CINTURON", "GANA", kHero, "TiraCinturon");
    Orient(f, "ORIENTA_RIGHT_2", "LANKO_GPLAY_TIRA_CINTURON", "RIGHT");
    // The rider sets off seven frames after the throw begins, not after it ends, so the two
    // movements overlap.
    Dummy(f, "DUMMY_7", "GANA", 7);
    WalkTo(f, "CAMINA_JINETE_GUIA_PONE_CINTURON", "DUMMY_7", kRiderClip, "mcGuiaPoneCinturon", "LEFT");
    Play(f, "JINETE_GPLAY_CON_CINTURON", "CAMINA_JINETE_GUIA_PONE_CINTURON", kRider, "ConCinturon", 20);

    const std::string belted = "JINETE_GPLAY_CON_CINTURON";
    // The goggles' effect ends as a pair: the flag drops and the green overlay goes back to
    // Normal. The door waits for the overlay.
    DropFlag(f, "PUSO_LENTES_JINETE", belted);
    StopAt(f, "LUZ_VERDE_GSTOP_NORMAL", belted, "LUZ_VERDE", "Normal", 15);
    Play(f, "PUERTA_JINETE_GPLAY_ABRE", "LUZ_VERDE_GSTOP_NORMAL", "PUERTA_JINETE", "Abre", 15);
    AddPanel(f, "COMENTA_DERROTO_JINETE", "PUERTA_JINETE_GPLAY_ABRE", kRoom, "DERROTO_JINETE")->DeltaY = -20;

    const std::string said = "COMENTA_DERROTO_JINETE";
    AddFlag(f, "DERROTO_JINETE", said);
    DropFlag(f, "APAGO_LUZ_JINETE", said);
    // The fade runs from 100 down to 0 and the rider is hidden only when it is over; hiding him on
    // the same parent would cut it short.
    Task* fade = On(f->AddTask("JINETE_ALPHA", "ITEM", "ALPHA", Value(0), said), kRider);
    fade->AlphaMode = "TWEEN";
    fade->AlphaFrom = 100;
    fade->AlphaTo = 0;
    fade->Duration = 10;
    Visible(f, "OCULTA_JINETE", "JINETE_ALPHA", kRider, false);

    // The way out was hidden by InitTasks and appears before input returns, so the player gets
    // control back with an exit in place.
    Visible(f, "MUESTRA_FLECHA", "OCULTA_JINETE", kArrow, true);
    InputEnabled(f, "MOUSE_ENABLED", "MUESTRA_FLECHA");
    Lose(f, "LENTES_JINETE", "MOUSE_ENABLED");
    f->AddTask("QUITA_EVENTOS_JINETE", "REMOVE_EVENTS", "", Value(kRider), "MUESTRA_FLECHA");
    Dummy(f, "DUMMY_ANUNCIO", "QUITA_EVENTOS_JINETE");
    f->AddTask("REQUEST_AD", "REQUEST_AD", "", Value(), "DUMMY_ANUNCIO");
    // The advert is shown only if the request has left ADS_RETURNED set; otherwise the flow ends
    // here, with the room already playable.
    Decide(f, "DECIDE_ADS_RETURNED", "REQUEST_AD", {{"HAVE@ADS_RETURNED", "MUESTRA_ANUNCIO"}, {"ELSE", "NADA"}});
    f->AddTask("MUESTRA_ANUNCIO", "SHOW_AD", "", Value(), "");
}

// The rider reaches the companion: the room is lit for the scene, then the restart.
void Catch(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_JINETE_ATRAPA");
    WalkTo(f, "CAMINA_JINETE_GUIA_ATRAPA_LANKO", "START", kRiderClip, "mcGuiaAtrapaLanko", "LEFT");
    Play(f, "JINETE_GPLAY_ATRAPA", "CAMINA_JINETE_GUIA_ATRAPA_LANKO", kRider, "Atrapa");

    const std::string caught = "JINETE_GPLAY_ATRAPA";
    StopAt(f, "SIN_LUZ_GSTOP_NORMAL", caught, "SIN_LUZ", "Normal");
    // The overlays and the belt depend on how the player lost. After loss 2 the belt is shown
    // lying in the lit room; after loss 1 it was not laid out and stays hidden.
    Decide(f, "DECIDE_PUSO_CINTURON_JINETE", "SIN_LUZ_GSTOP_NORMAL",
           {{"HAVE@PUSO_CINTURON_JINETE", "MUESTRA_CINTURON_JINETE"}, {"ELSE", "NADA"}});
    Visible(f, "MUESTRA_CINTURON_JINETE", "", "CINTURON_JINETE", true);
    // The green light is taken off only if it was on, which is the case when the player lost with
    // goggles but no belt.
    Decide(f, "DECIDE_PUSO_LENTES_JINETE", "SIN_LUZ_GSTOP_NORMAL",
           {{"HAVE@PUSO_LENTES_JINETE", "LUZ_VERDE_GSTOP_NORMAL"}, {"ELSE", "NADA"}});
    StopAt(f, "LUZ_VERDE_GSTOP_NORMAL", "", "LUZ_VERDE", "Normal");
    Play(f, "JINETE_GPLAY_ATRAPA2", caught, kRider, "Atrapa2", 20);
    Visible(f, "OCULTA_LANKO", caught, kHero, false);
    // Waits for the second capture animation and its hold of 20, so that the room is not reset
    // while the scene is still playing.
    Queue(f, "DELAY_CUARTO_JINETE_PIERDE", "JINETE_GPLAY_ATRAPA2", kDelay, "DELAY_CUARTO_JINETE_PIERDE");
}

// Lost: the lose screen of the case, the companion back in the ante-room and the room as it was
// before the ambush; the goggles stay carried but come off.
void Restart(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_JINETE_PIERDE");
    const std::string lost = "REINICIA_JUEGO";
    Dummy(f, lost, "START");
    // Picks the screen from the flag Ambush raised. Like the belt test below, it reads flags that
    // are dropped under this same parent, so it has to stay ahead of the loop.
    Decide(f, "DECIDE_PIERDE_JINETE", lost,
           {{"HAVE@PIERDE_JINETE_1", "SCREEN_PERDISTE"}, {"HAVE@PIERDE_JINETE_2", "SCREEN_PERDISTE_2"}, {"ELSE", "NADA"}});
    Screen(f, "SCREEN_PERDISTE", "", "mcPerdiste", "Jinete1");
    Screen(f, "SCREEN_PERDISTE_2", "", "mcPerdiste", "Jinete2");
    ChangeScene(f, "A_CUARTO_PREVIO_JINETE", lost, "CUARTO_PREVIO_JINETE", "mcGuiaInicioPrevJinete", "FRONT");
    Orient(f, "CHAR_LEFT", lost, "LEFT", kRider);
    Move(f, "MUEVE_JINETE_GUIA_INICIO_JINETE", lost, kRider, "mcGuiaInicioJinete");
    StopAt(f, "JINETE_GSTOP_CON_VELA", lost, kRider, "ConVela");
    Visible(f, "MUESTRA_LANKO", lost, kHero, true);
    StopAt(f, "CHIMENEA_GSTOP_NORMAL", lost, "CHIMENEA", "Normal");
    StopAt(f, "LUZ_VERDE_GSTOP_NORMAL", lost, "LUZ_VERDE", "Normal");
    InputEnabled(f, "MOUSE_ENABLED", lost);
    // Tested before the flags below drop.
    Decide(f, "DECIDE_PUSO_CINTURON_JINETE", lost,
           {{"HAVE@PUSO_CINTURON_JINETE", "DEVUELVE_CINTURON"}, {"ELSE", "NADA"}});
    // Undoes ReadyBelt: the spot on the companion's side is shown again, the belt returns to the
    // bar and the one lying in the room is hidden. If no belt was laid out it was not taken from
    // the bar, so there is nothing to give back.
    Luncher(f, "DEVUELVE_CINTURON", "");
    Visible(f, "MUESTRA_AUX_CINTURON", "DEVUELVE_CINTURON", "AUX_CINTURON", true);
    Gain(f, "CINTURON_JINETE_INV", "DEVUELVE_CINTURON");
    Visible(f, "OCULTA_CINTURON_JINETE", "DEVUELVE_CINTURON", "CINTURON_JINETE", false);
    // With these five down the next entry starts the ambush afresh. DERROTO_JINETE is not among
    // them, since it is raised only on a win.
    for (const char* flag :
         {"PIERDE_JINETE_1", "PIERDE_JINETE_2", "PUSO_LENTES_JINETE", "PUSO_CINTURON_JINETE", "APAGO_LUZ_JINETE"})
        DropFlag(f, flag, lost);
    // One loss shows one of the two screens, so the sound is tied to both and not just to the
    // first.
    f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "SCREEN_PERDISTE")
        ->AddFinishParent("SCREEN_PERDISTE_2");
}

// A click on the goggles in the bar: in this room, before the rider is beaten, they go on (and
// turn the dark green); anywhere else they are taken up like any carried thing.
void PutOnGoggles(Item* goggles) {
    Friend* f = goggles->AddFriend("INVENTORY");
    // The two room cases differ only in whether the candle is out. Before that, raising the flag
    // is enough, as Ambush turns on the light later; afterwards Ambush has already made its test,
    // so this flow must change the overlays itself.
    Decide(f, "DECIDE_LENTES", "START_INV",
           {{"IN_SCENE@CUARTO_JINETE;DONTHAVE@DERROTO_JINETE;DONTHAVE@APAGO_LUZ_JINETE", "ADD_PUSO_LENTES_JINETE"},
            {"IN_SCENE@CUARTO_JINETE;DONTHAVE@DERROTO_JINETE;HAVE@APAGO_LUZ_JINETE", "VISION_NOCTURNA"},
            {"ELSE", "ARRASTRA_LENTES"}});
    AddFlag(f, "PUSO_LENTES_JINETE", "");
    Luncher(f, "VISION_NOCTURNA", "");
    StopAt(f, "LUZ_VERDE_GSTOP_LUZ_VERDE", "VISION_NOCTURNA", "LUZ_VERDE", "LuzVerde");
    // Built by hand to get an ID of its own: AddFlag names its task after the flag, and
    // ADD_PUSO_LENTES_JINETE is already taken by the first case.
    f->AddTask("ADD_PUSO_LENTES_JINETE_2", "ACTION", "ADD", Value("PUSO_LENTES_JINETE"), "VISION_NOCTURNA");
    StopAt(f, "SIN_LUZ_GSTOP_NORMAL", "VISION_NOCTURNA", "SIN_LUZ", "Normal");
    f->AddTask("ARRASTRA_LENTES", "DRAG_ITEM", "", Value(), "");
}

// The belt laid ready for the rider once the candle is out; without the goggles the companion
// stumbles in the dark and can do nothing more.
void ReadyBelt(Item* spot) {
    // Named after the carried belt, so this flow answers to that item being used on the spot, as
    // distinct from a MOUSE flow.
    Friend* f = spot->AddFriend("CINTURON_JINETE_INV");
    Decide(f, "DECIDE_APAGO_LUZ_JINETE", "START", {{"HAVE@APAGO_LUZ_JINETE", "PONE_CINTURON"}, {"ELSE", "NADA"}});
    Luncher(f, "PONE_CINTURON", "");
    Lose(f, "CINTURON_JINETE_INV", "PONE_CINTURON");
    AddFlag(f, "PUSO_CINTURON_JINETE", "PONE_CINTURON");
    Visible(f, "OCULTA_AUX_CINTURON", "PONE_CINTURON", "AUX_CINTURON", false);
    // With goggles the companion's face is released and play goes on. Without them input is locked
    // and the blow sounds; Ambush, running beside this flow, then finds the belt alone and gives
    // loss 2.
    Decide(f, "DECIDE_PUSO_LENTES_JINETE", "PONE_CINTURON",
           {{"HAVE@PUSO_LENTES_JINETE", "LIBERA_EXPRESION"}, {"ELSE", "MOUSE_DISABLED"}});
    Face(f, "LIBERA_EXPRESION", "", "RELEASE", "");
    InputDisabled(f, "MOUSE_DISABLED", "", {}, 20);
    Sound(f, "START_METAL_GOLPE", "MOUSE_DISABLED", "metal_golpe");
}

// Walks the companion to a thing, has him reach for it and puts it in the bar, where it takes the
// text under the given key. Gain, ChangeInfo and Orient hang on the reach, not on the walk.
void TakeUp(Item* item, const std::string& facing, const std::string& pose, const std::string& key) {
    Friend* f = item->AddFriend("MOUSE");
    WalkToTarget(f, facing);
    // The ID follows the facing: BACK gives ESTIRA_MANO_ESPALDA, and RIGHT, as for the antidote,
    // gives ESTIRA_MANO_PERFIL. The pose itself comes from the caller, so the two arguments should
    // be changed together.
    std::string stretch = "ESTIRA_MANO_" + std::string(facing == "BACK" ? "ESPALDA" : "PERFIL");
    StopAt(f, stretch, "CAMINAR", kHero, pose, 10);
    Gain(f, item->ID, stretch);
    ChangeInfo(f, kRoom, item->ID, key, stretch);
    Orient(f, "ORIENTA_" + facing, stretch, facing);
}

// Leaves for the ante-room once the walk to the arrow is done, arriving at the target of that
// room's right-hand arrow.
void Exit(Friend* f) {
    ChangeScene(f, "A_CUARTO_PREVIO_JINETE", "CAMINAR", "CUARTO_PREVIO_JINETE", "mcFlechaDerecha.mcTarget", "LEFT");
}

// A game begun here carries what the bathroom and the corridor give, and walks in as from the ante-room.
void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    Dummy(f, "DUMMY", "START");
    for (const char* item : {"LENTES_JINETE", "CINTURON_JINETE_INV"}) Gain(f, item, "DUMMY");
    // Goes through the same entry flow as a normal arrival, so the ambush starts here too.
    Queue(f, "DELAY_CUARTO_JINETE_INTRO", "DUMMY", kDelay, "DELAY_CUARTO_JINETE_INTRO");
}

// An overlay over the whole room that never takes the pointer and stays in front of everything.
void Overlay(const std::string& clip, const std::string& id) {
    if (Item* item = NoClicks(AddWorldItem(clip, id))) item->AlwaysForward = true;
}

}  // namespace

void SF_CuartoJineteTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    Scene* scene = Main::curScene();
    // The companion and the rider share the stage.
    if (scene) scene->MultiCharacterScene = true;
    StartFlow(h.Init);
    Entry(h.Delay);
    Catch(h.Delay);
    Restart(h.Delay);
    Ambush(h.Delay);

    // A click on the companion or on the rider starts nothing.
    if (Item* hero = AddWorldItem("mcLanko", "LANKO_CUARTO_JINETE")) hero->AddFriend("MOUSE");
    if (Item* rider = AddWorldItem(kRiderClip, kRider)) rider->AddFriend("MOUSE");
    NoClicks(AddWorldItem("mcPuertaJinete", "PUERTA_JINETE"));
    if (Item* spot = NoClicks(AddWorldItem("mcAuxCinturon", "AUX_CINTURON"))) ReadyBelt(spot);
    NoClicks(AddWorldItem("mcCinturonJinete", "CINTURON_JINETE"));
    NoClicks(AddWorldItem("mcChimenea", "CHIMENEA"));
    Overlay("mcLuzVerde", "LUZ_VERDE");
    Overlay("mcSinLuz", "SIN_LUZ");
    if (Item* picture = AddWorldItem("mcSirenita", "SIRENITA")) TakeUp(picture, "BACK", "EstiraManoEspalda", "SIRENITA");
    if (Item* antidote = AddWorldItem("mcAntidotoInv", "ANTIDOTO_INV"))
        TakeUp(antidote, "RIGHT", "EstiraManoPerfil", "ANTIDOTO_INV");
    // The goggles get no TakeUp, as they reach this room already carried. The MOUSE flow is empty
    // and the work is done by the INVENTORY one.
    if (Item* goggles = AddWorldItem("mcLentesJinete", "LENTES_JINETE", kRoom, "LENTES_JINETE")) {
        goggles->AddFriend("MOUSE");
        PutOnGoggles(goggles);
    }
    if (Friend* left = flow::Arrow("mcFlechaIzquierda", kArrow, "LEFT")) Exit(left);

    // Both start hidden and are shown by the flows: the arrow at the end of the win, the belt in
    // Catch.
    if (Clip* room = Main::Root() ? Main::Root()->getChildByName("mcCuartoJinete") : nullptr)
        for (const char* name : {"mcFlechaIzquierda", "mcCinturonJinete"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    if (scene)
        if (SortRule* rule = scene->AddSortRule("RULE_LUZ_VERDE"))
            for (const char* id : {"LUZ_VERDE", "SIN_LUZ", "CINTURON_JINETE", kArrow, "ANTIDOTO_INV", "CHIMENEA",
                                   "PUERTA_JINETE"})
                rule->AddItem(id);
}

}  // namespace wag::rooms
