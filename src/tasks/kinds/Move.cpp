// MOVE: puts an item's clip, a clip found by path or a character's clip onto a target clip or
// by a distance, at once (DIRECT) or in equal steps over several frames (TWEEN).
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "shell/DebugFlags.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/MoveClips.h"
#include "world/Depth.h"
#include "world/SceneChangeLinks.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

// The facing that the flow item's ID names, later words winning.
std::string FacingOfId(const std::string& id) {
    // Later means later in this table, not in the ID: "PUERTA_ABAJO_DERECHA" gives FRONT, because
    // ABAJO is tested after DERECHA. An ID with none of the words gives an empty facing.
    std::string facing;
    static const std::pair<const char*, const char*> words[] = {
        {"DERECHA", "RIGHT"}, {"IZQUIERDA", "LEFT"}, {"ARRIBA", "BACK"}, {"ABAJO", "FRONT"}};
    for (const auto& [word, side] : words)
        if (id.find(word) != std::string::npos) facing = side;
    return facing;
}

// Frees the moving item's base for the move, unless it is the room's controlled character,
// whose base is rescanned instead.
void PrepareTerrain(Task& t, Scene* scene, Item* item, bool isCurrentCharacter) {
    // State 1 decides pRefreshTerrain here, overriding what the task held; with other states the
    // task's own value stands.
    if (t.RefreshTerrainState == 1) {
        if (isCurrentCharacter) {
            t.pRefreshTerrain = false;
            if (item) item->ReScanBase = true;
        } else {
            t.pRefreshTerrain = true;
        }
    }
    // In state 1 the controlled character leaves here, with its rescan already requested and its
    // base not freed.
    if (!t.pRefreshTerrain || !item) return;
    if (scene) SceneLinks::BlockItemBase(*scene, *item, false, true);
    item->ReScanBase = true;
    if (DebugFlags::DebugMode() && !DebugFlags::DebugNoAutoStep) Engine::Services().ShowMap(true);
}

// A target clip's target point (its "mcTarget" child when asked) in `space`'s coordinates.
Point TargetPoint(const Task& t, Clip* target, const Clip& space) {
    // Without an "mcTarget" child the target clip's own origin is used.
    if (t.UseTargetPoint)
        if (Clip* tp = target->getChildByName("mcTarget")) target = tp;
    // The target may sit under another parent than the moved clip, so its origin goes through
    // global coordinates. The offsets are added after that and so count in the units of `space`,
    // not of the target.
    Point p = space.globalToLocal(target->localToGlobal({0, 0}));
    p.x += t.OffsetX;
    p.y += t.OffsetY;
    return p;
}

// Scaling for depth and the graphic rectangle after a step.
void AfterStep(Task& t, Clip* clip, Item* item) {
    // An unset ProcessProximity is settled by the kind of item and stored in the task, where
    // ProcessMove reads it on later frames. A value already set, also false, is kept.
    if (!t.ProcessProximity && item) t.ProcessProximity = IsCharacterItem(item);
    if (t.ProcessProximity.value_or(false)) SceneLinks::ProcessProximity(clip, true);
    if (item) SceneLinks::UpdateGraphRect(*item);
}

void MoveDirect(Task& t, Clip* clip) {
    Clip* parent = clip->parent();
    // With "TARGET" and no named target, the flow's own item supplies one: a clip "mcDoor" that
    // has the child gives the path "mcDoor.mcTarget". Without that child the name stays empty and
    // the move falls back to the distance below.
    if (t.ItemName2 == "TARGET" && t.TargetMovieName.empty() && t.TaskFriend && t.TaskFriend->Item) {
        Item* own = t.TaskFriend->Item;
        Clip* ownClip = own->Movie.get();
        if (ownClip && ownClip->getChildByName("mcTarget")) {
            t.TargetMovieName = ownClip->name + ".mcTarget";
            // A Position that the task already has wins over the facing read from the ID.
            if (t.Position.empty()) t.Position = FacingOfId(own->ID);
        }
    }
    if (!t.TargetMovieName.empty()) {
        // The path is tried from the root, then from the clip's parent, and last as the plain name
        // of a child of that parent.
        const std::string path = Resolved(t.TargetMovieName, &t);
        Clip* target = FindClipPath(path, parent);
        if (!target && parent) target = parent->getChildByName(path);
        if (!target || !parent) {
            t.Finish();
            return;
        }
        const Point p = TargetPoint(t, target, *parent);
        if (!t.swKeepX) clip->x = p.x;
        if (!t.swKeepY) clip->y = p.y;
    } else {
        // Without a target the move is relative, so running the task twice shifts the clip twice.
        clip->x += t.DistanceX;
        clip->y += t.DistanceY;
    }
    ClipFieldsOf(*clip).Moving = false;
    Item* item = ItemOfClip(clip);
    AfterStep(t, clip, item);
    if (IsCharacterItem(item)) DepthSort::CheckVisibility();
    t.Finish();
}

