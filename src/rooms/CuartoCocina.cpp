/*
 * Builds the kitchen puzzle as named tasks hung on world items, each task naming the one it
 * follows and each Decide picking a branch by flag. Clicks and inventory items set up the water
 * pipe, the fridge handle and the campfire; opening the pantry then plays those choices out
 * against the snowman. That run passes between friends of the room's delay item: Panic,
 * LooksAtFire and ThrowsHead. Shared state is held in flags such as CERRO_CANERIA, QUITO_MANIJA,
 * CERRO_PUERTA_FRIGIDER and FREE_FLOW_MUNECO. He is beaten when the fire burns, the pipe is shut,
 * the fridge door has been slammed and its handle is off; the other outcomes end in a lose screen.
 */
#include "rooms/CuartoCocina.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/Clip.h"
#include "rooms/FlowTasks.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Costume.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRules.h"

namespace wag::rooms {

using flow::AddFlag;
using flow::ChangeInfo;
using flow::ChangeLook;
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
using flow::On;
using flow::OrientCharacter;
using flow::Play;
using flow::Queue;
using flow::Screen;
using flow::Sound;
using flow::StopAt;
using flow::Visible;
using flow::WalkTo;
using flow::WalkToTarget;

namespace {

const char* const kRoom = "CUARTO_COCINA";
// OpenPantry, Panic and LooksAtFire address the delay item by this id and name the friend to
// start. That name must match the AddFriend string of the target function, or the chain stops
// there.
const char* const kDelay = "DELAY_CUARTO_COCINA";
// Tasks reach the hero through this id, not through LANKO_CUARTO_COCINA, the id his world item
// gets in InitTasks.
const char* const kHero = "CURRENT_CHARACTER";
const char* const kArrow = "FLECHA_IZQUIERDA_CUARTO_COCINA";
// Wood laid and fire lit, both needed. No task in this room drops either flag, so they still stand
// after the snowman has put the flames out.
const char* const kOnFire = "HAVE@PUSO_LENA;HAVE@PRENDIO_FOGATA";

// The facing goes into the task's Position after creation, which is why the task is kept in a
// local instead of being returned straight from On.
Task* WalkToItem(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
                 const std::string& facing) {
    Task* t = On(f->AddTask(id, "WALK", "ITEM", Value(), parent), item);
    t->Position = facing;
    return t;
}

// A shout of the snowman, in his own balloon.
Task* Shout(Friend* f, const std::string& id, const std::string& key, const std::string& parent) {
    Task* t = AddPanel(f, id, parent, kRoom, key);
    t->ItemName = "MUNECO";
    // Later steps of the run hang on these shouts, so letting a click skip one would shorten the
    // time the player has to act.
    t->Skippable = false;
    return t;
}

// One helper for both directions: `on` picks the task type. OpenPantry switches the pantry door
// off with it and ThrowsHead switches it on again.
Task* Events(Friend* f, const std::string& id, const std::string& parent, const std::string& item, bool on) {
    return On(f->AddTask(id, on ? "ENABLE_EVENTS" : "DISABLE_EVENTS", "", Value(), parent), item);
}

// The lose screen at `label`; the room's sound comes back once it closes.
void LoseScreen(Friend* f, const std::string& parent, const std::string& label) {
    Screen(f, "PERDISTE", parent, "mcPerdiste", label);
    f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "PERDISTE");
}

// The id is fixed, so use this once per friend; a second call would add another task under the
// same name.
Task* MoveToStart(Friend* f, const std::string& parent) {
    return Move(f, "MUEVE_LANKO_INICIO", parent, kHero, "mcStart");
}

// Makes an item that takes no clicks but can still carry a friend for an inventory item, as the
// campfire does for the match. An empty key drops the room name too. The result may be null, so
// callers test it before attaching anything.
Item* Still(const std::string& clip, const std::string& id, const std::string& key = "") {
    Item* item = AddWorldItem(clip, id, key.empty() ? "" : kRoom, key);
    if (item) item->RemoveMouseEvents();
    return item;
}

void Exit(Item* arrow) {
    Friend* f = arrow->AddFriend("MOUSE");
    // WalkToTarget is given no id; its task goes by CAMINAR, the parent the scene change waits
    // for.
    WalkToTarget(f, "LEFT");
    ChangeScene(f, "A_CUARTO_MOMIA", "CAMINAR", "CUARTO_MOMIA", "mcFlechaDerecha.mcTarget", "LEFT");
}

void TakeMatch(Item* match) {
    Friend* f = match->AddFriend("MOUSE");
    WalkToTarget(f, "BACK");
    // Everything after this hangs on the crouch, so the match changes hands when the hero is down
    // and not while he is still walking.
    StopAt(f, "AGACHA_ESPALDA", "CAMINAR", kHero, "AgachaEspalda", 10);
    Gain(f, "FOSFORO", "AGACHA_ESPALDA");
    ChangeInfo(f, kRoom, "FOSFORO", "FOSFORO", "AGACHA_ESPALDA");
    OrientCharacter(f, "ORIENTA_BACK", "AGACHA_ESPALDA", "BACK");
}

void FillBucket(Item* faucet) {
    Friend* f = faucet->AddFriend("BALDE");
    Dummy(f, "DUMMY", "START");
    // A full bucket is answered on the spot, before any walking. COMENTA_YA_LLENO and CAMINAR have
    // an empty parent because this Decide is what starts them.
    Decide(f, "DECIDE_LLENO_BALDE", "DUMMY", {{"HAVE@LLENO_BALDE", "COMENTA_YA_LLENO"}, {"ELSE", "CAMINAR"}});
    AddPanel(f, "COMENTA_YA_LLENO", "", kRoom, "BALDE_YA_LLENO");
    WalkTo(f, "CAMINAR", "", "", "mcGuiaCano", "BACK");
    StopAt(f, "ESTIRA_MANO_ESPALDA", "CAMINAR", kHero, "EstiraManoEspalda", 10);
    // The pipe is tested with the hand already at the faucet. With CERRO_CANERIA set he comments
    // and LLENO_BALDE stays unset, so the bucket can be tried again once the valve is open.
    Decide(f, "DECIDE_CERRO_CANERIA", "ESTIRA_MANO_ESPALDA",
           {{"HAVE@CERRO_CANERIA", "COMENTA_SIN_AGUA"}, {"ELSE", "LLENA"}});
    AddPanel(f, "COMENTA_SIN_AGUA", "", kRoom, "BALDE_SIN_AGUA");
    Luncher(f, "LLENA", "");
    ChangeLook(f, "BALDE", "Agua", "LLENA");
    ChangeInfo(f, kRoom, "BALDE", "BALDE_AGUA", "LLENA");
    Sound(f, "SONIDO_AGUA", "LLENA", "agua_loud");
    AddFlag(f, "LLENO_BALDE", "LLENA");
    OrientCharacter(f, "ORIENTA_BACK", "LLENA", "BACK");
}

// The bare hand changes no flag: he reaches, says it is too stiff and turns back. TurnValve hangs
// on the same item under the wrench's name.
void TryValve(Item* valve) {
    Friend* f = valve->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaCaneriaMano", "BACK");
    OrientCharacter(f, "ORIENTA_RIGHT", "CAMINAR", "RIGHT");
    StopAt(f, "ESTIRA_MANO_ESPALDA", "CAMINAR", kHero, "EstiraManoEspalda", 10);
    AddPanel(f, "COMENTA_DURA", "ESTIRA_MANO_ESPALDA", kRoom, "CANERIA_DURA");
    OrientCharacter(f, "ORIENTA_BACK", "COMENTA_DURA", "BACK");
}

void TurnValve(Item* valve) {
    Friend* f = valve->AddFriend("LLAVE_TUERCAS");
    Dummy(f, "DUMMY", "START");
    // Refused while the snowman runs. Panic reads CERRO_CANERIA when he reaches the faucet, so the
    // answer has to be settled before the pantry is opened.
    Decide(f, "DECIDE_FREE_FLOW_MUNECO", "DUMMY",
           {{"HAVE@FREE_FLOW_MUNECO", "COMENTA_NO_ES_TIEMPO"}, {"ELSE", "CAMINAR"}});
    AddPanel(f, "COMENTA_NO_ES_TIEMPO", "", kRoom, "NO_ES_TIEMPO");
    WalkTo(f, "CAMINAR", "", "", "mcGuiaCaneria", "BACK");
    OrientCharacter(f, "ORIENTA_RIGHT", "CAMINAR", "RIGHT");
    StopAt(f, "CIERRA_CANERIA_STOP", "CAMINAR", kHero, "CierraCaneria");
    Play(f, "CIERRA_CANERIA", "CIERRA_CANERIA_STOP", kHero, "CierraCaneria");
    OrientCharacter(f, "ORIENTA_RIGHT_2", "CIERRA_CANERIA", "RIGHT");
    // The same turn of the wrench closes or opens, by the flag's present state: the first use adds
    // CERRO_CANERIA, the second drops it, the third adds it again.
    Decide(f, "DECIDE_CERRO_CANERIA", "ORIENTA_RIGHT_2",
           {{"HAVE@CERRO_CANERIA", "ABRE"}, {"ELSE", "CIERRA"}});
    Luncher(f, "CIERRA", "");
    AddFlag(f, "CERRO_CANERIA", "CIERRA");
    AddPanel(f, "COMENTA_CERRADA", "CIERRA", kRoom, "AGUA_CERRADA");
    Luncher(f, "ABRE", "");
    DropFlag(f, "CERRO_CANERIA", "ABRE");
    AddPanel(f, "COMENTA_ABIERTA", "ABRE", kRoom, "AGUA_ABIERTA");
}

void Unscrew(Item* lock) {
    Friend* f = lock->AddFriend("DESTORNILLADOR");
    Dummy(f, "DUMMY", "START");
    // This guard is needed even though the lock spot is hidden below: SlamDoor shows the spot
    // again without checking whether the handle is already off.
    Decide(f, "DECIDE_QUITO_MANIJA", "DUMMY", {{"HAVE@QUITO_MANIJA", "COMENTA_YA_QUITO"}, {"ELSE", "CAMINAR"}});
    AddPanel(f, "COMENTA_YA_QUITO", "", kRoom, "MANIJA_YA_QUITADA");
    WalkTo(f, "CAMINAR", "", "", "mcGuiaDestornillador", "RIGHT");
    StopAt(f, "ESTIRA_MANO_ESPALDA", "CAMINAR", kHero, "EstiraManoEspalda", 10);
    AddFlag(f, "QUITO_MANIJA", "ESTIRA_MANO_ESPALDA");
    // The parent is the flag task itself; AddFlag names it ADD_ plus the flag. Renaming the flag
    // means changing this string too.
    OrientCharacter(f, "ORIENTA_BACK", "ADD_QUITO_MANIJA", "BACK");
    // The handle's picture needs no step here, since the costume rule in InitTasks ties it to this
    // same flag.
    Visible(f, "OCULTA_AUX_CERRADURA", "ESTIRA_MANO_ESPALDA", "AUX_CERRADURA", false);
    WalkTo(f, "CAMINAR_COMENTA", "ESTIRA_MANO_ESPALDA", "", "mcGuiaComentaManija", "RIGHT");
    Task* said = AddPanel(f, "COMENTA_MANIJA", "CAMINAR_COMENTA", kRoom, "MANIJA_QUITADA");
    said->Skippable = false;
    said->DeltaY = -20;
    said->PopupWidth = 100;
}

void LayWood(Item* spot) {
    Friend* f = spot->AddFriend("LENA");
    Dummy(f, "DUMMY", "START");
    // Laying wood is refused during the run, like turning the valve, so the fire cannot be set up
    // after the pantry has already tested it.
    Decide(f, "DECIDE_FREE_FLOW_MUNECO", "DUMMY",
           {{"HAVE@FREE_FLOW_MUNECO", "COMENTA_NO_ES_TIEMPO"}, {"ELSE", "CAMINAR"}});
    AddPanel(f, "COMENTA_NO_ES_TIEMPO", "", kRoom, "NO_ES_TIEMPO");
    WalkToItem(f, "CAMINAR", "", "FOGATA", "RIGHT");
    StopAt(f, "AGACHA_PERFIL", "CAMINAR", kHero, "AgachaPerfil", 10);
    const std::string down = "AGACHA_PERFIL";
    Visible(f, "MUESTRA_FOGATA", down, "FOGATA", true);
    // The wood leaves the inventory in the same step that shows the campfire and hides the spot,
    // so it can be laid once.
    Lose(f, "LENA", down);
    AddFlag(f, "PUSO_LENA", down);
    OrientCharacter(f, "ORIENTA_RIGHT", down, "RIGHT");
    Visible(f, "OCULTA_AUX_FOGATA", down, "AUX_FOGATA", false);
    // NADA is the id of no task in this friend, so that branch simply ends. Panic and ThrowsHead
    // use the name the same way.
    Decide(f, "DECIDE_PRENDIO_FOGATA", down, {{"HAVE@PRENDIO_FOGATA", "FOGATA_ENCENDIDA"}, {"ELSE", "NADA"}});
    StopAt(f, "FOGATA_ENCENDIDA", "", "FOGATA", "Encendida");
    AddPanel(f, "COMENTA_CALOR", "FOGATA_ENCENDIDA", kRoom, "HACE_CALOR");
}

void LightFire(Item* fire) {
    Friend* f = fire->AddFriend("FOSFORO");
    Dummy(f, "DUMMY", "START");
    // Cases are read from the top: a burning fire comes first, then a lit match, and without
    // PRENDIO_FOSFORO he only remarks that something is lacking. Putting the match case first
    // would let him light the fire twice.
    Decide(f, "DECIDE_PRENDIO", "DUMMY",
           {{"HAVE@PRENDIO_FOGATA", "COMENTA_YA_PRENDIDA"},
            {"HAVE@PRENDIO_FOSFORO", "CAMINAR"},
            {"ELSE", "COMENTA_FALTA_ALGO"}});
    AddPanel(f, "COMENTA_YA_PRENDIDA", "", kRoom, "YA_PRENDIDA");
    AddPanel(f, "COMENTA_FALTA_ALGO", "", kRoom, "FALTA_ALGO");
    WalkToItem(f, "CAMINAR", "", "FOGATA", "RIGHT");
    StopAt(f, "AGACHA_PERFIL", "CAMINAR", kHero, "AgachaPerfil", 10);
    StopAt(f, "FOGATA_ENCENDIDA", "AGACHA_PERFIL", "FOGATA", "Encendida");
    AddFlag(f, "PRENDIO_FOGATA", "AGACHA_PERFIL");
    OrientCharacter(f, "ORIENTA_RIGHT", "AGACHA_PERFIL", "RIGHT");
    AddPanel(f, "COMENTA_CALOR", "AGACHA_PERFIL", kRoom, "HACE_CALOR");
}

// Opening the fridge from outside: the cold inside freezes the companion.
void OpenFridge(Item* fridge) {
    Friend* f = fridge->AddFriend("MOUSE");
    Dummy(f, "DUMMY", "START");
    // With the handle off the fridge cannot be opened by hand, so he comments and the losing
    // branch is not entered.
    Decide(f, "DECIDE_QUITO_MANIJA", "DUMMY", {{"HAVE@QUITO_MANIJA", "COMENTA_SIN_MANIJA"}, {"ELSE", "CAMINAR"}});
    AddPanel(f, "COMENTA_SIN_MANIJA", "", kRoom, "FRIGIDER_SIN_MANIJA");
    WalkTo(f, "CAMINAR", "", "", "mcGuiaFrigider", "RIGHT");
    // The fridge's own clip plays the LankoAbre frames, so the hero's item is hidden to keep him
    // from appearing twice; the restart below shows him again.
    Visible(f, "OCULTA_LANKO", "CAMINAR", kHero, false);
    StopAt(f, "FRIGIDER_GSTOP_LANKO_ABRE", "CAMINAR", "FRIGIDER", "LankoAbre", 15);
    Play(f, "FRIGIDER_GPLAY_LANKO_ABRE", "FRIGIDER_GSTOP_LANKO_ABRE", "FRIGIDER", "LankoAbre", 40);
    Play(f, "FRIGIDER_GPLAY_LANKO_ABRE2", "FRIGIDER_GPLAY_LANKO_ABRE", "FRIGIDER", "LankoAbre2", 2);
    StopAt(f, "FRIGIDER_GSTOP_NORMAL", "FRIGIDER_GPLAY_LANKO_ABRE2", "FRIGIDER", "Normal");
    const std::string lost = "REINICIA_JUEGO";
    // The restart steps share this one parent. No flag is touched, so the valve, the wood and the
    // handle stay as the player left them.
    Dummy(f, lost, "FRIGIDER_GSTOP_NORMAL");
    LoseScreen(f, lost, "Congelado");
    MoveToStart(f, lost);
    Visible(f, "MUESTRA_LANKO", lost, kHero, true);
    OrientCharacter(f, "ORIENTA_FRONT", lost, "FRONT");
}

// Opening the pantry brings the snowman out of the fridge; only a burning campfire scares him.
void OpenPantry(Item* door) {
    Friend* f = door->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaAlacena", "BACK");
    OrientCharacter(f, "ORIENTA_RIGHT", "CAMINAR", "RIGHT");
    Play(f, "LANKO_GPLAY_ABRE_PUERTA_ALACENA", "CAMINAR", kHero, "AbrePuertaAlacena");
    // Hangs on the same walk as the hero's gesture, so the two overlap and the door starts a pause
    // of 3 behind his hand.
    Dummy(f, "DUMMY_3", "CAMINAR", 3);
    Play(f, "PUERTA_ALACENA_GPLAY_ABRE", "DUMMY_3", "PUERTA_ALACENA", "Abre", 5);
    // Hidden so the player cannot leave in mid-scene. Both endings, the win in Panic and the
    // restart in ThrowsHead, must show it again.
    Visible(f, "OCULTA_FLECHA", "PUERTA_ALACENA_GPLAY_ABRE", kArrow, false);
    OrientCharacter(f, "ORIENTA_BACK", "OCULTA_FLECHA", "BACK", "", 10);
    const std::string turned = "ORIENTA_BACK";
    OrientCharacter(f, "ORIENTA_RIGHT_2", turned, "RIGHT");
    Face(f, "EXPRESION_ASUSTADO", turned, "", "Asustado");
    Play(f, "FRIGIDER_GPLAY_SALE", turned, "FRIGIDER", "Sale");
    Visible(f, "MUESTRA_MUNECO", "FRIGIDER_GPLAY_SALE", "MUNECO", true);
    StopAt(f, "FRIGIDER_GSTOP_SALE2", "FRIGIDER_GPLAY_SALE", "FRIGIDER", "Sale2");
    // The one test of the fire. Unlit, he goes directly to throwing the head; lit, ASUSTA starts
    // the run in which the player can still act.
    Decide(f, "DECIDE_FOGATA", "FRIGIDER_GSTOP_SALE2", {{kOnFire, "ASUSTA"}, {"ELSE", "DELAY_LANZA_CABEZA"}});
    Luncher(f, "ASUSTA", "");
    Visible(f, "MUESTRA_AUX_PUERTA_FRIGIDER", "ASUSTA", "AUX_PUERTA_FRIGIDER", true);
    // The lock spot goes away while the fridge stands open, so the screwdriver has nothing to work
    // on until SlamDoor brings it back.
    Visible(f, "OCULTA_AUX_CERRADURA", "ASUSTA", "AUX_CERRADURA", false);
    // The inventory is left out of this lock because the hook, and then the screwdriver, have to
    // be used during the run.
    InputDisabled(f, "MOUSE_DISABLED", "ASUSTA", {.inventory = false});
    Events(f, "DESACTIVA_PUERTA_ALACENA", "ASUSTA", "PUERTA_ALACENA", false);
    // While this flag is set the valve and the wood spot refuse their items. It is dropped by the
    // win in Panic or by ThrowsHead.
    AddFlag(f, "FREE_FLOW_MUNECO", "ASUSTA");
    // Started as a free flow, unlike the queued delay friends, so the snowman runs while the
    // player uses items.
    On(f->AddTask("MUNECO_ASUSTA", "FREE_FLOW", "START", Value(), "ASUSTA"), kDelay)->FriendToLunch =
        "DELAY_MUNECO_ASUSTA";
    Queue(f, "DELAY_LANZA_CABEZA", "", kDelay, "DELAY_LANZA_CABEZA", 30);
}

void SlamDoor(Item* openDoor) {
    Friend* f = openDoor->AddFriend("GANCHO");
    Play(f, "LANKO_GPLAY_DISPARA_GANCHO", "START", kHero, "DisparaGancho");
    const std::string shot = "LANKO_GPLAY_DISPARA_GANCHO";
    // Both animations follow the shot side by side: the fridge branch swaps the open-door spot for
    // the lock spot, the hero's branch sets the flag.
    Play(f, "FRIGIDER_GPLAY_CIERRA_GANCHO", shot, "FRIGIDER", "CierraGancho");
    Visible(f, "OCULTA_AUX_PUERTA_FRIGIDER", "FRIGIDER_GPLAY_CIERRA_GANCHO", "AUX_PUERTA_FRIGIDER", false);
    Visible(f, "MUESTRA_AUX_CERRADURA", "FRIGIDER_GPLAY_CIERRA_GANCHO", "AUX_CERRADURA", true);
    Play(f, "LANKO_GPLAY_DISPARA_GANCHO2", shot, kHero, "DisparaGancho2");
    // Panic reads this flag after the shout about the missing water. If the hook's animations have
    // not finished by then, the door counts as open.
    AddFlag(f, "CERRO_PUERTA_FRIGIDER", "LANKO_GPLAY_DISPARA_GANCHO2");
}

// The snowman's run to the faucet and back to the fridge, and his melting when both fail him.
void Panic(Item* delay) {
    // Three flags pick the ending. Pipe open: he douses the fire and throws the head. Pipe shut,
    // door not slammed: he climbs in and LooksAtFire follows. Door slammed with the handle on: he
    // opens it and the same follows. Door slammed and handle off: he melts.
    Friend* f = delay->AddFriend("DELAY_MUNECO_ASUSTA");
    Dummy(f, "DUMMY", "START");
    Face(f, "LIBERA_EXPRESION", "DUMMY", "RELEASE", "Normal");
    StopAt(f, "MUNECO_GSTOP_ASUSTADO", "DUMMY", "MUNECO", "Asustado");
    Task* fire = Shout(f, "MUNECO_FUEGO", "MUNECO_FUEGO", "DUMMY");
    fire->PopupFontSize = 18;
    fire->EndDelay = 20;
    Play(f, "MUNECO_GPLAY_CANO", "MUNECO_FUEGO", "MUNECO", "Cano");
    StopAt(f, "MUNECO_GSTOP_ABRE_CANO", "MUNECO_GPLAY_CANO", "MUNECO", "AbreCano", 40);
    Decide(f, "DECIDE_CERRO_CANERIA", "MUNECO_GSTOP_ABRE_CANO",
           {{"HAVE@CERRO_CANERIA", "MUNECO_GSTOP_NO_AGUA"}, {"ELSE", "DUMMY_AGUA"}});

    // No water: back to the fridge.
    StopAt(f, "MUNECO_GSTOP_NO_AGUA", "", "MUNECO", "NoAgua");
    // The player's time runs out here. A pause of 10 after he finds no water, input is locked and
    // the open-door spot hidden, while the shout goes on beside it and the door test waits for the
    // shout.
    Dummy(f, "DUMMY_10", "MUNECO_GSTOP_NO_AGUA", 10);
    InputDisabled(f, "MOUSE_DISABLED", "DUMMY_10", {});
    Visible(f, "OCULTA_AUX_PUERTA_FRIGIDER", "DUMMY_10", "AUX_PUERTA_FRIGIDER", false);
    Task* dry = Shout(f, "MUNECO_NO_AGUA", "MUNECO_NO_AGUA", "MUNECO_GSTOP_NO_AGUA");
    dry->PopupMargin = 18;
    Decide(f, "DECIDE_CERRO_PUERTA", "MUNECO_NO_AGUA",
           {{"HAVE@CERRO_PUERTA_FRIGIDER", "OCULTA_MUNECO_PUERTA"}, {"ELSE", "OCULTA_MUNECO"}});
    // Two tasks hide the snowman, this one and OCULTA_MUNECO, because each leads on to a different
    // fridge animation. Sharing one id would start both.
    Visible(f, "OCULTA_MUNECO_PUERTA", "", "MUNECO", false);
    Play(f, "FRIGIDER_GPLAY_CHOCA_PUERTA", "OCULTA_MUNECO_PUERTA", "FRIGIDER", "ChocaPuerta");
    // The handle is tested after he has bumped into the door, so unscrewing it still counts up to
    // that moment.
    Decide(f, "DECIDE_QUITO_MANIJA", "FRIGIDER_GPLAY_CHOCA_PUERTA",
           {{"HAVE@QUITO_MANIJA", "FRIGIDER_GPLAY_INTENTA_ABRIR"}, {"ELSE", "FRIGIDER_GPLAY_ABRE_ENTRA"}});
    Play(f, "FRIGIDER_GPLAY_INTENTA_ABRIR", "", "FRIGIDER", "IntentaAbrir", 20);
    StopAt(f, "FRIGIDER_GSTOP_MIRA_FOGATA", "FRIGIDER_GPLAY_INTENTA_ABRIR", "FRIGIDER", "MiraFogata", 30);
    Play(f, "FRIGIDER_GPLAY_DERRITE", "FRIGIDER_GSTOP_MIRA_FOGATA", "FRIGIDER", "Derrite");
    Play(f, "FOGATA_GPLAY_APAGA", "FRIGIDER_GPLAY_DERRITE", "FOGATA", "Apaga");
    StopAt(f, "FOGATA_GSTOP_NORMAL", "FOGATA_GPLAY_APAGA", "FOGATA", "Normal");
    // The fire and the fridge both go out after the melting, side by side; the victory line waits
    // for the fridge alone.
    Play(f, "FRIGIDER_GPLAY_APAGA", "FRIGIDER_GPLAY_DERRITE", "FRIGIDER", "Apaga");

    // The win.
    Task* cheer = AddPanel(f, "COMENTA_DERROTO", "FRIGIDER_GPLAY_APAGA", kRoom, "DERROTO_MUNECO");
    cheer->Expresion = "Alegre";
    const std::string won = "COMENTA_DERROTO";
    DropFlag(f, "FREE_FLOW_MUNECO", won);
    // Waits for DropFlag's task, named DROP_ plus the flag, so the exit returns once the run is
    // marked as over.
    Visible(f, "MUESTRA_FLECHA", "DROP_FREE_FLOW_MUNECO", kArrow, true);
    InputEnabled(f, "MOUSE_ENABLED", won);
    // Makes the honey reachable. The pantry door's events, switched off in OpenPantry, are not
    // switched on here, so the snowman cannot be called out again.
    Visible(f, "MUESTRA_AUX_ALACENA", won, "AUX_ALACENA", true);
    Events(f, "DESACTIVA_FRIGIDER", won, "FRIGIDER", false);
    AddFlag(f, "DERROTO_MUNECO", won);
    Dummy(f, "DUMMY_ANUNCIO", won);
    f->AddTask("REQUEST_AD", "REQUEST_AD", "", Value(), "DUMMY_ANUNCIO");
    // The ad is shown if the request left ADS_RETURNED set; otherwise the branch ends and play
    // goes on, since the rewards above do not hang on it.
    Decide(f, "DECIDE_ADS_RETURNED", "REQUEST_AD", {{"HAVE@ADS_RETURNED", "MUESTRA_ANUNCIO"}, {"ELSE", "NADA"}});
    f->AddTask("MUESTRA_ANUNCIO", "SHOW_AD", "", Value(), "");

    // The door was left open or opened by its handle: he gets back in.
    Play(f, "FRIGIDER_GPLAY_ABRE_ENTRA", "", "FRIGIDER", "AbreEntra", 20);
    // Both ways into the fridge queue the same friend. They need separate task ids, but the name
    // of the friend to start is identical.
    Queue(f, "DELAY_MIRA_FOGATA", "FRIGIDER_GPLAY_ABRE_ENTRA", kDelay, "DELAY_MIRA_FOGATA");
    Visible(f, "OCULTA_MUNECO", "", "MUNECO", false);
    Play(f, "FRIGIDER_GPLAY_ENTRA", "OCULTA_MUNECO", "FRIGIDER", "Entra", 20);
    Queue(f, "DELAY_MIRA_FOGATA_2", "FRIGIDER_GPLAY_ENTRA", kDelay, "DELAY_MIRA_FOGATA");

    // Water runs: he puts the fire out.
    Dummy(f, "DUMMY_AGUA", "", 10);
    // The suffix keeps this apart from MOUSE_DISABLED in the dry branch, as both live in one
    // friend.
    InputDisabled(f, "MOUSE_DISABLED_2", "DUMMY_AGUA", {});
    StopAt(f, "MUNECO_GSTOP_SALE_AGUA", "DUMMY_AGUA", "MUNECO", "SaleAgua", 40);
    Play(f, "MUNECO_GPLAY_VOLTEA_AGUA", "MUNECO_GSTOP_SALE_AGUA", "MUNECO", "VolteaAgua", 10);
    const std::string turned = "MUNECO_GPLAY_VOLTEA_AGUA";
    Face(f, "EXPRESION_ASUSTADO", turned, "LOCK", "Asustado");
    Sound(f, "SONIDO_SORPRESA", turned, "cartoon_sorpresa");
    Play(f, "MUNECO_GPLAY_ECHA_AGUA", turned, "MUNECO", "EchaAgua");
    Play(f, "MUNECO_GPLAY_APAGA_AGUA", "MUNECO_GPLAY_ECHA_AGUA", "MUNECO", "ApagaAgua");
    StopAt(f, "MUNECO_GSTOP_NORMAL", "MUNECO_GPLAY_APAGA_AGUA", "MUNECO", "Normal", 10);
    Queue(f, "DELAY_LANZA_CABEZA", "MUNECO_GSTOP_NORMAL", kDelay, "DELAY_LANZA_CABEZA");
    // Starts together with the throwing of the water. It changes the picture alone: PRENDIO_FOGATA
    // stays set, so ThrowsHead can show the fire burning again.
    Play(f, "FOGATA_GPLAY_APAGA_2", turned, "FOGATA", "Apaga");
    StopAt(f, "FOGATA_GSTOP_NORMAL_2", "FOGATA_GPLAY_APAGA_2", "FOGATA", "Normal", 10);
}

void LooksAtFire(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_MIRA_FOGATA");
    Play(f, "FRIGIDER_GPLAY_MIRA", "START", "FRIGIDER", "Mira", 10);
    // The flames go out in the clip while the fire's flags remain, which the restart relies on.
    Play(f, "FOGATA_GPLAY_APAGA", "FRIGIDER_GPLAY_MIRA", "FOGATA", "Apaga");
    const std::string out = "FOGATA_GPLAY_APAGA";
    StopAt(f, "FOGATA_GSTOP_NORMAL", out, "FOGATA", "Normal");
    Face(f, "EXPRESION_ASUSTADO", out, "LOCK", "Asustado");
    Sound(f, "SONIDO_SORPRESA", out, "cartoon_sorpresa");
    StopAt(f, "FRIGIDER_GSTOP_MIRA2", out, "FRIGIDER", "Mira2", 10);
    Play(f, "FRIGIDER_GPLAY_SALE", "FRIGIDER_GSTOP_MIRA2", "FRIGIDER", "Sale");
    const std::string back = "FRIGIDER_GPLAY_SALE";
    // Panic hid him while the fridge clip drew him inside; now that the clip has played him coming
    // out, his own item takes over again.
    Visible(f, "MUESTRA_MUNECO", back, "MUNECO", true);
    StopAt(f, "FRIGIDER_GSTOP_SALE2", back, "FRIGIDER", "Sale2");
    StopAt(f, "MUNECO_GSTOP_NORMAL", back, "MUNECO", "Normal", 30);
    Queue(f, "DELAY_LANZA_CABEZA", "MUNECO_GSTOP_NORMAL", kDelay, "DELAY_LANZA_CABEZA");
}

// The head thrown at the companion, and the kitchen put back as it was before the pantry opened.
void ThrowsHead(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_LANZA_CABEZA");
    Play(f, "MUNECO_GPLAY_SACA_CABEZA", "START", "MUNECO", "SacaCabeza", 20);
    Play(f, "MUNECO_GPLAY_LANZA_CABEZA", "MUNECO_GPLAY_SACA_CABEZA", "MUNECO", "LanzaCabeza");
    const std::string thrown = "MUNECO_GPLAY_LANZA_CABEZA";
    // The snowman's clip draws the blow to the hero, so the hero's item must be out of sight until
    // the restart.
    Visible(f, "OCULTA_LANKO", thrown, kHero, false);
    Play(f, "MUNECO_GPLAY_GOLPEA_LANKO", thrown, "MUNECO", "GolpeaLanko", 40);
    const std::string lost = "REINICIA_JUEGO";
    // The restart begins after the blow. What the player prepared is kept: CERRO_CANERIA,
    // QUITO_MANIJA and the fire's flags survive; the run's own flags, FREE_FLOW_MUNECO and
    // CERRO_PUERTA_FRIGIDER, are dropped.
    Dummy(f, lost, "MUNECO_GPLAY_GOLPEA_LANKO");
    LoseScreen(f, lost, "MunecoNieve");
    DropFlag(f, "FREE_FLOW_MUNECO", lost);
    Visible(f, "MUESTRA_FLECHA", lost, kArrow, true);
    // The lock spot returns only if there is still a handle to unscrew.
    Decide(f, "DECIDE_QUITO_MANIJA", lost, {{"HAVE@QUITO_MANIJA", "NADA"}, {"ELSE", "MUESTRA_AUX_CERRADURA"}});
    Visible(f, "MUESTRA_AUX_CERRADURA", "", "AUX_CERRADURA", true);
    // Brings the picture back in line with the flags. With wood laid and lit the fire burns again
    // at once; with wood laid but never lit nothing changes.
    Decide(f, "DECIDE_FOGATA", lost, {{kOnFire, "FOGATA_GSTOP_ENCENDIDA"}, {"ELSE", "NADA"}});
    StopAt(f, "FOGATA_GSTOP_ENCENDIDA", "", "FOGATA", "Encendida");
    // The fridge is put back to Normal below, so the next run must start with the door not yet
    // slammed; a leftover flag would let the player win without using the hook.
    DropFlag(f, "CERRO_PUERTA_FRIGIDER", lost);
    InputEnabled(f, "MOUSE_ENABLED", lost);
    StopAt(f, "FRIGIDER_GSTOP_NORMAL", lost, "FRIGIDER", "Normal");
    MoveToStart(f, lost);
    Visible(f, "MUESTRA_LANKO", lost, kHero, true);
    StopAt(f, "PUERTA_ALACENA_GSTOP_NORMAL", lost, "PUERTA_ALACENA", "Normal");
    // Undoes the switch-off made when the fire scared him; without it the pantry could not be
    // opened for another try.
    Events(f, "ACTIVA_PUERTA_ALACENA", lost, "PUERTA_ALACENA", true);
    Face(f, "LIBERA_EXPRESION", lost, "RELEASE", "Normal");
    OrientCharacter(f, "ORIENTA_RIGHT", lost, "RIGHT");
    StopAt(f, "MUNECO_GSTOP_NORMAL", lost, "MUNECO", "Normal");
    Visible(f, "OCULTA_MUNECO", lost, "MUNECO", false);
}

void TakeHoney(Item* shelf) {
    Friend* f = shelf->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaAlacena", "BACK");
    StopAt(f, "AGARRA_ALACENA", "CAMINAR", kHero, "AgarraAlacena", 10);
    const std::string took = "AGARRA_ALACENA";
    Gain(f, "MIEL_INV_CALABAZA", took);
    Visible(f, "OCULTA_AUX_ALACENA", took, "AUX_ALACENA", false);
    // Leaves the pantry door in its Solo state and hides the shelf spot, so the honey is taken
    // once.
    StopAt(f, "PUERTA_ALACENA_GSTOP_SOLO", took, "PUERTA_ALACENA", "Solo");
    Decide(f, "DECIDE_FREE_FLOW_MUNECO", took,
           {{"HAVE@FREE_FLOW_MUNECO", "ORIENTA_RIGHT"}, {"ELSE", "ORIENTA_BACK"}});
    OrientCharacter(f, "ORIENTA_RIGHT", "", "RIGHT");
    OrientCharacter(f, "ORIENTA_BACK", "", "BACK");
}

}  // namespace

