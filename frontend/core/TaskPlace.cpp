/*
 * Follows a task to its flow, item and scene, checking each pointer first, so a task without a
 * flow gives "room ?, flow ?.?".
 */
#include "core/TaskPlace.h"

#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

std::string TaskPlace(const Task& t) {
    const Friend* flow = t.TaskFriend;
    const Item* owner = flow ? flow->Item : nullptr;
    const std::string room = owner && owner->Scene ? owner->Scene->Name : "?";
    return "room " + room + ", flow " + (owner ? owner->ID : "?") + "." + (flow ? flow->Name : "?") + ", task " + t.ID;
}

}  // namespace wag
