/*
 * Builds the pumpkin room as data: the functions below run nothing themselves, they hang named
 * tasks on items, and each task starts when the parent it names has finished or when a DECIDE
 * picks it. InitTasks wires it all up. The fight then passes from flow to flow through Queue calls
 * on the room's delay item: arrival, coming out, three timed stages, then either attack and lose
 * screen or capture and door. The flows share state only through named flags, which tell the
 * stage, the items used, the countdowns and the lose case. LoseFlow must clear the fight's flags
 * before another attempt.
 */
#include "rooms/CuartoCalabaza.h"

#include <string>

#include "dialogue/DialogBlock.h"
#include "platform/Clip.h"
#include "rooms/FlowTasks.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::rooms {

namespace {

using flow::AddFlag;
using flow::Arrow;
using flow::ChangeScene;
using flow::Decide;
using flow::Dummy;
using flow::Face;
using flow::Flags;
using flow::Gain;
using flow::InputDisabled;
using flow::InputEnabled;
using flow::ItemSwitch;
using flow::Lose;
using flow::Move;
using flow::NoClicks;
using flow::On;
using flow::Orient;
using flow::Play;
using flow::Queue;
using flow::Screen;
using flow::StopAt;
using flow::Talk;
using flow::Tween;
using flow::Visible;
using flow::WalkTo;

const char* const kRoom = "CUARTO_CALABAZA";
// The item that carries the chained flows. The last argument of a Queue must match the name given
// to AddFriend on it, or the chain stops there.
const char* const kDelay = "DELAY_CUARTO_CALABAZA";
// Most companion tasks address him by this name, while kLanko is the item InitTasks registers for
// mcLanko.
const char* const kHero = "CURRENT_CHARACTER";
const char* const kLanko = "LANKO_CUARTO_CALABAZA";
const char* const kDog = "WAGBERT_CUARTO_CALABAZA";
const char* const kPumpkin = "CALABAZA_CUARTO_CALABAZA";
const char* const kPhone = "LANKO_CELULAR_CUARTO_CALABAZA";
const char* const kCapture = "ATRAPA";
const char* const kDoorLeaf = "PUERTA_CALABAZA_IZQUIERDA";
const char* const kCrow = "CUERVO_CALABAZA";
const char* const kWall = "PARED_GIRA_CUADRO";
const char* const kTorn = "SALVAVIDAS_ROTO";
// This and the two names below serve twice: as the inventory item and as the name of the pumpkin's
// friend that answers to that item. kCrowInv is the crow in the bar, kCrow the one that flies in
// the room.
const char* const kBuoy = "SALVAVIDAS_INV_CALABAZA";
const char* const kHoney = "MIEL_INV_CALABAZA";
const char* const kCrowInv = "CUERVO_INV";

// The stage conditions of the fight, from the first stage on.
const char* const kStage1 = "HAVE@ACTIVO_TIEMPO_1";
// Stage flags pile up and are dropped only by LoseFlow, so at stage 2 the condition of stage 1
// still holds too. A DECIDE that tells stages apart must therefore list the latest stage first.
const char* const kStage2 = "HAVE@ACTIVO_TIEMPO_1;HAVE@ACTIVO_TIEMPO_2";
const char* const kStage3 = "HAVE@ACTIVO_TIEMPO_1;HAVE@ACTIVO_TIEMPO_2;HAVE@ACTIVO_TIEMPO_3";

// Same as Face but aimed at the dog's movie. The id is left to the caller because it has to be
// unique within the friend.
Task* DogFace(Friend* f, const std::string& id, const std::string& parent, const std::string& face) {
    return Face(f, id, parent, "", face, "mcWagbert");
}

// Both heroes' faces back to normal before a move of the fight.
void NormalFaces(Friend* f, const std::string& parent, const std::string& suffix = "") {
    // The suffix keeps ids apart when one friend needs this twice: HoneyFlow calls it plain and
    // with "_TEMPRANO", giving EXPRESION_NORMAL and EXPRESION_NORMAL_TEMPRANO.
    Face(f, "EXPRESION_NORMAL" + suffix, parent, "", "Normal");
    DogFace(f, "EXPRESION_NORMAL_WAGBERT" + suffix, parent, "Normal");
}

// The test start: the three things of the fight, then the companion's arrival.
void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    Dummy(f, "DUMMY", "START");
    for (const char* item : {kCrowInv, kHoney, kBuoy}) Gain(f, item, "DUMMY");
    // Joins the normal course of the game at the arrival, so a test run goes through the same
    // flows as a real one from there on.
    Queue(f, "DELAY_CUARTO_CALABAZA_INTRO", "DUMMY", kDelay, "DELAY_CUARTO_CALABAZA_INTRO");
}

