/*
 * Writes the play script into a fresh temporary folder, runs it there through a HeadlessRunner
 * whose data folder lies in the same place, and keeps what the run printed if it failed.
 */
#include "core/NewGameRun.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace wag {

NewGameRun::NewGameRun(const std::string& contentFolder, const std::string& playScript,
                       std::function<void(ContentTables&)> editTables) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wag-new-game-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        error_ = "no temporary folder";
        return;
    }
    // Set once the folder exists, so the destructor removes nothing after a failed mkdtemp.
    folder_ = tmpl;
    const std::string script = folder_ + "/play.txt";
    std::ofstream(script) << playScript;
    Options o;
    o.headless = true;
    o.data = folder_ + "/data";
    o.content = {contentFolder};
    o.script = script;
    runner_ = std::make_unique<HeadlessRunner>(o);
    runner_->editTables = std::move(editTables);
    std::ostringstream err;
    if (runner_->run(err) != 0) error_ = err.str().empty() ? "the script did not play" : err.str();
}

NewGameRun::~NewGameRun() {
    // The runner goes before the folder that holds its data.
    runner_.reset();
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

}  // namespace wag
