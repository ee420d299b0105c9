/*
 * Builds the deck room once as a set of named task flows hung on its items, which the game runs
 * later on clicks, used items or queued names. Inside a flow, a task is tied to its predecessor by
 * string id: START or START_INV opens the flow, and a task with an empty parent is reached by a
 * menu or a Decide row. Progress passes between flows as flags: letting the balloon go sets
 * DERROTO_CUERVO, which the climb up the mast reads, and the cannon shot sets DERROTO_PIRATA,
 * which the taking of the chest reads. Both losing paths share LoseScreen and then undo their own
 * changes, so that the room can be played again.
 */
#include "rooms/CuartoPirata.h"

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
using flow::ChangeLook;
using flow::ChangeScene;
using flow::Decide;
using flow::Dummy;
using flow::Face;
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
using flow::Sound;
using flow::StopAt;
using flow::Visible;
using flow::WalkTo;
using flow::WalkToTarget;

namespace {

const char* const kRoom = "CUARTO_PIRATA";
// Queue reaches a flow by this item's id plus the name given to AddFriend, so the names in the
// Queue calls and in Arrival and BackToTheBottle have to match exactly.
const char* const kDelay = "DELAY_CUARTO_PIRATA";
const char* const kPirate = "PIRATA_CUARTO_PIRATA";
// The companion is registered in InitTasks as LANKO_CUARTO_PIRATA, but the tasks here address him
// through this alias.
const char* const kHero = "CURRENT_CHARACTER";
const char* const kMast = "MASTIL";
const char* const kCrow = "CUERVO";
const char* const kBalloon = "GLOBO_BARCO";
const char* const kHole = "AGUJERO_BARCO";
const char* const kChest = "COFRE_PIRATA";
const char* const kCarpet = "ALFOMBRA_BARCO";
const char* const kDown = "FLECHA_BAJA_CANASTA";

// Clicks the nest answers while the companion stands in it.
const char* const kNestItems = "FLECHA_BAJA_CANASTA;CUERVO;AUX_BOLICHE";

// Sets the pause after a task and hands the task back, so that it can wrap a WalkTo or Face call
// in place.
Task* Hold(Task* t, int frames) {
    t->EndDelay = frames;
    return t;
}

// DIRECT closes in on a clip and RESET returns to the normal view. Each DIRECT here needs a later
// RESET on every way out: the climb's zoom is undone either by ClimbDown or by CaughtInTheNest.
Task* Zoom(Friend* f, const std::string& id, const std::string& parent, const std::string& sub) {
    // The empty scene name is the current scene.
    Task* t = f->AddTask(id, "ZOOM", sub, Value(""), parent);
    // Only DIRECT needs a target; mcZoom is the marker clip that InitTasks hides.
    if (sub == "DIRECT") t->MovieName = "mcZoom";
    return t;
}

// A line of the companion (no speaker) or of the pirate.
Task* Says(Friend* f, const std::string& id, const std::string& parent, const std::string& key,
           const std::string& speaker = "") {
    // The key is the text's name within this room; the id is what later tasks hang from, so the
    // two may differ.
    Task* t = AddPanel(f, id, parent, kRoom, key);
    t->CharacterName = speaker;
    return t;
}

Task* PirateSays(Friend* f, const std::string& id, const std::string& parent, const std::string& key, double dx,
                 bool wide) {
    Task* t = Says(f, id, parent, key, kPirate);
    t->DeltaX = dx;
    // Without `wide` the width AddPanel chose is left alone.
    if (wide) t->PopupWidth = 100;
    // The pirate's lines cannot be skipped unless the caller turns this back on, as both calls in
    // CaughtInTheNest do; the two in TakeChest keep it off.
    t->Skippable = false;
    return t;
}

// The lose screen at `label`, and the pirate back at his helm.
void LoseScreen(Friend* f, const std::string& label, const std::string& parent) {
    // CaughtInTheNest and TakeChest repeat this id in their own `lost` to hang their resets from
    // it, so a new name has to go into all three places.
    const std::string lost = "REINICIA_JUEGO";
    Dummy(f, lost, parent);
    Screen(f, "SCREEN_PERDISTE", lost, "mcPerdiste", label);
    f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "SCREEN_PERDISTE");
    // The same helm position and pose as in Arrival, so a retry finds the pirate where a first
    // visit does.
    Move(f, "MUEVE_PIRATA_TIMON", lost, kPirate, "mcGuiaTimon");
    StopAt(f, "PIRATA_GSTOP_TIMON", lost, kPirate, "Timon");
}

