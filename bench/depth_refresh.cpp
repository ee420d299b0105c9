// One depth refresh per frame in a room of 60 props (a 10 x 6 grid, every other one with a front
// zone, two strict sort rules of four props) while two characters walk across it on loops, so
// that every frame they touch and pass different props.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "world/Depth.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRules.h"

namespace {

using namespace wag;

Clip* Box(Clip& parent, const std::string& name, double x, double y, double w, double h) {
    Clip* c = parent.addChild(Clip::create(name));
    c->graphics.beginFill(0x808080);
    c->graphics.drawRect(x, y, w, h);
    c->graphics.endFill();
    return c;
}

struct Room {
    ClipPtr root = Clip::create("root");
    Scene* scene = nullptr;
    Clip* walkers[2] = {nullptr, nullptr};
    int frame = 0;

    Room() {
        Engine::Reset();
        Main::S().Root = root->ref();
        Clip* clip = root->addChild(Clip::create("mcCuartoBench"));
        scene = Engine::AddScene("CUARTO_BENCH", clip, "");
        for (int i = 0; i < 60; ++i) {
            const std::string id = "PROP_" + std::to_string(i);
            Clip* c = clip->addChild(Clip::create("mc" + id));
            c->x = 20 + (i % 10) * 60;
            c->y = 20 + (i / 10) * 60;
            Box(*c, "mcGraph", 0, 0, 40, 40);
            if (i % 2 == 0) Box(*c->addChild(Clip::create("mcFront")), "mcZona", 0, 35, 40, 10);
            Item* item = Engine::AddItem(c, id, "W");
            item->ScanFrontBlocks();
            scene->GraphItems.Add(item);
            item->GraphRect = c->getChildByName("mcGraph")->getBounds(clip);
        }
        for (int r = 0; r < 2; ++r) {
            SortRule* rule = scene->AddSortRule("RULE_" + std::to_string(r));
            for (int k = 0; k < 4; ++k) rule->AddItem("PROP_" + std::to_string(r * 20 + k));
        }
        for (int w = 0; w < 2; ++w) {
            Clip* c = clip->addChild(Clip::create(w == 0 ? "mcWagbert" : "mcLanko"));
            Box(*c, "mcBlock", -8, -12, 16, 12);
            Item* item = Engine::AddItem(c, w == 0 ? "WAGBERT" : "LANKO", "W");
            if (w == 0) scene->ChangeCharacter(item->ID, true, false);
            MovieCharacter* mc = Engine::S().MovieCharacters.Add(std::make_unique<MovieCharacter>(c->name));
            mc->CurMovie = c->ref();
            Engine::S().WalkingMovieCharacters.Add(mc);
            walkers[w] = c;
        }
        Step();
    }
    // One walking step each: a diagonal and a horizontal loop over the whole room.
    void Step() {
        ++frame;
        walkers[0]->x = 10 + (frame * 3) % 600;
        walkers[0]->y = 10 + (frame * 2) % 360;
        walkers[1]->x = 610 - (frame * 4) % 600;
        walkers[1]->y = 45 + 60 * ((frame / 150) % 6);
    }
};

void BM_DepthRefresh(benchmark::State& state) {
    Room room;
    for (auto _ : state) {
        room.Step();
        DepthSort::CheckVisibility();
    }
    state.counters["items"] = room.scene->nGraphItems() + 2;
    state.SetLabel("time per frame");
    Engine::Reset();
}
BENCHMARK(BM_DepthRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
