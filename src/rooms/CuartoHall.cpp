#include "rooms/CuartoHall.h"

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
#include "world/SortRules.h"

namespace wag::rooms {

namespace {

using flow::On;
using flow::Waiting;
using flow::Play;
using flow::StopAt;
using flow::Visible;
using flow::WalkTo;
using flow::Move;
using flow::Face;
using flow::Talk;
using flow::NoClicks;
using flow::WalkToTarget;
using flow::ChangeScene;

const char* const kRoom = "CUARTO_HALL";
const char* const kLanko = "LANKO_CUARTO_HALL";
const char* const kWagbert = "WAGBERT_CUARTO_HALL";
const char* const kDelay = "DELAY_CUARTO_HALL";

Task* Relocate(Friend* f, const std::string& id, const std::string& parent, const std::string& clip,
               const std::string& scene) {
    Task* t = f->AddTask(id, "MOVIE_CHARACTER", "RELOCATE", Value(), parent);
    t->CharacterMovieName = clip;
    t->SceneName = scene;
    return t;
}

Task* Activate(Friend* f, const std::string& id, const std::string& parent, const std::string& clip) {
    return f->AddTask(id, "MOVIE_CHARACTER", "ACTIVATE", Value(clip), parent);
}

Task* Gain(Friend* f, const std::string& id, const std::string& parent, const std::string& item) {
    return On(f->AddTask(id, "INVENTORY", "ITEM", Value("ADD"), parent), item);
}

Task* Exit(Friend* f, const std::string& facing, const std::string& scene, const std::string& at) {
    WalkToTarget(f, facing);
    return ChangeScene(f, "A_" + scene, "CAMINAR", scene, at, facing);
}

// The hall as the wall has left it: the dog in charge, the exits open, the companion away in the
// ship-in-a-bottle room with the dog's icon to call him back. Shared by the wall flow and the
// test start.
void WallTurned(Friend* f, const std::string& parent) {
    Activate(f, "ACTIVA_WAGBERT", parent, "mcWagbert");
    Visible(f, "MUESTRA_FLECHA_ABAJO", parent, "FLECHA_ABAJO_CUARTO_HALL", true);
    Visible(f, "MUESTRA_FLECHA_DERECHA", parent, "FLECHA_DERECHA_CUARTO_HALL", true);
    StopAt(f, "PARED_GIRA_GSTOP_PARED_NUEVA", parent, "PARED_GIRA", "ParedNueva");
    StopAt(f, "PUERTA2_GSTOP_ABRE", parent, "PUERTA2", "Abre");
    Relocate(f, "REUBICA_LANKO", parent, "mcLanko", "CUARTO_BOTELLA");
    On(f->AddTask("DESACTIVA_PUERTA2", "DISABLE_EVENTS", "", Value(), parent), "PUERTA2");
    f->AddTask("ADD_ACTIVA_CHECKZONE_ALFOMBRA", "ACTION", "ADD", Value("ACTIVA_CHECKZONE_ALFOMBRA"), parent);
    Gain(f, "GANA_LANKO_INV", parent, "LANKO_INV");
}

// The test start: a game begun here finds the hall after the wall has turned.
void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    f->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    Relocate(f, "REUBICA_WAGBERT", "DUMMY", "mcWagbert", kRoom);
    Visible(f, "OCULTA_AUX_HALL", "DUMMY", "AUX_HALL", false);
    // The release comes after the lock in the same pass: both heroes end on their normal face.
    Face(f, "EXPRESION_ASUSTADO", "DUMMY", "LOCK", "Asustado", "mcWagbert");
    Face(f, "LIBERA_EXPRESION", "DUMMY", "RELEASE", "", "mcWagbert");
    WallTurned(f, "DUMMY");
    for (const char* item : {"SALVAVIDAS_INV_CALABAZA", "CUERVO_INV", "MIEL_INV_CALABAZA", "PAPEL_PAYASO"})
        Gain(f, std::string("GANA_") + item, "DUMMY", item);
}

// Both heroes come in from the front; the door slams behind them and will not open again.
void IntroFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_HALL_INTRO");
    f->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    Task* change = f->AddTask("A_CUARTO_HALL", "SCENE", "CHANGE", Value(kRoom), "DUMMY");
    change->Position = "RIGHT";
    change->FadeTransition = false;
    f->AddTask("MUESTRA_INVENTARIO", "INVENTORY", "VISIBLE", Value(true), "DUMMY");
    Move(f, "MUEVE_LANKO_INICIO", "DUMMY", kLanko, "mcGuiaInicioLanko");
    Move(f, "MUEVE_WAGBERT_INICIO", "DUMMY", kWagbert, "mcGuiaInicioWagbert");
    // Each hero shows only inside the doorway until he has walked in.
    f->AddTask("MASCARA_LANKO", "MASK", "START", Value("mcLanko"), "DUMMY")->MovieName = "mcMaskHall";
    f->AddTask("MASCARA_WAGBERT", "MASK", "START", Value("mcWagbert"), "DUMMY")->MovieName = "mcMaskHall2";
    WalkTo(f, "CAMINA_LANKO", "MUEVE_LANKO_INICIO", "", "mcGuiaCaminaLanko", "RIGHT");
    WalkTo(f, "CAMINA_WAGBERT", "MUEVE_WAGBERT_INICIO", "mcWagbert", "mcGuiaCaminaWagbert", "RIGHT");
    f->AddTask("FIN_MASCARA_LANKO", "MASK", "END", Value("mcLanko"), "CAMINA_LANKO");
    f->AddTask("FIN_MASCARA_WAGBERT", "MASK", "END", Value("mcWagbert"), "CAMINA_WAGBERT");