// Arriving through the carpet: the pirate stands at his helm.
void Arrival(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_PIRATA_INTRO");
    Dummy(f, "DUMMY", "START");
    Move(f, "MUEVE_PIRATA_TIMON", "DUMMY", kPirate, "mcGuiaTimon");
    StopAt(f, "PIRATA_GSTOP_TIMON", "DUMMY", kPirate, "Timon");
    ChangeScene(f, "A_CUARTO_PIRATA", "DUMMY", kRoom, "mcGuiaInicio", "FRONT");
    AddFlag(f, "ACTIVA_CHECKZONE_ALFOMBRA_BARCO", "A_CUARTO_PIRATA");
}

// Back onto the carpet: the companion fades out while he shrinks back into the bottle room.
void BackToTheBottle(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_REGRESA_BOTELLA");
    Dummy(f, "DUMMY", "START");
    On(f->AddTask("LIBERA_BASE_ALFOMBRA", "ITEM", "FREE_BASE", Value(), "DUMMY"), kCarpet);
    WalkTo(f, "CAMINAR", "DUMMY", "", "mcGuiaAlfombraBarco", "FRONT");
    // The carpet's base is free only while he walks onto it: it is released alongside the walk and
    // blocked again once CAMINAR ends.
    On(f->AddTask("BLOQUEA_BASE_ALFOMBRA", "ITEM", "BLOCK_BASE", Value(), "CAMINAR"), kCarpet);
    Task* fade = On(f->AddTask("DESAPARECE_PERSONAJE", "ITEM", "ALPHA", Value(0), "CAMINAR"), kHero);
    fade->AlphaMode = "TWEEN";
    fade->AlphaFrom = 100;
    fade->AlphaTo = 0;
    fade->Duration = 10;
    Sound(f, "START_laser_transforma", "CAMINAR", "laser_transforma");
    // Hangs from the fade and not from the walk, so the room changes only after he has gone from
    // 100 to 0.
    Queue(f, "DELAY_CUARTO_BOTELLA_REGRESA", "DESAPARECE_PERSONAJE", "DELAY_CUARTO_BOTELLA", "DELAY_CUARTO_BOTELLA_REGRESA");
}

// The cannon shot from the basement bursts through the deck and blows the pirate away; the view
// goes back down to the basement.
void PirateBlownAway(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_DERROTA_PIRATA");
    Dummy(f, "DUMMY", "START");
    ChangeScene(f, "A_CUARTO_PIRATA", "DUMMY", kRoom, "", "FRONT");
    // Whatever he was doing before, the pirate is put back at the helm first, because the
    // explosion is staged around that spot.
    Move(f, "MUEVE_PIRATA_TIMON", "DUMMY", kPirate, "mcGuiaTimon");
    StopAt(f, "PIRATA_GSTOP_DISPARA", "DUMMY", kPirate, "Dispara");
    // The shot is fired from the basement, so the companion must not be seen on deck; the hole
    // appears only after he is hidden.
    Visible(f, "OCULTA_PERSONAJE", "DUMMY", kHero, false, 5);
    Visible(f, "MUESTRA_AGUJERO_BARCO", "OCULTA_PERSONAJE", kHole, true);
    Play(f, "AGUJERO_BARCO_GPLAY_DISPARA", "OCULTA_PERSONAJE", kHole, "Dispara");
    Play(f, "PIRATA_GPLAY_DISPARA2", "AGUJERO_BARCO_GPLAY_DISPARA", kPirate, "Dispara2", 20);
    Play(f, "AGUJERO_BARCO_GPLAY_DISPARA2", "AGUJERO_BARCO_GPLAY_DISPARA", kHole, "Dispara2");
    Visible(f, "OCULTA_PIRATA", "PIRATA_GPLAY_DISPARA2", kPirate, false, 10);
    // This flag is what TakeChest asks for; with it set, taking the chest no longer starts the
    // pirate's attack.
    AddFlag(f, "DERROTO_PIRATA", "PIRATA_GPLAY_DISPARA2");
    ChangeScene(f, "A_CUARTO_SOTANO", "PIRATA_GPLAY_DISPARA2", "CUARTO_SOTANO", "", "FRONT");
    Says(f, "COMENTA_SORPRESA", "A_CUARTO_SOTANO", "SORPRESA_EXPLOSIVA");
}

