/*
 * Answers short questions about the running conversation and switches its parts on screen. The
 * lookups read the engine state afresh and give null or false when there is no task or scene.
 */
#include "dialogue/DialogParts.h"

#include "dialogue/DialogManager.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::DialogParts {

Task* TalkTask() { return Engine::S().DialogTask; }

bool InFreeFlow() {
    Task* t = TalkTask();
    return t && t->TaskFriend && t->TaskFriend->FreeFlow;
}

Item* PlayerItem() {
    Scene* s = Engine::S().curScene;
    return s ? s->CurCharacterItem : nullptr;
}

void SetHead(Clip* character, const std::string& label, bool logMissing) {
    Clip* head = character ? character->getChildByName("mcCabeza") : nullptr;
    if (!head || label.empty()) return;
    // gotoAndStop reports whether it found the label, so only a failed jump is logged.
    if (!head->gotoAndStop(label) && logMissing)
        Main::Log("El movie:" + character->name + " no tiene la expresion:" + label);
}

void HideTalkBalloon() { Inventario::HidePopUp("TALK", InFreeFlow()); }

void HideWindow(DialogManager& m) {
    if (Clip* w = m.DialogWindow.get()) w->visible = false;
    // The flag is cleared even when the window clip is gone.
    m.DialogWindowVisible = false;
}

}  // namespace wag::DialogParts
