// The release step shared by clicks, floor presses and drops: it may stop a plain walk to a
// clicked point, then starts the target's flow for the source item.
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "engine/TextCase.h"
#include "platform/Stage.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "world/CharacterRegistry.h"
#include "world/Pose.h"
#include "world/Hover.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

Clip* RootChild(const char* name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

bool IsFloor(const Item* item) {
    const Clip* c = item ? item->Movie.get() : nullptr;
    return c && c->name == "mcWalkRange";
}

// A visible menu with the pointer outside it finishes its task; true when the release ends.
bool CloseMenuOutsidePointer(const char* name, Task* task, bool endWhenInside) {
    // A hidden menu does not hold up the release. With the pointer inside, endWhenInside decides:
    // the scene menu ends the release there, the inventory menu lets it go on.
    Clip* menu = RootChild(name);
    if (!menu || !menu->visible) return false;
    const Point p = Hover::PointerOnStage();
    const bool inside = menu->hitTestPoint(p.x, p.y, true);
    if (!inside) {
        if (task) task->Finish();
        menu->visible = false;
        return true;
    }
    return endWhenInside;
}

// The main flow is a walk to a clicked point: the floor's click flow.
bool IsMouseWalkFlow(const Friend* flow) {
    const Scene* scene = Engine::S().curScene;
    if (!flow || !scene || !scene->MouseItem) return false;
    return flow->Name == scene->MouseItem->ID && IsFloor(flow->TargetItem);
}

}  // namespace

// Returns 1 when no main flow is left and 0 when the release must end. The answer is read from
// curFlowFriend after the stop, so a running flow that is not a mouse walk gives 0.
int Inventario::CancelCurrentMouseWalkIfPossible(bool floorClick) {
    EngineState& e = Engine::S();
    Friend* flow = e.curFlowFriend;
    if (IsMouseWalkFlow(flow)) {
        // A floor press on a point that cannot be walked on keeps the present walk. The release
        // point is in the root's coordinates and is turned into stage ones for the test.
        if (floorClick && FlowHooks::pointIsWalkable && Main::Root()) {
            const Point stage = Main::Root()->localToGlobal({e.ReleaseXMouse, e.ReleaseYMouse});
            if (!FlowHooks::pointIsWalkable(stage.x, stage.y)) {
                Main::Log("El punto no es caminable.... la caminata actual se mantendrá");
                return 0;
            }
        }
        bool walking = false, stoppable = false, unstoppable = false, busy = false, done = false;
        for (Task* t : flow->Tasks) {
            if (t->Type == "EVENT") continue;
            const bool decideOrDummy = t->Type == "DECIDE" || t->Type == "DUMMY";
            if (t->Type == "WALK" && t->State != 0 && t->State != 3) {
                walking = true;
                if (t->CanStopState == 2) (t->CanStop() ? stoppable : unstoppable) = true;
            }
            if (decideOrDummy && t->State != 0 && t->State != 3) busy = true;
            if (!decideOrDummy && t->State == 3) done = true;
        }
        // One stoppable walk is enough. Otherwise no walk may have refused, no DECIDE or DUMMY may
        // be under way and no other task may be done. A walk whose CanStopState is not 2, with a
        // DECIDE under way, is thus kept.
        if (walking && (stoppable || (!unstoppable && !busy && !done))) {
            MovieCharacter* walker = FindMouseWalker();
            if (walker) {
                Engine::RemoveWalkingCharacter(walker, "inventario.processrelease");
                walker->swWalking = false;
                // The link is cut before Finish, so code run by it does not find the ending task
                // through the walker.
                Task* own = walker->WalkTask;
                walker->WalkTask = nullptr;
                if (own) own->Finish(true);
            }
            // Only this flow ends: no other character stops, a new walk takes this one's place.
            FlowScheduler::StopAllTasks(flow, true);
            // The character is put at rest after the tasks have stopped: the walk mode is kept in
            // upper case for the standing pose, and the costume parts are refreshed once that pose
            // is set.
            if (walker) {
                walker->WalkTask = nullptr;
                walker->curWalking = -1;
                walker->LastWalkMode = ToUpper(walker->curWalkMode);
                if (Scene* scene = e.curScene) StandCharacter(*scene, walker->LastWalkMode, walker->CurItem);
                walker->RefreshDisfraces();
            }
        }
    }
    return e.curFlowFriend ? 0 : 1;
}

int Inventario::ProcessRelease(Item* source, Item* target, Friend* flow, bool byClick) {
    EngineState& e = Engine::S();
    InventarioState& s = S();
    // The click that follows a drag is swallowed once: the flag is cleared, so the next click goes
    // through.
    if (byClick && e.swDrag) {
        e.swDrag = false;
        Main::Log("Sale porque el release viene de un drag");
        return 0;
    }
    e.swDrag = false;
    if (!target) {
        SetSystemPointer(true);
        return 0;
    }
    if (IsFloor(target) && e.WalkBlocked) return 0;
    if (e.curFlowFriend) {
        if (CloseMenuOutsidePointer("mcMenuScene", e.MenuSceneTask, true)) return 0;
        if (CloseMenuOutsidePointer("mcMenuInv", e.MenuInvTask, false)) return 0;
        const bool floorClick = target->Tipo == "T" && source && source->Tipo == "M";
        if (CancelCurrentMouseWalkIfPossible(floorClick) == 0) return 0;
    }
    if (!byClick && !CanDropOn(target)) return 0;
    // Recorded once the tests above have passed; SelectLastItemDragged picks up the source from
    // here.
    s.LastItemDragged = source;
    s.LastItemTargeted = target;
    // The items are set before the tasks start, and IsMouseWalkFlow later reads TargetItem to
    // recognise a floor walk. Without a flow, InitTasks still gets the target.
    if (flow) {
        flow->DragItem = source;
        flow->TargetItem = target;
    }
    FlowScheduler::InitTasks(flow, "", target);
    return 0;
}

}  // namespace wag
