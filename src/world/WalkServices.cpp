/*
 * Connects the walk code to the engine's service table and to the flow and scene hooks, through
 * which it is then called. InstallWalking does the wiring; most entries just pass their arguments
 * on, while two go through local helpers that turn a task into an item, a scene and a pose. The
 * command hook is chained to the handler already in place, so the order of installation matters
 * there.
 */
#include "world/WalkServices.h"

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "world/CharacterRegistry.h"
#include "world/Item.h"
#include "world/Pose.h"
#include "world/Scene.h"
#include "world/SceneChangeLinks.h"
#include "world/Perspective.h"
#include "world/TerrainTools.h"
#include "world/WalkBases.h"
#include "world/WalkGrid.h"
#include "world/WalkInput.h"
#include "world/Walking.h"

namespace wag {

namespace kinds {
void InstallWalkKind();
}  // namespace kinds

namespace {

// After a task that changed its item ends: the item's base blocks the grid again, unless the
// item is the controlled character, always walkable, hidden or a character on its way.
void RefreshTerrainUnder(Task& t) {
    EngineState& e = Engine::S();
    if (t.ItemName.empty()) return;
    Item* item = Engine::FindItem(Value(t.ItemName), false, &t);
    Clip* clip = item ? item->Movie.get() : nullptr;
    if (!clip || !clip->visible || item->AlwaysWalkable) return;
    if (e.curScene && e.curScene->CurCharacterItem == item) return;
    // A walker's base would be blocked at a spot it is about to leave.
    if (const MovieCharacter* c = Engine::FindMovieCharacterOf(item); c && c->swWalking) return;
    if (item->Scene) BlockItemBase(*item->Scene, *item, true, true);
}

// A task with its own character poses that one, in the character's scene or, failing that, the
// current one. Without a character only the position is passed on, for the current scene. With no
// scene at all nothing happens.
void StandForTask(Task& t) {
    EngineState& e = Engine::S();
    if (Item* who = t.ItemCharacter) {
        if (Scene* s = who->Scene ? who->Scene : e.curScene) StandCharacter(*s, t.Position, who, true);
    } else if (e.curScene) {
        StandCharacter(*e.curScene, t.Position);
    }
}

}  // namespace

void InstallWalking(EngineServices& svc) {
    svc.InitMap = [](Scene& s) { InitMap(s); };
    svc.ApplyTerrainRuns = [](Scene& s) { ApplyTerrainRuns(s); };
    svc.HideBlockWalks = [](Scene& s) { HideBlockWalks(s); };
    svc.UnzipBaseCache = [](Item& item, const std::string& text) { UnzipBaseCache(item, text); };
    svc.ShowMap = [](bool force) { ShowMap(force); };
    svc.ProcessWalking = [] { ProcessWalking(); };
    svc.InitMovieCharacters = [] { InitMovieCharacters(); };
    svc.CollectSortCharacters = [](Scene& s) { CollectSortCharacters(s); };

    FlowHooks::isAnyCharacterWalking = [] { return IsAnyCharacterWalking(); };
    FlowHooks::stopAllCharactersWalking = [] { StopAllCharactersWalking(); };
    FlowHooks::refreshTerrainUnder = RefreshTerrainUnder;
    FlowHooks::standCharacter = StandForTask;
    FlowHooks::pointIsWalkable = [](double x, double y) {
        // Having no current scene counts as not walkable; walk-block clips are tested and warnings
        // are off.
        Scene* s = Engine::S().curScene;
        return s && PointIsWalkable(*s, x, y, true, false);
    };
    FlowHooks::setCharacterProximity = [](const std::string& movieName, bool on) {
        if (MovieCharacter* c = FindMovieCharacter(movieName)) c->ProcessProximity = on;
    };
    // Copied before the slot is overwritten: reading the slot at call time would make the new
    // handler call itself without end. Commands match exactly, so "showmap" goes on to the
    // previous handler, if there is one.
    auto previous = FlowHooks::command;
    FlowHooks::command = [previous](const std::string& command) {
        if (command == "SHOWMAP")
            ShowMap(true);
        else if (command == "SHOWSKIP")
            ShowSkipIntro();
        else if (command == "HIDESKIP")
            HideSkipIntro();
        else if (previous)
            previous(command);
    };
    SceneLinks::blockItemBase = [](Scene& s, Item& i, bool block, bool near) { BlockItemBase(s, i, block, near); };
    SceneLinks::processProximity = [](Clip* c, bool force) { ProcessProximity(c, force); };
    SceneLinks::setCharacterScene = [](const std::string& name, Scene* s) { SetCharacterScene(name, s); };
    SceneLinks::getCharacterScene = [](const std::string& name) { return GetCharacterScene(name); };
    SceneLinks::standCharacter = [](Scene& s, const std::string& dir, Item* i, bool force) {
        StandCharacter(s, dir, i, force);
    };
    SceneLinks::sortCharacters = [](Scene& s) { SortCharacters(s); };
    kinds::InstallWalkKind();
}

}  // namespace wag
