/*
 * Works out, from the options, the environment and the executable's place, which folders the game
 * reads and writes. Each function tries its candidates in order of preference and answers the
 * first that fits.
 */
#include "core/Paths.h"
#include "BuildPaths.h"

#include <cstdlib>
#include <system_error>

namespace wag {

namespace fs = std::filesystem;

std::optional<std::string> processEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

fs::path dataFolder(const Options& options, const EnvLookup& env) {
    if (!options.data.empty()) return fs::path(options.data);
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) return fs::path(*xdg) / kDataFolderName;
    // Without HOME the path is empty, and the runner then starts its services without a storage
    // folder.
    if (auto home = env("HOME")) return fs::path(*home) / ".local" / "share" / kDataFolderName;
    return {};
}

std::vector<fs::path> contentPaths(const Options& options) {
    // Paths given by option are passed on unchecked; the candidates below must exist as folders.
    if (!options.content.empty()) return {options.content.begin(), options.content.end()};
    const fs::path rel = fs::path("content") / "game";
    std::vector<fs::path> candidates;
#ifdef WAG_SOURCE_DIR
    candidates.push_back(fs::path(WAG_SOURCE_DIR) / rel);
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // build/<dir>/frontend/wagbert lies three folders below the source tree.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            candidates.push_back(dir / rel);
    }
    candidates.push_back(fs::current_path(ec) / rel);
    for (const fs::path& c : candidates)
        if (fs::is_directory(c, ec)) return {c};
    return {};
}

std::filesystem::path compactContentForm() { return WAG_CONTENT_PACK; }

std::filesystem::path soundFolder(const Options& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const fs::path& p : contentPaths(options)) {
        // A document may be a folder or a file in one: content/game and content/game/a.json both
        // lead to content/sounds.
        fs::path folder = fs::is_directory(p, ec) ? p : p.parent_path();
        fs::path candidate = folder.parent_path() / "sounds";
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return fs::path(WAG_SOURCE_DIR) / "content" / "sounds";
}

}  // namespace wag
