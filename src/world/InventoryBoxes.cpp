// The inventory's boxes: registering them, filling them from the list (priority places first,
// then the owner filter), showing one item in a box, paging and visibility.
#include <memory>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "world/ClipUtil.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// Keeps the single inventory state and maps its item list onto numbered box clips. Boxes are
// registered first, which gives them their index and one entry in each parallel list. FillBoxes
// then chooses items from the list and hands them to ShowItemInBox, which puts one scaled copy of
// the item's clip in the show box and another in the drag box. Each filled box remembers its
// item's place in the list, and the arrows and the two page methods step from the places held by
// the first and last box. Hiding the inventory also cancels a drag in progress.
std::unique_ptr<InventarioState> g_inventory;

Clip* RootChild(const char* name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

// Both flags are needed: with mouseEnabled alone off, the children would still take the pointer.
// The box's mcFondo below then receives the events.
void NoPointer(Clip* c) {
    if (!c) return;
    c->mouseEnabled = false;
    c->mouseChildren = false;
}

// Gives null for an index outside the list, so callers can pass -1 for "no box" without testing it
// first.
Clip* At(const ClipRefs& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

void RemoveItemClips(Clip* holder) {
    if (!holder) return;
    // Goes from the last child down, because removing one shifts the indexes of those after it.
    for (int n = holder->numChildren() - 1; n >= 0; --n) holder->removeChildAt(n);
}

// The owner filter of FillBoxes.
bool PassesOwner(const Item& item) {
    const Scene* scene = Engine::S().curScene;
    // Without a scene or a current character there is nobody to filter by, so the item passes.
    if (!scene || !scene->Personaje) return true;
    const std::string& current = scene->Personaje->name;
    // With DisplayOwner on, the item must belong to the current character. With it off, ownership
    // matters just for items marked ForceOwner.
    if (Inventario::S().DisplayOwner) return item.Owner == current;
    return !item.ForceOwner || item.Owner == current;
}

// Scales a clip to the box's size, as setWidth and then setHeight do where the clip and the box
// have extent there. Each of those walks the clip's tree twice; with no rotation a change of
// scaleX leaves every vertical figure as it was, so one walk in the parent's space and one in
// the clip's own answer all four.
void FitTo(Clip& clip, const Rect& size) {
    // On a rotated clip the width in the parent depends on both scales, so the shortcut below does
    // not hold and each size is set and measured in turn.
    if (clip.rotation != 0) {
        if (size.width > 0 && clip.width() > 0) clip.setWidth(size.width);
        if (size.height > 0 && clip.height() > 0) clip.setHeight(size.height);
        return;
    }
    const Rect inParent = clip.boundsInParent();
    const bool fitWidth = size.width > 0 && inParent.width > 0;
    const bool fitHeight = size.height > 0 && inParent.height > 0;
    if (!fitWidth && !fitHeight) return;
    // The clip's own space does not depend on its scale.
    const Rect own = clip.getBounds(&clip);
    // The sign of the scale is kept, so mirrored art stays mirrored: art 50 wide in a box 100 wide
    // gets scale 2, or -2 if it was negative.
    if (fitWidth && own.width > 0) clip.scaleX = (clip.scaleX < 0 ? -size.width : size.width) / own.width;
    if (fitHeight && own.height > 0) clip.scaleY = (clip.scaleY < 0 ? -size.height : size.height) / own.height;
}

// A fresh copy of the item's clip for a box, at its "Inventory" frame, sized to the box.
ClipPtr MakeBoxClip(Item& item, const std::string& suffix, Clip& box, Clip& showBox) {
    Clip* scene = item.Movie.get();
    const SymbolDef* sym = scene ? scene->symbol() : nullptr;
    // An item without a clip or symbol gives no copy, and ShowItemInBox then stops before it
    // assigns the item to the box.
    if (!sym) return nullptr;
    ClipPtr copy = Clip::fromSymbol(*sym, scene->name + suffix);
    copy->runFirstFrame();
    ClipFieldsOf(*copy).Parent = &item;
    copy->setProp("BoxParent", box.name);
    StopAtLabelIfAny(*copy, "Inventory");
    copy->stop();
    // Measured in the show box's own space, because the copy is going to be its child.
    const Rect size = showBox.getBounds(&showBox);
    FitTo(*copy, size);
    // Its drawing fills the show box, whatever the registration point of the item's art.
    const Rect drawn = copy->getBounds(nullptr);
    // Must follow FitTo, since scaling moves the drawn edges. If the box starts at 0 and the
    // scaled art is drawn from -20, x grows by 20.
    copy->x += size.x - drawn.x;
    copy->y += size.y - drawn.y;
    Clip* graph = copy->getChildByName("mcGraph");
    if (!graph) {
        Main::Log("No se encontró el movie Graph en el item: " + item.ID +
                  " revisar los frames del item y verificar que los movies se llamen : mcGraph!!!!!!!!!!");
        // The copy is still returned after the stop, so the caller can finish placing it.
        Engine::StopEngine();
        return copy;
    }
    if (graph->totalFrames() > 1) {
        ClipFieldsOf(*graph).WaitingTask = Engine::S().NullTask;
        if (!StopAtLabelIfAny(*graph, item.curGraphFrame))
            Main::Log("No se ha definido el label: " + item.curGraphFrame + " para el item: " + item.ID);
        graph->stop();
    }
    ClipFieldsOf(*graph).Parent = &item;
    // Hidden but kept, because the drag code looks up this child as the zone for its overlap
    // tests.
    if (Clip* drag = copy->getChildByName("mcDrag")) drag->visible = false;
    // Made transparent instead of removed: the mcFondo of the carried copy serves as a popup
    // anchor when a release selects another box's item.
    if (Clip* fondo = copy->getChildByName("mcFondo")) fondo->alpha = 0;
    NoPointer(copy.get());
    return copy;
}

}  // namespace

// The state is created on first use, so callers need no set-up call. A reference taken from here
// must not be kept across Reset, which replaces the object.
InventarioState& Inventario::S() {
    if (!g_inventory) g_inventory = std::make_unique<InventarioState>();
    return *g_inventory;
}

// The new state has no boxes, so they must be registered again before the next fill.
void Inventario::Reset() { g_inventory = std::make_unique<InventarioState>(); }

Clip* Inventario::Box(int index) { return At(S().Boxes, index); }

InventoryBoxFields* Inventario::BoxFields(int index) {
    Clip* box = Box(index);
    return box ? &box->ext<InventoryBoxFields>() : nullptr;
}

void Inventario::InitBoxes() {
    Clip* root = Main::Root();
    if (!root) return;
    // Names that are missing are skipped and indexes stay without gaps: if mcBox3 does not exist,
    // mcBox4 gets index 2.
    for (int n = 1; n <= 26; ++n)
        if (Clip* box = root->getChildByName("mcBox" + std::to_string(n))) AddBox(box, n <= 13 ? "UP" : "DOWN");
}

void Inventario::AddBox(Clip* box, const std::string& position) {
    if (!box) return;
    InventarioState& s = S();
    // The count before the increment is the new box's index, and it matches the position of the
    // entries pushed at the end of this method.
    const int index = s.nBoxes++;
    InventoryBoxFields& f = box->ext<InventoryBoxFields>();
    f.BoxIndex = index;
    f.ListIndex = -1;
    f.BoxItem = nullptr;
    if (Clip* counter = box->getChildByName("txtCounter")) {
        counter->visible = false;
        NoPointer(counter);
    }
    Clip* show = box->getChildByName("mcShowBox");
    Clip* drag = box->getChildByName("mcDragBox");
    Clip* fondo = box->getChildByName("mcFondo");
    if (fondo) {
        fondo->setProp("Position", position);
        // Stays hidden until an item is shown, so an empty box gets no presses or hover events.
        fondo->visible = false;
        fondo->mouseChildren = false;
        fondo->buttonMode = true;
        // The handlers hold the index, not the clip, so a registered box must keep its place in
        // the lists.
        fondo->addEventListener(EventType::MouseDown, [index](Event& ev) { OnBoxMouseDown(index, ev); });
        fondo->addEventListener(EventType::MouseOver, [index](Event&) { OnBoxRollOver(index); });
        fondo->addEventListener(EventType::MouseOut, [index](Event&) { OnBoxRollOut(index); });
    }
    if (Clip* border = box->getChildByName("mcBorde")) {
        border->visible = false;
        NoPointer(border);
    }
    if (drag)
        if (Clip* b = drag->getChildByName("mcBorder")) b->visible = false;
    if (Clip* hint = RootChild("mcMsgInvBorde")) hint->visible = false;
    NoPointer(show);
    NoPointer(drag);
    // The drag box takes the show box's place and scale, so a carried copy starts exactly over the
    // shown one.
    if (show && drag) {
        drag->x = show->x;
        drag->y = show->y;
        drag->scaleX = show->scaleX;
        drag->scaleY = show->scaleY;
    }
    s.Boxes.push_back(box->ref());
    // A missing part still gets an empty reference. Skipping it would shift the later entries, and
    // one index would no longer mean the same box in each list.
    s.ShowBoxes.push_back(show ? show->ref() : ClipRef());
    s.DragBoxes.push_back(drag ? drag->ref() : ClipRef());
    s.ShowBoxMovies.emplace_back();
    s.DragBoxMovies.emplace_back();
}

// Starts in the "no further pages" state, with the off arrows showing, until RefreshArrows finds
// items beyond the boxes.
void Inventario::SetArrows(Clip* prev, Clip* next, Clip* prevOff, Clip* nextOff) {
    InventarioState& s = S();
    s.PrevArrow = prev ? prev->ref() : ClipRef();
    s.NextArrow = next ? next->ref() : ClipRef();
    s.PrevArrowOff = prevOff ? prevOff->ref() : ClipRef();
    s.NextArrowOff = nextOff ? nextOff->ref() : ClipRef();
    if (prev) prev->visible = false;
    if (next) next->visible = false;
    if (prevOff) prevOff->visible = true;
    if (nextOff) nextOff->visible = true;
}

// Drops just the item links and the counters. The clips stay in place until FillBoxes shows
// another item over them or empties the box.
void Inventario::ClearBoxItems(int firstBox) {
    InventarioState& s = S();
    for (int n = firstBox; n < s.nBoxes; ++n) {
        if (InventoryBoxFields* f = BoxFields(n)) f->BoxItem = nullptr;
        if (Clip* box = Box(n))
            if (Clip* counter = box->getChildByName("txtCounter")) counter->visible = false;
    }
}

void Inventario::EmptyBox(int index) {
    InventarioState& s = S();
    Clip* shown = At(s.ShowBoxMovies, index);
    Clip* dragged = At(s.DragBoxMovies, index);
    // Also covers an index out of range, which gives null for both, so the direct indexing further
    // down stays inside the lists.
    if (!shown && !dragged) return;
    InventoryBoxFields* f = BoxFields(index);
    if (f) {
        f->BoxItem = nullptr;
        f->ListIndex = -1;
    }
    RemoveItemClips(At(s.ShowBoxes, index));
    RemoveItemClips(At(s.DragBoxes, index));
    s.ShowBoxMovies[static_cast<size_t>(index)] = ClipRef();
    s.DragBoxMovies[static_cast<size_t>(index)] = ClipRef();
    if (Clip* box = Box(index))
        if (Clip* fondo = box->getChildByName("mcFondo")) fondo->visible = false;
}

// Returns -1 without filling when there is no start index, which is what PrevPageIndex gives when
// the first box is empty; otherwise returns 0.
int Inventario::FillBoxes(int firstBox, int firstIndex) {
    InventarioState& s = S();
    ClearBoxItems(firstBox);
    if (firstIndex == -1) return -1;
    // Every item of the boxes refilled leaves its box; the ones shown again take one back below.
    // An item left holding its old index would have its costume parts and its drag task reach
    // the copies of whatever fills that box now.
    for (Item* item : s.Items)
        if (item && item->BoxIndex && *item->BoxIndex >= firstBox) item->BoxIndex.reset();
    int box = firstBox;
    using Flag = bool Item::*;
    auto none = [](const Item& i) {
        return !i.AlwaysFirstInInventory && !i.AlwaysSecondInInventory && !i.AlwaysThirdInInventory;
    };
    const Flag passes[] = {&Item::AlwaysFirstInInventory, &Item::AlwaysSecondInInventory,
                           &Item::AlwaysThirdInInventory, nullptr};
    // Each pass walks the list again and continues at the next free box. With items a, b, c, where
    // b is AlwaysFirstInInventory, the boxes show b, a, c. The null entry is the last pass, for
    // items without a priority flag.
    for (Flag pass : passes) {
        for (int k = firstIndex; k < static_cast<int>(s.Items.size()) && box < s.nBoxes; ++k) {
            Item* item = s.Items[static_cast<size_t>(k)];
            if (!item || !item->Movie || item->Used) continue;
            if (pass ? !(item->*pass) : !none(*item)) continue;
            if (!PassesOwner(*item)) continue;
            ShowItemInBox(box, k);
            ++box;
        }
    }
    // One past the last box filled, so the hit search in the drag code can stop there.
    s.nBoxesVisible = box;
    for (int n = box; n < s.nBoxes; ++n) EmptyBox(n);
    RefreshArrows();
    if (Engine::S().ScreenTask) SetVisible(false);
    // The hide above also hides this background when it exists, so the boxes then stay hidden
    // while a screen task is set.
    if (Clip* bg = RootChild("mcFondoInventario"); bg && bg->visible) SetVisible(true);
    return 0;
}

// Expects the index of a registered box and a place inside the list; otherwise nothing changes.
void Inventario::ShowItemInBox(int index, int k) {
    InventarioState& s = S();
    Clip* box = Box(index);
    Clip* show = At(s.ShowBoxes, index);
    Clip* drag = At(s.DragBoxes, index);
    if (!box || !show || k < 0 || k >= static_cast<int>(s.Items.size())) return;
    Item* item = s.Items[static_cast<size_t>(k)];
    RemoveItemClips(show);
    RemoveItemClips(drag);
    if (Clip* counter = box->getChildByName("txtCounter")) {
        // The counter appears from two units up; a single unit shows no number.
        const bool many = item->InvMultiple && item->InvMultipleCount > 1;
        counter->visible = many;
        if (many && counter->textField()) counter->textField()->text = std::to_string(item->InvMultipleCount);
    }
    ClipPtr shown = MakeBoxClip(*item, "_x", *box, *show);
    if (!shown) return;
    item->InvMovie = shown->ref();
    item->BoxIndex = index;
    InventoryBoxFields& f = box->ext<InventoryBoxFields>();
    f.BoxItem = item;
    f.ListIndex = k;
    s.ShowBoxMovies[static_cast<size_t>(index)] = show->addChild(shown)->ref();
    if (drag) {
        // The carried copy is also measured against the show box, so both copies have the same
        // size.
        ClipPtr carried = MakeBoxClip(*item, "_y", *box, *show);
        drag->x = show->x;
        drag->y = show->y;
        // Present but invisible until StartDrag raises its opacity.
        drag->alpha = 0;
        if (carried) s.DragBoxMovies[static_cast<size_t>(index)] = drag->addChild(carried)->ref();
    }
    if (Clip* fondo = box->getChildByName("mcFondo")) fondo->visible = true;
    if (Scene* scene = item->Scene ? item->Scene : Engine::S().curScene) Engine::Services().RefreshDisguises(*scene, "INVENTORY");
}

void Inventario::RefreshArrows() {
    InventarioState& s = S();
    Clip* prev = s.PrevArrow.get();
    Clip* next = s.NextArrow.get();
    if (!prev && !next) return;
    auto activeAfter = [&](int from) {
        for (int k = from; k < static_cast<int>(s.Items.size()); ++k)
            if (!s.Items[static_cast<size_t>(k)]->Used) return true;
        return false;
    };
    auto activeBefore = [&](int to) {
        for (int k = 0; k < to && k < static_cast<int>(s.Items.size()); ++k)
            if (!s.Items[static_cast<size_t>(k)]->Used) return true;
        return false;
    };
    InventoryBoxFields* first = BoxFields(0);
    InventoryBoxFields* last = BoxFields(s.nBoxes - 1);
    // A next page needs a full last box and an unused item after it. Without boxes the index is
    // -1, BoxFields gives null and both arrows count as off.
    const bool showNext = last && last->BoxItem && activeAfter(last->ListIndex + 1);
    const bool showPrev = first && first->BoxItem && activeBefore(first->ListIndex);
    if (next) next->visible = showNext;
    if (prev) prev->visible = showPrev;
    if (Clip* off = s.NextArrowOff.get()) off->visible = !showNext;
    if (Clip* off = s.PrevArrowOff.get()) off->visible = !showPrev;
}

// Steps back over as many unused items as there are boxes. With 3 boxes and the first at place 7,
// it counts 6, 5 and 4, stops with k at 3 and returns 4. Running out of items returns 0.
int Inventario::PrevPageIndex() {
    InventarioState& s = S();
    InventoryBoxFields* first = BoxFields(0);
    if (!first || !first->BoxItem) return -1;
    int counted = 0;
    int k = first->ListIndex - 1;
    for (; k >= 0 && counted < s.nBoxes; --k)
        if (!s.Items[static_cast<size_t>(k)]->Used) ++counted;
    return k < 0 ? 0 : k + 1;
}

int Inventario::NextPageIndex() {
    InventarioState& s = S();
    InventoryBoxFields* first = BoxFields(0);
    InventoryBoxFields* last = BoxFields(s.nBoxes - 1);
    // With nothing further on, the current page's start is returned, so a refill shows the same
    // page; -1 means there is no first box.
    const int fallback = first ? first->ListIndex : -1;
    if (!last || !last->BoxItem) return fallback;
    for (int k = last->ListIndex + 1; k < static_cast<int>(s.Items.size()); ++k)
        if (!s.Items[static_cast<size_t>(k)]->Used) return k;
    return fallback;
}

void Inventario::SetVisible(bool visible) {
    InventarioState& s = S();
    if (Clip* bg = RootChild("mcFondoInventario")) bg->visible = visible;
    for (int n = 0; n < s.nBoxes; ++n)
        if (Clip* box = Box(n)) box->visible = visible;
    s.Visible = visible;
    // The carried clip lives inside a box that has just been hidden, so the drag cannot go on.
    if (!visible) CancelDrag();
}

}  // namespace wag
