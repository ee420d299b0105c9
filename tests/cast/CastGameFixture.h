#pragma once
// The program on the game's own document: the headless runner starts it through the one game
// assembly, with the debug log in memory. Screens show through real SCREEN tasks on the global
// item, and the player presses their buttons through the stage's pointer events.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "fixtures/ScratchFolder.h"
#include "BuildPaths.h"
#include "core/HeadlessRunner.h"
#include "engine/Engine.h"
#include "platform/Clip.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "render/TempFolder.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "engine/FlowScheduler.h"
#include "world/Item.h"

namespace wag::test {

inline std::filesystem::path GameFolder() { return std::filesystem::path(WAG_SOURCE_DIR) / "content" / "game"; }

class CastGameTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { runner.reset(); }

    void Start(const std::string& lang = "") {
        runner.reset();
        Options o;
        o.headless = true;
        o.data = data.path().string();
        o.content = {GameFolder().string()};
        o.lang = lang;
        runner = std::make_unique<HeadlessRunner>(o);
        ASSERT_EQ(runner->start(), "");
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
        BeforeNewGame();
        // The root timeline opens on the main menu: a new game through its title and
        // instructions pages, as the player starts one.
        for (int n = 0; n < 150 && MenuPage() != "Intro"; ++n) runner->step(1);
        ASSERT_EQ(MenuPage(), "Intro") << "no main menu";
        PressMenu("btnMainJugar");
        ASSERT_EQ(MenuPage(), "Instructions");
        PressMenu("btnMainContinuar");
        for (int n = 0; n < 400 && Engine::S().GameState != GAME_STATE_PLAYING; ++n) runner->step(1);
        ASSERT_EQ(Engine::S().GameState, GAME_STATE_PLAYING) << "the loader did not finish";
        for (int n = 0; n < 50 && !Engine::S().AudioDetected; ++n) runner->step(1);
        ASSERT_TRUE(Engine::S().AudioDetected) << "the sound check did not end";
        // The house front's cut-scene holds the one main flow: its skip button cuts it short.
        if (Clip* skip = RootChild("mcSkipIntroText"); skip && skip->visible) {
            Tap(*skip);
            for (int n = 0; n < 50 && Engine::S().curFlowFriend; ++n) runner->step(1);
            ASSERT_EQ(Engine::S().curFlowFriend, nullptr) << "the skip flow did not end";
        }
    }
    // Runs once the game is assembled, before the loader builds the rooms.
    virtual void BeforeNewGame() {}
    static std::string MenuPage() {
        Clip* m = Root() ? Root()->getChildByName("mcPresentation") : nullptr;
        return m ? m->currentFrameLabel() : std::string();
    }
    void PressMenu(const std::string& button) {
        Clip* m = Root()->getChildByName("mcPresentation");
        Clip* c = m ? m->getChildByName(button) : nullptr;
        ASSERT_NE(c, nullptr) << button;
        const Rect b = c->getBounds(nullptr);
        stage().queueMouseDown(b.x + b.width / 2, b.y + b.height / 2);
        stage().queueMouseUp(b.x + b.width / 2, b.y + b.height / 2);
        Frames();
    }

    Stage& stage() { return runner->stage(); }
    void Frames(int n = 1) { runner->step(n); }
    static Clip* Root() { return Main::Root(); }
    static Clip* RootChild(const std::string& name) { return Root()->getChildByName(name); }

    // A flow of one SCREEN task on the global item, started at once; the task.
    Task* ShowScreen(const std::string& movie, const std::string& label, std::optional<int> codeLength = std::nullopt) {
        // One main flow at a time: the one before ends in the game step after its last task.
        for (int n = 0; n < 10 && Engine::S().curFlowFriend; ++n) Frames();
        Item* any = Engine::FindItem(Value("ANY"), true);
        EXPECT_NE(any, nullptr);
        if (!any) return nullptr;
        Friend* flow = any->AddFriend("PRUEBA_SCREEN_" + std::to_string(++flows));
        Task* t = flow->AddTask("SCREEN_PRUEBA", "SCREEN", "START", Value(""), "START");
        t->MovieName = movie;
        t->Label = label;
        t->CodeLength = codeLength;
        any->LinkFriends();
        any->PrepareFriends();
        FlowScheduler::InitTasks(flow);
        Frames(2);
        return t;
    }

    // A press and release over the centre of a clip, as the player's finger gives it.
    void Tap(Clip& clip) {
        const Rect b = clip.getBounds(nullptr);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        stage().queueMouseDown(x, y);
        stage().queueMouseUp(x, y);
        Frames();
    }

    // The stage as the player sees it, written to the temporary folder; the file's path.
    std::string Snapshot(const std::string& name) {
        Renderer image(static_cast<int>(stage().width()), static_cast<int>(stage().height()));
        image.render(stage(), 0x101018);
        const std::filesystem::path png = ScratchFolder() / (name + ".png");
        EXPECT_TRUE(image.writePng(png.string()));
        return png.string();
    }

    TempFolder data;
    std::unique_ptr<HeadlessRunner> runner;
    int flows = 0;
};

}  // namespace wag::test
