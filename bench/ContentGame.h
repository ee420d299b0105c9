#pragma once
// The game on its own content, begun through the one game assembly as the headless runner begins
// it: a script of player actions played on a data folder of its own, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "core/HeadlessRunner.h"

namespace wag::bench {

struct ContentGame {
    std::string folder;
    std::unique_ptr<HeadlessRunner> runner;
    bool ok = false;

    // `editTables` changes the game's tables before the start (empty: as they stand).
    explicit ContentGame(const std::string& script, std::function<void(ContentTables&)> editTables = {}) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wag-bench-game-XXXXXX").string();
        folder = ::mkdtemp(tmpl.data());
        const std::string file = folder + "/play.txt";
        std::ofstream(file) << script;
        Options o;
        o.headless = true;
        o.data = folder + "/data";
        o.content = {std::string(WAG_SOURCE_DIR) + "/content/game"};
        o.script = file;
        runner = std::make_unique<HeadlessRunner>(o);
        runner->editTables = std::move(editTables);
        std::ostringstream err;
        ok = runner->run(err) == 0;
    }
    ~ContentGame() {
        runner.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    ContentGame(const ContentGame&) = delete;
    ContentGame& operator=(const ContentGame&) = delete;
};

}  // namespace wag::bench
