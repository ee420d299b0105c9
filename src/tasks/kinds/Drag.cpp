// DRAG_ITEM: puts an item into the player's hand, as if picked up from the inventory.
#include "engine/Engine.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"

namespace wag::kinds {

namespace {

void PerformDragItem(Task& t, bool) {
    t.Finish();
    Engine::S().MouseBlocked = false;
    KindServices& k = KindServices::S();
    if (t.SubType == "TARGET" || t.SubType.empty()) {
        // A flow the inventory did not start has no drag clip: nothing to carry.
        if (Clip* drag = t.TaskFriend ? t.TaskFriend->DragMovie.get() : nullptr) k.StartDrag(*drag, true);
    } else if (t.SubType == "ITEM") {
        // An item outside the inventory has no box to drag from.
        Item* item = Engine::FindItem(t.ItemName, false, &t);
        if (item && item->BoxIndex)
            if (Clip* box = k.DragBoxOf(*item->BoxIndex)) k.StartDrag(*box, true);
    }
}

}  // namespace

void InstallDragKinds() { TaskDispatch::Set("DRAG_ITEM", {.start = PerformDragItem}); }

}  // namespace wag::kinds