// Look, talk, take: three comments of the companion.
void Verbs(Item* pirate) {
    Friend* f = pirate->AddFriend("MOUSE");
    // The menu starts its tasks by id, which is why the three comments below have no parent.
    Task* menu = f->AddTask("MENU", "SCENE_MENU", "", Value(), "START");
    menu->HandTask = "AGARRAR";
    menu->EyeTask = "MIRAR";
    menu->MouthTask = "HABLAR";
    Says(f, "AGARRAR", "", "AGARRAR_PIRATA");
    Says(f, "MIRAR", "", "MIRAR_PIRATA");
    Says(f, "HABLAR", "", "HABLAR_PIRATA");
}

// The filled and baited balloon let go on deck rises to the nest, and the crow eats the corn.
void ReleaseBalloon(Item* zone) {
    Friend* f = zone->AddFriend("GLOBO_PIRATA");
    // With INFLO_GLOBO held but not GLOBO_MAIZ, only the second row holds and he remarks that it
    // will not do; with both held, neither DONTHAVE row holds and ELSE sends him walking.
    Decide(f, "DECIDE_GLOBO", "START",
           {{"DONTHAVE@INFLO_GLOBO", "COMENTA_DESINFLADO"},
            {"DONTHAVE@GLOBO_MAIZ", "COMENTA_NO_SIRVE"},
            {"ELSE", "CAMINAR_GLOBO"}});
    Says(f, "COMENTA_DESINFLADO", "", "GLOBO_DESINFLADO");
    Says(f, "COMENTA_NO_SIRVE", "", "GLOBO_SIN_MAIZ");
    WalkTo(f, "CAMINAR_GLOBO", "", "", "mcGuiaGlobo", "RIGHT");
    StopAt(f, "ESTIRA_MANO_PERFIL", "CAMINAR_GLOBO", kHero, "EstiraManoPerfil", 10);
    // The balloon carried in the inventory, GLOBO_PIRATA, goes, and a separate deck item,
    // GLOBO_BARCO, plays the ascent in its place.
    Lose(f, "GLOBO_PIRATA", "ESTIRA_MANO_PERFIL");
    Visible(f, "MUESTRA_GLOBO_BARCO", "ESTIRA_MANO_PERFIL", kBalloon, true, 20);
    Play(f, "GLOBO_BARCO_GPLAY_SUBE", "MUESTRA_GLOBO_BARCO", kBalloon, "Sube", 10);
    Zoom(f, "ZOOM_CANASTA", "GLOBO_BARCO_GPLAY_SUBE", "DIRECT");
    Play(f, "GLOBO_BARCO_GPLAY_SUBE2", "GLOBO_BARCO_GPLAY_SUBE", kBalloon, "Sube2");
    Play(f, "CUERVO_GPLAY_COME", "GLOBO_BARCO_GPLAY_SUBE2", kCrow, "Come", 20);
    Visible(f, "OCULTA_GLOBO_BARCO", "GLOBO_BARCO_GPLAY_SUBE2", kBalloon, false);
    Zoom(f, "ZOOM_NORMAL", "CUERVO_GPLAY_COME", "RESET");
    Orient(f, "ORIENTA_RIGHT", "CUERVO_GPLAY_COME", "RIGHT", "", 10);
    Says(f, "COMENTA_CUERVO_DORMIDO", "ORIENTA_RIGHT", "CUERVO_DORMIDO")->PopupWidth = 100;
    // ClimbTheMast reads this flag to choose between a quiet nest and being caught.
    AddFlag(f, "DERROTO_CUERVO", "ORIENTA_RIGHT");
}

