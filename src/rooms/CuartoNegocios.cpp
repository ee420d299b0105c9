/*
 * Sets up one room's task flows and its conversation with the trader. InitTasks gives world items
 * named flows, in which a task starts when its parent ends, and then adds the dialogue lines those
 * flows play. The trader's two flows share one flag: the last line of the first talk carries it,
 * and both a click on his mouth and the offer of the chest read it to choose a branch. The stool
 * and the two arrows have flows of their own that don't touch that flag.
 */
#include "rooms/CuartoNegocios.h"

#include <string>

#include "dialogue/DialogBlock.h"
#include "rooms/FlowTasks.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::rooms {

using flow::Arrow;
using flow::ChangeInfo;
using flow::ChangeScene;
using flow::Gain;
using flow::Lose;
using flow::On;
using flow::Orient;
using flow::StopAt;
using flow::Talk;
using flow::WalkToTarget;

namespace {

const char* const kRoom = "CUARTO_NEGOCIOS";
const char* const kTrader = "NEGOCIOS";
// Carried by the last line of the first talk and tested by both flows of the trader, so the deal
// stays shut until that talk has been heard.
const char* const kAsked = "PIDIO_ANILLOS";

// The walk to the flow's target at the root of a menu flow, not after its start.
Task* WalkToTargetFrom(Friend* f, const std::string& id, const std::string& parent, const std::string& facing) {
    Task* t = f->AddTask(id, "WALK", "TARGET", Value(), parent);
    t->Position = facing;
    return t;
}

// Adds a fork on the trader's flag. The two branch ids must name tasks of the same flow; those
// tasks are given an empty parent, so that the fork starts them and nothing else does.
Task* Decide(Friend* f, const std::string& id, const std::string& parent, const std::string& asked,
             const std::string& notAsked) {
    Task* t = f->AddTask(id, "DECIDE", "", Value(), parent);
    t->AddCondition(std::string("HAVE@") + kAsked, asked);
    t->AddCondition("ELSE", notAsked);
    return t;
}

// The test start: a game begun here carries the pirate's chest.
void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    f->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    Gain(f, "COFRE_PIRATA", "DUMMY");
}

// A click offers the verbs; the mouth starts the first talk once, then only recalls his price.
void Verbs(Item* trader) {
    Friend* f = trader->AddFriend("MOUSE");
    Task* menu = f->AddTask("MENU", "SCENE_MENU", "", Value(), "START");
    menu->EyeTask = "MIRAR";
    menu->HandTask = "AGARRAR";
    menu->MouthTask = "DECIDE_PIDIO_ANILLOS";
    AddPanel(f, "MIRAR", "", kRoom, "MIRAR_NEGOCIOS");
    AddPanel(f, "AGARRAR", "", kRoom, "AGARRAR_NEGOCIOS");
    Decide(f, "DECIDE_PIDIO_ANILLOS", "", "QUIERE_ORO", "CAMINAR");
    AddPanel(f, "QUIERE_ORO", "", kRoom, "QUIERE_ORO");
    // The empty parent keeps this walk for the fork's ELSE branch. With the flag present the click
    // ends in the QUIERE_ORO panel and the hero stays where he is.
    WalkToTargetFrom(f, "CAMINAR", "", "RIGHT");
    Talk(f, "HABLAR_NEGOCIANTE", "CAMINAR", "CONVERSA_NEGOCIANTE_1");
}

// The chest buys his three tools, but only once he has said what he wants.
void Trade(Item* trader) {
    Friend* f = trader->AddFriend("COFRE_PIRATA");
    Decide(f, "DECIDE_PIDIO_ANILLOS", "START", "CAMINAR", "RECHAZA_COFRE");
    Talk(f, "RECHAZA_COFRE", "", "CONVERSA_NEGOCIANTE_12");
    WalkToTargetFrom(f, "CAMINAR", "", "RIGHT");
    Lose(f, "COFRE_PIRATA", "CAMINAR");
    const std::string traded = "HABLAR_TRATO";
    // The parent is the id that Lose builds from its item, PIERDE_ plus COFRE_PIRATA. Renaming the
    // item there means renaming it here, or the talk and the tools behind it lose their start.
    Talk(f, traded, "PIERDE_COFRE_PIRATA", "CONVERSA_NEGOCIANTE_13");
    StopAt(f, "NEGOCIOS_GSTOP_ANILLOS", traded, kTrader, "Anillos");
    f->AddTask("QUITA_EVENTOS_NEGOCIOS", "REMOVE_EVENTS", "", Value(kTrader), traded);
    for (const char* tool : {"FOSFORO", "DESTORNILLADOR", "LLAVE_TUERCAS"}) Gain(f, tool, traded);
}

