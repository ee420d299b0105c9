/*
 * Turns a destination into steps and plays them. ProcessTerrainClick either jumps or puts the
 * start and end cells in the engine state, where BuildWalkPath reads them, so they must be set
 * first. The path is kept destination first: curWalking starts at its last index and counts down
 * to 0. ProcessWalking then drives CheckWalking, which takes one WalkStep at a time and, once the
 * index is 0, poses the character and finishes its walk task.
 */
#include "world/Walking.h"

#include <cmath>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "engine/TextCase.h"
#include "shell/DebugFlags.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Perspective.h"
#include "world/Pose.h"
#include "world/Scene.h"
#include "world/WalkBases.h"
#include "world/WalkGrid.h"

namespace wag {

namespace {

constexpr uint32_t kPathColour = 0xCC0000;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Moves of less than half a unit count as none: from 101.6 to 102 gives 0.
int RoundedDelta(double to, double from) { return static_cast<int>(std::lround(to - from)); }

void PlayWalk(Clip& clip, const std::string& label) {
    clip.gotoAndPlay(label);
    ClipFieldsOf(clip).Animating = true;
}

// Decides once per walk task whether its walks are straight jumps: walks to an exit arrow are,
// unless the flow is a delay flow or holds an inventory task.
bool IsDirectWalk(Task* task) {
    // With CheckArrowWalk off, even an answer stored on the task is passed over.
    if (!Engine::S().CheckArrowWalk || !task) return false;
    if (task->DirectWalk) return *task->DirectWalk;
    Friend* flow = task->TaskFriend;
    const Item* target = flow ? flow->TargetItem : nullptr;
    // A task without a flow has a null target and leaves here, before the flow's name is read.
    if (!target || !StartsWith(target->ID, "FLECHA") || StartsWith(flow->Name, "DELAY")) return false;
    if (flow->HasTaskKind("INVENTORY")) {
        Main::Log("El flujo " + flow->Name + " tiene tareas de inventario .... por eso no se camina en forma directa ....");
        return false;
    }
    // Only a yes is stored here; a no is worked out again at the next call.
    task->DirectWalk = true;
    return true;
}

bool InsideWalkRange(const Scene& scene, double x, double y) {
    if (!scene.BoundsTerreno) return false;
    const Rect& b = *scene.BoundsTerreno;
    return x >= b.x && x <= b.right() && y >= b.y && y <= b.bottom();
}

// The controlled character of the scene when it is another character than the walker and
// stands in the walker's way: visible, base free, not touching the walker, on the floor.
Item* ObstacleCharacter(const Scene& scene, const MovieCharacter& walker) {
    const Clip* controlled = scene.Personaje.get();
    Item* item = scene.CurCharacterItem;
    const Clip* walkerClip = walker.CurMovie.get();
    if (!controlled || !item || !walkerClip || controlled->name == walker.MovieName) return nullptr;
    // The caller frees the base again after the search, so a base that was already blocked must be
    // left out or it would end up open.
    if (!controlled->visible || item->BaseBlocked) return nullptr;
    const Clip* sceneClip = scene.Movie.get();
    const Rect mine = controlled->getBounds(sceneClip);
    // Blocking the base of a character that touches the walker could close the cells the walk
    // starts from.
    if (mine.intersects(walkerClip->getBounds(sceneClip))) return nullptr;
    if (!scene.BoundsTerreno || !mine.intersects(*scene.BoundsTerreno)) return nullptr;
    return item;
}

void StandStill(MovieCharacter& c, const char* tag) {
    c.swWalking = false;
    Engine::RemoveWalkingCharacter(&c, tag);
    c.curWalking = -1;
    // The mode is empty between the start of a walk and its first step; the mode from before the
    // walk then gives the pose.
    if (c.curWalkMode.empty()) c.curWalkMode = c.LastWalkMode;
    Scene* scene = Engine::S().curScene;
    if (!c.curWalkMode.empty() && scene) StandCharacter(*scene, c.curWalkMode, c.CurItem);
}

}  // namespace

// A null task is treated like one that must stop its flow.
void ApplyWalkFailure(Task* task) {
    if (!task || task->StopIfUnreachable) {
        FlowScheduler::StopAllTasks(Engine::S().curFlowFriend);
        return;
    }
    Engine::AddAction("NOT_WALKABLE");
    if (task->State != TASK_FINISHED) task->Finish();
}

bool ProcessTerrainClick(double x, double y, MovieCharacter& c, Task* request) {
    EngineState& e = Engine::S();
    // CheckWalking finishes c.WalkTask, not the request, so for a walk along a path the record
    // must already hold the task that waits for it.
    Task* task = request ? request : c.WalkTask;
    if (c.swWalking) {
        Main::Log("Esta Caminando ya no puede seguir caminando...otra vez!!!!!!");
        Main::Log("Esto deberia ser algo IMPOSIBLE!!!!!");
        // The walk under way goes on; the request itself must still end, or its flow waits for ever.
        if (task && task != c.WalkTask) ApplyWalkFailure(task);
        return false;
    }
    Scene* scene = e.curScene;
    Clip* clip = c.CurMovie.get();
    if (!scene || !clip) {
        ApplyWalkFailure(task);
        return false;
    }
    if (IsDirectWalk(task) || FastTesting()) {
        clip->x = x;
        clip->y = y;
        if (task && !task->Position.empty()) StandCharacter(*scene, task->Position, c.CurItem);
        // Cleared before Finish, so that a walk task set by whatever Finish starts is not wiped.
        c.WalkTask = nullptr;
        if (task) task->Finish();
        Engine::Services().CheckVisibility();
        // No walking step follows a jump, so the depth scaling is forced here.
        ProcessProximity(clip, true);
        return true;
    }
    // The exact destination is kept for EndWalk, since the path holds only cell centres.
    c.MouseX = x;
    c.MouseY = y;
    const Cell goal = GeometryOf(*scene).PointToCell(x, y);
    e.EndRow = goal.Row;
    e.EndCol = goal.Col;
    if (!InsideWalkRange(*scene, x, y)) {
        Main::Log("Punto destino no cae dentro del Terreno!!!!");
        StandStill(c, "3.ProcessTerrainClick");
        ApplyWalkFailure(task);
        return false;
    }
    c.LastWalkMode = ToUpper(c.curWalkMode);
    // WalkStep starts a walk animation only when the mode changes; an empty mode makes the first
    // step start one.
    c.curWalkMode = "";
    const Cell start = GeometryOf(*scene).PointToCell(clip->x, clip->y);
    e.StartRow = start.Row;
    e.StartCol = start.Col;
    Item* obstacle = ObstacleCharacter(*scene, c);
    // The obstacle's base is blocked for the search alone and freed before the result is looked
    // at, so a failed search leaves no cells blocked.
    if (obstacle) BlockItemBase(*scene, *obstacle, true, true);
    const bool found = BuildWalkPath(c);
    if (obstacle) BlockItemBase(*scene, *obstacle, false, true);
    if (!found) {
        Main::Log("MovieCharacter.fPath==null");
        ApplyWalkFailure(task);
        return false;
    }
    return true;
}

bool BuildWalkPath(MovieCharacter& c) {
    EngineState& e = Engine::S();
    Scene* scene = e.curScene;
    const auto cells = scene ? FindPath(scene->WalkMap, e.StartRow, e.StartCol, e.EndRow, e.EndCol, e.NoTerrain)
                             : std::nullopt;
    if (!cells) {
        c.fPath.clear();
        Main::Log("1.  No hay forma de llegar a ese punto ... como si no hubiera hecho nada ... MovieCharacter.fPath==null");
        Engine::Services().SaveLog();
        return false;
    }
    const bool slow = c.WalkTask && c.WalkTask->WalkSpeed == "SLOW";
    const std::vector<PathPoint> points = slow ? MakeSlowPath(*cells) : ToPathPoints(*cells);
    c.VWalkCounter = 0;
    c.HWalkCounter = 0;
    c.swWalking = true;
    Engine::AddWalkingCharacter(&c);
    // With 10 points the index starts at 9 and the first step goes to point 8, so the last entry
    // is never a target. A single point gives 0, and the walk ends at the next game step without
    // moving the clip.
    c.curWalking = static_cast<int>(points.size()) - 1;
    const WalkGeometry g = GeometryOf(*scene);
    c.fPath.clear();
    Clip* sceneClip = scene->Movie.get();
    const bool drawPath = DebugFlags::DebugMode() && sceneClip;
    for (const PathPoint& p : points) {
        // Points may lie between cells: row 2.5 with Top 0 and a cell height of 5 gives y 15.
        const Point centre = g.CellToPoint(p.Row, p.Col);
        c.fPath.push_back({centre.x, centre.y});
        if (drawPath) {
            // The debug view marks every cell of the path on the room.
            sceneClip->graphics.lineStyle(1, kPathColour);
            sceneClip->graphics.beginFill(kPathColour);
            sceneClip->graphics.drawRect(centre.x - g.CellWidth / 2, centre.y - g.CellHeight / 2, g.CellWidth,
                                         g.CellHeight);
            sceneClip->graphics.endFill();
        }
    }
    return true;
}

void ProcessWalking() {
    EngineState& e = Engine::S();
    // CheckWalking takes finished walkers off the engine's list, so the loop runs over a copy. The
    // second loop reads the live list and so leaves out those that have just arrived.
    std::vector<MovieCharacter*> walking(e.WalkingMovieCharacters.begin(), e.WalkingMovieCharacters.end());
    for (MovieCharacter* c : walking) CheckWalking(*c);
    for (MovieCharacter* c : e.WalkingMovieCharacters) {
        if (c->CurItem)
            if (Clip* clip = c->CurItem->Movie.get()) ProcessProximity(clip, false);
        e.CheckVisibilityEnterFrame = true;
    }
}

void CheckWalking(MovieCharacter& c) {
    // The copied list can still hold a character whose walk was ended earlier in the same pass.
    if (!c.swWalking) return;
    if (c.curWalking > 0) {
        WalkStep(c);
        return;
    }
    c.swWalking = false;
    Engine::RemoveWalkingCharacter(&c, "CheckWalking2");
    c.curWalking = -1;
    if (c.curWalkMode.empty()) c.curWalkMode = c.LastWalkMode;
    if (Scene* scene = Engine::S().curScene) StandCharacter(*scene, c.curWalkMode, c.CurItem);
    Task* task = c.WalkTask;
    // Applied after the pose, so the task's sign has the last word on mirroring; any text but
    // "POSITIVE" mirrors the clip.
    if (task && !task->ScaleSign.empty())
        if (Clip* clip = c.CurMovie.get())
            clip->scaleX = task->ScaleSign == "POSITIVE" ? std::abs(clip->scaleX) : -std::abs(clip->scaleX);
    c.WalkTask = nullptr;
    if (task) task->Finish();
}

void WalkStep(MovieCharacter& c) {
    Clip* clip = c.CurMovie.get();
    if (!clip || c.curWalking <= 0 || c.curWalking >= static_cast<int>(c.fPath.size())) {
        // A path that does not match its index cannot be followed: the walk ends where it is.
        c.curWalking = 0;
        return;
    }
    --c.curWalking;
    const WalkPoint next = c.fPath[static_cast<size_t>(c.curWalking)];
    const std::string suffix = c.WalkAlias.empty() ? "" : "@" + c.WalkAlias;
    EngineState& e = Engine::S();
    // Measured from where the clip stands now, not from the previous path point.
    int dx = RoundedDelta(next.x, clip->x);
    int dy = RoundedDelta(next.y, clip->y);

    bool vertical;
    // Keeps the view from flickering on staircase paths. A sideways step keeps the vertical view
    // after two vertical steps, or when the step after it goes straight up or down: from x 100 to
    // 107 and then 107 again stays vertical.
    if (dx == 0) {
        vertical = true;
        c.HWalkCounter = 0;
        ++c.VWalkCounter;
    } else if (c.VWalkCounter >= 2 ||
               (c.curWalking > 0 && RoundedDelta(c.fPath[static_cast<size_t>(c.curWalking - 1)].x, next.x) == 0)) {
        vertical = true;
        c.HWalkCounter = 1;
        // Back to 1, not 0: one more vertical step is enough to cover the next sideways one, while
        // two sideways steps in a row can turn the view.
        c.VWalkCounter = 1;
    } else {
        vertical = false;
        ++c.HWalkCounter;
        c.VWalkCounter = 0;
    }

    // The task's side wins over the character's own. It fixes the view and the published deltas
    // only; the clip still moves to the next point.
    const std::string side = c.WalkTask && !c.WalkTask->WalkSide.empty() ? c.WalkTask->WalkSide : c.WalkSide;
    if (side == "LEFT" || side == "RIGHT") {
        vertical = false;
        dx = side == "LEFT" ? -1 : 1;
        dy = 0;
    } else if (side == "FRONT" || side == "BACK") {
        vertical = true;
        dx = 0;
        dy = side == "FRONT" ? 1 : -1;
    }
    e.DeltaX = dx;
    e.DeltaY = dy;

    if (vertical) {
        if (!c.NoFrontWalk) clip->scaleX = std::abs(clip->scaleX);
        if (dy > 0 && c.curWalkMode != "Front") {
            PlayWalk(*clip, "Walk_Front" + suffix);
            c.curWalkMode = "Front";
        } else if (dy <= 0 && c.curWalkMode != "Back") {
            PlayWalk(*clip, "Walk_Back" + suffix);
            c.curWalkMode = "Back";
        }
    } else {
        const bool designLeft = c.DesignOrientation == "LEFT";
        const bool right = dx > 0;
        // Art drawn facing left is mirrored when going right, and other art when going left.
        // Taking the absolute value first keeps repeated steps from flipping the clip back.
        const bool mirrored = right == designLeft;
        clip->scaleX = mirrored ? -std::abs(clip->scaleX) : std::abs(clip->scaleX);
        if (c.curWalkMode != "Lateral") {
            PlayWalk(*clip, (c.SingleLateral ? "Walk_Lateral" : right ? "Walk_Lateral_D" : "Walk_Lateral_I") + suffix);
            c.curWalkMode = "Lateral";
        }
    }

    if (c.curWalking == 0) {
        EndWalk(c);
    } else {
        clip->x = next.x;
        clip->y = next.y;
    }
}

// Replaces the last cell centre: with Left 0 and 7 unit cells, a click at x 20 falls in column 2,
// centred on 17.5, and the clip ends at 20.
void EndWalk(MovieCharacter& c) {
    if (Clip* clip = c.CurMovie.get()) {
        clip->x = c.MouseX;
        clip->y = c.MouseY;
    }
}

// Goes through every character record, not the list of walkers.
void StopAllCharactersWalking() {
    for (MovieCharacter* c : Engine::S().MovieCharacters) c->StopWalking();
}

bool IsAnyCharacterWalking() { return Engine::S().WalkingMovieCharacters.count() > 0; }

}  // namespace wag
