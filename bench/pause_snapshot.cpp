// The pause's frame snapshot over 21 rooms of 100 timeline clips each (2,100 clips, some nested):
// recording every clip's frame, then comparing after the clips moved on and sending each back.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Pause.h"
#include "platform/Clip.h"
#include "shell/Main.h"

namespace {

using namespace wag;

// One room tree for each benchmark call, reached by the pause code through the engine's scenes and
// Main's Root. The reset comes before any scene is added, so scenes of an earlier Rooms don't add
// to the load. `clips` only points into the tree that `root` holds.
struct Rooms {
    SymbolLibrary lib;
    ClipPtr root = Clip::create("root");
    std::vector<Clip*> clips;

    Rooms() {
        Engine::Reset();
        Main::S().Root = root->ref();
        SymbolDef loop;
        loop.name = "Loop";
        loop.totalFrames = 24;
        const SymbolDef& sym = lib.add(loop);
        for (int r = 0; r < 21; ++r) {
            Clip* room = root->addChild(Clip::create("mcCuarto" + std::to_string(r)));
            Engine::AddScene("CUARTO_" + std::to_string(r), room, "");
            // Each prop puts itself and its four parts into `clips`: 21 rooms x 20 props x 5 =
            // 2,100.
            for (int g = 0; g < 20; ++g) {
                Clip* prop = room->addChild(Clip::fromSymbol(sym, "mcProp" + std::to_string(g)));
                clips.push_back(prop);
                for (int k = 0; k < 4; ++k) clips.push_back(prop->addChild(Clip::fromSymbol(sym, "mcParte")));
            }
        }
    }
    // Advances 1,050 clips. With five clips to a prop the pattern alternates: indices 0, 2 and 4
    // move the first prop and two of its parts, 6 and 8 only two parts of the second.
    void MoveOn() {
        for (size_t i = 0; i < clips.size(); i += 2) clips[i]->nextFrame();
    }
};

void BM_SnapshotRecord(benchmark::State& state) {
    Rooms rooms;
    for (auto _ : state) Pause::SnapshotFrames(1);
    state.counters["clips"] = static_cast<double>(Engine::S().Life.nSnapshotClips);
}
BENCHMARK(BM_SnapshotRecord)->Unit(benchmark::kMicrosecond);

void BM_SnapshotCompareAndRestore(benchmark::State& state) {
    Rooms rooms;
    for (auto _ : state) {
        state.PauseTiming();
        Pause::SnapshotFrames(1);
        rooms.MoveOn();
        // Emptied untimed, so the size read after the loop holds nothing from earlier iterations.
        Engine::S().Life.ClipsToReplay.clear();
        Engine::S().Life.FramesToReplay.clear();
        state.ResumeTiming();
        Pause::SnapshotFrames(2);
    }
    state.counters["restored"] = static_cast<double>(Engine::S().Life.ClipsToReplay.size());
}
BENCHMARK(BM_SnapshotCompareAndRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