// The wall has carried the companion in beside the dog, who waits here since the door shut.
void ArrivalFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_CALABAZA_INTRO");
    Dummy(f, "DUMMY", "START");
    // Nothing in this flow lifts the lock. It holds across the Queue into ComeOutFlow, which
    // loosens it once the pumpkin stands outside the painting.
    InputDisabled(f, "MOUSE_DISABLED", "DUMMY", {});
    ChangeScene(f, "A_CUARTO_CALABAZA", "DUMMY", kRoom, "", "FRONT");
    // The dog is moved into this scene apart from the ChangeScene above, and the Move and Visible
    // tasks below then place and show him.
    Task* dog = f->AddTask("REUBICA_WAGBERT", "MOVIE_CHARACTER", "RELOCATE", Value(), "DUMMY");
    dog->CharacterMovieName = "mcWagbert";
    dog->SceneName = kRoom;
    Move(f, "MUEVE_LANKO_GUIA_APARECE_LANKO", "DUMMY", kHero, "mcGuiaApareceLanko");
    Move(f, "MUEVE_WAGBERT_GUIA_WAGBERT_CAMINA1", "DUMMY", kDog, "mcGuiaWagbertCamina1");
    Visible(f, "MUESTRA_WAGBERT", "DUMMY", kDog, true);
    Orient(f, "ORIENTA_RIGHT_WAGBERT", "DUMMY", "RIGHT", kDog);
    StopAt(f, "PARED_GIRA_CUADRO_GSTOP_SOLA", "DUMMY", kWall, "Sola");
    Visible(f, "MUESTRA_CALABAZA", "DUMMY", kPumpkin, true);
    // Started in the same pass as "Sola", after it: the new wall is the frame that stays.
    StopAt(f, "PARED_GIRA_CUADRO_GSTOP_PARED_NUEVA2", "PARED_GIRA_CUADRO_GSTOP_SOLA", kWall, "ParedNueva2", 15);
    WalkTo(f, "CAMINAR_GUIA_LANKO_CAMINA1", "PARED_GIRA_CUADRO_GSTOP_PARED_NUEVA2", "", "mcGuiaLankoCamina1", "LEFT");
    Queue(f, "DELAY_CUARTO_CALABAZA_ENTRA", "CAMINAR_GUIA_LANKO_CAMINA1", kDelay, "DELAY_CUARTO_CALABAZA_ENTRA");
}

// The pumpkin climbs out of the painting; the first countdown starts and only drags from the bar
// reach the room from now on.
void ComeOutFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_CALABAZA_ENTRA");
    Dummy(f, "DUMMY", "START");
    // ArrivalFlow left the wall on "ParedNueva2", so it goes back to "Sola" before the pumpkin's
    // own clip plays the climb.
    StopAt(f, "PARED_GIRA_CUADRO_GSTOP_SOLA", "DUMMY", kWall, "Sola");
    Visible(f, "MUESTRA_CALABAZA", "DUMMY", kPumpkin, true);
    Play(f, "CALABAZA_GPLAY_SALE_CUADRO", "MUESTRA_CALABAZA", kPumpkin, "SaleCuadro", 10);
    const std::string out = "CALABAZA_GPLAY_SALE_CUADRO";
    Face(f, "EXPRESION_ARROCHADO2", out, "", "Arrochado2");
    DogFace(f, "EXPRESION_ASUSTADO_WAGBERT", out, "Asustado");
    Play(f, "CALABAZA_GPLAY_SALE_CUADRO2", out, kPumpkin, "SaleCuadro2");
    const std::string landed = "CALABAZA_GPLAY_SALE_CUADRO2";
    Move(f, "MUEVE_CALABAZA_GUIA_SALE_CALABAZA", landed, kPumpkin, "mcGuiaSaleCalabaza");
    StopAt(f, "CALABAZA_GSTOP_FUERA_CUADRO", landed, kPumpkin, "FueraCuadro");
    // The pumpkin is now a separate figure in front of the wall, so the wall changes to its frame
    // without one. LoseFlow puts "Sola" back.
    StopAt(f, "PARED_GIRA_CUADRO_GSTOP_SIN_CALABAZA", landed, kWall, "SinCalabaza");
    // With inventory set to false the bar is left out of the lock, so items can be dragged while
    // clicks stay blocked. The countdown is chained after this point, so no time is lost to the
    // animation.
    InputDisabled(f, "MOUSE_DISABLED", "CALABAZA_GSTOP_FUERA_CUADRO", {.inventory = false});
    AddFlag(f, "ACTIVA_TIMER_CALABAZA1", "CALABAZA_GSTOP_FUERA_CUADRO");
    // AddFlag names its task "ADD_" plus the flag, which is why the parent here is
    // ADD_ACTIVA_TIMER_CALABAZA1. The stage flag comes last and is what lets the items act on the
    // pumpkin.
    AddFlag(f, "ACTIVO_TIEMPO_1", "ADD_ACTIVA_TIMER_CALABAZA1");
}

// Stage 1: the companion puts the lifebuoy over the pumpkin; stage 2 opens.
void LifebuoyFlow(Item* pumpkin) {
    Friend* f = pumpkin->AddFriend(kBuoy);
    // Before the first countdown the ELSE branch leads to NADA, which is no task of this flow, so
    // nothing happens and the item stays in the bar. The stage 1 condition also holds later, but
    // by then the lifebuoy has been taken away.
    Decide(f, "DECIDE_ACTIVO_TIEMPO_1", "START", {{kStage1, "DUMMY"}, {"ELSE", "NADA"}});
    Dummy(f, "DUMMY", "");
    Lose(f, kBuoy, "DUMMY");
    InputDisabled(f, "MOUSE_DISABLED", "DUMMY", {});
    // The watcher counts even while a flow runs, so the countdown has to be stopped before the
    // animation. Otherwise TimeUpFlow could start the attack in the middle of it.
    AddFlag(f, "DESACTIVA_TIMER_CALABAZA1", "DUMMY");
    NormalFaces(f, "DUMMY");
    Orient(f, "ORIENTA_RIGHT", "DUMMY", "RIGHT");
    Play(f, "LANKO_GPLAY_PONE_SALVAVIDAS", "DUMMY", kHero, "PoneSalvavidas");
    // Read in two places: AttackFlow tears the lifebuoy off if this is set, and LoseFlow gives the
    // item back.
    AddFlag(f, "PUSO_SALVAVIDAS_CALABAZA", "DUMMY");
    const std::string on = "LANKO_GPLAY_PONE_SALVAVIDAS";
    StopAt(f, "CALABAZA_GSTOP_CON_SALVAVIDAS", on, kPumpkin, "ConSalvadidas");
    Orient(f, "ORIENTA_LEFT", on, "LEFT");
    // Replaces the full lock above and lets the bar work again. Only then do countdown 2 and the
    // flag of stage 2 follow, one after the other, so the player gets the whole time.
    InputDisabled(f, "MOUSE_DISABLED_2", "ORIENTA_LEFT", {.inventory = false});
    AddFlag(f, "ACTIVA_TIMER_CALABAZA2", "MOUSE_DISABLED_2");
    AddFlag(f, "ACTIVO_TIEMPO_2", "ADD_ACTIVA_TIMER_CALABAZA2");
}

