/*
 * Builds the haunted armour's room as task flows: InitTasks registers friends (named flows) on the
 * room's items and on its delay holder, and the task engine runs them later. Opening the chest
 * starts a timed speech, during which the bucket or the dome can be used on the armour. The flows
 * share no C++ state; they talk through flags such as CABALLERO_AGUA, PUSO_CUPULA and
 * FREEFLOW_CABALLERO. A loss passes through EyeFalls or ShutIn, which raise a cause flag, and then
 * through Reset, which reads it and restores the room. Winning takes a wet floor and a glued dome.
 */
#include "rooms/CuartoCaballero.h"

#include <string>
#include <utility>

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
using flow::Flags;
using flow::Gain;
using flow::InputDisabled;
using flow::InputEnabled;
using flow::ItemSwitch;
using flow::Lose;
using flow::Luncher;
using flow::Move;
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

const char* const kRoom = "CUARTO_CABALLERO";
const char* const kDelay = "DELAY_CUARTO_CABALLERO";
const char* const kHero = "CURRENT_CHARACTER";
const char* const kKnight = "CABALLERO";
const char* const kChest = "COFRE";
const char* const kEye = "OJO";
// These four name flows on the delay holder. The same constant registers the flow and launches it,
// so a launch cannot drift from its target by a misspelt name.
const char* const kSpeech = "DELAY_CUARTO_CABALLERO_HABLA";
const char* const kEyeFalls = "DELAY_CUARTO_CABALLERO_PIERDE_OJO";
const char* const kShutIn = "DELAY_CUARTO_CABALLERO_PIERDE_COFRE";
const char* const kReset = "DELAY_CUARTO_CABALLERO_REINICIA_JUEGO";

// Starts or ends the speech as a free flow, according to sub ("START" or "END"). OpenChest starts
// it; PourWater and PutDome end it. The task names the flow in FriendToLunch in both cases, so an
// END refers to the very flow that START launched.
Task* Speech(Friend* f, const std::string& id, const std::string& sub, const std::string& parent) {
    Task* t = On(f->AddTask(id, "FREE_FLOW", sub, Value(), parent), kDelay);
    t->FriendToLunch = kSpeech;
    return t;
}

// The armour's two vain tries to walk off its wet floor; answers the second.
Task* TriesToWalk(Friend* f, const std::string& first, const std::string& parent, const std::string& suffix = "") {
    // The second try hangs on the first, and callers chain their next step to the returned task's
    // ID. An empty parent means that a Decide launches the first try by its id.
    Play(f, first, parent, kKnight, "IntentaMover", 10);
    return Play(f, "CABALLERO_GPLAY_INTENTA_MOVER_2" + suffix, first, kKnight, "IntentaMover", 10);
}

// Gives a game begun in this room what it needs to be won. LLENO_BALDE and the bucket's "Agua"
// look go together: the flag lets PourWater pour, the look shows it. The glue is handed out but
// PUSO_PEGAMENTO_CUPULA is not set, so the dome starts unglued.
void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    Dummy(f, "DUMMY", "START");
    for (const char* item : {"LLAVE_COFRE", "BALDE", "CUPULA", "PEGAMENTO"}) Gain(f, item, "DUMMY");
    AddFlag(f, "LLENO_BALDE", "DUMMY");
    AddFlag(f, "DERROTO_ZOMBIE", "DUMMY");
    ChangeLook(f, "BALDE", "Agua", "DUMMY");
}

// The menu's three verbs name tasks by id. Those panels have an empty parent, so they stay idle
// until the menu picks one; an id changed on one side breaks the link.
void Verbs(Item* knight) {
    Friend* f = knight->AddFriend("MOUSE");
    Task* menu = f->AddTask("MENU", "SCENE_MENU", "", Value(), "START");
    menu->EyeTask = "MIRAR";
    menu->HandTask = "AGARRAR";
    menu->MouthTask = "HABLAR";
    AddPanel(f, "MIRAR", "", kRoom, "MIRAR_CABALLERO");
    AddPanel(f, "AGARRAR", "", kRoom, "AGARRAR_CABALLERO");
    AddPanel(f, "HABLAR", "", kRoom, "HABLAR_CABALLERO");
}

// The answer to a plain click. The key has its own flow in OpenChest, because a friend is
// registered under the name of what is used on the item.
void Padlock(Item* chest) {
    Friend* f = chest->AddFriend("MOUSE");
    WalkToTarget(f, "BACK");
    AddPanel(f, "COMENTA_CANDADO", "CAMINAR", kRoom, "COFRE_CANDADO");
}

