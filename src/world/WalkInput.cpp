#include "world/WalkInput.h"

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "platform/Stage.h"
#include "shell/Main.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

Clip* RootChild(const char* name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

// The menu's shape holds the pointer (read on the stage the root is shown on).
bool PointerOver(const char* menuName) {
    Clip* menu = RootChild(menuName);
    const Stage* stage = menu ? menu->stage() : nullptr;
    return stage && menu->hitTestPoint(stage->mouseX(), stage->mouseY(), true);
}

void SetSkipButton(bool shown) {
    EngineState& e = Engine::S();
    e.ProcessScoreTimer = !shown;
    if (Clip* button = RootChild("mcSkipIntroText")) button->visible = shown;
    e.SkipIntroVisible = shown;
}

}  // namespace

bool IsMouseOverMenuScene() { return PointerOver("mcMenuScene"); }
bool IsMouseOverMenuInv() { return PointerOver("mcMenuInv"); }

void ShowSkipIntro() { SetSkipButton(true); }
void HideSkipIntro() { SetSkipButton(false); }

void OnSkipIntroClick(Event&) {
    EngineState& e = Engine::S();
    e.CharacterAlwaysForward = false;
    SetSkipButton(false);
    if (Clip* version = RootChild("txtVersion")) version->visible = true;
    if (Scene* scene = e.curScene; scene && scene->CurCharacterItem)
        if (Clip* hero = scene->Personaje.get()) {
            const std::string& normal = scene->CurCharacterItem->NormalExpresion;
            ClipFieldsOf(*hero).Expresion = normal;
            if (Clip* head = hero->getChildByName("mcCabeza")) StopAtLabelIfAny(*head, normal);
        }
    if (Task* dialog = e.DialogTask) FlowHooks::CancelDialog(*dialog);
    if (Clip* panel = RootChild("mcOrvaneFiles")) panel->visible = false;
    // A part of the intro queued to follow the running one goes too: ending the running flow
    // would start it at once, in place of the skip's flow, or after it.
    e.FriendToLunch = nullptr;
    FlowScheduler::StopAllTasks();
    if (e.PendingFriend) FlowScheduler::InitTasks(e.PendingFriend);
}

}  // namespace wag
