// Registries of scenes and items: registration, look-ups and the item index.
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "world/CharacterRegistry.h"
#include "dialogue/Tips.h"
#include "engine/TextCase.h"
#include "shell/Main.h"

namespace wag {

// Registers a scene under its ID and makes it current, so the AddItem calls that follow attach to
// it. The registry owns the scene; the caller gets a plain pointer. A missing clip, a clip with
// more than one frame and an ID already in use each give nullptr, and of these only the
// multi-frame clip also stops the engine.
Scene* Engine::AddScene(const std::string& id, Clip* clip, const std::string& sound) {
    EngineState& e = S();
    if (!clip) {
        Main::Log("ERROR!!!: no se encontro el movie :" + SceneMovieName(id) + " para  LA ESCENA :" + id);
        return nullptr;
    }
    if (clip->totalFrames() > 1) {
        Main::Log("ERROR!!!: La escena: " + SceneMovieName(id) + " tiene mas de un frame!!!!!");
        StopEngine();
        return nullptr;
    }
    // Checked before the clip is touched, so a refused duplicate leaves the clip's visibility as
    // it was.
    if (FindScene(id)) {
        Main::Log("La escena: " + id + " ya existe");
        return nullptr;
    }
    clip->visible = false;
    // Invisible but still hit by the pointer: the floor item walks on presses on it.
    if (Clip* range = clip->getChildByName("mcWalkRange")) range->alpha = 0;
    if (Clip* p1 = clip->getChildByName("mcProximityLine1")) {
        p1->visible = false;
        if (Clip* p2 = clip->getChildByName("mcProximityLine2")) p2->visible = false;
    }
    auto owned = std::make_unique<Scene>(id, clip->ref(), sound);
    Scene* scene = owned.get();
    e.curScene = scene;
    // Read before Add, which raises the count. The shared "ANY" item is made once, with the first
    // scene, and needs curScene set because AddItem takes its scene from there.
    const bool first = e.nScenes() == 0;
    e.Scenes.Add(std::move(owned));
    if (first) {
        AddItem(nullptr, "ANY", "A");
        e.AnyItemAdded = true;
    }
    Services().HideBlockWalks(*scene);
    return scene;
}

std::string Engine::SceneMovieName(const std::string& id) { return "mc" + ToCamelCase(id); }

// "CURRENT_SCENE" stands for whatever scene is current and gives nullptr before one exists. Other
// names must match exactly, case included.
Scene* Engine::FindScene(const std::string& id) {
    if (id == "CURRENT_SCENE") return S().curScene;
    for (Scene* s : S().Scenes)
        if (s->Name == id) return s;
    return nullptr;
}

Scene* Engine::FindSceneByMovie(const std::string& movieName) {
    for (Scene* s : S().Scenes)
        if (s->Movie && s->Movie->name == movieName) return s;
    return nullptr;
}

// Registers an item in the current scene, or in none when no scene is current. The clip comes
// directly or as a child name of the scene's clip; a name that isn't found still registers the
// item, without a clip, and is logged only for letter "W".
Item* Engine::AddItem(ClipOrName given, const std::string& rawId, const std::string& letter,
                      const std::optional<std::string>& info) {
    EngineState& e = S();
    const std::string id = ToUpper(rawId);
    Scene* scene = e.curScene;
    Clip* clip = given.clip;
    if (given.name) {
        Clip* sceneClip = scene ? scene->Movie.get() : nullptr;
        clip = sceneClip ? sceneClip->getChildByName(*given.name) : nullptr;
        if (!clip && letter == "W")
            Main::Log("FATAL ERROR: NO EXISTE EL MOVIE:" + *given.name + " en la escena = " +
                      (sceneClip ? sceneClip->name : std::string()));
    }
    // Only items with both a clip and a scene are checked for duplicates. Clipless items may
    // repeat an ID, which BuildItemIndex then settles.
    if (clip && scene && scene->ItemAlreadyAdded(clip, id)) return nullptr;

    auto owned = std::make_unique<Item>(clip ? clip->ref() : ClipRef(), id, letter);
    Item* item = owned.get();
    item->Scene = scene;
    // Every clip of one character shares its record, made with the first of them.
    if (item->IsSpaceMovie) LinkMovieCharacter(*item);
    if (info) {
        // The empty text fills slot 0, so message 1 sits in slot 1 and nMessages stays 1 with two
        // entries stored.
        item->nMessages = 1;
        item->Messages = {"", *info};
    }
    if (scene) scene->AddItem(item);
    e.Items.Add(std::move(owned));
    if (scene) {
        if (letter == "M") scene->MouseItem = item;
        if (letter == "I") scene->InventoryItem = item;
    }
    if (clip && letter != "T") {
        for (const char* helper : {"mcBase", "mcFront", "mcTarget", "mcDrag", "mcPanel", "mcRoll", "mcSincro"})
            if (Clip* c = clip->getChildByName(helper)) c->visible = false;
        if (Clip* fondo = clip->getChildByName("mcFondo")) fondo->alpha = 0;
        // Must come before SyncItemParts, which reads OwnerItem to tell whether the clip is a
        // character and so its own graph.
        ClipFieldsOf(*clip).OwnerItem = item;
        SyncItemParts(*clip);
    }
    return item;
}

void Engine::SyncItemParts(Clip& clip) {
    const EngineClipFields* f = clip.findExt<EngineClipFields>();
    Item* item = f ? f->OwnerItem : nullptr;
    // A character clip is its own graph; its item tells (the character record marks it).
    const bool spaceMovie = item && FindMovieCharacterOf(item);
    Clip* graph = spaceMovie ? &clip : clip.getChildByName("mcGraph");
    for (const char* part : {"mcDrag", "mcFront", "mcBase", "mcTarget", "mcPanel", "mcRoll", "mcSombra"})
        SyncPartFrame(clip.getChildByName(part), graph);
    Services().ScanFrontBlocks(clip);
}

void Engine::SyncPartFrame(Clip* part, Clip* graph) {
    if (!part || !graph) return;
    const int frame = graph->currentFrame();
    // A part with too few frames stays where it is. With the graph on frame 4, a part of 6 frames
    // goes to 4, while one of 3 frames doesn't move.
    if (part->totalFrames() > 1 && part->totalFrames() >= frame) part->gotoAndStop(frame);
}

// Reserved names are tried first, then the text is resolved and looked up in the index. "TARGET"
// and "DRAGGED_ITEM" are reserved only when a task is given; without one they are resolved like
// ordinary text. A result that is nothing, a clip or an unknown ID gives nullptr.
Item* Engine::FindItem(const Value& nameValue, bool, Task* task) {
    EngineState& e = S();
    const std::string name = nameValue.toString();
    if (name == "CURRENT_CHARACTER" || name == "CHARACTER")
        return e.curScene ? e.curScene->CurCharacterItem : nullptr;
    if (task && name == "TARGET") return task->TaskFriend ? task->TaskFriend->TargetItem : nullptr;
    if (task && name == "DRAGGED_ITEM") return task->TaskFriend ? task->TaskFriend->DragItem : nullptr;
    const Thing resolved = ResolveText(nameValue, task);
    if (resolved.isNothing() || resolved.clip) return nullptr;
    const int number = FindItemIndex(resolved.text());
    return number == -1 ? nullptr : e.Items[number];
}

int Engine::FindItemIndex(const std::string& id) {
    const auto& index = S().ItemIndex;
    // Until BuildItemIndex has run, every ID counts as not found.
    if (!index) return -1;
    auto it = index->find(id);
    return it == index->end() ? -1 : it->second;
}

// Builds a new map and swaps it in whole. AddItem doesn't update the index, so items added later
// are not found by ID until this runs again.
void Engine::BuildItemIndex() {
    EngineState& e = S();
    ItemIndexMap index;
    // The scenes' start items all share the ID "INIT" and are never looked up by it. Every
    // other ID keeps its lowest number (emplace keeps the first).
    for (Item* item : e.Items)
        if (item->ID != "INIT") index.emplace(item->ID, item->Index);
    e.ItemIndex = std::move(index);
}

void Engine::SetupScenePage() {
    EngineState& e = S();
    const int first = e.SCENES_PER_PAGE * (e.LoadPage - 1) + 1;
    // Pages and scene numbers count from 1, and the last page may be short. With 12 scenes at 5 a
    // page, page 2 covers 6 to 10 and page 3 covers 11 to 12.
    const int last = e.LoadPage == e.nScenePages ? e.nScenes() : e.SCENES_PER_PAGE * e.LoadPage;
    for (int n = first; n <= last; ++n) {
        Scene* scene = e.Scenes[n];
        if (!scene) continue;
        scene->CellWidth = 7;
        scene->CellHeight = 5;
        Services().CollectSortCharacters(*scene);
        for (Item* item : scene->Items) {
            Clip* c = item->Movie.get();
            if (c && FindMovieCharacterOf(item) && c->name == e.StartCharacterMovie) {
                scene->ChangeCharacter(item->ID, true, false);
                // The first clip matching the start character settles the scene; later matches are
                // ignored.
                break;
            }
        }
    }
}

void Engine::CollectEventScenes() {
    EngineState& e = S();
    for (Scene* s : e.Scenes)
        if (s->nEventTasks > 0) e.EventScenes.Add(s);
}

// Matches by clip name, so a null item, an item without a clip and a clip that is no character all
// give nullptr.
MovieCharacter* Engine::FindMovieCharacterOf(const Item* item) {
    Clip* c = item ? item->Movie.get() : nullptr;
    return c ? Main::FindMovieCharacter(c->name) : nullptr;
}

void Engine::AddTip(const std::string& id, const std::string& spanish, const std::string& other,
                    const std::string& flag, const std::string& flag2) {
    EngineState& e = S();
    if (!e.TipsManager) e.TipsManager = std::make_unique<Tips>();
    e.TipsManager->AddTip(id, spanish, other, flag, flag2);
}

}  // namespace wag