// The key opens the chest: the ghost rises, slips into the armour, and its speech begins.
void OpenChest(Item* chest) {
    // The key is not taken away here. PutDome removes it on victory, so after a loss the chest,
    // back in its "Normal" state, can be opened again.
    Friend* f = chest->AddFriend("LLAVE_COFRE");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaCofre", "BACK");
    Play(f, "WAGBERT_GPLAY_ABRE_COFRE", "CAMINAR", kHero, "AbreCofre");
    Play(f, "COFRE_GPLAY_ABRE", "WAGBERT_GPLAY_ABRE_COFRE", kChest, "Abre");
    const std::string risen = "COFRE_GPLAY_SALE_FANTASMA";
    Play(f, risen, "COFRE_GPLAY_ABRE", kChest, "SaleFantasma");
    Sound(f, "START_CARTOON_SORPRESA", risen, "cartoon_sorpresa");
    Face(f, "EXPRESION_ASUSTADO", risen, "LOCK", "Asustado");
    Orient(f, "ORIENTA_BACK", risen, "BACK", "", 20);
    Orient(f, "ORIENTA_LEFT", "ORIENTA_BACK", "LEFT");
    StopAt(f, "COFRE_GSTOP_SALE_FANTASMA2", "ORIENTA_BACK", kChest, "SaleFantasma2");
    StopAt(f, "COFRE_GSTOP_ABIERTO", "COFRE_GSTOP_SALE_FANTASMA2", kChest, "Abierto");
    Play(f, "CABALLERO_GPLAY_ENTRA_FANTASMA", "COFRE_GSTOP_SALE_FANTASMA2", kKnight, "EntraFantasma");
    // The inventory is left out of this block: the bucket and the dome have to stay usable while
    // the armour speaks, as PourWater and PutDome answer the speech.
    InputDisabled(f, "MOUSE_DISABLED", "CABALLERO_GPLAY_ENTRA_FANTASMA", {.inventory = false});
    Speech(f, "CABALLERO_HABLA", "START", "MOUSE_DISABLED");
}

// The ghost in the armour speaks; what lies on the floor when it is done decides the loss.
void Speaks(Item* delay) {
    Friend* f = delay->AddFriend(kSpeech);
    Luncher(f, "LUNCHER", "START");
    // Marks the speech as running. PourWater and PutDome read this flag to tell a speaking armour
    // from a dormant one, and Reset drops it.
    AddFlag(f, "FREEFLOW_CABALLERO", "LUNCHER");
    Task* said = AddPanel(f, "CABALLERO_HABLA", "LUNCHER", kRoom, "CABALLERO_HABLA");
    said->ItemName = kKnight;
    // The end of this panel is the deadline for the player's answer, since the decision below
    // hangs on it; skipping it would cut that time short.
    said->Skippable = false;
    // Reached when nothing ended the speech in time. With water on the floor the armour tries to
    // walk, its eye falls and, with no dome on, the loss is PIERDE_COFRE. With a dry floor the
    // hero is shut in, again with PIERDE_COFRE.
    Decide(f, "DECIDE_CABALLERO_AGUA", "CABALLERO_HABLA",
           {{"HAVE@CABALLERO_AGUA", "CABALLERO_GPLAY_INTENTA_MOVER"}, {"ELSE", "MOUSE_DISABLED_2"}});

    // Wet floor: it cannot walk, and its eye comes loose.
    const std::string tried = TriesToWalk(f, "CABALLERO_GPLAY_INTENTA_MOVER", "")->ID;
    // Tells PutDome that the two tries have been seen, so a dome put on after them goes straight
    // to "SaleCupula" instead of playing them again.
    AddFlag(f, "INTENTO_MOVER_CABALLERO", tried);
    InputDisabled(f, "MOUSE_DISABLED", tried, {}, 30);
    Play(f, "CABALLERO_GPLAY_SALE_OJO", "MOUSE_DISABLED", kKnight, "SaleOjo");
    Queue(f, "DELAY_PIERDE_OJO", "CABALLERO_GPLAY_SALE_OJO", kDelay, kEyeFalls);

    // Dry floor: it walks up and shuts the hero in.
    InputDisabled(f, "MOUSE_DISABLED_2", "", {});
    Queue(f, "DELAY_PIERDE_COFRE", "MOUSE_DISABLED_2", kDelay, kShutIn);
}

