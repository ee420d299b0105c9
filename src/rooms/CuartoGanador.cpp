#include "rooms/CuartoGanador.h"

#include <string>
#include <vector>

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
using flow::Arrow;
using flow::Play;
using flow::Screen;
using flow::StopAt;
using flow::Visible;
using flow::Orient;
using flow::WalkToTarget;
using flow::ChangeScene;

const char* const kRoom = "CUARTO_GANADOR";
const char* const kWinner = "GANADOR_CUARTO_GANADOR";
const char* const kKeypad = "TECLADO_GANADOR";
const char* const kDoor = "PUERTA_GANADOR_DERECHA";
const char* const kRightArrow = "FLECHA_DERECHA_CUARTO_GANADOR";

Task* Inventory(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
                const char* what, const char* kind = "INVENTORY") {
    return On(f->AddTask(id, kind, "ITEM", Value(what), parent), item);
}

Task* SetVariable(Friend* f, const std::string& id, const std::string& parent, const std::string& name,
                  const std::string& value) {
    Task* t = f->AddTask(id, "VARIABLE", "SET", Value(name), parent);
    t->VariableValue = value;
    return t;
}

// The test start: a game begun here carries what the rooms before would have given.
void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    f->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    for (const char* item : {"YUNQUE", "HOLOGRAMA_INV", "PAPEL_PAYASO"})
        Inventory(f, std::string("GANA_") + item, "DUMMY", item, "ADD");
}

// The boy joins the dog: he walks on as an inventory item and the way back opens.
void Conversation(Item* winner) {
    Friend* f = winner->AddFriend("MOUSE");
    Task* walk = f->AddTask("CAMINAR_GUIA_DIALOGO", "WALK", "MOVIE", Value(), "START");
    walk->MovieName = "mcGuiaDialogo";
    walk->Position = "RIGHT";
    Task* talk = f->AddTask("HABLAR_GANADOR", "TALK", "", Value("GANADOR_22"), "CAMINAR_GUIA_DIALOGO");
    talk->DialogNotSkippable = true;
    talk->PlayVoices = false;
    Inventory(f, "GANA_GANADOR_INV", "HABLAR_GANADOR", "GANADOR_INV", "ADD");
    Visible(f, "OCULTA_GANADOR", "HABLAR_GANADOR", kWinner, false);
    f->AddTask("ADD_GANO_GANADOR", "ACTION", "ADD", Value("GANO_GANADOR"), "HABLAR_GANADOR");
    Visible(f, "MUESTRA_FLECHA_IZQUIERDA", "ADD_GANO_GANADOR", "FLECHA_IZQUIERDA_CUARTO_GANADOR", true);
}

// The vacuum cleaner is itself the inventory item; it has a label only once it is carried.
void VacuumCleaner(Item* vacuum) {
    Friend* f = vacuum->AddFriend("MOUSE");
    WalkToTarget(f, "RIGHT");
    Task* crouch = StopAt(f, "AGACHA_PERFIL", "CAMINAR", "CURRENT_CHARACTER", "AgachaPerfil");
    crouch->EndDelay = 10;
    crouch->CompletionMode = "NO_WAIT";
    Inventory(f, "GANA_ASPIRADORA_INV", "AGACHA_PERFIL", "ASPIRADORA_INV", "ADD", "INV");
    const std::vector<std::string>& texts = Texts(kRoom, "ASPIRADORA_INV");
    Task* info = On(f->AddTask("CAMBIA_INFO_ASPIRADORA_INV", "ITEM", "CHANGE_INFO", Value(texts[0]), "AGACHA_PERFIL"),
                    "ASPIRADORA_INV");
    for (size_t i = 1; i < texts.size(); ++i) info->AddMessage(texts[i]);
    Orient(f, "ORIENTA_RIGHT", "AGACHA_PERFIL", "RIGHT");
}

