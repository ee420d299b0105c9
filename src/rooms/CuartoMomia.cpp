/*
 * Builds the flows of the mummy room out of named tasks, started by a parent task or by a
 * decision. Taking the object starts countdown 1; with the mask on by then, its end gives a
 * kneeling mummy and countdown 2, the time in which the powered vacuum wins. Flows hand over by
 * queueing another flow of the delay holder, and every loss ends in DELAY_CUARTO_MOMIA_PIERDE,
 * which shows a screen and resets the room. Flags carry the state between flows: ACTIVO_TIEMPO_1
 * and ACTIVO_TIEMPO_2 for the phases, PUSO_MASCARA_MOMIA for the disguise, PIERDE_MOMIA_1 to 3 for
 * the kind of loss.
 */
#include "rooms/CuartoMomia.h"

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
using flow::ChangeScene;
using flow::Decide;
using flow::DropFlag;
using flow::Dummy;
using flow::Face;
using flow::Flags;
using flow::Gain;
using flow::InputDisabled;
using flow::InputEnabled;
using flow::Lose;
using flow::Move;
using flow::NoClicks;
using flow::On;
using flow::Orient;
using flow::Play;
using flow::Queue;
using flow::Sound;
using flow::StopAt;
using flow::Visible;
using flow::WalkTo;
using flow::WalkToTarget;

namespace {

const char* const kRoom = "CUARTO_MOMIA";
const char* const kDelay = "DELAY_CUARTO_MOMIA";
// Not the id of an item added below: the companion's own item is LANKO_CUARTO_MOMIA, while poses,
// moves and visibility address him through this name.
const char* const kHero = "CURRENT_CHARACTER";
const char* const kMummy = "MOMIA_CUARTO_MOMIA";
const char* const kSarcophagus = "SARCOFAGO_MOMIA";
const char* const kVacuum = "ASPIRADORA_MOMIA";

// The companion's face locked on fright until the reset releases it.
Task* Frightened(Friend* f, const std::string& id, const std::string& parent) {
    // The lock has its counterpart in LoseFlow, where LIBERA_EXPRESION releases the face of the
    // same item; a new flow that locks the face must end there too or release it itself.
    Task* t = Face(f, id, parent, "LOCK", "Arrochado2");
    t->ItemName = kHero;
    return t;
}

// An item's clip faded out over ten frames, then hidden.
void FadeAway(Friend* f, const std::string& parent, const std::string& item) {
    // Both ids are built from the item, so one flow can fade several. ASPIRADORA2 gives
    // ASPIRADORA2_ALPHA and then OCULTA_ASPIRADORA2_FINAL; the _FINAL ending keeps that id apart
    // from OCULTA_ASPIRADORA2, which SuckBandages already uses in the same flow.
    Task* t = On(f->AddTask(item + "_ALPHA", "ITEM", "ALPHA", Value(), parent), item);
    t->AlphaMode = "TWEEN";
    t->AlphaFrom = 100;
    t->AlphaTo = 0;
    t->Duration = 10;
    Visible(f, "OCULTA_" + item + "_FINAL", item + "_ALPHA", item, false);
}

// A countdown alone in its flow of the delay holder, shown on the root's timer display; it runs
// on in any room and while a flow runs.
void Countdown(Item* delay, const std::string& word, int counts, const std::string& fires) {
    // The word is the only link between a countdown and the flows that steer it. TIMER_MOMIA1
    // answers to ACTIVA_TIMER_MOMIA1, raised by TakeObject, and to DESACTIVA_TIMER_MOMIA1, raised
    // by FirstCountdownOver, so a renamed word must be changed in those flows as well.
    Task* t = delay->AddFriend(word)->AddTask("CHECK_TASK", "EVENT", "TIMER", Value(), "");
    t->EnableAction = "ACTIVA_" + word;
    t->DisableAction = "DESACTIVA_" + word;
    t->PauseAction = "PAUSA_" + word;
    t->FriendToLunch = fires;
    t->TimerStart = counts;
    t->OnlyInOwnScene = false;
    t->OnlyWhenIdle = false;
    // Without a root or an mcTimer clip the display stays unset, and the rest of the countdown is
    // set up all the same.
    if (Clip* display = Main::Root() ? Main::Root()->getChildByName("mcTimer") : nullptr) t->mcTimer = ClipRef(display);
}

void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    Dummy(f, "DUMMY", "START");
    // The player holds all three tools from the start; what counts in this room is the order in
    // which they are used.
    for (const char* item : {"ASPIRADORA_INV", "BATERIA_MOMIA", "MASCARA_MOMIA"}) Gain(f, item, "DUMMY");
}