// Seen by the awake crow in the nest: the pirate climbs up after the companion.
void CaughtInTheNest(Friend* f) {
    // Entered from the ELSE row in ClimbTheMast, hence no parent. These tasks join the friend that
    // already holds the climb, so ids must not clash with it: the second close-up is
    // ZOOM_CANASTA_2 because ZOOM_CANASTA is taken.
    Hold(Face(f, "EXPRESION_ASUSTADO", "", "", "Asustado"), 20);
    Play(f, "CUERVO_GPLAY_ALERTA", "EXPRESION_ASUSTADO", kCrow, "Alerta");
    Play(f, "CUERVO_GPLAY_BAJA", "CUERVO_GPLAY_ALERTA", kCrow, "Baja", 10);
    Zoom(f, "ZOOM_NORMAL", "CUERVO_GPLAY_BAJA", "RESET");
    StopAt(f, "CUERVO_GSTOP_TIMON", "CUERVO_GPLAY_BAJA", kCrow, "Timon");
    Orient(f, "ORIENTA_PIRATA_LEFT", "CUERVO_GPLAY_BAJA", "LEFT", kPirate);
    PirateSays(f, "PANEL_INTRUSO", "CUERVO_GPLAY_BAJA", "INTRUSO", -100, true)->Skippable = true;
    Play(f, "PIRATA_GPLAY_SALTA", "PANEL_INTRUSO", kPirate, "Salta");
    // No Move task goes with the jump, so his position is brought into line once it ends, before
    // the walk to the mast sets out from it.
    On(f->AddTask("SINCRO_PIRATA", "ITEM", "SYNC_POSITION", Value(), "PIRATA_GPLAY_SALTA"), kPirate);
    Orient(f, "ORIENTA_PIRATA_LEFT_2", "PIRATA_GPLAY_SALTA", "LEFT", kPirate, 10);
    // The walker is given by clip name here, not by the item id that Play, Move and Orient take;
    // an empty name stands for the companion.
    Hold(WalkTo(f, "CAMINA_PIRATA_TREPA", "ORIENTA_PIRATA_LEFT_2", "mcPirata", "mcGuiaPirataTrepa", "LEFT"), 10);
    Play(f, "PIRATA_GPLAY_TREPA_MASTIL", "CAMINA_PIRATA_TREPA", kPirate, "TrepaMastil", 10);
    Zoom(f, "ZOOM_CANASTA_2", "PIRATA_GPLAY_TREPA_MASTIL", "DIRECT");
    Move(f, "MUEVE_PIRATA_CANASTA", "PIRATA_GPLAY_TREPA_MASTIL", kPirate, "mcGuiaPirataCanasta");
    StopAt(f, "PIRATA_GSTOP_ATRAPA", "PIRATA_GPLAY_TREPA_MASTIL", kPirate, "Atrapa", 15);
    Play(f, "PIRATA_GPLAY_ATRAPA", "PIRATA_GSTOP_ATRAPA", kPirate, "Atrapa");
    PirateSays(f, "PANEL_PAGARAS_CARO", "PIRATA_GPLAY_ATRAPA", "PAGARAS_CARO", 100, false)->Skippable = true;

    LoseScreen(f, "Cuervo", "PANEL_PAGARAS_CARO");
    const std::string lost = "REINICIA_JUEGO";
    // Beyond the pirate, this path has also moved the crow, the companion, the mast's depth and
    // the view, so each is put back here. Input needs no reset, since only the other branch of the
    // climb restricts it.
    StopAt(f, "CUERVO_GSTOP_NORMAL", lost, kCrow, "Normal");
    ItemSwitch(f, "MASTIL_NO_ATRAS", lost, kMast, "ALWAYS_BACKWARD", false);
    Move(f, "MUEVE_LANKO_INICIO", lost, kHero, "mcGuiaInicio");
    Zoom(f, "ZOOM_NORMAL_2", lost, "RESET");
    Orient(f, "ORIENTA_FRONT", lost, "FRONT");
    Face(f, "LIBERA_EXPRESION", lost, "RELEASE", "");
}

