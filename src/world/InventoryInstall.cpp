// Hooks the inventory, the items' pointer wiring and the hover refresh into the engine: the
// box registration at start-up, the root's pointer handlers, the cursor step and what the flow
// scheduler asks of the inventory.
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/EngineServices.h"
#include "engine/FlowHooks.h"
#include "world/Hover.h"
#include "world/Inventory.h"
#include "world/Item.h"

namespace wag {

void Inventario::Install(EngineServices& svc) {
    svc.InitInventoryBoxes = [] { InitBoxes(); };
    // The root's press: the dialogue layer's line skipping comes before it when it is there.
    svc.OnRootMouseDown = [](Event&) { ProcessDragRelease(); };
    svc.OnRootMouseUp = [](Event&) { HideLabels(); };
    svc.OnRootMouseMove = [](Event& ev) { FollowPointer(ev.stageX, ev.stageY); };
    svc.ProcessCursor = [] {
        InventarioState& s = S();
        if (s.Dragging && !Engine::S().TouchMode) {
            CheckDragHit();
        } else if (!s.Dragging) {
            Clip* popup = Hover::PopUp(false);
            if (!popup || !popup->visible) ShowBoxLabel();
        }
    };
    svc.AddMouseEvents = [](Item& item, bool force) { item.AddMouseEvents(force); };
    svc.ScanFrontBlocks = [](Clip& clip) {
        const EngineClipFields* f = clip.findExt<EngineClipFields>();
        if (f && f->OwnerItem) f->OwnerItem->ScanFrontBlocks();
    };

    FlowHooks::isInInventory = [](const Item& item) { return item.InInventory; };
    FlowHooks::hideInventoryLabels = [] { HideLabels(); };
    FlowHooks::showBoxLabel = [] { ShowBoxLabel(); };
    FlowHooks::forgetRolledItem = [] { S().ItemRolled = nullptr; };
    FlowHooks::hideInventory = [] { SetVisible(false); };
    FlowHooks::cancelDrag = [] { CancelDrag(); };
    FlowHooks::hidePopUp = [](bool second) { HidePopUp("PANEL", second); };
    FlowHooks::processRollOver = [] { Hover::ProcessRollOver(); };
    FlowHooks::stackCount = [](const Item& item) { return item.InvMultipleCount; };
    FlowHooks::lastDraggedItemId = [] {
        const Item* last = S().LastItemDragged;
        return last ? last->ID : std::string();
    };
    FlowHooks::isOwnedBy = [](const Item& item, const std::string& owner) { return IsOwnedBy(owner, &item); };
}

}  // namespace wag
