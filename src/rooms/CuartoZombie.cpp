/*
 * Runs the garden puzzle as flows of named tasks: a seed planted and watered grows a tree, whose
 * branch takes the rope and the anvil that make a trap for the zombie. Taking the glue or stepping
 * into the danger strip starts the same ZombieFlow, which branches on flags raised elsewhere:
 * CRUZO_LINEA_ZOMBIE leads straight to the catch, DISPARO_CERBATANA to the victory. Flags carry
 * the state between flows, while showing and hiding items decides what can be used next. IntroFlow
 * and Exit switch the strip's watcher on and off.
 */
#include "rooms/CuartoZombie.h"

#include <string>
#include <vector>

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

namespace {

using flow::ChangeLook;
using flow::ClipVisible;
using flow::DropFlag;
using flow::InputDisabled;
using flow::InputEnabled;
using flow::ItemSwitch;
using flow::On;
using flow::ChangeScene;
using flow::Dummy;
using flow::OrientCharacter;
using flow::Play;
using flow::Queue;
using flow::Screen;
using flow::StopAt;
using flow::Visible;
using flow::Move;
using flow::Face;
using flow::Gain;
using flow::Lose;
using flow::ChangeInfo;

const char* const kRoom = "CUARTO_ZOMBIE";
const char* const kDelay = "DELAY_CUARTO_ZOMBIE";
const char* const kZombie = "ZOMBIE_CUARTO_ZOMBIE";
const char* const kHero = "CURRENT_CHARACTER";

// Starts at once every task hung under it (used as a branch target).
Task* Luncher(Friend* f, const std::string& id, const std::string& parent) {
    return f->AddTask(id, "LUNCHER", "", Value(), parent);
}

// A walk of `character` (empty: the controlled one) to a guide clip of the garden.
Task* WalkTo(Friend* f, const std::string& id, const std::string& parent, const std::string& guide,
             const std::string& facing, const std::string& character = "") {
    Task* t = f->AddTask(id, "WALK", "MOVIE", Value(), parent);
    t->CharacterMovieName = character;
    t->MovieName = guide;
    t->Position = facing;
    return t;
}

// The id is derived from the flag, so adding ACTIVA_CHECKZONE_ZOMBIE makes the task
// ADD_ACTIVA_CHECKZONE_ZOMBIE, which IntroFlow names as a branch target. Renaming a flag therefore
// renames its task as well.
Task* AddFlag(Friend* f, const std::string& flag, const std::string& parent) {
    return f->AddTask("ADD_" + flag, "ACTION", "ADD", Value(flag), parent);
}

// A DECIDE over `branches` (condition text, target), tested in order.
Task* Decide(Friend* f, const std::string& id, const std::string& parent,
             const std::vector<std::pair<std::string, std::string>>& branches) {
    // Order carries meaning: a later condition is reached only when those before it fail, so ELSE
    // belongs at the end.
    Task* t = f->AddTask(id, "DECIDE", "", Value(), parent);
    for (const auto& [condition, target] : branches) t->AddCondition(condition, target);
    return t;
}

// The answer to a use made while the hero stands on the bench.
const std::pair<std::string, std::string> kOnBench{"HAVE@SUBIO_BANCA_ZOMBIE", "COMENTA_BAJA_PRIMERO"};

void Plant(Item* spot) {
    Friend* f = spot->AddFriend("SEMILLA");
    Dummy(f, "DUMMY", "START");
    // While he stands on the bench the walk to the seed spot would make no sense, so he is told to
    // climb down and keeps the seed.
    Decide(f, "DECIDE_SUBIO_BANCA_ZOMBIE", "DUMMY", {kOnBench, {"ELSE", "CAMINAR_GUIA_SEMILLA"}});
    AddPanel(f, "COMENTA_BAJA_PRIMERO", "", kRoom, "BAJA_PRIMERO");
    WalkTo(f, "CAMINAR_GUIA_SEMILLA", "", "mcGuiaSemilla", "RIGHT");
    Play(f, "WAGBERT_GPLAY_LANZA_SEMILLA", "CAMINAR_GUIA_SEMILLA", kHero, "LanzaSemilla");
    Lose(f, "SEMILLA", "CAMINAR_GUIA_SEMILLA");
    const std::string thrown = "WAGBERT_GPLAY_LANZA_SEMILLA";
    // The seed in the earth is a plain clip of the room, not an item, hence ClipVisible where the
    // other flows use Visible.
    ClipVisible(f, "MUESTRA_SEMILLA_TIERRA", thrown, "mcSemillaTierra", true);
    OrientCharacter(f, "ORIENTA_RIGHT", thrown, "RIGHT");
    AddFlag(f, "SEMBRO_SEMILLA", thrown);
}

void Water(Item* spot) {
    Friend* f = spot->AddFriend("BALDE");
    Dummy(f, "DUMMY", "START");
    // The most final state is asked first. A full bucket used before planting gets
    // NO_TIENE_SENTIDO; after planting, an empty one gets BALDE_SIN_AGUA; once the tree has grown,
    // the answer is YA_NO_HACE_FALTA whatever the bucket holds.
    Decide(f, "DECIDE_REGO_SEMILLA", "DUMMY",
           {{"HAVE@REGO_SEMILLA", "COMENTA_YA_NO_HACE_FALTA"},
            {"DONTHAVE@SEMBRO_SEMILLA", "COMENTA_NO_TIENE_SENTIDO"},
            {"DONTHAVE@LLENO_BALDE", "COMENTA_BALDE_VACIO"},
            kOnBench,
            {"ELSE", "CAMINAR_GUIA_SEMILLA"}});
    AddPanel(f, "COMENTA_YA_NO_HACE_FALTA", "", kRoom, "YA_NO_HACE_FALTA");
    AddPanel(f, "COMENTA_NO_TIENE_SENTIDO", "", kRoom, "NO_TIENE_SENTIDO");
    AddPanel(f, "COMENTA_BALDE_VACIO", "", kRoom, "BALDE_SIN_AGUA");
    AddPanel(f, "COMENTA_BAJA_PRIMERO", "", kRoom, "BAJA_PRIMERO");
    WalkTo(f, "CAMINAR_GUIA_SEMILLA", "", "mcGuiaSemilla", "RIGHT");
    Dummy(f, "DUMMY_2", "CAMINAR_GUIA_SEMILLA");
    OrientCharacter(f, "ORIENTA_LEFT", "DUMMY_2", "LEFT");
    Play(f, "WAGBERT_GPLAY_ECHA_AGUA_SEMILLA", "DUMMY_2", kHero, "EchaAguaSemilla");
    // The bucket's label, look and LLENO_BALDE change together, the reverse of what StartFlow does
    // to fill it. Leaving one out would show a full bucket that counts as empty, or the other way
    // round.
    ChangeInfo(f, kRoom, "BALDE", "BALDE_VACIO", "DUMMY_2");
    ChangeLook(f, "BALDE", "Normal", "DUMMY_2");
    DropFlag(f, "LLENO_BALDE", "DUMMY_2");
    const std::string poured = "WAGBERT_GPLAY_ECHA_AGUA_SEMILLA";
    OrientCharacter(f, "ORIENTA_RIGHT", poured, "RIGHT");
    Visible(f, "MUESTRA_ARBOL", poured, "ARBOL", true)->EndDelay = 5;
    Play(f, "ARBOL_GPLAY_CRECE", "MUESTRA_ARBOL", "ARBOL", "Crece");
    // Waits for the growth to finish, as does the branch spot below.
    AddFlag(f, "REGO_SEMILLA", "ARBOL_GPLAY_CRECE");
    AddPanel(f, "COMENTA_ARBOL_CRECIO", "ARBOL_GPLAY_CRECE", kRoom, "ARBOL_CRECIO");
    // AUX_RAMA is hidden at the start and takes the rope, the anvil and the blowgun, so showing it
    // here opens the second half of the puzzle.
    Visible(f, "MUESTRA_AUX_RAMA", "ARBOL_GPLAY_CRECE", "AUX_RAMA", true);
}

// SetBench and TakeBench undo each other. Either the bench and its up arrow are shown and the
// empty spot is hidden, or the spot is shown and BANCO is in the inventory. A change to one flow
// needs its counterpart in the other.
void SetBench(Item* spot) {
    Friend* f = spot->AddFriend("BANCO");
    WalkTo(f, "CAMINAR_GUIA_DEJA_BANCA", "START", "mcGuiaDejaBanca", "RIGHT");
    const std::string at = "CAMINAR_GUIA_DEJA_BANCA";
    Visible(f, "MUESTRA_BANCA_ZOMBIE", at, "BANCA_ZOMBIE", true);
    Visible(f, "MUESTRA_FLECHA_SUBE_BANCA_ZOMBIE", at, "FLECHA_SUBE_BANCA_ZOMBIE", true);
    Visible(f, "OCULTA_AUX_BANCA", at, "AUX_BANCA", false);
    Lose(f, "BANCO", at);
}

void TakeBench(Item* bench) {
    Friend* f = bench->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR_GUIA_DEJA_BANCA", "START", "mcGuiaDejaBanca", "RIGHT");
    const std::string at = "CAMINAR_GUIA_DEJA_BANCA";
    Visible(f, "OCULTA_BANCA_ZOMBIE", at, "BANCA_ZOMBIE", false);
    Visible(f, "OCULTA_FLECHA_SUBE_BANCA_ZOMBIE", at, "FLECHA_SUBE_BANCA_ZOMBIE", false);
    Gain(f, "BANCO", at);
    Visible(f, "MUESTRA_AUX_BANCA", at, "AUX_BANCA", true);
}

void ThrowRope(Friend* f) {
    Dummy(f, "DUMMY", "START");
    Decide(f, "DECIDE_SUBIO_BANCA_ZOMBIE", "DUMMY", {kOnBench, {"ELSE", "CAMINAR_GUIA_SUBE_BANCA"}});
    AddPanel(f, "COMENTA_BAJA_PRIMERO", "", kRoom, "BAJA_PRIMERO");
    WalkTo(f, "CAMINAR_GUIA_SUBE_BANCA", "", "mcGuiaSubeBanca", "RIGHT");
    StopAt(f, "AGARRA_SOGA", "CAMINAR_GUIA_SUBE_BANCA", kHero, "AgarraSoga", 20);
    StopAt(f, "GIRA_SOGA", "AGARRA_SOGA", kHero, "GiraSoga", 40);
    StopAt(f, "LANZA_SOGA", "GIRA_SOGA", kHero, "LanzaSoga");
    Lose(f, "CUERDA_ZOMBIE", "LANZA_SOGA");
    // Hangs under the swing, like the throwing pose, so the rope in the tree appears as he lets
    // go. Hung under the throw it would come late.
    Visible(f, "MUESTRA_SOGA_ARBOL", "GIRA_SOGA", "SOGA_ARBOL", true);
    Play(f, "SOGA_ARBOL_GPLAY_LANZA", "GIRA_SOGA", "SOGA_ARBOL", "Lanza", 20);
    OrientCharacter(f, "ORIENTA_RIGHT", "SOGA_ARBOL_GPLAY_LANZA", "RIGHT");
    // Set when the rope has landed and he has turned; TieAnvil refuses the anvil until then.
    AddFlag(f, "LANZO_SOGA_ZOMBIE", "ORIENTA_RIGHT");
}

void ClimbUp(Item* arrow) {
    Friend* f = arrow->AddFriend("MOUSE");
    Dummy(f, "DUMMY", "START");
    // With the zombie beaten there is nothing left to do up there, so the climb is refused and the
    // arrow stays.
    Decide(f, "DECIDE_DERROTO_ZOMBIE", "DUMMY",
           {{"HAVE@DERROTO_ZOMBIE", "COMENTA_YA_NO_HACE_FALTA"}, {"ELSE", "OCULTA_FLECHA_SUBE_BANCA_ZOMBIE"}});
    AddPanel(f, "COMENTA_YA_NO_HACE_FALTA", "", kRoom, "YA_NO_HACE_FALTA");
    // Goes before the walk, so the arrow cannot be clicked again on the way. ClimbDown brings it
    // back unless the anvil hangs.
    Visible(f, "OCULTA_FLECHA_SUBE_BANCA_ZOMBIE", "", "FLECHA_SUBE_BANCA_ZOMBIE", false);
    // A real walk to the bench, although the flow belongs to an arrow.
    WalkTo(f, "CAMINAR_GUIA_SUBE_BANCA", "OCULTA_FLECHA_SUBE_BANCA_ZOMBIE", "mcGuiaSubeBanca", "RIGHT")->DirectWalk =
        false;
    Play(f, "WAGBERT_GPLAY_SUBE_BANCA", "CAMINAR_GUIA_SUBE_BANCA", kHero, "SubeBanca");
    const std::string up = "WAGBERT_GPLAY_SUBE_BANCA";
    // Read by Plant, Water and ThrowRope to refuse, and by TieAnvil, which needs him up here.
    // ClimbDown must drop it again.
    AddFlag(f, "SUBIO_BANCA_ZOMBIE", up);
    Visible(f, "MUESTRA_FLECHA_BAJA_BANCA_ZOMBIE", up, "FLECHA_BAJA_BANCA_ZOMBIE", true);
    // On the bench he can only use carried things or climb down.
    InputDisabled(f, "MOUSE_DISABLED", up, {true, true, false, "FLECHA_BAJA_BANCA_ZOMBIE", ""});
}

void ClimbDown(Item* arrow) {
    Friend* f = arrow->AddFriend("MOUSE");
    // No walk first: he is already on the bench when this arrow is visible.
    Play(f, "WAGBERT_GPLAY_BAJA_BANCA", "START", kHero, "BajaBanca");
    const std::string down = "WAGBERT_GPLAY_BAJA_BANCA";
    OrientCharacter(f, "ORIENTA_RIGHT", down, "RIGHT");
    Visible(f, "OCULTA_FLECHA_BAJA_BANCA_ZOMBIE", down, "FLECHA_BAJA_BANCA_ZOMBIE", false);
    // Lifts the restriction that ClimbUp put on the mouse; without it he would be on the ground
    // with only the hidden down arrow to click.
    InputEnabled(f, "MOUSE_ENABLED", down);
    DropFlag(f, "SUBIO_BANCA_ZOMBIE", down);
    // Once the anvil hangs the bench carries the trap and stays where it is.
    Decide(f, "DECIDE_PUSO_YUNQUE", down,
           {{"HAVE@PUSO_YUNQUE", "DESACTIVA_BANCA_ZOMBIE"}, {"ELSE", "MUESTRA_FLECHA_SUBE_BANCA_ZOMBIE"}});
    On(f->AddTask("DESACTIVA_BANCA_ZOMBIE", "DISABLE_EVENTS", "", Value(), ""), "BANCA_ZOMBIE");
    Visible(f, "MUESTRA_FLECHA_SUBE_BANCA_ZOMBIE", "", "FLECHA_SUBE_BANCA_ZOMBIE", true);
}

void TieAnvil(Friend* f) {
    Dummy(f, "DUMMY", "START");
    // The rope is asked for before the height. With no rope he hears FALTA_ALGO even when he is on
    // the bench; with the rope up but his feet on the ground, MUY_ALTO; with both, the tying
    // starts where he stands.
    Decide(f, "DECIDE_LANZO_SOGA_ZOMBIE", "DUMMY",
           {{"DONTHAVE@LANZO_SOGA_ZOMBIE", "COMENTA_FALTA_ALGO"},
            {"DONTHAVE@SUBIO_BANCA_ZOMBIE", "COMENTA_MUY_ALTO"},
            {"ELSE", "PONE_YUNQUE"}});
    AddPanel(f, "COMENTA_FALTA_ALGO", "", kRoom, "FALTA_ALGO");
    AddPanel(f, "COMENTA_MUY_ALTO", "", kRoom, "MUY_ALTO");
    StopAt(f, "PONE_YUNQUE", "", kHero, "PoneYunque");
    StopAt(f, "SOGA_ARBOL_GSTOP_YUNQUE", "PONE_YUNQUE", "SOGA_ARBOL", "Yunque");
    Play(f, "WAGBERT_GPLAY_AMARRA_SOGA_YUNQUE", "PONE_YUNQUE", kHero, "AmarraSogaYunque", 10);
    StopAt(f, "SUBIDO_BANCA", "WAGBERT_GPLAY_AMARRA_SOGA_YUNQUE", kHero, "SubidoBanca");
    Lose(f, "YUNQUE", "WAGBERT_GPLAY_AMARRA_SOGA_YUNQUE");
    // Follows PIERDE_YUNQUE, the task that takes the anvil out of the inventory, so the flag and
    // the loss cannot come apart. Aim and ClimbDown both read it.
    AddFlag(f, "PUSO_YUNQUE", "PIERDE_YUNQUE");
}

// Taking the glue wakes the zombie; from then on only the blowgun can be used.
void TakeGlue(Item* object) {
    Friend* f = object->AddFriend("MOUSE");
    f->AddTask("CAMINAR", "WALK", "TARGET", Value(), "START")->Position = "RIGHT";
    StopAt(f, "AGACHA_PERFIL", "CAMINAR", kHero, "AgachaPerfil", 10);
    const std::string down = "AGACHA_PERFIL";
    // Hidden as the glue is gained; if the zombie wins, the lost branch of ZombieFlow takes the
    // glue back and shows this object again.
    Visible(f, "OCULTA_OBJETO_ZOMBIE", down, "OBJETO_ZOMBIE", false);
    Gain(f, "PEGAMENTO", down);
    OrientCharacter(f, "ORIENTA_RIGHT", down, "RIGHT");
    // Must come with the launch below: a player free to walk about could leave the garden with the
    // zombie on his way.
    InputDisabled(f, "MOUSE_DISABLED", down, {true, true, true, "", "CERBATANA"});
    // Launches the flow on the delay holder, so it runs on its own while the player still has time
    // to use the blowgun.
    On(f->AddTask("CAMINA_ZOMBIE", "FREE_FLOW", "START", Value(), down), kDelay)->FriendToLunch = "DELAY_CAMINA_ZOMBIE";
}

void Aim(Friend* f) {
    Dummy(f, "DUMMY", "START");
    // The trap comes first, then the loaded blowgun, then the moment. With the anvil up and the
    // blowgun loaded but no zombie walking, the answer is NO_ES_TIEMPO; ZombieFlow raises
    // ZOMBIE_CAMINANDO at its very start and so opens the window.
    Decide(f, "DECIDE_PUSO_YUNQUE", "DUMMY",
           {{"DONTHAVE@PUSO_YUNQUE", "COMENTA_NADA_QUE_GOLPEAR"},
            {"DONTHAVE@CARGO_CERBATANA", "COMENTA_NO_CARGADA"},
            {"DONTHAVE@ZOMBIE_CAMINANDO", "COMENTA_NO_ES_TIEMPO"},
            {"ELSE", "APUNTA"}});
    AddPanel(f, "COMENTA_NADA_QUE_GOLPEAR", "", kRoom, "NADA_QUE_GOLPEAR");
    AddPanel(f, "COMENTA_NO_CARGADA", "", kRoom, "NO_CARGADA");
    AddPanel(f, "COMENTA_NO_ES_TIEMPO", "", kRoom, "NO_ES_TIEMPO");
    Luncher(f, "APUNTA", "");
    InputDisabled(f, "MOUSE_DISABLED", "APUNTA", {});
    StopAt(f, "APUNTA_CERBATANA", "APUNTA", kHero, "DisparaCerbatana");
    // This only marks the shot as ready. ZombieFlow reads the flag when the zombie reaches the
    // trap and plays the shot itself, so aiming after that moment comes too late.
    AddFlag(f, "DISPARO_CERBATANA", "APUNTA");
}

void Exit(Item* arrow) {
    Friend* f = arrow->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR", "START", "mcGuiaFlecha", "LEFT")->DirectWalk = true;
    // This is the watcher's DisableAction, raised before the scene changes so the strip is off
    // when he leaves.
    AddFlag(f, "DESACTIVA_CHECKZONE_ZOMBIE", "CAMINAR");
    ChangeScene(f, "A_CUARTO_BAÑO", "CAMINAR", "CUARTO_BAÑO", "mcFlechaAbajo.mcTarget", "BACK");
}

void IntroFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_ZOMBIE_INTRO");
    Dummy(f, "DUMMY", "START");
    Task* change = f->AddTask("A_CUARTO_ZOMBIE", "SCENE", "CHANGE", Value(kRoom), "DUMMY");
    change->MovieName = "mcGuiaFlecha";
    change->Position = "RIGHT";
    change->FadeTransition = false;
    // Entering arms the strip's watcher, unless the zombie is already beaten; then no further task
    // runs.
    Decide(f, "DECIDE_DERROTO_ZOMBIE", "A_CUARTO_ZOMBIE",
           {{"HAVE@DERROTO_ZOMBIE", "NADA"}, {"ELSE", "ADD_ACTIVA_CHECKZONE_ZOMBIE"}});
    AddFlag(f, "ACTIVA_CHECKZONE_ZOMBIE", "");
}