// Stage 2: the dog pours the honey on the buoyed pumpkin; stage 3 opens. Poured at stage 1 it
// only angers the pumpkin.
void HoneyFlow(Item* pumpkin) {
    Friend* f = pumpkin->AddFriend(kHoney);
    // Stage 2 is tested before stage 1 because both conditions hold at stage 2; the other way
    // round, honey poured at the right time would count as too early.
    Decide(f, "DECIDE_ACTIVO_TIEMPO", "START", {{kStage2, "DUMMY"}, {kStage1, "DUMMY_TEMPRANO"}, {"ELSE", "NADA"}});

    Dummy(f, "DUMMY", "");
    AddFlag(f, "DESACTIVA_TIMER_CALABAZA2", "DUMMY");
    Lose(f, kHoney, "DUMMY");
    NormalFaces(f, "DUMMY");
    Play(f, "WAGBERT_GPLAY_ECHA_MIEL", "DUMMY", kDog, "EchaMiel");
    StopAt(f, "WAGBERT_GSTOP_ECHA_MIEL2", "WAGBERT_GPLAY_ECHA_MIEL", kDog, "EchaMiel2");
    // The pumpkin has separate pouring clips: this one wears the lifebuoy, while the early branch
    // below plays "CaeMiel" without it.
    Play(f, "CALABAZA_GPLAY_CAE_MIEL_CON_SALVAVIDAS", "WAGBERT_GSTOP_ECHA_MIEL2", kPumpkin, "CaeMielConSalvavidas");
    Orient(f, "ORIENTA_RIGHT_WAGBERT", "WAGBERT_GSTOP_ECHA_MIEL2", "RIGHT", kDog);
    AddFlag(f, "TIRO_MIEL_CALABAZA", "CALABAZA_GPLAY_CAE_MIEL_CON_SALVAVIDAS");
    // Countdown 3 starts only after the honey has landed and its flag is set, and the stage flag
    // follows it, as in the earlier stages.
    AddFlag(f, "ACTIVA_TIMER_CALABAZA3", "ADD_TIRO_MIEL_CALABAZA");
    AddFlag(f, "ACTIVO_TIEMPO_3", "ADD_ACTIVA_TIMER_CALABAZA3");

    // Second branch of the same friend. Its tasks carry their own ids, mostly with this suffix, so
    // that parents in one branch cannot refer to tasks of the other.
    const std::string early = "DUMMY_TEMPRANO";
    Dummy(f, early, "");
    On(f->AddTask("PIERDE_MIEL_TEMPRANO", "INVENTORY", "ITEM", Value("DROP"), early), kHoney);
    InputDisabled(f, "MOUSE_DISABLED", early, {});
    // Lose case 3, which LoseFlow turns into the screen "Calabaza3". It is set before the attack
    // is queued, since LoseFlow chooses its screen by this flag.
    AddFlag(f, "PIERDE_CALABAZA_3", early);
    AddFlag(f, "DESACTIVA_TIMER_CALABAZA1", early);
    NormalFaces(f, early, "_TEMPRANO");
    Play(f, "WAGBERT_GPLAY_ECHA_MIEL_TEMPRANO", early, kDog, "EchaMiel");
    const std::string poured = "WAGBERT_GPLAY_ECHA_MIEL_TEMPRANO";
    StopAt(f, "WAGBERT_GSTOP_ECHA_MIEL2_TEMPRANO", poured, kDog, "EchaMiel2");
    Orient(f, "ORIENTA_LEFT", "WAGBERT_GSTOP_ECHA_MIEL2_TEMPRANO", "LEFT");
    Play(f, "CALABAZA_GPLAY_CAE_MIEL", poured, kPumpkin, "CaeMiel");
    // Sets the same flag as the timely branch, but under another id, because AddFlag would produce
    // ADD_TIRO_MIEL_CALABAZA a second time. LoseFlow needs the flag to return the honey.
    Flags(f, "ADD_TIRO_MIEL_CALABAZA_TEMPRANO", "CALABAZA_GPLAY_CAE_MIEL", "TIRO_MIEL_CALABAZA", "ADD", 15);
    // Waits for the flag, so the honey is already marked as used when the attack leads on to
    // LoseFlow.
    Queue(f, "DELAY_CUARTO_CALABAZA_CONVIERTE", "ADD_TIRO_MIEL_CALABAZA_TEMPRANO", kDelay, "DELAY_CUARTO_CALABAZA_CONVIERTE");
}