// The keypad: the typed code against the one this game drew; the right one opens the door for good.
void Keypad(Item* keypad) {
    Friend* f = keypad->AddFriend("MOUSE");
    WalkToTarget(f, "BACK");
    StopAt(f, "ESTIRA_MANO", "CAMINAR", "CURRENT_CHARACTER", "EstiraManoEspalda")->EndDelay = 10;
    Task* screen = Screen(f, "PANTALLA_TECLADO", "ESTIRA_MANO", "mcIngresoCodigo", "Teclado");
    screen->CodeLength = 4;
    Orient(f, "ORIENTA_BACK", "PANTALLA_TECLADO", "BACK");
    Task* decide = f->AddTask("DECIDE_CLAVE", "DECIDE", "", Value(), "PANTALLA_TECLADO");
    decide->AddCondition("DYNVAR@CLAVE_INGRESADA=Main.Root.mcCuartoGanador.mcSolucionGanador2", "CLAVE_CORRECTA");
    decide->AddCondition("ELSE", "CLAVE_INCORRECTA");

    f->AddTask("CLAVE_CORRECTA", "DUMMY", "", Value(), "");
    Orient(f, "ORIENTA_RIGHT", "CLAVE_CORRECTA", "RIGHT");
    On(f->AddTask("DESACTIVA_TECLADO", "DISABLE_EVENTS", "", Value(), "CLAVE_CORRECTA"), kKeypad);
    Play(f, "PUERTA_GPLAY_ABRE", "CLAVE_CORRECTA", kDoor, "Abre");
    Visible(f, "MUESTRA_FLECHA_DERECHA", "PUERTA_GPLAY_ABRE", kRightArrow, true);
    Inventory(f, "PIERDE_PAPEL_PAYASO", "MUESTRA_FLECHA_DERECHA", "PAPEL_PAYASO", "DROP");
    AddPanel(f, "MSJ_ABRIO_PUERTA", "MUESTRA_FLECHA_DERECHA", kRoom, "ABRIO_PUERTA");

    Task* wrong = AddPanel(f, "CLAVE_INCORRECTA", "", kRoom, "CLAVE_INCORRECTA");
    wrong->DeltaY = -10;
}

// Through the right-hand door: the dog walks into the pumpkin room, its door shuts behind him,
// the painting room's wall turns and its door opens, and play passes to the companion.
// The flow's inventory step (the companion's icon dropped) keeps the arrow rule from placing the
// dog at once: he walks to the arrow.
void HandOver(Friend* f) {
    if (!f) return;
    const std::string walked = "CAMINAR";
    Task* move = On(f->AddTask("MUEVE_WAGBERT_CALABAZA", "MOVE", "ITEM", Value(), walked), "WAGBERT_CUARTO_CALABAZA");
    move->TargetMovieName = "mcGuiaWagbertCamina1";
    move->MoveMode = "DIRECT";
    Task* pumpkin = ChangeScene(f, "A_CUARTO_CALABAZA", walked, "CUARTO_CALABAZA", "", "LEFT");
    pumpkin->Expresion = "Asombrado";
    StopAt(f, "PARED_GIRA_CUADRO_GSTOP_WAGBERT", walked, "PARED_GIRA_CUADRO", "Wagbert");
    StopAt(f, "PUERTA_CALABAZA_GSTOP_ABIERTA", walked, "PUERTA_CALABAZA", "Abierta");
    Play(f, "PUERTA_CALABAZA_GPLAY_CIERRA", walked, "PUERTA_CALABAZA", "Cierra")->EndDelay = 30;

    ChangeScene(f, "A_CUARTO_CUADRO", "PUERTA_CALABAZA_GPLAY_CIERRA", "CUARTO_CUADRO", "", "FRONT")->EndDelay = 10;
    Play(f, "PARED_GIRA_CUADRO2_GPLAY_APARECE", "A_CUARTO_CUADRO", "PARED_GIRA_CUADRO2", "Aparece");
    Visible(f, "MUESTRA_AUX_CUADRO", "PARED_GIRA_CUADRO2_GPLAY_APARECE", "AUX_CUADRO", true)->EndDelay = 10;
    Play(f, "PUERTA_CUADRO_GPLAY_ABRE", "MUESTRA_AUX_CUADRO", "PUERTA_CUADRO", "Abre")->EndDelay = 20;

    const std::string opened = "PUERTA_CUADRO_GPLAY_ABRE";
    Visible(f, "MUESTRA_FLECHA_DERECHA_CUADRO", opened, "FLECHA_DERECHA_CUARTO_CUADRO", true);
    Visible(f, "MUESTRA_FLECHA_DERECHA_POSTERIOR_HYDE", opened, "FLECHA_DERECHA_CUARTO_POSTERIOR_HYDE", true);
    StopAt(f, "PUERTA_POSTERIOR_HYDE_GSTOP_ABIERTA", opened, "PUERTA_POSTERIOR_HYDE", "Abierta");

    SetVariable(f, "SET_FAMILIA_ESCENA", "PUERTA_POSTERIOR_HYDE_GSTOP_ABIERTA", "FAMILIA_ESCENA", "LANKO");
    const std::string set = "SET_FAMILIA_ESCENA";
    Inventory(f, "PIERDE_LANKO_INV", set, "LANKO_INV", "DROP");
    SetVariable(f, "SET_SELECTED_CHARACTER", set, "SELECTED_CHARACTER", "mcLanko");
    Task* go = On(f->AddTask("DELAY_TRASLADA", "DELAY", "", Value("0"), set), "DELAY_CUARTO_HALL");
    go->FriendToLunch = "DELAY_TRASLADA";
}

}  // namespace

