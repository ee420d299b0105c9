// WALK: a character walks along the room's walk grid to the clicked point (MOUSE), beside another
// character (MOVIE_CHARACTER), or to the marker of the flow's target (TARGET), of an item (ITEM)
// or of any clip (MOVIE). The task stays started while the character walks; the walk's end
// finishes it.
#include <cmath>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "shell/DebugFlags.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "world/CharacterRegistry.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Pose.h"
#include "world/Scene.h"
#include "world/TerrainTools.h"
#include "world/WalkBases.h"
#include "world/WalkGrid.h"
#include "world/Walking.h"

namespace wag {

namespace {

// A point far outside every floor: the path search reports it unreachable.
constexpr double kNowhere = 100000;

// Text that resolves to no value is kept as written, so a plain clip or item name works as well as
// a reference.
std::string Resolved(const std::string& text, Task& t) {
    if (text.empty()) return text;
    const Thing thing = Engine::ResolveText(Value(text), &t);
    return thing.value ? thing.text() : text;
}

Clip* SceneClip() {
    Scene* s = Engine::S().curScene;
    return s ? s->Movie.get() : nullptr;
}

// The path search, WorkPoint and the opened cells use scene-clip coordinates, while the side tests
// work in stage coordinates. Without a scene clip the point comes back unchanged.
Point ToScene(Point stage) {
    Clip* c = SceneClip();
    return c ? c->globalToLocal(stage) : stage;
}

Point StageOrigin(const Clip& clip) { return clip.localToGlobal({0, 0}); }

// Takes stage coordinates; with no current scene nothing counts as walkable.
bool Walkable(Point stage, bool useBlockClips) {
    Scene* s = Engine::S().curScene;
    return s && PointIsWalkable(*s, stage.x, stage.y, useBlockClips, false);
}

void StopThisFlow(Task& t) { FlowScheduler::StopAllTasks(t.TaskFriend); }

// The walker's head back on its normal expression (a locked one stays), and its costume parts.
void RefreshWalker(Item* walker) {
    Clip* clip = walker ? walker->Movie.get() : nullptr;
    if (!clip) return;
    const std::string expression = walker->LockedExpresion.empty() ? walker->NormalExpresion : walker->LockedExpresion;
    ClipFieldsOf(*clip).Expresion = expression;
    if (Clip* head = clip->getChildByName("mcCabeza")) StopAtLabelIfAny(*head, expression);
    if (Scene* s = Engine::S().curScene) Engine::Services().RefreshDisguises(*s, "INIT_WALK");
}

// The item of a walk's character: blocked under its own clip's origin.
bool IsBaseBlocked(Item& item) {
    Scene* s = Engine::S().curScene;
    Clip* c = item.Movie.get();
    return s && c && IsCellBlockedAt(*s, c->x, c->y);
}

// Does nothing unless the walker stands on a blocked cell. Its own base would otherwise make
// TryWalk refuse to search, so the base is unblocked first. It has to run before TryWalk, and
// ReblockIfReleased follows the attempt.
void ReleaseBaseIfBlocked(Task& t, Item& item) {
    if (!IsBaseBlocked(item) || !item.Scene) return;
    item.BaseBlocked = true;
    BlockItemBase(*item.Scene, item, false, !t.ReleaseNearBases.value_or(false));
    item.ReScanBase = true;
}

void ReblockIfReleased(Task& t) {
    if (t.ReleaseNearBases.value_or(false)) ReblockNearBases();
}

// The log is saved even when there is no scene to dump.
void LogGrid(std::optional<Point> at = std::nullopt) {
    if (Scene* s = Engine::S().curScene) Main::Log(DumpWalkMap(*s, at));
    Engine::Services().SaveLog();
}

// Chooses between two stand points: each near point that is walkable is a candidate, preferred
// when its far point is walkable too (or the far test is off); between two, the nearer one to
// the walker on the axis that separates them (`firstWins` says the first is nearer).
int ChooseSide(bool nearA, bool farA, bool nearB, bool farB, bool checkFar, bool firstWins) {
    // Example with the far test on: both near points are walkable but just B's far point is, so
    // the answer is 2 even if A is nearer. If neither far point is walkable, both near points
    // count again and firstWins decides. The answer is 0 when neither near point is walkable.
    bool a = nearA && (!checkFar || farA);
    bool b = nearB && (!checkFar || farB);
    if (!a && !b) {
        a = nearA;
        b = nearB;
    }
    if (a && b) return firstWins ? 1 : 2;
    return a ? 1 : b ? 2 : 0;
}

// The record carries the walk's state and the item carries the clip and the base; a walk needs
// both, and PerformWalk gives up if either is null.
struct Walker {
    MovieCharacter* record = nullptr;
    Item* item = nullptr;
};

// The walker of the task; null record after a fatal miss (engine stopped) or a stopped flow.
Walker FindWalker(Task& t) {
    Walker w;
    Scene* scene = Engine::S().curScene;
    // A named character must be a direct child of the current scene's clip and have an item;
    // missing either stops the engine. The record may be missing, and is then linked from the
    // item.
    if (!t.CharacterMovieName.empty()) {
        const std::string name = Resolved(t.CharacterMovieName, t);
        MovieCharacter* record = FindMovieCharacter(name);
        Clip* sceneClip = SceneClip();
        Clip* clip = sceneClip ? sceneClip->getChildByName(name) : nullptr;
        if (!clip) {
            Main::Log("No se encontró el movie:" + name + " se cancela el juego");
            Engine::StopEngine();
            return {};
        }
        Item* item = ItemOfClip(clip);
        if (!item) {
            Main::Log("FATAL ERROR ... El item: " + name + " NO EXISTE!!!!!!!!");
            Engine::StopEngine();
            return {};
        }
        if (!record) record = LinkMovieCharacter(*item);
        return {record, item};
    }
    // With no name given, the scene's controlled character walks. Its absence stops this flow, not
    // the whole engine.
    Clip* controlled = scene ? scene->Personaje.get() : nullptr;
    if (!controlled) {
        Main::Log("FATAL ERROR .....No hay caracter activo para efectuar la caminata!!!!!!!!");
        StopThisFlow(t);
        return {};
    }
    w.item = scene->CurCharacterItem ? scene->CurCharacterItem : ItemOfClip(controlled);
    w.record = FindMovieCharacter(controlled->name);
    if (!w.record && w.item) w.record = LinkMovieCharacter(*w.item);
    return w;
}

// The record takes the task unless a walk of its own is under way: that walk keeps its task,
// and the path search turns the request down.
void TakeTask(MovieCharacter& record, Task& t) {
    if (!record.swWalking) record.WalkTask = &t;
}

// Starts the walk to a scene-clip point when the walker's own cell is free; answers whether the
// search was tried, and writes whether it succeeded.
bool TryWalk(Task& t, Walker& w, Point dest, bool& walked) {
    // Two different failures are told apart. A false return means the walker's own cell is blocked
    // and no search ran, so the caller has to run ApplyWalkFailure itself. A true return with
    // walked false means the search ran and found no way, and callers at most log that.
    walked = false;
    if (IsBaseBlocked(*w.item)) return false;
    walked = ProcessTerrainClick(dest.x, dest.y, *w.record, &t);
    return true;
}

void WalkToMouse(Task& t, Walker& w) {
    EngineState& e = Engine::S();
    const Point dest = ToScene({e.ReleaseXMouse, e.ReleaseYMouse});
    // WorkPoint is set before ValidateFunction runs, so the validator can judge the destination. A
    // refusal here stops the flow before any base has been released.
    t.WorkPoint = dest;
    if (t.ValidateFunction && !t.ValidateFunction(t).toBool()) {
        Main::Log("StopAllTasks desde PerformWalk ValidateFunction MOUSE");
        StopThisFlow(t);
        return;
    }
    t.TargetX = dest.x;
    t.TargetY = dest.y;
    ReleaseBaseIfBlocked(t, *w.item);
    bool walked = false;
    if (!TryWalk(t, w, dest, walked)) {
        Main::Log("El origen está bloqueado");
        ApplyWalkFailure(&t);
    }
    ReblockIfReleased(t);
}

// Picks a stand point next to the target: left or right first, then above or below, and the guide
// clip's own origin as the last resort. The side chosen is published as an action and kept on the
// walker, where FinishWalk reads it to turn the two characters.
void WalkBeside(Task& t, Walker& w, bool useBlockClips) {
    if (DebugFlags::DebugMode()) ShowMap(true);
    if (t.TargetCharacterMovieName.empty()) {
        t.Finish();
        return;
    }
    // Marks of an earlier walk are removed, so at most one side is set after this one.
    for (const char* flag : {"WALK_CHARACTER_RIGHT", "WALK_CHARACTER_LEFT", "WALK_CHARACTER_UP", "WALK_CHARACTER_DOWN"})
        Engine::RemoveAction(flag);
    if (t.MovieName.empty()) t.MovieName = "mcTarget";
    const std::string targetName = Resolved(t.TargetCharacterMovieName, t);
    Clip* sceneClip = SceneClip();
    Clip* target = sceneClip ? sceneClip->getChildByName(targetName) : nullptr;
    if (!target) {
        Main::Log("No se encontró el character: " + targetName + " en la escena actual ... se cancela el juego");
        Engine::StopEngine();
        return;
    }
    t.TargetCharMovie = target->ref();
    const std::string guideName = Resolved(t.MovieName, t);
    Clip* guide = target->getChildByName(guideName);
    // A missing guide just finishes the task, whereas a missing target character stops the engine.
    if (!guide) {
        Main::Log("No se encontró la guia: " + guideName + " en el character: " + target->name);
        t.Finish();
        return;
    }
    ReleaseBaseIfBlocked(t, *w.item);
    Clip* walkerClip = w.record->CurMovie.get() ? w.record->CurMovie.get() : w.item->Movie.get();
    const Point C = walkerClip ? StageOrigin(*walkerClip) : Point{};
    const Point T = StageOrigin(*target);
    const Point G = StageOrigin(*guide);
    // The guide's horizontal distance from the target's origin sets how far away the walker
    // stands. With the target at (400,300) and the guide at (460,310), d is 60: the stand points
    // are (340,300) and (460,300), and their far points lie 72 away, at x 328 and 472.
    const double d = std::abs(G.x - T.x);
    const auto ok = [&](double x, double y) { return Walkable({x, y}, useBlockClips); };
    std::optional<Point> stand;
    std::string side;
    if (t.TryLateral) {
        const Point L{T.x - d, T.y}, R{T.x + d, T.y};
        // Squares compare like distances. A walker at x 100 is 240 from the left point and 360
        // from the right one, so left is nearer. The right side is passed first to ChooseSide,
        // hence the negation, and an exact tie goes right.
        const bool leftNearer = std::pow(C.x - L.x, 2) < std::pow(C.x - R.x, 2);
        const int chosen = ChooseSide(ok(R.x, R.y), ok(T.x + 1.2 * d, T.y), ok(L.x, L.y), ok(T.x - 1.2 * d, T.y),
                                      t.CheckFarPoint, !leftNearer);
        if (chosen == 1) {
            stand = R;
            side = "WALK_CHARACTER_RIGHT";
        } else if (chosen == 2) {
            stand = L;
            side = "WALK_CHARACTER_LEFT";
        } else if (DebugFlags::DebugMode() && !DebugFlags::DebugNoAutoStep) {
            ShowMap(false);
        }
    }
    if (!stand && t.TryVertical) {
        // Vertical stand points are a quarter as far off as lateral ones: d of 60 gives 15, so y
        // 285 and 315 for a target at y 300, with far points 18 away. Here up is passed first, and
        // a tie goes down.
        const double v = d / 4;
        const Point U{T.x, T.y - v}, D{T.x, T.y + v};
        const bool upNearer = std::pow(C.y - U.y, 2) < std::pow(C.y - D.y, 2);
        const int chosen = ChooseSide(ok(U.x, U.y), ok(T.x, T.y - 1.2 * v), ok(D.x, D.y), ok(T.x, T.y + 1.2 * v),
                                      t.CheckFarPoint, upNearer);
        if (chosen == 1) {
            stand = U;
            side = "WALK_CHARACTER_UP";
        } else if (chosen == 2) {
            stand = D;
            side = "WALK_CHARACTER_DOWN";
        }
    }
    if (!side.empty()) {
        Engine::AddAction(side);
        w.item->FaceToFaceAction = side;
    }
    // With no side found, the guide's origin is used without a walkability test here; the path
    // search decides whether it can be reached.
    Point dest = ToScene(stand ? *stand : G);
    // The kept axis is replaced after the conversion because the clip's x and y are in scene-clip
    // coordinates, not stage ones.
    if (t.swKeepX && walkerClip) dest.x = walkerClip->x;
    if (t.swKeepY && walkerClip) dest.y = walkerClip->y;
    t.WorkPoint = dest;
    if (t.ValidateFunction && !t.ValidateFunction(t).toBool()) {
        Main::Log("StopAllTasks desde PerformWalk ValidateFunction CHARACTER");
        StopThisFlow(t);
        return;
    }
    bool walked = false;
    if (TryWalk(t, w, dest, walked)) {
        if (!walked) {
            Main::Log("No se pudo alcanzar el caracter:" + target->name);
            LogGrid();
        }
    } else {
        Main::Log("1.El origen está bloqueado, no es posible caminar");
        LogGrid();
        ApplyWalkFailure(&t);
    }
    ReblockIfReleased(t);
}

// Finds the marker clip according to the sub-kind and walks to its origin. A marker that can't be
// found is logged, and the request still goes on to the search, so it fails by the same route as
// an unreachable point.
void WalkToMarker(Task& t, Walker& w) {
    EngineState& e = Engine::S();
    Clip* destination = nullptr;
    if (t.SubType == "TARGET") {
        Item* target = t.TaskFriend ? t.TaskFriend->TargetItem : nullptr;
        Clip* clip = target ? target->Movie.get() : nullptr;
        destination = clip ? clip->getChildByName("mcTarget") : nullptr;
        if (!destination)
            Main::Log("FATAL ERROR!!!!! No se pudo encontrar el Target del item: " + (target ? target->ID : std::string()) +
                      " !!!!!");
    } else if (t.SubType == "ITEM") {
        const std::string name = Resolved(t.ItemName, t);
        Item* item = Engine::FindItem(Value(name), false, &t);
        Clip* clip = item ? item->Movie.get() : nullptr;
        // Without UseTargetPoint the item's own origin is the destination. A null clip gives a
        // null destination in either case.
        destination = clip && t.UseTargetPoint ? clip->getChildByName("mcTarget") : clip;
        if (!destination) Main::Log("FATAL ERROR!!!!! No se pudo encontrar el Target del item: " + name + " !!!!!");
    } else {
        const std::string name = Resolved(t.MovieName, t);
        // The name is evaluated against the scene clip rather than looked up as a direct child of
        // it.
        const Thing found = Main::eval(SceneClip(), Value(name));
        destination = found.clip;
        if (!destination) Main::Log("FATAL ERROR!!!!! No se pudo encontrar el Movie: " + name + " !!!!!");
    }
    Point dest{kNowhere, kNowhere};
    if (!destination)
        Main::Log("FATAL ERROR!!!!! No se pudo encontrar el punto destino para caminar!!!!!");
    else
        dest = ToScene(StageOrigin(*destination));
    Clip* walkerClip = w.item->Movie.get();
    if (t.swKeepX && walkerClip) dest.x = walkerClip->x;
    if (t.swKeepY && walkerClip) dest.y = walkerClip->y;
    t.WorkPoint = dest;
    // Cells around the destination may be opened so that a blocked marker can be reached. This
    // must come before the search, and both ways out from here call CloseOpenedCells so the
    // opening doesn't outlast this request.
    Scene* scene = e.curScene;
    if (scene && !e.NoTerrain && (t.FreeTargetPointIfBlocked.value_or(false) || e.FastTestingUsed))
        OpenWalkCross(*scene, dest.x, dest.y);
    if (t.ValidateFunction && !t.ValidateFunction(t).toBool()) {
        if (scene) CloseOpenedCells(*scene);
        StopThisFlow(t);
        return;
    }
    // The base is released after validation, so a refused walk leaves it as it was.
    ReleaseBaseIfBlocked(t, *w.item);
    bool walked = false;
    if (TryWalk(t, w, dest, walked)) {
        if (!walked) {
            if (destination) Main::Log("Task.PerformWalk ...No se pudo alcanzar el movie:" + destination->name);
            LogGrid();
        }
    } else {
        Main::Log("Item.ID=" + w.item->ID);
        Main::Log(std::string("ReleaseNearBases=") + (t.ReleaseNearBases.value_or(false) ? "true" : "false"));
        Main::Log("2.El origen está bloqueado, no puede empezar a caminar!!!!");
        LogGrid(walkerClip ? std::optional<Point>(Point{walkerClip->x, walkerClip->y}) : std::nullopt);
        ApplyWalkFailure(&t);
    }
    ReblockIfReleased(t);
    // Closing waits until the search has run, since the search needs the opened cells.
    if (scene) CloseOpenedCells(*scene);
}

void PerformWalk(Task& t, bool) {
    EngineState& e = Engine::S();
    Item* flowItem = t.TaskFriend ? t.TaskFriend->Item : nullptr;
    // The walk range is looked for in the scene of the flow's item when it has one, otherwise in
    // the current scene.
    Scene* flowScene = flowItem && flowItem->Scene ? flowItem->Scene : e.curScene;
    Clip* flowSceneClip = flowScene ? flowScene->Movie.get() : nullptr;
    if (!flowSceneClip || !flowSceneClip->getChildByName("mcWalkRange")) {
        Main::Log("FATAL ERROR: Está intentando caminar sin haber definido un WalkRange!!!!!");
        Engine::StopEngine();
        return;
    }
    const bool useBlockClips = flowItem && flowItem->Tipo == "T";
    // A click on unwalkable ground stops the flow before a walker is looked up or any record is
    // changed.
    if (t.SubType == "MOUSE" && e.curScene &&
        !PointIsWalkable(*e.curScene, e.ReleaseXMouse, e.ReleaseYMouse, useBlockClips)) {
        StopThisFlow(t);
        return;
    }
    Walker w = FindWalker(t);
    if (!w.record || !w.item) return;
    // FinishWalk reads these fields to learn who walked, so they are set before the walk can end.
    t.Item = w.item;
    t.ItemCharacter = w.item;
    // For ITEM the name is the destination and must survive until WalkToMarker resolves it; for
    // the other sub-kinds a name that was given is replaced by the walker's ID.
    if (t.SubType != "ITEM" && !t.ItemName.empty()) t.ItemName = w.item->ID;
    if (t.MoveCharacterToScene && (!w.record->CurrentScene || w.record->CurrentScene != e.curScene) && e.curScene)
        BringCharacterToScene(w.record->MovieName, e.curScene->Name, true, true);
    // The task must be on the record before the search starts, and the character must already be
    // in the scene.
    TakeTask(*w.record, t);
    if (t.SubType == "MOUSE")
        WalkToMouse(t, w);
    else if (t.SubType == "MOVIE_CHARACTER")
        WalkBeside(t, w, useBlockClips);
    else if (t.SubType == "TARGET" || t.SubType == "ITEM" || t.SubType == "MOVIE")
        WalkToMarker(t, w);
    // If the game has ended by now, the walker's clips are left alone.
    if (e.GameOver) return;
    // With no named character, the scene's controlled item is read afresh here rather than taken
    // from the walker found earlier.
    RefreshWalker(t.CharacterMovieName.empty() ? (e.curScene ? e.curScene->CurCharacterItem : nullptr)
                                               : w.record->CurItem);
}

// The walker and the character it walked up to face each other; a walker that is not the
// controlled character blocks the grid under its base again.
void FinishWalk(Task& t) {
    EngineState& e = Engine::S();
    // A task that can stop the flow marks it as having walked last.
    if (t.CanStop() && t.TaskFriend) t.TaskFriend->LastWalkTask = true;
    FlowHooks::ProcessRollOver();
    Item* walker = t.ItemCharacter ? t.ItemCharacter : t.Item;
    Scene* scene = e.curScene;
    if (t.SubType == "MOVIE_CHARACTER" && t.FaceEachOther && walker && scene) {
        const std::string& action = walker->FaceToFaceAction;
        Clip* target = t.TargetCharMovie.get();
        Item* targetItem = ItemOfClip(target);
        const MovieCharacter* targetRecord = target ? FindMovieCharacter(target->name) : nullptr;
        // A target without a record is treated as drawn facing left.
        const std::string design = targetRecord ? targetRecord->DesignOrientation : "LEFT";
        // Turns the walker by pose, and the target either by pose or by mirroring its clip.
        // Mirroring keeps the size: a target that must face right, with scaleX -0.8, becomes 0.8
        // if it was drawn facing right and stays -0.8 if drawn facing left. It is also the
        // fallback when TurnTarget is set but the target has no item.
        const auto face = [&](const char* walkerSide, const char* targetSide, const char* positiveDesign) {
            StandCharacter(*scene, walkerSide, walker, true);
            if (!target) return;
            if (t.TurnTarget && targetItem)
                StandCharacter(*scene, targetSide, targetItem, true);
            else
                target->scaleX = design == positiveDesign ? std::abs(target->scaleX) : -std::abs(target->scaleX);
        };
        // A walker standing on the target's right looks left while the target looks right, and the
        // reverse on the other side. After an up or down approach neither is turned.
        if (action == "WALK_CHARACTER_RIGHT") face("LEFT", "RIGHT", "RIGHT");
        else if (action == "WALK_CHARACTER_LEFT") face("RIGHT", "LEFT", "LEFT");
    }
    // The base is blocked in the walker's own scene, which need not be the current one.
    if (walker && scene && walker != scene->CurCharacterItem && walker->Scene)
        BlockItemBase(*walker->Scene, *walker, true, true);
}

}  // namespace

namespace kinds {
void InstallWalkKind() { TaskDispatch::Set("WALK", {.start = PerformWalk, .cleanUp = FinishWalk}); }
}  // namespace kinds

}  // namespace wag