// Stage 3: the companion throws the crow at the honeyed pumpkin and beats it. Thrown earlier, the
// crow only flutters off, and that stage is lost.
void CrowFlow(Item* pumpkin) {
    Friend* f = pumpkin->AddFriend(kCrowInv);
    Dummy(f, "DUMMY", "START");
    // What the throw means at this stage; the next DECIDE, in the same pass, starts the throw.
    Decide(f, "DECIDE_ETAPA", "DUMMY",
           {{kStage3, "ADD_DESACTIVA_TIMER_CALABAZA3"},
            {kStage2, "ADD_PIERDE_CALABAZA_5"},
            {kStage1, "ADD_PIERDE_CALABAZA_2"},
            {"ELSE", "NADA"}});
    // Asks the same question again because a condition names just one task to start: the first
    // DECIDE chooses the flags, this one starts the throw shared by the three stages. At stage 2,
    // for example, the first picks ADD_PIERDE_CALABAZA_5, this one DUMMY_TIRA, and the later check
    // for stage 3 fails, so the crow flutters off, the attack follows and the screen is
    // "Calabaza5".
    Decide(f, "DECIDE_TIRA", "DUMMY",
           {{kStage3, "DUMMY_TIRA"}, {kStage2, "DUMMY_TIRA"}, {kStage1, "DUMMY_TIRA"}, {"ELSE", "NADA"}});
    AddFlag(f, "DESACTIVA_TIMER_CALABAZA3", "");
    // One task sets both flags: the lose case, and the stop for the countdown that is running at
    // that stage. Stage 2 stops countdown 2, and the line below stops countdown 1.
    Flags(f, "ADD_PIERDE_CALABAZA_5", "", "PIERDE_CALABAZA_5;DESACTIVA_TIMER_CALABAZA2");
    Flags(f, "ADD_PIERDE_CALABAZA_2", "", "PIERDE_CALABAZA_2;DESACTIVA_TIMER_CALABAZA1");

    const std::string throwing = "DUMMY_TIRA";
    Dummy(f, throwing, "");
    Lose(f, kCrowInv, throwing);
    InputDisabled(f, "MOUSE_DISABLED", throwing, {});
    NormalFaces(f, throwing);
    Orient(f, "ORIENTA_RIGHT", throwing, "RIGHT");
    Play(f, "LANKO_GPLAY_TIRA_CUERVO", throwing, kLanko, "TiraCuervo");
    // Set whether the throw hits or misses. After a miss LoseFlow uses it to put the crow back in
    // the bar.
    AddFlag(f, "TIRO_CUERVO_CALABAZA", throwing);
    const std::string thrown = "LANKO_GPLAY_TIRA_CUERVO";
    Orient(f, "ORIENTA_LEFT", thrown, "LEFT");
    Visible(f, "MUESTRA_CUERVO", thrown, kCrow, true);
    Play(f, "CUERVO_GPLAY_ALETEA", thrown, kCrow, "Aletea");
    // The stage flags have not changed since the throw began, so this check agrees with the two at
    // the top: only at stage 3 does the crow go for the pumpkin.
    Decide(f, "DECIDE_ACTIVO_TIEMPO_3", "CUERVO_GPLAY_ALETEA", {{kStage3, "CUERVO_GPLAY_ALETEA_2"}, {"ELSE", "CUERVO_GSTOP_ALETEO3"}});

    // The miss: the crow flies away and the attack is queued, with the lose case already set by
    // DECIDE_ETAPA.
    StopAt(f, "CUERVO_GSTOP_ALETEO3", "", kCrow, "Aleteo3");
    Tween(f, "MUEVE_CUERVO_GUIA_VUELA_CUERVO2", "CUERVO_GSTOP_ALETEO3", kCrow, "mcGuiaVuelaCuervo2", 20);
    Queue(f, "DELAY_CUARTO_CALABAZA_CONVIERTE", "MUEVE_CUERVO_GUIA_VUELA_CUERVO2", kDelay, "DELAY_CUARTO_CALABAZA_CONVIERTE");

    // The hit: the crow flutters once more, flies to the pumpkin and is hidden on arrival, when
    // the pumpkin's own losing clip takes over.
    Play(f, "CUERVO_GPLAY_ALETEA_2", "", kCrow, "Aletea");
    Tween(f, "MUEVE_CUERVO_GUIA_VUELA_COME", "CUERVO_GPLAY_ALETEA_2", kCrow, "mcGuiaVuelaCome", 5);
    const std::string hit = "MUEVE_CUERVO_GUIA_VUELA_COME";
    Visible(f, "OCULTA_CUERVO", hit, kCrow, false);
    Play(f, "CALABAZA_GPLAY_PIERDE_CON_SALVAVIDAS", hit, kPumpkin, "PierdeConSalvadidas", 20);
    AddFlag(f, "DERROTO_CALABAZA", "CALABAZA_GPLAY_PIERDE_CON_SALVAVIDAS");
    AddPanel(f, "MSJ_DERROTO_CALABAZA", "ADD_DERROTO_CALABAZA", kRoom, "DERROTO_CALABAZA")->DeltaY = -50;
    // Gives back the mouse that was locked at the throw. The miss branch leaves that to LoseFlow.
    InputEnabled(f, "MOUSE_ENABLED", "MSJ_DERROTO_CALABAZA");
    Queue(f, "DELAY_CUARTO_CALABAZA_QUIMBEL", "MOUSE_ENABLED", kDelay, "DELAY_CUARTO_CALABAZA_QUIMBEL");
}

// A countdown ran out (the watcher has stopped everything): that stage's loss.
void TimeUpFlow(Item* delay, int stage, int loseCase) {
    // The stage number picks the names and the lose case picks the screen. Stage 2 with case 4
    // builds DELAY_ATRAPA_CALABAZA2, stops TIMER_CALABAZA2 and sets PIERDE_CALABAZA_4.
    const std::string n = std::to_string(stage);
    // Must match the FriendToLunch that Watchers gives the same countdown, or running out of time
    // would lead nowhere.
    Friend* f = delay->AddFriend("DELAY_ATRAPA_CALABAZA" + n);
    Dummy(f, "DUMMY", "START");
    AddFlag(f, "DESACTIVA_TIMER_CALABAZA" + n, "DUMMY");
    const std::string lost = "PIERDE_CALABAZA_" + std::to_string(loseCase);
    AddFlag(f, lost, "DUMMY");
    Queue(f, "DELAY_CUARTO_CALABAZA_CONVIERTE", "ADD_" + lost, kDelay, "DELAY_CUARTO_CALABAZA_CONVIERTE");
}