// Works out target, distance and step, and makes the first step itself. A clip at x 0 with
// DistanceX 100 and Duration 10 gets a step of 10 and stands at 10 when this returns; nine calls
// of ProcessMove bring it to 100.
void MoveTween(Task& t, Clip* clip, Scene* scene) {
    Clip* room = scene && scene->Movie ? scene->Movie.get() : clip->parent();
    if (!t.TargetMovieName.empty()) {
        const std::string path = Resolved(t.TargetMovieName, &t);
        Clip* target = FindClipPath(path, nullptr);
        if (!target && room) target = room->getChildByName(path);
        if (!target || !room) {
            Main::Log("El TargetMovie es undefined");
            Engine::StopEngine();
            return;
        }
        const Point p = TargetPoint(t, target, *room);
        // A kept axis takes its present position as target and a distance of 0, so with a Duration
        // its step is 0 and the landing code below counts it as arrived.
        t.TargetX = t.swKeepX ? clip->x : p.x;
        t.DistanceX = t.swKeepX ? 0 : p.x - clip->x;
        t.TargetY = t.swKeepY ? clip->y : p.y;
        t.DistanceY = t.swKeepY ? 0 : p.y - clip->y;
    } else {
        t.TargetX = clip->x + t.DistanceX;
        t.TargetY = clip->y + t.DistanceY;
    }
    // Without a Duration, or with 0, nothing is divided and the step that the task brought stays
    // in use.
    if (t.Duration && *t.Duration != 0) {
        t.DeltaX = t.DistanceX / *t.Duration;
        t.DeltaY = t.DistanceY / *t.Duration;
    }
    t.CurrentX = clip->x + t.DeltaX;
    t.CurrentY = clip->y + t.DeltaY;
    clip->x = t.CurrentX;
    clip->y = t.CurrentY;
    // The sign is set anew from where the first step left the clip. If that step already landed,
    // the sign turns negative: distance 100 with Duration 1 puts x at 100 and the step at -100;
    // the next call reckons 0, which is past the target for a negative step, and so ends with x at
    // 100.
    t.DeltaX = *t.TargetX > clip->x ? std::fabs(t.DeltaX) : -std::fabs(t.DeltaX);
    t.DeltaY = *t.TargetY > clip->y ? std::fabs(t.DeltaY) : -std::fabs(t.DeltaY);
    AfterStep(t, clip, ItemOfClip(clip));
    // An axis without a step lands at once; its current value goes there too, so that the
    // per-frame clamp sees it on target.
    if (t.CurrentX + t.DeltaX == t.CurrentX) {
        t.DeltaX = 0;
        clip->x = t.CurrentX = *t.TargetX;
    }
    if (t.CurrentY + t.DeltaY == t.CurrentY) {
        t.DeltaY = 0;
        clip->y = t.CurrentY = *t.TargetY;
    }
    t.State = TASK_PER_FRAME;
}