    // The slam waits for the dog alone.
    Play(f, "PUERTA_PRINCIPAL_GPLAY_CIERRA_GOLPE", "FIN_MASCARA_WAGBERT", "PUERTA_PRINCIPAL", "CierraGolpe");
    const std::string slam = "PUERTA_PRINCIPAL_GPLAY_CIERRA_GOLPE";
    Face(f, "EXPRESION_TRISTE", slam, "LOCK", "Triste")->EndDelay = 20;
    Face(f, "EXPRESION_ASUSTADO_WAGBERT", slam, "LOCK", "Asustado", "mcWagbert");

    // The companion tries the door: the door clip shows him pulling at it.
    WalkTo(f, "CAMINAR_PUERTA_JALA", "EXPRESION_TRISTE", "", "mcGuiaPuertaJala", "LEFT");
    Face(f, "LIBERA_EXPRESION", "CAMINAR_PUERTA_JALA", "RELEASE", "");
    Visible(f, "OCULTA_LANKO", "CAMINAR_PUERTA_JALA", "CURRENT_CHARACTER", false);
    Play(f, "PUERTA_PRINCIPAL_GPLAY_JALA", "CAMINAR_PUERTA_JALA", "PUERTA_PRINCIPAL", "Jala");
    StopAt(f, "PUERTA_PRINCIPAL_GSTOP_CERRADA", "PUERTA_PRINCIPAL_GPLAY_JALA", "PUERTA_PRINCIPAL", "Cerrada");
    Visible(f, "MUESTRA_LANKO", "PUERTA_PRINCIPAL_GPLAY_JALA", "CURRENT_CHARACTER", true);
    f->AddTask("ORIENTA_RIGHT", "ORIENT", "", Value("RIGHT"), "MUESTRA_LANKO");

    Talk(f, "HABLAR_PUERTA", "ORIENTA_RIGHT", "PUERTA_1");
    // Launched by the conversation when the dog's line begins.
    Face(f, "EXPRESION_ASUSTADO", "", "LOCK", "Asustado", "mcWagbert");
    Face(f, "EXPRESION_SERIO", "HABLAR_PUERTA", "LOCK", "Serio", "mcWagbert");
    Face(f, "LIBERA_EXPRESION_2", "HABLAR_PUERTA", "RELEASE", "");
    f->AddTask("HIDESKIP", "FUNCTION", "HIDESKIP", Value(), "LIBERA_EXPRESION_2");
}

// Play moves to the current room of the family the hero icon chose, with the hero of that icon.
void RelocationFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_TRASLADA");
    f->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    Task* change = f->AddTask("A_CUARTO_FAMILIA", "SCENE", "CHANGE_FAMILY", Value(), "DUMMY");
    change->SceneFamily = "<FAMILIA_ESCENA>";
    change->Position = "FRONT";
    change->FadeTransition = false;
    change->CarryCharacter = false;
    Activate(f, "ACTIVA_PERSONAJE", "DUMMY", "<SELECTED_CHARACTER>")->AllCopies = false;
    f->AddTask("EXPRESION_NORMAL", "EXPRESSION", "", Value("Normal"), "A_CUARTO_FAMILIA");
}

