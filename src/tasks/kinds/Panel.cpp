// PANEL: a speech balloon over the speaker, shown for its reading time; the cancel sub-kinds end
// the balloon of a kind of flow.
#include "dialogue/Balloons.h"
#include "engine/Engine.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

void PerformComment(Task& t, bool) {
    const std::string& sub = t.SubType;
    const bool free = t.TaskFriend && t.TaskFriend->FreeFlow;
    // Plain CANCEL goes by the flow it runs in: a free flow ends the free balloon, another flow
    // the main one. CANCEL_MAIN and CANCEL_FREE choose the balloon whatever the flow.
    if (sub == "CANCEL" || sub == "CANCEL_MAIN" || sub == "CANCEL_FREE") {
        if (sub == "CANCEL_FREE" || (sub == "CANCEL" && free))
            Balloons::EndPanelTaskFreeFlow(false);
        else
            Balloons::EndPanelTask(false);
        t.Finish();
        return;
    }
    // Comes before the two steps below because the group's comment replaces the Position and
    // Expresion they use. When the group yields nothing, the task's own values stay.
    if (!t.PhraseGroup.empty()) {
        std::string expresion, position, text;
        if (KindServices::S().NextComment(t.PhraseGroup, expresion, position, text)) {
            t.Expresion = expresion;
            t.Position = position;
            t.PanelText = text;
        }
    }
    if (!t.Position.empty()) {
        Item* speaker = t.ItemCharacter;
        Scene* scene = speaker && speaker->Scene ? speaker->Scene : Engine::S().curScene;
        if (scene) KindServices::S().StandCharacter(*scene, t.Position, speaker, false);
    }
    ApplyExpression(t);
    Balloons::ShowPanel(t);
    // Only PLAY_ASYNC lets the flow go on at once; other sub-kinds leave this step with the task
    // unfinished.
    if (sub == "PLAY_ASYNC") t.Finish();
}

}  // namespace

void InstallPanelKinds() { TaskDispatch::Set("PANEL", {.start = PerformComment}); }

}  // namespace wag::kinds