// Up the mast into the crow's nest; only the nest answers clicks while he is up there.
void ClimbTheMast(Item* arrow) {
    Friend* f = arrow->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaLankoTrepa", "BACK")->DirectWalk = false;
    Play(f, "LANKO_GPLAY_TREPA_MASTIL", "CAMINAR", kHero, "TrepaMastil");
    const std::string climbed = "LANKO_GPLAY_TREPA_MASTIL";
    Zoom(f, "ZOOM_CANASTA", climbed, "DIRECT");
    // Keeps the mast behind him while he stands in the nest. It has to be switched off again on
    // both ways out, in ClimbDown and after the lose screen.
    ItemSwitch(f, "MASTIL_ATRAS", climbed, kMast, "ALWAYS_BACKWARD", true);
    Move(f, "MUEVE_LANKO_CANASTA", climbed, kHero, "mcGuiaLankoCanasta");
    Orient(f, "ORIENTA_RIGHT", climbed, "RIGHT");
    // Without DERROTO_CUERVO the flow jumps to EXPRESION_ASUSTADO, the first task CaughtInTheNest
    // adds to this same friend at the end.
    Decide(f, "DECIDE_DERROTO_CUERVO", "ORIENTA_RIGHT",
           {{"HAVE@DERROTO_CUERVO", "EN_CANASTA"}, {"ELSE", "EXPRESION_ASUSTADO"}});
    Dummy(f, "EN_CANASTA", "");
    Visible(f, "MUESTRA_FLECHA_BAJA_CANASTA", "EN_CANASTA", kDown, true);
    // Reached only with the crow already beaten. The arrow shown above must be among the allowed
    // items, since its click is what gives input back.
    InputDisabled(f, "MOUSE_DISABLED", "EN_CANASTA", {.menuItems = kNestItems});
    CaughtInTheNest(f);
}

// Reverses the climb in one step, with no climbing animation: input, place, view, facing, mast
// depth and arrow all hang from one DUMMY. Anything new that EN_CANASTA switches on has to be
// switched off here.
void ClimbDown(Item* arrow) {
    Friend* f = arrow->AddFriend("MOUSE");
    Dummy(f, "DUMMY", "START");
    InputEnabled(f, "MOUSE_ENABLED", "DUMMY");
    // The foot of the mast, the same guide he walked to before climbing.
    Move(f, "MUEVE_LANKO_TREPA", "DUMMY", kHero, "mcGuiaLankoTrepa");
    Zoom(f, "ZOOM_NORMAL", "DUMMY", "RESET");
    Orient(f, "ORIENTA_FRONT", "DUMMY", "FRONT");
    ItemSwitch(f, "MASTIL_NO_ATRAS", "DUMMY", kMast, "ALWAYS_BACKWARD", false);
    Visible(f, "OCULTA_FLECHA_BAJA_CANASTA", "DUMMY", kDown, false);
}

// The sleeping crow taken from the rim of the nest.
void TakeCrow(Item* crow) {
    Friend* f = crow->AddFriend("MOUSE");
    StopAt(f, "ESTIRA_MANO_PERFIL", "START", kHero, "EstiraManoPerfil", 10);
    // The inventory crow is an item of its own, CUERVO_INV; the one on the mast is merely hidden.
    Gain(f, "CUERVO_INV", "ESTIRA_MANO_PERFIL");
    Visible(f, "OCULTA_CUERVO", "ESTIRA_MANO_PERFIL", kCrow, false);
    Orient(f, "ORIENTA_RIGHT", "ESTIRA_MANO_PERFIL", "RIGHT");
}

