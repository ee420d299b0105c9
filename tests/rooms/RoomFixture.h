#pragma once
// The test room (tests/fixtures/rooms/room.json) loaded on a stage of 1000 x 600 and started
// through the engine's own loader, with the room script below; the pointer is driven through the
// stage's event queue and every frame is one stage step (which runs one game step).
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clips/PropClips.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "platform/Clip.h"
#include "platform/ContentDocument.h"
#include "platform/Stage.h"
#include "platform/Symbol.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/kinds/ItemKind.h"
#include "world/Hover.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {

inline std::string RoomDocument() { return std::string(WAG_TEST_DIR) + "/fixtures/rooms/room.json"; }

// Where things are on the stage (the scene clip sits at the stage origin).
struct Spot {
    double x, y;
};
inline constexpr Spot kCofre{200, 380};
inline constexpr Spot kBaulOverCofre{235, 385};  // both drawn there; the trunk lies on top
inline constexpr Spot kPuerta{520, 170};
inline constexpr Spot kFloor{600, 470};
inline constexpr Spot kEmptyWall{900, 60};
inline Spot BoxCentre(int box) { return {15 + 75.0 * box + 35, 550}; }

class RoomTest : public ::testing::Test {
protected:
    void SetUp() override { StartRoom(true); }
    void TearDown() override {
        Engine::Reset();
        FlowHooks::Reset();
        ItemKindHooks::Reset();
        Inventario::Reset();
        root.reset();
        ownStage.reset();
    }

    void StartRoom(bool touch) {
        ResetAll();
        ContentDocument doc;
        ASSERT_TRUE(doc.load(RoomDocument(), library)) << doc.error();
        ownStage = std::make_unique<Stage>(doc.stageWidth, doc.stageHeight);
        ClipPtr made = Clip::fromSymbol(*library.find(doc.rootSymbol), "root");
        ownStage->setRoot(made);
        made->runFirstFrame();
        StartEngine(*ownStage, touch);
    }

    // A fresh engine, inventory and hooks, with the clip scripts bound (before any clip is built).
    void ResetAll() {
        Engine::Reset();
        FlowHooks::Reset();
        ItemKindHooks::Reset();
        Inventario::Reset();
        clips::RegisterPropClips();
        clips::RegisterPropClip({"TestRelojItem", {3}});
    }

    // Starts the engine on a stage whose root is the room document's, through the loader.
    void StartEngine(Stage& on, bool touch) {
        stage = &on;
        root = on.root()->shared();
        Main::S().Root = root->ref();
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
        Engine::S().TouchMode = touch;

        EngineServices& svc = Engine::Services();
        FlowScheduler::Install(svc);
        Inventario::Install(svc);
        svc.DefineScenes = [this] { Main::AddScene("CUARTO_PRUEBA", root->getChildByName("mcCuartoPrueba"), ""); };
        Main::S().RootOperations["SF_CuartoPruebaTasks"] = [this] { BuildRoom(); };
        svc.StartGame = [] {
            Scene* s = Engine::S().curScene;
            if (s && s->Movie) s->Movie->visible = true;
            Engine::S().MouseBlocked = false;
        };
        Engine::InitEngine();
        for (int n = 0; n < 60 && Engine::S().GameState != GAME_STATE_PLAYING; ++n) stage->step();
        ASSERT_EQ(Engine::S().GameState, GAME_STATE_PLAYING) << "the loader did not finish";
        scene = Engine::S().curScene;
    }