void SF_CuartoCocinaTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    Scene* scene = Main::curScene();
    // A game begun here carries what the bottle room, the basement, the businessman and the
    // monk room give.
    Friend* init = h.Init->AddFriend("INIT");
    // The gifts hang on one empty starting step, so they are handed over together and a new item
    // needs just its name in the list.
    Dummy(init, "DUMMY", "START");
    for (const char* item : {"GANCHO", "BALDE", "LLAVE_TUERCAS", "LENA", "CAJA_FOSFORO", "FOSFORO", "DESTORNILLADOR"})
        Gain(init, item, "DUMMY");
    // No room launches the intro: the mummy room enters by a plain scene change.
    Dummy(h.Delay->AddFriend("DELAY_CUARTO_COCINA_INTRO"), "DUMMY", "START");

    if (Item* hero = AddWorldItem("mcLanko", "LANKO_CUARTO_COCINA")) hero->AddFriend("MOUSE");
    if (Item* snowman = AddWorldItem("mcMuneco", "MUNECO")) {
        snowman->AlwaysWalkable = true;
        snowman->RemoveMouseEvents();
    }
    if (Item* fridge = AddWorldItem("mcFrigider", "FRIGIDER")) {
        fridge->AlwaysWalkable = true;
        OpenFridge(fridge);
        // The handle is drawn while QUITO_MANIJA is not held, so the fridge looks right both after
        // Unscrew and when the room is entered again.
        Costume::AddDisfraz(*fridge, "mcGraph.mcPuerta.mcManija", "DONTHAVE@QUITO_MANIJA");
    }
    if (Item* door = AddWorldItem("mcPuertaAlacena", "PUERTA_ALACENA")) {
        door->AlwaysWalkable = true;
        OpenPantry(door);
    }
    // No clicks, but the item still accepts the match. LayWood must first show it, as it starts
    // hidden.
    if (Item* fire = Still("mcFogata", "FOGATA")) LightFire(fire);
    Still("mcLlaveTuercas", "LLAVE_TUERCAS", "LLAVE_TUERCAS");
    if (Item* shelf = AddWorldItem("mcAuxAlacena", "AUX_ALACENA")) TakeHoney(shelf);
    Still("mcItemAlacena", "ITEM_ALACENA");
    // Two friends share the valve: MOUSE for the bare hand, LLAVE_TUERCAS for the wrench.
    if (Item* valve = AddWorldItem("mcAuxCaneria", "AUX_CANERIA")) {
        TryValve(valve);
        TurnValve(valve);
    }
    if (Item* spot = Still("mcAuxFogata", "AUX_FOGATA")) LayWood(spot);
    if (Item* open = Still("mcAuxPuertaFrigider", "AUX_PUERTA_FRIGIDER")) SlamDoor(open);
    if (Item* lock = Still("mcAuxCerradura", "AUX_CERRADURA")) Unscrew(lock);
    Still("mcDestornillador", "DESTORNILLADOR", "DESTORNILLADOR");
    if (Item* faucet = Still("mcAuxCano", "AUX_CANO")) FillBucket(faucet);
    if (Item* match = AddWorldItem("mcFosforo", "FOSFORO", kRoom, "FOSFORO_SUELTO")) TakeMatch(match);
    if (Item* honey = AddWorldItem("mcMielInvCalabaza", "MIEL_INV_CALABAZA", kRoom, "MIEL_INV_CALABAZA"))
        honey->AddFriend("MOUSE");
    if (Item* arrow = AddWorldItem("mcFlechaIzquierda", kArrow)) Exit(arrow);

    // All three hang on the one delay item and are told apart by friend name, so the order of
    // these calls does not decide the order of play.
    Panic(h.Delay);
    LooksAtFire(h.Delay);
    ThrowsHead(h.Delay);

    // These four start hidden until a task shows them: the snowman and the open-door spot when the
    // pantry is opened, the campfire when wood is laid, the shelf at the win. They are looked up
    // by clip name, not item id.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoCocina"))
        for (const char* name : {"mcMuneco", "mcFogata", "mcAuxAlacena", "mcAuxPuertaFrigider"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    // The rule takes item ids, so it comes after the items are created. Scene and rule may both be
    // null, and then the sorting is left as it is.
    if (scene)
        if (SortRule* rule = scene->AddSortRule("RULE_FOGATA"))
            for (const char* id : {"AUX_FOGATA", "FOGATA", "MUNECO", "FRIGIDER", "AUX_ALACENA", "PUERTA_ALACENA"})
                rule->AddItem(id);
}

}  // namespace wag::rooms
