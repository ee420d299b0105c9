#pragma once
// A new game of a content folder begun as `wagbert --headless` begins one from a script of
// "lang English" and "new-game", in a temporary data folder that goes with it: the start of
// play that the benchmarks and the saved-game fuzz target work on.
#include <memory>
#include <string>

#include "core/HeadlessRunner.h"

namespace wag {

class NewGameRun {
public:
    explicit NewGameRun(const std::string& contentFolder);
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
