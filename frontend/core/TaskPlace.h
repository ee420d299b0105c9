#pragma once
// Where a task of the running game stands, for the checkers' findings: its room, its flow (the
// item and the trigger) and its ID.
#include <string>

namespace wag {

class Task;

// "room CUARTO_X, flow ITEM.TRIGGER, task ID" ("?" for what the task lacks).
std::string TaskPlace(const Task& t);

}  // namespace wag