// The test start: everything the other rooms give, the bucket filled, the zombie counted as beaten.
void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    Dummy(f, "DUMMY", "START");
    for (const char* item : {"SEMILLA", "BANCO", "CUERDA_ZOMBIE", "BALDE", "CERBATANA", "PIEDRA", "YUNQUE"})
        Gain(f, item, "DUMMY");
    AddFlag(f, "LLENO_BALDE", "DUMMY");
    ChangeLook(f, "BALDE", "Agua", "DUMMY");
    ChangeInfo(f, kRoom, "BALDE", "BALDE_AGUA", "DUMMY");
    // Has two effects in a game begun here: IntroFlow leaves the strip unwatched, and ClimbUp
    // answers that climbing is no longer needed.
    AddFlag(f, "DERROTO_ZOMBIE", "DUMMY");
    Queue(f, "DELAY_CUARTO_ZOMBIE_INTRO", "DUMMY", kDelay, "DELAY_CUARTO_ZOMBIE_INTRO");
}

// The watcher of the strip by the grave: the hero's base inside it brings the zombie for him.
void DangerZone(Item* delay) {
    // The watcher is one standing task, not a step of a chain. It works between its enable and
    // disable flags and only in its own scene, and on a hit it starts DELAY_ATRAPA_ZOMBIE.
    Task* t = delay->AddFriend("CHECKZONE_ZOMBIE")->AddTask("CHECK_TASK", "EVENT", "HIT_CHAR", Value(), "START");
    t->HitMovieName = "mcDangerZone";
    t->OnlyInOwnScene = true;
    t->EnableAction = "ACTIVA_CHECKZONE_ZOMBIE";
    t->DisableAction = "DESACTIVA_CHECKZONE_ZOMBIE";
    t->FriendToLunch = "DELAY_ATRAPA_ZOMBIE";

    Friend* f = delay->AddFriend("DELAY_ATRAPA_ZOMBIE");
    Dummy(f, "DUMMY", "START");
    InputDisabled(f, "MOUSE_DISABLED", "DUMMY", {});
    // Has to be set before ZombieFlow reaches its first branch, since it is what tells a crossing
    // from the taking of the glue.
    AddFlag(f, "CRUZO_LINEA_ZOMBIE", "MOUSE_DISABLED");
    Queue(f, "DELAY_CAMINA_ZOMBIE", "MOUSE_DISABLED", kDelay, "DELAY_CAMINA_ZOMBIE");
}

