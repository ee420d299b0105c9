#pragma once
// Holds the room flows to the items' clips: every task that sends an item's clip or its look to
// a frame label, or changes how the item looks in the inventory, names a label that the clip
// the engine drives for that task has. Each finding names the room, the item, the task and the
// label.
#include <filesystem>
#include <string>
#include <vector>

namespace wag {

// Over the tasks of the game that is running now (its rooms' flows built).
std::vector<std::string> CheckFlowLabels();

// Starts a new game on the document in `folder` as the program does, with its data in a folder
// of its own that goes afterwards, and checks its flows. `error` is set (and nothing found)
// when the game could not start.
std::vector<std::string> CheckFlowLabelsOf(const std::filesystem::path& folder, std::string& error);

}  // namespace wag
