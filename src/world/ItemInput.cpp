// The item's pointer side: which child takes the pointer, and what a hover, a click or a press
// on the floor does before the inventory's release step starts a flow.
#include <exception>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "shell/DebugFlags.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "world/Hover.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/WalkGrid.h"

namespace wag {

namespace {

void SetPointer(Clip* c, bool on) {
    if (!c) return;
    c->mouseEnabled = on;
    c->mouseChildren = on;
}

// Hover is refused only while all three locks hold together; with just one or two set the labels
// still work.
bool PointerLocked() {
    const EngineState& e = Engine::S();
    return e.MouseDisabled && e.MenuSceneBlocked && e.WalkBlocked;
}

// Null covers three cases: nothing is dragged, this item has no flow for the dragged ID, or the
// flow has an empty label. Callers therefore test a single result.
Friend* FlowForDragged(const Item& item) {
    const Item* dragged = Inventario::S().ItemDragged;
    if (!dragged) return nullptr;
    Friend* f = FlowScheduler::FindFriend(&item, dragged->ID);
    return f && !f->FlowLabel().empty() ? f : nullptr;
}

}  // namespace

// Without force a second call returns at once. The pointer target is picked by item kind and touch
// mode, then the old handlers are dropped and new ones attached. The flags are raised at the end
// even if no target was found.
void Item::AddMouseEvents(bool force) {
    if (HasMouseEvents && !force) return;
    Clip* c = Movie.get();
    const bool touch = Engine::S().TouchMode;
    Clip* target = nullptr;
    if (c) {
        Clip* touchArea = c->getChildByName("mcGraphTouch");
        Clip* graph = c->getChildByName("mcGraph");
        if (IsSpaceMovie) {
            target = touch && touchArea ? touchArea : c;
            // The character clip takes the pointer as one piece.
            c->mouseEnabled = true;
            c->mouseChildren = false;
        } else if (graph) {
            if (touch && touchArea) {
                target = touchArea;
                // The look is switched off so that it cannot take the press meant for the touch
                // area.
                SetPointer(graph, false);
            } else {
                target = graph;
                if (touchArea) touchArea->visible = false;
            }
            // RemoveMouseEvents turns the clip off as a whole, so it is opened again here; with
            // mouseChildren off on the parent the target would get no events.
            SetPointer(c, true);
            target->mouseEnabled = true;
            target->mouseChildren = false;
        }
    }
    if (target) {
        // A forced re-attach must not leave a second set of handlers on the old target.
        if (Clip* old = MouseTarget.get())
            for (int id : MouseListeners) old->removeEventListener(id);
        MouseListeners.clear();
        // Kept as a reference so that RemoveMouseEvents detaches from the clip that really got the
        // handlers, even if the named children have changed since.
        MouseTarget = target->ref();
        MouseListeners.push_back(target->addEventListener(EventType::MouseOver, [this](Event& ev) { OnMouseOver(ev); }));
        MouseListeners.push_back(target->addEventListener(EventType::MouseOut, [this](Event& ev) { OnMouseOut(ev); }));
        MouseListeners.push_back(target->addEventListener(EventType::Click, [this](Event& ev) { OnClick(ev); }));
        if (touch) MouseListeners.push_back(target->addEventListener(EventType::MouseDown, [](Event&) {}));
        target->buttonMode = true;
    }
    HasMouseEvents = true;
    MouseEventsOn = true;
    RefreshPanel = true;
}

void Item::RemoveMouseEvents(bool force) {
    if (HasMouseEvents || force) {
        if (Clip* t = MouseTarget.get()) {
            for (int id : MouseListeners) t->removeEventListener(id);
            t->buttonMode = false;
        }
        MouseListeners.clear();
        MouseTarget = ClipRef();
        if (Clip* c = Movie.get()) {
            SetPointer(c, false);
            c->buttonMode = false;
        }
        HasMouseEvents = false;
        MouseEventsOn = false;
        RefreshPanel = false;
    }
    MouseEventsRemoved = true;
}

void Item::OnMouseOver(Event&) {
    EngineState& e = Engine::S();
    // Set ahead of the checks below, so a character is noted even while a flow or a dialog keeps
    // its label from showing.
    if (IsSpaceMovie) e.ClickedItem = this;
    if (e.curFlowFriend || e.DialogTask) return;
    if (PointerLocked()) return;
    ::wag::Scene* scene = Scene ? Scene : e.curScene;
    Item* mouse = scene ? scene->MouseItem : nullptr;
    if (!Inventario::S().Dragging) {
        if (MouseFriend) Inventario::ShowItemLabel(mouse, this, MouseFriend);
    } else if (Friend* f = FlowForDragged(*this)) {
        Inventario::ShowItemLabel(Inventario::S().ItemDragged, this, f);
    }
}

void Item::OnMouseOut(Event&) {
    EngineState& e = Engine::S();
    if (!Hover::PopUp()) return;
    if (IsSpaceMovie) e.ClickedItem = nullptr;
    if (e.DialogTask || PointerLocked()) return;
    ::wag::Scene* scene = Scene ? Scene : e.curScene;
    Item* mouse = scene ? scene->MouseItem : nullptr;
    if (!Inventario::S().Dragging)
        Inventario::ProcessRollOut(mouse, this, MouseFriend);
    else if (Friend* f = FlowForDragged(*this))
        Inventario::ProcessRollOut(Inventario::S().ItemDragged, this, f);
}

// The filters run in order and the first that matches ends the click; only a click that passes
// them all reaches ProcessRelease. The order matters: the AuxRelease check clears its flag, and
// the release point is stored before the dragging, menu and MouseBlocked checks, so a click
// refused by those still updates it.
void Item::OnClick(Event& ev) {
    EngineState& e = Engine::S();
    InventarioState& inv = Inventario::S();
    if (DebugFlags::DebugMode() && e.WalkTask && e.WalkTask->State != 0 && e.WalkTask->State != 3) {
        Main::Log("Sale de onRrelease porque esta caminando");
        return;
    }
    if (inv.AuxRelease) {
        Main::Log("ABORTAMOS el click del item: " + ID +
                  " porque se está procesando un flujo por haber soltado un amigo sobre el item");
        // Clearing the flag makes it swallow one click only; the next one goes through the other
        // checks.
        inv.AuxRelease = false;
        e.swDrag = false;
        return;
    }
    // A pending flow wins over the click only while both stamps are equal; once NewVersion has
    // moved on, say to 41 against 40, the click passes this check.
    if (e.FriendToLunch && e.LastCheckEventDelayFrame == e.NewVersion) {
        const std::string name = ev.currentTarget ? ev.currentTarget->name : std::string();
        Main::Log("Hizo click sobre: " + name +
                  " en el mismo frame que se cumplia el check_event y se agendaba el delay!!!!!!!!!!!!!!");
        Main::Log("No iniciamos el flujo del click!!!!!!!!!!!!!!");
        return;
    }
    if (Clip* root = Main::Root()) {
        const Point p = root->globalToLocal({ev.stageX, ev.stageY});
        e.ReleaseXMouse = p.x;
        e.ReleaseYMouse = p.y;
    }
    if (inv.Dragging) {
        Main::Log("Sale item.onRelease porque esta en dragging");
        return;
    }
    if (e.MenuSceneBlocked && e.EnabledMenuItems.empty()) {
        Main::Log("Sale del item click porque han bloqueado los menus de escena");
        return;
    }
    if (MouseBlocked) {
        Main::Log("El item :" + ID + " tiene el mouse bloqueado no hacemos caso al click en escena");
        return;
    }
    if (e.MenuSceneBlocked) {
        // Being disabled wins over being enabled: with DOOR and LAMP in the enabled list and LAMP
        // in the disabled one, a click on DOOR goes on and one on LAMP stops.
        if (!Engine::InList(e.EnabledMenuItems, ID)) return;
        if (Engine::InList(e.DisabledMenuItems, ID)) return;
    }
    ::wag::Scene* scene = Scene ? Scene : e.curScene;
    Inventario::ProcessRelease(scene ? scene->MouseItem : nullptr, this, MouseFriend, true);
}

void Item::OnTerrainMouseDown(Event& ev) {
    EngineState& e = Engine::S();
    InventarioState& inv = Inventario::S();
    ::wag::Scene* scene = Scene ? Scene : e.curScene;
    Clip* sceneClip = scene ? scene->Movie.get() : nullptr;
    if (sceneClip && !sceneClip->visible) return;
    if (inv.Dragging || inv.ItemRolled) return;
    // The press point is stored in root coordinates before the walkable test, which takes the
    // stage coordinates, so a press refused there still updates it.
    if (Clip* root = Main::Root()) {
        const Point p = root->globalToLocal({ev.stageX, ev.stageY});
        e.ReleaseXMouse = p.x;
        e.ReleaseYMouse = p.y;
    }
    // The reasons a press on the floor is refused are logged.
    if (scene && !PointIsWalkable(*scene, ev.stageX, ev.stageY, true, true)) return;
    // A failure while the release is processed is logged here and does not leave the event
    // handler; only exceptions derived from std::exception are caught.
    try {
        Inventario::ProcessRelease(scene ? scene->MouseItem : nullptr, this, MouseFriend, true);
    } catch (const std::exception& ex) {
        Main::Log(ex.what());
        Main::Log("Falló la caminata ... revisar ");
    }
}

void Item::HideHelperMovies() {
    // In debug mode the helpers keep their current visibility, so they can be seen on screen.
    if (DebugFlags::DebugMode()) return;
    Clip* c = Movie.get();
    if (!c) return;
    for (const char* part : {"mcYBase", "mcFront", "mcBase", "mcDrag", "mcTarget", "mcPanel", "mcSincro", "mcRoll"})
        if (Clip* p = c->getChildByName(part)) p->visible = false;
}

}  // namespace wag