void PourWater(Item* knight) {
    Friend* f = knight->AddFriend("BALDE");
    Dummy(f, "DUMMY", "START");
    // Several cases can hold at once, so their order carries meaning. After an early pour
    // MOJO_CABALLERO is set and LLENO_BALDE is gone, and the "already wet" remark stands ahead of
    // the "empty" one. After victory FREEFLOW_CABALLERO is still set by this room's flows, and
    // DERROTO_CABALLERO stands ahead of it.
    Decide(f, "DECIDE_BALDE", "DUMMY",
           {{"HAVE@DERROTO_CABALLERO", "COMENTA_YA_NO_ES_NECESARIO"},
            {"HAVE@MOJO_CABALLERO", "COMENTA_YA_MOJADO"},
            {"DONTHAVE@LLENO_BALDE", "COMENTA_BALDE_VACIO"},
            {"HAVE@FREEFLOW_CABALLERO", "TERMINA_HABLA"},
            {"ELSE", "CAMINAR"}});
    AddPanel(f, "COMENTA_YA_NO_ES_NECESARIO", "", kRoom, "BALDE_YA_NO_ES_NECESARIO");
    AddPanel(f, "COMENTA_YA_MOJADO", "", kRoom, "BALDE_YA_MOJADO");
    AddPanel(f, "COMENTA_BALDE_VACIO", "", kRoom, "BALDE_VACIO");

    // The armour still dormant: the water stays under it and the bucket is empty.
    WalkTo(f, "CAMINAR", "", "", "mcGuiaCofre", "LEFT");
    Orient(f, "ORIENTA_RIGHT", "CAMINAR", "RIGHT");
    const std::string poured = "WAGBERT_GPLAY_ECHA_AGUA";
    Play(f, poured, "CAMINAR", kHero, "EchaAgua");
    Play(f, "CABALLERO_GPLAY_AGUA_PISO", poured, kKnight, "AguaPiso");
    // Separate from CABALLERO_AGUA: this flag records the early pour and Reset leaves it alone,
    // while CABALLERO_AGUA says that the floor is wet now and is also set by a late pour.
    AddFlag(f, "MOJO_CABALLERO", "CABALLERO_GPLAY_AGUA_PISO");
    Orient(f, "ORIENTA_LEFT", poured, "LEFT");
    AddPanel(f, "COMENTA_AGUA_HIERRO", "ORIENTA_LEFT", kRoom, "AGUA_HIERRO")->Expresion = "Alegre";
    AddFlag(f, "CABALLERO_AGUA", "ORIENTA_LEFT");
    // The flag, the look and the info text of the bucket change together; leaving one out would
    // show water in a bucket that PourWater calls empty, or the reverse.
    DropFlag(f, "LLENO_BALDE", poured);
    ChangeLook(f, "BALDE", "Normal", poured);
    ChangeInfo(f, kRoom, "BALDE", "BALDE_VACIO_INFO", poured);

    // During the speech: too late, the loose eye still falls; the bucket keeps its water.
    Speech(f, "TERMINA_HABLA", "END", "");
    Orient(f, "ORIENTA_RIGHT_2", "TERMINA_HABLA", "RIGHT");
    const std::string late = "WAGBERT_GPLAY_ECHA_AGUA_2";
    Play(f, late, "TERMINA_HABLA", kHero, "EchaAgua");
    // Given an id of its own, because AddFlag above already made ADD_CABALLERO_AGUA in this friend
    // for the same flag.
    Flags(f, "ADD_CABALLERO_AGUA_2", late, "CABALLERO_AGUA");
    Play(f, "CABALLERO_GPLAY_AGUA_PISO2", late, kKnight, "AguaPiso2");
    Orient(f, "ORIENTA_LEFT_2", "CABALLERO_GPLAY_AGUA_PISO2", "LEFT");
    const std::string tried = TriesToWalk(f, "CABALLERO_GPLAY_INTENTA_MOVER", "CABALLERO_GPLAY_AGUA_PISO2")->ID;
    Play(f, "CABALLERO_GPLAY_SALE_OJO", tried, kKnight, "SaleOjo");
    // Tells Reset that this water came too late and has to be undone. LLENO_BALDE is not dropped
    // on this branch, so the bucket still counts as full at the next attempt.
    AddFlag(f, "ECHO_AGUA_CABALLERO_FREEFLOW", "CABALLERO_GPLAY_SALE_OJO");
    Queue(f, "DELAY_PIERDE_OJO", "CABALLERO_GPLAY_SALE_OJO", kDelay, kEyeFalls);
}