    // The room script: the floor and the holders, then the props and their flows.
    void BuildRoom() {
        Main::AddItem("mcWalkRange", "TerrenoCuartoPrueba", "T");
        Main::AddItem(nullptr, "INIT", "S");
        Main::AddItem(nullptr, "MouseCuartoPrueba", "M");
        Main::AddItem(nullptr, "InventoryCuartoPrueba", "I");

        cofre = Main::AddItem("mcCofre", "COFRE", "W", std::string("Cofre"));
        Flag(cofre->AddFriend("MOUSE", "Abrir el cofre"), "CLICK_COFRE");
        Flag(cofre->AddFriend("LLAVE", "Abrir el cofre con la llave"), "LLAVE_EN_COFRE");

        baul = Main::AddItem("mcBaul", "BAUL", "W", std::string("Baúl"));
        Flag(baul->AddFriend("MOUSE", "Mirar el baúl"), "CLICK_BAUL");

        puerta = Main::AddItem("mcPuerta", "PUERTA", "W", std::string("Puerta"));
        Friend* abre = puerta->AddFriend("MOUSE", "Abrir la puerta");
        Task* play = abre->AddTask("ABRE", "ITEM", "GOTOANDPLAY", Value(), "START");
        play->ItemName = "PUERTA";
        play->Label = "Dispara";
        play->CompletionMode = "WAIT";
        Task* after = abre->AddTask("ABIERTA", "ACTION", "ADD", Value(), "ABRE");
        after->ActionNames = "PUERTA_ABIERTA";

        reloj = Main::AddItem("mcReloj", "RELOJ", "W", std::string("Reloj"));
        llave = Main::AddItem("mcLlave", "LLAVE", "W", std::string("Llave"));
        vela = Main::AddItem("mcVela", "VELA", "W", std::string("Vela"));
        vela->InvMultiple = true;
    }

    // A flow whose only task raises a story flag.
    static void Flag(Friend* flow, const std::string& name) {
        Task* t = flow->AddTask("FLAG_" + name, "ACTION", "ADD", Value(), "START");
        t->ActionNames = name;
    }

    // A flow of its own for one ITEM task, ready to start with StartFlow.
    Task* ItemTask(Item* holder, const std::string& sub, const std::string& item, const std::string& label = "",
                   const std::string& mode = "NO_WAIT") {
        Friend* f = holder->AddFriend("TEST_" + std::to_string(++flows_));
        Task* t = f->AddTask("T", "ITEM", sub, Value(), "START");
        t->ItemName = item;
        t->Label = label;
        t->CompletionMode = mode;
        return t;
    }
    void StartFlow(Task* t) {
        t->TaskFriend->PrepareTasks();
        FlowScheduler::InitTasks(t->TaskFriend);
    }

    void Frames(int n = 1) {
        for (int k = 0; k < n; ++k) stage->step();
    }
    // A press and release on one spot, delivered in the next frame.
    void Tap(Spot p) {
        stage->queueMouseDown(p.x, p.y);
        stage->queueMouseUp(p.x, p.y);
        Frames();
    }
    void MoveTo(Spot p) {
        stage->queueMouseMove(p.x, p.y);
        Frames();
    }
    void PressAt(Spot p) {
        stage->queueMouseDown(p.x, p.y);
        Frames();
    }
    void ReleaseAt(Spot p) {
        stage->queueMouseUp(p.x, p.y);
        Frames();
    }
    // Frames until no main flow runs (at most n).
    void UntilIdle(int n = 30) {
        for (int k = 0; k < n && Engine::S().curFlowFriend; ++k) Frames();
    }

    static bool Has(const std::string& flag) { return Engine::HaveAction(flag); }
    static Clip* Graph(Item* item) { return item->Movie->getChildByName("mcGraph"); }
    Clip* PopUp() const { return root->getChildByName("mcPopUp"); }
    std::string PopUpText() const {
        Clip* p = PopUp();
        Clip* t = p ? p->getChildByName("txtPopUp") : nullptr;
        return t && t->textField() ? t->textField()->text : std::string();
    }
    std::vector<std::string> Logged() const {
        std::vector<std::string> out;
        const std::string& all = DebugLog::S().StartupLog + DebugLog::S().GameLog;
        size_t start = 0;
        while (start < all.size()) {
            const size_t p = all.find("\r\n", start);
            out.push_back(all.substr(start, p == std::string::npos ? std::string::npos : p - start));
            if (p == std::string::npos) break;
            start = p + 2;
        }
        return out;
    }
    bool LoggedLine(const std::string& line) const {
        for (const std::string& l : Logged())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
    // The item shown in a box, or null.
    static Item* InBox(int box) {
        InventoryBoxFields* f = Inventario::BoxFields(box);
        return f ? f->BoxItem : nullptr;
    }

    SymbolLibrary library;
    std::unique_ptr<Stage> ownStage;
    Stage* stage = nullptr;
    ClipPtr root;
    Scene* scene = nullptr;
    Item *cofre = nullptr, *baul = nullptr, *puerta = nullptr, *reloj = nullptr, *llave = nullptr, *vela = nullptr;

private:
    int flows_ = 0;
};

}  // namespace wag::test