// The zombie rises, moans, walks to the trap and is caught by it if the hero aims in time;
// otherwise (or at once, after the danger zone) it catches the hero and the garden resets.
void ZombieFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CAMINA_ZOMBIE");
    Dummy(f, "DUMMY", "START");
    AddFlag(f, "ZOMBIE_CAMINANDO", "DUMMY");
    Move(f, "MUEVE_ZOMBIE_GUIA_TUMBA", "DUMMY", kZombie, "mcGuiaTumba");
    Visible(f, "MUESTRA_ZOMBIE", "DUMMY", kZombie, true);
    // Keeps him in front while he climbs out of the grave. It is switched off once he has risen,
    // so that he is sorted by depth again as he walks.
    ItemSwitch(f, "ZOMBIE_ADELANTE", "DUMMY", kZombie, "ALWAYS_FORWARD", true);
    OrientCharacter(f, "CHAR_LEFT", "DUMMY", "LEFT", kZombie);
    On(f->AddTask("ZOMBIE_AL_FRENTE", "ITEM", "BRING_FORWARD", Value(), "DUMMY"), kZombie);
    Play(f, "ZOMBIE_GPLAY_SALE_TUMBA", "DUMMY", kZombie, "SaleTumba");

    const std::string risen = "ZOMBIE_GPLAY_SALE_TUMBA";
    f->AddTask("START_CARTOON_SORPRESA", "SOUND", "PLAY_ASYNC", Value(), risen)->SoundName = "cartoon_sorpresa";
    Face(f, "EXPRESION_ASUSTADO", risen, "LOCK", "Asustado");
    OrientCharacter(f, "CHAR_LEFT_2", risen, "LEFT", kZombie);
    ItemSwitch(f, "ZOMBIE_ATRAS", risen, kZombie, "ALWAYS_FORWARD", false);
    StopAt(f, "TUMBA_ZOMBIE_GSTOP_REMOVIDO", risen, "TUMBA_ZOMBIE", "Removido");

    Task* moan = AddPanel(f, "COMENTA_CEREBROS", "CHAR_LEFT_2", kRoom, "CEREBROS");
    // The panel is spoken by the zombie, not by the hero. It cannot be skipped, so the moan takes
    // its full time before the branch.
    moan->ItemName = kZombie;
    moan->Skippable = false;
    // After a crossing he goes straight for the hero and the trap is not consulted. After the glue
    // he heads for the trap, and that walk is the rest of the time the player has to aim.
    Decide(f, "DECIDE_CRUZO_LINEA_ZOMBIE", "COMENTA_CEREBROS",
           {{"HAVE@CRUZO_LINEA_ZOMBIE", "CAMINA_WAGBERT"}, {"ELSE", "CAMINA_ZOMBIE_TRAMPA"}});

    WalkTo(f, "CAMINA_ZOMBIE_TRAMPA", "", "mcGuiaTrampa", "LEFT", "mcZombie");
    // Asked once, on arrival. With the shot ready, the rope snares him; without it, the flow joins
    // the same catch that a crossing leads to.
    Decide(f, "DECIDE_DISPARO_CERBATANA", "CAMINA_ZOMBIE_TRAMPA",
           {{"HAVE@DISPARO_CERBATANA", "WAGBERT_GPLAY_DISPARA_CERBATANA"}, {"ELSE", "CAMINA_WAGBERT"}});

    // The shot: the rope snares the zombie and hangs it from the branch.
    Play(f, "WAGBERT_GPLAY_DISPARA_CERBATANA", "", kHero, "DisparaCerbatana");
    const std::string shot = "WAGBERT_GPLAY_DISPARA_CERBATANA";
    // The fired blowgun gets back its plain look and label.
    ChangeLook(f, "CERBATANA", "Normal", shot);
    ChangeInfo(f, kRoom, "CERBATANA", "CERBATANA", shot);
    // The zombie item is hidden as the rope's LazaZombie starts, since that animation shows him
    // caught; the two must begin together.
    Luncher(f, "LAZA_ZOMBIE", shot);
    Visible(f, "OCULTA_ZOMBIE", "LAZA_ZOMBIE", kZombie, false);
    Play(f, "SOGA_ARBOL_GPLAY_LAZA_ZOMBIE", "LAZA_ZOMBIE", "SOGA_ARBOL", "LazaZombie");
    Play(f, "WAGBERT_GPLAY_DISPARA_CERBATANA_2", "LAZA_ZOMBIE", kHero, "DisparaCerbatana2", 30);
    OrientCharacter(f, "ORIENTA_RIGHT", "WAGBERT_GPLAY_DISPARA_CERBATANA_2", "RIGHT");
    Face(f, "LIBERA_EXPRESION", "ORIENTA_RIGHT", "RELEASE", "");
    Task* cheer = AddPanel(f, "COMENTA_DERROTAMOS", "ORIENTA_RIGHT", kRoom, "DERROTAMOS");
    cheer->Expresion = "Alegre";
    cheer->Skippable = false;
    const std::string cheered = "COMENTA_DERROTAMOS";
    Task* fade = On(f->AddTask("SOGA_ARBOL_ALPHA", "ITEM", "ALPHA", Value(0), cheered), "SOGA_ARBOL");
    // Fades from 100 to 0 over a duration of 10, and the task below then hides the rope, so it
    // does not remain as a transparent item.
    fade->AlphaMode = "TWEEN";
    fade->AlphaFrom = 100;
    fade->AlphaTo = 0;
    fade->Duration = 10;
    Visible(f, "OCULTA_SOGA_ARBOL", "SOGA_ARBOL_ALPHA", "SOGA_ARBOL", false);
    StopAt(f, "ARBOL_GSTOP_DERROTO", cheered, "ARBOL", "Derroto");
    InputEnabled(f, "MOUSE_ENABLED", cheered);
    // Closes the branch spot for good: the rope, anvil and blowgun flows all hang on it.
    Visible(f, "OCULTA_AUX_RAMA", cheered, "AUX_RAMA", false);
    // Switches off the strip's watcher for the rest of this visit; DERROTO_ZOMBIE keeps IntroFlow
    // from arming it on the next.
    AddFlag(f, "DESACTIVA_CHECKZONE_ZOMBIE", cheered);
    AddFlag(f, "DERROTO_ZOMBIE", cheered);

    // The catch: the zombie walks up beside the hero and drags him down.
    Task* catchHim = f->AddTask("CAMINA_WAGBERT", "WALK", "MOVIE_CHARACTER", Value(), "");
    // The task has no parent because both branches above, the crossing and the missed shot, name
    // it as their target.
    catchHim->CharacterMovieName = "mcZombie";
    catchHim->TargetCharacterMovieName = "mcWagbert";
    catchHim->MovieName = "mcGuiaZombie";
    catchHim->FaceEachOther = true;
    // With its empty parent nothing would start this task; the finish parent ties it to the end of
    // the walk, so the grab follows when the zombie has arrived.
    ItemSwitch(f, "ZOMBIE_ATRAS_2", "", kZombie, "ALWAYS_FORWARD", false)->AddFinishParent("CAMINA_WAGBERT");
    StopAt(f, "ZOMBIE_GSTOP_ATRAPA_PISO", "ZOMBIE_ATRAS_2", kZombie, "AtrapaPiso");
    Visible(f, "OCULTA_WAGBERT", "ZOMBIE_ATRAS_2", kHero, false)->EndDelay = 30;

    // Lost: the trap stays built; the zombie, the grave, the hero and the zombie's flags go back.
    Dummy(f, "REINICIA_JUEGO", "OCULTA_WAGBERT");
    // The reset waits for the hidden hero and the hold of 30, so the drag to the ground is seen
    // before the defeat screen.
    const std::string lost = "REINICIA_JUEGO";
    Screen(f, "SCREEN_PERDISTE", lost, "mcPerdiste", "ZombiePiso");
    // Runs before the drop of CRUZO_LINEA_ZOMBIE below, so it still sees the flag.
    Decide(f, "DECIDE_CRUZO_LINEA_ZOMBIE_2", lost,
           {{"DONTHAVE@CRUZO_LINEA_ZOMBIE", "DEVUELVE_OBJETO"}, {"ELSE", "NADA"}});
    Luncher(f, "DEVUELVE_OBJETO", "");
    // Reached when the glue woke the zombie. After a crossing the hero took nothing in this run,
    // so there is nothing to give back.
    Lose(f, "PEGAMENTO", "DEVUELVE_OBJETO");
    Visible(f, "MUESTRA_OBJETO_ZOMBIE", "DEVUELVE_OBJETO", "OBJETO_ZOMBIE", true);
    InputEnabled(f, "MOUSE_ENABLED_2", lost);
    Visible(f, "OCULTA_ZOMBIE_2", lost, kZombie, false);
    Face(f, "LIBERA_EXPRESION_2", lost, "RELEASE", "");
    // He is moved before he is shown; otherwise he would reappear where he was caught, while the
    // watcher is armed again below.
    Move(f, "MUEVE_WAGBERT_GUIA_SEMILLA", lost, kHero, "mcGuiaSemilla");
    Visible(f, "MUESTRA_WAGBERT", lost, kHero, true);
    OrientCharacter(f, "ORIENTA_RIGHT_2", lost, "RIGHT");
    StopAt(f, "TUMBA_ZOMBIE_GSTOP_NORMAL", lost, "TUMBA_ZOMBIE", "Normal");
    // All three describe one run. Were ZOMBIE_CAMINANDO left set, Aim would accept a shot with no
    // zombie about; a leftover DISPARO_CERBATANA would win the next run without aiming. The rope
    // and anvil flags are kept, so the trap need not be rebuilt.
    for (const char* flag : {"ZOMBIE_CAMINANDO", "CRUZO_LINEA_ZOMBIE", "DISPARO_CERBATANA"}) DropFlag(f, flag, lost);
    AddFlag(f, "ACTIVA_CHECKZONE_ZOMBIE", lost);
    f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "SCREEN_PERDISTE");
}

