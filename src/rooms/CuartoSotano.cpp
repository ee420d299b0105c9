/*
 * Builds the flows of the basement as chains of named tasks, each hung under the id of the task it
 * follows. InitTasks adds the room's items and gives each one its friends, the flows that a click
 * or a dropped item starts, and hangs the two cabin-boy scenes on the delay holder. The flows talk
 * to each other through flags: turning, loading and fusing the cannon each raise one, and Fire
 * reads them before it lets the shot go on to the pirate room. A task with an empty parent waits
 * to be named as a branch target by a Decide, so ids must match exactly.
 */
#include "rooms/CuartoSotano.h"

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
using flow::Dummy;
using flow::Gain;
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

namespace {

const char* const kRoom = "CUARTO_SOTANO";
const char* const kDelay = "DELAY_CUARTO_SOTANO";
const char* const kBoy = "GRUMETE_CUARTO_SOTANO";
const char* const kCannon = "CANON_SOTANO";
const char* const kHero = "CURRENT_CHARACTER";

// The mermaid picture is a plain clip of the room, not an item.
Task* Picture(Friend* f, const std::string& id, const std::string& parent, const std::string& sub,
              const std::string& label, bool on, int hold) {
    Task* t = f->AddTask(id, "MOVIE", sub, Value(on), parent);
    t->MovieName = "mcSirenitaSotano";
    t->Label = label;
    t->EndDelay = hold;
    // A play has to last until the clip has run, because the next step hangs under it:
    // OCULTA_SIRENITA follows the fall and would otherwise hide the picture while it is still
    // falling. The show and hide calls have nothing to wait for.
    if (sub == "GOTOANDPLAY") t->CompletionMode = "WAIT";
    return t;
}

// LOCK holds a face on the companion until a RELEASE, which is passed with an empty face. A flow
// that locks one must also release it on its way out, as the lost branch of GoingDown does.
Task* Face(Friend* f, const std::string& id, const std::string& parent, const std::string& sub,
           const std::string& face, int hold = 0) {
    Task* t = f->AddTask(id, "EXPRESSION", sub, Value(face), parent);
    t->EndDelay = hold;
    return t;
}

// Down the stairs: the cabin boy, while he is still here, ambushes the companion.
void GoingDown(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_SOTANO_INTRO");
    // The scene changes first, since everything below acts on clips of this room.
    ChangeScene(f, "A_CUARTO_SOTANO", "START", kRoom, "mcGuiaEscalera", "LEFT");
    // The test is made on each descent, and losing does not raise the flag, so the ambush repeats
    // until LuredAway has set DERROTO_GRUMETE. No task called NADA is added here, so that branch
    // simply ends the flow.
    Decide(f, "DECIDE_DERROTO_GRUMETE", "A_CUARTO_SOTANO",
           {{"DONTHAVE@DERROTO_GRUMETE", "EMBOSCADA"}, {"ELSE", "NADA"}});

    // A branch names one target, while the ambush opens with three things at once: the boy is
    // placed, the sound starts and he is shown sitting. This task gathers them under a single id.
    Luncher(f, "EMBOSCADA", "");
    Move(f, "MUEVE_GRUMETE_GUIA", "EMBOSCADA", kBoy, "mcGuiaGrumete");
    Sound(f, "SONIDO_cartoon_sorpresa", "EMBOSCADA", "cartoon_sorpresa");
    StopAt(f, "GRUMETE_GSTOP_SENTADO", "EMBOSCADA", kBoy, "Sentado", 10);
    Face(f, "EXPRESION_ASUSTADO", "GRUMETE_GSTOP_SENTADO", "LOCK", "Asustado", 10);
    Play(f, "GRUMETE_GPLAY_BAJA", "EXPRESION_ASUSTADO", kBoy, "Baja");
    OrientCharacter(f, "ORIENTA_GRUMETE_RIGHT", "GRUMETE_GPLAY_BAJA", "RIGHT", kBoy, 10);
    Task* walk = f->AddTask("CAMINA_GRUMETE", "WALK", "MOVIE_CHARACTER", Value(), "ORIENTA_GRUMETE_RIGHT");
    walk->CharacterMovieName = "mcGrumete";
    // The walk aims at the companion's clip, not at a fixed spot, so the boy reaches him wherever
    // he stands; mcGuiaGrumete is the guide that goes with it.
    walk->TargetCharacterMovieName = "mcLanko";
    walk->MovieName = "mcGuiaGrumete";
    walk->FaceEachOther = true;
    StopAt(f, "GRUMETE_GSTOP_ATACA", "CAMINA_GRUMETE", kBoy, "Ataca");
    StopAt(f, "GRUMETE_GSTOP_ATACA2", "GRUMETE_GSTOP_ATACA", kBoy, "Ataca2");
    // Hangs under the first attack pose, beside Ataca2, so the companion vanishes while the boy is
    // already on him. Its hold of 20 delays the whole reset, which hangs under this task.
    Visible(f, "OCULTA_LANKO", "GRUMETE_GSTOP_ATACA", kHero, false, 20);

    // Lost: the cabin boy sits down again and the companion is back upstairs.
    const std::string lost = "REINICIA_JUEGO";
    // All of the reset hangs here, so the next descent finds the boy back on his guide and seated,
    // and the companion with his face released. No flag needs dropping, because the ambush raises
    // none.
    Dummy(f, lost, "OCULTA_LANKO");
    Screen(f, "SCREEN_PERDISTE", lost, "mcPerdiste", "Grumete");
    // Waits for the defeat screen, not for the reset, so the room's sound comes back after that
    // screen is done.
    f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "SCREEN_PERDISTE");
    Move(f, "MUEVE_GRUMETE_GUIA_2", lost, kBoy, "mcGuiaGrumete");
    StopAt(f, "GRUMETE_GSTOP_SENTADO_2", lost, kBoy, "Sentado");
    Face(f, "LIBERA_EXPRESION", lost, "RELEASE", "");
    ChangeScene(f, "A_CUARTO_PIRATA", lost, "CUARTO_PIRATA", "mcGuiaInicio", "FRONT");
}