void SF_CuartoGanadorTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    StartFlow(h.Init);
    // Nothing queues it: every way in is a plain change of scene.
    h.Delay->AddFriend("DELAY_CUARTO_GANADOR_INTRO")->AddTask("DUMMY", "DUMMY", "", Value(), "START");

    if (Item* hero = AddWorldItem("mcWagbert", "WAGBERT_CUARTO_GANADOR")) hero->AddFriend("MOUSE");
    // The name is the same in every language: one text that all of them fall back to.
    if (Item* winner = Main::AddItem("mcGanador", kWinner, "W", std::string("Telmo Ardiel Vancura")))
        Conversation(winner);
    if (Item* vacuum = AddWorldItem("mcAspiradoraInv", "ASPIRADORA_INV")) VacuumCleaner(vacuum);
    if (Item* keypad = AddWorldItem("mcTecladoGanador", kKeypad, kRoom, kKeypad)) Keypad(keypad);
    if (Item* door = AddWorldItem("mcPuertaGanadorDerecha", kDoor)) door->RemoveMouseEvents();

    if (Friend* left = Arrow("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_GANADOR", "LEFT"))
        ChangeScene(left, "A_CUARTO_CABALLERO", "CAMINAR", "CUARTO_CABALLERO", "mcFlechaDerecha.mcTarget", "LEFT");
    HandOver(Arrow("mcFlechaDerecha", kRightArrow, "RIGHT"));
    if (Friend* down = Arrow("mcFlechaAbajo", "FLECHA_ABAJO_CUARTO_GANADOR", "FRONT"))
        ChangeScene(down, "A_CUARTO_PAYASO", "CAMINAR", "CUARTO_PAYASO", "mcGuiaFlecha", "RIGHT");

    // The way through the door shows only once the door is open.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoGanador"))
        if (Clip* c = room->getChildByName("mcFlechaDerecha")) c->visible = false;
    if (Scene* scene = Main::curScene())
        if (SortRule* rule = scene->AddSortRule("RULE_FLECHA_DERECHA_CUARTO_GANADOR"))
            for (const char* id : {kRightArrow, kDoor}) rule->AddItem(id);
    InitGanadorDialogs();
}

void SF_CuartoGanadorTasks::InitGanadorDialogs() {
    static const ConversationLine rows[] = {
        {"GANADOR_22", "CHARACTER", "GANADOR_23", "Normal", "Normal", -50, 0, false, 0},
        {"GANADOR_23", kWinner, "GANADOR_24", "Normal", "Normal", 0, -30, false, 0},
        {"GANADOR_24", "CHARACTER", "GANADOR_25", "Normal", "Normal", -50, 0, false, 0},
        {"GANADOR_25", kWinner, "GANADOR_26", "Normal", "Normal", 0, -50, false, 0},
        {"GANADOR_26", "CHARACTER", "GANADOR_27", "Alegre", "Alegre", -100, 0, false, 0},
        {"GANADOR_27", kWinner, "GANADOR_28", "Normal", "Triste", 0, -50, false, 100},
        {"GANADOR_28", "CHARACTER", "GANADOR_29", "Normal", "Normal", -100, -50, false, 0},
        {"GANADOR_29", kWinner, "GANADOR_30", "Normal", "Alegre", 0, -50, false, 100},
        {"GANADOR_30", "CHARACTER", "GANADOR_31", "Alegre", "Alegre", -50, 0, true, 0},
    };
    AddLines(kRoom, rows);
    // His name and home must be read; the dog's acceptance (the last line) ends the talk.
    if (DialogBlock* b = Main::Dialog().FindBlock("GANADOR_25")) b->Skippable = false;
}

}  // namespace wag::rooms
