/*
 * Puts the heads of characters back on their resting expressions, for the current scene and for
 * one still fading out. Characters are matched to clips by MovieName inside the scene's movie.
 */
#include "dialogue/Heads.h"

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "tasks/MovieCharacter.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::Heads {

namespace {

void RefreshIn(Scene& scene, bool onlyItsCharacters) {
    Clip* sceneClip = scene.Movie.get();
    if (!sceneClip) return;
    for (MovieCharacter* c : Engine::S().MovieCharacters) {
        // With the flag off, a character is refreshed wherever its clip is found, even if its
        // CurrentScene is already another scene.
        if (onlyItsCharacters && c->CurrentScene != &scene) continue;
        Clip* clip = sceneClip->getChildByName(c->MovieName);
        Clip* head = clip ? clip->getChildByName("mcCabeza") : nullptr;
        if (!head) continue;
        EngineClipFields& fields = ClipFieldsOf(*clip);
        const Item* item = fields.Parent;
        // The item's locked expression overrides the one kept on the clip.
        const std::string& label = item && !item->LockedExpresion.empty() ? item->LockedExpresion : fields.Expresion;
        if (!label.empty()) head->gotoAndStop(label);  // a missing label keeps the frame
    }
}

}  // namespace

void RefreshHeads() {
    EngineState& e = Engine::S();
    // During a conversation the current scene's heads are left alone.
    if (!e.DialogTask && e.curScene) RefreshIn(*e.curScene, true);
    Scene* prev = e.PrevScene;
    if (prev && prev != e.curScene && prev->Movie && prev->Movie->alpha > 0 && prev->Movie->visible)
        RefreshIn(*prev, false);
}

}  // namespace wag::Heads