// The mummy sees through the disguise, stands up and takes the companion.
void Unmasking(Item* delay) {
    // Reached by two roads: SecondCountdownOver queues it with PIERDE_MOMIA_2 raised, PullBandage
    // with PIERDE_MOMIA_3. The flag is already up on arrival, so LoseFlow can tell the cases
    // apart.
    Friend* f = delay->AddFriend("DELAY_CUARTO_MOMIA_ANTES");
    Dummy(f, "DUMMY", "START");
    Task* line = AddPanel(f, "MSJ_MOMIA", "DUMMY", kRoom, "ENGANABAS");
    line->ItemName = kMummy;
    line->DeltaX = 50;
    line->DeltaY = 100;
    Play(f, "MOMIA_GPLAY_SE_PARA", "MSJ_MOMIA", kMummy, "SePara");
    // AGACHO_VENDA tells whether the mask has already fallen. After a pulled bandage the mummy
    // grabs at once; when countdown 2 simply ran out it still wears the mask and has to take it
    // off first.
    Decide(f, "DECIDE_AGACHO_VENDA", "MOMIA_GPLAY_SE_PARA",
           {{"HAVE@AGACHO_VENDA", "DUMMY_VENDA"}, {"ELSE", "DUMMY_MASCARA"}});

    Dummy(f, "DUMMY_VENDA", "");
    Sound(f, "START_CARTOON_SORPRESA", "DUMMY_VENDA", "cartoon_sorpresa");
    Frightened(f, "EXPRESION_ARROCHADO2", "DUMMY_VENDA");
    Play(f, "MOMIA_GPLAY_AGARRA3", "EXPRESION_ARROCHADO2", kMummy, "Agarra3");
    // The hiding starts together with the grab, both hung from the frightened face, and its delay
    // of 20 holds back the lose flow that waits for this task.
    Visible(f, "OCULTA_LANKO", "EXPRESION_ARROCHADO2", kHero, false, 20);

    Dummy(f, "DUMMY_MASCARA", "");
    Visible(f, "OCULTA_LANKO_MASCARA", "DUMMY_MASCARA", kHero, false);
    Play(f, "MOMIA_GPLAY_SACA_MASCARA", "DUMMY_MASCARA", kMummy, "SacaMascara");
    // Only this branch drops the flag, because PullBandage has already dropped it on the other
    // road.
    DropFlag(f, "PUSO_MASCARA_MOMIA", "DUMMY_MASCARA");
    Face(f, "EXPRESION_ARROCHADO2_MASCARA", "DUMMY_MASCARA", "", "Arrochado2");

    // Only one of the two branches runs, so the task has no single parent; the last step of either
    // branch is named as a finish parent and leads to the same lose flow.
    Task* lose = Queue(f, "DELAY_CUARTO_MOMIA_PIERDE", "", kDelay, "DELAY_CUARTO_MOMIA_PIERDE");
    lose->AddFinishParent("OCULTA_LANKO");
    lose->AddFinishParent("EXPRESION_ARROCHADO2_MASCARA");
}

