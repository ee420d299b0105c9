// The box label at rest. With nothing dragged the step reads: the root and its popup child, the
// popup's visibility, the pointer lock flags, the pointer's place on the stage, the box lists,
// each box's visibility and item, and the hit test of each box's show clip. The display change
// count covers the child lists (names are fixed), visibility and everything a shape hit test
// reads (frames, drawings, transforms, parent links, text), and a clip's destruction. The rest is
// kept and compared here. An item only matters in a visible box under the pointer: boxes with an
// item that were not under it stay so while the count stands, and those under it that held none
// are kept by number and looked at again. A step that showed a label is not kept, so a skipped
// step is one that wrote nothing and would write nothing again.
#include "world/CursorAtRest.h"

#include <algorithm>
#include <bit>

#include "engine/Engine.h"
#include "platform/DisplayChange.h"
#include "shell/Main.h"
#include "world/Hover.h"
#include "world/Inventory.h"

namespace wag::CursorAtRest {

namespace {

struct Kept {
    bool valid = false;
    uint64_t changes = 0;
    const Clip* root = nullptr;
    uint64_t pointerX = 0, pointerY = 0;
    bool mouseDisabled = false, menuSceneBlocked = false, walkBlocked = false;
    int nBoxes = 0;
    std::vector<const Clip*> boxes, shows;
    std::vector<int> emptyUnder;
};

struct Memory {
    Kept kept;
    bool checking = false;
    uint64_t skips = 0, wrongSkips = 0;
};

// Per thread, as the display tree and its change count are.
Memory& M() {
    thread_local Memory m;
    return m;
}

const Clip* ListAt(const ClipRefs& list, int i) {
    return i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

bool SameLists(const Kept& k, const InventarioState& s) {
    for (int n = 0; n < k.nBoxes; ++n)
        if (ListAt(s.Boxes, n) != k.boxes[static_cast<size_t>(n)] ||
            ListAt(s.ShowBoxes, n) != k.shows[static_cast<size_t>(n)])
            return false;
    return true;
}

bool StillEmpty(const std::vector<int>& boxes) {
    for (int n : boxes) {
        const Clip* box = Inventario::Box(n);
        const InventoryBoxFields* f = box ? box->findExt<InventoryBoxFields>() : nullptr;
        if (f && f->BoxItem) return false;
    }
    return true;
}

bool Unchanged(const Kept& k) {
    if (!k.valid || k.changes != displayChangeCount() || k.root != Main::Root()) return false;
    const Point p = Hover::PointerOnStage();
    if (std::bit_cast<uint64_t>(p.x) != k.pointerX || std::bit_cast<uint64_t>(p.y) != k.pointerY) return false;
    const EngineState& e = Engine::S();
    if (e.MouseDisabled != k.mouseDisabled || e.MenuSceneBlocked != k.menuSceneBlocked ||
        e.WalkBlocked != k.walkBlocked)
        return false;
    const InventarioState& s = Inventario::S();
    return s.nBoxes == k.nBoxes && SameLists(k, s) && StillEmpty(k.emptyUnder);
}

void Keep(Kept& k, std::vector<int> emptyUnder) {
    k.changes = displayChangeCount();
    k.root = Main::Root();
    const Point p = Hover::PointerOnStage();
    k.pointerX = std::bit_cast<uint64_t>(p.x);
    k.pointerY = std::bit_cast<uint64_t>(p.y);
    const EngineState& e = Engine::S();
    k.mouseDisabled = e.MouseDisabled;
    k.menuSceneBlocked = e.MenuSceneBlocked;
    k.walkBlocked = e.WalkBlocked;
    const InventarioState& s = Inventario::S();
    k.nBoxes = std::max(0, s.nBoxes);
    k.boxes.resize(static_cast<size_t>(k.nBoxes));
    k.shows.resize(static_cast<size_t>(k.nBoxes));
    for (int n = 0; n < k.nBoxes; ++n) {
        k.boxes[static_cast<size_t>(n)] = ListAt(s.Boxes, n);
        k.shows[static_cast<size_t>(n)] = ListAt(s.ShowBoxes, n);
    }
    k.emptyUnder = std::move(emptyUnder);
    k.valid = true;
}

bool LabelShows() {
    const Clip* popup = Hover::PopUp(false);
    return popup && popup->visible;
}

}  // namespace

void Step() {
    Memory& m = M();
    if (Unchanged(m.kept)) {
        ++m.skips;
        if (!m.checking) return;
        if (LabelShows() || BoxLabelDue(nullptr) < 0) return;
        ++m.wrongSkips;
    }
    m.kept.valid = false;
    if (LabelShows()) {
        Keep(m.kept, {});
        return;
    }
    std::vector<int> emptyUnder;
    const int box = BoxLabelDue(&emptyUnder);
    if (box >= 0) {
        ShowLabelOfBox(box);
        return;
    }
    Keep(m.kept, std::move(emptyUnder));
}

void SetChecking(bool on) { M().checking = on; }
uint64_t Skips() { return M().skips; }
uint64_t WrongSkips() { return M().wrongSkips; }

}  // namespace wag::CursorAtRest
