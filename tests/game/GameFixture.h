#pragma once
// The game as the program runs it: the headless runner starts the test document through the one
// game assembly, with the debug log kept in memory; input goes through the stage's event queue
// and every frame is one stage step (one game step).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "core/HeadlessRunner.h"
#include "engine/Engine.h"
#include "platform/Diagnostics.h"
#include "fixtures/LogLines.h"
#include "render/TempFolder.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {

// Where the test document's things are on the stage (640 x 360).
struct At {
    double x, y;
};
inline constexpr At kChest{330, 270};
inline constexpr At kDoor{525, 185};
inline constexpr At kHallFloor{260, 340};
inline constexpr At kYardDoor{90, 225};
inline At BoxCentre(int box) { return {10 + 56.0 * box + 25, 30}; }

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousWarnings = setPlatformWarningHandler([this](const std::string& w) { warnings.push_back(w); });
        Start();
    }
    void TearDown() override {
        runner.reset();
        setPlatformWarningHandler(previousWarnings);
    }

    // A new run of the program (with a language, as --lang gives it), played until the loader
    // has finished.
    void Start(const std::string& lang = "") {
        runner.reset();
        Options o;
        o.headless = true;
        o.data = data.path().string();
        o.lang = lang;
        o.content = {(std::filesystem::path(WAG_SOURCE_DIR) / "content" / "test").string()};
        runner = std::make_unique<HeadlessRunner>(o);
        ASSERT_EQ(runner->start(), "");
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;  // the log keeps its lines in memory
        ASSERT_TRUE(Until([] { return Engine::S().GameState == GAME_STATE_PLAYING; }, 200))
            << "the loader did not finish";
        Frames(2);
    }

    Stage& stage() { return runner->stage(); }
    void Frames(int n = 1) { runner->step(n); }
    // Frames until the condition holds (at most n); whether it held.
    bool Until(const std::function<bool()>& cond, int n = 150) {
        for (int k = 0; k < n; ++k) {
            if (cond()) return true;
            Frames();
        }
        return cond();
    }
    bool UntilIdle(int n = 200) {
        return Until([] { return Engine::S().curFlowFriend == nullptr && !Engine::S().SceneChangeTask; }, n);
    }
    void Tap(At p) {
        stage().queueMouseDown(p.x, p.y);
        stage().queueMouseUp(p.x, p.y);
        Frames();
    }

    static Scene* Current() { return Engine::S().curScene; }
    static Item* Find(const std::string& id) { return Engine::FindItem(Value(id), true); }
    static bool Has(const std::string& flag) { return Engine::HaveAction(flag); }
    static Clip* Hero() {
        MovieCharacter* c = Engine::S().MovieCharacters[1];
        return c ? c->CurMovie.get() : nullptr;
    }
    static std::vector<std::string> Logged() { return LoggedLines(); }
    static bool LoggedPart(const std::string& part) { return CountLoggedLines(part) > 0; }
    std::string Dump() const {
        std::string all;
        for (const std::string& l : LoggedLines()) all += l + "\n";
        return all;
    }

    // The platform's warnings of the run (the stand-ins of missing subsystems among them).
    std::vector<std::string> warnings;
    PlatformWarningHandler previousWarnings;
    TempFolder data;
    std::unique_ptr<HeadlessRunner> runner;
};

}  // namespace wag::test