// The pumpkin turns the dog, then the companion, into pumpkins.
void Transform(Friend* f, const std::string& first, const std::string& suffix) {
    // A strict chain: the pumpkin's gesture, the dog's change, the second gesture, the companion's
    // change. Each id takes the suffix because AttackFlow builds the chain twice in one friend.
    const std::string dog = "CALABAZA_GPLAY_CONVIERTE_WAGBERT" + suffix;
    Play(f, dog, first, kPumpkin, "ConvierteWagbert");
    Play(f, "WAGBERT_GPLAY_CALABAZA" + suffix, dog, kDog, "Calabaza");
    const std::string lanko = "CALABAZA_GPLAY_CONVIERTE_LANKO" + suffix;
    Play(f, lanko, "WAGBERT_GPLAY_CALABAZA" + suffix, kPumpkin, "ConvierteLanko");
    Orient(f, "ORIENTA_RIGHT" + suffix, lanko, "RIGHT");
    Play(f, "LANKO_GPLAY_CONVIERTE_CALABAZA" + suffix, lanko, kLanko, "ConvierteCalabaza");
    // Only the task id takes the suffix. The flow it starts is the same, so both chains end in
    // LoseFlow.
    Queue(f, "DELAY_CUARTO_CALABAZA_PIERDE" + suffix, "LANKO_GPLAY_CONVIERTE_CALABAZA" + suffix, kDelay, "DELAY_CUARTO_CALABAZA_PIERDE");
}

// The attack: a lifebuoy on the pumpkin is torn off first.
void AttackFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_CALABAZA_CONVIERTE");
    Dummy(f, "DUMMY", "START");
    Face(f, "EXPRESION_ARROCHADO2", "DUMMY", "", "Arrochado2");
    DogFace(f, "EXPRESION_ASUSTADO_WAGBERT", "DUMMY", "Asustado");
    // Chooses between two copies of the transformation: after tearing off the lifebuoy, or
    // straight away. The copies are needed because each chain hangs on a different first task.
    Decide(f, "DECIDE_PUSO_SALVAVIDAS_CALABAZA", "DUMMY",
           {{"HAVE@PUSO_SALVAVIDAS_CALABAZA", "CALABAZA_GPLAY_SACA_SALVAVIDAS"}, {"ELSE", "DUMMY_CONVIERTE"}});
    Play(f, "CALABAZA_GPLAY_SACA_SALVAVIDAS", "", kPumpkin, "SacaSalvavidas");
    Visible(f, "MUESTRA_SALVAVIDAS_ROTO", "CALABAZA_GPLAY_SACA_SALVAVIDAS", kTorn, true);
    Transform(f, "MUESTRA_SALVAVIDAS_ROTO", "");
    Dummy(f, "DUMMY_CONVIERTE", "");
    Transform(f, "DUMMY_CONVIERTE", "_2");
}

// The lose screen of the case that happened; the fight set back as it was before the attempt,
// what it used back in the bar, and the companion back before the crooked painting.
void LoseFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_CALABAZA_PIERDE");
    const std::string reset = "REINICIA_JUEGO";
    Dummy(f, reset, "START", 15);
    // The six flags stand for: 1 time out at stage 1, 2 crow at stage 1, 3 honey at stage 1, 4
    // time out at stage 2, 5 crow at stage 2, 6 time out at stage 3. A seventh case would need its
    // flag in both loops here, in the drop list and in the sound task below.
    Task* which = f->AddTask("DECIDE_PIERDE", "DECIDE", "", Value(), reset);
    for (int n = 1; n <= 6; ++n)
        which->AddCondition("HAVE@PIERDE_CALABAZA_" + std::to_string(n), "SCREEN_PERDISTE_" + std::to_string(n));
    which->AddCondition("ELSE", "NADA");
    for (int n = 1; n <= 6; ++n)
        Screen(f, "SCREEN_PERDISTE_" + std::to_string(n), "", "mcPerdiste", "Calabaza" + std::to_string(n));

    Orient(f, "ORIENTA_RIGHT_WAGBERT", reset, "RIGHT", kDog);
    Orient(f, "ORIENTA_LEFT", reset, "LEFT");
    Orient(f, "ORIENTA_LEFT_CALABAZA", reset, "LEFT", kPumpkin);
    Move(f, "MUEVE_CALABAZA_GUIA_INICIO_CALABAZA", reset, kPumpkin, "mcGuiaInicioCalabaza");
    // Undoes the "SinCalabaza" frame from ComeOutFlow, so the pumpkin is back in the painting for
    // the next attempt.
    StopAt(f, "PARED_GIRA_CUADRO_GSTOP_SOLA", reset, kWall, "Sola");
    NormalFaces(f, reset);

    struct GiveBack {
        const char* flag;
        const char* item;
    };
    for (const GiveBack& g : {GiveBack{"TIRO_CUERVO_CALABAZA", kCrowInv}, GiveBack{"TIRO_MIEL_CALABAZA", kHoney},
                              GiveBack{"PUSO_SALVAVIDAS_CALABAZA", kBuoy}}) {
        // Only what was used comes back. With TIRO_MIEL_CALABAZA set, DECIDE_TIRO_MIEL_CALABAZA
        // starts GANA_MIEL_INV_CALABAZA, the id that Gain builds from the item. Without the flag
        // the item is still in the bar and would otherwise be given twice.
        Decide(f, std::string("DECIDE_") + g.flag, reset,
               {{std::string("HAVE@") + g.flag, std::string("GANA_") + g.item}, {"ELSE", "NADA"}});
        Gain(f, g.item, "");
    }

    // The crow may have flown off or, in an earlier throw, ended elsewhere; it returns to its
    // starting guide while hidden, ready for the next throw.
    Move(f, "MUEVE_CUERVO_GUIA_VUELA_CUERVO", reset, kCrow, "mcGuiaVuelaCuervo");
    Visible(f, "OCULTA_CUERVO", reset, kCrow, false);
    Visible(f, "OCULTA_SALVAVIDAS_ROTO", reset, kTorn, false);
    InputEnabled(f, "MOUSE_ENABLED", reset);
    // After the DECIDEs in the list, so that they still see the flags.
    Flags(f, "DROP_FLAGS", reset,
          "ACTIVO_TIEMPO_1;ACTIVO_TIEMPO_2;ACTIVO_TIEMPO_3;TIRO_CUERVO_CALABAZA;TIRO_MIEL_CALABAZA;"
          "PUSO_SALVAVIDAS_CALABAZA;PIERDE_CALABAZA_1;PIERDE_CALABAZA_2;PIERDE_CALABAZA_3;PIERDE_CALABAZA_4;"
          "PIERDE_CALABAZA_5;PIERDE_CALABAZA_6",
          "DROP");
    ChangeScene(f, "A_CUARTO_CUADRO", reset, "CUARTO_CUADRO", "mcGuiaInicioCuadro", "FRONT");
    StopAt(f, "PARED_GIRA_CUADRO2_GSTOP_CHUECO", reset, "PARED_GIRA_CUADRO2", "Chueco");
    Visible(f, "MUESTRA_AUX_CUADRO", reset, "AUX_CUADRO", true);

    // Which screen opens is known only at run time, so all six are registered as finish parents of
    // the task that resumes the sound.
    Task* music = f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "");
    for (int n = 1; n <= 6; ++n) music->AddFinishParent("SCREEN_PERDISTE_" + std::to_string(n));
}