// The mermaid picture on the fishing rod lures the cabin boy away for good.
void LuredAway(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_SOTANO_GANA");
    const std::string in = "A_CUARTO_SOTANO";
    ChangeScene(f, in, "START", kRoom, "", "FRONT");
    Visible(f, "OCULTA_LANKO", in, kHero, false);
    // The boy is placed and seated before the picture appears, so the scene looks the same
    // wherever an earlier flow left him.
    Move(f, "MUEVE_GRUMETE_GUIA", in, kBoy, "mcGuiaGrumete");
    StopAt(f, "GRUMETE_GSTOP_SENTADO", in, kBoy, "Sentado");
    Picture(f, "MUESTRA_SIRENITA", in, "VISIBLE", "", true, 10);
    StopAt(f, "GRUMETE_GSTOP_ALEGRA", "MUESTRA_SIRENITA", kBoy, "Alegra");
    Picture(f, "SIRENITA_GPLAY_MUEVE", "MUESTRA_SIRENITA", "GOTOANDPLAY", "Mueve", true, 10);
    Play(f, "GRUMETE_GPLAY_SALTA", "SIRENITA_GPLAY_MUEVE", kBoy, "Salta");
    Play(f, "GRUMETE_GPLAY_SALTA2", "GRUMETE_GPLAY_SALTA", kBoy, "Salta2");
    Visible(f, "OCULTA_GRUMETE", "GRUMETE_GPLAY_SALTA2", kBoy, false);
    // Follows the first jump, as Salta2 does, so the picture falls while the boy makes his second
    // leap. The boy is hidden at the end of that leap and the picture at the end of its own fall.
    Picture(f, "SIRENITA_GPLAY_CAE", "GRUMETE_GPLAY_SALTA", "GOTOANDPLAY", "Cae", true, 0);
    Picture(f, "OCULTA_SIRENITA", "SIRENITA_GPLAY_CAE", "VISIBLE", "", false, 20);
    const std::string gone = "OCULTA_SIRENITA";
    ChangeScene(f, "A_CUARTO_PIRATA", gone, "CUARTO_PIRATA", "", "FRONT");
    AddPanel(f, "COMENTA_TRUCO", gone, kRoom, "TRUCO_FUNCIONO");
    // Raised last, after the remark, and from then on GoingDown takes its NADA branch. The flag is
    // what keeps him away; hiding his clip above is only for this scene.
    AddFlag(f, "DERROTO_GRUMETE", "COMENTA_TRUCO");
}

void UpTheStairs(Item* arrow) {
    Friend* f = arrow->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaEscalera", "RIGHT");
    ChangeScene(f, "A_CUARTO_PIRATA", "CAMINAR", "CUARTO_PIRATA", "mcGuiaSotano", "LEFT");
}

