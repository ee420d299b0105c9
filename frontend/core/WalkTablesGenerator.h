#pragma once
// Makes the rooms' walk tables from the game's own content: the engine loads the document with
// its rooms through the one game assembly and scans every floor and item base into the walk
// grids (as a build without tables does), and its developer savers write the rows of the table.
#include <filesystem>
#include <optional>
#include <string>

namespace wag {

// `contentFolder` holds the document and its "tables" folder. Answers the table's text, or
// nullopt with the one-line reason in `error`. Leaves the game shut down.
std::optional<std::string> GenerateWalkTables(const std::filesystem::path& contentFolder, std::string& error);

}  // namespace wag
