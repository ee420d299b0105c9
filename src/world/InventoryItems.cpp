// The inventory's list: adding (stacks up to 99, re-adding used items), dropping, inserting,
// reordering, purging, ownership and the touch-style selection.
#include <algorithm>

#include "engine/Engine.h"
#include "shell/Main.h"
#include "world/ClipUtil.h"
#include "world/Hover.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// Entries match by ID, not by address. The result is a position in the list, not a box number; -1
// means not listed. The list must hold no null entry.
int ListIndexOf(const InventarioState& s, const std::string& id) {
    for (size_t k = 0; k < s.Items.size(); ++k)
        if (s.Items[k]->ID == id) return static_cast<int>(k);
    return -1;
}

void HideSceneClipAndReleaseBase(Item& item) {
    if (Clip* c = item.Movie.get()) c->visible = false;
    if (Inventario::releaseBase) Inventario::releaseBase(item);
}

}  // namespace

// Needs a clip with an 'Inventory' label; otherwise the item is logged and not added. From there
// it is already carried, joins its stack, takes up its old used entry again or becomes a new
// entry. That last path redraws the boxes whatever refill says.
void Inventario::AddItem(Item* item, bool toFront, const std::string& owner, bool refill) {
    if (!item) return;
    InventarioState& s = S();
    Clip* clip = item->Movie.get();
    if (!clip || !HasLabel(*clip, "Inventory")) {
        Main::Log("FATAL ERROR: El movie:" + (clip ? clip->name : std::string()) + "no tiene el frame 'Inventory'");
        return;
    }
    const bool listed = ListIndexOf(s, item->ID) != -1;
    // Runs before the early returns, so a single item already carried can still change place. A
    // stack already carried keeps its position.
    if (!(item->InvMultiple && item->InInventory) && toFront && listed) MoveItemToFront(item);

    if (!item->InvMultiple && item->InInventory && !item->Used) {
        if (refill) FillBoxes(0, 0);
        return;
    }
    if (item->InvMultiple) {
        // The count stops at the maximum: at 99 a further unit leaves it at 99. A stack already
        // carried returns below before the owner is set, so its owner stays.
        item->InvMultipleCount = std::min(item->InvMultipleCount + 1, MAX_MULTIPLE_COUNT);
        if (item->InInventory) {
            if (refill) FillBoxes(0, 0);
            return;
        }
    }
    if (!owner.empty())
        item->Owner = owner;
    else if (const Scene* scene = Engine::S().curScene; scene && scene->Personaje)
        item->Owner = scene->Personaje->name;

    // A used item is still in the list, so its entry is revived; inserting it again would list the
    // ID twice.
    if (item->Used && listed) {
        item->InInventory = true;
        item->Used = false;
        HideSceneClipAndReleaseBase(*item);
        if (refill) FillBoxes(0, 0);
        return;
    }
    s.Items.insert(s.Items.begin(), item);
    s.nItems = static_cast<int>(s.Items.size());
    item->InInventory = true;
    item->Used = false;
    HideSceneClipAndReleaseBase(*item);
    FillBoxes(0, 0);
}

// An unlisted item is inserted too. With A, B, C, moving C gives k = 2 and the order C, A, B.
// Redrawing the boxes is left to the caller.
void Inventario::MoveItemToFront(Item* item) {
    InventarioState& s = S();
    const int k = ListIndexOf(s, item->ID);
    if (k > 0) s.Items.erase(s.Items.begin() + k);
    if (k != 0) s.Items.insert(s.Items.begin(), item);
    s.nItems = static_cast<int>(s.Items.size());
}

// A used-up item is marked but stays in the list; PurgeUsedItem takes the entry out.
void Inventario::DropItem(Item* item, bool refill) {
    if (!item) return;
    if (!item->InInventory) {
        Main::Log("WARNING!!!!!! DROP TIEM : El item " + item->ID + " no esta en el Inventario");
        return;
    }
    if (item->Used && !item->InvMultiple) {
        Main::Log("WARNING!!!!!! El item esta en el Inventario pero ya se utilizo");
        return;
    }
    if (item->Used && item->InvMultiple && item->InvMultipleCount == 0) {
        Main::Log("WARNING!!!!!! El item (multiple) esta en el Inventario pero ya se agoto el stock");
        return;
    }
    // An item that no box shows (beyond the boxes, or hidden by the owner filter) is counted down
    // the same way: marking the whole stack used would lose the units still carried.
    if (item->InvMultiple) item->InvMultipleCount = std::max(0, item->InvMultipleCount - 1);
    // A stack of 3 goes to 2 and stays carried; a stack of 1 goes to 0 and leaves, as a single
    // item does at once.
    if (!item->InvMultiple || item->InvMultipleCount == 0) {
        item->Used = true;
        item->InInventory = false;
    }
    if (refill && FindBox(item) != -1) FillBoxes(0, 0);
}