// The dome over the speaking armour: only a wet floor and glue on the dome hold it.
void PutDome(Item* knight) {
    Friend* f = knight->AddFriend("CUPULA");
    Dummy(f, "DUMMY", "START");
    // Outside the speech the dome is refused with a remark and stays in the inventory.
    // PERDIO_CABALLERO, set by Reset, picks the remark for a player who has already lost here
    // once.
    Decide(f, "DECIDE_FREEFLOW_CABALLERO", "DUMMY",
           {{"HAVE@FREEFLOW_CABALLERO", "TERMINA_HABLA"}, {"ELSE", "DECIDE_PERDIO_CABALLERO"}});
    Decide(f, "DECIDE_PERDIO_CABALLERO", "",
           {{"HAVE@PERDIO_CABALLERO", "COMENTA_NO_ES_MOMENTO"}, {"ELSE", "COMENTA_SIN_SENTIDO"}});
    AddPanel(f, "COMENTA_NO_ES_MOMENTO", "", kRoom, "CUPULA_NO_ES_MOMENTO");
    AddPanel(f, "COMENTA_SIN_SENTIDO", "", kRoom, "CUPULA_SIN_SENTIDO");

    // As in PourWater, the speech must end first, or its own decision would compete with the
    // outcome chosen here.
    Speech(f, "TERMINA_HABLA", "END", "");
    Face(f, "LIBERA_EXPRESION", "TERMINA_HABLA", "RELEASE", "Normal");
    Orient(f, "ORIENTA_RIGHT", "TERMINA_HABLA", "RIGHT");
    Decide(f, "DECIDE_PEGAMENTO", "ORIENTA_RIGHT",
           {{"HAVE@PUSO_PEGAMENTO_CUPULA", "WAGBERT_GPLAY_PONE_CUPULA_PEGAMENTO"},
            {"ELSE", "WAGBERT_GPLAY_PONE_CUPULA"}});
    Play(f, "WAGBERT_GPLAY_PONE_CUPULA_PEGAMENTO", "", kHero, "PoneCupulaPegamento");
    Play(f, "WAGBERT_GPLAY_PONE_CUPULA", "", kHero, "PoneCupula");
    // The two animations join here. The glue decision runs one of them, so this step relies on a
    // single finished parent being enough to start it.
    Task* on = Luncher(f, "CUPULA_PUESTA", "");
    on->AddFinishParent("WAGBERT_GPLAY_PONE_CUPULA_PEGAMENTO");
    on->AddFinishParent("WAGBERT_GPLAY_PONE_CUPULA");
    Lose(f, "CUPULA", "CUPULA_PUESTA");
    StopAt(f, "CABALLERO_GSTOP_CUPULA", "CUPULA_PUESTA", kKnight, "Cupula");
    // Raised before the outcome is known. EyeFalls and ShutIn read it to name the loss, Reset to
    // hand the dome back, and the costumes at the end of InitTasks to draw it.
    AddFlag(f, "PUSO_CUPULA", "CUPULA_PUESTA");
    Play(f, "WAGBERT_GPLAY_PONE_CUPULA2", "CUPULA_PUESTA", kHero, "PoneCupula2", 3);
    Orient(f, "ORIENTA_LEFT", "WAGBERT_GPLAY_PONE_CUPULA2", "LEFT");
    // The two conditions are opposites, so exactly one branch runs and no ELSE is needed.
    Decide(f, "DECIDE_CABALLERO_AGUA", "ORIENTA_LEFT",
           {{"DONTHAVE@CABALLERO_AGUA", "CABALLERO_GPLAY_ROMPE_CUPULA"},
            {"HAVE@CABALLERO_AGUA", "DECIDE_INTENTO_MOVER"}});

    // A dry floor: the armour walks, breaks the dome and shuts the hero in.
    Play(f, "CABALLERO_GPLAY_ROMPE_CUPULA", "", kKnight, "RompeCupula");
    AddFlag(f, "ROMPIO_CUPULA", "CABALLERO_GPLAY_ROMPE_CUPULA");
    Queue(f, "DELAY_PIERDE_COFRE", "CABALLERO_GPLAY_ROMPE_CUPULA", kDelay, kShutIn);

    // A wet floor: it tries to walk (unless it already has), then to get out of the dome.
    Decide(f, "DECIDE_INTENTO_MOVER", "",
           {{"HAVE@INTENTO_MOVER_CABALLERO", "CABALLERO_GPLAY_SALE_CUPULA"}, {"ELSE", "CABALLERO_GPLAY_INTENTA_MOVER"}});
    const std::string tried = TriesToWalk(f, "CABALLERO_GPLAY_INTENTA_MOVER", "")->ID;
    AddFlag(f, "INTENTO_MOVER_CABALLERO", tried);
    // Has two ways in: launched by DECIDE_INTENTO_MOVER when the tries were already played, or
    // after the flag task that follows them. That task's id is "ADD_" plus the flag name, so
    // renaming the flag breaks this link.
    Play(f, "CABALLERO_GPLAY_SALE_CUPULA", "", kKnight, "SaleCupula")->AddFinishParent("ADD_INTENTO_MOVER_CABALLERO");
    // The last condition for victory. For example, wet floor and unglued dome: "Empuja",
    // "SaleOjo2", EyeFalls, then PIERDE_OJO and the "Ojo" lose screen. With glue the flow goes on
    // to DERROTO_CABALLERO instead.
    Decide(f, "DECIDE_PEGAMENTO_2", "CABALLERO_GPLAY_SALE_CUPULA",
           {{"HAVE@PUSO_PEGAMENTO_CUPULA", "CABALLERO_GPLAY_INTENTA_EMPUJAR"}, {"ELSE", "CABALLERO_GPLAY_EMPUJA"}});

    // No glue: it pushes the dome off, and the eye comes loose.
    Play(f, "CABALLERO_GPLAY_EMPUJA", "", kKnight, "Empuja", 10);
    Play(f, "CABALLERO_GPLAY_SALE_OJO2", "CABALLERO_GPLAY_EMPUJA", kKnight, "SaleOjo2", 10);
    Queue(f, "DELAY_PIERDE_OJO", "CABALLERO_GPLAY_SALE_OJO2", kDelay, kEyeFalls);

    // Glued fast: the armour gives up, and the chest holds the mask.
    Play(f, "CABALLERO_GPLAY_INTENTA_EMPUJAR", "", kKnight, "IntentaEmpujar");
    Play(f, "CABALLERO_GPLAY_INTENTA_EMPUJAR_2", "CABALLERO_GPLAY_INTENTA_EMPUJAR", kKnight, "IntentaEmpujar");
    Play(f, "CABALLERO_GPLAY_TRISTE", "CABALLERO_GPLAY_INTENTA_EMPUJAR_2", kKnight, "Triste");
    AddFlag(f, "DERROTO_CABALLERO", "CABALLERO_GPLAY_TRISTE");
    Lose(f, "LLAVE_COFRE", "CABALLERO_GPLAY_TRISTE");
    // The chest stops taking clicks before the mask's hit area is shown over it, so the click now
    // belongs to TakeMask and neither the padlock remark nor the ghost can come back.
    On(f->AddTask("DESACTIVA_COFRE", "DISABLE_EVENTS", "", Value(), "ADD_DERROTO_CABALLERO"), kChest);
    Visible(f, "MUESTRA_AUX_MASCARA", "DESACTIVA_COFRE", "AUX_MASCARA", true);
    AddPanel(f, "COMENTA_DERROTO", "ADD_DERROTO_CABALLERO", kRoom, "DERROTO_CABALLERO")->Expresion = "Alegre";
    Visible(f, "OCULTA_AUX_CANO", "COMENTA_DERROTO", "AUX_CANO", false);
    // Lifts the input block that OpenChest set; the losing paths get theirs lifted in Reset.
    InputEnabled(f, "MOUSE_ENABLED", "COMENTA_DERROTO");
    On(f->AddTask("DESACTIVA_CABALLERO", "DISABLE_EVENTS", "", Value(), "MOUSE_ENABLED"), kKnight);
    Dummy(f, "DUMMY_ANUNCIO", "DESACTIVA_CABALLERO");
    f->AddTask("REQUEST_AD", "REQUEST_AD", "", Value(), "DUMMY_ANUNCIO");
    // An advertisement is shown only if the request brought one back; otherwise the flow ends
    // here, and victory does not depend on it.
    Decide(f, "DECIDE_ADS_RETURNED", "REQUEST_AD", {{"HAVE@ADS_RETURNED", "MUESTRA_ANUNCIO"}, {"ELSE", "NADA"}});
    f->AddTask("MUESTRA_ANUNCIO", "SHOW_AD", "", Value(), "");
}