// Finds the clip by sub-kind, prepares its item's terrain and hands over to one of the two modes.
// Fast testing turns a tween into a direct move.
void PerformMove(Task& t, bool) {
    const bool tween = t.MoveMode == "TWEEN" && !FastTesting();
    // A step given without a distance serves as the distance too: DeltaX 5 alone moves a DIRECT
    // clip by 5. The step itself is not cleared, so a tween without a Duration can still use it.
    if (t.DeltaX != 0 && t.DistanceX == 0) t.DistanceX = t.DeltaX;
    if (t.DeltaY != 0 && t.DistanceY == 0) t.DistanceY = t.DeltaY;

    Scene* scene = nullptr;
    Clip* clip = nullptr;
    Scene* cur = Engine::S().curScene;
    if (t.SubType == "ITEM") {
        const std::string name = Resolved(t.ItemName, &t);
        Item* item = Engine::FindItem(Value(name), false, &t);
        if (!item) {
            Main::Log("FATAL ERROR: NO SE ENCONTRO EL ITEM: " + name + " " + std::string(42, '!'));
            t.Finish();
            return;
        }
        clip = item->Movie.get();
        if (!clip) {
            Main::Log("FATAL ERROR: El item:" + item->ID + " tiene como movie: undefined");
            t.Finish();
            return;
        }
        scene = item->Scene;
        ClipFieldsOf(*clip).Moving = true;
        PrepareTerrain(t, scene, item, scene && scene->CurCharacterItem == item);
    } else if (t.SubType == "MOVIE") {
        const std::string name = Resolved(t.MovieName, &t);
        clip = FindClipPath(name, cur && cur->Movie ? cur->Movie.get() : nullptr);
        if (!clip) {
            Main::Log("EL MOVIE :" + name + " NO EXISTE EN LA ESCENA ACTUAL");
            t.Finish();
            return;
        }
        t.pRefreshTerrain = false;
    } else if (t.SubType == "MOVIE_CHARACTER") {
        const std::string name = Resolved(t.CharacterMovieName, &t);
        Clip* room = cur ? cur->Movie.get() : nullptr;
        // An empty name means the current scene's Personaje. A given name must be a direct child
        // of the room; no path is followed here.
        clip = name.empty() ? (cur ? cur->Personaje.get() : nullptr) : (room ? room->getChildByName(name) : nullptr);
        if (!clip) {
            t.Finish();
            return;
        }
        ClipFieldsOf(*clip).Moving = true;
        Item* item = ItemOfClip(clip);
        if (item) scene = item->Scene;
        const Clip* personaje = cur ? cur->Personaje.get() : nullptr;
        PrepareTerrain(t, scene, item, personaje && personaje->name == clip->name);
    } else {
        // No clip to move.
        t.Finish();
        return;
    }
    // Still no scene: it is looked up by the name of the clip's parent. MoveTween measures in the
    // scene's clip and falls back to the parent when this finds none.
    if (!scene && clip->parent()) scene = Engine::FindSceneByMovie(clip->parent()->name);
    // ProcessMove and MoveCleanUp get the clip through this reference and both accept null, so the
    // clip may be gone by then.
    t.MovingClip = clip->ref();

    if (tween)
        MoveTween(t, clip, scene);
    else
        MoveDirect(t, clip);
}

void ProcessMove(Task& t) {
    Clip* clip = t.MovingClip.get();
    if (!clip || !t.TargetX || !t.TargetY) {
        t.Finish();
        return;
    }
    // The running totals live in the task and go on past the target, while the clip gets the
    // clamped value. An axis that arrives first therefore stays on its target until the other one
    // is done.
    t.CurrentX += t.DeltaX;
    t.CurrentY += t.DeltaY;
    auto axis = [](double cur, double step, double target, auto& pos) {
        // A step of 0 takes the second test, which holds because MoveTween has put the current
        // value on the target.
        const bool done = step < 0 ? cur <= target : cur >= target;
        pos = done ? target : cur;
        return done;
    };
    const bool xDone = axis(t.CurrentX, t.DeltaX, *t.TargetX, clip->x);
    const bool yDone = axis(t.CurrentY, t.DeltaY, *t.TargetY, clip->y);
    Item* item = ItemOfClip(clip);
    if (t.ProcessProximity.value_or(false)) SceneLinks::ProcessProximity(clip, true);
    if (item) SceneLinks::UpdateGraphRect(*item);
    if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
    if (xDone && yDone) {
        ClipFieldsOf(*clip).Moving = false;
        t.Finish();
    }
}

// The moved item's front line and graphic follow it.
void MoveCleanUp(Task& t) {
    if (Item* item = ItemOfClip(t.MovingClip.get())) {
        SceneLinks::ComputeFrontLine(*item);
        SceneLinks::UpdateGraphRect(*item);
    }
}
}  // namespace

void InstallMoveKinds() { TaskDispatch::Set("MOVE", {.start = PerformMove, .process = ProcessMove, .cleanUp = MoveCleanUp}); }

}  // namespace wag::kinds