// Beaten: the heroes greet each other and the companion catches a creature with his phone.
void CaptureFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_CALABAZA_QUIMBEL");
    Dummy(f, "DUMMY", "START");
    // Queued at once: the door flow follows this one as soon as it ends.
    Queue(f, "DELAY_CUARTO_CALABAZA_PUERTA", "DUMMY", kDelay, "DELAY_CUARTO_CALABAZA_PUERTA");
    DogFace(f, "EXPRESION_ALEGRE_WAGBERT", "DUMMY", "Alegre");
    Talk(f, "HABLAR_ENCONTRARON", "DUMMY", "ENCONTRARON_1");
    DogFace(f, "EXPRESION_NORMAL_WAGBERT", "HABLAR_ENCONTRARON", "Normal");
    AddPanel(f, "MSJ_CELULAR", "HABLAR_ENCONTRARON", kRoom, "CELULAR");
    Orient(f, "ORIENTA_RIGHT", "MSJ_CELULAR", "RIGHT", "", 15);
    // The companion's normal figure is swapped for a separate clip with the phone. Both are
    // switched back after the second talk, and must change together or he would appear twice or
    // not at all.
    Visible(f, "OCULTA_LANKO", "ORIENTA_RIGHT", kHero, false);
    Visible(f, "MUESTRA_LANKO_CELULAR", "ORIENTA_RIGHT", kPhone, true)->EndDelay = 15;
    Talk(f, "HABLAR_QUIMBEL", "MUESTRA_LANKO_CELULAR", "QUIMBEL_1");
    // The bar is hidden and the capture clip held in front while it plays. Both are undone once
    // the clip is back on "Normal", so a change to one end needs the matching change at the other.
    f->AddTask("OCULTA_INVENTARIO", "INVENTORY", "VISIBLE", Value(false), "HABLAR_QUIMBEL");
    ItemSwitch(f, "ATRAPA_ADELANTE", "HABLAR_QUIMBEL", kCapture, "ALWAYS_FORWARD", true);
    Play(f, "ATRAPA_GPLAY_ATRAPA", "HABLAR_QUIMBEL", kCapture, "Atrapa", 15);
    StopAt(f, "ATRAPA_GSTOP_NORMAL", "ATRAPA_GPLAY_ATRAPA", kCapture, "Normal");
    ItemSwitch(f, "ATRAPA_ATRAS", "ATRAPA_GSTOP_NORMAL", kCapture, "ALWAYS_FORWARD", false);
    f->AddTask("MUESTRA_INVENTARIO", "INVENTORY", "VISIBLE", Value(true), "ATRAPA_GSTOP_NORMAL");
    Talk(f, "HABLAR_QUIMBEL2", "ATRAPA_GSTOP_NORMAL", "QUIMBEL2_1");
    Visible(f, "MUESTRA_LANKO", "HABLAR_QUIMBEL2", kHero, true);
    Visible(f, "OCULTA_LANKO_CELULAR", "HABLAR_QUIMBEL2", kPhone, false);
    Orient(f, "ORIENTA_LEFT", "MUESTRA_LANKO", "LEFT");
}