// The bowling ball and the dynamite at the bottom of the nest.
void EmptyTheNest(Item* zone) {
    Friend* f = zone->AddFriend("MOUSE");
    StopAt(f, "EMPINA_PERFIL", "START", kHero, "EmpinaPerfil", 10);
    // With the click zone hidden, the ball and the dynamite cannot be collected a second time.
    Visible(f, "OCULTA_AUX_BOLICHE", "EMPINA_PERFIL", "AUX_BOLICHE", false);
    Gain(f, "BOLICHE", "EMPINA_PERFIL");
    Gain(f, "DINAMITA", "EMPINA_PERFIL");
    // The nest's contents are drawn by the mast clip, so emptying it is a change of the mast's
    // pose.
    StopAt(f, "MASTIL_GSTOP_VACIO", "EMPINA_PERFIL", kMast, "Vacio");
    Orient(f, "ORIENTA_RIGHT", "EMPINA_PERFIL", "RIGHT");
}

// The baited rod let down through the deck lures the cabin boy below; unbaited it does nothing.
void LowerTheRod(Item* zone) {
    Friend* f = zone->AddFriend("CANA");
    // NADA names no task of this flow, so that row simply ends it.
    Decide(f, "DECIDE_CANA_SIRENITA", "START", {{"HAVE@CANA_SIRENITA", "CAMINAR_CANA"}, {"ELSE", "NADA"}});
    Hold(WalkTo(f, "CAMINAR_CANA", "", "", "mcGuiaCana", "RIGHT"), 10);
    // This label is spelled with ñ while the ids use plain CANA, so the encoding of this source
    // has to match that of the clip's labels.
    StopAt(f, "LANKO_GSTOP_CANA", "CAMINAR_CANA", kHero, "Caña", 20);
    Queue(f, "DELAY_CUARTO_SOTANO_GANA", "LANKO_GSTOP_CANA", "DELAY_CUARTO_SOTANO", "DELAY_CUARTO_SOTANO_GANA");
}

// A thing lying on deck, crouched for and carried.
void PickUp(Item* item, const std::string& facing, const std::string& key) {
    Friend* f = item->AddFriend("MOUSE");
    // WalkToTarget names its own task CAMINAR, which the crouch below hangs from.
    WalkToTarget(f, facing);
    StopAt(f, "AGACHA_PERFIL", "CAMINAR", kHero, "AgachaPerfil", 10);
    Gain(f, item->ID, "AGACHA_PERFIL");
    ChangeInfo(f, kRoom, item->ID, key, "AGACHA_PERFIL");
    // The facing is also part of the id: LEFT for the funnel gives ORIENTA_LEFT, RIGHT for the key
    // gives ORIENTA_RIGHT.
    Orient(f, "ORIENTA_" + facing, "AGACHA_PERFIL", facing);
}

// The antidote fitted with the funnel, in the bar only.
void FunnelTheAntidote(Item* funnel) {
    Friend* f = funnel->AddFriend("ANTIDOTO_INV");
    Dummy(f, "DUMMY", "START_INV");
    AddFlag(f, "JUNTO_EMBUDO", "DUMMY");
    Lose(f, "EMBUDO_INV", "DUMMY");
    ChangeLook(f, "ANTIDOTO_INV", "ConEmbudo", "DUMMY");
    // ChangeLook builds its task id from the item, CAMBIA_LOOK_ plus ANTIDOTO_INV, so the new
    // description follows the new look.
    ChangeInfo(f, kRoom, "ANTIDOTO_INV", "EMBUDO_ANTIDOTO", "CAMBIA_LOOK_ANTIDOTO_INV");
}

