#pragma once
// A running game over a bare root on a stage with headless services: the root children the pause
// and the back key use, the lifecycle services installed, the engine started and past its loader,
// and one room with a prop and a character. Step() runs stage frames, one game step each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/LogLines.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "engine/Lifecycle.h"
#include "platform/Clip.h"
#include "platform/Stage.h"
#include "platform/services/HeadlessServices.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {

inline SoundLibrary TestSounds() {
    SoundLibrary lib;
    lib.add({"detect_audio", "", 100});
    lib.add({"musica_menu", "", 60000});
    lib.add({"fondo_halloween", "", 30000});
    lib.add({"puerta", "", 2000});
    lib.add({"grillos", "", 1000});
    return lib;
}

class LifecycleTest : public ::testing::Test {
protected:
    static constexpr double kRate = 25;

    void SetUp() override {
        Engine::Reset();
        FlowHooks::Reset();
        stage = std::make_unique<Stage>(800, 600);
        stage->setFrameRate(kRate);
        root = MakeRoot();
        stage->setRoot(root);
        Main::S().Root = root->ref();
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
        Main::S().InitialFrameRate = kRate;
        Main::S().IsApp = false;
        Main::S().MenuMusic = "musica_menu";
        for (const char* name : {"mcMain", "mcMain2", "mcDialogWindow", "mcPopUp", "mcPopUp2", "mcMenuScene",
                                 "mcMenuInv", "mcAdBackground", "mcGameLoader"})
            Child(*root, name);
        exitMenu = Child(*root, "mcExit");
        Child(*exitMenu, "mcSaving")->visible = false;
        exitMenu->visible = false;

        services = std::make_unique<HeadlessServices>(TestSounds());
        services->attach(*stage);
        Lifecycle::Install(Engine::Services(), services->services());
        FlowScheduler::Install(Engine::Services());
        Engine::InitEngine();
        Lifecycle::InitNativeApp();

        // A room with a prop and a character, and the game past its loader.
        sceneClip = Child(*root, "mcCuartoPrueba");
        scene = Engine::AddScene("CUARTO_PRUEBA", sceneClip, "");
        E().curScene = scene;
        prop = Engine::AddItem(Child(*sceneClip, "mcCofre"), "COFRE", "W");
        E().LoadStep = E().LOAD_STEPS + 1;
        E().FirstFrame = false;
        E().MapScene = 1000;  // every walk grid built
        E().GameState = GAME_STATE_PLAYING;
        E().LocalStorageEnabled = true;
    }
    void TearDown() override {
        services->detach();
        FlowHooks::Reset();
        Engine::Reset();
    }

    // The document root; a fixture that needs a timeline gives its own.
    virtual ClipPtr MakeRoot() { return Clip::create("root"); }
    EngineState& E() { return Engine::S(); }
    static Clip* Child(Clip& parent, const std::string& name) { return parent.addChild(Clip::create(name)); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) stage->step();
    }
    // Lets the audio check play to its end.
    void PassAudioCheck() {
        for (int i = 0; i < 10 && !E().AudioDetected; ++i) Step();
        ASSERT_TRUE(E().AudioDetected);
    }

    // A flow of the prop, started as the main flow (or a free one).
    Friend* Flow(const std::string& name) { return prop->AddFriend(name); }
    void Start(Friend* flow, bool free = false) {
        ASSERT_EQ(flow->PrepareTasks(), 0);
        FlowScheduler::InitTasks(flow, "", nullptr, free);
    }

    std::vector<std::string> Logged() const { return LoggedLines(); }
    int CountLogged(const std::string& part) const {
        return CountLoggedLines(part);
    }

    std::unique_ptr<Stage> stage;
    ClipPtr root;
    Clip* exitMenu = nullptr;
    Clip* sceneClip = nullptr;
    Scene* scene = nullptr;
    Item* prop = nullptr;
    std::unique_ptr<HeadlessServices> services;
};

}  // namespace wag::test