// The loose eye falls on the hero's head; the dome tells which loss it was.
void EyeFalls(Item* delay) {
    Friend* f = delay->AddFriend(kEyeFalls);
    Play(f, "OJO_GPLAY_TIEMBLA", "START", kEye, "Tiembla");
    Play(f, "OJO_GPLAY_CAE", "OJO_GPLAY_TIEMBLA", kEye, "Cae");
    Orient(f, "ORIENTA_RIGHT", "OJO_GPLAY_CAE", "RIGHT");
    Play(f, "WAGBERT_GPLAY_GOLPE_OJO", "OJO_GPLAY_CAE", kHero, "GolpeOjo");
    Play(f, "OJO_GPLAY_CAE2", "OJO_GPLAY_CAE", kEye, "Cae2", 30);
    // With the dome on, the water was there and the glue was missing, hence PIERDE_OJO. Without it
    // the loss counts as PIERDE_COFRE, the same as being shut in without a dome.
    Decide(f, "DECIDE_PUSO_CUPULA", "OJO_GPLAY_CAE2",
           {{"HAVE@PUSO_CUPULA", "ADD_PIERDE_OJO"}, {"ELSE", "ADD_PIERDE_COFRE"}});
    AddFlag(f, "PIERDE_OJO", "");
    AddFlag(f, "PIERDE_COFRE", "");
    // Hangs on the same step as the decision above and is added after it: the cause flag has to be
    // up when Reset reads it, or no lose screen is chosen.
    Queue(f, "DELAY_REINICIA_JUEGO", "OJO_GPLAY_CAE2", kDelay, kReset);
}

