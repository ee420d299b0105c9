// TALK: hands a conversation to the dialogue manager and waits for it to end.
#include "dialogue/Conversation.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

// The task is left started here; its end comes from outside this function. A free flow and an
// ordinary flow each have their own balloon slot and pop-up, and the talk clears just those of its
// own kind.
void PerformTalk(Task& t, bool) {
    EngineState& e = Engine::S();
    const bool free = t.TaskFriend && t.TaskFriend->FreeFlow;
    // The balloon of the same kind of flow gives way to the conversation.
    Task*& slot = free ? e.PanelTaskFreeFlow : e.PanelTask;
    if (Task* held = slot) {
        // The slot is emptied before Finish, so code run by that finish no longer finds the old
        // task in it.
        slot = nullptr;
        if (held->State != TASK_FINISHED) held->Finish();
    }
    if (free && e.mcPopUp2_visible) {
        Main::Log("1.HidePopUp desde PerformTalk");
        FlowHooks::HidePopUp(true);
    } else if (!free && e.mcPopUp_visible) {
        Main::Log("2.HidePopUp desde PerformTalk");
        FlowHooks::HidePopUp(false);
    }
    // A mark left by an earlier conversation must not count for this one.
    Engine::RemoveAction("DIALOG_CANCELED");
    Conversation::LockDialogs(t.DialogNotSkippable);
    e.DialogTask = &t;
    ApplyExpression(t);
    KindServices::S().ShowPointer();
    // With no scene or no controlled character, the conversation begins with a null clip.
    Scene* s = e.curScene;
    Conversation::Begin(s && s->CurCharacterItem ? s->CurCharacterItem->Movie.get() : nullptr, t.BlockName);
}

void TalkEnds(Task& t) {
    EngineState& e = Engine::S();
    if (Clip* window = e.DialogWindow.get()) {
        window->visible = false;
        for (int i = 1; i <= 3; ++i)
            if (Clip* option = window->getChildByName("mcOption" + std::to_string(i))) option->visible = false;
    }
    KindServices::S().ShowPointer();
    // A later talk may already have taken DialogTask over; its pointer must survive this cleanup.
    if (e.DialogTask == &t) e.DialogTask = nullptr;
}

}  // namespace

void InstallTalkKinds() { TaskDispatch::Set("TALK", {.start = PerformTalk, .cleanUp = TalkEnds}); }

}  // namespace wag::kinds