// Countdown 1 is over: the mummy climbs out and kneels before the mask, or takes the companion.
void FirstCountdownOver(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_ATRAPA_MOMIA1");
    Dummy(f, "DUMMY", "START");
    // The countdown that launched this flow is disarmed before the sarcophagus and the mummy
    // change.
    AddFlag(f, "DESACTIVA_TIMER_MOMIA1", "DUMMY");
    StopAt(f, "SARCOFAGO_GSTOP_SALE", "ADD_DESACTIVA_TIMER_MOMIA1", kSarcophagus, "Sale");
    StopAt(f, "SARCOFAGO_GSTOP_SIN_MOMIA", "SARCOFAGO_GSTOP_SALE", kSarcophagus, "SinMomia");
    // The sarcophagus turns to its empty label and the mummy's own clip appears after the same
    // step, so the figure passes from one clip to the other without being seen twice.
    Visible(f, "MUESTRA_MOMIA", "SARCOFAGO_GSTOP_SALE", kMummy, true);
    // The mask is read here, at the end of countdown 1, and not when it is pressed: putting it on
    // at any moment before this is early enough.
    Decide(f, "DECIDE_PUSO_MASCARA_MOMIA", "MUESTRA_MOMIA",
           {{"HAVE@PUSO_MASCARA_MOMIA", "CAMINA_MOMIA_ARRODILLA"}, {"ELSE", "ATRAPA"}});

    WalkTo(f, "CAMINA_MOMIA_ARRODILLA", "", "mcMomia", "mcGuiaArrodilla", "LEFT");
    Play(f, "MOMIA_GPLAY_SORPRENDE", "CAMINA_MOMIA_ARRODILLA", kMummy, "Sorprende", 10);
    Play(f, "MOMIA_GPLAY_ARRODILLA", "MOMIA_GPLAY_SORPRENDE", kMummy, "Arrodilla");
    // Countdown 2 starts only after the kneeling clip has ended. ACTIVO_TIEMPO_2 follows it and
    // opens the time in which the vacuum and the bandage react; ACTIVO_TIEMPO_1 stays up, so
    // battery and vacuum still cannot be set.
    AddFlag(f, "ACTIVA_TIMER_MOMIA2", "MOMIA_GPLAY_ARRODILLA");
    AddFlag(f, "ACTIVO_TIEMPO_2", "ADD_ACTIVA_TIMER_MOMIA2");

    Dummy(f, "ATRAPA", "");
    Sound(f, "START_CARTOON_SORPRESA", "ATRAPA", "cartoon_sorpresa");
    Frightened(f, "EXPRESION_ARROCHADO2", "ATRAPA");
    WalkTo(f, "CAMINA_MOMIA_AGARRA", "ATRAPA", "mcMomia", "mcGuiaAgarra", "LEFT");
    Play(f, "MOMIA_GPLAY_AGARRA1", "CAMINA_MOMIA_AGARRA", kMummy, "Agarra1");
    Play(f, "MOMIA_GPLAY_AGARRA2", "MOMIA_GPLAY_AGARRA1", kMummy, "Agarra2");
    // Hidden when the first grab clip ends, as the second one begins.
    Visible(f, "OCULTA_LANKO", "MOMIA_GPLAY_AGARRA1", kHero, false);
    // The delay of 20 sits on the flag task and the queue hangs from that task, so the grab stays
    // in view a little before the lose flow takes over.
    AddFlag(f, "PIERDE_MOMIA_1", "MOMIA_GPLAY_AGARRA2")->EndDelay = 20;
    Queue(f, "DELAY_CUARTO_MOMIA_PIERDE", "ADD_PIERDE_MOMIA_1", kDelay, "DELAY_CUARTO_MOMIA_PIERDE");
}

// Countdown 2 is over: the kneeling mummy notices the companion's shoes.
void SecondCountdownOver(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_ATRAPA_MOMIA2");
    Dummy(f, "DUMMY", "START");
    AddFlag(f, "DESACTIVA_TIMER_MOMIA2", "DUMMY");
    Play(f, "MOMIA_GPLAY_MIRA_ZAPATO", "ADD_DESACTIVA_TIMER_MOMIA2", kMummy, "MiraZapato", 10);
    // Raised before Unmasking is queued, since that flow is shared and does not know which road
    // led to it.
    AddFlag(f, "PIERDE_MOMIA_2", "MOMIA_GPLAY_MIRA_ZAPATO");
    Queue(f, "DELAY_CUARTO_MOMIA_ANTES", "ADD_PIERDE_MOMIA_2", kDelay, "DELAY_CUARTO_MOMIA_ANTES");
}

