#pragma once
// The test document (content/test, stage 640 x 360) with its two popups, the balloon clip's code
// bound, and a test character (tests/fixtures/balloons/speaker.json) standing on the root below
// the popups as the item "FANTASMA". The engine is fresh; the popups start as the last loader
// step leaves them.
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/PopUps.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "platform/Clip.h"
#include "platform/ContentDocument.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "shell/BalloonDrawing.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "world/Hover.h"
#include "world/Inventory.h"
#include "world/Item.h"

namespace wag::test {

class PopUpTest : public ::testing::Test {
protected:
    void SetUp() override { Build("Spanish"); }
    void TearDown() override { Drop(); }

    void Build(const std::string& language) {
        Drop();
        Engine::Reset();
        FlowHooks::Reset();
        Inventario::Reset();
        PopUps::currentLine = nullptr;
        BalloonDrawing::Install();
        library = std::make_unique<SymbolLibrary>();
        ContentDocument doc;
        ASSERT_TRUE(doc.load(std::vector<std::filesystem::path>{std::string(WAG_SOURCE_DIR) + "/content/test",
                                                                 std::string(WAG_TEST_DIR) + "/fixtures/balloons"},
                             *library))
            << doc.error();
        stage = std::make_unique<Stage>(doc.stageWidth, doc.stageHeight);
        background = doc.background;
        ClipPtr made = Clip::fromSymbol(*library->find(doc.rootSymbol), "root");
        made->setProp("Language", language);
        stage->setRoot(made);
        root = made.get();
        ClipPtr speakerClip = Clip::fromSymbol(*library->find("TestSpeaker"), "mcFantasma");
        speakerClip->x = 280;
        speakerClip->y = 200;
        const int below = std::min(root->getChildIndex(root->getChildByName("mcPopUp")),
                                   root->getChildIndex(root->getChildByName("mcPopUp2")));
        speaker = root->addChildAt(speakerClip, below);
        Main::S().Root = made->ref();
        made->runFirstFrame();
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
        ghost = std::make_unique<Item>(speaker->ref(), "FANTASMA", "W");
        EngineState& e = Engine::S();
        e.PopUpTextWidth = Field(false).width;
        e.PopUp2TextWidth = Field(true).width;
        PopUps::Install(Engine::Services());
        for (bool second : {false, true}) Engine::Services().InitPopUp(*PopUp(second));
    }

    void Drop() {
        ghost.reset();
        Main::S().Root = ClipRef();
        stage.reset();
        root = speaker = nullptr;
    }

    Clip* PopUp(bool second = false) const { return root->getChildByName(second ? "mcPopUp2" : "mcPopUp"); }
    TextField& Field(bool second = false) const { return *PopUp(second)->getChildByName("txtPopUp")->textField(); }
    Clip* Child(const char* name, bool second = false) const { return PopUp(second)->getChildByName(name); }
    Clip* Graph() const { return speaker->getChildByName("mcGraph"); }
    Clip* Panel() const { return speaker->getChildByName("mcPanel"); }
    // The popup's rectangle as the placement sees it (x, y and its size in root space).
    Rect Box(bool second = false) const {
        Clip* p = PopUp(second);
        return Rect{p->x, p->y, p->width(), p->height()};
    }
    // A comment task with its own popup fields left at their defaults.
    Task& NewTask() {
        tasks.push_back(std::make_unique<Task>("COMENTARIO", "PANEL", "", Value(), nullptr, ""));
        return *tasks.back();
    }

    bool LoggedLine(const std::string& line) const {
        const std::string all = DebugLog::S().StartupLog + DebugLog::S().GameLog;
        return all.find(line) != std::string::npos;
    }

    // Renders the stage; the image's pixels stay in the renderer.
    std::unique_ptr<Renderer> Render() const {
        auto r = std::make_unique<Renderer>(static_cast<int>(stage->width()), static_cast<int>(stage->height()));
        r->render(*stage, background);
        return r;
    }

    std::unique_ptr<SymbolLibrary> library;
    std::unique_ptr<Stage> stage;
    uint32_t background = 0;
    Clip* root = nullptr;
    Clip* speaker = nullptr;
    std::unique_ptr<Item> ghost;
    std::vector<std::unique_ptr<Task>> tasks;
};

}  // namespace wag::test