// Taking the chest while the pirate is still aboard: he jumps down with his sword drawn.
void TakeChest(Item* chest) {
    Friend* f = chest->AddFriend("MOUSE");
    WalkToTarget(f, "RIGHT");
    StopAt(f, "AGACHA_PERFIL", "CAMINAR", kHero, "AgachaPerfil", 10);
    // The chest is already in the inventory before the pirate is checked, so the losing path has
    // to take it away again and show it on deck.
    Gain(f, kChest, "AGACHA_PERFIL");
    ChangeInfo(f, kRoom, kChest, "COFRE", "AGACHA_PERFIL");
    Orient(f, "ORIENTA_RIGHT", "AGACHA_PERFIL", "RIGHT");
    Decide(f, "DECIDE_DERROTO_PIRATA", "AGACHA_PERFIL", {{"DONTHAVE@DERROTO_PIRATA", "DUMMY"}, {"ELSE", "NADA"}});

    Dummy(f, "DUMMY", "");
    Play(f, "PIRATA_GPLAY_VOLTEA", "DUMMY", kPirate, "Voltea");
    Sound(f, "START_cartoon_sorpresa", "DUMMY", "cartoon_sorpresa");
    // The frightened face is locked for the whole scene and stays until the RELEASE after the lose
    // screen.
    Face(f, "EXPRESION_ASUSTADO", "DUMMY", "LOCK", "Asustado");
    PirateSays(f, "PANEL_ROBAR_TESORO", "DUMMY", "ROBAR_TESORO", -100, false);
    Play(f, "PIRATA_GPLAY_SALTA", "PANEL_ROBAR_TESORO", kPirate, "Salta");
    On(f->AddTask("SINCRO_PIRATA", "ITEM", "SYNC_POSITION", Value(), "PIRATA_GPLAY_SALTA"), kPirate);
    Orient(f, "ORIENTA_PIRATA_LEFT", "PIRATA_GPLAY_SALTA", "LEFT", kPirate);
    Play(f, "PIRATA_GPLAY_SACA_ESPADA", "ORIENTA_PIRATA_LEFT", kPirate, "SacaEspada");
    // Runs beside the drawing of the sword; the lose screen waits for this line, not for the
    // sword.
    PirateSays(f, "PANEL_PAGARAS", "ORIENTA_PIRATA_LEFT", "PAGARAS", 100, true);

    LoseScreen(f, "Pirata", "PANEL_PAGARAS");
    const std::string lost = "REINICIA_JUEGO";
    Face(f, "LIBERA_EXPRESION", lost, "RELEASE", "");
    Visible(f, "MUESTRA_COFRE_PIRATA", lost, kChest, true);
    Lose(f, kChest, lost);
    Move(f, "MUEVE_LANKO_INICIO", lost, kHero, "mcGuiaInicio");
}

// An item that does not answer clicks. It can still carry flows for used inventory items, as
// AUX_GLOBO and AUX_SIRENITA do. Callers that go on to use the result check it for null.
Item* Prop(const std::string& clip, const std::string& id) { return NoClicks(AddWorldItem(clip, id)); }

}  // namespace

