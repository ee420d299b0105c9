#pragma once
// Scripts played by the program as `wagbert --headless --script FILE` plays them: the headless
// runner reads the file, starts the document and plays every line through the one game assembly.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "core/HeadlessRunner.h"
#include "render/TempFolder.h"

namespace wag::test {

struct ScriptRun {
    int code = -1;
    std::string err;  // what the run printed for the player
};

class DriverTest : public ::testing::Test {
protected:
    static std::string Content(const char* folder) {
        return (std::filesystem::path(WAG_SOURCE_DIR) / "content" / folder).string();
    }
    // The runner of one run over the test house (or another document), on the fixture's data.
    Options RunOptions(const std::string& script, const char* content = "test") const {
        Options o;
        o.headless = true;
        o.data = (data.path() / "data").string();
        o.content = {Content(content)};
        o.script = folder.write("play.txt", script).string();
        return o;
    }
    ScriptRun Run(const std::string& script, const char* content = "test") {
        runner = std::make_unique<HeadlessRunner>(RunOptions(script, content));
        runner->editTables = editTables;
        std::ostringstream err;
        ScriptRun r;
        r.code = runner->run(err);
        r.err = err.str();
        return r;
    }
    // Plays more lines on the run that Run left; "" or the failure.
    std::string More(const std::string& script) {
        ScriptParse p = parseScript(script, "more.txt");
        if (!p.ok()) return p.error;
        return runner->play(p.actions, "more.txt");
    }
    void TearDown() override { runner.reset(); }

    // Applied to the game's tables before each start of a run (empty: the tables as they stand).
    std::function<void(ContentTables&)> editTables;
    TempFolder folder;
    TempFolder data;
    std::unique_ptr<HeadlessRunner> runner;
};

}  // namespace wag::test