// The armour walks up and shuts the hero in the chest; the dome tells which loss it was.
void ShutIn(Item* delay) {
    Friend* f = delay->AddFriend(kShutIn);
    const std::string came = "CABALLERO_GPLAY_CAMINA";
    Play(f, came, "START", kKnight, "Camina", 10);
    StopAt(f, "CABALLERO_GSTOP_SOLO_DISFRACES", came, kKnight, "SoloDisfraces");
    // The armour is forced behind and the chest in front while the hero is being shut in. Reset
    // must undo both, or the normal drawing order would not return.
    ItemSwitch(f, "CABALLERO_SIEMPRE_ATRAS", came, kKnight, "ALWAYS_BACKWARD", true);
    ItemSwitch(f, "COFRE_SIEMPRE_ADELANTE", came, kChest, "ALWAYS_FORWARD", true);
    Visible(f, "OCULTA_WAGBERT", came, kHero, false);
    Play(f, "COFRE_GPLAY_METE", came, kChest, "Mete", 10);
    StopAt(f, "COFRE_GSTOP_PISA", "COFRE_GPLAY_METE", kChest, "Pisa");
    StopAt(f, "COFRE_GSTOP_RIE", "COFRE_GSTOP_PISA", kChest, "Rie", 30);
    // A dome that was on means the floor was dry, since PutDome comes here only without
    // CABALLERO_AGUA: the loss is PIERDE_FALTA_AGUA, with the "CaballeroAgua" screen.
    Decide(f, "DECIDE_PUSO_CUPULA", "COFRE_GSTOP_RIE",
           {{"HAVE@PUSO_CUPULA", "ADD_PIERDE_FALTA_AGUA"}, {"ELSE", "ADD_PIERDE_COFRE"}});
    AddFlag(f, "PIERDE_FALTA_AGUA", "");
    AddFlag(f, "PIERDE_COFRE", "");
    Queue(f, "DELAY_REINICIA_JUEGO", "COFRE_GSTOP_RIE", kDelay, kReset);
}

