// One Stage::step over a tree of about 2,000 clips: 100 playing groups, each with 18 leaves
// that stay and 3 keyframe leaves that come and go, every leaf playing its own timeline, a
// frame script on each group and enter-frame listeners on every tenth clip.
#include <benchmark/benchmark.h>

#include "platform/Clip.h"
#include "platform/Stage.h"

namespace {

using namespace wag;

// Builds a looping clip tree once and then times nothing but repeated stage steps over it. Symbols
// go into a library, groups are made from them and started at staggered frames, and listeners are
// attached once the tree hangs on the stage. The scene takes one step while it is built, so the
// timed loop never includes the very first one.
int g_scriptRuns = 0;

struct CountingScript : ClipScript {
    void onFrame(Clip&, int) override { ++g_scriptRuns; }
};

struct Scene {
    SymbolLibrary lib;
    Stage stage{1280, 720};
    int listeners = 0;

    Scene() {
        ScriptRegistry::add("BenchGroup", [] { return std::unique_ptr<ClipScript>(new CountingScript); });
        SymbolDef leaf;
        leaf.name = "Leaf";
        leaf.totalFrames = 4;
        ShapeSpan shape{1, 4, {}};
        shape.graphics.beginFill(0x336699);
        shape.graphics.drawRect(0, 0, 8, 8);
        leaf.shapes.push_back(shape);
        lib.add(leaf);

        SymbolDef group;
        group.name = "Group";
        group.className = "BenchGroup";
        group.totalFrames = 8;
        for (int i = 0; i < 21; ++i) {
            ChildPlacement p;
            p.name = "leaf" + std::to_string(i);
            p.symbol = "Leaf";
            // Leaves 0 to 17 span all eight group frames, while 18 to 20 exist only on frames 3 to
            // 6, so a playing group keeps adding and removing them.
            p.firstFrame = i < 18 ? 1 : 3;
            p.lastFrame = i < 18 ? 8 : 6;
            p.x = i * 10;
            PlacementKey k;
            // Frame 5 lies inside both spans, so long and short leaves alike have a key to reach.
            k.frame = 5;
            k.y = 3;
            p.keys.push_back(k);
            group.children.push_back(p);
        }
        lib.add(group);

        ClipPtr root = Clip::create("root");
        for (int g = 0; g < 100; ++g) {
            Clip* c = root->addChild(Clip::fromSymbol(*lib.find("Group"), "group" + std::to_string(g)));
            // Groups 0 to 7 start on frames 1 to 8 and group 8 on frame 1 again, which spreads the
            // leaf changes over the steps instead of bunching them in one.
            c->gotoAndPlay(1 + g % 8);
        }
        stage.setRoot(root);
        int n = 0;
        std::vector<Clip*> all{stage.root()};
        // The list grows while it is walked, breadth first, so it must be read by index: push_back
        // can invalidate iterators.
        for (size_t i = 0; i < all.size(); ++i)
            for (int k = 0; k < all[i]->numChildren(); ++k) all.push_back(all[i]->getChildAt(k));
        for (Clip* c : all)
            if (n++ % 10 == 0) {
                c->addEventListener(EventType::EnterFrame, [](Event& e) { e.currentTarget->alpha = 1; });
                ++listeners;
            }
        stage.step();
    }
};

int countClips(const Clip& c) {
    int n = 1;
    for (int i = 0; i < c.numChildren(); ++i) n += countClips(*c.getChildAt(i));
    return n;
}

void BM_ClockFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.stage.step();
    // Counted after the loop, so the figure is the tree as the last step left it; the listener
    // count dates from the set-up.
    state.counters["clips"] = countClips(*scene.stage.root());
    state.counters["listeners"] = scene.listeners;
    state.SetLabel("time per frame");
}
BENCHMARK(BM_ClockFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
