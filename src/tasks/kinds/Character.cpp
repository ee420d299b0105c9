// Kinds that change a character as a whole: its walk art, its permanent depth, who the player
// controls and the room it stands in (MOVIE_CHARACTER); its frozen stance (FREEZE); its face
// (EXPRESSION).
#include <vector>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

std::string Resolved(const std::string& text, Task& t) { return Engine::ResolveText(text, &t).text(); }

// Every registered item, in all scenes, whose clip has that instance name.
std::vector<Item*> CopiesOf(const std::string& movieName) {
    // Items without a clip are left out, so callers can dereference Movie on the results. The list
    // is empty when nothing matches.
    std::vector<Item*> out;
    for (Item* item : Engine::S().Items)
        if (item->Movie && item->Movie->name == movieName) out.push_back(item);
    return out;
}

void StopForFatal() {
    FlowHooks::RemoveRootPointerHandlers();
    Engine::StopEngine();
}

// Any value other than START switches off. Each item ends with at most one flag set: starting
// ALWAYS_FORWARD clears its backward flag, and ending either kind clears both. The engine-wide
// flag of the other direction is not touched.
void SetDepthFlags(Task& t, const std::vector<Item*>& items) {
    const bool on = t.val.toString() == "START";
    const bool forward = t.SubType == "ALWAYS_FORWARD";
    EngineState& e = Engine::S();
    if (forward)
        e.CharacterAlwaysForward = on;
    else
        e.CharacterAlwaysBackward = on;
    for (Item* item : items) {
        item->AlwaysForward = on && forward;
        item->AlwaysBackward = on && !forward;
    }
}

void Activate(Task& t, const std::string& name, const std::vector<Item*>& items) {
    EngineState& e = Engine::S();
    Clip* sceneClip = CurrentSceneClip();
    // Only a character whose clip is a direct child of the current scene can be activated. Failing
    // this logs and returns, and the caller still finishes the task.
    if (!sceneClip || !sceneClip->getChildByName(name)) {
        Main::Log("FATAL ERROR!!!!!!! ...... No se puede activar al caracter :" + name +
                  " porque no está en la escena, el juego se detendrá");
        return;
    }
    if (!e.ActivatedScene) {
        Main::Log("Se quiere activar un character que no existe: " + name);
        return;
    }
    // The outgoing character's name is taken before the switch below can replace CurCharacterItem.
    // It stays empty if the same character is already in control, so nothing is deactivated then.
    std::string oldName;
    if (Item* cur = e.ActivatedScene->CurCharacterItem)
        if (MovieCharacter* r = Engine::FindMovieCharacterOf(cur); r && r->MovieName != name) oldName = r->MovieName;
    (void)t;
    // With AllCopies set, each copy takes control in its own scene.
    for (Item* item : items)
        if (item->Scene) KindServices::S().ChangeCharacter(*item->Scene, item->ID);
    // Scenes that hold no copy of the new character may still have the old one in control, so all
    // scenes are searched after the switch.
    if (!oldName.empty()) {
        for (Scene* s : e.Scenes) {
            Item* cur = s->CurCharacterItem;
            MovieCharacter* r = cur ? Engine::FindMovieCharacterOf(cur) : nullptr;
            if (r && r->MovieName == oldName) KindServices::S().DeactivateCharacter(*s);
        }
    }
    KindServices::S().FillBoxes(0, 0);
}

void Relocate(Task& t, const std::string& name) {
    KindServices::S().BringCharacterToScene(name, Resolved(t.SceneName, t), t.pRefreshTerrain, t.CharacterVisibleArg);
    // The record is read after the move, because the copy to work on is the record's current item.
    MovieCharacter* record = Main::FindMovieCharacter(name);
    Item* item = record ? record->CurItem : nullptr;
    if (!item || !item->Movie) return;
    EngineClipFields& fields = ClipFieldsOf(*item->Movie.get());
    // A clip with no expression yet gets the item's normal one before a face is applied.
    if (fields.Expresion.empty()) fields.Expresion = item->NormalExpresion;
    ApplyExpression(t, std::nullopt, false, item);
    if (!t.Expresion.empty()) ApplyExpression(t, std::nullopt, false, item);
}

