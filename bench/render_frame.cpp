// 1280x720 renders of the busy room (bench/BusyRoom.h): a frame in which a few props walk and a
// text changes, an unchanged frame, and the first frame of a renderer with nothing kept yet; and
// the check that tells an unchanged stage.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BusyRoom.h"
#include "platform/Renderer.h"

namespace {

using namespace wag;

void report(benchmark::State& state, const bench::Room& room, const Renderer& renderer) {
    Renderer::CacheStats s = renderer.cacheStats();
    state.counters["clips"] = room.root->numChildren() + 1;
    state.counters["kept_images"] = double(s.entries);
    state.counters["kept_MiB"] = double(s.bytes) / (1 << 20);
    state.counters["made_per_frame"] =
        benchmark::Counter(double(s.misses), benchmark::Counter::kAvgIterations);
    state.SetLabel("time per frame, 1280x720");
}

// A frame of play (see Room::step).
void BM_RenderFrame(benchmark::State& state) {
    bench::Room room;
    Renderer renderer(1280, 720);
    renderer.render(room.stage, 0x000000);
    for (auto _ : state) {
        room.step();
        renderer.render(room.stage, 0x000000);
    }
    report(state, room, renderer);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

void BM_RenderUnchangedFrame(benchmark::State& state) {
    bench::Room room;
    Renderer renderer(1280, 720);
    renderer.render(room.stage, 0x000000);
    for (auto _ : state) renderer.render(room.stage, 0x000000);
    report(state, room, renderer);
}
BENCHMARK(BM_RenderUnchangedFrame)->Unit(benchmark::kMillisecond);

// Every drawing, text and glow made anew.
void BM_RenderFirstFrame(benchmark::State& state) {
    bench::Room room;
    std::unique_ptr<Renderer> renderer;
    for (auto _ : state) {
        state.PauseTiming();
        renderer = std::make_unique<Renderer>(1280, 720);
        state.ResumeTiming();
        renderer->render(room.stage, 0x000000);
    }
    report(state, room, *renderer);
}
BENCHMARK(BM_RenderFirstFrame)->Unit(benchmark::kMillisecond);

// What the window pays on a frame with no change instead of a render: the stage's signature.
void BM_StageSignature(benchmark::State& state) {
    bench::Room room;
    Renderer renderer(1280, 720);
    std::string sig;
    for (auto _ : state) {
        bool known = renderer.signature(room.stage, sig);
        benchmark::DoNotOptimize(known);
    }
    state.counters["bytes"] = static_cast<double>(sig.size());
}
BENCHMARK(BM_StageSignature)->Unit(benchmark::kMicrosecond);

}  // namespace
