#include "rooms/CuartoFachada.h"

#include <string>

#include "dialogue/DialogBlock.h"
#include "platform/Clip.h"
#include "rooms/FlowTasks.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::rooms {

namespace {

using flow::ItemSwitch;
using flow::On;
using flow::Queue;
using flow::Waiting;
using flow::WalkTo;
using flow::Move;
using flow::Talk;

const char* const kRoom = "CUARTO_FACHADA";
const char* const kLankoPhone = "LANKO_CELULAR_CUARTO_FACHADA";
const char* const kWagbert = "WAGBERT_CUARTO_FACHADA";

Task* Orient(Friend* flow, const std::string& id, const std::string& parent, const std::string& item,
             const std::string& facing) {
    return On(flow->AddTask(id, "ORIENT", "", Value(facing), parent), item);
}

// The new game's start: the skip button, no inventory bar, then the cut-scene.
void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    f->AddTask("DUMMY", "LUNCHER", "", Value(), "START");
    f->AddTask("SHOWSKIP", "FUNCTION", "SHOWSKIP", Value(), "DUMMY");
    f->AddTask("OCULTA_INVENTARIO", "INVENTORY", "VISIBLE", Value(false), "DUMMY");
    Queue(f, "DELAY_INTRO", "DUMMY", "DELAY_CUARTO_FACHADA", "DELAY_CUARTO_FACHADA_INTRO");
}

