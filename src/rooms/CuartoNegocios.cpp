#include "rooms/CuartoNegocios.h"

#include <string>
#include <vector>

#include "dialogue/DialogBlock.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::rooms {

namespace {

const char* const kRoom = "CUARTO_NEGOCIOS";
const char* const kTrader = "NEGOCIOS";
const char* const kAsked = "PIDIO_ANILLOS";

Task* On(Task* t, const std::string& item, const std::string& label = "") {
    t->ItemName = item;
    t->Label = label;
    return t;
}

Task* WalkToTarget(Friend* f, const std::string& id, const std::string& parent, const std::string& facing) {
    Task* t = f->AddTask(id, "WALK", "TARGET", Value(), parent);
    t->Position = facing;
    return t;
}

Task* Inventory(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
                const char* what, const char* kind = "INVENTORY") {
    return On(f->AddTask(id, kind, "ITEM", Value(what), parent), item);
}

// Every conversation here must be read through: no quit button, no voices.
Task* Talk(Friend* f, const std::string& id, const std::string& parent, const std::string& block) {
    Task* t = f->AddTask(id, "TALK", "", Value(block), parent);
    t->DialogNotSkippable = true;
    t->PlayVoices = false;
    return t;
}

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
    Inventory(f, "GANA_COFRE_PIRATA", "DUMMY", "COFRE_PIRATA", "ADD");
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
    WalkToTarget(f, "CAMINAR", "", "RIGHT");
    Talk(f, "HABLAR_NEGOCIANTE", "CAMINAR", "CONVERSA_NEGOCIANTE_1");
}

// The chest buys his three tools, but only once he has said what he wants.
void Trade(Item* trader) {
    Friend* f = trader->AddFriend("COFRE_PIRATA");
    Decide(f, "DECIDE_PIDIO_ANILLOS", "START", "CAMINAR", "RECHAZA_COFRE");
    Talk(f, "RECHAZA_COFRE", "", "CONVERSA_NEGOCIANTE_12");
    WalkToTarget(f, "CAMINAR", "", "RIGHT");
    Inventory(f, "PIERDE_COFRE_PIRATA", "CAMINAR", "COFRE_PIRATA", "DROP");
    const std::string traded = "HABLAR_TRATO";
    Talk(f, traded, "PIERDE_COFRE_PIRATA", "CONVERSA_NEGOCIANTE_13");
    On(f->AddTask("NEGOCIOS_GSTOP_ANILLOS", "ITEM", "GOTOANDSTOP", Value(), traded), kTrader, "Anillos");
    f->AddTask("QUITA_EVENTOS_NEGOCIOS", "REMOVE_EVENTS", "", Value(kTrader), traded);
    for (const char* tool : {"FOSFORO", "DESTORNILLADOR", "LLAVE_TUERCAS"})
        Inventory(f, std::string("GANA_") + tool, traded, tool, "ADD");
}

// The stool is itself the carried thing; it gets its label once it is taken.
void Stool(Item* stool) {
    Friend* f = stool->AddFriend("MOUSE");
    WalkToTarget(f, "CAMINAR", "START", "RIGHT");
    Task* reach = On(f->AddTask("ESTIRA_MANO", "ITEM", "GOTOANDSTOP", Value(), "CAMINAR"), "CURRENT_CHARACTER",
                     "EstiraManoPerfil");
    reach->EndDelay = 10;
    reach->CompletionMode = "NO_WAIT";
    Inventory(f, "GANA_BANCO", "ESTIRA_MANO", "BANCO", "ADD", "INV");
    const std::vector<std::string>& texts = Texts(kRoom, "BANCO");
    Task* info = On(f->AddTask("CAMBIA_INFO_BANCO", "ITEM", "CHANGE_INFO", Value(texts[0]), "ESTIRA_MANO"), "BANCO");
    for (size_t i = 1; i < texts.size(); ++i) info->AddMessage(texts[i]);
    f->AddTask("ORIENTA_RIGHT", "ORIENT", "", Value(std::string("RIGHT")), "ESTIRA_MANO");
}

void Exit(const std::string& clip, const std::string& id, const std::string& facing, const std::string& scene,
          const std::string& at, const std::string& arrival) {
    Item* arrow = AddWorldItem(clip, id);
    if (!arrow) return;
    Friend* f = arrow->AddFriend("MOUSE");
    WalkToTarget(f, "CAMINAR", "START", facing);
    Task* t = f->AddTask("A_" + scene, "SCENE", "CHANGE", Value(scene), "CAMINAR");
    t->MovieName = at;
    t->Position = arrival;
    t->FadeTransition = false;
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
    for (const char* last : {"CONVERSA_NEGOCIANTE_11", "CONVERSA_NEGOCIANTE_12", "CONVERSA_NEGOCIANTE_16"})
        if (DialogBlock* b = Main::Dialog().FindBlock(last)) b->Final = true;
    // His price, once heard, changes what the mouth and the chest do.
    if (DialogBlock* b = Main::Dialog().FindBlock("CONVERSA_NEGOCIANTE_11")) b->Flag = kAsked;
}

}  // namespace wag::rooms
