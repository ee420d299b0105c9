/*
 * Builds and prepares the tasks of one flow and keeps its labels for each language. AddTask
 * normalises the kind, hands the new task to the engine's table and keeps a plain pointer to it;
 * PrepareTasks then links the collected tasks and fills in settings from the item and its scene.
 * After that, tasks are found and launched by name, and their running animations can be paused
 * together.
 */
#include "tasks/Friend.h"

#include <string_view>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "dialogue/Languages.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// Kind aliases, tried in order. An empty `whenSub` matches any sub-kind unless `onlyEmptySub`.
struct KindAlias {
    std::string_view type;
    bool onlyEmptySub;   // the alias applies only to the empty sub-kind
    const char* newType;
    const char* newSub;  // null keeps the sub-kind
};
// The first row with the same type decides, and its result is not looked up again, so an alias
// must lead straight to the final kind.
constexpr KindAlias kKindAliases[] = {
    {"INV", false, "INVENTORY", nullptr},
    {"INV_MENU", false, "INVENTORY_MENU", nullptr},
    {"MOVIE_ITEM", false, "ITEM", nullptr},
    {"CHANGE_SCENE_SOUND", false, "SCENE", "CHANGE_SOUND"},
    {"SCENE", true, "SCENE", "CHANGE"},
    {"RESUME_SCENE_SOUND", true, "SCENE", "RESUME_SOUND"},
    {"ORIENTATION", true, "ORIENT", nullptr},
    {"OBJECT", false, "ITEM", nullptr},
    {"RELOCATE", false, "FINISH_GAME", nullptr},
};

std::string ItemId(const Friend& f) { return f.Item ? f.Item->ID : std::string(); }
std::string SceneOf(const Friend& f) {
    return f.Item && f.Item->Scene ? f.Item->Scene->Name : std::string();
}

}  // namespace

// Turns the kinds scripts may write into those the tasks carry. SCENE with an empty sub-kind
// becomes SCENE/CHANGE, while SCENE with any other sub-kind stays as it is; DIALOG/TALK becomes
// TALK with no sub-kind.
TaskKind RewriteTaskKind(const std::string& type, const std::string& subType) {
    if (type == "DIALOG") return subType == "TALK" ? TaskKind{"TALK", ""} : TaskKind{type, subType};
    // Every task the room scripts make passes here: the kind is held as a view, so that an alias
    // of another length is passed over without a call.
    const std::string_view kind = type;
    for (const auto& a : kKindAliases) {
        if (kind != a.type) continue;
        if (a.onlyEmptySub && !subType.empty()) return {type, subType};
        std::string sub = a.newSub ? a.newSub : subType;
        // Applies to INV alone: INV/SLOTS_VISIBLE becomes INVENTORY/VISIBLE, but INV_MENU keeps
        // SLOTS_VISIBLE.
        if (type == std::string("INV") && subType == "SLOTS_VISIBLE") sub = "VISIBLE";
        return {a.newType, sub};
    }
    return {type, subType};
}

Friend::Friend(const std::string& name, const std::string& label, const std::string& invLabel) {
    Name = ToUpper(name);
    // Entry 0 is a filler, because the labels are indexed by language from 1.
    Messages = {"", label};
    Messages2 = {"", invLabel};
}

::wag::Task* Friend::AddTask(const std::string& id, const std::string& type, const std::string& subType, Value v,
                             const std::string& predecessor) {
    EngineState& e = Engine::S();
    TaskKind kind = RewriteTaskKind(type, subType);
    ::wag::Task* t = e.Tasks.Add(
        std::make_unique<::wag::Task>(id, std::move(kind.Type), std::move(kind.SubType), std::move(v), this, predecessor));
    // The engine's table received the unique_ptr; this list only borrows the task and must not
    // delete it.
    Tasks.push_back(t);
    ++nTasks;
    if (t->Type == "SOUND") e.SoundFriends.Add(t);

    if (predecessor == "START" || predecessor == "START_INV") {
        ::wag::Task*& slot = predecessor == "START" ? StartTask : StartInvTask;
        if (slot) {
            Main::Log("FATAL ERROR: EL FLUJO: " + Name + " perteneciente al Item: " + ItemId(*this) +
                      " de la escena: " + SceneOf(*this) + " tiene mas de una tarea " + predecessor);
            // The first start task keeps its slot. The second one remains in the task list, and
            // the load is marked as failed.
            e.LoadError = true;
        } else {
            slot = t;
        }
    }
    if (t->Type == "EVENT") {
        t->Waiting = false;
        if (t->SubType == "TIMER") t->TimerState = 'S';
        // An event task is tied to the scene that is current when it is added, so that scene has
        // to be set beforehand.
        if (::wag::Scene* s = e.curScene) {
            s->EventTasks.Add(t);
            s->nEventTasks = s->EventTasks.count();
            t->ParentScene = s;
        }
        EventTask = t;
    }
    return t;
}

