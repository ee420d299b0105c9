#pragma once
// A flow: the graph of tasks that one item runs for one trigger (a click, a click in the
// inventory, another item used on it, any item, or a named delay).
#include <optional>
#include <string>
#include <vector>

#include "engine/FieldTable.h"
#include "platform/Clip.h"
#include "platform/Value.h"
#include "tasks/Task.h"

namespace wag {

class Item;

// Saved fields, in the order of the flow's saved section.
#define WAG_FRIEND_SAVED_FIELDS(X)              \
    X(::wag::Item*, TargetItem, nullptr)        \
    X(::wag::Task*, EventTask, nullptr)         \
    X(TaskList, Tasks, {})                      \
    X(ClipRef, DragMovie, {})                   \
    X(::wag::Item*, DragItem, nullptr)          \
    X(int, nMessages, 1)                        \
    X(NameList, Messages, {})                   \
    X(NameList, Messages2, {})                  \
    X(int, FinishedTasks, 0)                    \
    X(int, PassedFrames, 0)                     \
    X(bool, LastWalkTask, false)                \
    X(bool, FreeFlow, false)                    \
    X(int, State, 0)                            \
    X(int, conFinalizado, 2)

#define WAG_FRIEND_OTHER_FIELDS(X)              \
    X(int, Index, 0)                            \
    X(std::string, Name, "")                    \
    X(::wag::Item*, Item, nullptr)              \
    X(int, nTasks, 0)                           \
    X(::wag::Task*, StartTask, nullptr)         \
    X(::wag::Task*, StartInvTask, nullptr)      \
    X(bool, ShowLabel, true)                    \
    X(bool, ShowInvLabel, true)                 \
    X(bool, Enabled2, true)                     \
    X(bool, LocksInterface, false)              \
    X(bool, NoFriendHandle, false)              \
    X(bool, IsSkipIntro, false)

class Friend {
public:
    // The name is stored upper-cased; the labels become entry 1 of Messages and Messages2.
    Friend(const std::string& name, const std::string& label = "", const std::string& invLabel = "");
    Friend(const Friend&) = delete;
    Friend& operator=(const Friend&) = delete;

    WAG_DECLARE_FIELDS(Friend, WAG_FRIEND_SAVED_FIELDS, WAG_FRIEND_OTHER_FIELDS)

    // Creates a task of this flow (kind aliases rewritten), registers it with the engine and
    // returns it. The engine owns it.
    ::wag::Task* AddTask(const std::string& id, const std::string& type, const std::string& subType,
                         Value val, const std::string& predecessor);
    bool HasTaskKind(const std::string& type, const std::optional<std::string>& subType = std::nullopt) const;
    // Links every task; -2 after a fatal script error, else 0.
    int PrepareTasks();
    // First task of that ID in creation order; null when none.
    ::wag::Task* FindTask(const std::string& name) const;
    std::string FlowLabel() const;
    void SetFlowLabel(const std::string& text);
    std::string FlowInvLabel() const;
    void AddMessage(const std::string& label, const std::string& invLabel);
    // Starts the named task; a name that finds nothing does nothing.
    void LaunchTask(const std::string& name);
    // Pauses (true) or resumes the clips that the running animation tasks wait for.
    void PauseAnimations(bool pause);
};

// Kind alias rewriting of AddTask: the kind and sub-kind that a task is created with.
struct TaskKind {
    std::string Type;
    std::string SubType;
};
TaskKind RewriteTaskKind(const std::string& type, const std::string& subType);

}  // namespace wag
