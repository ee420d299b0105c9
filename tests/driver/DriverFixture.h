#pragma once
// Scripts played by the program as `wagbert --headless --script FILE` plays them: the headless
// runner reads the file, starts the document and plays every line through the one game assembly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "core/HeadlessRunner.h"
#include "persistence/FileCodec.h"
#include "persistence/StorageFolders.h"
#include "platform/Clip.h"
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
    // A click at the middle of a clip, as the player makes it, and a few frames for it to take.
    std::string ClickMiddle(const Clip& c) {
        const Rect b = c.getBounds(nullptr);
        return More("click " + std::to_string(std::lround(b.x + b.width / 2)) + " " +
                    std::to_string(std::lround(b.y + b.height / 2)) + "\nwait 3\n");
    }
    // The fields of the settings file the runs keep in the fixture's data folder.
    std::vector<std::string> SettingsFields() const {
        std::ifstream in(data.path() / "data" / DEFAULT_SAVE_FOLDER / "settings.txt", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::vector<std::string> fields;
        std::stringstream text(FileCodec::DecodeFile(bytes.str()).value_or(""));
        for (std::string f; std::getline(text, f, ';');) fields.push_back(f);
        return fields;
    }
    void TearDown() override { runner.reset(); }

    // Applied to the game's tables before each start of a run (empty: the tables as they stand).
    std::function<void(ContentTables&)> editTables;
    TempFolder folder;
    TempFolder data;
    std::unique_ptr<HeadlessRunner> runner;
};

}  // namespace wag::test