bool Friend::HasTaskKind(const std::string& type, const std::optional<std::string>& subType) const {
    // Tasks are created with the rewritten kind, so a caller must ask for INVENTORY, not INV.
    // Without a subType any sub-kind matches.
    for (const ::wag::Task* t : Tasks)
        if (t->Type == type && (!subType || t->SubType == *subType)) return true;
    return false;
}

int Friend::PrepareTasks() {
    for (::wag::Task* t : Tasks) {
        // The first -2 ends the preparation at once: the remaining tasks are neither linked nor
        // given their defaults.
        if (t->LinkParents() == -2) return -2;
        t->LinkFinishParents();
        if (t->Type == "WALK") {
            const ::wag::Scene* s = Item ? Item->Scene : nullptr;
            // The scene's setting is taken only where the task's own tests false; without an item
            // or scene it becomes false.
            if (!t->ReleaseNearBases) t->ReleaseNearBases = s ? s->ReleaseNearBases : false;
            if (!t->FreeTargetPointIfBlocked) t->FreeTargetPointIfBlocked = s ? s->FreeTargetPointIfBlocked : false;
        }
        if (t->Type == "EVENT") {
            if ((t->ItemName.empty() || t->ItemName == "CURRENT_DELAY") && Item) t->ItemName = Item->ID;
            if (t->AutoStart) Engine::AddAction(t->EnableAction);
            if (Clip* timer = t->mcTimer.get()) ClipFieldsOf(*timer).WaitingTask = t;
        }
    }
    return 0;
}

::wag::Task* Friend::FindTask(const std::string& name) const {
    // The first match wins if an ID occurs twice, and the comparison is case-sensitive.
    for (::wag::Task* t : Tasks)
        if (t->ID == name) return t;
    return nullptr;
}

std::string Friend::FlowLabel() const { return Languages::TextAt(Messages, nMessages, Engine::S().LanguageIndex); }
std::string Friend::FlowInvLabel() const {
    return Languages::TextAt(Messages2, nMessages, Engine::S().LanguageIndex);
}

void Friend::SetFlowLabel(const std::string& text) {
    const int lang = Engine::S().LanguageIndex;
    // A language without a label of its own falls back to entry 1: with two messages, language 2
    // writes entry 2 and language 3 writes entry 1.
    const int at = (lang >= 1 && nMessages >= lang) ? lang : 1;
    if (Messages.size() <= static_cast<size_t>(at)) Messages.resize(static_cast<size_t>(at) + 1);
    Messages[static_cast<size_t>(at)] = text;
}

void Friend::AddMessage(const std::string& label, const std::string& invLabel) {
    // The count goes up first because it is also the index of the new entry: from 1 it becomes 2,
    // both lists grow to three entries and the labels land in entry 2.
    ++nMessages;
    Messages.resize(static_cast<size_t>(nMessages) + 1);
    Messages2.resize(static_cast<size_t>(nMessages) + 1);
    Messages[static_cast<size_t>(nMessages)] = label;
    Messages2[static_cast<size_t>(nMessages)] = invLabel;
}

void Friend::LaunchTask(const std::string& name) {
    // An unknown name is ignored without a report.
    if (::wag::Task* t = FindTask(name)) Engine::Services().Perform(*t);
}

void Friend::PauseAnimations(bool pause) {
    for (::wag::Task* t : Tasks) {
        if (t->State == TASK_WAITING || t->State == TASK_FINISHED) continue;
        Clip* clip = t->AniMovieTarget.get();
        if (!clip) continue;
        if (t->SubType != "GOTOANDPLAY" && t->SubType != "GOTOANDPLAYMC" && t->SubType != "PLAY") continue;
        const auto* fields = clip->findExt<EngineClipFields>();
        // Resuming checks the same flag as pausing, so it has to stay set while a clip is paused,
        // or play would not be reached.
        if (!fields || !fields->Animating) continue;
        if (pause)
            clip->stop();
        else
            clip->play();
    }
}

}  // namespace wag
