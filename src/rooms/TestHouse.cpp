/*
 * Builds a small playable house of two rooms, a hall with a chest, a key, a locked door and a
 * ghost, and a yard behind the door. Install hands the engine's services functions that define the
 * scenes, floors and hero, and registers one script per room; those scripts then build the items
 * and their task flows. A flow is a tree of named tasks, each naming the task it follows, while a
 * task with an empty parent is reached by name from a menu or a decision. The rooms' progress is
 * kept in two recorded actions, COFRE_ABIERTO and PUERTA_ABIERTA, which the flows and the ghost's
 * choice test.
 */
#include "rooms/TestHouse.h"

#include <initializer_list>
#include <string>

#include "clips/PropClips.h"
#include "dialogue/DialogBlock.h"
#include "dialogue/DialogManager.h"
#include "dialogue/Voice.h"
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

// These ids name the scenes everywhere: they give the clip names looked up in Install, the keys of
// the terrain table and the targets of the doors' SCENE tasks, so a change here must suit the clip
// names in the document too.
const char* const kHall = "CUARTO_PRUEBA";
const char* const kYard = "CUARTO_PATIO";

// A shown text in the game's languages after Spanish (English, Portuguese, French, German,
// Italian, Russian).
void Translate(Task* t, std::initializer_list<const char*> texts) {
    for (const char* text : texts) t->AddMessage(text);
}

// The holders every room starts with, and its floor, whose click walks the hero there.
Item* Holders(const std::string& id) {
    // The scene is made current before the first AddItem, because the calls below name no scene of
    // their own.
    Main::curScene() = Main::FindScene(id);
    // Drops the two-letter prefix of the scene's clip name. With the clip mcCuartoPrueba, the one
    // the ghost's voice paths name, the rest is CuartoPrueba and the floor becomes
    // TerrenoCuartoPrueba. A name shorter than two characters would make substr throw.
    const std::string camel = Engine::SceneMovieName(id).substr(2);
    Main::AddItem(nullptr, "INIT", "S");
    Main::AddItem(nullptr, "DELAY_" + id, "D");
    Main::AddItem(nullptr, "Inventory" + camel, "I");
    Main::AddItem(nullptr, "Mouse" + camel, "M");
    Item* floor = Main::AddItem("mcWalkRange", "Terreno" + camel, "T");
    floor->AddFriend("MOUSE")->AddTask("CAMINAR", "WALK", "MOUSE", Value(), "START");
    return floor;
}

// Sets the item a task acts on and the frame label it uses, then returns the same task so that the
// call can wrap an AddTask. Without a label the task's Label is overwritten with an empty one.
Task* On(Task* t, const std::string& item, const std::string& label = "") {
    t->ItemName = item;
    t->Label = label;
    return t;
}

using Texts = std::initializer_list<const char*>;

// A conversation line, its Spanish text then the other six, registered with the manager.
DialogBlock* Line(const std::string& name, const std::string& speaker, const std::string& next, const char* spanish,
                  Texts others) {
    // The texts are added in the order of the languages, so the list must keep it: a text left out
    // would shift all the later ones by a language. The manager takes the block over, and callers
    // work with the pointer it returns.
    auto block = std::make_unique<DialogBlock>(name, speaker, next);
    block->Text = spanish;
    for (const char* text : others) block->AddMessage(text);
    return Main::Dialog().AddBlock(std::move(block));
}

// The option belongs to its block; the pointer returned lets the caller add a condition or an
// ending to it.
DialogOption* Option(DialogBlock* choice, const char* spanish, const std::string& next, bool once, Texts others) {
    DialogOption* option = choice->AddOption(spanish, next, once);
    for (const char* text : others) option->AddMessage(text);
    return option;
}

