/*
 * Keeps one record per character, keyed by the instance name of its clip, and uses it to find,
 * place and move that character among rooms which each hold their own clip of that name. Records
 * have to be linked before the start-up pass, because it fills in only the records that already
 * exist. Later moves go through BringCharacterToScene, which lets SetCharacterScene update the
 * record and the rooms' character counts, then handles visibility and footprints itself. The scene
 * list and the current scene come from the shared engine state.
 */
#include "world/CharacterRegistry.h"

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "world/ClipUtil.h"
#include "world/Groups.h"
#include "world/Item.h"
#include "world/Perspective.h"
#include "world/Pose.h"
#include "world/Scene.h"
#include "world/WalkBases.h"

namespace wag {

namespace {

// Picks the label variant for the character's current walk set: "Walk_Front" with the alias "Boat"
// becomes "Walk_Front@Boat".
std::string Suffixed(const MovieCharacter& c, const std::string& label) {
    return c.WalkAlias.empty() ? label : label + "@" + c.WalkAlias;
}

// The frame a label shows; a missing label leaves the frame where it is.
int FrameAt(Clip& clip, const std::string& label) {
    // This really moves the clip, so a caller that only wants to compare frames has to restore the
    // old one afterwards.
    if (HasLabel(clip, label)) clip.gotoAndStop(label);
    return clip.currentFrame();
}

// Null when the scene, its clip or the named child is missing, so callers can pass a null scene
// without checking it first.
Clip* ClipInScene(const Scene* scene, const std::string& name) {
    Clip* sceneClip = scene ? scene->Movie.get() : nullptr;
    return sceneClip ? sceneClip->getChildByName(name) : nullptr;
}

// Compares names rather than pointers, since the same character has a different clip in each room.
bool IsControlled(const std::string& movieName) {
    const Scene* cur = Engine::S().curScene;
    const Clip* p = cur ? cur->Personaje.get() : nullptr;
    return p && p->name == movieName;
}

}  // namespace

Item* ItemOfClip(const Clip* clip) {
    const EngineClipFields* f = clip ? clip->findExt<EngineClipFields>() : nullptr;
    if (!f) return nullptr;
    // Parent takes precedence; OwnerItem answers only for a clip without one.
    return f->Parent ? f->Parent : f->OwnerItem;
}

bool IsCharacterItem(const Item& item) { return item.IsSpaceMovie || Engine::FindMovieCharacterOf(&item); }

MovieCharacter* FindMovieCharacter(const std::string& movieName) { return Main::FindMovieCharacter(movieName); }

// Items in several rooms whose clips share a name end up pointing at the same record. A new record
// starts out with the current scene at the time of the call; an item without a clip gets none.
MovieCharacter* LinkMovieCharacter(Item& item) {
    Clip* clip = item.Movie.get();
    if (!clip) return nullptr;
    if (MovieCharacter* existing = FindMovieCharacter(clip->name)) return item.MovieCharacter = existing;
    EngineState& e = Engine::S();
    return item.MovieCharacter = e.MovieCharacters.Add(std::make_unique<MovieCharacter>(clip->name, e.curScene));
}

void CheckFrontWalk(MovieCharacter& character, Clip& clip) {
    const int remembered = clip.currentFrame();
    // Lateral has to be read first: when "Walk_Front" is missing the clip stays where it is, so
    // both readings agree. With lateral on frame 12 and no front label, front also reads 12 and
    // NoFrontWalk becomes true.
    const int lateral = FrameAt(clip, Suffixed(character, "Walk_Lateral"));
    const int front = FrameAt(clip, Suffixed(character, "Walk_Front"));
    character.NoFrontWalk = lateral == front;
    // Puts back the frame shown before the test; the clip is left stopped there even if it was
    // playing.
    clip.gotoAndStop(remembered);
    clip.stop();
}

void CheckRightWalk(MovieCharacter& character, Clip& clip) {
    character.SingleLateral = !HasLabel(clip, Suffixed(character, "Walk_Lateral_D"));
}

void InitMovieCharacters() {
    EngineState& e = Engine::S();
    // Once per clip: the result is the same as once per record and clip.
    for (Scene* scene : e.Scenes)
        for (Item* item : scene->Items)
            if (Clip* c = item->Movie.get(); c && IsCharacterItem(*item)) ProcessProximity(c, false);
    for (MovieCharacter* character : e.MovieCharacters) {
        bool first = true;
        for (Scene* scene : e.Scenes) {
            for (Item* item : scene->Items) {
                Clip* clip = item->Movie.get();
                if (!clip || clip->name != character->MovieName) continue;
                // The walk flags belong to the record, so they are read once, from the first
                // matching clip in scene order.
                if (first) {
                    CheckFrontWalk(*character, *clip);
                    CheckRightWalk(*character, *clip);
                    first = false;
                }
                if (character->StartScene == scene->Name) {
                    item->StartScene = true;
                    character->CurrentScene = scene;
                    character->CurMovie = clip->ref();
                    character->CurItem = item;
                }
                // Reads the StartScene mark that the block above may just have set, so the two
                // blocks must keep this order.
                if (item->StartScene && character->StartCharacter) {
                    item->StartCharacter = true;
                    if (scene->Name == e.StartSceneName) e.StartCharacterMovie = clip->name;
                }
                if (!character->StartMovieName.empty()) {
                    Clip* marker = ClipInScene(scene, character->StartMovieName);
                    // Looked up afresh in each room, and cleared when the room has no such marker,
                    // so that PlaceCharacter never gets the marker of the room handled before.
                    character->StartMovie = marker ? marker->ref() : ClipRef();
                }
                PlaceCharacter(*scene, *item, character->Expresion, character->Position, character->StartMovie.get(),
                               character->StartScaleSign);
            }
        }
    }
}

void SetCharacterScene(const std::string& movieName, Scene* scene) {
    if (movieName.empty()) return;
    MovieCharacter* character = FindMovieCharacter(movieName);
    if (!character) return;
    if (character->CurrentScene) --character->CurrentScene->nVisibleChars;
    if (!scene) return;
    Clip* clip = ClipInScene(scene, movieName);
    if (!clip) {
        Main::Log("WARNING!!:  EL CARACTER : " + movieName + " arranca en la escena : " + scene->Name +
                  " pero no existe el movie en dicha escena");
        return;
    }
    // Scene, item and clip are changed together so that the record never mixes two rooms.
    character->CurrentScene = scene;
    character->CurItem = ItemOfClip(clip);
    character->CurMovie = clip->ref();
    // The group's current room is recorded by the change of scene, which knows the room left (a
    // second record here would make the group's previous room the new one); a room outside the
    // character's group is worth a warning.
    if (!Groups::FindGroupOfCharacterScene(movieName, scene->Name))
        if (SceneGroup* other = Groups::FindGroupOfCharacter(movieName))
            Main::Log("WARNING!!!!! El grupo:" + other->ID + " asociado al caracter: " + movieName + " no tiene la escena : " +
                      scene->Name + ", revisar el layer: 'Scene Family Groups'");
    // Matches the decrement at the top: a move from a room counting 2 to one counting 0 leaves 1
    // in each. A character with no earlier scene only adds here.
    ++scene->nVisibleChars;
}

Scene* GetCharacterScene(const std::string& movieName) {
    if (movieName.empty()) return nullptr;
    MovieCharacter* character = FindMovieCharacter(movieName);
    return character ? character->CurrentScene : nullptr;
}

void BringCharacterToScene(const std::string& movieName, const std::string& sceneId, bool blockBases, bool hideOld) {
    EngineState& e = Engine::S();
    // Must be read before SetCharacterScene, which overwrites the record's scene; the old room is
    // still needed for hiding the clip and releasing its base.
    Scene* oldScene = GetCharacterScene(movieName);
    Scene* newScene = sceneId.empty() ? e.curScene : Engine::FindScene(sceneId);
    const bool controlled = IsControlled(movieName);
    bool moves = false;
    const auto missing = [&] {
        Main::Log("FATAL ERROR: La escena : " + sceneId + " no está registrada NO SE PODRA CAMBIAR el caracter :" +
                  movieName + " a la escena: " + sceneId);
    };
    // An unknown target is only logged when the character stood nowhere, but also stops the engine
    // when it already had a room. With both rooms known, it counts as a move only if they differ.
    if (!oldScene) {
        if (newScene)
            moves = true;
        else
            missing();
    } else if (!newScene) {
        missing();
        Engine::StopEngine();
    } else {
        moves = oldScene != newScene;
    }
    if (moves) {
        SetCharacterScene(movieName, newScene);
        if (hideOld && oldScene) {
            if (Clip* old = ClipInScene(oldScene, movieName)) {
                old->visible = false;
                if (Item* item = ItemOfClip(old); item && blockBases && !controlled)
                    BlockItemBase(*oldScene, *item, false, true);
            } else {
                Main::Log("Al parecer el character: " + movieName + " esta arrancando en la escena: " +
                          oldScene->Name + " en Init Characters pero no existe como Movie");
            }
        }
    }
    // Runs even when nothing moved, so asking for the room the character is already in still shows
    // its clip and blocks its base. With no target scene the lookup gives null and nothing
    // happens.
    if (Clip* clip = ClipInScene(newScene, movieName)) {
        if (Item* item = ItemOfClip(clip); item && blockBases && !controlled)
            BlockItemBase(*newScene, *item, true, true);
        clip->visible = true;
    }
}

// A walk started by another kind of task does not count, and the WalkTask test has to come before
// its SubType is read.
MovieCharacter* FindMouseWalker() {
    for (MovieCharacter* c : Engine::S().MovieCharacters)
        if (c->swWalking && c->WalkTask && c->WalkTask->SubType == "MOUSE") return c;
    return nullptr;
}

}  // namespace wag
