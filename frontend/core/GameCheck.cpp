/*
 * Runs a check against a live headless game: it makes a scratch folder, starts a runner on the
 * given content, plays a one-line script and then calls the check. A failure at any step returns
 * early with the reason in the error string.
 */
#include "core/GameCheck.h"

#include <stdlib.h>

#include "core/HeadlessRunner.h"
#include "core/Script.h"

namespace wag {

namespace {

// A temporary folder that goes with its contents at the end of the scope.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wagbert-check-XXXXXX").string();
        // mkdtemp fills in the X's within the string itself; on failure the path stays empty,
        // which the caller tests.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

std::vector<std::string> CheckNewGameOf(const std::filesystem::path& folder, std::string& error,
                                        const std::function<std::vector<std::string>(const Options&)>& check) {
    ScratchFolder data;
    if (data.path().empty()) {
        error = "cannot make a temporary data folder";
        return {};
    }
    Options o;
    o.headless = true;
    o.data = (data.path() / "data").string();
    o.content = {folder.string()};
    // Declared after the folder, so it is destroyed before the folder is removed.
    HeadlessRunner runner(o);
    if (std::string why = runner.start(); !why.empty()) {
        error = why;
        return {};
    }
    // A new game builds every room's flows and conversations while it loads.
    const ScriptParse script = parseScript("new-game\n", "check");
    if (std::string why = runner.play(script.actions, "check"); !why.empty()) {
        error = why;
        return {};
    }
    return check(o);
}

}  // namespace wag
