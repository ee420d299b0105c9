#pragma once
// A fresh engine over a bare root clip, with logging on and kept in memory, so that a test can
// read the lines the engine logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Clip.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"

namespace wag::test {

// The lines of a log buffer, in order.
inline std::vector<std::string> LogLines(const std::string& buffer) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < buffer.size()) {
        const size_t p = buffer.find("\r\n", start);
        out.push_back(buffer.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 2;
    }
    return out;
}

class EngineTest : public ::testing::Test {
public:
    void SetUp() override {
        Engine::Reset();
        root = Clip::create("root");
        Main::S().Root = root->ref();
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
    }
    void TearDown() override { Engine::Reset(); }

    // Lines logged outside the game frame since the start (or the last Clear).
    std::vector<std::string> Logged() const { return LogLines(DebugLog::S().StartupLog); }
    void ClearLog() { DebugLog::S().StartupLog.clear(); }
    bool LoggedLine(const std::string& line) const {
        for (const auto& l : Logged())
            if (l == line) return true;
        return false;
    }

    // A one-frame child clip of `parent`.
    static Clip* Child(Clip& parent, const std::string& name) { return parent.addChild(Clip::create(name)); }

    // A scene registered with its clip as a child of the root.
    Scene* MakeScene(const std::string& id) {
        Clip* clip = Child(*root, Engine::SceneMovieName(id));
        return Engine::AddScene(id, clip, "");
    }

    EngineState& E() { return Engine::S(); }

    ClipPtr root;
};

}  // namespace wag::test
