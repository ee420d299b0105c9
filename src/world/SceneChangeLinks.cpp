/*
 * Forwards each operation to a replaceable hook when one is set, and otherwise to the direct
 * implementation or to a fallback written here. Callers such as Scene::ChangeCharacter need not
 * know which of them runs. The hooks are static, so one setting holds for all scenes until Reset
 * empties them. The fallbacks for view, start and ambient sound work on the scene's Current fields
 * and the engine's music state.
 */
#include "world/SceneChangeLinks.h"

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "world/CharacterRegistry.h"
#include "world/Groups.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Perspective.h"
#include "world/Pose.h"
#include "world/WalkBases.h"
#include "world/Scene.h"

namespace wag {

namespace {
void SetPointerInput(Clip& c, bool on) {
    c.mouseEnabled = on;
    c.mouseChildren = on;
}
}  // namespace

void SceneLinks::BlockItemBase(Scene& s, Item& i, bool block, bool nearBases) {
    if (blockItemBase)
        blockItemBase(s, i, block, nearBases);
    else
        wag::BlockItemBase(s, i, block, nearBases);
}

void SceneLinks::ProcessProximity(Clip* clip, bool force) {
    if (processProximity)
        processProximity(clip, force);
    else
        wag::ProcessProximity(clip, force);
}

void SceneLinks::UpdateGraphRect(Item& i) {
    if (updateGraphRect)
        updateGraphRect(i);
    else
        i.UpdateGraphRect();
}

void SceneLinks::ComputeFrontLine(Item& i) {
    if (computeFrontLine)
        computeFrontLine(i);
    else
        i.ComputeFrontLine();
}

bool SceneLinks::IsInFront(Item& i, Clip* block, const Rect& blockRect) {
    return isInFront ? isInFront(i, block, blockRect) : i.IsInFront(block, blockRect);
}

bool SceneLinks::HitFrontBlocks(Item& i, Clip* block) {
    return hitFrontBlocks ? hitFrontBlocks(i, block) : i.HitFrontBlocks(block);
}

void SceneLinks::SetCharacterScene(const std::string& movieName, Scene* scene) {
    if (setCharacterScene) {
        setCharacterScene(movieName, scene);
        return;
    }
    wag::SetCharacterScene(movieName, scene);
}

Scene* SceneLinks::GetCharacterScene(const std::string& movieName) {
    if (getCharacterScene) return getCharacterScene(movieName);
    return wag::GetCharacterScene(movieName);
}

void SceneLinks::StandCharacter(Scene& s, const std::string& facing, Item* item, bool force) {
    if (standCharacter) {
        standCharacter(s, facing, item, force);
        return;
    }
    wag::StandCharacter(s, facing, item, force);
}

void SceneLinks::SortCharacters(Scene& s) {
    if (sortCharacters)
        sortCharacters(s);
    else
        wag::SortCharacters(s);
}

// A hook replaces the whole step, so it also takes over the input switch and the NewVersionSube
// stamp.
void SceneLinks::SaveView(Scene& s) {
    if (saveView) {
        saveView(s);
        return;
    }
    Clip* c = s.Movie.get();
    if (!c) return;
    // Input stays off until RestoreView turns it on again, so a scene whose view was saved needs
    // the matching restore before it reacts to the pointer.
    SetPointerInput(*c, false);
    s.CurrentX = c->x;
    s.CurrentY = c->y;
    s.CurrentXScale = c->scaleX;
    s.CurrentYScale = c->scaleY;
    s.NewVersionSube = Engine::S().NewVersion;
}

void SceneLinks::RestoreView(Scene& s) {
    if (restoreView) {
        restoreView(s);
        return;
    }
    Clip* c = s.Movie.get();
    if (!c) return;
    // Puts back exactly what SaveView stored: saved at x 120 and scale 1.5, then moved to x 0, the
    // clip returns to 120 and 1.5.
    c->x = s.CurrentX;
    c->y = s.CurrentY;
    c->scaleX = s.CurrentXScale;
    c->scaleY = s.CurrentYScale;
    s.NewVersionSube = Engine::S().NewVersion;
    // Only the scene clip's own flags change; what DisableUnmarkedClips set on its children still
    // holds.
    SetPointerInput(*c, true);
}

void SceneLinks::Start(Scene& s, bool playSound) {
    if (start) {
        start(s, playSound);
        return;
    }
    Clip* c = s.Movie.get();
    if (!c) return;
    // Child indexes run from 0, so among 5 siblings the clip moves to index 4, the top. A clip
    // without a parent has no order to change.
    if (s.MaxDepth && c->parent()) c->parent()->setChildIndex(c, c->parent()->numChildren() - 1);
    c->visible = true;
    // The empty name selects the room's own sound. Because it is not forced, a sound shared by two
    // rooms plays on across the change.
    if (playSound) PlayAmbientSoundEx(s, "", false, false);
}

void SceneLinks::PlayAmbientSoundEx(Scene& s, const std::string& given, bool keep, bool force) {
    if (playAmbientSoundEx) {
        playAmbientSoundEx(s, given, keep, force);
        return;
    }
    EngineState& e = Engine::S();
    std::string name = given;
    if (name.empty()) {
        // A room without a sound of its own returns before anything is stopped, so the sound of
        // the room before it goes on.
        if (s.AmbientalSound.empty()) return;
        name = s.AmbientalSound;
    }
    // An empty PrevAmbSound marks the first ambient sound, and only then are all sounds stopped;
    // later changes stop just the music channel. With "rain" remembered, an unforced request for
    // "rain" returns, while "wind" replaces it.
    const bool first = e.PrevAmbSound.empty();
    if (!first && e.PrevAmbSound == name && !force) return;  // it plays on
    if (first) FlowHooks::StopAllSounds();
    // One ambient sound at a time, on the scene music channel; remembered while music is off so
    // that switching music on starts it.
    if (!Main::RootSetting("SoundDisabled").toBool()) {
        if (e.SceneMusicChannel) {
            e.SceneMusicChannel->stop();
            e.SceneMusicChannel = nullptr;
        }
        // Music, not an effect: it follows the music switch alone.
        if (e.MusicOn) e.SceneMusicChannel = FlowHooks::PlayMusic(name, 9999);
        e.PlayingSceneMusic = true;
    }
    e.PrevAmbSound = name;
    // With keep, the sound becomes the room's own, so a later call with an empty name selects it.
    if (keep) s.AmbientalSound = name;
}

void SceneLinks::HidePopUp(const std::string& source) {
    if (hidePopUp)
        hidePopUp(source);
    else
        Inventario::HidePopUp(source);
}

std::string SceneLinks::GetGroupScene(const std::string& family) {
    return getGroupScene ? getGroupScene(family) : Groups::GetGroupScene(family);
}

void SceneLinks::RecordGroupScene(const std::string& sceneName) {
    if (recordGroupScene) {
        recordGroupScene(sceneName);
        return;
    }
    // A scene that belongs to no group is ignored.
    if (SceneGroup* g = Groups::FindGroupOfScene(sceneName)) g->SetCurrentScene(sceneName);
}

// An empty std::function tests false, which brings back the fallback branches above. A hook added
// to the struct must be emptied here too, or it would survive the reset.
void SceneLinks::Reset() {
    blockItemBase = {};
    processProximity = {};
    setCharacterScene = {};
    getCharacterScene = {};
    sortCharacters = {};
    standCharacter = {};
    updateGraphRect = computeFrontLine = {};
    isInFront = {};
    hitFrontBlocks = {};
    saveView = restoreView = {};
    start = {};
    playAmbientSoundEx = {};
    hidePopUp = {};
    getGroupScene = {};
    recordGroupScene = {};
}

}  // namespace wag