// The lifebuoy, the firewood and the sunglasses are taken alike and get their labels on the way.
void PickUp(Item* item, const std::string& key) {
    // The item's ID goes to the inventory and key picks its label, and the two may differ: the
    // lifebuoy is gained as SALVAVIDAS_INV_CALABAZA but labelled with SALVAVIDAS. The wood and the
    // sunglasses use one name for both.
    Friend* f = item->AddFriend("MOUSE");
    Task* walk = f->AddTask("CAMINAR", "WALK", "TARGET", Value(), "START");
    walk->Position = "LEFT";
    StopAt(f, "AGACHA_PERFIL", "CAMINAR", kHero, "AgachaPerfil", 10);
    Gain(f, item->ID, "AGACHA_PERFIL");
    ChangeInfo(f, kRoom, item->ID, key, "AGACHA_PERFIL");
    OrientCharacter(f, "ORIENTA_LEFT", "AGACHA_PERFIL", "LEFT");
}

// The first click turns the cannon to face the deck and finds it empty.
void TurnCannon(Item* cannon) {
    Friend* f = cannon->AddFriend("MOUSE");
    // GIRO_CANON makes the turn happen once. The first click finds it missing and walks to the
    // cannon; a second click gets the remark that it is in position.
    Decide(f, "DECIDE_GIRO_CANON", "START", {{"DONTHAVE@GIRO_CANON", "CAMINAR_MUEVE_CANON"}, {"ELSE", "COMENTA_EN_POSICION"}});
    AddPanel(f, "COMENTA_EN_POSICION", "", kRoom, "CANON_EN_POSICION");
    WalkTo(f, "CAMINAR_MUEVE_CANON", "", "", "mcGuiaMueveCanon", "LEFT");
    Visible(f, "OCULTA_LANKO", "CAMINAR_MUEVE_CANON", kHero, false);
    Play(f, "CANON_GPLAY_GIRA", "CAMINAR_MUEVE_CANON", kCannon, "Gira");
    Visible(f, "MUESTRA_LANKO", "CANON_GPLAY_GIRA", kHero, true);
    StopAt(f, "CANON_GSTOP_GIRA2", "MUESTRA_LANKO", kCannon, "Gira2");
    // Raised only when the cannon rests at Gira2, so LoadBall cannot accept the ball halfway
    // through the turn.
    AddFlag(f, "GIRO_CANON", "CANON_GSTOP_GIRA2");
    // The parent is the id of the flag task just above, which is built from the flag's name.
    // Renaming the flag means changing this string too, or the walk and the remark after it lose
    // their start.
    WalkTo(f, "CAMINAR_METE_BOLICHE", "ADD_GIRO_CANON", "", "mcGuiaMeteBoliche", "RIGHT");
    AddPanel(f, "COMENTA_SIN_BOLA", "CAMINAR_METE_BOLICHE", kRoom, "CANON_SIN_BOLA")->Skippable = false;
}

void LoadBall(Item* cannon) {
    Friend* f = cannon->AddFriend("BOLICHE");
    // Before the turn the ball is refused and stays in the inventory, since Lose hangs on the
    // other branch.
    Decide(f, "DECIDE_GIRO_CANON_BOLICHE", "START", {{"DONTHAVE@GIRO_CANON", "COMENTA_NO_ALCANZA"}, {"ELSE", "CAMINAR_METE_BOLICHE"}});
    AddPanel(f, "COMENTA_NO_ALCANZA", "", kRoom, "BOLA_NO_ALCANZA");
    WalkTo(f, "CAMINAR_METE_BOLICHE", "", "", "mcGuiaMeteBoliche", "RIGHT");
    Play(f, "LANKO_GPLAY_METE_BOLICHE", "CAMINAR_METE_BOLICHE", kHero, "MeteBoliche");
    Lose(f, "BOLICHE", "LANKO_GPLAY_METE_BOLICHE");
    OrientCharacter(f, "ORIENTA_RIGHT", "LANKO_GPLAY_METE_BOLICHE", "RIGHT");
    // Comes after the ball has left the inventory and the companion has turned, so Fire sees the
    // cannon as loaded only when the loading is over.
    AddFlag(f, "METIO_BOLICHE", "ORIENTA_RIGHT");
}

// Asks for no other flag: the fuse may go in before the cannon is turned or loaded, and Fire sorts
// out what is still lacking.
void SetFuse(Item* hole) {
    Friend* f = hole->AddFriend("MECHA");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaFinalMueveCanon", "LEFT");
    StopAt(f, "ESTIRA_MANO_PERFIL", "CAMINAR", kHero, "EstiraManoPerfil");
    AddFlag(f, "PUSO_MECHA_CANON_SOTANO", "ESTIRA_MANO_PERFIL");
    OrientCharacter(f, "ORIENTA_LEFT", "ESTIRA_MANO_PERFIL", "LEFT");
    Lose(f, "MECHA", "ESTIRA_MANO_PERFIL");
}

