#include "rooms/TestHouse.h"

#include <initializer_list>
#include <string>

#include "clips/PropClips.h"
#include "engine/Engine.h"
#include "engine/RoomScripts.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::TestHouse {

namespace {

const char* const kHall = "CUARTO_PRUEBA";
const char* const kYard = "CUARTO_PATIO";

// A shown text in the game's languages after Spanish (English, Portuguese, French, German,
// Italian, Russian).
void Translate(Task* t, std::initializer_list<const char*> texts) {
    for (const char* text : texts) t->AddMessage(text);
}

// The holders every room starts with, and its floor, whose click walks the hero there.
Item* Holders(const std::string& id) {
    Main::curScene() = Main::FindScene(id);
    const std::string camel = Engine::SceneMovieName(id).substr(2);
    Main::AddItem(nullptr, "INIT", "S");
    Main::AddItem(nullptr, "DELAY_" + id, "D");
    Main::AddItem(nullptr, "Inventory" + camel, "I");
    Main::AddItem(nullptr, "Mouse" + camel, "M");
    Item* floor = Main::AddItem("mcWalkRange", "Terreno" + camel, "T");
    floor->AddFriend("MOUSE")->AddTask("CAMINAR", "WALK", "MOUSE", Value(), "START");
    return floor;
}

Task* On(Task* t, const std::string& item, const std::string& label = "") {
    t->ItemName = item;
    t->Label = label;
    return t;
}

// The hall: a chest that holds the key, and the door that the key opens.
struct SF_CuartoPruebaTasks {
    static void InitTasks() {
        Holders(kHall);
        Main::AddItem("mcWagbert", "WAGBERT_PRUEBA", "W");
        Item* chest = Main::AddItem("mcCofre", "COFRE", "W", std::string("Cofre"));
        Item* key = Main::AddItem("mcLlave", "LLAVE", "W", std::string("Llave"));
        key->Movie->visible = false;
        Item* door = Main::AddItem("mcPuerta", "PUERTA", "W", std::string("Puerta"));

        Friend* open = chest->AddFriend("MOUSE", "Abrir el cofre");
        open->AddTask("IR", "WALK", "TARGET", Value(), "START");
        Task* ask = open->AddTask("PREGUNTA", "DECIDE", "", Value(), "IR");
        ask->AddCondition("HAVE@COFRE_ABIERTO", "VACIO");
        ask->AddCondition("ELSE", "ABRIR");
        On(open->AddTask("ABRIR", "ITEM", "GOTOANDSTOP", Value(), ""), "COFRE", "Abierto");
        On(open->AddTask("TOMAR", "INVENTORY", "ITEM", Value("ADD"), "ABRIR"), "LLAVE");
        open->AddTask("MOSTRAR", "INVENTORY", "VISIBLE", Value(true), "TOMAR");
        open->AddTask("ABIERTO", "ACTION", "ADD", Value("COFRE_ABIERTO"), "MOSTRAR");
        Translate(open->AddTask("LLAVE", "PANEL", "40", Value("¡Una llave!"), "ABIERTO"),
                  {"A key!", "Uma chave!", "Une clé !", "Ein Schlüssel!", "Una chiave!", "Ключ!"});
        Translate(open->AddTask("VACIO", "PANEL", "40", Value("Está vacío"), ""),
                  {"It is empty", "Está vazio", "Il est vide", "Sie ist leer", "È vuoto", "Он пуст"});

        Friend* knock = door->AddFriend("MOUSE", "Abrir la puerta");
        knock->AddTask("IR", "WALK", "TARGET", Value(), "START");
        Task* open2 = knock->AddTask("PREGUNTA", "DECIDE", "", Value(), "IR");
        open2->AddCondition("HAVE@PUERTA_ABIERTA", "SALIR");
        open2->AddCondition("ELSE", "CERRADA");
        knock->AddTask("SALIR", "SCENE", "", Value(kYard), "")->FadeTransition = true;
        Translate(knock->AddTask("CERRADA", "PANEL", "40", Value("Está cerrada con llave"), ""),
                  {"It is locked", "Está trancada", "Elle est fermée à clé", "Sie ist abgeschlossen",
                   "È chiusa a chiave", "Она заперта"});

        Friend* unlock = door->AddFriend("LLAVE", "Abrir la puerta con la llave");
        unlock->AddTask("IR", "WALK", "TARGET", Value(), "START");
        On(unlock->AddTask("SOLTAR", "INVENTORY", "ITEM", Value("DROP"), "IR"), "LLAVE");
        On(unlock->AddTask("ABRIR", "ITEM", "GOTOANDSTOP", Value(), "SOLTAR"), "PUERTA", "Abierta");
        unlock->AddTask("ABIERTA", "ACTION", "ADD", Value("PUERTA_ABIERTA"), "ABRIR");
    }
};

// The yard behind the hall's door, with the door back in.
struct SF_CuartoPatioTasks {
    static void InitTasks() {
        Holders(kYard);
        Main::AddItem("mcWagbert", "WAGBERT_PATIO", "W");
        Item* back = Main::AddItem("mcPuertaCasa", "PUERTA_CASA", "W", std::string("Puerta"));
        Friend* in = back->AddFriend("MOUSE", "Volver a la casa");
        in->AddTask("IR", "WALK", "TARGET", Value(), "START");
        in->AddTask("ENTRAR", "SCENE", "", Value(kHall), "IR")->FadeTransition = true;
    }
};

}  // namespace

void BindClipScripts() {
    // Props rest on their first frame until a task moves them; the hero stands still.
    clips::RegisterPropClip({"TestHouseGraph", {}});
    clips::RegisterPropClip({"TestHouseHero", {}, clips::FrameOneRule::StopAlways});
}

void Install(Clip& root) {
    Clip* hall = root.getChildByName(Engine::SceneMovieName(kHall));
    Clip* yard = root.getChildByName(Engine::SceneMovieName(kYard));
    if (!hall || !yard) return;
    // The document's timeline stays on its first frame while the house is played.
    root.gotoAndStop(1);
    // The walk grids come from the terrain table below, as in the game.
    root.setProp("UseTerrainMaps", Value(true));
    RoomScripts::Register("SF_CuartoPruebaTasks", &SF_CuartoPruebaTasks::InitTasks);
    RoomScripts::Register("SF_CuartoPatioTasks", &SF_CuartoPatioTasks::InitTasks);
    EngineServices& svc = Engine::Services();
    svc.DefineScenes = [hall = hall->ref(), yard = yard->ref()] {
        Main::AddScene(kHall, hall.get(), "");
        Main::AddScene(kYard, yard.get(), "");
    };
    // Both floors are plain rectangles: every cell of their walk ranges is floor.
    svc.DefineTerrains = [] {
        for (const char* room : {kHall, kYard}) Engine::AddTerrainMap(room, {1, -1}, {1, -1});
    };
    svc.DefineBlocks = [] {};  // no prop of the house has a base
    svc.DefineCharacters = [] {
        if (MovieCharacter* hero = Main::FindMovieCharacter("mcWagbert")) {
            hero->StartScene = kHall;
            hero->StartCharacter = true;
            hero->DesignOrientation = "RIGHT";
        }
    };
}

}  // namespace wag::TestHouse
