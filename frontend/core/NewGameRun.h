#pragma once
// The game of a content folder played as `wagbert --headless` plays a script (by default
// "lang English" and "new-game": a new game begun), in a temporary data folder that goes with
// it: the start of play that the benchmarks and the saved-game fuzz target work on.
#include <functional>
#include <memory>
#include <string>

#include "core/HeadlessRunner.h"

namespace wag {

class NewGameRun {
public:
    // `editTables` changes the game's tables before the start (empty: as they stand).
    explicit NewGameRun(const std::string& contentFolder, const std::string& script = "lang English\nnew-game\n",
                        std::function<void(ContentTables&)> editTables = {});
    ~NewGameRun();
    NewGameRun(const NewGameRun&) = delete;
    NewGameRun& operator=(const NewGameRun&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }  // what the run printed when it failed
    HeadlessRunner& runner() { return *runner_; }

private:
    std::string folder_;
    std::unique_ptr<HeadlessRunner> runner_;
    std::string error_;
};

}  // namespace wag