int Inventario::FindBox(const Item* item) {
    if (!item) return -1;
    for (int n = 0; n < S().nBoxes; ++n)
        if (InventoryBoxFields* f = BoxFields(n); f && f->BoxItem && f->BoxItem->ID == item->ID) return n;
    return -1;
}

// Without a carried item to stand before, this is a plain add. Otherwise item must not be null,
// and its owner and stack count stay as they are.
void Inventario::InsertItemAt(Item* item, const std::string& beforeId) {
    InventarioState& s = S();
    const int k = ListIndexOf(s, beforeId);
    if (k == -1 || !s.Items[static_cast<size_t>(k)]->InInventory) {
        AddItem(item);
        return;
    }
    // Read before the list changes, while k still points at the named item.
    const int box = FindBox(s.Items[static_cast<size_t>(k)]);
    // The list holds an item once: an entry it still has (a used item stays listed until purged)
    // makes way, as adding takes up the old entry, and the item is no longer used.
    const int previous = ListIndexOf(s, item->ID);
    // With A, B, C, D, putting A before D has k = 3 and previous = 0: the erase moves D to 2, so
    // at becomes 2 and the list is B, C, A, D.
    int at = k;
    if (previous != -1) {
        s.Items.erase(s.Items.begin() + previous);
        if (previous < k) --at;
    }
    s.Items.insert(s.Items.begin() + at, item);
    s.nItems = static_cast<int>(s.Items.size());
    item->InInventory = true;
    item->Used = false;
    // An entry taken out before the named item moves every box before it too.
    if (previous != -1 && previous < k) FillBoxes(0, 0);
    else FillBoxes(box == -1 ? 0 : box, box == -1 ? 0 : at);
}

// After a purge the later entries move down, so the position stored in a filled box is looked up
// again; the box keeps its item.
void Inventario::ReindexBoxes() {
    InventarioState& s = S();
    for (int n = 0; n < s.nBoxes; ++n) {
        InventoryBoxFields* f = BoxFields(n);
        if (!f || !f->BoxItem) continue;
        const int k = ListIndexOf(s, f->BoxItem->ID);
        if (k != -1) f->ListIndex = k;
    }
}

void Inventario::PurgeUsedItem(Item* item) {
    if (!item || !item->Used) return;
    InventarioState& s = S();
    const auto before = s.Items.size();
    // The list holds plain pointers, so the item itself survives the erase and its flags can be
    // reset below.
    std::erase_if(s.Items, [&](const Item* i) { return i->ID == item->ID; });
    if (s.Items.size() != before) {
        item->Used = false;
        item->InInventory = false;
        item->InvMovie = ClipRef();
        s.nItems = static_cast<int>(s.Items.size());
    }
    ReindexBoxes();
}

bool Inventario::IsOwnedBy(const std::string& characterMovie, const Item* item) {
    return item && item->InInventory && !item->Used && item->Owner == characterMovie;
}

void Inventario::HideBorders() {
    for (int n = 0; n < S().nBoxes; ++n)
        if (Clip* box = Box(n))
            if (Clip* border = box->getChildByName("mcBorde")) border->visible = false;
}

void Inventario::SelectLastItemDragged() {
    const Item* last = S().LastItemDragged;
    if (!last || last->ID.empty()) return;
    SelectItem(Engine::FindItem(last->ID));
}

void Inventario::ReselectItemDragged() { SelectItem(S().ItemDragged); }

// A null item just clears the borders, one no longer carried also ends the selection, and one that
// may not be clicked leaves the earlier drag state in place.
void Inventario::SelectItem(Item* item) {
    InventarioState& s = S();
    HideBorders();
    if (!item) return;
    if (!item->InInventory) {
        s.BoxDragged = -1;
        s.Dragging = false;
        s.ItemDragged = nullptr;
        return;
    }
    if (!CanClickInInventory(item)) return;
    const int box = FindBox(item);
    s.BoxDragged = box;
    if (Clip* b = Box(box)) {
        if (Clip* border = b->getChildByName("mcBorde")) border->visible = true;
        Clip* carried = box >= 0 && box < static_cast<int>(s.DragBoxMovies.size())
                            ? s.DragBoxMovies[static_cast<size_t>(box)].get()
                            : nullptr;
        if (carried) Hover::ShowPopUp(item->InfoText(), carried->getChildByName("mcFondo"), "INV", "A");
    }
    // Set outside the clip test, so the item is selected even when there is no box clip to mark.
    s.Dragging = true;
    s.ItemDragged = item;
}

}  // namespace wag
