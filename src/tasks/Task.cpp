/*
 * Builds a task from its script arguments and turns the names it refers to into links. The
 * constructor copies one argument into the fields that the various kinds read, so a script can
 * still override them afterwards. Parents are stored as names first and looked up in the flow by
 * LinkParents and LinkFinishParents, which have to run once the flow's tasks exist. A parent of a
 * forbidden kind stops the engine, while a name that finds nothing leaves a null link.
 */
#include "tasks/Task.h"

#include <cmath>
#include <string_view>

#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

using namespace std::string_view_literals;

namespace {

// The markers stand for the flow's own start, so they set IsStartTask and are not stored as parent
// names.
bool IsStartMarker(const std::string& p) { return p == "START" || p == "START_INV"; }

// Kinds that end by launching their chosen task by name, so they cannot be parents.
bool CannotBeParent(const std::string& type) {
    return type == "DECIDE" || type == "SCENE_MENU" || type == "INVENTORY_MENU";
}

// These helpers feed log messages and give an empty string where a link is null, so reporting a
// broken script does not itself fail.
std::string FlowName(const Task& t) { return t.TaskFriend ? t.TaskFriend->Name : std::string(); }
std::string OwnerId(const Task& t) {
    return t.TaskFriend && t.TaskFriend->Item ? t.TaskFriend->Item->ID : std::string();
}
std::string OwnerScene(const Task& t) {
    if (!t.TaskFriend || !t.TaskFriend->Item || !t.TaskFriend->Item->Scene) return std::string();
    return t.TaskFriend->Item->Scene->Name;
}

}  // namespace

Task::Task(std::string id, std::string type, std::string subType, Value v, ::wag::Friend* owner,
           const std::string& predecessor) {
    ID = std::move(id);
    Type = std::move(type);
    SubType = std::move(subType);
    val = std::move(v);
    TaskFriend = owner;

    if (!predecessor.empty()) {
        if (!IsStartMarker(predecessor)) {
            ParentNames.push_back(predecessor);
            nParents = 1;
        }
        IsStartTask = IsStartMarker(predecessor);
    } else {
        // Without a predecessor nothing leads to the task, so it waits to be started by name. A
        // later AddParent or AddFinishParent turns the mode back to NORMAL.
        LaunchMode = "MANUAL";
        IsStartTask = false;
    }

    // The kind is looked at many times here, for every task the room scripts make: as views, a
    // kind of another length is passed over without a call.
    const std::string_view kind = Type, sub = SubType;
    // Most kinds read their argument as text: it is worked out once.
    const std::string valText = val.toString();
    if (val.isString() && (valText == "POSITIVE" || valText == "NEGATIVE")) ScaleSign = valText;

    if (kind == "DELAY"sv) {
        // The argument is in seconds: 2 at a rate of 24 frames per second gives 48 frames.
        DelayFrames = Value(val.toNumber() * Engine::S().FRAMES_PER_SECOND).toInt();
        FriendToLunch.clear();
    }
    // For a panel the sub-kind carries a number, the text duration, and not a variant name.
    if (kind == "PANEL"sv) TextDuration = Value(SubType).toInt();
    if (kind == "REMOVE_EVENTS"sv) ItemName = valText;
    if (kind == "ORIENT"sv) Position = valText;

    SceneName = valText;

    if (kind == "ITEM"sv && sub == "CHANGE_INFO"sv) {
        nMessages = 1;
        // Entry 0 is a filler, since texts are numbered from 1: nMessages is 1 while the list
        // holds two strings.
        Messages = {"", valText};
    }
    if (kind == "PANEL"sv) {
        PanelText = valText;
        nMessages = 1;
        Messages = {"", valText};
        UnblockMouseOnStart = true;
        SkipCancelArg = false;
    }
    if (kind == "ORVANEFILESTEXT"sv) {
        TextoOrvaneFiles = valText;
        TextoOrvaneFilesDelay = 40;
        TextoOrvaneFilesCurDelay = 0;
        nMessages = 1;
        Messages = {"", valText};
        DeltaAlpha = 10;
    }

    // These copies are made whatever the kind is; the kind decides later which of them matters.
    ActionNames = valText;
    InventoryAction = valText;
    VisibleValue = val;
    TargetFriendName = valText;

    if (kind == "ITEM"sv) {
        ItemAction = SubType;
        ItemFrameLabel = valText;
    } else if (kind == "TALK"sv) {
        BlockName = valText;
    } else if (kind == "EXPRESSION"sv) {
        Expresion = valText;
    } else if (kind == "INPUT"sv) {
        InputAction = valText;
    } else if (kind == "MOVIE_CHARACTER"sv && sub == "ACTIVATE"sv) {
        CharacterMovieName = valText;
    } else if (kind == "FINISH_GAME"sv) {
        EndLabel = valText;
    }

    InitRefreshTerrain();
}