// The stool is itself the carried thing; it gets its label once it is taken.
void Stool(Item* stool) {
    Friend* f = stool->AddFriend("MOUSE");
    // This helper names its task CAMINAR, which is why the reach below can hang on that id.
    WalkToTarget(f, "RIGHT");
    StopAt(f, "ESTIRA_MANO", "CAMINAR", "CURRENT_CHARACTER", "EstiraManoPerfil", 10);
    On(f->AddTask("GANA_BANCO", "INV", "ITEM", Value("ADD"), "ESTIRA_MANO"), "BANCO");
    ChangeInfo(f, kRoom, "BANCO", "BANCO", "ESTIRA_MANO");
    Orient(f, "ORIENTA_RIGHT", "ESTIRA_MANO", "RIGHT");
}

// Hangs the scene change on the CAMINAR task that Arrow builds. The flow is used only if Arrow
// returned one. The argument at is a clip path in the scene being entered, and arrival is the
// facing there.
void Exit(const std::string& clip, const std::string& id, const std::string& facing, const std::string& scene,
          const std::string& at, const std::string& arrival) {
    if (Friend* f = Arrow(clip, id, facing)) ChangeScene(f, "A_" + scene, "CAMINAR", scene, at, arrival);
}

}  // namespace

void SF_CuartoNegociosTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    StartFlow(h.Init);
    // Nothing queues it: every way in is a plain change of scene.
    h.Delay->AddFriend("DELAY_CUARTO_NEGOCIOS_INTRO")->AddTask("DUMMY", "DUMMY", "", Value(), "START");

    if (Item* hero = AddWorldItem("mcLanko", "LANKO_CUARTO_NEGOCIOS")) hero->AddFriend("MOUSE");
    if (Item* trader = AddWorldItem("mcNegocios", kTrader, kRoom, kTrader)) {
        Verbs(trader);
        Trade(trader);
    }
    if (Item* stool = AddWorldItem("mcBanco", "BANCO")) Stool(stool);
    Exit("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_NEGOCIOS", "LEFT", "CUARTO_PREVIO_JINETE",
         "mcFlechaAbajo.mcTarget", "BACK");
    Exit("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_NEGOCIOS", "RIGHT", "CUARTO_MOMIA", "mcFlechaIzquierda.mcTarget",
         "RIGHT");
    InitNegociosDialogs();
}

void SF_CuartoNegociosTasks::InitNegociosDialogs() {
    struct Row {
        const char* block;
        const char* speaker;
        const char* next;
    };
    // Each row names the line that follows it, so the chain is set by the third column and not by
    // the numbers: the first talk runs 1, 2, 3, 4, 9, 10, 11. An empty next ends a chain.
    static const Row rows[] = {
        {"CONVERSA_NEGOCIANTE_1", "CHARACTER", "CONVERSA_NEGOCIANTE_2"},
        {"CONVERSA_NEGOCIANTE_2", kTrader, "CONVERSA_NEGOCIANTE_3"},
        {"CONVERSA_NEGOCIANTE_3", "CHARACTER", "CONVERSA_NEGOCIANTE_4"},
        {"CONVERSA_NEGOCIANTE_4", kTrader, "CONVERSA_NEGOCIANTE_9"},
        {"CONVERSA_NEGOCIANTE_9", "CHARACTER", "CONVERSA_NEGOCIANTE_10"},
        {"CONVERSA_NEGOCIANTE_10", kTrader, "CONVERSA_NEGOCIANTE_11"},
        {"CONVERSA_NEGOCIANTE_11", "CHARACTER", ""},
        {"CONVERSA_NEGOCIANTE_12", "CHARACTER", ""},
        {"CONVERSA_NEGOCIANTE_13", "CHARACTER", "CONVERSA_NEGOCIANTE_14"},
        {"CONVERSA_NEGOCIANTE_14", kTrader, "CONVERSA_NEGOCIANTE_15"},
        {"CONVERSA_NEGOCIANTE_15", kTrader, "CONVERSA_NEGOCIANTE_16"},
        {"CONVERSA_NEGOCIANTE_16", "CHARACTER", ""},
    };
    for (const Row& r : rows) AddLine(kRoom, r.block, r.speaker, r.next, "Normal", "Normal");
    // Runs after every row has been added, since FindBlock looks the blocks up by name. The three
    // names are the rows with an empty next; a new closing line belongs in both places.
    for (const char* last : {"CONVERSA_NEGOCIANTE_11", "CONVERSA_NEGOCIANTE_12", "CONVERSA_NEGOCIANTE_16"})
        if (DialogBlock* b = Main::Dialog().FindBlock(last)) b->Final = true;
    // His price, once heard, changes what the mouth and the chest do.
    if (DialogBlock* b = Main::Dialog().FindBlock("CONVERSA_NEGOCIANTE_11")) b->Flag = kAsked;
}

}  // namespace wag::rooms