// The lose screen of the cause, and the room put back as the hero found it, less the water
// poured before the chest was opened.
void Reset(Item* delay) {
    Friend* f = delay->AddFriend(kReset);
    const std::string lost = "REINICIA_JUEGO";
    Dummy(f, lost, "START");
    // Reads the cause before the flags are dropped further down. One cause is raised per loss, so
    // one screen is launched.
    Decide(f, "DECIDE_PIERDE", lost,
           {{"HAVE@PIERDE_COFRE", "SCREEN_PERDISTE"},
            {"HAVE@PIERDE_OJO", "SCREEN_PERDISTE_OJO"},
            {"HAVE@PIERDE_FALTA_AGUA", "SCREEN_PERDISTE_AGUA"}});
    // Created without a parent; the loop then adds the three screens as finish parents, so the
    // sound resumes after whichever was shown.
    Task* music = f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "");
    for (const auto& [id, label] : {std::pair<const char*, const char*>{"SCREEN_PERDISTE", "Caballero"},
                                    {"SCREEN_PERDISTE_OJO", "Ojo"},
                                    {"SCREEN_PERDISTE_AGUA", "CaballeroAgua"}}) {
        Screen(f, id, "", "mcPerdiste", label);
        music->AddFinishParent(id);
    }
    ItemSwitch(f, "COFRE_NO_SIEMPRE_ADELANTE", lost, kChest, "ALWAYS_FORWARD", false);
    ItemSwitch(f, "CABALLERO_NO_SIEMPRE_ATRAS", lost, kKnight, "ALWAYS_BACKWARD", false);
    // The dome goes back to the inventory only if it was put on; a loss without it must not hand
    // out a second one. The glue flag is not touched, so a glued dome comes back glued.
    Decide(f, "DECIDE_PUSO_CUPULA", lost, {{"HAVE@PUSO_CUPULA", "DEVUELVE_CUPULA"}, {"ELSE", "NADA"}});
    Luncher(f, "DEVUELVE_CUPULA", "");
    Gain(f, "CUPULA", "DEVUELVE_CUPULA");
    DropFlag(f, "PUSO_CUPULA", "DEVUELVE_CUPULA");
    DropFlag(f, "FREEFLOW_CABALLERO", lost);
    Orient(f, "ORIENTA_FRONT", lost, "FRONT");
    StopAt(f, "OJO_GSTOP_NORMAL", lost, kEye, "Normal");
    Visible(f, "MUESTRA_WAGBERT", lost, kHero, true);
    StopAt(f, "CABALLERO_GSTOP_NORMAL", lost, kKnight, "Normal");
    Visible(f, "MUESTRA_CABALLERO", lost, kKnight, true);
    Move(f, "MUEVE_WAGBERT_START", lost, kHero, "mcGuiaStart");
    StopAt(f, "COFRE_GSTOP_NORMAL", lost, kChest, "Normal");
    Face(f, "LIBERA_EXPRESION", lost, "RELEASE", "Normal");
    InputEnabled(f, "MOUSE_ENABLED", lost);
    // Leftovers would spoil the next attempt: a stale PIERDE_COFRE, first in the list above, would
    // hide a later PIERDE_OJO, and a stale INTENTO_MOVER_CABALLERO would skip the armour's tries.
    for (const char* flag : {"PIERDE_COFRE", "PIERDE_FALTA_AGUA", "PIERDE_OJO", "ROMPIO_CUPULA", "INTENTO_MOVER_CABALLERO"})
        DropFlag(f, flag, lost);
    AddFlag(f, "PERDIO_CABALLERO", lost);
    // Undoes a late pour and nothing else. Water poured before the chest was opened stays, because
    // its bucket is already empty and the player needs a wet floor to win.
    Decide(f, "DECIDE_ECHO_AGUA", lost, {{"HAVE@ECHO_AGUA_CABALLERO_FREEFLOW", "SECA_PISO"}, {"ELSE", "NADA"}});
    Luncher(f, "SECA_PISO", "");
    DropFlag(f, "CABALLERO_AGUA", "SECA_PISO");
    DropFlag(f, "ECHO_AGUA_CABALLERO_FREEFLOW", "SECA_PISO");
    ChangeLook(f, "BALDE", "Agua", "SECA_PISO");
    ChangeInfo(f, kRoom, "BALDE", "BALDE_AGUA_INFO", "SECA_PISO");
}

// Reachable once PutDome has shown the hit area. Taking the mask hides that area again and leaves
// the chest in its "Vacio" state, so the mask is gained once.
void TakeMask(Item* mask) {
    Friend* f = mask->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaMascara", "BACK");
    const std::string reached = "ESTIRA_MANO_ESPALDA";
    StopAt(f, reached, "CAMINAR", kHero, "EstiraManoEspalda", 10);
    Gain(f, "MASCARA_MOMIA", reached);
    Visible(f, "OCULTA_AUX_MASCARA", reached, "AUX_MASCARA", false);
    StopAt(f, "COFRE_GSTOP_VACIO", reached, kChest, "Vacio");
    Orient(f, "ORIENTA_BACK", reached, "BACK");
}

