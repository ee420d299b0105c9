#pragma once
// The checks that need the game running: a new game is started on a document as the program
// starts it, so that the room scripts have built every room's items, flows and conversations.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/CommandLine.h"

namespace wag {

// Starts a new game on the document in `folder`, with its data in a folder of its own that goes
// afterwards, and gives `check` the game's options once it plays. `error` is set (and nothing
// found) when the game could not start.
std::vector<std::string> CheckNewGameOf(const std::filesystem::path& folder, std::string& error,
                                        const std::function<std::vector<std::string>(const Options&)>& check);

}  // namespace wag