// The magnifier lights the fuse; the shot itself belongs to the pirate room above.
void Fire(Item* hole) {
    Friend* f = hole->AddFriend("LUPA");
    // The first condition that holds wins. With the fuse set but the cannon neither turned nor
    // loaded, the third line answers NO_SABEN_BOLA; once it is turned, the fourth answers
    // CANON_SIN_BOLA; with the ball in, ELSE fires. Without a fuse, or after the pirate is beaten,
    // nothing happens.
    Decide(f, "DECIDE_DISPARO", "START",
           {{"HAVE@DERROTO_PIRATA", "NADA"},
            {"DONTHAVE@PUSO_MECHA_CANON_SOTANO", "NADA"},
            {"DONTHAVE@GIRO_CANON", "COMENTA_NO_SABEN_BOLA"},
            {"DONTHAVE@METIO_BOLICHE", "COMENTA_SIN_BOLA"},
            {"ELSE", "CAMINAR_LUPA"}});
    AddPanel(f, "COMENTA_NO_SABEN_BOLA", "", kRoom, "NO_SABEN_BOLA");
    AddPanel(f, "COMENTA_SIN_BOLA", "", kRoom, "CANON_SIN_BOLA");
    WalkTo(f, "CAMINAR_LUPA", "", "", "mcGuiaLupa", "LEFT");
    OrientCharacter(f, "ORIENTA_RIGHT", "CAMINAR_LUPA", "RIGHT");
    Play(f, "LANKO_GPLAY_LUPA", "CAMINAR_LUPA", kHero, "Lupa", 30);
    Play(f, "CANON_GPLAY_ENCIENDE", "LANKO_GPLAY_LUPA", kCannon, "Enciende");
    OrientCharacter(f, "ORIENTA_LEFT", "CANON_GPLAY_ENCIENDE", "LEFT");
    Play(f, "CANON_GPLAY_ENCIENDE2", "CANON_GPLAY_ENCIENDE", kCannon, "Enciende2", 10);
    // Handed over last, when Enciende2 and its hold of 10 are over, so the burning fuse is seen
    // before the pirate room takes control.
    Queue(f, "DELAY_DERROTA_PIRATA", "CANON_GPLAY_ENCIENDE2", "DELAY_CUARTO_PIRATA", "DELAY_DERROTA_PIRATA");
}

// The lit match sets the firewood burning, wherever the two are carried.
void LightWood(Item* wood) {
    Friend* f = wood->AddFriend("FOSFORO");
    // The fire is tested before the match because PRENDIO_FOSFORO is not dropped when the wood is
    // lit. With both flags set, the answer must be that it already burns, not a second lighting.
    Decide(f, "DECIDE_FOGATA", "START_INV",
           {{"HAVE@PRENDIO_FOGATA", "COMENTA_YA_ENCENDIDA"},
            {"HAVE@PRENDIO_FOSFORO", "ENCIENDE"},
            {"ELSE", "COMENTA_FALTA_ALGO"}});
    AddPanel(f, "COMENTA_YA_ENCENDIDA", "", kRoom, "LENA_YA_ENCENDIDA");
    AddPanel(f, "COMENTA_FALTA_ALGO", "", kRoom, "FALTA_ALGO");
    Luncher(f, "ENCIENDE", "");
    AddFlag(f, "PRENDIO_FOGATA", "ENCIENDE");
    ChangeLook(f, "LENA", "Encendida", "ENCIENDE");
    Lose(f, "FOSFORO", "ENCIENDE");
    ChangeInfo(f, kRoom, "LENA", "LENA_ENCENDIDA", "ENCIENDE");
}

// Pressed in the bar the sunglasses are put on, never dragged.
void WearGlasses(Item* glasses) {
    Friend* f = glasses->AddFriend("INVENTORY");
    // PUSO_LENTES_PAYASO comes first, so a press after they are on does nothing. The glasses are
    // not taken out of the inventory by this flow, which is why the flag has to stop the repeat.
    Decide(f, "DECIDE_LENTES", "START_INV",
           {{"HAVE@PUSO_LENTES_PAYASO", "NADA"},
            {"DONTHAVE@FREEFLOW_PAYASO", "COMENTA_SIN_RAZON"},
            {"ELSE", "PONE_LENTES"}});
    AddPanel(f, "COMENTA_SIN_RAZON", "", kRoom, "LENTES_SIN_RAZON");
    Luncher(f, "PONE_LENTES", "");
    Face(f, "EXPRESION_MALEVOLO", "PONE_LENTES", "", "Malevolo");
    AddFlag(f, "PUSO_LENTES_PAYASO", "PONE_LENTES");
}

