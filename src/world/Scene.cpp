/*
 * Sets up a room from its clip, finds its items and child clips, limits pointer input on the
 * clip's timeline children, and switches the character the player controls. CurCharacter,
 * CurCharacterItem and Personaje describe that character together, so the methods that change it
 * write all three. Base, character-record and ambient-sound state is shared with SceneLinks and
 * EngineState, which is why several methods first compare this scene with the engine's current
 * one.
 */
#include "world/Scene.h"

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/SceneChangeLinks.h"

namespace wag {

Scene::Scene(std::string id, ClipRef movie, std::string sound) {
    Name = std::move(id);
    Movie = std::move(movie);
    AmbientalSound = std::move(sound);
    if (Clip* c = Movie.get()) {
        ClipFieldsOf(*c).OwnerScene = this;
        // The Current values begin as the clip's own placement, so RestoreView before any SaveView
        // puts the clip back where it was built. SaveView overwrites them but leaves the Initial
        // copy alone.
        CurrentX = c->x;
        CurrentY = c->y;
        CurrentXScale = c->scaleX;
        CurrentYScale = c->scaleY;
        InitialX = c->x;
        InitialY = c->y;
        InitialXScale = c->scaleX;
        InitialYScale = c->scaleY;
        // One walk of the room's tree gives both.
        const Rect size = c->boundsInParent();
        Width = size.width;
        Height = size.height;
    }
    DisableUnmarkedClips();
}

// Clips are compared by instance name, not by pointer, so two different clips with one name count
// as duplicates. A null clip leaves only the ID test. Items without a clip are passed over before
// either test.
bool Scene::ItemAlreadyAdded(const Clip* clip, const std::string& id) const {
    const std::string clipName = clip ? clip->name : std::string();
    for (::wag::Item* item : Items) {
        Clip* own = item->Movie.get();
        if (!own) continue;
        if ((clip && own->name == clipName) || item->ID == id) {
            Main::Log("!!! WARNING !!!!  El item : (" + clipName + "," + id + ") ya se agregó a la escena");
            return true;
        }
    }
    return false;
}

namespace {

::wag::Item* FirstWithId(const RefList<::wag::Item*>& items, const std::string& id) {
    // Silent on a miss, unlike FindItem, so AnyItem can use it without logging. With duplicate IDs
    // the earliest in the list wins.
    for (::wag::Item* item : items)
        if (item->ID == id) return item;
    return nullptr;
}

}  // namespace

::wag::Item* Scene::FindItem(const std::string& id) const {
    if (::wag::Item* item = FirstWithId(Items, id)) return item;
    Main::Log("FATAL ERROR ... NO SE ENCONTRO EL ITEM: " + id + " EN LA ESCENA: " + Name);
    return nullptr;
}

// --- pointer marks, look-ups and graph items ---

namespace {

// Direct children of the scene clip that come from the document's timelines.
template <class F>
void ForTimelineChildren(Clip& sceneClip, F&& f) {
    // Display children count from 0, unlike the 1-based item lists. The callback must not remove
    // or reorder children, or the walk would skip some.
    for (int n = 0; n < sceneClip.numChildren(); ++n)
        if (Clip* child = sceneClip.getChildAt(n); child && child->symbol()) f(*child);
}

}  // namespace

void Scene::DisableUnmarkedClips() {
    Clip* c = Movie.get();
    if (!c) return;
    ForTimelineChildren(*c, [](Clip& child) {
        // Presence alone counts here: a child marked false keeps its input state, whereas
        // EnableMarkedClips tests the value.
        if (child.hasProp("MouseMark")) return;
        child.mouseEnabled = false;
        child.mouseChildren = false;
    });
}

void Scene::EnableMarkedClips() {
    Clip* c = Movie.get();
    if (!c) return;
    ForTimelineChildren(*c, [](Clip& child) {
        if (!child.getProp("MouseMark").toBool()) return;
        child.mouseEnabled = true;
        child.mouseChildren = true;
    });
}

::wag::Item* Scene::FindItemByMovie(const std::string& movieName) const {
    for (::wag::Item* item : Items)
        if (Clip* c = item->Movie.get(); c && c->name == movieName) return item;
    return nullptr;
}

// The path is evaluated from the scene clip. A clip without an instance name is refused just like
// a miss.
Clip* Scene::FindClip(const std::string& path) const {
    Clip* c = Movie.get();
    const Thing found = c ? Main::eval(c, Value(path)) : Thing::Nothing();
    if (!found.clip || found.clip->name.empty()) {
        Main::Log("WARNING!!: El nombre: " + path + " no es un clip de la escena " + (c ? c->name : std::string()));
        return nullptr;
    }
    return found.clip;
}

// Nothing here clears GraphItems first, so this relies on running once per scene.
void Scene::CollectGraphItems() {
    for (::wag::Item* item : Items) {
        Clip* c = item->Movie.get();
        if (!c || !c->getChildByName("mcGraph") || item->Tipo == "T") continue;
        AddGraphItem(item);
    }
}

void Scene::AddGraphItem(::wag::Item* item) { GraphItems.Add(item); }

int Scene::RefreshGraphItems() {
    for (::wag::Item* item : GraphItems)
        if (item->UpdateGraphRect() == -2) return -2;
    return 0;
}

// --- the controlled character ---

namespace {

// Asking the engine first lets a scene take control of a character that its own list does not
// hold.
Item* AnyItem(const Scene& scene, const std::string& id) {
    // The engine's index exists once the room scripts have run; before that the scene's own list.
    if (Item* found = Engine::FindItem(Value(id))) return found;
    return FirstWithId(scene.Items, id);
}

}  // namespace

// The new item is resolved before anything changes, so an unknown ID leaves the old character in
// control. Then the new base is freed, the previous character gets its mouse events and base back,
// and last the character fields move over.
void Scene::ChangeCharacter(const std::string& id, bool keepScene, bool releaseBase, bool skipSettings) {
    EngineState& e = Engine::S();
    // The settings land in the one shared EngineState, so a scene that is not current must not
    // overwrite those in force.
    const bool applySettings = !skipSettings && e.curScene == this;
    // The item is tested as well as the ID because ActivateCharacter stores an ID even when it
    // finds no item; that state needs the full lookup below.
    if (id == CurCharacter && CurCharacterItem) {
        if (!keepScene)
            if (Clip* c = CurCharacterItem->Movie.get()) SceneLinks::SetCharacterScene(c->name, this);
        if (applySettings) ApplyCharacterSettings();
        return;
    }
    ::wag::Item* next = AnyItem(*this, id);
    if (!next) {
        Main::Log("CHANGECHARACTER .... NO EXISTE EL ITEM : " + id);
        return;
    }
    // The controlled character never stands on its own obstacle, and cannot be clicked.
    if (releaseBase) SceneLinks::BlockItemBase(*this, *next, false, true);
    next->RemoveMouseEvents();
    if (::wag::Item* prev = CurCharacterItem; prev && prev != next) {
        prev->AddMouseEvents();
        if (Clip* pc = prev->Movie.get()) {
            Scene* where = SceneLinks::GetCharacterScene(pc->name);
            // CurCharacterItem is not replaced until further down, so this is true whenever this
            // scene is the current one. The previous character is therefore hidden only by a
            // change made in a scene that is not current.
            const bool currentOwn = e.curScene && e.curScene->CurCharacterItem == prev;
            if (where && where != this && !currentOwn) pc->visible = false;
            // Must follow the visibility change: a character just hidden frees its cells, one
            // still visible closes them.
            if (!prev->AlwaysWalkable) SceneLinks::BlockItemBase(*this, *prev, pc->visible, true);
        }
        prev->ActiveCharacter = false;
    }
    CurCharacter = id;
    CurCharacterItem = next;
    Personaje = next->Movie;
    next->ActiveCharacter = true;
    if (applySettings) ApplyCharacterSettings();
}

// Gives up control without restoring mouse events or touching the walk grid. The clip is hidden
// only if its record names another scene; without a record it stays as it is.
void Scene::DeactivateCharacter() {
    if (::wag::Item* item = CurCharacterItem) {
        item->ActiveCharacter = false;
        if (Clip* c = item->Movie.get()) {
            Scene* where = SceneLinks::GetCharacterScene(c->name);
            if (where && where != this) c->visible = false;
        }
    }
    CurCharacter.clear();
    CurCharacterItem = nullptr;
    Personaje = ClipRef();
}

void Scene::ActivateCharacter(const std::string& id) {
    Main::Log("-------------------------------Entra a ActivateCharacter para " + id);
    if (CurCharacterItem) CurCharacterItem->ActiveCharacter = false;
    CurCharacter = id;
    CurCharacterItem = AnyItem(*this, id);
    if (CurCharacterItem) {
        CurCharacterItem->ActiveCharacter = true;
        Personaje = CurCharacterItem->Movie;
    } else {
        Personaje = ClipRef();
    }
}

void Scene::ApplyCharacterSettings() {
    EngineState& e = Engine::S();
    if (!e.MouseStateCharacterMode) return;
    const MovieCharacter* r = Engine::FindMovieCharacterOf(CurCharacterItem);
    // Without a record the input settings already in force stay.
    if (!r) return;
    e.WalkBlocked = r->WalkBlocked;
    e.MenuSceneBlocked = r->MenuSceneBlocked;
    e.InventoryBlocked = r->InventoryBlocked;
    e.EnabledMenuItems = r->EnabledMenuItems;
    e.DraggableItems = r->EnabledInventoryItems;
    e.DisabledMenuItems = r->DisabledMenuItems;
    e.NotDraggableItems = r->DisabledInventoryItems;
    e.SceneDragBlocked = r->SceneDragBlocked;
    e.EnabledSceneDragItems = r->EnabledSceneDragItems;
    e.DisabledSceneDragItems = r->DisabledSceneDragItems;
    e.InventoryDragBlocked = r->InventoryDragBlocked;
    e.EnabledInventoryDragItems = r->EnabledInventoryDragItems;
    e.DisabledInventoryDragItems = r->DisabledInventoryDragItems;
    if (e.InventoryBlocked) Inventario::CheckDraggable();
}

// --- ambient sound ---

void Scene::StopAmbientSound() {
    EngineState& e = Engine::S();
    if (e.curScene != this) {
        Main::Log("La escena :" + Name + " no es la actual, no puede detener su sonido ambiental");
        return;
    }
    if (!e.PlayingSceneMusic) return;
    // The channel can be null while PlayingSceneMusic is true, because PlayAmbientSoundEx sets
    // that flag even with music off.
    if (e.SceneMusicChannel) e.SceneMusicChannel->stop();
    e.SceneMusicChannel = nullptr;
    e.PlayingSceneMusic = false;
}

void Scene::SetAmbientSound(const std::string& name) { AmbientalSound = name; }
void Scene::ChangeAmbientSound(const std::string& name) { AmbientalSound = name; }

}  // namespace wag