// The two walk up to the house, look at the phone's map, talk, see the door open and go in.
void IntroFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_FACHADA_INTRO");
    f->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    f->AddTask("SHOWSKIP", "FUNCTION", "SHOWSKIP", Value(), "DUMMY");
    Move(f, "MUEVE_LANKO_CELULAR_INICIO", "DUMMY", kLankoPhone, "mcGuiaInicioLanko");
    Move(f, "MUEVE_WAGBERT_INICIO", "DUMMY", kWagbert, "mcGuiaInicioWagbert");
    WalkTo(f, "CAMINAR_PARADA1_LANKO", "MUEVE_LANKO_CELULAR_INICIO", "mcLankoCelular", "mcGuiaParada1Lanko", "LEFT");
    WalkTo(f, "CAMINAR_PARADA1_WAGBERT", "MUEVE_WAGBERT_INICIO", "mcWagbert", "mcGuiaParada1Wagbert", "LEFT");

    // The close-up of the phone in the companion's hand.
    f->AddTask("DUMMY_2", "DUMMY", "", Value(), "CAMINAR_PARADA1_LANKO")->EndDelay = 10;
    ItemSwitch(f, "MANO_ADELANTE", "DUMMY_2", "MANO", "ALWAYS_FORWARD", true);
    // The depth pass runs only while someone walks: put the close-up on top now.
    On(f->AddTask("MANO_AL_FRENTE", "ITEM", "BRING_FORWARD", Value(), "DUMMY_2"), "MANO");
    On(f->AddTask("MANO_GSTOP_CON_CELULAR", "ITEM", "GOTOANDSTOP", Value(), "DUMMY_2"), "MANO", "ConCelular")->EndDelay =
        100;
    const std::string closeUp = "MANO_GSTOP_CON_CELULAR";
    On(f->AddTask("OCULTA_MANO", "ITEM", "VISIBLE", Value(false), closeUp), "MANO");
    ItemSwitch(f, "MANO_ATRAS", closeUp, "MANO", "ALWAYS_FORWARD", false);
    Orient(f, "ORIENTA_RIGHT_LANKO", closeUp, kLankoPhone, "RIGHT");
    Orient(f, "ORIENTA_RIGHT_WAGBERT", closeUp, kWagbert, "RIGHT");
    On(f->AddTask("LANKO_CELULAR_GSTOP_PARADA_DIAGONAL", "ITEM", "GOTOANDSTOP", Value(), closeUp), kLankoPhone,
       "ParadaDiagonal");
    On(f->AddTask("WAGBERT_GSTOP_DIAGONAL", "ITEM", "GOTOANDSTOP", Value(), closeUp), kWagbert, "Diagonal");

    Talk(f, "HABLAR_CASA", "LANKO_CELULAR_GSTOP_PARADA_DIAGONAL", "CASA_1");
    Waiting(On(f->AddTask("LANKO_CELULAR_GPLAY_MIRA", "ITEM", "GOTOANDPLAY", Value(), "HABLAR_CASA"), kLankoPhone, "Mira"),
            10);
    Waiting(On(f->AddTask("WAGBERT_GPLAY_MIRA", "ITEM", "GOTOANDPLAY", Value(), "HABLAR_CASA"), kWagbert, "Mira"));
    Talk(f, "HABLAR_CASA2", "LANKO_CELULAR_GPLAY_MIRA", "CASA2_1");

    // The door opens by itself.
    Waiting(On(f->AddTask("CASA_WAGBERT_GPLAY_ABRE_PUERTA", "ITEM", "GOTOANDPLAY", Value(), "HABLAR_CASA2"),
               "CASA_WAGBERT", "AbrePuerta"),
            25);
    const std::string opened = "CASA_WAGBERT_GPLAY_ABRE_PUERTA";
    Waiting(On(f->AddTask("LANKO_CELULAR_GPLAY_MIRA2", "ITEM", "GOTOANDPLAY", Value(), opened), kLankoPhone, "Mira2"));
    Waiting(On(f->AddTask("WAGBERT_GPLAY_MIRA2", "ITEM", "GOTOANDPLAY", Value(), opened), kWagbert, "Mira2"));
    On(f->AddTask("EXPRESION_ASUSTADO", "EXPRESSION", "", Value("Asustado"), opened), kWagbert);
    Talk(f, "HABLAR_VAMOS", "LANKO_CELULAR_GPLAY_MIRA2", "VAMOS_1");
    // Launched by the dog's worried lines as they begin.
    On(f->AddTask("EXPRESION_WAGBERT_ASUSTADO", "EXPRESSION", "", Value("Asustado"), ""), kWagbert);

    // The companion puts the phone away and takes over; both walk to the door.
    f->AddTask("ACTIVA_LANKO", "MOVIE_CHARACTER", "ACTIVATE", Value("mcLanko"), "HABLAR_VAMOS");
    On(f->AddTask("OCULTA_LANKO_CELULAR", "ITEM", "VISIBLE", Value(false), "HABLAR_VAMOS"), kLankoPhone);
    On(f->AddTask("MUESTRA_LANKO", "ITEM", "VISIBLE", Value(true), "HABLAR_VAMOS"), "CURRENT_CHARACTER");
    Orient(f, "ORIENTA_BACK", "HABLAR_VAMOS", "", "BACK");
    WalkTo(f, "CAMINAR_PARADA2_LANKO", "ORIENTA_BACK", "", "mcGuiaParada2Lanko", "LEFT");
    WalkTo(f, "CAMINAR_PARADA3_LANKO", "CAMINAR_PARADA2_LANKO", "", "mcGuiaParada3Lanko", "BACK");
    WalkTo(f, "CAMINAR_PARADA2_WAGBERT", "ORIENTA_BACK", "mcWagbert", "mcGuiaParada2Wagbert", "LEFT");
    WalkTo(f, "CAMINAR_PARADA3_WAGBERT", "CAMINAR_PARADA2_WAGBERT", "mcWagbert", "mcGuiaParada3Wagbert", "BACK");
    Queue(f, "DELAY_HALL", "CAMINAR_PARADA3_WAGBERT", "DELAY_CUARTO_HALL", "DELAY_CUARTO_HALL_INTRO");
}