// The character comes from the movie name, else from the task's item, else, for the depth subtypes
// only, from the current scene. With none of these the task ends without effect.
void PerformMovieCharacter(Task& t, bool) {
    EngineState& e = Engine::S();
    const std::string& sub = t.SubType;
    std::string name;
    std::vector<Item*> items;
    if (!t.CharacterMovieName.empty()) {
        name = Resolved(t.CharacterMovieName, t);
        e.ActivatedScene = KindServices::S().GetCharacterScene(name);
        // This path collects copies from all scenes and does not fail when the character stands in
        // no scene; the list may then be empty.
        if (t.AllCopies) {
            items = CopiesOf(name);
        } else {
            Scene* scene = e.ActivatedScene;
            if (!scene) {
                Main::Log("FATAL ERROR!!!!....No se encontró el caracter: " + name + " en las escenas del juego");
                StopForFatal();
                return;
            }
            Clip* clip = scene->Movie ? scene->Movie->getChildByName(name) : nullptr;
            // The item is found through the clip in the character's own scene, so among several
            // copies the one standing there is chosen.
            Item* item = clip ? ClipFieldsOf(*clip).Parent : nullptr;
            if (!item) {
                Main::Log("FATAL ERROR!!!!....La escena activada: " + scene->Name + " no tiene el movie: " + name);
                StopForFatal();
                return;
            }
            items.push_back(item);
            t.ItemCharacter = item;
        }
    } else if (t.ItemCharacter) {
        items.push_back(t.ItemCharacter);
        name = t.ItemCharacter->Movie ? t.ItemCharacter->Movie->name : std::string();
    } else if (sub == "ALWAYS_FORWARD" || sub == "ALWAYS_BACKWARD") {
        Scene* s = e.curScene;
        // Without a current character the list stays empty, but SetDepthFlags still sets the
        // engine-wide flag.
        if (s && s->CurCharacterItem) {
            items.push_back(s->CurCharacterItem);
            name = s->CurCharacterItem->Movie ? s->CurCharacterItem->Movie->name : std::string();
        }
    } else {
        t.Finish();
        return;
    }
    // The other two ways of naming the character have not set ActivatedScene yet, and Activate
    // depends on it.
    e.ActivatedScene = KindServices::S().GetCharacterScene(name);

    if (sub == "WALK_ALIAS") {
        if (MovieCharacter* r = Main::FindMovieCharacter(name)) {
            r->WalkAlias = t.val.toString();
            // The alias is stored on the shared record and the art checked at once on the current
            // clip, if there is one.
            if (Clip* clip = r->CurMovie.get()) KindServices::S().CheckWalkArt(*r, *clip);
        }
        t.Finish();
        return;
    }
    if (sub == "ALWAYS_FORWARD" || sub == "ALWAYS_BACKWARD") {
        SetDepthFlags(t, items);
        t.Finish();
        return;
    }
    if (sub == "ACTIVATE") {
        Activate(t, name, items);
    } else if (sub == "RELOCATE") {
        Relocate(t, name);
    }
    t.Finish();
    if (t.CheckVisibility) e.CheckVisibilityEnterFrame = true;
}

void PerformFreeze(Task& t, bool) {
    Item* item = nullptr;
    // A named character is looked up as an item; otherwise the current scene's character is used.
    // If none is found, the task simply finishes.
    if (!t.CharacterName.empty())
        item = Engine::FindItem(t.CharacterName, false, &t);
    else if (Scene* s = Engine::S().curScene)
        item = s->FindItem(s->CurCharacter);
    if (item) {
        if (t.SubType == "START") item->Frozen = true;
        if (t.SubType == "END") item->Frozen = false;
    }
    t.Finish();
}

void PerformExpression(Task& t, bool) {
    // The name found here is written to the task, since both the search for copies and the choice
    // of clip below go by it.
    if (t.CharacterMovieName.empty()) {
        Item* who = t.ItemCharacter;
        if (!who && Engine::S().curScene) who = Engine::S().curScene->CurCharacterItem;
        if (who && who->Movie) t.CharacterMovieName = who->Movie->name;
    }
    const std::vector<Item*> copies = CopiesOf(t.CharacterMovieName);
    const std::string label = t.val.toString();
    // The label is also stored as the normal expression, so code that falls back to the normal one
    // shows the locked face too.
    if (t.SubType == "LOCK") {
        for (Item* item : copies) {
            item->LockedExpresion = label;
            item->NormalExpresion = label;
            ClipFieldsOf(*item->Movie.get()).Expresion = label;
        }
    } else if (t.SubType == "RELEASE") {
        // Release goes back to "Normal", not to the expression held before the lock.
        for (Item* item : copies) {
            item->LockedExpresion.clear();
            item->NormalExpresion = "Normal";
            ClipFieldsOf(*item->Movie.get()).Expresion = "Normal";
        }
        t.Expresion = "Normal";
    }
    // The face is shown on the named clip: the task's own character when that is the clip, else
    // this scene's copy of it, else its first one.
    Item* target = nullptr;
    if (t.ItemCharacter && t.ItemCharacter->Movie && t.ItemCharacter->Movie->name == t.CharacterMovieName) {
        target = t.ItemCharacter;
    } else {
        const Scene* scene = Engine::S().curScene;
        // The first copy is a fallback that a copy in the current scene replaces. With copies in
        // rooms A, B and C while playing in B, A is taken first, B replaces it and C changes
        // nothing.
        for (Item* item : copies)
            if (!target || (scene && item->Movie->parent() == scene->Movie.get())) target = item;
    }
    // The target is null when no copy of the character exists.
    ApplyExpression(t, std::nullopt, false, target);
    t.Finish();
}

}  // namespace

// These kinds register a start step only: their work is done within one call, with no per-frame
// step.
void InstallCharacterKinds() {
    TaskDispatch::Set("MOVIE_CHARACTER", {.start = PerformMovieCharacter});
    TaskDispatch::Set("FREEZE", {.start = PerformFreeze});
    TaskDispatch::Set("EXPRESSION", {.start = PerformExpression});
}

}  // namespace wag::kinds
