// Hooks the inventory, the items' pointer wiring and the hover refresh into the engine: the
// box registration at start-up, the root's pointer handlers, the cursor step and what the flow
// scheduler asks of the inventory.
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/EngineServices.h"
#include "engine/FlowHooks.h"
#include "tasks/kinds/ItemKind.h"
#include "world/CharacterRegistry.h"
#include "world/Costume.h"
#include "world/CursorAtRest.h"
#include "world/Hover.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SceneChangeLinks.h"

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
            CursorAtRest::Step();
        }
    };
    svc.AddMouseEvents = [](Item& item, bool force) { item.AddMouseEvents(force); };
    svc.ScanFrontBlocks = [](Clip& clip) {
        const EngineClipFields* f = clip.findExt<EngineClipFields>();
        if (f && f->OwnerItem) f->OwnerItem->ScanFrontBlocks();
    };

    svc.EnableMarkedClips = [](Scene& s) { s.EnableMarkedClips(); };
    svc.CollectGraphItems = [](Scene& s) { s.CollectGraphItems(); };
    svc.RefreshGraphItems = [](Scene& s) { return s.RefreshGraphItems(); };
    SceneLinks::updateGraphRect = [](Item& i) { i.UpdateGraphRect(); };
    SceneLinks::computeFrontLine = [](Item& i) { i.ComputeFrontLine(); };
    SceneLinks::isInFront = [](Item& i, Clip* block, const Rect& r) { return i.IsInFront(block, r); };
    SceneLinks::hitFrontBlocks = [](Item& i, Clip* block) { return i.HitFrontBlocks(block); };

    // What the ITEM kind and the inventory need of the walk grid, the characters and the
    // costume parts.
    ItemKindHooks::blockItemBase = [](Item& i, bool block, bool nearBases) {
        if (i.Scene) SceneLinks::BlockItemBase(*i.Scene, i, block, nearBases);
    };
    ItemKindHooks::bringCharacterToScene = [](Item& i) {
        if (i.Movie && i.Scene) BringCharacterToScene(i.Movie->name, i.Scene->Name, true, true);
    };
    ItemKindHooks::refreshDisguises = [](Item& i, const std::string&) {
        if (MovieCharacter* r = Engine::FindMovieCharacterOf(&i))
            Costume::RefreshDisfraces(*r);
        else
            Costume::RefreshDisfraces(i);
    };
    releaseBase = [](Item& i) {
        if (i.Scene) SceneLinks::BlockItemBase(*i.Scene, i, false, true);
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
