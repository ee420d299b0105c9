// Hover labels of boxes and targets, and the engine's popup hiding (a speech text is never
// hidden by a label's request).
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "world/CursorAtRest.h"
#include "world/Hover.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// All three flags must be set; one alone does not lock the pointer.
bool PointerLocked() {
    const EngineState& e = Engine::S();
    return e.MouseDisabled && e.MenuSceneBlocked && e.WalkBlocked;
}

// An index out of range, such as a BoxDragged of -1, gives null.
Clip* At(const ClipRefs& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

Clip* BoxBackground(int box) {
    Clip* b = Inventario::Box(box);
    return b ? b->getChildByName("mcFondo") : nullptr;
}

// A dialogue whose flow runs freely does not count; one without a flow does.
bool MainDialogRuns() {
    const Task* t = Engine::S().DialogTask;
    return t && !(t->TaskFriend && t->TaskFriend->FreeFlow);
}

}  // namespace

void Inventario::OnBoxRollOver(int box) {
    if (Engine::S().curFlowFriend || MainDialogRuns()) return;
    if (S().Dragging) return;
    InventoryBoxFields* f = BoxFields(box);
    if (f && f->BoxItem) Hover::ShowPopUp(f->BoxItem->InfoText(), BoxBackground(box), "INV", "A");
}

// Stricter than rolling over: a dialogue in a free flow also keeps the popup.
void Inventario::OnBoxRollOut(int) {
    if (Engine::S().DialogTask) return;
    if (!S().Dragging) HidePopUp("ROLLOUT_BOX");
}

// Gives the first box with an item whose shape is under the pointer, or -1. With emptyUnder, the
// empty boxes passed on the way are collected: box 0 empty and box 1 filled, both under the
// pointer, give 1 and the list {0}.
int BoxLabelDue(std::vector<int>* emptyUnder) {
    if (PointerLocked()) return -1;
    const InventarioState& s = Inventario::S();
    const Point p = Hover::PointerOnStage();
    for (int n = 0; n < s.nBoxes; ++n) {
        Clip* box = Inventario::Box(n);
        if (!box || !box->visible) continue;
        const InventoryBoxFields& f = box->ext<InventoryBoxFields>();
        if (!f.BoxItem && !emptyUnder) continue;
        Clip* show = At(s.ShowBoxes, n);
        if (!show || !show->hitTestPoint(p.x, p.y, true)) continue;
        if (f.BoxItem) return n;
        emptyUnder->push_back(n);
    }
    return -1;
}

void ShowLabelOfBox(int box) {
    const InventoryBoxFields* f = Inventario::BoxFields(box);
    if (f && f->BoxItem) Hover::ShowPopUp(f->BoxItem->InfoText(), BoxBackground(box), "INV", "A");
}

// At rest the pointer picks the box. During a drag the overlap of the carried clip's mcDrag zone
// with a filled box's zone does, and the first overlap wins.
void Inventario::ShowBoxLabel() {
    InventarioState& s = S();
    if (!s.Dragging) {
        if (const int n = BoxLabelDue(nullptr); n >= 0) ShowLabelOfBox(n);
        return;
    }
    if (PointerLocked()) return;
    Clip* carried = At(s.DragBoxMovies, s.BoxDragged);
    Clip* carriedZone = carried ? carried->getChildByName("mcDrag") : nullptr;
    for (int n = 0; n < s.nBoxes; ++n) {
        Clip* box = Box(n);
        if (!box || !box->visible) continue;
        const InventoryBoxFields& f = box->ext<InventoryBoxFields>();
        if (!f.BoxItem) continue;
        Clip* shown = At(s.ShowBoxMovies, n);
        Clip* zone = shown ? shown->getChildByName("mcDrag") : nullptr;
        if (carriedZone && zone && carriedZone->hitTestObject(*zone)) {
            ShowLabelOfBox(n);
            return;
        }
    }
}