// The lose screen of the case that happened beside the room as it was before the object was
// taken; the vacuum and its battery stay where they were set.
void LoseFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_MOMIA_PIERDE");
    Dummy(f, "DUMMY", "START");
    Task* which = f->AddTask("DECIDE_PIERDE", "DECIDE", "", Value(), "DUMMY");
    // Flag, screen and label share one number. With PIERDE_MOMIA_2 up the decision picks
    // SCREEN_PERDISTE_2, which shows mcPerdiste at the label Momia2. A fourth way to lose needs
    // the three loops widened and its flag added to the list dropped below.
    for (int n = 1; n <= 3; ++n)
        which->AddCondition("HAVE@PIERDE_MOMIA_" + std::to_string(n), "SCREEN_PERDISTE_" + std::to_string(n));
    which->AddCondition("ELSE", "NADA");
    for (int n = 1; n <= 3; ++n) {
        Task* screen = f->AddTask("SCREEN_PERDISTE_" + std::to_string(n), "SCREEN", "START", Value(), "");
        screen->MovieName = "mcPerdiste";
        screen->Label = "Momia" + std::to_string(n);
    }
    Task* music = f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "");
    // One screen runs per loss, so the sound is resumed by whichever of the three finishes.
    for (int n = 1; n <= 3; ++n) music->AddFinishParent("SCREEN_PERDISTE_" + std::to_string(n));

    const std::string reset = "REINICIA_JUEGO";
    // The reset hangs from DUMMY beside the decision and not from a screen, so the room is put
    // back without waiting for the screen to end.
    Dummy(f, reset, "DUMMY");
    StopAt(f, "SARCOFAGO_GSTOP_NORMAL", reset, kSarcophagus, "Normal");
    Move(f, "MUEVE_LANKO_INICIO", reset, kHero, "mcGuiaInicioLanko");
    Move(f, "MUEVE_MOMIA_INICIO", reset, kMummy, "mcGuiaInicioMomia");
    // Turned and then hidden only after the move, so that the next time it climbs out it stands at
    // its start point facing left.
    Orient(f, "ORIENTA_MOMIA_LEFT", "MUEVE_MOMIA_INICIO", "LEFT", kMummy);
    Visible(f, "OCULTA_MOMIA", "ORIENTA_MOMIA_LEFT", kMummy, false);
    Face(f, "EXPRESION_NORMAL", reset, "", "Normal");
    Face(f, "LIBERA_EXPRESION", "EXPRESION_NORMAL", "RELEASE", "")->ItemName = kHero;
    Visible(f, "MUESTRA_LANKO", reset, kHero, true);
    Orient(f, "ORIENTA_FRONT", "MUESTRA_LANKO", "FRONT");
    // The object goes back into the sarcophagus, so what TakeObject gave has to be taken away, or
    // a second attempt would give it again.
    Lose(f, "HELIO", reset);
    Visible(f, "MUESTRA_OBJETO_MOMIA", reset, "OBJETO_MOMIA", true);
    Visible(f, "OCULTA_MASCARA_ESCENARIO", reset, "MASCARA_ESCENARIO", false);
    // Undoes the input lock that TakeObject sets with countdown 1.
    InputEnabled(f, "MOUSE_ENABLED", reset);
    // Everything that belongs to one attempt is listed here. PUSO_ASPIRADORA and PUSO_BATERIA are
    // left out on purpose of the flow: the vacuum stays placed and powered for the next attempt.
    Flags(f, "DROP_PIERDE_MOMIA", reset,
          "PIERDE_MOMIA_1;PIERDE_MOMIA_2;PIERDE_MOMIA_3;AGARRO_OBJETO_MOMIA;PUSO_MASCARA_MOMIA;AGACHO_VENDA;"
          "ACTIVO_TIEMPO_1;ACTIVO_TIEMPO_2",
          "DROP");
}

