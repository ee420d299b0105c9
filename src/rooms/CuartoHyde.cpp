#include "rooms/CuartoHyde.h"

#include <cctype>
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
using flow::DropFlag;
using flow::Dummy;
using flow::Face;
using flow::Flags;
using flow::Gain;
using flow::ItemSwitch;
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
using flow::Tween;
using flow::Visible;
using flow::WalkToTarget;

namespace {

const char* const kRoom = "CUARTO_HYDE";
const char* const kDelay = "DELAY_CUARTO_HYDE";
const char* const kDoctor = "HYDE_CUARTO_HYDE";
const char* const kSmoke = "HUMO_HYDE";
const char* const kPipe = "TUBO_HYDE";
const char* const kFlask = "FRASCO_HYDE";
const char* const kDome = "CUPULA";
const char* const kExit = "FLECHA_IZQUIERDA_CUARTO_HYDE";
const char* const kHero = "CURRENT_CHARACTER";

// "ConvierteNino" -> "CONVIERTE_NINO", as task IDs write frame labels.
std::string Snake(const std::string& label) {
    std::string out;
    for (char c : label) {
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += '_';
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// The companion's face on his own head: locked, released or just set.
Task* HeroFace(Friend* f, const std::string& id, const std::string& parent, const std::string& sub,
               const std::string& face) {
    Task* t = Face(f, id, parent, sub, face);
    t->ItemName = kHero;
    return t;
}

// The doctor drinks and the smoke rises over him; five frames into it he has changed into
// the still `form`, held `hold` frames. Answers the smoke's own end for what follows it.
std::string Drink(Friend* f, const std::string& parent, const std::string& suffix, const std::string& form,
                  int hold) {
    Visible(f, "MUESTRA_HUMO_HYDE" + suffix, parent, kSmoke, true);
    ItemSwitch(f, "HUMO_SIEMPRE_ADELANTE" + suffix, parent, kSmoke, "ALWAYS_FORWARD", true);
    const std::string smokeEnd = "HUMO_HYDE_GPLAY_MUEVE" + suffix;
    Play(f, smokeEnd, parent, kSmoke, "Mueve");
    Dummy(f, "PAUSA" + suffix, parent, 5);
    StopAt(f, "HYDE_GSTOP_" + Snake(form), "PAUSA" + suffix, kDoctor, form, hold);
    return smokeEnd;
}

// The antidote in the flask: the doctor becomes a boy and runs off, beaten.
void BoyEnding(Friend* f) {
    Luncher(f, "NINO", "");
    Play(f, "HYDE_GPLAY_AGARRA_ANTIDOTO", "NINO", kDoctor, "AgarraAntidoto");
    Visible(f, "OCULTA_FRASCO_HYDE", "HYDE_GPLAY_AGARRA_ANTIDOTO", kFlask, false);
    Play(f, "HYDE_GPLAY_TOMA_POCIMA2", "HYDE_GPLAY_AGARRA_ANTIDOTO", kDoctor, "TomaPocima2", 10);

    ItemSwitch(f, "HUMO_NO_SIEMPRE_ADELANTE", Drink(f, "HYDE_GPLAY_TOMA_POCIMA2", "", "ConvierteNino", 15), kSmoke,
               "ALWAYS_FORWARD", false);

    const std::string boy = "HYDE_GSTOP_CONVIERTE_NINO";
    HeroFace(f, "LIBERA_EXPRESION", boy, "RELEASE", "");
    HeroFace(f, "EXPRESION_ALEGRE", boy, "", "Alegre");
    Play(f, "HYDE_GPLAY_NINO_MIRA", boy, kDoctor, "NinoMira", 15);

    // He runs out behind the mask, so that he vanishes at the edge of the room.
    const std::string looked = "HYDE_GPLAY_NINO_MIRA";
    Task* mask = f->AddTask("MASCARA_HYDE", "MASK", "START", Value("mcHyde"), looked);
    mask->MovieName = "mcMaskHyde";
    Tween(f, "MUEVE_HYDE_GUIA_SALE", looked, kDoctor, "mcGuiaSaleHyde", 20);
    Play(f, "HYDE_GPLAY_NINO_CORRE", looked, kDoctor, "NinoCorre", 10);

    AddPanel(f, "COMENTA_DERROTO_HYDE", "HYDE_GPLAY_NINO_CORRE", kRoom, "DERROTO_HYDE");
    const std::string said = "COMENTA_DERROTO_HYDE";
    Visible(f, "OCULTA_HYDE", said, kDoctor, false);
    f->AddTask("QUITA_EVENTOS_TUBO_HYDE", "REMOVE_EVENTS", "", Value(kPipe), said);
    f->AddTask("QUITA_MASCARA_HYDE", "MASK", "END", Value("mcHyde"), said);
    AddFlag(f, "DERROTO_HYDE", said);
    Visible(f, "MUESTRA_FLECHA_IZQUIERDA", "ADD_DERROTO_HYDE", kExit, true);
    Visible(f, "OCULTA_HUMO_HYDE", "ADD_DERROTO_HYDE", kSmoke, false);
}

// No antidote: the doctor becomes a brute and knocks the companion down; the companion wakes up
// back in the ship-in-a-bottle room with the laboratory as it was.
void BruteEnding(Friend* f) {
    Luncher(f, "TROK", "");
    Play(f, "HYDE_GPLAY_AGARRA_POCIMA", "TROK", kDoctor, "AgarraPocima");
    Play(f, "HYDE_GPLAY_AGARRA_POCIMA2", "HYDE_GPLAY_AGARRA_POCIMA", kDoctor, "AgarraPocima2");
    Visible(f, "OCULTA_FRASCO_HYDE_2", "HYDE_GPLAY_AGARRA_POCIMA", kFlask, false);
    Play(f, "HYDE_GPLAY_TOMA_POCIMA", "HYDE_GPLAY_AGARRA_POCIMA2", kDoctor, "TomaPocima", 10);

    Drink(f, "HYDE_GPLAY_TOMA_POCIMA", "_2", "ConvierteTrok", 10);

    const std::string brute = "HYDE_GSTOP_CONVIERTE_TROK";
    ItemSwitch(f, "HUMO_NO_SIEMPRE_ADELANTE_2", brute, kSmoke, "ALWAYS_FORWARD", false);
    Play(f, "HYDE_GPLAY_GOLPEA1", brute, kDoctor, "Golpea1");
    Play(f, "HYDE_GPLAY_GOLPEA2", "HYDE_GPLAY_GOLPEA1", kDoctor, "Golpea2");
    Visible(f, "OCULTA_LANKO", "HYDE_GPLAY_GOLPEA1", kHero, false);
    Flags(f, "ADD_PERDIO_HYDE_1", "HYDE_GPLAY_GOLPEA2", "PERDIO_HYDE_1", "ADD", 15);

    const std::string reset = "REINICIA_JUEGO";
    Dummy(f, reset, "ADD_PERDIO_HYDE_1");
    Screen(f, "SCREEN_PERDISTE", reset, "mcPerdiste", "Hyde1");
    Visible(f, "MUESTRA_FRASCO_HYDE", reset, kFlask, true);
    Orient(f, "ORIENTA_HYDE_LEFT", reset, "LEFT", kDoctor);
    Orient(f, "ORIENTA_RIGHT", reset, "RIGHT");
    Visible(f, "OCULTA_HUMO_HYDE_2", reset, kSmoke, false);
    StopAt(f, "HUMO_HYDE_GSTOP_NORMAL", reset, kSmoke, "Normal");
    // From here on the current character is the copy in the ship-in-a-bottle room.
    ChangeScene(f, "A_CUARTO_BOTELLA", reset, "CUARTO_BOTELLA", "mcGuiaStart", "FRONT");
    AddFlag(f, "ACTIVA_CHECKZONE_ALFOMBRA", reset);
    Move(f, "MUEVE_PERSONAJE_INICIO", reset, kHero, "mcGuiaInicioPosteriorHyde");
    HeroFace(f, "LIBERA_EXPRESION_2", reset, "RELEASE", "");
    HeroFace(f, "EXPRESION_NORMAL", reset, "", "Normal");
    DropFlag(f, "PERDIO_HYDE_1", reset);
    f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "SCREEN_PERDISTE");
}

// On every way in, until he is beaten, the doctor shows off his potion and drinks it.
void Encounter(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_HYDE_INTRO");
    ChangeScene(f, "A_CUARTO_HYDE", "START", kRoom, "", "RIGHT");
    Decide(f, "DECIDE_DERROTO_HYDE", "A_CUARTO_HYDE", {{"HAVE@DERROTO_HYDE", "NADA"}, {"ELSE", "DUMMY"}});
    Dummy(f, "DUMMY", "");
    Move(f, "MUEVE_LANKO_GUIA_ENTRA", "DUMMY", kHero, "mcGuiaEntra", 10);
    const std::string in = "MUEVE_LANKO_GUIA_ENTRA";
    HeroFace(f, "EXPRESION_ARROCHADO2", in, "LOCK", "Arrochado2");
    Sound(f, "START_cartoon_sorpresa", in, "cartoon_sorpresa", 15);
    Task* boast = AddPanel(f, "PANEL_POCIMA", "START_cartoon_sorpresa", kRoom, "POCIMA");
    boast->ItemName = kDoctor;
    boast->DeltaY = -20;
    Decide(f, "DECIDE_ECHO_ANTIDOTO", "PANEL_POCIMA", {{"HAVE@ECHO_ANTIDOTO", "NINO"}, {"ELSE", "TROK"}});
    BoyEnding(f);
    BruteEnding(f);
}

// A thing left behind by the doctor: walked to, taken with a pose, named once carried.
void PickUp(Item* item, const std::string& facing, const std::string& pose) {
    Friend* f = item->AddFriend("MOUSE");
    WalkToTarget(f, facing);
    StopAt(f, "POSE", "CAMINAR", kHero, pose, 10)->CompletionMode = "NO_WAIT";
    Gain(f, item->ID, "POSE");
    ChangeInfo(f, kRoom, item->ID, item->ID, "POSE");
    Orient(f, "ORIENTA_" + facing, "POSE", facing);
}

// The glue sticks to the carried dome once the zombie is beaten; before that nothing happens.
void GlueOnDome(Item* dome) {
    Friend* f = dome->AddFriend("PEGAMENTO");
    Decide(f, "DECIDE_DERROTO_ZOMBIE", "START_INV", {{"DONTHAVE@DERROTO_ZOMBIE", "NADA"}, {"ELSE", "DUMMY"}});
    Dummy(f, "DUMMY", "");
    ChangeLook(f, kDome, "Pegamento", "DUMMY");
    AddFlag(f, "PUSO_PEGAMENTO_CUPULA", "DUMMY");
    ChangeInfo(f, kRoom, kDome, "CUPULA_PEGAMENTO", "DUMMY");
    Lose(f, "PEGAMENTO", "DUMMY");
}

void Exit(Friend* f) {
    ChangeScene(f, "A_CUARTO_BOTELLA", "CAMINAR", "CUARTO_BOTELLA", "mcFlechaIzquierda.mcTarget", "LEFT");
    Queue(f, "DELAY_CUARTO_BOTELLA_INTRO", "A_CUARTO_BOTELLA", "DELAY_CUARTO_BOTELLA", "DELAY_CUARTO_BOTELLA_INTRO");
}

}  // namespace

void SF_CuartoHydeTasks::InitTasks() {
    Main::curScene() = Main::FindScene(kRoom);
    Scene* scene = Main::curScene();
    if (scene) scene->MultiCharacterScene = true;
    Holders h = MakeHolders(kRoom);

    // A game begun here counts the antidote as poured, so it plays the winning encounter.
    Friend* init = h.Init->AddFriend("INIT");
    Dummy(init, "DUMMY", "START");
    AddFlag(init, "ECHO_ANTIDOTO", "DUMMY");
    Queue(init, "DELAY_CUARTO_HYDE_INTRO", "DUMMY", kDelay, "DELAY_CUARTO_HYDE_INTRO");
    // Nothing queues it.
    Dummy(h.Delay->AddFriend("DELAY_CUARTO_HYDE_ANTES"), "DUMMY", "START");
    Encounter(h.Delay);

    // Clicks on the companion and on the doctor start nothing.
    if (Item* hero = AddWorldItem("mcLanko", "LANKO_CUARTO_HYDE")) hero->AddFriend("MOUSE");
    if (Item* doctor = AddWorldItem("mcHyde", kDoctor)) doctor->AddFriend("MOUSE");
    NoClicks(AddWorldItem("mcAuxHyde", "AUX_HYDE"));
    NoClicks(AddWorldItem("mcMesaHyde", "MESA_HYDE"));
    if (Item* smoke = NoClicks(AddWorldItem("mcHumoHyde", kSmoke))) smoke->AlwaysWalkable = true;
    if (Item* pipe = AddWorldItem("mcTuboHyde", kPipe, kRoom, "TUBO_HYDE")) pipe->AddFriend("MOUSE");
    NoClicks(AddWorldItem("mcFrascoHyde", kFlask));
    if (Item* anvil = AddWorldItem("mcYunque", "YUNQUE")) PickUp(anvil, "RIGHT", "AgachaPerfil");
    if (Item* hologram = AddWorldItem("mcHologramaInv", "HOLOGRAMA_INV")) PickUp(hologram, "RIGHT", "AgachaPerfil");
    if (Item* dome = AddWorldItem("mcCupula", kDome)) {
        PickUp(dome, "LEFT", "EstiraManoPerfil");
        GlueOnDome(dome);
    }
    if (Item* rope = AddWorldItem("mcCuerdaZombie", "CUERDA_ZOMBIE")) PickUp(rope, "RIGHT", "AgachaPerfil");
    if (Item* pill = AddWorldItem("mcSomnifero", "SOMNIFERO")) PickUp(pill, "RIGHT", "AgachaPerfil");
    if (Friend* out = flow::Arrow("mcFlechaIzquierda", kExit, "LEFT")) Exit(out);

    if (Clip* room = Main::Root()->getChildByName("mcCuartoHyde"))
        // The smoke and the pipe appear in play, the mask only while the boy runs off, the way
        // out once the doctor is beaten.
        for (const char* name : {"mcHumoHyde", "mcTuboHyde", "mcMaskHyde", "mcFlechaIzquierda"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    if (scene)
        if (SortRule* rule = scene->AddSortRule("RULE_HUMO_HYDE"))
            for (const char* id : {kSmoke, kPipe, kFlask, "MESA_HYDE", "SOMNIFERO"}) rule->AddItem(id);
}

}  // namespace wag::rooms
