/*
 * Lets timeline tests check which frames ran a script and in what order. SetUp registers RecScript
 * as "Rec", the class symbolDef gives unless told otherwise; each onFrame call appends to
 * eventLog() and then runs the hook stored under the same key, and takeLog() hands the entries to
 * the test. The log and the hooks are function statics shared by every test in the process, so
 * SetUp empties both first.
 */
#pragma once
// Shared fixture: a symbol library built in code, a recording frame script ("Rec") that logs
// "<clip name>:<frame>" and runs a per-test hook, and collected platform warnings.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Clip.h"
#include "platform/Diagnostics.h"
#include "platform/Stage.h"

namespace wag::test {

inline std::vector<std::string>& eventLog() {
    static std::vector<std::string> log;
    return log;
}
// Hooks by "<clip name>:<frame>", run by the Rec script after it logs.
inline std::map<std::string, std::function<void(Clip&)>>& scriptHooks() {
    static std::map<std::string, std::function<void(Clip&)>> hooks;
    return hooks;
}

class RecScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        std::string key = self.name + ":" + std::to_string(frame);
        eventLog().push_back(key);
        auto it = scriptHooks().find(key);
        if (it != scriptHooks().end()) {
            // A copy runs, not the map's own entry, so a hook may erase or replace itself in
            // scriptHooks() while it is running.
            auto hook = it->second;
            hook(self);
        }
    }
};

inline SymbolDef symbolDef(std::string name, int frames, std::string className = "Rec") {
    SymbolDef s;
    s.name = std::move(name);
    s.totalFrames = frames;
    s.className = std::move(className);
    return s;
}

inline ChildPlacement placement(std::string name, std::string symbol, int first, int last) {
    ChildPlacement p;
    p.name = std::move(name);
    p.symbol = std::move(symbol);
    p.firstFrame = first;
    p.lastFrame = last;
    return p;
}

class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptRegistry::add("Rec", [] { return std::unique_ptr<ClipScript>(new RecScript); });
        eventLog().clear();
        scriptHooks().clear();
        // The handler captures this fixture, so TearDown has to put the old one back before the
        // fixture is destroyed.
        oldHandler_ = setPlatformWarningHandler([this](const std::string& m) { warnings.push_back(m); });
    }
    void TearDown() override {
        setPlatformWarningHandler(std::move(oldHandler_));
        scriptHooks().clear();
    }
    std::vector<std::string> takeLog() {
        std::vector<std::string> out;
        // Swapping leaves the shared log empty, so the next call returns only what was logged
        // since.
        out.swap(eventLog());
        return out;
    }

    SymbolLibrary lib;
    std::vector<std::string> warnings;

private:
    PlatformWarningHandler oldHandler_;
};

using Log = std::vector<std::string>;

}  // namespace wag::test