void DelayFlows(Item* delay) {
    // The flows name one another by string only, so one may queue another that is added later, as
    // Unmasking does with LoseFlow's flow.
    Dummy(delay->AddFriend("DELAY_CUARTO_MOMIA_INTRO"), "DUMMY", "START");
    Unmasking(delay);
    FirstCountdownOver(delay);
    SecondCountdownOver(delay);
    Countdown(delay, "TIMER_MOMIA1", 2, "DELAY_ATRAPA_MOMIA1");
    Countdown(delay, "TIMER_MOMIA2", 3, "DELAY_ATRAPA_MOMIA2");
    LoseFlow(delay);
}

// Pulling the kneeling mummy's bandage: the mask falls off and the mummy looks down.
void PullBandage(Item* mummy) {
    Friend* f = mummy->AddFriend("MOUSE");
    // The bandage matters only while the mummy kneels. Before that ACTIVO_TIEMPO_2 is down and the
    // decision goes to NADA, a name that no task of this flow has.
    Decide(f, "DECIDE_ACTIVO_TIEMPO_2", "START", {{"HAVE@ACTIVO_TIEMPO_2", "DUMMY"}, {"ELSE", "NADA"}});
    Dummy(f, "DUMMY", "");
    // Countdown 2 runs on even during a flow, so it is stopped first; otherwise it could launch
    // DELAY_ATRAPA_MOMIA2 in the middle of this scene.
    AddFlag(f, "DESACTIVA_TIMER_MOMIA2", "DUMMY");
    // Makes Unmasking take the branch without a mask to remove.
    AddFlag(f, "AGACHO_VENDA", "DUMMY");
    DropFlag(f, "PUSO_MASCARA_MOMIA", "DUMMY");
    const std::string pulled = "LANKO_GPLAY_AGACHA_VENDA";
    Play(f, pulled, "DUMMY", kHero, "AgachaVenda");
    Face(f, "EXPRESION_ARROCHADO2", pulled, "", "Arrochado2");
    Orient(f, "ORIENTA_RIGHT", pulled, "RIGHT");
    // The fallen mask is a separate scenery item, shown here and hidden again by the reset.
    Visible(f, "MUESTRA_MASCARA_ESCENARIO", pulled, "MASCARA_ESCENARIO", true, 10);
    Play(f, "MOMIA_GPLAY_MIRA_ZAPATO", "MUESTRA_MASCARA_ESCENARIO", kMummy, "MiraZapato");
    AddFlag(f, "PIERDE_MOMIA_3", "MOMIA_GPLAY_MIRA_ZAPATO");
    Queue(f, "DELAY_CUARTO_MOMIA_ANTES", "ADD_PIERDE_MOMIA_3", kDelay, "DELAY_CUARTO_MOMIA_ANTES");
}

void SarcophagusComment(Item* sarcophagus) {
    Friend* f = sarcophagus->AddFriend("MOUSE");
    // Once DERROTO_MOMIA is up the refusal to open the sarcophagus no longer fits, and a click
    // brings no comment.
    Decide(f, "DECIDE_DERROTO_MOMIA", "START", {{"HAVE@DERROTO_MOMIA", "NADA"}, {"ELSE", "COMENTA_SARCOFAGO"}});
    AddPanel(f, "COMENTA_SARCOFAGO", "", kRoom, "NO_ABRIRE_SARCOFAGO");
}

