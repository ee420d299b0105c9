// SCENE_MENU and INVENTORY_MENU: show the verb menu or the option menu at the pointer and wait
// for the player's choice, which launches a task of the same flow.
#include "dialogue/Menus.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

// The pointer shows, the balloon hides and the controlled character's head goes back to its
// normal expression (a locked one stays), kept as its current one.
void PrepareMenu(Task& t) {
    KindServices::S().ShowPointer();
    FlowHooks::HidePopUp(false);
    if (Scene* s = Engine::S().curScene)
        if (Item* hero = s->CurCharacterItem) ApplyExpression(t, hero->NormalExpresion, true, hero);
}

void PerformMenu(Task& t, bool) {
    Engine::S().MenuSceneTask = &t;
    PrepareMenu(t);
    Menus::ShowMenuScene(t.TaskFriend ? t.TaskFriend->TargetItem : nullptr, t);
}

void PerformInventoryMenu(Task& t, bool) {
    Engine::S().MenuInvTask = &t;
    PrepareMenu(t);
    Menus::ShowMenuInv(t.TaskFriend, t);
}

void MenuEnds(Task& t) {
    Menus::HideMenu("mcMenuScene");
    if (Engine::S().MenuSceneTask == &t) Engine::S().MenuSceneTask = nullptr;
}

void InventoryMenuEnds(Task& t) {
    Menus::HideMenu("mcMenuInv");
    if (Engine::S().MenuInvTask == &t) Engine::S().MenuInvTask = nullptr;
}

}  // namespace

void InstallMenuKinds() {
    TaskDispatch::Set("SCENE_MENU", {.start = PerformMenu, .cleanUp = MenuEnds});
    TaskDispatch::Set("INVENTORY_MENU", {.start = PerformInventoryMenu, .cleanUp = InventoryMenuEnds});
}

}  // namespace wag::kinds
