#pragma once
// A test room for flows built by hand: a current scene with its holders, two props with a click
// flow each, a delay holder, and a pass that runs the scheduler the way the game step does. The
// log is kept in memory so that a test can read the lines in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "platform/Clip.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {

// A kind that starts and then waits, as a task waiting for a clip's cue frame does; the test
// plays the clip's part by calling Finish.
inline void InstallCueKind() {
    TaskDispatch::Set("TEST_CUE", {.start = [](Task&, bool) {}});
}

class FlowTest : public ::testing::Test {
public:  // table rows set the room up through the fixture
    void SetUp() override {
        Engine::Reset();
        FlowHooks::Reset();
        FlowScheduler::Install(Engine::Services());
        InstallCueKind();
        root = Clip::create("root");
        Main::S().Root = root->ref();
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;

        scene = AddRoom("CUARTO_PRUEBA");
        Main::AddItem(nullptr, "INIT", "S");
        delays = Main::AddItem(nullptr, "DELAY_CUARTO_PRUEBA", "D");
        Main::AddItem(nullptr, "InventoryCuartoPrueba", "I");
        Main::AddItem(nullptr, "MouseCuartoPrueba", "M");
        door = Main::AddItem(Child(*scene->Movie.get(), "mcPuerta"), "PUERTA", "W");
        key = Main::AddItem(Child(*scene->Movie.get(), "mcLlave"), "LLAVE", "W");
        flow = door->AddFriend("MOUSE", "Abrir");
        keyFlow = key->AddFriend("PUERTA", "Usar con la puerta");
        E().curScene = scene;
        E().AudioDetected = true;
    }
    void TearDown() override {
        FlowHooks::Reset();
        Engine::Reset();
    }

    static EngineState& E() { return Engine::S(); }
    static Clip* Child(Clip& parent, const std::string& name) { return parent.addChild(Clip::create(name)); }

    Scene* AddRoom(const std::string& id) {
        Clip* clip = Child(*root, Engine::SceneMovieName(id));
        Scene* s = Engine::AddScene(id, clip, "");
        E().curScene = s;
        return s;
    }

    // Links every flow built so far and collects the scenes that hold watchers.
    void Prepare() {
        Engine::BuildItemIndex();
        for (Item* i : E().Items)
            if (i) i->PrepareFriends();
        E().EventScenes = {};
        Engine::CollectEventScenes();
    }

    // One game step's worth of scheduling: the delay count, the frame counter, the pass.
    void Pass() {
        if (E().FriendToLunch && E().curFramesDelay < E().TotalFramesDelay) ++E().curFramesDelay;
        ++E().NewVersion;
        FlowScheduler::ProcessFlows();
    }
    void Passes(int n) {
        for (int i = 0; i < n; ++i) Pass();
    }

    static bool Running(const Friend* f) { return f->State == 1; }

    std::vector<std::string> Logged() const {
        std::vector<std::string> out;
        const std::string& buffer = DebugLog::S().StartupLog;
        size_t start = 0;
        while (start < buffer.size()) {
            size_t p = buffer.find("\r\n", start);
            out.push_back(buffer.substr(start, p == std::string::npos ? std::string::npos : p - start));
            if (p == std::string::npos) break;
            start = p + 2;
        }
        return out;
    }
    void ClearLog() { DebugLog::S().StartupLog.clear(); }
    bool LoggedLine(const std::string& line) const {
        for (const auto& l : Logged())
            if (l == line) return true;
        return false;
    }
    bool LoggedContaining(const std::string& part) const {
        for (const auto& l : Logged())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    ClipPtr root;
    Scene* scene = nullptr;
    Item *delays = nullptr, *door = nullptr, *key = nullptr;
    Friend *flow = nullptr, *keyFlow = nullptr;
};

}  // namespace wag::test
