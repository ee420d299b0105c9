// INVENTORY: puts an item into the inventory, takes it out or inserts it before another, and
// switches how the inventory bar shows.
#include <cmath>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/ClipUtil.h"
#include "world/Item.h"

namespace wag::kinds {

namespace {

// The task's stack count, or none when it has no usable number.
std::optional<int> TaskCount(Task& t) {
    // No count differs from a count of 0: with none, the sums in Add and Drop are skipped, while 0
    // makes Add lower a stack of 2 to 1 before it calls AddToInventory.
    if (t.InvMultipleCount.isUndefined()) return std::nullopt;
    const double n = Value(Engine::ResolveText(t.InvMultipleCount, &t).text()).toNumber();
    // The check must precede the cast, as turning NaN or infinity into an int is undefined. A
    // fraction is cut: 2.9 gives 2.
    if (!std::isfinite(n)) return std::nullopt;
    return static_cast<int>(n);
}

std::string GraphFrame(Item& item) {
    Clip* clip = item.Movie.get();
    Clip* graph = clip ? clip->getChildByName("mcGraph") : nullptr;
    if (!graph) return item.curGraphFrame;
    const std::string label = graph->currentFrameLabel();
    // An unlabelled frame is kept by number, so frame 3 gives the text 3.
    return label.empty() ? std::to_string(graph->currentFrame()) : label;
}

// Shows the bar for the change and hides it again afterwards when it was hidden.
class ShownWhileChanging {
public:
    // Lives for the length of Add, Drop or Replace. The destructor hides the bar on any way out,
    // and a bar that was visible is left alone.
    ShownWhileChanging() : wasVisible_(KindServices::S().InventoryVisible()) {
        if (!wasVisible_) KindServices::S().SetInventoryVisible(true);
    }
    ~ShownWhileChanging() {
        if (!wasVisible_) KindServices::S().SetInventoryVisible(false);
    }
    // A copy would hide the bar a second time, perhaps in the middle of a change.
    ShownWhileChanging(const ShownWhileChanging&) = delete;
    ShownWhileChanging& operator=(const ShownWhileChanging&) = delete;

private:
    bool wasVisible_;
};

void CountFamily(Item& item) {
    if (!item.FamilyName.empty()) KindServices::S().CountFamilyMember(item.FamilyName);
}

// Only the ITEM sub-type can set stop, for a missing item or clip. The others may return null and
// let PerformInventory go on, which VISIBLE, DISPLAY_OWNER and RESTORE rely on.
Item* ChosenItem(Task& t, bool& stop) {
    const std::string& sub = t.SubType;
    Friend* flow = t.TaskFriend;
    if (sub == "TARGET") return flow ? flow->TargetItem : nullptr;
    if (sub == "USED_ITEM") return flow ? flow->DragItem : nullptr;
    if (sub != "ITEM") return nullptr;
    Item* item = Engine::FindItem(t.ItemName, false, &t);
    if (!item) {
        Main::Log("ERROR  No se encontró el item: " + t.ItemName + " !!!!!");
        stop = true;
    } else if (!item->Movie) {
        Main::Log("FATAL ERROR No se encontró el movie del item : " + t.ItemName + " !!!!!!!!!");
        stop = true;
    }
    return item;
}

void Add(Task& t, Item& item) {
    ShownWhileChanging shown;
    // The frame is noted before AddToInventory runs; an item already held keeps the one noted
    // earlier.
    if (!item.InInventory) item.curGraphFrame = GraphFrame(item);
    // Holding 2 with a task count of 3 gives 2 + 3 - 1 = 4 before AddToInventory runs; the result
    // never falls below 0.
    if (item.InvMultiple)
        if (std::optional<int> n = TaskCount(t)) item.InvMultipleCount = std::max(0, item.InvMultipleCount + *n - 1);
    KindServices::S().AddToInventory(item, t.MoveItemToFront.value_or(false), t.Owner);
    CountFamily(item);
}

void Drop(Task& t, Item& item) {
    ShownWhileChanging shown;
    // After a reset a task count of 3 gives 0 - 3 + 1 = -2, which the floor raises to 1. Without
    // the reset, 5 held gives 3. Both are the values before DropFromInventory runs.
    if (item.InvMultiple && t.ResetCount) item.InvMultipleCount = 0;
    if (item.InvMultiple)
        if (std::optional<int> n = TaskCount(t)) item.InvMultipleCount = std::max(1, item.InvMultipleCount - *n + 1);
    KindServices::S().DropFromInventory(item);
}

void Replace(Task& t, Item& item) {
    ShownWhileChanging shown;
    if (!item.InInventory) item.curGraphFrame = GraphFrame(item);
    KindServices::S().InsertInInventory(item, t.ReplaceItemName);
    CountFamily(item);
}

// Walks the registered items of the family; nothing is defined to follow from it.
void RestoreFamily(Task& t) {
    const std::string family = ToUpper(t.val.toString());
    int members = 0;
    for (Item* item : Engine::S().Items)
        if (item->FamilyName == family) ++members;
    (void)members;
}

void PerformInventory(Task& t, bool) {
    bool stop = false;
    Item* item = ChosenItem(t, stop);
    if (stop) {
        t.Finish();
        return;
    }
    const std::string& action = t.InventoryAction;
    const std::string& sub = t.SubType;
    // The label is applied before the action because Add and Replace note the graph's frame for an
    // item not yet in the inventory.
    if (item && (action == "ADD" || action == "REPLACE") && !t.Label.empty())
        if (Clip* graph = item->Movie ? item->Movie->getChildByName("mcGraph") : nullptr) {
            StopAtLabelIfAny(*graph, Engine::ResolveText(t.Label, &t).text());
            ClipFieldsOf(*graph).Animating = false;
        }
    if (sub == "SELECT_LAST_DRAGGED") KindServices::S().SelectLastItemDragged();
    if (item) {
        if (action == "ADD")
            Add(t, *item);
        else if (action == "DROP")
            Drop(t, *item);
        else if (action == "REPLACE")
            Replace(t, *item);
    }
    // These sub-types come with no item, as ChosenItem returns null for them, so the item actions
    // above do not run.
    if (sub == "VISIBLE") {
        KindServices::S().SetInventoryVisible(t.val.toBool());
    } else if (sub == "DISPLAY_OWNER") {
        KindServices::S().SetDisplayOwner(t.val);
        KindServices::S().FillBoxes(0, 0);
    } else if (sub == "RESTORE") {
        RestoreFamily(t);
    }
    t.Finish();
}

}  // namespace

void InstallInventoryKinds() { TaskDispatch::Set("INVENTORY", {.start = PerformInventory}); }

}  // namespace wag::kinds