void Task::AddMessage(const std::string& text) {
    ++nMessages;
    // A PANEL built with "Hi" has nMessages 1; the next text makes it 2 and the list grows to
    // three entries, filler included.
    Messages.resize(static_cast<size_t>(nMessages) + 1);
    Messages[static_cast<size_t>(nMessages)] = text;
    // Text 1 is the fallback and the text of the current language replaces it. With LanguageIndex
    // 3, text 1 is shown until text 3 arrives, and text 2 changes nothing.
    if (nMessages == Engine::S().LanguageIndex || nMessages == 1) {
        if (Type == "PANEL") PanelText = text;
        if (Type == "ORVANEFILESTEXT") TextoOrvaneFiles = text;
    }
}

TaskOption* Task::AddMenuOption(const std::string& text, const std::string& target) {
    MenuOptions.push_back(std::make_unique<TaskOption>(text, target));
    ++nMenuOptions;
    return MenuOptions.back().get();
}

Branch* Task::AddCondition(const std::string& condition, const std::string& target) {
    Conditions.push_back(std::make_unique<Branch>(condition, target));
    ++nConditions;
    return Conditions.back().get();
}

void Task::AddParent(const std::string& name) {
    ParentNames.push_back(name);
    ++nParents;
    LaunchMode = "NORMAL";
}

void Task::AddFinishParent(const std::string& name) {
    FinishParentNames.push_back(name);
    ++nFinishParents;
    LaunchMode = "NORMAL";
}

int Task::LinkParents() {
    // Parents runs parallel to ParentNames, with null for a name that is empty or not found, so
    // readers have to test each entry.
    Parents.assign(ParentNames.size(), nullptr);
    for (size_t k = 0; k < ParentNames.size(); ++k) {
        const std::string& name = ParentNames[k];
        if (name.empty()) continue;
        ::wag::Task* parent = TaskFriend ? TaskFriend->FindTask(name) : nullptr;
        if (parent && CannotBeParent(parent->Type)) {
            Main::Log("CRITICAL ERROR!!!!! ESCENA: " + OwnerScene(*this) + " La tarea: " + ID + " del flujo: " +
                      FlowName(*this) + " sobre: " + OwnerId(*this) +
                      " tiene como padre a una tarea que no puede ser padre: " + name + " por ser de tipo : " +
                      parent->Type);
            Parents[k] = nullptr;
            Engine::StopEngine();
            // Names after the offending one are not looked up, and their entries stay null.
            return -2;
        }
        if (!parent) {
            Main::Log("No se encontró la tarea padre : " + name + " para la tarea: " + ID + " del flujo: " +
                      FlowName(*this) + " sobre: " + OwnerId(*this));
            if (ParentScene) Main::Log(ParentScene->Name);
            // A missing parent is logged and skipped, and does not stop the game.
            continue;
        }
        Parents[k] = parent;
    }
    return 0;
}

void Task::LinkFinishParents() {
    FinishParents.assign(FinishParentNames.size(), nullptr);
    // Unlike LinkParents, this logs nothing for a name that is not found and does not check the
    // kind of the task.
    for (size_t k = 0; k < FinishParentNames.size(); ++k)
        if (!FinishParentNames[k].empty() && TaskFriend) FinishParents[k] = TaskFriend->FindTask(FinishParentNames[k]);
}

void Task::ResolveValVariable() {
    if (!val.isString()) return;
    const std::string text = val.toString();
    if (text.empty() || text[0] != '*') return;
    // "*ROOM" asks for the variable ROOM. val keeps the starred text, so a later call looks the
    // variable up afresh; without a value SceneName becomes empty.
    const auto value = Engine::GetDynamicVar(text.substr(1), this, true);
    SceneName = value.value_or("");
}

void Task::InitRefreshTerrain() {
    static constexpr std::string_view kItemSubKinds[] = {"RESIZE_DIRECT", "RESIZE", "GOTOANDSTOP", "GOTOANDPLAY",
                                                          "GOTOANDPLAYMC", "GOTOANDSTOPMC", "VISIBLE",
                                                          "RESTORE_VISUAL_PROPERTIES", "SYNC_POSITION"};
    const std::string_view kind = Type, sub = SubType;
    bool refresh = false;
    if (kind == "ITEM"sv) {
        for (std::string_view k : kItemSubKinds)
            if (sub == k) refresh = true;
    } else if (kind == "MOVE"sv || kind == "ORIENT"sv || kind == "MOVIE_CHARACTER"sv) {
        refresh = true;
    } else if (kind == "WALK"sv) {
        refresh = true;
        // Set for WALK alone, and not cleared here for other kinds.
        WaitTerrainUntilFinish = true;
    }
    pRefreshTerrain = refresh;
}

}  // namespace wag