void Inventario::ShowItemLabel(Item* source, Item* target, Friend* flow, bool fromDragSearch) {
    (void)source;
    EngineState& e = Engine::S();
    InventarioState& s = S();
    // Set before the blocking tests, so the pointer counts as over an item even when no label may
    // appear; ProcessRollOut clears it in the same way.
    e.SobreItem = true;
    if (e.MouseBlocked || e.MouseDisabled) return;
    if (Clip* root = Main::Root())
        if (Clip* menu = root->getChildByName("mcMenuScene"); menu && menu->visible) return;
    if (e.curFlowFriend || !target) return;
    // Recorded before the text is chosen, so an item without a label still counts as rolled over.
    s.ItemRolled = target;
    std::string text;
    Clip* anchor = nullptr;
    if (!target->InInventory) {
        if (!flow) {
            Main::Log("WARNING: No se encontró a Mouse como amigo o no se destruyeron los eventos para el item: " +
                      target->ID);
            return;
        }
        if (!flow->ShowLabel) return;
        const std::string label = flow->FlowLabel();
        const std::string info = target->InfoText();
        // A text equal to the ID is treated as no text. For the ID 'key', a flow label 'key' and
        // the info 'Rusty key', the info is shown; if both equal the ID, nothing is.
        if (!label.empty() && label != target->ID)
            text = label;
        else if (!info.empty() && info != target->ID)
            text = info;
        Clip* c = target->Movie.get();
        anchor = c ? c->getChildByName("mcGraph") : nullptr;
        if (c && !anchor) anchor = c;
    } else {
        // A carried item needs no flow: its inventory label comes first, then its mouse flow's
        // label, then its info text.
        if (flow && !flow->ShowInvLabel) return;
        const std::string invLabel = flow ? flow->FlowInvLabel() : std::string();
        if (!invLabel.empty())
            text = invLabel;
        else if (target->MouseFriend && !target->MouseFriend->FlowLabel().empty())
            text = target->MouseFriend->FlowLabel();
        else
            text = target->InfoText();
        anchor = target->InvMovie.get();
    }
    if (text.empty()) return;
    // HideLabels reads this source to tell an item label from other text while a flow runs.
    Hover::ShowPopUp(text, anchor, "USED_ITEM", "A");
    if (fromDragSearch) s.LabelFromDragHit = true;
}

void Inventario::ProcessRollOut(Item*, Item*, Friend*) {
    EngineState& e = Engine::S();
    e.SobreItem = false;
    S().ItemRolled = nullptr;
    if (e.MouseBlocked || e.MouseDisabled) return;
    HidePopUp("ROLLOUT_ITEM");
}

void Inventario::HideLabels() {
    EngineState& e = Engine::S();
    InventarioState& s = S();
    const bool touchSelection = e.TouchMode && s.Dragging;
    Clip* p1 = Hover::PopUp(false);
    bool hide1 = true;
    // During a main flow the popup may hold other text, so it is hidden just when it is a visible
    // item label and nothing is dragged.
    if (e.curFlowFriend)
        hide1 = p1 && p1->visible && p1->getProp("Source").toString() == "USED_ITEM" && !s.Dragging;
    if (hide1) {
        e.SobreItem = false;
        s.ItemRolled = nullptr;
        if (!touchSelection) HidePopUp("HIDE_LABELS");
    }
    Clip* p2 = Hover::PopUp(true);
    const bool freeRun = e.FreeFlows.count() > 0;
    if (touchSelection) return;
    if (!freeRun || (p2 && p2->getProp("Source").toString() == "USED_ITEM")) HidePopUp("HIDE_LABELS", true);
}

int Inventario::HidePopUp(const std::string& source, bool second) {
    EngineState& e = Engine::S();
    std::string& last = second ? e.LastPopUpSourceFreeFlow : e.LastPopUpSource;
    // While the last source is PANEL, other requests are refused with 0. A PANEL request also sets
    // the text delay one above the current delay before closing.
    if (last == "PANEL") {
        if (source != "PANEL") return 0;
        if (second)
            e.curDelayTextoFreeFlow = e.curDelayFreeFlow + 1;
        else
            e.curDelayTexto = e.curDelay + 1;
    }
    ClosePopUp(second);
    return 1;
}

// Closes without asking for the source. The stored source is cleared even without a clip; left at
// PANEL it would make HidePopUp refuse later label requests.
void Inventario::ClosePopUp(bool second) {
    EngineState& e = Engine::S();
    if (Clip* p = Hover::PopUp(second)) {
        p->visible = false;
        p->setProp("Source", "");
    }
    if (second) {
        e.LastPopUpSourceFreeFlow = "";
        e.mcPopUp2_visible = false;
    } else {
        e.LastPopUpSource = "";
        e.mcPopUp_visible = false;
    }
}

}  // namespace wag