// The main door: locked for good.
void MainDoor(Item* door) {
    Friend* f = door->AddFriend("MOUSE");
    AddPanel(f, "COMENTA_PUERTA_CERRADA", "START", kRoom, "PUERTA_PRINCIPAL_CERRADA");
}

// The side door: he reaches for the handle; it is locked until the wall turns.
void SideDoor(Item* door) {
    Friend* f = door->AddFriend("MOUSE");
    f->AddTask("CAMINAR", "WALK", "TARGET", Value(), "START")->Position = "RIGHT";
    StopAt(f, "ESTIRA_MANO", "CAMINAR", "CURRENT_CHARACTER", "EstiraManoPerfil")->EndDelay = 10;
    f->AddTask("ORIENTA_RIGHT", "ORIENT", "", Value("RIGHT"), "ESTIRA_MANO");
    AddPanel(f, "COMENTA_PUERTA_CERRADA", "ORIENTA_RIGHT", kRoom, "PUERTA2_CERRADA");
}

// The painting: straightening it turns the wall and carries the companion away.
void Wall(Item* aux) {
    Friend* f = aux->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR_GUIA_CUADRO", "START", "", "mcGuiaCuadro", "BACK");
    Visible(f, "OCULTA_LANKO", "CAMINAR_GUIA_CUADRO", "CURRENT_CHARACTER", false);
    Play(f, "PARED_GIRA_GPLAY_ACOMODA_CUADRO", "CAMINAR_GUIA_CUADRO", "PARED_GIRA", "AcomodaCuadro");
    Play(f, "PARED_GIRA_GPLAY_GIRA", "PARED_GIRA_GPLAY_ACOMODA_CUADRO", "PARED_GIRA", "Gira");
    const std::string turned = "PARED_GIRA_GPLAY_GIRA";
    Visible(f, "OCULTA_AUX_HALL", turned, "AUX_HALL", false);
    Face(f, "EXPRESION_ASUSTADO", turned, "LOCK", "Asustado", "mcWagbert");
    Task* call = AddPanel(f, "MSJ_WAGBERT_LLAMA", turned, kRoom, "WAGBERT_LLAMA");
    call->ItemName = kWagbert;
    call->DeltaY = 10;
    Talk(f, "HABLAR_PARED", "MSJ_WAGBERT_LLAMA", "PARED_1");
    f->AddTask("DUMMY", "DUMMY", "", Value(), "HABLAR_PARED");
    WallTurned(f, "DUMMY");
    Move(f, "MUEVE_LANKO_BOTELLA", "DUMMY", "LANKO_CUARTO_BOTELLA", "mcGuiaInicio");
    Face(f, "LIBERA_EXPRESION_WAGBERT", "DUMMY", "RELEASE", "", "mcWagbert");
    Face(f, "LIBERA_EXPRESION_LANKO", "DUMMY", "RELEASE", "", "mcLanko");
}

// A hero icon's click in the bar: unless play is busy or blocked, the icon turns into the
// other hero's and play moves to `family` with `character` in charge.
void HeroSwitch(Item* icon, const std::string& own, const std::string& other, const std::string& family,
                const std::string& character) {
    icon->AddFriend("MOUSE");
    Friend* f = icon->AddFriend("INVENTORY");
    Task* decide = f->AddTask("DECIDE_CAMBIO", "DECIDE", "", Value(), "START_INV");
    for (const char* busy : {"TIMER_RUNNING", "IS_FROZEN@CURRENT_CHARACTER", "MOUSE_IS_BLOCKED", "FREE_FLOW_RUNNING"})
        decide->AddCondition(busy, "NADA");
    decide->AddCondition("ELSE", "SET_FAMILIA_ESCENA");
    Task* setFamily = f->AddTask("SET_FAMILIA_ESCENA", "VARIABLE", "SET", Value("FAMILIA_ESCENA"), "");
    setFamily->VariableValue = family;
    const std::string set = "SET_FAMILIA_ESCENA";
    On(f->AddTask("PIERDE_" + own, "INVENTORY", "ITEM", Value("DROP"), set), own);
    Gain(f, "GANA_" + other, set, other);
    f->AddTask("SET_SELECTED_CHARACTER", "VARIABLE", "SET", Value("SELECTED_CHARACTER"), set)->VariableValue =
        character;
    Task* go = On(f->AddTask("DELAY_TRASLADA", "DELAY", "", Value("0"), set), kDelay);
    go->FriendToLunch = "DELAY_TRASLADA";
}

