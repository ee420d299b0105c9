// WATCH: turns a character toward an item, a clip or another character.
#include "dialogue/Menus.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

// Resolves the character that turns and the clip it turns to, then passes the direction from
// Menus::GetFacing to StandCharacter and sets the head with ApplyExpression. The character comes
// from CharacterMovieName, else CharacterName, else the current scene. When the character's clip,
// the scene or the aim is missing, the task finishes without a turn, so the flow can go on.
void PerformWatch(Task& t, bool) {
    EngineState& e = Engine::S();
    Item* who = nullptr;
    Scene* scene = e.curScene;
    if (!t.CharacterMovieName.empty()) {
        Clip* sceneClip = CurrentSceneClip();
        Clip* c = sceneClip ? sceneClip->getChildByName(t.CharacterMovieName) : nullptr;
        who = c ? ClipFieldsOf(*c).Parent : nullptr;
    } else if (!t.CharacterName.empty()) {
        who = Engine::FindItem(t.CharacterName, false, &t);
        // The character's own scene replaces the current one, so the aim is searched and the
        // character stood in the scene it belongs to.
        if (who && who->Scene) scene = who->Scene;
    } else if (scene) {
        who = scene->CurCharacterItem;
    }
    Clip* whoClip = who ? who->Movie.get() : nullptr;
    if (!whoClip || !scene) {
        t.Finish();
        return;
    }
    Clip* ownScene = scene->Movie.get();
    Clip* aim = nullptr;
    if (t.SubType == "ITEM") {
        Item* item = Engine::FindItem(t.ItemName, false, &t);
        if (Clip* c = item ? item->Movie.get() : nullptr) {
            aim = c->getChildByName("mcBase");
            if (!aim) aim = c->getChildByName("mcGraph");
        }
    } else if (t.SubType == "MOVIE") {
        Clip* root = Main::Root();
        // The root is searched first, so a clip there hides one of the same name in the scene.
        aim = root ? root->getChildByName(t.MovieName) : nullptr;
        if (!aim && ownScene) aim = ownScene->getChildByName(t.MovieName);
    } else if (t.SubType == "MOVIE_CHARACTER") {
        aim = ownScene ? ownScene->getChildByName(t.TargetCharacterMovieName) : nullptr;
        if (aim)
            if (Clip* base = aim->getChildByName("mcBase")) aim = base;
    }
    if (!aim) {
        t.Finish();
        return;
    }
    KindServices::S().StandCharacter(*scene, Menus::GetFacing(*whoClip, *aim), who, true);
    ApplyExpression(t, std::nullopt, false, who);
    t.Finish();
    if (t.CheckVisibility) e.CheckVisibilityEnterFrame = true;
}

}  // namespace

void InstallFacingKinds() { TaskDispatch::Set("WATCH", {.start = PerformWatch}); }

}  // namespace wag::kinds