// The vacuum switched on while the mummy kneels sucks its bandages off: a skeleton is left.
void SuckBandages(Friend* f) {
    Dummy(f, "DUMMY_DERROTA", "");
    // The countdown must stop before the walk and the long clips, which it would otherwise run
    // through and end in a loss.
    AddFlag(f, "DESACTIVA_TIMER_MOMIA2", "DUMMY_DERROTA");
    const std::string walked = "CAMINAR_GUIA_ASPIRADORA";
    WalkTo(f, walked, "DUMMY_DERROTA", "", "mcGuiaAspiradora", "RIGHT");
    Play(f, "LANKO_GPLAY_BOTON", walked, kHero, "Boton");
    Orient(f, "ORIENTA_RIGHT", "LANKO_GPLAY_BOTON", "RIGHT");
    Visible(f, "OCULTA_ASPIRADORA2", walked, "ASPIRADORA2", false);
    Play(f, "ASPIRADORA_GPLAY_PRENDIENDO", walked, kVacuum, "Prendiendo");
    Play(f, "ASPIRADORA_GPLAY_PRENDIDA", "ASPIRADORA_GPLAY_PRENDIENDO", kVacuum, "Prendida");
    Play(f, "ASPIRADORA_GPLAY_PRENDIDA_CON_MOMIA", "ASPIRADORA_GPLAY_PRENDIDA", kVacuum, "PrendidaConMomia");
    // From here the vacuum's own clip shows the mummy being drawn in.
    Visible(f, "OCULTA_MOMIA", "ASPIRADORA_GPLAY_PRENDIDA", kMummy, false);
    const std::string sucked = "ASPIRADORA_GPLAY_PRENDIDA_CON_MOMIA";
    Play(f, "ASPIRADORA_GPLAY_PRENDIDA_DESPUES_MOMIA", sucked, kVacuum, "PrendidaDespuesMomia");
    // The vacuum's clip has finished showing the mummy, so its own item returns, is moved to the
    // skeleton's guide and takes the skeleton pose there.
    Visible(f, "MUESTRA_MOMIA", sucked, kMummy, true);
    Move(f, "MUEVE_MOMIA_ESQUELETO", sucked, kMummy, "mcGuiaEsqueleto");
    const std::string bare = "MOMIA_GPLAY_ESQUELETO";
    Play(f, bare, "MUEVE_MOMIA_ESQUELETO", kMummy, "Esqueleto", 25);
    // The first of the two ways out of TakeObject's input lock; the other is the reset after a
    // loss.
    InputEnabled(f, "MOUSE_ENABLED", bare);
    On(f->AddTask("DESACTIVA_MOMIA", "DISABLE_EVENTS", "", Value(), bare), kMummy);
    const std::string said = "COMENTA_DERROTO_MOMIA";
    AddPanel(f, said, bare, kRoom, "DERROTO_MOMIA")->EndDelay = 10;
    AddFlag(f, "DERROTO_MOMIA", said);
    // With the phase flags down, the sarcophagus spot and the vacuum flows no longer see a running
    // attempt. HELIO is not taken away: it is the prize.
    Flags(f, "DROP_ACTIVO_TIEMPO", said, "ACTIVO_TIEMPO_1;ACTIVO_TIEMPO_2;PUSO_MASCARA_MOMIA", "DROP");
    ChangeInfo(f, kRoom, "HELIO", "HELIO", said);
    Lose(f, "MASCARA_MOMIA", said);
    Sound(f, "START_LASER_TRANSFORMA", said, "laser_transforma");
    for (const char* item : {kMummy, kVacuum, "ASPIRADORA2", "BATERIA_MOMIA"}) FadeAway(f, said, item);
}

void SwitchOn(Item* vacuum) {
    Friend* f = vacuum->AddFriend("MOUSE");
    // The missing battery is tested first. With it in place during countdown 1 the answer is
    // NO_ES_MOMENTO, and the countdown goes on meanwhile; only after the mummy has knelt does the
    // same click win.
    Decide(f, "DECIDE_ASPIRADORA", "START",
           {{"DONTHAVE@PUSO_BATERIA", "COMENTA_FALTA_ALGO"},
            {"HAVE@ACTIVO_TIEMPO_2;HAVE@PUSO_BATERIA", "DUMMY_DERROTA"},
            {"ELSE", "COMENTA_NO_ES_MOMENTO"}});
    AddPanel(f, "COMENTA_FALTA_ALGO", "", kRoom, "FALTA_ALGO");
    AddPanel(f, "COMENTA_NO_ES_MOMENTO", "", kRoom, "NO_ES_MOMENTO");
    SuckBandages(f);
}