// The text of the current language among the seven (Spanish first).
const char* Pick(Texts texts) {
    // LanguageIndex counts from one here: 3 picks the third text, the Portuguese one, while 0 or 8
    // falls outside the seven and falls back to the Spanish text.
    const int language = Engine::S().LanguageIndex;
    const int n = static_cast<int>(texts.size());
    return texts.begin()[language >= 1 && language <= n ? language - 1 : 0];
}

// The ghost of the hall talks with the hero: a greeting, then a choice of three questions.
void GhostConversation(Item* ghost) {
    // The blocks refer to each other by name, so a name may be used before its block is added, as
    // PREGUNTA is here. A misspelt one would not be caught when compiling.
    Line("SALUDO", "FANTASMA", "PREGUNTA", "¡Buuu! ¿Quién entra en mi casa?",
         {"Boo! Who is coming into my house?", "Buuu! Quem está entrando na minha casa?",
          "Bouh ! Qui entre dans ma maison ?", "Buuuh! Wer kommt da in mein Haus?", "Buuu! Chi entra in casa mia?",
          "Бууу! Кто это входит в мой дом?"});
    auto choice = std::make_unique<DialogBlock>("PREGUNTA", "CHARACTER", "", "O");
    // After the move `choice` is empty, so the options and answers go in through the returned
    // pointer.
    DialogBlock* ask = Main::Dialog().AddBlock(std::move(choice));
    Option(ask, "¿Quién eres tú?", "DICE_QUIEN", true,
           {"Who are you?", "Quem é você?", "Qui es-tu ?", "Wer bist du?", "Chi sei?", "Кто ты?"});
    // This option and the next test the same action in opposite ways, HAVE and DONTHAVE, so just
    // one of the two conditions holds at a time: the question about the key comes up once the
    // chest has been opened.
    Option(ask, "¿Qué abre esta llave?", "DICE_LLAVE", false,
           {"What does this key open?", "O que esta chave abre?", "Qu'ouvre cette clé ?", "Was öffnet dieser Schlüssel?",
            "Cosa apre questa chiave?", "Что открывает этот ключ?"})
        ->ShowCondition = "HAVE@COFRE_ABIERTO";
    Option(ask, "Mmm…", "", false, {"Hmm…", "Hum…", "Hum…", "Hm…", "Mmm…", "Хм…"})->ShowCondition =
        "DONTHAVE@COFRE_ABIERTO";
    // An answer is given as a single text, so Pick chooses the language while the room is being
    // built. The lines and options carry all seven texts instead; a change of language after this
    // point would not reach these two answers.
    ask->AddAnswer(Pick({"Esta casa da escalofríos.", "This house gives me the shivers.", "Esta casa dá arrepios.",
                         "Cette maison donne des frissons.", "Dieses Haus ist mir unheimlich.",
                         "Questa casa mette i brividi.", "От этого дома мурашки по коже."}));
    ask->AddAnswer(Pick({"Ese cofre parece interesante.", "That chest looks interesting.", "Aquele baú parece interessante.",
                         "Ce coffre a l'air intéressant.", "Die Truhe sieht interessant aus.",
                         "Quel baule sembra interessante.", "Этот сундук выглядит интересно."}));
    DialogOption* bye = Option(ask, "Adiós.", "", false,
                               {"Goodbye.", "Tchau.", "Au revoir.", "Auf Wiedersehen.", "Arrivederci.", "До свидания."});
    // Goodbye leads to no further block; Final marks it as the end of the talk, where the
    // questions above return to the choice through LAST_OPTION.
    bye->Final = true;
    bye->Flag = "HABLO_CON_FANTASMA";
    // The hero says the option just chosen, then the ghost answers and the choice comes back.
    Main::Dialog().AddBlock(std::make_unique<DialogBlock>("DICE_QUIEN", "CHARACTER", "QUIEN"));
    Line("QUIEN", "FANTASMA", "LAST_OPTION", "Soy el fantasma de esta casa. Llevo siglos aquí.",
         {"I am the ghost of this house. I have been here for centuries.",
          "Sou o fantasma desta casa. Estou aqui há séculos.",
          "Je suis le fantôme de cette maison. Je suis ici depuis des siècles.",
          "Ich bin der Geist dieses Hauses. Ich bin seit Jahrhunderten hier.",
          "Sono il fantasma di questa casa. Sono qui da secoli.", "Я призрак этого дома. Я здесь уже много веков."});
    Main::Dialog().AddBlock(std::make_unique<DialogBlock>("DICE_LLAVE", "CHARACTER", "LLAVE_R"));
    Line("LLAVE_R", "FANTASMA", "LAST_OPTION", "La puerta, claro. ¿Qué otra cosa?",
         {"The door, of course. What else?", "A porta, claro. O que mais?", "La porte, bien sûr. Quoi d'autre ?",
          "Die Tür natürlich. Was sonst?", "La porta, ovviamente. Cos'altro?", "Дверь, конечно. Что же ещё?"});

    // The ghost's lines are voiced; its answer about itself talks on after its balloon's time.
    Voice* voice = ghost->CreateVoice();
    // The paths start at the hall's own clip, so the eyes and mouth are found only under that
    // room's movie. The names given to AddDialog below must equal those of the ghost's lines.
    voice->SetMovies("mcCuartoPrueba/mcGhost/mcEyes", "mcCuartoPrueba/mcGhost/mcBoca", "", "", "");
    voice->AddDialog("SALUDO", {300, 500});
    voice->AddDialog("QUIEN", {500, 800, 1200});
    voice->AddDialog("LLAVE_R", {400});
    voice->Stop();

    // A click offers the verbs: look, touch or talk.
    Friend* click = ghost->AddFriend("MOUSE", "Fantasma");
    click->AddTask("IR", "WALK", "TARGET", Value(), "START");
    // The three verbs hold names of tasks added further down with an empty parent, so choosing a
    // verb is what starts them. They share the walk: the menu follows IR, and the hero reaches the
    // ghost before it opens.
    Task* menu = click->AddTask("VERBOS", "SCENE_MENU", "", Value(), "IR");
    menu->EyeTask = "MIRAR";
    menu->HandTask = "TOCAR";
    menu->MouthTask = "HABLAR";
    Translate(click->AddTask("MIRAR", "PANEL", "40", Value("Un fantasma con sombrero."), ""),
              {"A ghost wearing a hat.", "Um fantasma de chapéu.", "Un fantôme avec un chapeau.",
               "Ein Geist mit Hut.", "Un fantasma con il cappello.", "Призрак в шляпе."});
    Translate(click->AddTask("TOCAR", "PANEL", "40", Value("Mi pata lo atraviesa."), ""),
              {"My paw goes right through it.", "Minha pata o atravessa.", "Ma patte passe à travers.",
               "Meine Pfote geht durch ihn hindurch.", "La mia zampa lo attraversa.", "Моя лапа проходит сквозь него."});
    // The value is the name of the block where the talk begins, the ghost's greeting.
    click->AddTask("HABLAR", "TALK", "", Value("SALUDO"), "");
}