void SF_CuartoPirataTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    // May be null, so the scene flag here and the sort rule at the end are both guarded.
    Scene* scene = Main::curScene();
    // The companion and the pirate share the deck.
    if (scene) scene->MultiCharacterScene = true;

    // A game begun here carries what the other rooms would have handed out, but no flag.
    Friend* init = h.Init->AddFriend("INIT");
    Dummy(init, "DUMMY", "START");
    for (const char* item : {"MAIZ", "GLOBO_PIRATA", "HELIO", "CANA", "SOMNIFERO", "SIRENITA", "BOLICHE", "LUPA", "MECHA"})
        Gain(init, item, "DUMMY");
    // Runs the same intro as an ordinary arrival, so a game begun here starts with the pirate at
    // the helm too.
    Queue(init, "DELAY_CUARTO_PIRATA_INTRO", "DUMMY", kDelay, "DELAY_CUARTO_PIRATA_INTRO");
    Arrival(h.Delay);
    BackToTheBottle(h.Delay);
    PirateBlownAway(h.Delay);

    if (Item* hero = AddWorldItem("mcLanko", "LANKO_CUARTO_PIRATA")) hero->AddFriend("MOUSE");
    if (Item* pirate = AddWorldItem("mcPirata", kPirate, kRoom, "PIRATA")) Verbs(pirate);
    Prop("mcGloboBarco", kBalloon);
    if (Item* sail = Prop("mcVela2", "VELA2")) sail->AlwaysWalkable = true;
    Prop("mcMastil", kMast);
    Prop("mcHuecoCubierta", "HUECO_CUBIERTA");
    Prop("mcBarandaBarcoFrente", "BARANDA_BARCO_FRENTE");
    Prop("mcTimon", "TIMON");
    // The front rim always stays in front, so that he appears to stand inside the nest and not
    // before it.
    if (Item* rim = Prop("mcFrenteCanasta", "FRENTE_CANASTA")) rim->AlwaysForward = true;
    if (Item* crow = AddWorldItem("mcCuervo", kCrow)) {
        crow->ItemTable = kMast;
        crow->AlwaysWalkable = true;
        TakeCrow(crow);
    }
    if (Item* chest = AddWorldItem("mcCofrePirata", kChest)) TakeChest(chest);
    Prop("mcAgujeroBarco", kHole);
    // Arrow returns a flow that already has its CAMINAR walk, so only the change of room is added.
    if (Friend* down = flow::Arrow("mcFlechaSotano", "FLECHA_SOTANO", "FRONT"))
        Queue(down, "DELAY_CUARTO_SOTANO_INTRO", "CAMINAR", "DELAY_CUARTO_SOTANO", "DELAY_CUARTO_SOTANO_INTRO");
    if (Item* up = AddWorldItem("mcFlechaMastil", "FLECHA_MASTIL")) ClimbTheMast(up);
    if (Item* down = AddWorldItem("mcFlechaBajaCanasta", kDown)) ClimbDown(down);
    if (Item* zone = Prop("mcAuxGlobo", "AUX_GLOBO")) ReleaseBalloon(zone);
    if (Item* zone = Prop("mcAuxSirenita", "AUX_SIRENITA")) LowerTheRod(zone);
    Prop("mcHelio", "HELIO");
    if (Item* funnel = AddWorldItem("mcEmbudoInv", "EMBUDO_INV")) {
        PickUp(funnel, "LEFT", "EMBUDO");
        FunnelTheAntidote(funnel);
    }
    if (Item* zone = AddWorldItem("mcAuxBoliche", "AUX_BOLICHE")) EmptyTheNest(zone);
    if (Item* key = AddWorldItem("mcLlaveCofre", "LLAVE_COFRE")) PickUp(key, "RIGHT", "LLAVE");
    // The first pair is spelled out so that the list's element type can be deduced; the plain
    // braces after it then convert to that type.
    for (const auto& [clip, id] : {std::pair{"mcAlfombraBarco", kCarpet}, {"mcFlechaBotella", "FLECHA_BOTELLA"}}) {
        Item* way = AddWorldItem(clip, id);
        if (!way) continue;
        if (way->ID == kCarpet) way->AlwaysBackward = true;
        // Carpet and arrow start the same flow, so a click on the arrow also walks him to the
        // carpet before he fades.
        Queue(way->AddFriend("MOUSE"), "DELAY_REGRESA_BOTELLA", "START", kDelay, "DELAY_REGRESA_BOTELLA");
    }

    // The balloon, the hole and the down arrow stay hidden until ReleaseBalloon, PirateBlownAway
    // and ClimbTheMast show them; mcZoom is never shown by a task here and serves only as the
    // zoom's target.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoPirata"))
        for (const char* name : {"mcGloboBarco", "mcAgujeroBarco", "mcZoom", "mcFlechaBajaCanasta"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    // The ids must match those registered above. The companion, the pirate, the carpet and the
    // funnel are not part of this rule.
    if (scene)
        if (SortRule* rule = scene->AddSortRule("RULE_VELA2"))
            for (const char* id : {"BARANDA_BARCO_FRENTE", "FLECHA_SOTANO", "GLOBO_BARCO", "VELA2", "HUECO_CUBIERTA",
                                   "AGUJERO_BARCO", "FLECHA_MASTIL", "CUERVO", "FRENTE_CANASTA", "MASTIL", "COFRE_PIRATA",
                                   "LLAVE_COFRE", "TIMON"})
                rule->AddItem(id);
}

}  // namespace wag::rooms