// The battery goes into the placed vacuum, only before the object is taken.
void InsertBattery(Item* vacuum) {
    Friend* f = vacuum->AddFriend("BATERIA_MOMIA");
    // ACTIVO_TIEMPO_1 stays up through both countdowns, so a player who took the object too early
    // must lose once before setting the battery.
    Decide(f, "DECIDE_ACTIVO_TIEMPO_1", "START", {{"HAVE@ACTIVO_TIEMPO_1", "NADA"}, {"ELSE", "CAMINAR"}});
    WalkTo(f, "CAMINAR", "", "", "mcGuiaBateria", "LEFT");
    StopAt(f, "AGACHA_PERFIL", "CAMINAR", kHero, "AgachaPerfil", 10);
    Orient(f, "ORIENTA_LEFT", "AGACHA_PERFIL", "LEFT");
    Lose(f, "BATERIA_MOMIA", "AGACHA_PERFIL");
    StopAt(f, "ASPIRADORA_GSTOP_CON_BATERIA", "AGACHA_PERFIL", kVacuum, "ConBateria");
    // Read by SwitchOn; the reset leaves it up, matching the battery, which is not given back.
    AddFlag(f, "PUSO_BATERIA", "AGACHA_PERFIL");
}

// The object in the sarcophagus: taking it opens the lid and starts countdown 1; from then on only
// the vacuum, the mummy and the bar answer.
void TakeObject(Item* object) {
    Friend* f = object->AddFriend("MOUSE");
    WalkToTarget(f, "RIGHT");
    const std::string reached = "ESTIRA_MANO_PERFIL";
    StopAt(f, reached, "CAMINAR", kHero, "EstiraManoPerfil", 10);
    Orient(f, "ORIENTA_RIGHT", reached, "RIGHT");
    Visible(f, "OCULTA_OBJETO_MOMIA", reached, "OBJETO_MOMIA", false);
    Gain(f, "HELIO", reached);
    // Hung from GANA_HELIO, the id under which Gain registers its task for HELIO.
    AddFlag(f, "AGARRO_OBJETO_MOMIA", "GANA_HELIO");
    const std::string opened = "SARCOFAGO_GPLAY_ABRE";
    Play(f, opened, "ADD_AGARRO_OBJETO_MOMIA", kSarcophagus, "Abre");
    Face(f, "EXPRESION_ARROCHADO2", opened, "", "Arrochado2");
    const std::string armed = "ADD_ACTIVA_TIMER_MOMIA1";
    // The countdown starts only after the lid's clip has ended. The flag and the input lock both
    // hang from this step, so neither takes effect before the countdown is armed.
    Flags(f, armed, opened, "ACTIVA_TIMER_MOMIA1");
    AddFlag(f, "ACTIVO_TIEMPO_1", armed);
    // The mask has to be reachable now, so the bar stays open; the vacuum and the mummy are the
    // two items still needed for winning or losing.
    InputDisabled(f, "MOUSE_DISABLED", armed, {.inventory = false, .menuItems = std::string(kVacuum) + ";" + kMummy});
}

// Pressed in the bar during countdown 1 the mask is put on; otherwise it is of no use.
void WearMask(Item* mask) {
    Friend* f = mask->AddFriend("INVENTORY");
    // The first branch names ADD_PUSO_MASCARA_MOMIA, the id that AddFlag forms from its flag;
    // renaming the flag changes the id and would break this decision.
    Decide(f, "DECIDE_ACTIVO_TIEMPO_1", "START_INV",
           {{"HAVE@ACTIVO_TIEMPO_1", "ADD_PUSO_MASCARA_MOMIA"}, {"ELSE", "COMENTA_MASCARA_NO_SIRVE"}});
    AddFlag(f, "PUSO_MASCARA_MOMIA", "");
    AddPanel(f, "COMENTA_MASCARA_NO_SIRVE", "", kRoom, "MASCARA_NO_SIRVE");
}