// For items that take no clicks. With an empty key the room name is left empty as well, so no
// label is asked for; a null item is passed on for the caller to test.
Item* Still(const std::string& clip, const std::string& id, const std::string& key = "") {
    Item* item = AddWorldItem(clip, id, key.empty() ? "" : kRoom, key);
    if (item) item->RemoveMouseEvents();
    return item;
}

}  // namespace

void SF_CuartoSotanoTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    Scene* scene = Main::curScene();

    // A game begun here: the ball, the magnifier and the fuse in hand, the cabin boy gone.
    Friend* init = h.Init->AddFriend("INIT");
    Dummy(init, "DUMMY", "START");
    for (const char* item : {"BOLICHE", "LUPA", "MECHA"}) Gain(init, item, "DUMMY");
    // With this flag set, the intro queued below takes the NADA branch, so a game begun here opens
    // without the ambush.
    AddFlag(init, "DERROTO_GRUMETE", "DUMMY");
    // Counted as lured away, he is gone as after the lure.
    Visible(init, "OCULTA_GRUMETE", "DUMMY", kBoy, false);
    Queue(init, "DELAY_CUARTO_SOTANO_INTRO", "DUMMY", kDelay, "DELAY_CUARTO_SOTANO_INTRO");

    if (Item* lanko = AddWorldItem("mcLanko", "LANKO_CUARTO_SOTANO")) lanko->AddFriend("MOUSE");
    if (Item* boy = AddWorldItem("mcGrumete", kBoy)) boy->AddFriend("MOUSE");
    Still("mcMecha", "MECHA", "MECHA");
    Still("mcEscaleraSotano", "ESCALERA_SOTANO");
    if (Item* arrow = AddWorldItem("mcFlechaSubeEscaleraSotano", "FLECHA_SUBE_ESCALERA_SOTANO")) UpTheStairs(arrow);
    if (Item* cannon = AddWorldItem("mcCanonSotano", kCannon)) {
        TurnCannon(cannon);
        LoadBall(cannon);
        cannon->HitFrontVisibility = true;
        // Tied to the flag that SetFuse raises, so the fuse on the cannon has no show task of its
        // own. The two strings must stay the same.
        Costume::AddDisfraz(*cannon, "mcGraph.mcMechaCanonSotano", "PUSO_MECHA_CANON_SOTANO");
    }
    // The fuse hole is a separate item from the cannon: the fuse and the magnifier are answered
    // here, the ball and the click on the cannon itself.
    if (Item* hole = Still("mcAuxMecha", "AUX_MECHA")) {
        SetFuse(hole);
        Fire(hole);
    }
    if (Item* buoy = AddWorldItem("mcSalvavidasInvCalabaza", "SALVAVIDAS_INV_CALABAZA")) PickUp(buoy, "SALVAVIDAS");
    if (Item* wood = AddWorldItem("mcLena", "LENA")) {
        PickUp(wood, "LENA");
        LightWood(wood);
    }
    if (Item* dynamite = AddWorldItem("mcDinamita", "DINAMITA", kRoom, "DINAMITA")) dynamite->AddFriend("MOUSE");
    if (Item* glasses = AddWorldItem("mcLentesOscuros", "LENTES_OSCUROS")) {
        PickUp(glasses, "LENTES_OSCUROS");
        WearGlasses(glasses);
    }

    GoingDown(h.Delay);
    LuredAway(h.Delay);

    if (Clip* room = Main::Root()->getChildByName("mcCuartoSotano"))
        // The picture shows only in the lure; the fuse and the dynamite are only ever carried.
        for (const char* name : {"mcSirenitaSotano", "mcMecha", "mcDinamita"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    // Puts the arrow and the stairs under one sorting rule; without a scene or a rule it is left
    // out.
    if (scene)
        if (SortRule* rule = scene->AddSortRule("RULE_ESCALERA_SOTANO"))
            for (const char* id : {"FLECHA_SUBE_ESCALERA_SOTANO", "ESCALERA_SOTANO"}) rule->AddItem(id);
}

}  // namespace wag::rooms