// The door slides open onto the street; the heroes thank the player and walk out, which ends
// the game once the dog is through.
void DoorFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_CALABAZA_PUERTA");
    Dummy(f, "DUMMY", "START");
    // This flow has two ways in, the queue from CaptureFlow and the right code at the keypad, so
    // it must not rely on anything that only the fight sets up.
    Tween(f, "MUEVE_PUERTA_GUIA_ABRE_PUERTA", "DUMMY", kDoorLeaf, "mcGuiaAbrePuerta", 20);
    Task* sound = f->AddTask("START_PUERTA_METAL_ABRE", "SOUND", "PLAY_ASYNC", Value(), "DUMMY");
    sound->SoundName = "puerta_metal_abre";
    sound->Loops = 1;
    WalkTo(f, "CAMINAR_GUIA_LANKO_CAMINA1", "MUEVE_PUERTA_GUIA_ABRE_PUERTA", "", "mcGuiaLankoCamina1", "RIGHT");
    Orient(f, "ORIENTA_RIGHT", "CAMINAR_GUIA_LANKO_CAMINA1", "RIGHT", "", 15);
    Talk(f, "HABLAR_PUERTA", "ORIENTA_RIGHT", "PUERTA_6");
    Orient(f, "ORIENTA_FRONT", "HABLAR_PUERTA", "FRONT");
    Orient(f, "ORIENTA_FRONT_WAGBERT", "HABLAR_PUERTA", "FRONT", kDog);
    Face(f, "EXPRESION_ALEGRE", "ORIENTA_FRONT", "", "Alegre");
    DogFace(f, "EXPRESION_ALEGRE_WAGBERT", "ORIENTA_FRONT", "Alegre");
    Talk(f, "HABLAR_GRACIAS", "ORIENTA_FRONT_WAGBERT", "GRACIAS_1")->PopupWidth = 200;

    const std::string thanked = "HABLAR_GRACIAS";
    WalkTo(f, "CAMINAR_GUIA_SALEN", thanked, "", "mcGuiaSalen", "RIGHT");
    // Each mask starts together with its hero's walk and ends when that walk finishes. The two
    // heroes have separate mask movies because they leave along different guides.
    Task* lanko = f->AddTask("MASCARA_LANKO", "MASK", "START", Value("mcLanko"), thanked);
    lanko->MovieName = "mcMaskCalabaza";
    WalkTo(f, "CAMINAR_GUIA_SALEN2", thanked, "mcWagbert", "mcGuiaSalen2", "LEFT");
    Task* dog = f->AddTask("MASCARA_WAGBERT", "MASK", "START", Value("mcWagbert"), thanked);
    dog->MovieName = "mcMaskCalabaza2";
    dog->EndDelay = 20;
    f->AddTask("FIN_MASCARA_LANKO", "MASK", "END", Value("mcLanko"), "CAMINAR_GUIA_SALEN");
    f->AddTask("FIN_MASCARA_WAGBERT", "MASK", "END", Value("mcWagbert"), "CAMINAR_GUIA_SALEN2");
    // The end does not wait for the companion.
    f->AddTask("FIN_JUEGO", "FINISH_GAME", "", Value("Ganaste"), "CAMINAR_GUIA_SALEN2");
}

// Three countdowns of four, one per stage, counting in any room and while a flow runs.
void Watchers(Item* delay) {
    // The three countdowns share one display clip. Without a root or that clip the display stays
    // null and they are set up without it.
    Clip* display = Main::Root() ? Main::Root()->getChildByName("mcTimer") : nullptr;
    for (int n = 1; n <= 3; ++n) {
        const std::string word = "TIMER_CALABAZA" + std::to_string(n);
        Task* t = delay->AddFriend(word)->AddTask("TIMER_TASK", "EVENT", "TIMER", Value(), "");
        // These names are the flags that the fight's flows add: ACTIVA_TIMER_CALABAZA1, for
        // example, is set at the end of ComeOutFlow and DESACTIVA_TIMER_CALABAZA1 when the
        // lifebuoy goes on.
        t->EnableAction = "ACTIVA_" + word;
        t->DisableAction = "DESACTIVA_" + word;
        t->PauseAction = "PAUSA_" + word;
        t->FriendToLunch = "DELAY_ATRAPA_CALABAZA" + std::to_string(n);
        t->TimerStart = 4;
        t->OnlyInOwnScene = false;
        t->OnlyWhenIdle = false;
        if (display) t->mcTimer = ClipRef(display);
    }
}

// The door keypad: the painting room's code opens the door at once.
void Keypad(Item* keypad) {
    Friend* f = keypad->AddFriend("MOUSE");
    flow::WalkToTarget(f, "BACK");
    // CAMINAR is the id of the walk that WalkToTarget adds just above, so the hand is stretched
    // out only on arrival.
    StopAt(f, "ESTIRA_MANO", "CAMINAR", kHero, "EstiraManoEspalda", 10);
    Screen(f, "PANTALLA_TECLADO", "ESTIRA_MANO", "mcIngresoCodigo", "Teclado")->CodeLength = 4;
    Orient(f, "ORIENTA_BACK", "PANTALLA_TECLADO", "BACK");
    // The typed code is compared at run time with the value held in the painting room, so no code
    // is written here. The first target is a task of this friend, the Queue below, which happens
    // to bear the name of the flow it starts.
    Decide(f, "DECIDE_CLAVE", "PANTALLA_TECLADO",
           {{"DYNVAR@CLAVE_INGRESADA=Main.Root.mcCuartoCuadro.mcSolucionCarta2", "DELAY_CUARTO_CALABAZA_PUERTA"},
            {"ELSE", "MSJ_CLAVE_INCORRECTA"}});
    Queue(f, "DELAY_CUARTO_CALABAZA_PUERTA", "", kDelay, "DELAY_CUARTO_CALABAZA_PUERTA");
    AddPanel(f, "MSJ_CLAVE_INCORRECTA", "", kRoom, "CLAVE_INCORRECTA")->DeltaY = -10;
}

// Two separate friends: a click in the room walks over and picks the paper up, and using it from
// the inventory opens the gem screen. The second starts from START_INV instead of START.
void Paper(Item* paper) {
    Friend* take = paper->AddFriend("MOUSE");
    WalkTo(take, "CAMINAR", "START", "", "mcGuiaLankoCamina1", "RIGHT");
    StopAt(take, "AGACHA_PERFIL", "CAMINAR", kHero, "AgachaPerfil", 10);
    Orient(take, "ORIENTA_RIGHT", "AGACHA_PERFIL", "RIGHT");
    Gain(take, "PAPEL", "AGACHA_PERFIL");
    Screen(paper->AddFriend("INVENTORY"), "PANTALLA_GEMAS", "START_INV", "mcScreen", "Gemas");
}

// An item whose click starts a flow without a first task: nothing happens.
Item* Silent(Item* item) {
    // A null item passes straight through, so calls can wrap AddWorldItem directly and the caller
    // can still test the result.
    if (item) item->AddFriend("MOUSE");
    return item;
}

}  // namespace

