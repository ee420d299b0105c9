// Kinds that shape the flow graph: join points, story flags, delay flows, free flows, jumps,
// item restrictions, commands and the launcher of children.
#include "engine/Engine.h"
#include "shell/Main.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/Kinds.h"
#include "world/Item.h"

namespace wag::kinds {

namespace {

// Runs the task kinds that start, stop, queue or redirect flows, plus a few engine commands. Those
// that launch a flow find a Friend by item and name, copy TargetItem and DragItem from the calling
// flow so that the new flow's tasks act on the same items, and then start or queue it.
// PerformDelay is shared with the watchers and can leave its launch in the engine's FriendToLunch.
// InstallFlowControlKinds ties each handler to its task type.
const std::string kBang22(22, '!');
// The inverted mark takes more than one byte in UTF-8, so the string is built by appending; the
// fill constructor repeats a single char.
const std::string kInverted18 = [] {
    std::string s;
    for (int i = 0; i < 18; ++i) s += "¡";
    return s;
}();

void PerformDummy(Task& t, bool) { t.Finish(); }

void PerformAction(Task& t, bool) {
    const std::string names = Engine::ResolveText(t.ActionNames, &t).text();
    if (t.SubType == "ADD")
        Engine::AddActions(names);
    else if (t.SubType == "DROP")
        Engine::RemoveActions(names);
    t.Finish();
}

// The end of an ACTION changes what the costume parts show.
bool ActionEnds(Task& t) {
    FlowHooks::RefreshDisguises();
    if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
    return false;
}

void StartDelay(Task& t, bool) { PerformDelay(t); }

// A missing item or flow stops the engine here, while PerformDelay logs the same mistake and goes
// on.
void PerformFreeFlow(Task& t, bool) {
    Item* item = Engine::FindItem(t.ItemName, false, &t);
    if (!item) {
        Main::Log(kInverted18 + "FATAL ERROR!!!!!!! .... el item : " + t.ItemName + " no está definido");
        t.Finish();
        Engine::StopEngine();
        return;
    }
    Friend* flow = FlowScheduler::FindFriend(item, t.FriendToLunch);
    if (!flow) {
        Main::Log(kInverted18 + "FATAL ERROR!!!!!!! .... el nombre del flujo : " + t.FriendToLunch + " no está definido");
        Main::Log(kInverted18 + "REVISAR!!!!!!! .... el nombre del flujo : " + t.FriendToLunch + " no está definido");
        t.Finish();
        Engine::StopEngine();
        return;
    }
    if (t.SubType == "START") {
        if (t.TaskFriend) {
            flow->TargetItem = t.TaskFriend->TargetItem;
            flow->DragItem = t.TaskFriend->DragItem;
        }
        FlowScheduler::InitTasks(flow, "", nullptr, true);
    } else if (t.SubType == "END") {
        // A flow that is not running freely is left alone, so a second END does nothing more than
        // finish its task.
        if (FlowScheduler::IsFreeFlowRunning(flow)) FlowScheduler::FinishFlow(flow, true);
    }
    t.Finish();
}

void PerformFinishMainFlow(Task& t, bool) {
    t.Finish();
    // Without a current flow there is nothing to stop, and a drag is cancelled instead.
    if (Engine::S().curFlowFriend)
        FlowScheduler::StopAllTasks(Engine::S().curFlowFriend);
    else
        FlowHooks::CancelDrag();
}

void PerformJump(Task& t, bool) {
    t.ItemName2 = FlowScheduler::ToUpper(t.ItemName2);
    t.JumpFriendName = FlowScheduler::ToUpper(t.JumpFriendName);
    Item* item = Engine::FindItem(t.ItemName2, false, &t);
    Friend* target = item ? FlowScheduler::FindFriend(item, t.JumpFriendName) : nullptr;
    // The target and the own flow are read before Finish and FinishFlow. The own flow ends even
    // when the target was not found; the jump then goes nowhere.
    Friend* own = t.TaskFriend;
    t.Finish();
    FlowScheduler::FinishFlow(own);
    // Every flow is ready to be jumped into: nothing in a flow can refuse a jump.
    if (!target) return;
    if (own) {
        target->DragItem = own->DragItem;
        target->TargetItem = own->TargetItem;
    }
    FlowScheduler::InitTasks(target, t.JumpTaskName);
}

void PerformItemRestriction(Task& t, bool) {
    // The engine keeps the address of this task, not a copy, so the Task must stay alive until an
    // END clears it. ADD and DROP change the exceptions and leave the restriction itself as it is.
    if (t.SubType == "START")
        Engine::S().ExclusiveTask = &t;
    else if (t.SubType == "END")
        Engine::S().ExclusiveTask = nullptr;
    else if (t.SubType == "ADD")
        FlowScheduler::AddRestrictionException(t.val.toString());
    else if (t.SubType == "DROP")
        FlowScheduler::RemoveRestrictionException(t.val.toString());
    t.Finish();
}

void PerformCommand(Task& t, bool) {
    const std::string& sub = t.SubType;
    // This spelling, without the underscore, stops the engine and leaves the task unfinished;
    // SWAP_DEPTHS is handled further down.
    if (sub == "SWAPDEPTHS") {
        Main::Log("FATAL ERROR!!!! : ESTA TAREA SE DESCONTINUO A FAVOR DE : SUBTYPE:ORDER_DEPTHS ... POR FAVOR CAMBIAR");
        Engine::StopEngine();
        return;
    }
    if (sub == "CALL") {
        if (!ScriptFunctions::Call(t.FunctionName))
            Main::Log("FATAL ERROR: No se pudo encontrar la funcion:" + t.FunctionName);
    } else if (sub == "STOPALLSOUNDS") {
        FlowHooks::StopAllSounds();
    } else if (sub == "SWAP_DEPTHS" || sub == "ORDER_DEPTHS") {
        Clip* sceneClip = Engine::S().curScene ? Engine::S().curScene->Movie.get() : nullptr;
        Clip* a = sceneClip ? sceneClip->getChildByName(t.DepthMovie1) : nullptr;
        Clip* b = sceneClip ? sceneClip->getChildByName(t.DepthMovie2) : nullptr;
        if (a && b) {
            // ORDER_DEPTHS puts DepthMovie1 at the higher index: 2 and 5 become 5 and 2, and a
            // second run changes nothing. SWAP_DEPTHS exchanges them each time.
            bool swap = sub == "SWAP_DEPTHS" || sceneClip->getChildIndex(a) < sceneClip->getChildIndex(b);
            if (swap) sceneClip->swapChildren(a, b);
        }
    } else if (sub == "SHOWMAP" || sub == "SHOWSKIP" || sub == "HIDESKIP") {
        FlowHooks::Command(sub);
        // The version text gives way to the skip-intro control while it shows.
        if (sub != "SHOWMAP")
            if (Clip* version = Main::Root() ? Main::Root()->getChildByName("txtVersion") : nullptr)
                version->visible = sub == "HIDESKIP";
    }
    t.Finish();
}

// Finishes first, then starts every task of the flow that names it as a parent or finish
// parent, whatever the state of their other parents.
void PerformLuncher(Task& t, bool) {
    t.Finish();
    if (!t.TaskFriend) return;
    // A copy of the list, so a launch that changes the flow's Tasks cannot upset the loop.
    const std::vector<Task*> tasks = t.TaskFriend->Tasks;
    for (Task* child : tasks) {
        // One flag for both lists, so a child that names this task in each is launched once.
        bool named = false;
        for (const std::string& n : child->ParentNames) named = named || n == t.ID;
        for (const std::string& n : child->FinishParentNames) named = named || n == t.ID;
        if (named) t.LaunchTask(child->ID);
    }
}

}  // namespace

// Shared by the DELAY kind and by the firing of a watcher. A flow that runs free starts at once;
// otherwise it is queued in FriendToLunch, which holds one flow, so a later call replaces an
// earlier launch.
void PerformDelay(Task& t) {
    if (t.Type == "EVENT") Engine::S().LastCheckEventDelayFrame = Engine::S().NewVersion;
    const std::string itemName = Engine::ResolveText(t.ItemName, &t).text();
    const std::string flowName = Engine::ResolveText(t.FriendToLunch, &t).text();
    Item* item = Engine::FindItem(itemName, false, &t);
    Friend* flow = item ? FlowScheduler::FindFriend(item, flowName) : nullptr;
    if (item && flow) {
        Friend* own = t.TaskFriend;
        if (!t.DelayRunsFree) {
            Engine::S().FriendToLunch = flow;
            // The items are handed on only when the current flow has a TargetItem; otherwise the
            // queued flow keeps the ones it had.
            if (own && Engine::S().curFlowFriend && Engine::S().curFlowFriend->TargetItem) {
                flow->TargetItem = own->TargetItem;
                flow->DragItem = own->DragItem;
            }
        } else {
            if (own) {
                flow->TargetItem = own->TargetItem;
                flow->DragItem = own->DragItem;
            }
            FlowScheduler::InitTasks(flow, "", nullptr, true);
        }
    } else if (item) {
        Main::Log("FATAL ERROR .....No se encontró el Flujo: " + flowName + " para el item: " + itemName + kBang22);
    } else {
        Main::Log("FATAL ERROR .....No se encontró el item: " + itemName + kBang22);
    }
    // The frame count restarts even after a failed lookup. A task with no DelayFrames gets 0.
    Engine::S().curFramesDelay = 0;
    Engine::S().TotalFramesDelay = t.DelayFrames.value_or(0);
    t.Finish();
}

void InstallFlowControlKinds() {
    TaskDispatch::Set("DUMMY", {.start = PerformDummy});
    TaskDispatch::Set("ACTION", {.start = PerformAction, .beforeEnd = ActionEnds});
    TaskDispatch::Set("DELAY", {.start = StartDelay});
    TaskDispatch::Set("FREE_FLOW", {.start = PerformFreeFlow});
    TaskDispatch::Set("FINISH_MAIN_FLOW", {.start = PerformFinishMainFlow});
    TaskDispatch::Set("JUMP", {.start = PerformJump});
    TaskDispatch::Set("ITEM_RESTRICTION", {.start = PerformItemRestriction});
    TaskDispatch::Set("FUNCTION", {.start = PerformCommand});
    TaskDispatch::Set("LUNCHER", {.start = PerformLuncher});
}

}  // namespace wag::kinds