// A thing that is only ever seen in the inventory bar here.
Item* Carried(const std::string& clip, const std::string& id, const std::string& key, bool answers) {
    // Items that answer get an empty MOUSE flow; the rest lose their mouse events altogether. A
    // null item is returned as it is.
    Item* item = AddWorldItem(clip, id, kRoom, key);
    if (!item) return nullptr;
    if (answers)
        item->AddFriend("MOUSE");
    else
        item->RemoveMouseEvents();
    return item;
}

// A part of the garden that only catches drops or shows a state: it never answers a click.
Item* Prop(const std::string& clip, const std::string& id) {
    // Returns null when the item cannot be added, so callers that hang flows on it test the result
    // first.
    Item* item = AddWorldItem(clip, id);
    if (item) item->RemoveMouseEvents();
    return item;
}

}  // namespace

void SF_CuartoZombieTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    Scene* scene = Main::curScene();
    // The hero and the zombie share the floor: the whole scene is depth-sorted at once.
    if (scene) scene->MultiCharacterScene = true;
    StartFlow(h.Init);

    if (Item* hero = AddWorldItem("mcWagbert", "WAGBERT_CUARTO_ZOMBIE")) hero->AddFriend("MOUSE");
    if (Item* zombie = AddWorldItem("mcZombie", kZombie)) zombie->AddFriend("MOUSE");
    Prop("mcSogaArbol", "SOGA_ARBOL");
    Prop("mcTumbaZombie", "TUMBA_ZOMBIE");
    if (Item* bench = AddWorldItem("mcBancaZombie", "BANCA_ZOMBIE")) TakeBench(bench);
    Prop("mcArbol", "ARBOL");
    if (Item* spot = Prop("mcAuxSemilla", "AUX_SEMILLA")) {
        Plant(spot);
        Water(spot);
    }
    if (Item* branch = Prop("mcAuxRama", "AUX_RAMA")) {
        // Three dropped items share this one spot, each with its own flow, and flags rather than
        // separate items keep them in order: rope, anvil, blowgun.
        ThrowRope(branch->AddFriend("CUERDA_ZOMBIE"));
        TieAnvil(branch->AddFriend("YUNQUE"));
        Aim(branch->AddFriend("CERBATANA"));
    }
    if (Item* spot = Prop("mcAuxBanca", "AUX_BANCA")) SetBench(spot);
    if (Item* arrow = AddWorldItem("mcFlechaSubeBancaZombie", "FLECHA_SUBE_BANCA_ZOMBIE")) ClimbUp(arrow);
    if (Item* arrow = AddWorldItem("mcFlechaBajaBancaZombie", "FLECHA_BAJA_BANCA_ZOMBIE")) ClimbDown(arrow);
    if (Item* object = AddWorldItem("mcObjetoZombie", "OBJETO_ZOMBIE")) TakeGlue(object);
    Carried("mcBoliche", "BOLICHE", "BOLICHE", true);
    Carried("mcBalde", "BALDE", "BALDE", false);
    Carried("mcPegamento", "PEGAMENTO", "PEGAMENTO", true);
    if (Item* arrow = AddWorldItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_ZOMBIE")) Exit(arrow);

    // All three hang on the same delay holder, which is why the launches elsewhere name kDelay
    // together with a friend.
    IntroFlow(h.Delay);
    ZombieFlow(h.Delay);
    DangerZone(h.Delay);

    // The starting picture: the tree, the rope, the bench and its arrows, the seed and the branch
    // spot are shown later by the flow that earns them. mcDangerZone stays hidden, as it only
    // serves as the area the watcher tests.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoZombie"))
        for (const char* name : {"mcSogaArbol", "mcBancaZombie", "mcArbol", "mcZombie", "mcSemillaTierra", "mcAuxRama",
                                 "mcFlechaSubeBancaZombie", "mcFlechaBajaBancaZombie", "mcDangerZone"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    // The grave and the things around it get a common sorting rule; the rule is skipped when there
    // is no scene to hold it.
    if (scene)
        if (SortRule* rule = scene->AddSortRule("RULE_TUMBA_ZOMBIE"))
            for (const char* id : {"TUMBA_ZOMBIE", "SOGA_ARBOL", "OBJETO_ZOMBIE", "BANCA_ZOMBIE", "ARBOL", "PEGAMENTO"})
                rule->AddItem(id);
}

}  // namespace wag::rooms