// Only registers things. The holders come first because the flows are hung on them, and flows that
// depend on an item or arrow are added only if it could be created.
void SF_CuartoCalabazaTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    StartFlow(h.Init);
    ArrivalFlow(h.Delay);
    ComeOutFlow(h.Delay);
    // The lose cases of the three countdowns.
    TimeUpFlow(h.Delay, 1, 1);
    // Cases 2, 3 and 5 belong to items used too soon and are set in CrowFlow and HoneyFlow, which
    // leaves 1, 4 and 6 for the countdowns.
    TimeUpFlow(h.Delay, 2, 4);
    TimeUpFlow(h.Delay, 3, 6);
    AttackFlow(h.Delay);
    LoseFlow(h.Delay);
    CaptureFlow(h.Delay);
    DoorFlow(h.Delay);
    Watchers(h.Delay);

    Silent(AddWorldItem("mcLanko", kLanko));
    Silent(AddWorldItem("mcWagbert", kDog));
    if (Item* pumpkin = Silent(AddWorldItem("mcCalabaza", kPumpkin))) {
        LifebuoyFlow(pumpkin);
        HoneyFlow(pumpkin);
        CrowFlow(pumpkin);
    }
    Silent(AddWorldItem("mcLankoCelular", kPhone));
    Silent(AddWorldItem("mcAtrapa", kCapture));
    NoClicks(AddWorldItem("mcPuertaCalabaza", "PUERTA_CALABAZA"));
    NoClicks(AddWorldItem("mcPuertaCalabazaIzquierda", kDoorLeaf));
    Silent(AddWorldItem("mcCuervoCalabaza", kCrow, kRoom, "CUERVO"));
    Silent(AddWorldItem("mcCuervoInv", kCrowInv, kRoom, "CUERVO"));
    NoClicks(AddWorldItem("mcParedGiraCuadro", kWall));
    NoClicks(AddWorldItem("mcSalvavidasRoto", kTorn));
    if (Item* keypad = AddWorldItem("mcTecladoPerro", "TECLADO_PERRO", kRoom, "TECLADO_PERRO")) Keypad(keypad);
    if (Item* paper = AddWorldItem("mcPapel", "PAPEL")) Paper(paper);
    // The arrow's friend already has a CAMINAR task, so the scene changes once that walk is done.
    if (Friend* f = Arrow("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_CALABAZA", "LEFT"))
        ChangeScene(f, "A_CUARTO_GANADOR", "CAMINAR", "CUARTO_GANADOR", "mcFlechaDerecha.mcTarget", "LEFT");

    // These clips start hidden. The flows show the pumpkin, the crow, the torn lifebuoy and the
    // phone figure when their moment comes. A missing room or clip is skipped.
    if (Clip* room = Main::Root() ? Main::Root()->getChildByName("mcCuartoCalabaza") : nullptr)
        for (const char* name : {"mcCalabaza", "mcCuervoCalabaza", "mcSalvavidasRoto", "mcMaskCalabaza2",
                                 "mcMaskCalabaza", "mcLankoCelular", "mcPapel"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    InitConversations();
}

// Each row names its own line, the speaker and the line that follows, and a Talk task gives only
// the first: PUERTA_6 leads to PUERTA_7 and PUERTA_8. The boolean is true just on the last row of
// each talk, whose next id has no row in this table, so a line added at the end must take that
// mark over.
void SF_CuartoCalabazaTasks::InitConversations() {
    static const ConversationLine rows[] = {
        {"ENCONTRARON_1", kDog, "ENCONTRARON_2", "Normal", "Alegre", 0, 0, false, 0, 0},
        {"ENCONTRARON_2", "CHARACTER", "ENCONTRARON_3", "Alegre", "Alegre", 0, 0, false, 0, 0},
        {"ENCONTRARON_3", kDog, "ENCONTRARON_4", "Alegre", "Alegre", 0, 0, false, 0, 0},
        {"ENCONTRARON_4", "CHARACTER", "ENCONTRARON_5", "Alegre", "Normal", 0, -20, true, 0, 0},
        {"QUIMBEL_1", "CHARACTER", "QUIMBEL_2", "Alegre", "Alegre", 0, 0, false, 0, 0},
        {"QUIMBEL_2", kDog, "QUIMBEL_3", "Alegre", "Alegre", 0, 0, false, 0, 0},
        {"QUIMBEL_3", "CHARACTER", "QUIMBEL_4", "Alegre", "Alegre", 0, 0, true, 0, 0},
        {"QUIMBEL2_1", "CHARACTER", "QUIMBEL2_2", "Alegre", "Alegre", 0, 0, false, 50, 0},
        {"QUIMBEL2_2", kDog, "QUIMBEL2_3", "Alegre", "Alegre", 0, 0, true, 0, 0},
        {"PUERTA_6", "CHARACTER", "PUERTA_7", "Normal", "Normal", 0, -50, false, 0, 0},
        {"PUERTA_7", kDog, "PUERTA_8", "Normal", "Normal", 0, 0, false, 0, 0},
        {"PUERTA_8", "CHARACTER", "PUERTA_9", "Normal", "Normal", 0, 0, true, 0, 0},
        {"GRACIAS_1", "CHARACTER", "GRACIAS_2", "Alegre", "Alegre", 0, -50, false, 0, 0},
        {"GRACIAS_2", kDog, "GRACIAS_3", "Alegre", "Alegre", 0, 0, false, 0, 0},
        {"GRACIAS_3", "CHARACTER", "GRACIAS_4", "Alegre", "Alegre", -150, -50, false, 0, 20},
        {"GRACIAS_4", "CHARACTER", "GRACIAS_5", "Alegre", "Alegre", -150, 0, true, 0, 0},
    };
    AddLines(kRoom, rows);
}

}  // namespace wag::rooms
