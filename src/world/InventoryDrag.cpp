// Picking an item up from its box, the permissions, the search for what the carried item is
// held over, the drop, and cancelling a drag.
#include <limits>

#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "platform/Stage.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "world/Hover.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// Moves an item from its box to whatever it is released on. A press goes through OnBoxMouseDown to
// StartDrag, FollowPointer then moves the clip in desktop play, and CheckDragHit records the
// target and its flow. ProcessDragRelease uses that pair to start the flow, or else picks up the
// item of the box under the release, while CancelDrag ends the drag without running a flow. The
// methods share Dragging, BoxDragged, ItemDragged, CurTargetItem and CurFriend, and the clip must
// be put back before BoxDragged is reset, because that index is how it is found.
Clip* At(const ClipRefs& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

Clip* RootChild(const char* name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

// Searches by identity. A clip that is not registered gives -1, which leads StartDrag to a null
// box and an early end.
int IndexOfDragBox(const Clip* dragBox) {
    const InventarioState& s = Inventario::S();
    for (size_t n = 0; n < s.DragBoxes.size(); ++n)
        if (s.DragBoxes[n].get() == dragBox) return static_cast<int>(n);
    return -1;
}

Clip* BorderOf(int box) {
    Clip* b = Inventario::Box(box);
    return b ? b->getChildByName("mcBorde") : nullptr;
}

// A flow of `flow`'s kind that may start from the inventory.
bool StartsInInventory(const Friend* f) { return f && f->StartInvTask && f->Enabled2; }

// The carried drag-box clip back over its show box, transparent.
void PutBack(int box) {
    InventarioState& s = Inventario::S();
    Clip* drag = At(s.DragBoxes, box);
    Clip* show = At(s.ShowBoxes, box);
    if (!drag) return;
    drag->alpha = 0;
    // In touch play StartDrag hides the drag box, so it has to be made visible again here; the
    // zero alpha keeps it unseen.
    drag->visible = true;
    if (show) {
        drag->x = show->x;
        drag->y = show->y;
    }
    s.Following = false;
}

// Runs the inventory-click flow of the item of a box.
void RunInventoryClick(Item& item, int box) {
    // Needs an item with an InventoryFriend; both callers test for it. The flow's clip and items
    // are set before InitTasks, so they are in place when it starts.
    Friend* flow = item.InventoryFriend;
    Clip* drag = At(Inventario::S().DragBoxes, box);
    flow->DragMovie = drag ? drag->ref() : ClipRef();
    flow->TargetItem = &item;
    flow->DragItem = item.Scene ? item.Scene->InventoryItem : nullptr;
    FlowScheduler::InitTasks(flow, "", &item);
}

// Where the carried item is: in touch play the pointer ("mcGlobalDrag" follows it), otherwise the
// drag zone of the carried clip.
struct DragPoint {
    Clip* clip = nullptr;  // null: the bare pointer position
    Point stage;
};

DragPoint CurrentDragPoint() {
    InventarioState& s = Inventario::S();
    DragPoint d;
    if (Engine::S().TouchMode) {
        d.stage = Hover::PointerOnStage();
        if (Clip* g = RootChild("mcGlobalDrag")) {
            // The pointer is in stage coordinates, while x and y count in the parent's space, so
            // the point is converted first.
            if (Clip* parent = g->parent()) {
                const Point local = parent->globalToLocal(d.stage);
                g->x = local.x;
                g->y = local.y;
            }
            d.clip = g;
        }
        return d;
    }
    Clip* carried = At(s.DragBoxMovies, s.BoxDragged);
    // In desktop play a carried clip without mcDrag leaves clip null, and HasDragPoint then rules
    // out a hit.
    d.clip = carried ? carried->getChildByName("mcDrag") : nullptr;
    if (d.clip) d.stage = d.clip->localToGlobal({0, 0});
    return d;
}

// Compares two zones when there is a clip, otherwise tests the bare pointer against the bounds of
// the zone.
bool Overlaps(const DragPoint& d, Clip& zone) {
    if (d.clip) return d.clip->hitTestObject(zone);
    return zone.getBounds(nullptr).contains(d.stage.x, d.stage.y);
}

// A null clip is a usable point in touch play alone, where the stage position is the pointer's.
bool HasDragPoint(const DragPoint& d) { return d.clip || Engine::S().TouchMode; }

// A dialogue that belongs to a free flow does not stop the drag search; one without a flow does.
bool MainDialogRunsForDrag() {
    const Task* t = Engine::S().DialogTask;
    return t && !(t->TaskFriend && t->TaskFriend->FreeFlow);
}

}  // namespace

bool Inventario::CanClickInInventory(const Item* item) {
    const EngineState& e = Engine::S();
    if (!item) return false;
    // While the inventory is blocked the list names the exceptions that may be used. This comes
    // first, so a listed item passes even when its own mouse is blocked.
    if (e.InventoryBlocked) return Engine::InList(e.DraggableItems, item->ID);
    if (item->MouseBlocked) {
        Main::Log("El item :" + item->ID + " tiene el mouse bloqueado... no hacemos caso al click en inventario");
        return false;
    }
    // When nothing is blocked the logic turns round: items are allowed unless they are on the
    // list.
    return !Engine::InList(e.NotDraggableItems, item->ID);
}

// Works like CanClickInInventory but for the target, with separate block flags and lists for the
// inventory and the scene. With SceneDragBlocked set, a scene item is accepted just when
// EnabledSceneDragItems names it.
bool Inventario::CanDropOn(const Item* target) {
    const EngineState& e = Engine::S();
    if (!target) return false;
    const bool inInventory = target->InInventory;
    if (inInventory ? e.InventoryDragBlocked : e.SceneDragBlocked)
        return Engine::InList(inInventory ? e.EnabledInventoryDragItems : e.EnabledSceneDragItems, target->ID);
    if (target->MouseBlocked) {
        Main::Log("El item :" + target->ID + " tiene el mouse bloqueado... no hacemos caso al drop en " +
                  (inInventory ? "inventario" : "escena"));
        return false;
    }
    return !Engine::InList(inInventory ? e.DisabledInventoryDragItems : e.DisabledSceneDragItems, target->ID);
}

// Unlike CanClickInInventory, this consults the list whether or not the inventory is blocked, so
// calling it at another time cancels the drag of an unlisted item.
void Inventario::CheckDraggable() {
    InventarioState& s = S();
    if (s.Dragging && s.ItemDragged && !Engine::InList(Engine::S().DraggableItems, s.ItemDragged->ID)) CancelDrag();
}

void Inventario::OnBoxMouseDown(int box, Event& ev) {
    EngineState& e = Engine::S();
    InventarioState& s = S();
    // A result of 0 means the press must go no further.
    if (CancelCurrentMouseWalkIfPossible(false) == 0) {
        Main::Log("Sale de CancelCurrentMouseWalkIfPossible");
        return;
    }
    if (s.Dragging) return;  // the root's press handler drops the carried item here
    // Keeps this press from also reaching the root's handler. It comes after the Dragging test,
    // because a press with an item in hand has to get there.
    ev.stopPropagation();
    if (Task* panel = e.PanelTask) {
        const bool skippable = !panel->SkipBlocked && (panel->Skippable || e.FastPanel ||
                                                       Main::RootSetting("FastTesting").toBool());
        Clip* popup = Hover::PopUp(false);
        Friend* flow = panel->TaskFriend;
        // The flow must have passed at least 3 frames; an earlier press on the box is ignored.
        const bool ranLongEnough = flow && flow->PassedFrames > 2;
        if (!(ranLongEnough && skippable && popup && popup->visible)) return;
        Main::Log("Se oculto el panel por click en FondoBox Press");
        ClosePopUp(false);
        e.curDelayTexto = e.curDelay + 1;
        // Cleared before Finish, so code that runs from it no longer finds a panel open.
        e.PanelTask = nullptr;
        panel->Finish();
        // Without SkipCancelArg the press just closes the panel. With it, the panel's flow is
        // ended too and the same press may go on to pick up the item.
        if (!panel->SkipCancelArg) return;
        FlowScheduler::FinishFlow(flow);
    }
    // Tested after the panel step, so a press that has ended the panel's flow can continue once no
    // flow is current.
    if (e.curFlowFriend) return;
    if (Clip* b = Box(box)) s.LastBoxPressed = b->getChildByName("mcFondo");
    StartDrag(At(s.DragBoxes, box), false);
}

// A press (byClick false) respects the mouse blocks and may run the item's click flow instead of
// picking it up. With byClick true both are skipped and, in desktop play, the clip is centred on
// the pointer.
void Inventario::StartDrag(Clip* dragBox, bool byClick) {
    EngineState& e = Engine::S();
    InventarioState& s = S();
    const int box = IndexOfDragBox(dragBox);
    InventoryBoxFields* f = BoxFields(box);
    Item* item = f ? f->BoxItem : nullptr;
    if (!item) return;
    if (e.InventoryBlocked && e.DraggableItems.empty()) return;
    if (!CanClickInInventory(item) || s.Dragging) return;
    if (!byClick && (e.MouseBlocked || e.MouseDisabled)) return;
    if (!byClick && item->InventoryFriend) {
        RunInventoryClick(*item, box);
        return;
    }
    // Raise the box above every other box.
    if (Clip* b = Box(box); b && b->parent()) {
        Clip* parent = b->parent();
        // Indexes are read again for each box because a swap changes them. After a swap the other
        // box lies below this one, so one pass is enough: from b, X, Y the order becomes X, b, Y
        // and then X, Y, b.
        for (int n = 0; n < s.nBoxes; ++n) {
            Clip* other = Box(n);
            if (other && other != b && other->parent() == parent &&
                parent->getChildIndex(other) >= parent->getChildIndex(b))
                parent->swapChildren(b, other);
        }
    }
    const Point pointer = Hover::PointerOnStage();
    if (!e.TouchMode) {
        s.Following = true;
        if (Clip* parent = dragBox->parent()) {
            const Point local = parent->globalToLocal(pointer);
            // The distance from pointer to clip is kept so the clip does not jump. With the clip
            // at 100 and the pointer at 130 the offset is -30, and a pointer at 180 later puts the
            // clip at 150.
            s.DragOffsetX = dragBox->x - local.x;
            s.DragOffsetY = dragBox->y - local.y;
        }
    } else {
        // In touch play the item does not travel with the pointer: the box's border marks it as
        // held and the drag clip is hidden.
        if (Clip* border = BorderOf(box)) border->visible = true;
        dragBox->visible = false;
        if (s.nBoxesVisible < 13 && s.ConMsgInvBorde < 20) ++s.ConMsgInvBorde;
    }
    if (e.LastPopUpSource == "INV") HidePopUp("PRESS_BOX");
    if (!e.TouchMode) SetSystemPointer(false);
    if (byClick && !e.TouchMode) {
        if (Clip* parent = dragBox->parent()) {
            const Rect r = dragBox->getBounds(parent);
            const Point local = parent->globalToLocal(pointer);
            // Moves the centre of the drawn bounds onto the pointer: bounds from 100 with width 40
            // have their centre at 120, so a pointer at 200 shifts the clip by 80. The offsets are
            // then taken again from the new place.
            dragBox->x += local.x - (r.x + r.width / 2);
            dragBox->y += local.y - (r.y + r.height / 2);
            s.DragOffsetX = dragBox->x - local.x;
            s.DragOffsetY = dragBox->y - local.y;
        }
    } else {
        // Lifts the clip a little. The offset changes by the same amount, or the next
        // FollowPointer would undo the lift.
        dragBox->y -= 10;
        s.DragOffsetY -= 10;
    }
    dragBox->alpha = 0.7;
    // Set near the end, so the popup and pointer calls above still run with no drag in progress.
    s.Dragging = true;
    s.BoxDragged = box;
    s.ItemDragged = item;
    if (e.TouchMode) ShowBoxLabel();
}

// Does nothing in touch play, where StartDrag leaves Following off.
void Inventario::FollowPointer(double stageX, double stageY) {
    InventarioState& s = S();
    if (!s.Following || !s.Dragging) return;
    Clip* drag = At(s.DragBoxes, s.BoxDragged);
    Clip* parent = drag ? drag->parent() : nullptr;
    if (!parent) return;
    const Point local = parent->globalToLocal({stageX, stageY});
    drag->x = local.x + s.DragOffsetX;
    drag->y = local.y + s.DragOffsetY;
}

void Inventario::CheckDragHit() {
    EngineState& e = Engine::S();
    InventarioState& s = S();
    // Cleared before the early return, so a search that cannot run leaves no old target for the
    // release to use.
    s.CurTargetItem = nullptr;
    s.BoxHit = -1;
    if (MainDialogRunsForDrag() || !s.Dragging || !s.ItemDragged) return;
    Item* carried = s.ItemDragged;
    const DragPoint d = CurrentDragPoint();

    struct Candidate {
        Item* item;
        Friend* flow;
    };
    // Direct links go in before the items with an "ANY" flow. The order counts: on equal distance
    // the earlier scene item stays, and the first inventory item hit ends the search.
    std::vector<Candidate> candidates;
    for (const FriendLink& link : carried->FriendLinks) candidates.push_back({link.TargetItem, link.LinkedFlow});
    for (Item* item : e.Items)
        if (item->HasAnyFriend) candidates.push_back({item, FlowScheduler::FindFriend(item, "ANY")});

    // Boxes first: another box's item under the carried one.
    for (int n = 0; n < s.nBoxesVisible; ++n) {
        InventoryBoxFields* f = BoxFields(n);
        Item* other = f ? f->BoxItem : nullptr;
        if (!other || other == carried) continue;
        Clip* shown = At(s.ShowBoxMovies, n);
        Clip* zone = shown ? shown->getChildByName("mcDrag") : nullptr;
        if (!zone || !HasDragPoint(d) || !Overlaps(d, *zone)) continue;
        // Kept even when no flow fits, because the release uses it to pick up this box's item
        // instead.
        s.BoxHit = n;
        // A direct link from the carried item takes precedence; the candidate search below handles
        // it, and the reverse flow is tried just without one.
        bool linked = false;
        for (const FriendLink& link : carried->FriendLinks)
            if (link.TargetItem == other) linked = true;
        if (!linked) {
            for (Friend* own : carried->Friends) {
                if ((own->Name == other->ID || own->Name == "ANY") && StartsInInventory(own)) {
                    // The carried item becomes the target of its own flow for the box's item.
                    s.CurTargetItem = carried;
                    s.CurFriend = own;
                    // The roles swap, but BoxDragged still names the box whose clip is being
                    // carried, so the release puts the right clip back.
                    s.ItemDragged = other;
                    return;
                }
            }
        }
        // The first other box that overlaps decides; later ones are not looked at.
        break;
    }

    Candidate sceneHit{nullptr, nullptr}, inventoryHit{nullptr, nullptr};
    double best = std::numeric_limits<double>::infinity();
    for (const Candidate& c : candidates) {
        Item* item = c.item;
        if (!item) continue;
        Clip* clip = item->Movie.get();
        if (item->InInventory) {
            Clip* boxClip = item->InvMovie.get();
            Clip* zone = boxClip ? boxClip->getChildByName("mcDrag") : nullptr;
            if (zone && HasDragPoint(d) && Overlaps(d, *zone)) {
                inventoryHit = c;
                // Ends the whole search, so a scene item can still win below if it came earlier in
                // the candidates.
                break;
            }
            continue;
        }
        if (!clip) {
            Main::Log("FATAL ERROR El item :" + item->ID + " amigo de " + carried->ID + "  no tiene asociado un movie");
            continue;
        }
        Clip* sceneClip = clip->parent();
        // Items of type "T" and those hidden themselves or through their parent cannot be targets.
        if (item->Tipo == "T" || !clip->visible || (sceneClip && !sceneClip->visible)) continue;
        Clip* zone = clip->getChildByName("mcDrag");
        if (!zone || !HasDragPoint(d) || !Overlaps(d, *zone)) continue;
        const Point o = zone->localToGlobal({0, 0});
        // The squared distance is enough to compare: offsets of 3 and 4 give 25, and the order is
        // the same as with the root taken.
        const double dist = (o.x - d.stage.x) * (o.x - d.stage.x) + (o.y - d.stage.y) * (o.y - d.stage.y);
        if (dist < best) {
            best = dist;
            sceneHit = c;
        }
    }
    const Candidate hit = sceneHit.item ? sceneHit : inventoryHit;
    if (hit.item) {
        s.CurTargetItem = hit.item;
        s.CurFriend = hit.flow;
        ShowItemLabel(carried, hit.item, hit.flow, true);
        return;
    }
    // Closes just the label of an item used on a target, so popups from other sources stay open.
    if (e.LastPopUpSource == "USED_ITEM") HidePopUp("USED_ITEM");
    s.CurTargetItem = nullptr;
    s.CurFriend = nullptr;
    ShowBoxLabel();
}

// Looks for an item under the carried one without asking for a flow, and leaves CurTargetItem as
// it was when nothing overlaps.
void Inventario::FindSceneDropTarget() {
    EngineState& e = Engine::S();
    InventarioState& s = S();
    Clip* carried = At(s.DragBoxMovies, s.BoxDragged);
    Clip* carriedZone = carried ? carried->getChildByName("mcDrag") : nullptr;
    if (!carriedZone) return;
    Scene* scene = e.curScene;
    Item* best = nullptr;
    int bestDepth = -1;
    if (scene) {
        for (Item* item : scene->Items) {
            Clip* c = item->Movie.get();
            // The walk range and the current character are left out, since they would otherwise
            // count as things the item was dropped on.
            if (!c || !c->visible || c->name == "mcWalkRange" || item == scene->CurCharacterItem) continue;
            Clip* zone = c->getChildByName("mcDrag");
            if (!zone || !carriedZone->hitTestObject(*zone)) continue;
            const int depth = c->parent() ? c->parent()->getChildIndex(c) : 0;
            // Among overlapping items the highest child index wins, that is, the one drawn in
            // front when they share a parent. Starting from -1 lets an item at index 0 qualify.
            if (depth > bestDepth) {
                best = item;
                bestDepth = depth;
            }
        }
    }
    // Inventory items are tried when no scene item was found, and the first overlap is taken.
    if (!best) {
        for (Item* item : s.Items) {
            if (!item->InInventory) continue;
            Clip* boxClip = item->InvMovie.get();
            Clip* zone = boxClip ? boxClip->getChildByName("mcDrag") : nullptr;
            if (zone && carriedZone->hitTestObject(*zone)) {
                best = item;
                break;
            }
        }
    }
    if (best) s.CurTargetItem = best;
}

void Inventario::ProcessDragRelease() {
    EngineState& e = Engine::S();
    InventarioState& s = S();
    s.AnulaBoxOnPress = false;
    // With nothing carried, the release serves to close an open scene or inventory menu when the
    // pointer is outside its drawn shape.
    if (!s.Dragging) {
        s.AuxRelease = false;
        e.swDrag = false;
        const Point p = Hover::PointerOnStage();
        for (const char* name : {"mcMenuScene", "mcMenuInv"}) {
            Clip* menu = RootChild(name);
            Task* task = std::string(name) == "mcMenuScene" ? e.MenuSceneTask : e.MenuInvTask;
            if (menu && menu->visible && task && !menu->hitTestPoint(p.x, p.y, true)) {
                task->Finish();
                menu->visible = false;
            }
        }
        return;
    }
    // In touch play the target is worked out at the point of release.
    if (e.TouchMode) CheckDragHit();
    HidePopUp();
    s.AuxRelease = true;
    // In state mode every drop is a try for the repeat tracker: one over something without a
    // flow for it runs the room's handler of such drops and counts as failed.
    if (e.StateMode) {
        // A target without a flow is reported to the tracker with true, one already found by
        // CheckDragHit with false.
        if (!s.CurTargetItem) {
            FindSceneDropTarget();
            if (s.CurTargetItem) {
                e.Repeats.Process(s.ItemDragged, s.CurTargetItem, true);
                // Standing in as the flow, this handle lets the ordinary release step below run
                // the room's handler.
                s.CurFriend = e.NoFriendHandle;
                if (e.NoFriendHandle) e.NoFriendHandle->TargetItem = s.CurTargetItem;
            }
        } else {
            e.Repeats.Process(s.ItemDragged, s.CurTargetItem, false);
        }
    }
    if (!e.TouchMode) {
        s.Following = false;
    } else {
        if (Clip* border = BorderOf(s.BoxDragged)) border->visible = false;
        if (Clip* hint = RootChild("mcMsgInvBorde")) hint->visible = false;
    }
    const int box = s.BoxDragged;
    // Has to run before BoxDragged becomes -1, or the clip would stay where it was released.
    PutBack(box);
    s.ItemRolled = nullptr;
    e.SobreItem = false;
    SetSystemPointer(true);
    s.swAuxDrag = true;
    // Turned off before ProcessRelease, so a flow started there does not find a drag still active.
    s.Dragging = false;
    e.swDrag = false;
    if (!s.CurTargetItem) s.AnulaBoxOnPress = true;

    bool reselected = false;
    // Both are needed: a target without a flow goes to the other branch, as a drop on nothing
    // does.
    if (s.CurTargetItem && s.CurFriend) {
        ProcessRelease(s.ItemDragged, s.CurTargetItem, s.CurFriend, false);
        s.BoxDragged = -1;
    } else {
        s.BoxDragged = -1;
        InventoryBoxFields* hitBox = BoxFields(s.BoxHit);
        Item* other = hitBox ? hitBox->BoxItem : nullptr;
        // Released over another box with no flow between the two items, so that box's item takes
        // over: its click flow runs, or it becomes the selected one.
        if (s.BoxHit != -1 && other && CanClickInInventory(other)) {
            if (other->InventoryFriend) {
                RunInventoryClick(*other, s.BoxHit);
                s.ItemDragged = nullptr;
                s.BoxHit = -1;
                s.CurTargetItem = nullptr;
                s.CurFriend = nullptr;
                // Leaves early, which is why this branch clears the drag fields itself.
                return;
            }
            s.BoxDragged = s.BoxHit;
            s.ItemDragged = other;
            // The new item is selected without StartDrag: its border is lit and Dragging is on,
            // but Following stays off, so its clip remains in the box.
            s.Dragging = true;
            if (Clip* border = BorderOf(s.BoxHit)) border->visible = true;
            if (Clip* carried = At(s.DragBoxMovies, s.BoxHit))
                Hover::ShowPopUp(other->InfoText(), carried->getChildByName("mcFondo"), "INV", "A");
            reselected = true;
        }
        s.BoxHit = -1;
    }
    // A newly selected item must survive this clean-up; otherwise nothing is held any more.
    if (!reselected) s.ItemDragged = nullptr;
    s.CurTargetItem = nullptr;
    s.CurFriend = nullptr;
}

// Undoes what StartDrag set up, for both kinds of play, and starts no flow. Without a drag it
// returns at once, so SetVisible can call it freely.
void Inventario::CancelDrag() {
    EngineState& e = Engine::S();
    InventarioState& s = S();
    if (!s.Dragging) return;
    Main::Log("BoxDragged=" + std::to_string(s.BoxDragged));
    s.AnulaBoxOnPress = false;
    s.AuxRelease = false;
    HidePopUp();
    s.Following = false;
    if (Clip* border = BorderOf(s.BoxDragged)) border->visible = false;
    if (Clip* hint = RootChild("mcMsgInvBorde")) hint->visible = false;
    // Needs the index that the next line resets.
    PutBack(s.BoxDragged);
    s.BoxDragged = -1;
    s.ItemRolled = nullptr;
    e.SobreItem = false;
    SetSystemPointer(true);
    s.swAuxDrag = true;
    s.Dragging = false;
    // Reads the target before it is cleared below; the other way round the flag would be set on
    // each cancel.
    if (!s.CurTargetItem) s.AnulaBoxOnPress = true;
    s.CurTargetItem = nullptr;
    s.CurFriend = nullptr;
    s.ItemDragged = nullptr;
}

// Without a root or stage the call has no effect. While the pointer is hidden, the carried clip
// shows where it is.
void SetSystemPointer(bool shown) {
    Clip* root = Main::Root();
    if (Stage* stage = root ? root->stage() : nullptr) stage->cursor = shown ? Cursor::Arrow : Cursor::Hidden;
}

}  // namespace wag