void TakeBattery(Item* battery) {
    Friend* f = battery->AddFriend("MOUSE");
    WalkToTarget(f, "LEFT");
    Task* down = StopAt(f, "AGACHA_PERFIL", "CAMINAR", kHero, "AgachaPerfil", 10);
    down->CompletionMode = "NO_WAIT";
    Gain(f, "BATERIA_MOMIA", "AGACHA_PERFIL");
    ChangeInfo(f, kRoom, "BATERIA_MOMIA", "BATERIA_MOMIA", "AGACHA_PERFIL");
    Orient(f, "ORIENTA_LEFT", "AGACHA_PERFIL", "LEFT");
}

// The place names a clip in the scene being entered: the left arrow leads to CUARTO_HALL at its
// mcFlechaDerecha.mcTarget, so the hero comes in by the hall's right side, still facing left.
// Without the arrow's clip no exit is made.
void Exit(const std::string& clip, const std::string& id, const std::string& facing, const std::string& scene,
          const std::string& at) {
    if (Friend* f = flow::Arrow(clip, id, facing)) ChangeScene(f, "A_" + scene, "CAMINAR", scene, at, facing);
}

}  // namespace

// Items whose clip is absent are skipped, so each result is tested before flows are hung on it.
// The holders come first, because the flows that other items launch live on the delay holder.
void SF_CuartoCaballeroTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    Scene* scene = Main::curScene();
    StartFlow(h.Init);
    // No room launches it: both neighbours enter by a plain change of scene.
    Dummy(h.Delay->AddFriend("DELAY_CUARTO_CABALLERO_INTRO"), "DUMMY", "START");

    if (Item* hero = AddWorldItem("mcWagbert", "WAGBERT_CUARTO_CABALLERO")) hero->AddFriend("MOUSE");
    if (Item* chest = AddWorldItem("mcCofre", kChest)) {
        Padlock(chest);
        OpenChest(chest);
    }
    if (Item* eye = AddWorldItem("mcOjo", kEye)) eye->RemoveMouseEvents();
    Item* knight = AddWorldItem("mcCaballero", kKnight, kRoom, kKnight);
    if (knight) {
        Verbs(knight);
        PourWater(knight);
        PutDome(knight);
    }
    if (Item* mask = AddWorldItem("mcAuxMascara", "AUX_MASCARA")) TakeMask(mask);
    if (Item* battery = AddWorldItem("mcBateriaMomia", "BATERIA_MOMIA")) TakeBattery(battery);
    Exit("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_CABALLERO", "LEFT", "CUARTO_HALL", "mcFlechaDerecha.mcTarget");
    Exit("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_CABALLERO", "RIGHT", "CUARTO_GANADOR", "mcFlechaIzquierda.mcTarget");

    Speaks(h.Delay);
    EyeFalls(h.Delay);
    ShutIn(h.Delay);
    Reset(h.Delay);

    // The mask's hit area starts hidden, or the mask could be taken before the armour is beaten.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoCaballero"))
        if (Clip* mask = room->getChildByName("mcAuxMascara")) mask->visible = false;
    // Puts armour, chest and eye under one sort rule, since their animations overlap.
    if (scene)
        if (SortRule* rule = scene->AddSortRule("RULE_CABALLERO"))
            for (const char* id : {kKnight, kChest, kEye}) rule->AddItem(id);
    if (knight) {
        // These parts of the armour's graphic follow flags, so no flow switches them by hand: when
        // Reset drops PUSO_CUPULA, dome and glue go together. Conditions joined by a semicolon
        // must both hold, so glue brushed on a dome still in the inventory is not drawn on the
        // armour.
        Costume::AddDisfraz(*knight, "mcGraph.mcAguaPiso", "HAVE@CABALLERO_AGUA");
        Costume::AddDisfraz(*knight, "mcGraph.mcPegamentoCupulaFrente", "HAVE@PUSO_PEGAMENTO_CUPULA;HAVE@PUSO_CUPULA");
        Costume::AddDisfraz(*knight, "mcGraph.mcPegamentoCupulaDetras", "HAVE@PUSO_PEGAMENTO_CUPULA;HAVE@PUSO_CUPULA");
        Costume::AddDisfraz(*knight, "mcGraph.mcVidriosCupula", "HAVE@ROMPIO_CUPULA");
        Costume::AddDisfraz(*knight, "mcGraph.mcCupula", "HAVE@PUSO_CUPULA");
    }
}

}  // namespace wag::rooms