void PlaceVacuum(Item* spot) {
    Friend* f = spot->AddFriend("ASPIRADORA_INV");
    Decide(f, "DECIDE_ACTIVO_TIEMPO_1", "START", {{"HAVE@ACTIVO_TIEMPO_1", "NADA"}, {"ELSE", "CAMINAR"}});
    WalkTo(f, "CAMINAR", "", "", "mcGuiaAspiradora2", "RIGHT");
    const std::string crouched = "AGACHA_PERFIL";
    // The item leaves the bar and the two vacuum clips appear after the same crouch, so the vacuum
    // seems to pass from hand to floor.
    StopAt(f, crouched, "CAMINAR", kHero, "AgachaPerfil", 10);
    Orient(f, "ORIENTA_RIGHT", crouched, "RIGHT");
    Lose(f, "ASPIRADORA_INV", crouched);
    Visible(f, "MUESTRA_ASPIRADORA_MOMIA", crouched, kVacuum, true);
    Visible(f, "MUESTRA_ASPIRADORA2", crouched, "ASPIRADORA2", true);
    AddFlag(f, "PUSO_ASPIRADORA", crouched);
    // The drop spot disappears with its use, and the reset does not bring it back because the
    // vacuum stays placed.
    Visible(f, "OCULTA_AUX_ASPIRADORA", "ADD_PUSO_ASPIRADORA", "AUX_ASPIRADORA", false);
}

void Exit(const char* clip, const char* id, const char* facing, const char* scene, const char* at) {
    // The arrival point is the opposite arrow of the next room. Going right to CUARTO_COCINA runs
    // the task A_CUARTO_COCINA and arrives at that room's mcFlechaIzquierda.mcTarget, still facing
    // right.
    if (Friend* f = Arrow(clip, id, facing))
        ChangeScene(f, std::string("A_") + scene, "CAMINAR", scene, at, facing);
}

}  // namespace

void SF_CuartoMomiaTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    Scene* scene = Main::curScene();
    StartFlow(h.Init);
    DelayFlows(h.Delay);

    // The companion gets a click flow without tasks, so a click on him starts nothing.
    if (Item* lanko = AddWorldItem("mcLanko", "LANKO_CUARTO_MOMIA")) lanko->AddFriend("MOUSE");
    if (Item* mummy = AddWorldItem("mcMomia", kMummy)) PullBandage(mummy);
    if (Item* sarcophagus = AddWorldItem("mcSarcofagoMomia", kSarcophagus)) SarcophagusComment(sarcophagus);
    if (Item* vacuum = AddWorldItem("mcAspiradoraMomia", kVacuum, kRoom, "ASPIRADORA")) {
        SwitchOn(vacuum);
        InsertBattery(vacuum);
    }
    if (Item* object = AddWorldItem("mcObjetoMomia", "OBJETO_MOMIA")) TakeObject(object);
    if (Item* spot = NoClicks(AddWorldItem("mcAuxAspiradora", "AUX_ASPIRADORA"))) PlaceVacuum(spot);
    if (Item* mask = AddWorldItem("mcMascaraMomia", "MASCARA_MOMIA", kRoom, "MASCARA")) {
        mask->AddFriend("MOUSE");
        WearMask(mask);
    }
    NoClicks(AddWorldItem("mcAspiradora2", "ASPIRADORA2"));
    NoClicks(AddWorldItem("mcMascaraEscenario", "MASCARA_ESCENARIO"));
    Exit("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_MOMIA", "LEFT", "CUARTO_NEGOCIOS", "mcFlechaDerecha.mcTarget");
    Exit("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_MOMIA", "RIGHT", "CUARTO_COCINA", "mcFlechaIzquierda.mcTarget");
    Exit("mcFlechaAbajo", "FLECHA_ABAJO_CUARTO_MOMIA", "FRONT", "CUARTO_POSTERIOR_HYDE", "mcFlechaArriba.mcTarget");

    // The mummy lies in its sarcophagus; the vacuum and the fallen mask appear in play.
    if (Clip* room = Main::Root() ? Main::Root()->getChildByName("mcCuartoMomia") : nullptr)
        for (const char* name : {"mcMomia", "mcAspiradoraMomia", "mcAspiradora2", "mcMascaraEscenario"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    // The rule needs a current scene; without one the items above are still set up.
    if (scene)
        if (SortRule* rule = scene->AddSortRule("RULE_ASPIRADORA_MOMIA"))
            for (const char* id : {"ASPIRADORA2", kVacuum, "OBJETO_MOMIA", kSarcophagus}) rule->AddItem(id);
}

}  // namespace wag::rooms
