// The inventory bar's two costly steps: refilling the boxes (every add or drop makes two fresh
// copies of each shown item's clip), and the drop-target search that runs every frame while an
// item is carried on a desktop. World: the test room's document with 13 boxes, 40 carried
// items, and 60 props of the room that each have a flow for the carried key.
#include <benchmark/benchmark.h>
#include "BuildPaths.h"

#include <string>

#include "engine/Engine.h"
#include "platform/ContentDocument.h"
#include "platform/Stage.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

using namespace wag;

constexpr int kCarried = 40, kTargets = 60;

struct World {
    SymbolLibrary library;
    std::unique_ptr<Stage> stage;
    ClipPtr root;
    Item* key = nullptr;

    World() {
        Engine::Reset();
        Inventario::Reset();
        ContentDocument doc;
        if (!doc.load(std::string(WAG_SOURCE_DIR) + "/tests/fixtures/rooms/room.json", library)) std::abort();
        stage = std::make_unique<Stage>(doc.stageWidth, doc.stageHeight);
        root = Clip::fromSymbol(*library.find(doc.rootSymbol), "root");
        stage->setRoot(root);
        Main::S().Root = root->ref();
        Inventario::Install(Engine::Services());
        Clip* sceneClip = root->getChildByName("mcCuartoPrueba");
        Scene* scene = Engine::AddScene("CUARTO_PRUEBA", sceneClip, "");
        sceneClip->visible = true;
        auto prop = [&](const std::string& id, const char* symbol, double x, double y) {
            Clip* c = sceneClip->addChild(Clip::fromSymbol(*library.find(symbol), "mc" + id));
            c->x = x;
            c->y = y;
            return Engine::AddItem(c, id, "W");
        };
        for (int k = 0; k < kCarried; ++k) prop("COSA_" + std::to_string(k), "VelaItem", 20 + k * 20, 350);
        key = prop("LLAVE_B", "LlaveItem", 700, 420);
        for (int k = 0; k < kTargets; ++k) {
            Item* t = prop("MUEBLE_" + std::to_string(k), "CofreItem", 60 + (k % 12) * 80, 60 + (k / 12) * 80);
            t->AddFriend("LLAVE_B", "Usar la llave");
        }
        Engine::BuildItemIndex();
        for (Item* i : scene->Items) i->LinkFriends();
        Inventario::InitBoxes();
        for (Item* i : scene->Items)
            if (i->ID.rfind("COSA_", 0) == 0) Inventario::AddItem(i);
        Inventario::AddItem(key);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_FillBoxes(benchmark::State& state) {
    TheWorld();
    for (auto _ : state) benchmark::DoNotOptimize(Inventario::FillBoxes(0, 0));
    state.SetLabel("13 boxes from 41 carried items");
}
BENCHMARK(BM_FillBoxes)->Unit(benchmark::kMicrosecond);

void BM_CheckDragHit(benchmark::State& state) {
    World& w = TheWorld();
    Engine::S().TouchMode = false;
    InventarioState& s = Inventario::S();
    s.Dragging = true;
    s.BoxDragged = Inventario::FindBox(w.key);
    s.ItemDragged = w.key;
    for (auto _ : state) {
        s.ItemDragged = w.key;
        Inventario::CheckDragHit();
        benchmark::DoNotOptimize(s.CurTargetItem);
    }
    state.SetLabel("60 scene targets linked to the carried item");
}
BENCHMARK(BM_CheckDragHit)->Unit(benchmark::kMicrosecond);

}  // namespace
