#pragma once
// The game on its own content, begun through the one game assembly as the headless runner begins
// it: a script of player actions played on a data folder of its own, removed afterwards.
#include <functional>
#include <string>

#include "BuildPaths.h"
#include "core/NewGameRun.h"

namespace wag::bench {

struct ContentGame {
    NewGameRun run;
    bool ok;
    HeadlessRunner* runner;

    // `editTables` changes the game's tables before the start (empty: as they stand).
    explicit ContentGame(const std::string& script, std::function<void(ContentTables&)> editTables = {})
        : run(std::string(WAG_SOURCE_DIR) + "/content/game", script, std::move(editTables)),
          ok(run.ok()),
          runner(ok ? &run.runner() : nullptr) {}
};

}  // namespace wag::bench
