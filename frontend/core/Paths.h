#pragma once
// Where the game finds its content and keeps its files.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/CommandLine.h"

namespace wag {

// Name of the game's folder under the user's data folder.
inline constexpr const char* kDataFolderName = "wagbert";

// Reads an environment variable; absent or empty gives nullopt.
using EnvLookup = std::function<std::optional<std::string>(const char*)>;
std::optional<std::string> processEnv(const char* name);

// The storage folder: --data DIR, else $XDG_DATA_HOME/wagbert (when set to an absolute path),
// else $HOME/.local/share/wagbert. Empty when none can be told (no HOME).
std::filesystem::path dataFolder(const Options& options, const EnvLookup& env = processEnv);

// The content document: the --content paths, else the test document of the source tree
// (WAG_SOURCE_DIR), else one found from the executable's place in a build folder or the
// working folder. Empty when none exists.
std::vector<std::filesystem::path> contentPaths(const Options& options);

// The compact form of the game's document that this build made; the loader takes it only for
// the very files it was made from, whatever the document named.
std::filesystem::path compactContentForm();

// The sound folder: "sounds" beside the document's folder (content/test -> content/sounds), else
// the source tree's.
std::filesystem::path soundFolder(const Options& options);

}  // namespace wag