// The hall: a chest that holds the key, and the door that the key opens.
struct SF_CuartoPruebaTasks {
    static void InitTasks() {
        // Comes first, since it makes the hall the current scene for the items that follow.
        Holders(kHall);
        Main::AddItem("mcWagbert", "WAGBERT_PRUEBA", "W");
        Item* chest = Main::AddItem("mcCofre", "COFRE", "W", std::string("Cofre"));
        Item* key = Main::AddItem("mcLlave", "LLAVE", "W", std::string("Llave"));
        // The key lies in the scene from the start but unseen; the chest's flow is what puts it in
        // the inventory.
        key->Movie->visible = false;
        Item* door = Main::AddItem("mcPuerta", "PUERTA", "W", std::string("Puerta"));
        GhostConversation(Main::AddItem("mcGhost", "FANTASMA", "W", std::string("Fantasma")));

        Friend* open = chest->AddFriend("MOUSE", "Abrir el cofre");
        open->AddTask("IR", "WALK", "TARGET", Value(), "START");
        Task* ask = open->AddTask("PREGUNTA", "DECIDE", "", Value(), "IR");
        // The specific condition stands before ELSE. On the first click the action is not yet
        // recorded, so ELSE leads to ABRIR; on later clicks VACIO runs instead and the key is not
        // given twice.
        ask->AddCondition("HAVE@COFRE_ABIERTO", "VACIO");
        ask->AddCondition("ELSE", "ABRIR");
        // ABRIR has no parent because the decision starts it; TOMAR, MOSTRAR, ABIERTO and LLAVE
        // then follow one another, each naming the one before.
        On(open->AddTask("ABRIR", "ITEM", "GOTOANDSTOP", Value(), ""), "COFRE", "Abierto");
        On(open->AddTask("TOMAR", "INVENTORY", "ITEM", Value("ADD"), "ABRIR"), "LLAVE");
        open->AddTask("MOSTRAR", "INVENTORY", "VISIBLE", Value(true), "TOMAR");
        // Records the opened chest. The same spelling is tested by the decision above and by the
        // ghost's options, so the three places must change together.
        open->AddTask("ABIERTO", "ACTION", "ADD", Value("COFRE_ABIERTO"), "MOSTRAR");
        Translate(open->AddTask("LLAVE", "PANEL", "40", Value("¡Una llave!"), "ABIERTO"),
                  {"A key!", "Uma chave!", "Une clé !", "Ein Schlüssel!", "Una chiave!", "Ключ!"});
        Translate(open->AddTask("VACIO", "PANEL", "40", Value("Está vacío"), ""),
                  {"It is empty", "Está vazio", "Il est vide", "Sie ist leer", "È vuoto", "Он пуст"});

        Friend* knock = door->AddFriend("MOUSE", "Abrir la puerta");
        knock->AddTask("IR", "WALK", "TARGET", Value(), "START");
        Task* open2 = knock->AddTask("PREGUNTA", "DECIDE", "", Value(), "IR");
        // PUERTA_ABIERTA is recorded by the key's flow below. Until then a click ends at the
        // locked message; afterwards it fades into the yard.
        open2->AddCondition("HAVE@PUERTA_ABIERTA", "SALIR");
        open2->AddCondition("ELSE", "CERRADA");
        knock->AddTask("SALIR", "SCENE", "", Value(kYard), "")->FadeTransition = true;
        Translate(knock->AddTask("CERRADA", "PANEL", "40", Value("Está cerrada con llave"), ""),
                  {"It is locked", "Está trancada", "Elle est fermée à clé", "Sie ist abgeschlossen",
                   "È chiusa a chiave", "Она заперта"});

        // The flow is named after the item used on the door, so LLAVE must match the key's id. It
        // opens the door and records that, but does not leave the room: the hero goes out on the
        // next plain click.
        Friend* unlock = door->AddFriend("LLAVE", "Abrir la puerta con la llave");
        unlock->AddTask("IR", "WALK", "TARGET", Value(), "START");
        // The key leaves the inventory before the door moves, so it cannot be used a second time.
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
        // The way back needs no decision: the door is open from this side, and the flow only walks
        // there and changes scene.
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
    // Both rooms are looked up before anything is changed, so a root that lacks either one keeps
    // its timeline, settings and services as they were.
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
    // The function is stored and runs after Install has returned, so it keeps its own handles to
    // the clips, taken with ref(), and not the local pointers.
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
        // Looks the hero up by the clip name that both rooms give their hero item, and sets
        // nothing if it is not found. The start in the hall is set here, not in the room scripts.
        if (MovieCharacter* hero = Main::FindMovieCharacter("mcWagbert")) {
            hero->StartScene = kHall;
            hero->StartCharacter = true;
            hero->DesignOrientation = "RIGHT";
        }
    };
}

}  // namespace wag::TestHouse