Item* SilentOnClick(Item* item) {
    if (item) item->AddFriend("MOUSE");
    return item;
}

}  // namespace

void SF_CuartoHallTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    Scene* scene = Main::curScene();
    // The hall orders its props itself (its sort rule); no pass when a game starts here.
    if (scene) scene->SortOnGameStart = false;
    StartFlow(h.Init);
    RelocationFlow(h.Delay);
    IntroFlow(h.Delay);

    SilentOnClick(AddWorldItem("mcLanko", kLanko));
    NoClicks(AddWorldItem("mcWagbert", kWagbert));
    SilentOnClick(AddWorldItem("mcBrakko", "BRAKKO_CUARTO_HALL"));
    NoClicks(AddWorldItem("mcParedGira", "PARED_GIRA"));
    if (Item* door = AddWorldItem("mcPuerta2", "PUERTA2")) SideDoor(door);
    if (Item* door = AddWorldItem("mcPuertaPrincipal", "PUERTA_PRINCIPAL")) MainDoor(door);
    SilentOnClick(AddWorldItem("mcPuerta3", "PUERTA3", kRoom, "PUERTA3"));
    if (Item* aux = AddWorldItem("mcAuxHall", "AUX_HALL")) Wall(aux);
    if (Item* icon = AddWorldItem("mcLankoInv", "LANKO_INV", kRoom, "LANKO_INV")) {
        icon->AlwaysFirstInInventory = true;
        HeroSwitch(icon, "LANKO_INV", "WAGBERT_INV", "LANKO", "mcLanko");
    }
    // The dog's name is the same in every language: one text that all of them fall back to.
    if (Item* icon = Main::AddItem("mcWagbertInv", "WAGBERT_INV", "W", std::string("Wagbert"))) {
        icon->AlwaysFirstInInventory = true;
        HeroSwitch(icon, "WAGBERT_INV", "LANKO_INV", "WAGBERT", "mcWagbert");
    }
    if (Item* arrow = AddWorldItem("mcFlechaAbajo", "FLECHA_ABAJO_CUARTO_HALL"))
        Exit(arrow->AddFriend("MOUSE"), "FRONT", "CUARTO_DUMMY", "mcFlechaArriba.mcTarget");
    if (Item* arrow = AddWorldItem("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_HALL"))
        Exit(arrow->AddFriend("MOUSE"), "RIGHT", "CUARTO_CABALLERO", "mcFlechaIzquierda.mcTarget");

    // The doorway's masks only shape the heroes; there are no exits until the wall has turned.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoHall"))
        for (const char* name : {"mcMaskHall", "mcMaskHall2", "mcFlechaAbajo", "mcFlechaDerecha"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    if (scene)
        if (SortRule* rule = scene->AddSortRule("RULE_PUERTA_PRINCIPAL"))
            for (const char* id : {"FLECHA_DERECHA_CUARTO_HALL", "PUERTA2", "AUX_HALL", "PUERTA_PRINCIPAL"})
                rule->AddItem(id);
    InitHallDialogs();
}

void SF_CuartoHallTasks::InitHallDialogs() {
    static const ConversationLine rows[] = {
        {"PUERTA_1", "CHARACTER", "PUERTA_2", "Asustado", "Asustado", 0, 0, false},
        {"PUERTA_2", kWagbert, "PUERTA_3", "Asustado", "Asustado", 0, 0, false},
        {"PUERTA_3", "CHARACTER", "PUERTA_4", "Asustado", "Asustado", 0, 0, true},
        {"PARED_1", "CHARACTER", "PARED_2", "Normal", "Normal", 100, 0, false},
        {"PARED_2", kWagbert, "PARED_3", "Normal", "Normal", 0, 0, false},
        {"PARED_3", "CHARACTER", "PARED_4", "Normal", "Normal", 100, 0, false},
        {"PARED_4", kWagbert, "PARED_5", "Normal", "Normal", 0, 0, false},
        {"PARED_5", "CHARACTER", "PARED_6", "Normal", "Normal", 1, 0, true},
    };
    AddLines(kRoom, rows);
    // The dog's question scares him as he asks it; the last words through the wall must be heard.
    if (DialogBlock* b = Main::Dialog().FindBlock("PUERTA_2")) b->OnStartTask = "EXPRESION_ASUSTADO";
    if (DialogBlock* b = Main::Dialog().FindBlock("PARED_5")) b->Skippable = false;
}

}  // namespace wag::rooms