// The skip button's flow: straight into the hall, as the cut-scene would have left it.
void SkipFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_SKIP");
    f->IsSkipIntro = true;
    f->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    f->AddTask("MUESTRA_INVENTARIO", "INVENTORY", "VISIBLE", Value(true), "DUMMY");
    f->AddTask("HIDESKIP", "FUNCTION", "HIDESKIP", Value(), "DUMMY");
    Task* change = f->AddTask("A_CUARTO_HALL", "SCENE", "CHANGE", Value("CUARTO_HALL"), "DUMMY");
    change->MovieName = "mcGuiaCaminaLanko";
    change->Position = "RIGHT";
    change->FadeTransition = false;
    Task* relocate = f->AddTask("REUBICA_WAGBERT", "MOVIE_CHARACTER", "RELOCATE", Value(), "DUMMY");
    relocate->CharacterMovieName = "mcWagbert";
    relocate->SceneName = "CUARTO_HALL";
    Orient(f, "ORIENTA_RIGHT_WAGBERT", "DUMMY", "WAGBERT_CUARTO_HALL", "RIGHT");
    Move(f, "MUEVE_WAGBERT_GUIA_CAMINA", "DUMMY", "WAGBERT_CUARTO_HALL", "mcGuiaCaminaWagbert");
    On(f->AddTask("PUERTA_PRINCIPAL_GSTOP_CERRADA", "ITEM", "GOTOANDSTOP", Value(), "DUMMY"), "PUERTA_PRINCIPAL", "Cerrada");
}

// A hero of the cut-scene: no label, and a click on him starts nothing.
void Hero(const std::string& clip, const std::string& id) {
    if (Item* hero = AddWorldItem(clip, id)) hero->AddFriend("MOUSE");
}

}  // namespace

void SF_CuartoFachadaTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    // The two shrink strongly as they walk up to the house.
    if (Scene* scene = Main::curScene()) scene->ProximityPercent = 60;
    StartFlow(h.Init);
    IntroFlow(h.Delay);
    SkipFlow(h.Delay);

    Hero("mcLanko", "LANKO_CUARTO_FACHADA");
    Hero("mcWagbert", kWagbert);
    Hero("mcLankoCelular", kLankoPhone);
    // The close-up of the hand and the house: pictures, not things to click.
    if (Item* hand = AddWorldItem("mcMano", "MANO")) hand->RemoveMouseEvents();
    if (Item* house = AddWorldItem("mcCasaWagbert", "CASA_WAGBERT")) house->RemoveMouseEvents();

    // The companion stands in as the phone clip until he puts the phone away.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoFachada"))
        if (Clip* lanko = room->getChildByName("mcLanko")) lanko->visible = false;
    InitFachadaDialogs();
}

void SF_CuartoFachadaTasks::InitFachadaDialogs() {
    struct Row {
        const char* block;
        const char* speaker;
        const char* next;
        const char* face;
        bool worried;
    };
    // Each line starts and ends on the same face; the dog's worried lines scare his face.
    static const Row rows[] = {
        {"CASA_1", "CHARACTER", "CASA_2", "Alegre", false},
        {"CASA_2", kWagbert, "CASA_3", "Alegre", false},
        {"CASA_3", "CHARACTER", "CASA_4", "Normal", false},
        {"CASA_4", kWagbert, "", "Normal", true},
        {"CASA2_1", "CHARACTER", "CASA2_2", "Normal", false},
        {"CASA2_2", kWagbert, "", "Normal", true},
        {"VAMOS_1", "CHARACTER", "VAMOS_2", "Alegre", false},
        {"VAMOS_2", kWagbert, "VAMOS_3", "Normal", true},
        {"VAMOS_3", "CHARACTER", "VAMOS_4", "Alegre", false},
        {"VAMOS_4", kWagbert, "", "Alegre", false},
    };
    for (const Row& r : rows) {
        DialogBlock* line = AddLine(kRoom, r.block, r.speaker, r.next, r.face, r.face);
        if (!line) continue;
        line->Final = std::string(r.next).empty();
        if (r.worried) line->OnStartTask = "EXPRESION_WAGBERT_ASUSTADO";
    }
}

}  // namespace wag::rooms
